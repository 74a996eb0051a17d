/*
 * Reads and writes the shock arrestor conditions. JobConditionsZQTStore keeps one "User"
 * connection to load, check, update and insert a tank row in tblJobData and to read
 * tblUser.DefaultPSIa. pipeInsideDiameter and tablePressureFactor each open a "Sys" connection per
 * call to read the catalog. update and insert share bound() and both stamp the row with TankClass
 * kTankClass. update reports through its affected-row count whether the row still existed, and
 * saveShockArrestor relies on that to refuse recreating a deleted tank.
 */
#include "sizing/jobconditionszqtstore.h"

#include "platform/vbnumbers.h"
#include "shell/database.h"

namespace sizing {

namespace {
// The Null test comes first, so a Null column becomes nothing instead of a number.
std::optional<double> numberOrNothing(const QSqlRecord& row, const QString& field) {
    if (platform::isNull(row, field)) return std::nullopt;
    return platform::numberOf(row, field);
}
// In the order of the statements below.
QVariantList bound(const ShockRecord& r) {
    // Twelve values follow the SET order of update and the column order of insert after
    // DateCreated. PipeLength precedes PipeIndex there, so the two must not swap.
    return {r.atmPressure,   r.pipeLength,         r.pipeIndex,      r.flowRate,
            r.flowPressure,  r.staticPressure,     r.shockPressure,  r.waterVelocity,
            r.kineticEnergy, r.totalKineticEnergy, r.requiredVolume, r.requiredAcceptance};
}
const QString kTankClass = QStringLiteral("ZQT");
}  // namespace

JobConditionsZQTStore::JobConditionsZQTStore() : cn_(dbConnection(QStringLiteral("User"))) {}

std::optional<StoredShockEntries> JobConditionsZQTStore::load(const QString& tankId) {
    const auto row = cn_.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {tankId});
    if (!row) return std::nullopt;
    StoredShockEntries e;
    // The PipeIndex text is set only for a non-Null column, leaving a Null one as nothing so its
    // box keeps its text.
    if (!platform::isNull(*row, QStringLiteral("PipeIndex"))) e.pipeIndex = platform::textOf(*row, "PipeIndex");
    e.pipeLength = numberOrNothing(*row, QStringLiteral("PipeLength"));
    e.flowRate = numberOrNothing(*row, QStringLiteral("FlowRate"));
    e.flowPressure = numberOrNothing(*row, QStringLiteral("FlowPressure"));
    e.staticPressure = numberOrNothing(*row, QStringLiteral("StaticPressure"));
    e.shockPressure = numberOrNothing(*row, QStringLiteral("ShockPressure"));
    return e;
}

bool JobConditionsZQTStore::tankExists(const QString& tankId) {
    return cn_.first(QStringLiteral("SELECT TankID FROM tblJobData WHERE TankID = ?"), {tankId}).has_value();
}

std::optional<double> JobConditionsZQTStore::defaultAtmPressure() {
    // ORDER BY rowid makes the lowest-rowid user row the one read when several exist.
    const auto user = cn_.first(QStringLiteral("SELECT DefaultPSIa FROM tblUser ORDER BY rowid"));
    if (!user) return std::nullopt;
    return numberOrNothing(*user, QStringLiteral("DefaultPSIa"));
}

bool JobConditionsZQTStore::update(const QString& tankId, const ShockRecord& record) {
    QVariantList binds = bound(record);
    // TankClass and then TankID follow the twelve record values, matching the 14 placeholders.
    binds << kTankClass << tankId;
    const QSqlQuery q = cn_.exec(
        QStringLiteral("UPDATE tblJobData SET AtmPressure = ?, PipeLength = ?, PipeIndex = ?, FlowRate = ?, "
                       "FlowPressure = ?, StaticPressure = ?, ShockPressure = ?, WaterVelocity = ?, "
                       "KineticEnergy = ?, TotalKineticEnergy = ?, RequiredVolume = ?, RequiredAcceptance = ?, "
                       "TankClass = ? WHERE TankID = ?"),
        binds);
    // No row with that TankID gives 0 affected rows and so false. An undetermined count (-1) is
    // also false.
    return q.numRowsAffected() > 0;
}

void JobConditionsZQTStore::insert(qint64 tankNo, const QString& tankId, const QString& jobId, const QDateTime& created,
                                   const ShockRecord& record) {
    // There are four leading values, then twelve from bound(), then the class, matching the 17
    // placeholders.
    QVariantList binds{tankNo, tankId, jobId, created.toString(Qt::ISODate)};
    binds << bound(record) << kTankClass;
    cn_.exec(QStringLiteral("INSERT INTO tblJobData (TankNo, TankID, JobID, DateCreated, AtmPressure, PipeLength, "
                            "PipeIndex, FlowRate, FlowPressure, StaticPressure, ShockPressure, WaterVelocity, "
                            "KineticEnergy, TotalKineticEnergy, RequiredVolume, RequiredAcceptance, TankClass) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             binds);
}

// Returns 0 both for an unknown label and for a Null diameter, and runShockSizing treats 0 as an
// invalid pipe index. When a label repeats, the lowest rowid wins.
double pipeInsideDiameter(const QString& pipeIndex) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    const auto row =
        cn.first(QStringLiteral("SELECT ID FROM tblPipeMaster WHERE PipeIndex = ? ORDER BY rowid"), {pipeIndex});
    if (!row || platform::isNull(*row, QStringLiteral("ID"))) return 0;
    return platform::numberOf(*row, QStringLiteral("ID"));
}

std::optional<double> tablePressureFactor(double shockStep, double staticStep) {
    // The column is named from the fixed list of static steps and only when the catalog's
    // table has it: a name SQLite does not find between double quotes would be read as a
    // text, and that text would come back as the factor.
    static const QStringList steps = [] {
        QStringList l;
        // The steps are the texts "20", "30" … "110", ten in all.
        for (int c = 20; c <= 110; c += 10) l << QString::number(c);
        return l;
    }();
    // The shortest text of staticStep must match a step exactly. Example: 40 gives "40" and the
    // column "40". For 45, indexOf returns -1, value(-1) gives an empty string, and the result is
    // nothing.
    const QString column = steps.value(steps.indexOf(platform::shortestNumber(staticStep)));
    if (column.isEmpty()) return std::nullopt;
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    // The table's columns are checked first, so a column the catalog lacks returns nothing instead
    // of running the query.
    const bool present =
        cn.first(QStringLiteral("SELECT name FROM pragma_table_info('tblPressureFactor') WHERE name = ?"), {column})
            .has_value();
    if (!present) return std::nullopt;
    // The column name comes only from the fixed steps list, while the shock step is bound to match
    // the SOPMax row.
    const QString sql = QStringLiteral("SELECT [%1] AS P1 FROM tblPressureFactor WHERE SOPMax = ?").arg(column);
    const auto row = cn.first(sql, {shockStep});
    if (!row || platform::isNull(*row, QStringLiteral("P1"))) return std::nullopt;
    return platform::numberOf(*row, QStringLiteral("P1"));
}

}  // namespace sizing
