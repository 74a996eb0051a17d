/*
 * Turns a tblSpecMaster row into a SpecRow, joins its pieces into a body, and replaces the
 * placeholders in a fixed order. specificationText then appends a line break and the filled last
 * line. fillPlaceholders pairs specPlaceholders()[i] with texts[i], so the list order must match
 * the Placeholder enum.
 */
#include "selection/spectext.h"

#include <QVariant>

namespace {
QString fieldText(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    return v.isNull() ? QString() : v.toString();
}
}  // namespace

SpecRow SpecRow::fromRecord(const QSqlRecord& record) {
    SpecRow row;
    row.submittal = fieldText(record, QStringLiteral("Submittal"));
    for (size_t i = 0; i < row.pieces.size(); ++i)
        row.pieces[i] = fieldText(record, QStringLiteral("Spec%1").arg(i + 1));
    row.lastLine = fieldText(record, QStringLiteral("LastLine"));
    for (size_t i = 0; i < row.descriptions.size(); ++i)
        row.descriptions[i] = fieldText(record, QStringLiteral("Description%1").arg(i + 1));
    row.report = fieldText(record, QStringLiteral("Report"));
    return row;
}

const QStringList& specPlaceholders() {
    static const QStringList names = {
        QStringLiteral("@TankGal@"),  QStringLiteral("@Qty@"),        QStringLiteral("@TankOD@"),
        QStringLiteral("@TankOAL@"),  QStringLiteral("@SysConn@"),    QStringLiteral("@ModelNo@"),
        QStringLiteral("@WkPressure@"), QStringLiteral("@Precharge@"), QStringLiteral("@Rep@"),
        QStringLiteral("@MakeUpCapacity@"), QStringLiteral("@Hp@")};
    return names;
}

PlaceholderValues PlaceholderValues::all(const QString& text) {
    PlaceholderValues v;
    // Every slot gets the same text, which is what the blanked typical text relies on.
    v.texts.fill(text);
    return v;
}

QString specBody(const SpecRow& row, bool glycolBreaks) {
    QString body;
    for (size_t i = 0; i < row.pieces.size(); ++i) {
        body += row.pieces[i];
        // Paragraphs of a package text end after pieces 1, 3, 7 and 9.
        if (glycolBreaks && (i == 0 || i == 2 || i == 6 || i == 8)) body += specLineBreak();
    }
    return body;
}

QString fillPlaceholders(QString text, const PlaceholderValues& values) {
    const QStringList& names = specPlaceholders();
    // names[i] and texts[i] use the same index, which is why the enum and the name list must be
    // kept in the same order.
    for (int i = 0; i < kPlaceholderCount; ++i) {
        const QString& name = names[i];
        const QString& value = values.texts[size_t(i)];
        // A value that ends in a full stop ("Harbormist Hydronics, Inc.") ends the sentence
        // too: the catalog's own full stop after the placeholder is not written twice.
        const bool endsInStop = value.endsWith(QLatin1Char('.'));
        qsizetype from = 0;
        // The search resumes after the inserted value. A value that contains its own placeholder
        // is therefore not replaced again, and the loop always ends.
        for (qsizetype at; (at = text.indexOf(name, from, Qt::CaseSensitive)) >= 0;) {
            qsizetype length = name.size();
            // The extra character is swallowed only when it exists and is a full stop. Example:
            // "by @Rep@." with the value "A Co." gives "by A Co." rather than "by A Co..".
            if (endsInStop && at + length < text.size() && text.at(at + length) == QLatin1Char('.')) ++length;
            text.replace(at, length, value);
            from = at + value.size();
        }
    }
    return text;
}

QString specificationText(const SpecRow& row, const PlaceholderValues& values, bool glycolBreaks) {
    // The body and the last line are filled separately, so a placeholder split across them is
    // never matched.
    return fillPlaceholders(specBody(row, glycolBreaks), values) + specLineBreak() +
           fillPlaceholders(row.lastLine, values);
}
