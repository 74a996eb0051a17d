/*
 * Rounds doubles at a decimal place by their shortest decimal text, writes numbers without or with
 * the user's locale, reads numbers typed by the user, and applies numeric Format patterns.
 * vbFormat splits a pattern into sections at unquoted semicolons, picks the section for the
 * value's sign, and parses it into a Section. formatSection then rounds half away from zero and
 * builds prefix, grouped digits, point and suffix with the locale's separators. The QVariant
 * overload formats only values of a numeric type and passes other values on as text.
 */
#include "platform/vbnumbers.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Rounds to the given decimals as the number reads: its shortest decimal text that reads
// back as the same double (0.125, 333.33335, 1250.5). Only a value whose text has exactly
// a 5 at the first dropped place and nothing after it is a tie; the binary error of the
// double never makes a tie of a value that is not one, however large the value.
enum class Tie { ToEven, AwayFromZero };

// Example: 0.125 at 2 decimals gives the text "1.25e-01", so the digits are "125", the exponent is
// -1 and kept is 2. whole becomes 12 and the dropped part is a lone '5', which is a tie. ToEven
// keeps 12 and gives 0.12; AwayFromZero gives 13, which is 0.13.
double roundDecimal(double value, int decimals, Tie tie) {
    // Zero, including -0.0, infinities and NaN come back unchanged.
    if (!std::isfinite(value) || value == 0.0) return value;
    char text[64];
    // With a format but no precision, to_chars writes the shortest text that reads back as the
    // same double.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc()) return value;
    // d.ddd...e±x: the digits without the point, and the exponent of the first one.
    const std::string_view all(text, size_t(end - text));
    const size_t e = all.find('e');
    std::string digits(all.substr(0, e));
    // Removes the point after the first digit; a one-digit mantissa such as "5e+00" has no point.
    if (digits.size() > 1) digits.erase(1, 1);
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped.
    std::from_chars(all.data() + e + 1 + (all[e + 1] == '+' ? 1 : 0), all.data() + all.size(), exponent);

    // The digits kept are those down to the last decimal place.
    const long long kept = (long long)exponent + 1 + decimals;
    // The text has no digit beyond the last decimal place, so the value already reads rounded.
    if (kept >= (long long)digits.size()) return value;  // nothing to drop
    unsigned long long whole = 0;
    bool up = false;
    // When kept is negative, the first dropped place lies before the first digit, so that place is
    // zero and the result stays 0. Example: 0.06 at 0 decimals.
    if (kept >= 0) {
        for (long long i = 0; i < kept; ++i) whole = whole * 10 + unsigned(digits[size_t(i)] - '0');
        const char first = digits[size_t(kept)];
        // The shortest text ends in a non-zero digit: anything after the first dropped one counts.
        const bool more = (long long)digits.size() > kept + 1;
        if (first > '5' || (first == '5' && more))
            up = true;
        else if (first == '5')
            up = tie == Tie::AwayFromZero || whole % 2 == 1;
    }
    // A carry needs no special case. Example: 9.96 at 1 decimal gives whole 99, which becomes 100
    // and then "100e-1", which is 10.
    if (up) ++whole;
    // whole x 10^-decimals, read back as the nearest double.
    char out[48];
    // Text such as "13e-2" is parsed by from_chars to the nearest double, so no binary scaling
    // error is added.
    auto [p, ec2] = std::to_chars(out, out + sizeof out, whole);
    *p++ = 'e';
    p = std::to_chars(p, out + sizeof out, -decimals).ptr;
    double r = 0;
    std::from_chars(out, p, r);
    // The digits came from fabs(value), so the sign is put back here. A negative value that rounds
    // to zero gives -0.0.
    return std::copysign(r, value);
}

// The rounding that formatSection uses, in line with Format.
double roundHalfAway(double value, int decimals) {
    return roundDecimal(value, decimals, Tie::AwayFromZero);
}

// One parsed pattern section. The prefix holds the literals before the first placeholder or point,
// and the suffix holds those after the last one.
struct Section {
    QString prefix;
    QString suffix;
    int minInt = 0;      // '0' placeholders before the point
    int minDec = 0;      // '0' placeholders after the point
    int maxDec = 0;      // all placeholders after the point
    bool grouping = false;
    bool hasPoint = false;
    bool percent = false;
};

