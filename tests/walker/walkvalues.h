#pragma once
// What the walker types into each box: values the box's own checks accept, per window
// and box. Figures (numbers the walker follows through the user file and the windows)
// get two decimals whose last is not 0 and are never given twice in a sequence, so a
// figure seen anywhere tells where it was typed; tokens (tags, edited texts) likewise.
// Job IDs come from the sequence's two or three IDs, which differ only by case or accent.
#include "walker/walkstep.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace walker {

enum class ValueKind {
    Figure,  // a number followed through the file and the windows
    Token,   // a text followed likewise
    Plain,   // not followed (IDs, names, labels, the user's defaults)
};

// What a sequence types from: its job IDs, and what it has typed so far.
struct Palette {
    QStringList jobIds;
    QSet<QString> used;
    QSet<QString> jobsOnFile;  // as the user file compares them (A to Z folded)
};

// An ID as the user file compares it: A to Z without regard to case, nothing else folded.
QString foldedKey(const QString& id);

// The jobs of a sequence: two or three IDs that differ only by case or by an accent, and two more.
QStringList drawJobIds(Draw& draw);

// A value for the box, drawn; nothing when the walker does not type into it; an empty
// one when the user only passes through the box.
std::optional<QString> drawValue(const QString& window, const QString& box, Draw& draw, Palette& palette);
// Whether the walker types into the box.
bool typesInto(const QString& window, const QString& box);
// How a value typed into the box is followed.
ValueKind valueKind(const QString& window, const QString& box);

}  // namespace walker
