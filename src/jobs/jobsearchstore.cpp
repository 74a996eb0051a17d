#include "jobs/jobsearchstore.h"

#include "jobs/nameorder.h"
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
    const QString sql = QStringLiteral("SELECT * FROM tblJobHeader") + query.where + QStringLiteral(" ORDER BY JobID");
    for (const QSqlRecord& r : cn.rows(sql, query.binds)) {
        FoundJob job{platform::textOf(r, QStringLiteral("JobID")), platform::textOf(r, QStringLiteral("Contractor")),
                     platform::textOf(r, QStringLiteral("Engineer")),
                     listDate(platform::textOf(r, QStringLiteral("DateCreated")))};
        if (meetsTextCriteria(query, job.jobId, job.contractor, job.engineer)) out.push_back(job);
    }
    // By job ID in the user's language, without regard to case ("alpha" before "Zeta",
    // "Émile" before "F").
    sortByName<FoundJob>(out, [](const FoundJob& f) { return f.jobId; });
    return out;
}

}  // namespace jobs
