/*
 * Reads and writes the job conditions of one tank row in tblJobData, and the user's default
 * atmospheric pressure, through the single connection cn_ opened on "User" when the store is made.
 * Every number read goes through numberOrNothing, so a Null column comes back as nothing. update
 * and insert share bound(), whose list must keep the order of the placeholders in both statements.
 */
#include "sizing/jobconditionsstore.h"

#include "shell/database.h"

namespace sizing {

namespace {
// The Null test comes first, so a Null column yields nothing instead of whatever numberOf would
// make of it.
std::optional<double> numberOrNothing(const QSqlRecord& row, const QString& field) {
    if (platform::isNull(row, field)) return std::nullopt;
    return platform::numberOf(row, field);
}
// In the order of the statements below.
QVariantList bound(const ConditionsValues& v) {
    // Seven values in the SET order of update: AtmPressure, SOPMin, SOPMax, SOTMin, SOTMax,
    // SysFluidType, TotSysVolume. The text fluid sits between the numbers, and swapping any two
    // entries writes them into the wrong columns.
    return {v.atmPressure, v.sopMin, v.sopMax, v.sotMin, v.sotMax, v.fluid, v.totSysVolume};
}
}  // namespace

JobConditionsStore::JobConditionsStore() : cn_(dbConnection(QStringLiteral("User"))) {}

std::optional<StoredConditions> JobConditionsStore::load(const QString& tankId) {
    // Only the first row the query returns is used when several rows share the TankID.
    const auto row = cn_.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {tankId});
    if (!row) return std::nullopt;
    StoredConditions c;
    c.atmPressure = numberOrNothing(*row, QStringLiteral("AtmPressure"));
    c.sotMin = numberOrNothing(*row, QStringLiteral("SOTMin"));
    c.sotMax = numberOrNothing(*row, QStringLiteral("SOTMax"));
    c.sopMin = numberOrNothing(*row, QStringLiteral("SOPMin"));
    c.sopMax = numberOrNothing(*row, QStringLiteral("SOPMax"));
    c.totSysVolume = numberOrNothing(*row, QStringLiteral("TotSysVolume"));
    // The fluid is read as text without a Null test, unlike the numbers, because QString has no
    // nothing state here.
    c.fluid = platform::textOf(*row, QStringLiteral("SysFluidType"));
    return c;
}

bool JobConditionsStore::tankExists(const QString& tankId) {
    return cn_.first(QStringLiteral("SELECT TankID FROM tblJobData WHERE TankID = ?"), {tankId}).has_value();
}

std::optional<double> JobConditionsStore::defaultAtmPressure() {
    // With no ORDER BY, the value comes from whichever tblUser row the query returns first.
    const auto user = cn_.first(QStringLiteral("SELECT DefaultPSIa FROM tblUser"));
    if (!user) return std::nullopt;
    return numberOrNothing(*user, QStringLiteral("DefaultPSIa"));
}

void JobConditionsStore::update(const QString& tankId, const ConditionsValues& values) {
    QVariantList binds = bound(values);
    // The tankId goes last because the WHERE placeholder follows the seven SET ones, giving eight
    // binds.
    binds << tankId;
    cn_.exec(QStringLiteral("UPDATE tblJobData SET AtmPressure = ?, SOPMin = ?, SOPMax = ?, SOTMin = ?, "
                            "SOTMax = ?, SysFluidType = ?, TotSysVolume = ? WHERE TankID = ?"),
             binds);
}

void JobConditionsStore::insert(qint16 tankNo, const QString& tankId, const QString& jobId, const QDateTime& created,
                                const ConditionsValues& values) {
    // These are the four leading placeholders. tankNo is widened to int for the QVariant, and
    // DateCreated is stored as ISO text. With bound() appended, the 11 binds match the 11
    // placeholders.
    QVariantList binds{int(tankNo), tankId, jobId, created.toString(Qt::ISODate)};
    binds << bound(values);
    cn_.exec(QStringLiteral("INSERT INTO tblJobData (TankNo, TankID, JobID, DateCreated, AtmPressure, SOPMin, "
                            "SOPMax, SOTMin, SOTMax, SysFluidType, TotSysVolume) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             binds);
}

}  // namespace sizing
