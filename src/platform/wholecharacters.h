#pragma once
// Cutting a text to a length at a whole character. Lengths are counted in UTF-16 units,
// as the database's text fields and the entry boxes count them, but a cut never leaves
// half of a character behind: not half of a surrogate pair (an emoji), which reads as
// nothing and finds nothing, and where it can help it not a letter without its accents
// nor an emoji without its modifiers (a grapheme).
#include <QString>

namespace platform {

// The largest cut at or before `at` that ends on a whole character: a grapheme boundary
// not before `from` (what lies before `from` is kept as it is), else the nearest code
// point boundary.
qsizetype wholeCharacterCut(const QString& text, qsizetype at, qsizetype from = 0);

// The text cut to at most `length` units at a whole character.
QString leftWholeCharacters(const QString& text, qsizetype length);

}  // namespace platform