// Splits at semicolons outside double quotes. A backslash outside quotes keeps itself and the next
// character, so parseSection still sees the escape. "0;;" gives three sections, the last two
// empty. An empty pattern gives one empty section.
QStringList splitSections(const QString& pattern) {
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && !quoted && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Example "\"Min\" #,##0 psi": "Min " gathers before the first '#' and becomes the prefix. The ','
// after a placeholder sets grouping. "##0" gives minInt 1, and " psi" is left over as the suffix.
Section parseSection(const QString& s) {
    Section sec;
    bool seenDigit = false, afterPoint = false;
    QString literalRun;  // literals since the last placeholder
    auto flushLiteral = [&](bool beforeDigits) {
        if (beforeDigits)
            sec.prefix += literalRun;
        literalRun.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"') {
            const qsizetype end = s.indexOf('"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            literalRun += s.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == '\\' && i + 1 < s.size()) {
            literalRun += s[++i];
            continue;
        }
        if (c == '0' || c == '#') {
            if (!seenDigit) flushLiteral(true);
            else literalRun.clear();  // literals between placeholders are dropped
            seenDigit = true;
            if (afterPoint) {
                ++sec.maxDec;
                // minDec reaches the place of the last '0' after the point, so a '#' before it is
                // filled as well.
                if (c == '0') sec.minDec = sec.maxDec;
            } else if (c == '0') {
                ++sec.minInt;
            }
            continue;
        }
        // Only the first point counts; a second one falls through as literal text.
        if (c == '.' && !afterPoint) {
            if (!seenDigit) flushLiteral(true);
            seenDigit = true;
            afterPoint = true;
            sec.hasPoint = true;
            continue;
        }
        // A comma before any placeholder or after the point is kept as literal text.
        if (c == ',' && seenDigit && !afterPoint) {
            sec.grouping = true;
            continue;
        }
        // The '%' marks scaling by 100 and also stays in the text as a literal.
        if (c == '%') sec.percent = true;
        literalRun += c;
    }
    // A section with no placeholder and no point puts all of its literals in the prefix.
    if (seenDigit)
        sec.suffix = literalRun;
    else
        sec.prefix += literalRun;
    return sec;
}

// Example "0.0%" with 0.1234: scaling gives 12.34, rounding to 1 decimal gives 12.3, and the
// result is "12.3%" with the locale's decimal point.
QString formatSection(double value, const Section& sec, bool withSign) {
    const QLocale loc;
    double v = sec.percent ? value * 100.0 : value;
    v = roundHalfAway(v, sec.maxDec);
    // The sign is taken after rounding, so -0.004 under "0.00" rounds to -0.0 and shows no minus.
    // Sections for negatives and zero get an already positive value and withSign false.
    const bool negative = v < 0 && withSign;
    v = std::fabs(v);
    // QString::number always writes '.', so the split below does not depend on the locale.
    QString digits = QString::number(v, 'f', sec.maxDec);
    QString intPart = digits, decPart;
    const qsizetype dot = digits.indexOf('.');
    if (dot >= 0) {
        intPart = digits.left(dot);
        decPart = digits.mid(dot + 1);
    }
    while (decPart.size() > sec.minDec && decPart.endsWith('0')) decPart.chop(1);
    // With no '0' before the point, a zero integer part is left out: 0.5 under "#.##" gives ".5".
    if (intPart == "0" && sec.minInt == 0) intPart.clear();
    while (intPart.size() < sec.minInt) intPart.prepend('0');
    // Example "1234567": n is 7, so separators go before index 1 and index 4, giving 1,234,567.
    if (sec.grouping && intPart.size() > 3) {
        const QString sep = loc.groupSeparator();
        QString g;
        const qsizetype n = intPart.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += sep;
            g += intPart[i];
        }
        intPart = g;
    }
    QString number = intPart;
    if (sec.hasPoint) number += loc.decimalPoint() + decPart;
    // A point with no placeholders after it still shows, as in "5." for "0.".
    if (sec.maxDec == 0 && sec.hasPoint) number = intPart + loc.decimalPoint();
    return (negative ? QStringLiteral("-") : QString()) + sec.prefix + number + sec.suffix;
}

}  // namespace

double roundHalfEven(double value, int decimals) {
    const double out = roundDecimal(value, decimals, Tie::ToEven);
    // roundDecimal keeps the sign of a value rounded to zero; it is dropped here.
    return out == 0.0 ? 0.0 : out;  // no negative zero
}

QString shortestNumber(double value) {
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString localeNumber(double value) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Also catches -0.0, which compares equal to 0.0.
    if (value == 0.0) return QStringLiteral("0");
    return loc.toString(value, 'g', 15);
}

std::optional<double> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    // The C locale reads the plain form with a point when the user's locale rejects the text.
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString vbFormat(double value, const QString& pattern) {
    if (pattern.isEmpty()) return shortestNumber(value);
    const QStringList sections = splitSections(pattern);
    const Section pos = parseSection(sections.value(0));
    // The zero section applies only when the pattern has three or more sections; with two, zero
    // uses the first.
    if (sections.size() >= 3 && value == 0.0) return formatSection(0.0, parseSection(sections[2]), false);
    // The negative section gets the magnitude. If that section is empty, the first section is used
    // with a leading minus.
    if (sections.size() >= 2 && value < 0.0 && !sections[1].isEmpty())
        return formatSection(-value, parseSection(sections[1]), false);
    return formatSection(value, pos, true);
}

// Only numeric types count; a string holding digits is not a number here.
bool isNumberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString vbFormat(const QVariant& value, const QString& pattern) {
    // Null and invalid values give an empty string.
    if (value.isNull() || !value.isValid()) return QString();
    return isNumberValue(value) ? vbFormat(value.toDouble(), pattern) : value.toString();
}

}  // namespace platform
