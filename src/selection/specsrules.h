#pragma once
// The rules of the two specification windows that are not about widgets: the series
// options of the typical specifications and the submittal code each one shows, the
// blanks put in place of the placeholders, and what goes to and leaves the clipboard.
#include "selection/spectext.h"

#include <QList>
#include <QString>

namespace selection {

// One series option of the typical specifications window.
struct TypicalSpecOption {
    QString name;       // the option's object name (OptRME1 ...)
    QString caption;    // its text
    QString group;      // "Expansion Tanks", "Thermal Expansion Tanks", ...
    QString submittal;  // the tblSpecMaster code it shows
};
// The eighteen options, group by group, top to bottom.
const QList<TypicalSpecOption>& typicalSpecOptions();
// The five group labels in the order the options list them.
const QStringList& typicalSpecGroups();

// A typical text with blanks: in the body "@Qty@" is four underscores and every other
// placeholder six; in the last line every placeholder is six.
QString blankedSpecificationText(const SpecRow& row);

// What Copy puts on the clipboard. While the box still shows the text as it was filled,
// the text itself goes, its line feed + carriage return pairs as they are; once the user
// has edited it, the box's text goes with each line break written as that same pair.
QString clipboardTextOf(const QString& boxText, const QString& filledText);

// Whether "No" to the clipboard question may clear the clipboard: only while it still
// holds what this window put there (nothing else the user copied meanwhile is lost).
bool mayClearClipboard(const QString& clipboardNow, const QString& copiedByWindow);

// The question asked before the tank specification window drops the user's edits of the
// text of a tank to show another tank's text (or none).
QString discardSpecEditsQuestion(const QString& tankId);

}  // namespace selection
