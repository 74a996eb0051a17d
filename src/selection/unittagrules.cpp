/*
 * Turns stored quantities and tag fields into what the tags window and the schedule show: unit
 * counts, field names, split and joined tags, and fallback schedule tags.
 */
#include "selection/unittagrules.h"

#include "platform/vbnumbers.h"

#include <cmath>

namespace selection {

int unitCount(const QVariant& qty) {
    if (!platform::isNumberValue(qty)) return 0;
    // Rounded half to even, so 2.5 gives 2 and 3.5 gives 4; 0.4 rounds to 0 and counts as no unit,
    // and anything from 32767 up is capped there.
    const double n = platform::roundHalfEven(qty.toDouble());
    if (!std::isfinite(n) || n <= 0) return 0;
    return n >= 32767 ? 32767 : int(n);
}

QString tagField(int unit) {
    if (unit < 1 || unit > kTaggedUnits) return QString();
    // Two digits with a leading zero: unit 3 gives TagID03, unit 10 gives TagID10.
    return QStringLiteral("TagID%1").arg(unit, 2, 10, QLatin1Char('0'));
}

bool isSetTag(const QVariant& stored) {
    return stored.isValid() && !stored.isNull() && stored.toString() != QLatin1String("-");
}

TagParts splitTag(const QVariant& stored) {
    if (!isSetTag(stored)) return {};
    const QString tag = stored.toString();
    const qsizetype hyphen = tag.indexOf(QLatin1Char('-'));
    // "AB-CD-EF" gives "AB" and "CD-EF", while "ABCDEFG" has no hyphen and gives "ABCDE" and "FG".
    TagParts parts = hyphen >= 0 ? TagParts{tag.left(hyphen), tag.mid(hyphen + 1)}
                                 : TagParts{tag.left(kTagPartLength), tag.mid(kTagPartLength)};
    // Each part is cut to five characters, so "ABCDEFGH-1" shows as "ABCDE" and "1".
    parts.prefix.truncate(kTagPartLength);
    parts.suffix.truncate(kTagPartLength);
    return parts;
}

QString joinTag(const TagParts& parts) {
    // The hyphen is always written, so two empty boxes store "-", which isSetTag reads as no tag.
    return parts.prefix + QLatin1Char('-') + parts.suffix;
}

QString scheduleTag(const QString& tankId, int unit, const QVariant& stored) {
    if (isSetTag(stored)) return stored.toString();
    // For example, tank T3, unit 12 without a tag gives T3.12.
    return tankId + QLatin1Char('.') + QString::number(unit);
}

}  // namespace selection
