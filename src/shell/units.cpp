#include "shell/units.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/errorguard.h"

#include <cmath>

namespace {

constexpr qint32 kErrOverflow = 6;

// A stored fraction matches when it lies this close to the decimal part.
constexpr double kFractionTolerance = 1e-6;

// Rounds the computed value; an error is reported under the conversion's name and gives 0.
template <class F>
double convert(const QString& name, int decimals, F&& compute) {
    double out = 0;
    trapErrors(name, [&] {
        const double v = compute();
        if (!std::isfinite(v)) throw platform::Error(kErrOverflow, QStringLiteral("Overflow"), name);
        out = platform::roundHalfEven(v, decimals);
        // Scaling for the decimals can overflow; numbers that large have no decimals anyway.
        if (!std::isfinite(out)) out = v;
    });
    return out;
}

// The number as decimal digits with a point: shortest form, never an exponent.
QString decimalText(double value) {
    QString t = platform::shortestNumber(value);
    if (!t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return t;
    t = QString::number(value, 'f', 15);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

}  // namespace

double kPaToPSI(double value) {
    return convert(QStringLiteral("kPaToPSI"), 1, [&] { return value / 6.895; });
}

double LitersToGallons(double value) {
    return convert(QStringLiteral("LitersToGallons"), 0, [&] { return value * 0.2642; });
}

double MetersToFeet(double value) {
    return convert(QStringLiteral("MetersToFeet"), 0, [&] { return value * 3.2808; });
}

double MetricTonsToTons(double value) {
    return convert(QStringLiteral("MetricTonsToTons"), 0, [&] { return value * 1.1023; });
}

double CelsiusToFahrenHeit(double value) {
    return convert(QStringLiteral("CelsiusToFahrenHeit"), 0, [&] { return (9.0 / 5.0) * value + 32.0; });
}

QString FractionConversion(double inches) {
    QString out;
    trapErrors(QStringLiteral("FractionConversion"), [&] {
        if (!std::isfinite(inches))
            throw platform::Error(kErrOverflow, QStringLiteral("Overflow"), QStringLiteral("FractionConversion"));
        const QString text = decimalText(inches);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point <= 0) {
            out = text + QLatin1Char('"');
            return;
        }
        // The whole part is the digits before the point, so no float error creeps into it.
        const QString whole = text.left(point);
        const double part = (QStringLiteral("0") + text.mid(point)).toDouble();
        platform::Connection cn(dbConnection(QStringLiteral("Sys")));
        const auto row = cn.first(QStringLiteral("SELECT Fraction FROM tblFractionConversion "
                                                 "WHERE ABS(DecimalValue - ?) <= ? ORDER BY ABS(DecimalValue - ?) LIMIT 1"),
                                  {part, kFractionTolerance, part});
        const QString fraction = row ? platform::textOf(*row, QStringLiteral("Fraction")) : QString();
        out = whole + QLatin1Char('-') + fraction + QLatin1Char('"');
    });
    return out;
}
