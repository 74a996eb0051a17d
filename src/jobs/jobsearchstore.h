#pragma once
// The job search's read of the user file: the job headers that meet a search's date
// condition (every value bound) and its text criteria (jobsearchrules.h). A database
// failure throws platform::Error.
#include "jobs/jobsearchrules.h"

#include <QList>
#include <QString>

namespace jobs {

// One job found, as the result list shows it (Null reads as empty).
struct FoundJob {
    QString jobId, contractor, engineer;
    QString dateCreated;  // "mm/dd/yy", "" when none is stored
};

// The defined sizes of the three searched text fields of tblJobHeader: a search box
// takes no more than its field holds.
struct JobSearchSizes {
    int jobId = 0, contractor = 0, engineer = 0;
};
JobSearchSizes jobSearchFieldSizes();

// The jobs that meet the query, by job ID in the user's language without regard to case
// (nameorder.h). A bad-date query
// finds nothing and touches no file.
QList<FoundJob> findJobs(const JobSearchQuery& query);

}  // namespace jobs
