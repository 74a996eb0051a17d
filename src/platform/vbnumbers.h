#pragma once
// Numbers as the program has always handled them: rounding half to even, the
// shortest text of a number, the user's own way of writing numbers, and the
// format patterns of windows and sheets ("#,##0 gal", "0.0%", "Min" #,##0 psi).
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// Round half to even at the given number of decimals: 2.5 -> 2, 0.25 -> 0.2, 3.5 -> 4.
// Numbers round the way they read: a value is halfway when its shortest decimal text
// (the one that reads back as the same double) ends in a 5 at the first dropped place,
// so 0.125 at two decimals is halfway and 5000.123456774 at eight is not.
double roundHalfEven(double value, int decimals = 0);

// The shortest text of a number with a point as decimal separator, no grouping, at
// most 15 significant digits: 40 -> "40", 0.5 -> "0.5". Used in SQL texts and messages
// that must not depend on the locale.
QString shortestNumber(double value);
// The same in the user's locale (decimal separator of the locale, no grouping).
QString localeNumber(double value);

// One parser for numbers as the user writes them: the locale's own form first (with
// its digit grouping), then the plain form with a point. Surrounding blanks are
// ignored. Infinity, NaN and out-of-range values are not numbers.
std::optional<double> parseNumber(const QString& text);
inline bool isNumeric(const QString& text) { return parseNumber(text).has_value(); }

// VB Format with a numeric pattern: digit placeholders 0 and #, grouping with ",",
// decimals with ".", "%" (times 100), quoted literals, backslash escapes and other
// literal characters kept as they stand; up to three sections "pos;neg;zero".
// Halves round away from zero, as Format does. Separators follow the locale.
QString vbFormat(double value, const QString& pattern);
// Whether a value holds a number (formats apply to numbers only).
bool isNumberValue(const QVariant& value);
// Applies the pattern only to numbers; texts (and Null, as empty) pass unchanged.
QString vbFormat(const QVariant& value, const QString& pattern);

}  // namespace platform
