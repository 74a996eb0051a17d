/*
 * Assembles a job tank's specification from two connections. The user file supplies the tank row
 * and the user's postal code; the system catalog supplies the model, the representative and the
 * tblSpecMaster row. readTankSpecSource collects all of these into a TankSpecSource,
 * tankPlaceholderValues turns that into placeholder texts, and tankSpecificationText fills them in
 * through specificationText. Each lookup is skipped when its key is empty, which leaves the fields
 * that depend on it empty.
 */
#include "selection/specstore.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/units.h"

namespace selection {

namespace {

// A stored value as plain text: Null is "", a number in the user's way of writing it
// (2 units give "2"), a text as it stands.
QString plainText(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    if (!v.isValid() || v.isNull()) return QString();
    // A number is written the way the user writes numbers, so 2 gives "2" and not "2.0".
    if (platform::isNumberValue(v)) return platform::localeNumber(v.toDouble());
    return v.toString();
}

// The connection size as fraction text (1.5 gives 1-1/2"); an empty one stays empty,
// and a text that is no number is shown as the catalog holds it.
QString connectionText(const QSqlRecord& model) {
    const QVariant v = model.value(QStringLiteral("TankSysConn"));
    if (!v.isValid() || v.isNull()) return QString();
    // A numeric value is converted directly; a text value is first trimmed and then parsed.
    if (platform::isNumberValue(v)) return FractionConversion(v.toDouble());
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return QString();
    // A text that parses as a number is converted like a numeric field, so "1.5" gives the same
    // result as 1.5.
    if (const auto n = platform::parseNumber(text)) return FractionConversion(*n);
    return text;
}

}  // namespace

std::optional<SpecRow> readSpecRow(const QString& submittal) {
    // Each call opens its own catalog connection and takes only the first matching row.
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    if (auto r = cn.first(QStringLiteral("SELECT * FROM tblSpecMaster WHERE Submittal = ?"), {submittal}))
        return SpecRow::fromRecord(*r);
    return std::nullopt;
}

TankSpecSource readTankSpecSource(const QString& tankId) {
    TankSpecSource s;
    QString postalCode;
    {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        s.tank = cn.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {tankId});
        // Only the first tblUser row supplies the postal code.
        if (auto u = cn.first(QStringLiteral("SELECT * FROM tblUser")))
            postalCode = platform::textOf(*u, QStringLiteral("PostalCode"));
    }
    const QString modelNo = modelOf(s);
    platform::Connection sys(dbConnection(QStringLiteral("Sys")));
    if (!modelNo.isEmpty())
        s.model = sys.first(QStringLiteral("SELECT * FROM tblModelMaster WHERE ModelDscrptn = ?"), {modelNo});
    if (!postalCode.isEmpty()) {
        if (auto p = sys.first(QStringLiteral("SELECT * FROM tblPostalCodes WHERE PostalCode = ?"), {postalCode}))
            s.representative = platform::textOf(*p, QStringLiteral("RepID"));
        if (!s.representative.isEmpty())
            if (auto rep = sys.first(QStringLiteral("SELECT * FROM tblRepMaster WHERE RepID = ?"), {s.representative}))
                s.representative = platform::textOf(*rep, QStringLiteral("CompanyName"));
    }
    // Without a model row there is no submittal code, so spec stays empty.
    const QString submittal = s.model ? platform::textOf(*s.model, QStringLiteral("Submittal")) : QString();
    if (!submittal.isEmpty())
        if (auto r = sys.first(QStringLiteral("SELECT * FROM tblSpecMaster WHERE Submittal = ?"), {submittal}))
            s.spec = SpecRow::fromRecord(*r);
    return s;
}

QString modelOf(const TankSpecSource& source) {
    return source.tank ? platform::textOf(*source.tank, QStringLiteral("ModelNo")) : QString();
}

PlaceholderValues tankPlaceholderValues(const TankSpecSource& s) {
    // A placeholder not set below keeps an empty text, for example every model figure when no
    // model row was read.
    PlaceholderValues v;
    if (s.tank) {
        v[Placeholder::Qty] = plainText(*s.tank, QStringLiteral("Qty"));
        v[Placeholder::ModelNo] = plainText(*s.tank, QStringLiteral("ModelNo"));
    }
    if (s.model) {
        const QSqlRecord& m = *s.model;
        v[Placeholder::TankGal] =
            platform::vbFormat(m.value(QStringLiteral("TankVolume")), QStringLiteral("#,##0 gal"));
        v[Placeholder::TankOD] = plainText(m, QStringLiteral("TankOD"));
        v[Placeholder::TankOAL] = plainText(m, QStringLiteral("OAL"));
        v[Placeholder::SysConn] = connectionText(m);
        v[Placeholder::WkPressure] = plainText(m, QStringLiteral("TankWkPressure"));
        v[Placeholder::Precharge] = plainText(m, QStringLiteral("Precharge"));
        v[Placeholder::MakeUpCapacity] = plainText(m, QStringLiteral("MakeUpCapacity"));
        v[Placeholder::Hp] = plainText(m, QStringLiteral("PumpHp"));
    }
    v[Placeholder::Rep] = s.representative;
    return v;
}

QString tankSpecificationText(const TankSpecSource& s) {
    // A missing spec row becomes an empty SpecRow, so the result is only the line break pair
    // between two empty parts.
    return specificationText(s.spec.value_or(SpecRow()), tankPlaceholderValues(s));
}

QString tankSpecificationText(const QString& tankId) {
    return tankSpecificationText(readTankSpecSource(tankId));
}

}  // namespace selection
