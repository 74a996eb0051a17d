#pragma once
// Entry box behaviour the windows share: select the whole text when the box gets the
// focus (and, where a window wants it, when it is clicked), clear it on a double-click,
// and a maximum length for multi-line boxes too.
class QWidget;

namespace platform {

// For QLineEdit and QPlainTextEdit boxes.
void selectAllOnFocus(QWidget* box, bool alsoOnClick = false);
void selectAllOnClick(QWidget* box);
void clearOnDoubleClick(QWidget* box);
void setMaxLength(QWidget* box, int length);

}  // namespace platform
