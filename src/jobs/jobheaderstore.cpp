/*
 * Reads and writes a job's header row, the user's default names and the engineer and contractor
 * name lists in the user file. All of it goes through the one connection the store opens when it
 * is made. Every value goes in as a bound parameter; the only text put into SQL is a list's table
 * name, picked from a fixed pair. Results that may be absent come back as an empty optional rather
 * than as blank fields.
 */
#include "jobs/jobheaderstore.h"

#include "jobs/namelistsstore.h"
#include "shell/database.h"

namespace jobs {

namespace {
// The table names come from this fixed pair, never from input.
QString listTable(NameList list) {
    return list == NameList::Engineer ? QStringLiteral("tblEngineer") : QStringLiteral("tblContractor");
}
QString isoText(const QDateTime& t) {
    return t.toString(Qt::ISODate);
}
}  // namespace

JobHeaderStore::JobHeaderStore() : cn_(dbConnection(QStringLiteral("User"))) {}

// Each size is the defined size of one tblJobHeader column, asked for one column at a time.
JobHeaderSizes JobHeaderStore::fieldSizes() {
    const QString table = QStringLiteral("tblJobHeader");
    JobHeaderSizes s;
    s.jobId = cn_.definedSize(table, QStringLiteral("JobID"));
    s.description = cn_.definedSize(table, QStringLiteral("JobDscrptn"));
    s.engineer = cn_.definedSize(table, QStringLiteral("Engineer"));
    s.contractor = cn_.definedSize(table, QStringLiteral("Contractor"));
    s.info = cn_.definedSize(table, QStringLiteral("JobInfo"));
    return s;
}

std::optional<JobHeader> JobHeaderStore::load(const QString& jobId) {
    const auto row = cn_.first(QStringLiteral("SELECT * FROM tblJobHeader WHERE JobID = ?"), {jobId});
    // A missing job gives no value rather than a header of empty fields, so the caller can tell a
    // job that is not on file from a blank one.
    if (!row) return std::nullopt;
    return JobHeader{
        platform::textOf(*row, QStringLiteral("JobID")), platform::textOf(*row, QStringLiteral("JobDscrptn")),
        platform::textOf(*row, QStringLiteral("Engineer")), platform::textOf(*row, QStringLiteral("Contractor")),
        platform::textOf(*row, QStringLiteral("JobInfo"))};
}

bool JobHeaderStore::exists(const QString& jobId) {
    return cn_.first(QStringLiteral("SELECT JobID FROM tblJobHeader WHERE JobID = ?"), {jobId}).has_value();
}

std::optional<DefaultNames> JobHeaderStore::defaultNames() {
    // The query has no condition and only its first row counts; an empty tblUser gives nothing.
    const auto user = cn_.first(QStringLiteral("SELECT * FROM tblUser"));
    if (!user) return std::nullopt;
    return DefaultNames{platform::textOf(*user, QStringLiteral("DefaultEngineer")),
                        platform::textOf(*user, QStringLiteral("DefaultContractor"))};
}

void JobHeaderStore::insert(const JobHeader& h, const QDateTime& created) {
    // DateCreated is stored as Qt's ISO text of the given time, the form that the job search's
    // date() comparisons and listDate read back.
    cn_.exec(QStringLiteral("INSERT INTO tblJobHeader (JobID, JobDscrptn, Engineer, Contractor, JobInfo, "
                            "DateCreated) VALUES (?, ?, ?, ?, ?, ?)"),
             {h.jobId, h.description, h.engineer, h.contractor, h.info, isoText(created)});
}

bool JobHeaderStore::update(const JobHeader& h, const QDateTime& created) {
    const QSqlQuery q = cn_.exec(QStringLiteral("UPDATE tblJobHeader SET JobDscrptn = ?, Engineer = ?, Contractor = ?, "
                                                "JobInfo = ?, DateCreated = ? WHERE JobID = ?"),
                                 {h.description, h.engineer, h.contractor, h.info, isoText(created), h.jobId});
    // The affected row count shows whether the ID was on file: zero means no row matched and
    // nothing was written.
    return q.numRowsAffected() > 0;
}

bool JobHeaderStore::nameOnFile(NameList list, const QString& name) {
    return firstRowOfName(cn_, list, name).has_value();
}

void JobHeaderStore::addName(NameList list, const QString& name) {
    // %1 is only ever tblEngineer or tblContractor, from listTable; the name itself is bound.
    cn_.exec(QStringLiteral("INSERT INTO %1 (fldName) VALUES (?)").arg(listTable(list)), {name});
}

}  // namespace jobs
