/*
 * Reads and writes the rows behind a steel conversion tank through one User connection, opened
 * when the store is built and shared by every call. load and defaultAtmPressure return a stored
 * figure as nothing when its column is Null, not as 0. insertTank writes the reserved job ID,
 * whose header ensureConversionJob adds when it is missing.
 */
#include "sizing/convertsteelstore.h"

#include "jobs/jobheaderrules.h"
#include "shell/database.h"
#include "sizing/convertsteelrules.h"

namespace sizing {

namespace {
// Tests for Null before reading the number, so a figure that was never stored comes back as
// nothing.
std::optional<double> numberOrNothing(const QSqlRecord& row, const QString& field) {
    if (platform::isNull(row, field)) return std::nullopt;
    return platform::numberOf(row, field);
}
}  // namespace

ConvertSteelStore::ConvertSteelStore() : cn_(dbConnection(QStringLiteral("User"))) {}

std::optional<StoredConversion> ConvertSteelStore::load(const QString& tankId) {
    const auto row = cn_.first(QStringLiteral("SELECT TotSysVolume, AtmPressure, SOPMin FROM tblJobData "
                                              "WHERE TankID = ?"),
                               {tankId});
    // No row for the tank ID gives nothing. A row whose three columns are all Null gives a
    // StoredConversion with three empty fields.
    if (!row) return std::nullopt;
    return StoredConversion{numberOrNothing(*row, QStringLiteral("TotSysVolume")),
                            numberOrNothing(*row, QStringLiteral("AtmPressure")),
                            numberOrNothing(*row, QStringLiteral("SOPMin"))};
}

std::optional<double> ConvertSteelStore::defaultAtmPressure() {
    const auto user = cn_.first(QStringLiteral("SELECT DefaultPSIa FROM tblUser"));
    if (!user) return std::nullopt;
    return numberOrNothing(*user, QStringLiteral("DefaultPSIa"));
}

void ConvertSteelStore::ensureConversionJob(const QDateTime& created) {
    // The NOT EXISTS guard makes a second call add nothing and keeps the first creation time. The
    // job ID is bound twice: once as the value and once for the guard.
    cn_.exec(QStringLiteral("INSERT INTO tblJobHeader (JobID, JobDscrptn, Contractor, Engineer, DateCreated) "
                            "SELECT ?, ?, '', '', ? WHERE NOT EXISTS (SELECT 1 FROM tblJobHeader WHERE JobID = ?)"),
             {jobs::kConversionJobId, kConversionJobText, created.toString(Qt::ISODate), jobs::kConversionJobId});
}

void ConvertSteelStore::insertTank(qint16 tankNo, const QString& tankId, const QDateTime& created,
                                   const ConversionValues& v) {
    // The fields the sizing reads but a conversion does not set are written as 0.
    cn_.exec(QStringLiteral("INSERT INTO tblJobData (TankNo, TankID, JobID, SysFluidType, DateCreated, TotSysVolume, "
                            "AtmPressure, SOPMin, SOPMax, SOTMin, SOTMax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {int(tankNo), tankId, jobs::kConversionJobId, kConversionFluid, created.toString(Qt::ISODate),
              v.totSysVolume, v.atmPressure, v.sopMin});
}

bool ConvertSteelStore::updateTank(const QString& tankId, const ConversionValues& v) {
    // A row of an older file may hold Null where a conversion sets nothing; it becomes 0.
    const QSqlQuery q = cn_.exec(
        QStringLiteral("UPDATE tblJobData SET TotSysVolume = ?, AtmPressure = ?, SOPMin = ?, "
                       "SOPMax = COALESCE(SOPMax, 0), SOTMin = COALESCE(SOTMin, 0), SOTMax = COALESCE(SOTMax, 0) "
                       "WHERE TankID = ?"),
        {v.totSysVolume, v.atmPressure, v.sopMin, tankId});
    // Zero affected rows means no row holds the tank ID. COALESCE leaves a non-Null SOPMax, SOTMin
    // or SOTMax as it was.
    return q.numRowsAffected() > 0;
}

}  // namespace sizing
