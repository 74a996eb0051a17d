#include "jobs/jobsearchstore.h"

#include "shell/database.h"

namespace jobs {

JobSearchSizes jobSearchFieldSizes() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const QString table = QStringLiteral("tblJobHeader");
    return JobSearchSizes{cn.definedSize(table, QStringLiteral("JobID")),
                          cn.definedSize(table, QStringLiteral("Contractor")),
                          cn.definedSize(table, QStringLiteral("Engineer"))};
}

QList<FoundJob> findJobs(const JobSearchQuery& query) {
    if (query.badDate) return {};
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    QList<FoundJob> out;
    // By job ID as the file compares them, without regard to case ("alpha" before "Zeta").
    const QString sql = QStringLiteral("SELECT * FROM tblJobHeader") + query.where + QStringLiteral(" ORDER BY JobID");
    for (const QSqlRecord& r : cn.rows(sql, query.binds)) {
        out.push_back({platform::textOf(r, QStringLiteral("JobID")), platform::textOf(r, QStringLiteral("Contractor")),
                       platform::textOf(r, QStringLiteral("Engineer")),
                       listDate(platform::textOf(r, QStringLiteral("DateCreated")))});
    }
    return out;
}

}  // namespace jobs
