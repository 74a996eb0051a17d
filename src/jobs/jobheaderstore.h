#pragma once
// The job header's reads and writes of the user file, apart from the window: the
// header row of one job, the user's default names, the engineer and contractor lists
// and the field sizes that limit the boxes. Each store holds one connection to the
// user file for the procedure that made it (opened at construction, closed when the
// store goes) and binds every value; a database failure throws platform::Error.
#include "platform/connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace jobs {

// The five header fields of one job, as the window shows them (Null reads as empty).
struct JobHeader {
    QString jobId, description, engineer, contractor, info;
};

// The defined sizes of the five fields (the boxes' maximum lengths).
struct JobHeaderSizes {
    int jobId = 0, description = 0, engineer = 0, contractor = 0, info = 0;
};

// tblUser's default engineer and contractor for a new job.
struct DefaultNames {
    QString engineer, contractor;
};

// The two name lists the header looks names up in.
enum class NameList { Engineer, Contractor };

class JobHeaderStore {
public:
    JobHeaderStore();

    JobHeaderSizes fieldSizes();
    // The header of the job (its ID matched as the file matches its key, filekeys.h), or nothing.
    std::optional<JobHeader> load(const QString& jobId);
    bool exists(const QString& jobId);
    // The first tblUser row's defaults; nothing when the table has no row.
    std::optional<DefaultNames> defaultNames();

    // Adds the header with DateCreated = created.
    void insert(const JobHeader& header, const QDateTime& created);
    // Rewrites the four fields and DateCreated of the header's job; false when no row has
    // that ID (nothing is written).
    bool update(const JobHeader& header, const QDateTime& created);

    // Whether the name is on the list (matched as nameorder.h matches names), and its
    // addition.
    bool nameOnFile(NameList list, const QString& name);
    void addName(NameList list, const QString& name);

private:
    platform::Connection cn_;
};

}  // namespace jobs
