#pragma once
// Entry box behaviour the windows share: select the whole text when the box gets the
// focus (and, where a window wants it, when it is clicked), clear it on a double-click,
// and a maximum length that cuts at a whole character, for multi-line boxes too. Every window's boxes refuse control
// characters at entry (typed or pasted): a NUL or an escape in a Job ID would be stored
// in the database but cut short in the settings file; multi-line boxes keep their line
// breaks.
#include <QString>

class QWidget;

namespace platform {

// For QLineEdit and QPlainTextEdit boxes.
void selectAllOnFocus(QWidget* box, bool alsoOnClick = false);
void selectAllOnClick(QWidget* box);
void clearOnDoubleClick(QWidget* box);
// The longest text in UTF-16 units, as the database counts it; what is typed or pasted
// past it is cut at a whole character (never half of an emoji). 0: no limit.
void setMaxLength(QWidget* box, int length);
int maxLength(const QWidget* box);

// The text without its control characters (C0, DEL and C1); line feeds and carriage
// returns stay when keepLineBreaks is set.
QString withoutControlCharacters(const QString& text, bool keepLineBreaks);
// Makes every line box (editable combos included) and multi-line box under root refuse
// control characters: what is typed or pasted is taken without them, with a beep.
// Form::Load does this for every window.
void refuseControlCharacters(QWidget* root);

}  // namespace platform
