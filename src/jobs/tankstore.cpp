/*
 * Reads a job's tanks and the catalog application of a model or series, and deletes tanks or a
 * whole job. Each call opens its own connection to the user or catalog file.
 */
#include "jobs/tankstore.h"

#include "shell/database.h"

namespace jobs {

namespace {
std::optional<QString> firstApp(const QString& sql, const QString& value) {
    // A blank model or series gives nothing without opening the catalog.
    if (value.trimmed().isEmpty()) return std::nullopt;
    platform::Connection cn(dbConnection(QStringLiteral("Catalog")));
    const auto row = cn.first(sql, {value});
    // Both a missing row and a Null App give nothing.
    if (!row || platform::isNull(*row, QStringLiteral("App"))) return std::nullopt;
    return platform::textOf(*row, QStringLiteral("App"));
}
}  // namespace

QList<JobTank> tanksOfJob(const QString& jobId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    QList<JobTank> out;
    // Rows come back in the file's order, with no ORDER BY.
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM tblJobData WHERE JobID = ?"), {jobId})) {
        const auto text = [&r](const char* f) { return platform::textOf(r, QString::fromLatin1(f)); };
        // Qty is tested for Null before it is turned into text, so a Null quantity shows as "".
        out.push_back({text("TankID"), platform::isNull(r, QStringLiteral("Qty")) ? QString() : text("Qty"),
                       text("ModelNo"), text("TankClass"), text("DateCreated")});
    }
    return out;
}

std::optional<QString> applicationOfModel(const QString& modelNo) {
    return firstApp(QStringLiteral("SELECT App FROM tblModelMaster WHERE ModelDscrptn = ?"), modelNo);
}

std::optional<QString> applicationOfSeries(const QString& series) {
    // A series maps to the App of the first catalog model of that class that has one.
    return firstApp(QStringLiteral("SELECT App FROM tblModelMaster WHERE Class = ? AND App IS NOT NULL LIMIT 1"),
                    series);
}

void deleteJob(const QString& jobId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // Tanks are deleted before the header; the commit makes both deletions take effect.
    platform::Transaction t(cn);
    cn.exec(QStringLiteral("DELETE FROM tblJobData WHERE JobID = ?"), {jobId});
    cn.exec(QStringLiteral("DELETE FROM tblJobHeader WHERE JobID = ?"), {jobId});
    t.commit();
}

void deleteTanks(const QStringList& tankIds) {
    // An empty list returns before the user file is opened.
    if (tankIds.isEmpty()) return;
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
    for (const QString& id : tankIds) cn.exec(QStringLiteral("DELETE FROM tblJobData WHERE TankID = ?"), {id});
    t.commit();
}

}  // namespace jobs
