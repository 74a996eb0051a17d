/*
 * Does the package window's database work. Catalog reads use the Sys connection; job tank reads
 * and writes use the User connection, and each call opens its own Connection. Update and insert
 * run their existence check and their write inside one Transaction, committing last, after the
 * write.
 */
#include "selection/gmpselectstore.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "shell/database.h"

namespace selection {

namespace {
QString plain(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    // Null becomes an empty text; any other value, numbers included, takes QVariant's own string
    // form.
    return v.isNull() ? QString() : v.toString();
}
}  // namespace

QList<QSqlRecord> packageModelsOfClass(const QString& classCode) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    // Ordering by rowid keeps the models in the order their rows were stored.
    return cn.rows(QStringLiteral("SELECT * FROM tblModelMaster WHERE Class = ? ORDER BY rowid"), {classCode});
}

std::optional<QString> catalogClassOfModel(const QString& modelNo) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    const auto r = cn.first(QStringLiteral("SELECT Class FROM tblModelMaster WHERE ModelDscrptn = ?"), {modelNo});
    // A found row always yields a value, whatever its Class holds; only a model absent from the
    // catalog gives nothing.
    if (!r) return std::nullopt;
    return platform::textOf(*r, QStringLiteral("Class"));
}

std::optional<StoredPackage> loadPackage(const QString& tankId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const auto r =
        cn.first(QStringLiteral("SELECT ModelNo, Qty, SOPMax, TankClass FROM tblJobData WHERE TankID = ?"), {tankId});
    if (!r) return std::nullopt;
    return StoredPackage{plain(*r, QStringLiteral("ModelNo")), plain(*r, QStringLiteral("Qty")),
                         plain(*r, QStringLiteral("SOPMax")), plain(*r, QStringLiteral("TankClass"))};
}

bool updatePackage(const QString& tankId, const PackageValues& v, const QDateTime& created) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
    // The count comes before the update, so a missing tank returns false with nothing written; an
    // existing row has DateCreated overwritten with the save time on every update.
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM tblJobData WHERE TankID = ?"), {tankId}).toInt() == 0)
        return false;
    cn.exec(QStringLiteral("UPDATE tblJobData SET ModelNo = ?, Qty = ?, SOPMax = ?, TankClass = ?, DateCreated = ? "
                           "WHERE TankID = ?"),
            {v.modelNo, v.qty, v.sysPressure, v.tankClass, created.toString(Qt::ISODate), tankId});
    t.commit();
    return true;
}

QString insertPackage(const QString& jobId, const PackageValues& v, const QDateTime& created) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
    const QVariant highest = cn.scalar(QStringLiteral("SELECT MAX(TankNo) FROM tblJobData WHERE JobID = ?"), {jobId});
    // The number follows the job's highest TankNo, not its row count: tanks 1, 2 and 5 give 6, and
    // a job without tanks (MAX is Null) gives 1.
    const qint64 number = highest.isNull() ? 1 : highest.toLongLong() + 1;
    // Job and number are joined with a dot: job J100 and number 6 give "J100.6".
    const QString tankId = jobId + QLatin1Char('.') + QString::number(number);
    // A row left under that ID by an older numbering must not be overwritten.
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM tblJobData WHERE TankID = ?"), {tankId}).toInt() != 0)
        throw platform::Error(platform::kErrDbGeneric, QStringLiteral("Tank %1 already exists.").arg(tankId));
    cn.exec(QStringLiteral("INSERT INTO tblJobData (TankNo, TankID, JobID, ModelNo, Qty, SOPMax, TankClass, "
                           "DateCreated) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, tankId, jobId, v.modelNo, v.qty, v.sysPressure, v.tankClass, created.toString(Qt::ISODate)});
    t.commit();
    return tankId;
}

}  // namespace selection
