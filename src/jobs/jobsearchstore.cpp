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
    // SQL sets aside the rows that cannot meet a text criterion (likeNarrowing), so that a
    // search costs what its matches cost; the program's own rule then decides.
    QString where = query.where;
    QVariantList binds = query.binds;
    for (const TextCriterion& t : query.texts) {
        const QString field = t.field == TextCriterion::Field::JobId        ? QStringLiteral("JobID")
                              : t.field == TextCriterion::Field::Contractor ? QStringLiteral("Contractor")
                                                                            : QStringLiteral("Engineer");
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + field +
                 QStringLiteral(" LIKE ? ESCAPE '\\'");
        binds << likeNarrowing(t);
    }
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    QSqlQuery q = cn.exec(QStringLiteral("SELECT JobID, Contractor, Engineer, DateCreated FROM tblJobHeader") + where +
                              QStringLiteral(" ORDER BY JobID"),
                          binds);
    const auto text = [&q](int column) {
        const QVariant v = q.value(column);
        return v.isNull() ? QString() : v.toString();
    };
    QList<FoundJob> out;
    while (q.next()) {
        FoundJob job{text(0), text(1), text(2), QString()};
        if (!meetsTextCriteria(query, job.jobId, job.contractor, job.engineer)) continue;
        job.dateCreated = listDate(text(3));
        out.push_back(std::move(job));
    }
    // By job ID in the user's language, without regard to case ("alpha" before "Zeta",
    // "Émile" before "F").
    sortByName<FoundJob>(out, [](const FoundJob& f) { return f.jobId; });
    return out;
}

}  // namespace jobs
