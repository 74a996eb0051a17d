/*
 * Decides whether a typed ID may name a new job. newJobIdVerdict judges the text and a given
 * on-file flag, and checkNewJobId adds the lookup in the user file. jobIdRefusal turns a reserved
 * or taken verdict into the message and title the user sees.
 */
#include "jobs/jobheaderrules.h"

#include "jobs/jobheaderstore.h"
#include "shell/filekeys.h"

namespace jobs {

namespace {
// The ID without any blank, tab or other white space, wherever it stands.
QString unspaced(const QString& id) {
    QString out;
    out.reserve(id.size());
    for (const QChar c : id)
        if (!c.isSpace()) out += c;
    return out;
}
}  // namespace

JobIdVerdict newJobIdVerdict(const QString& id, bool onFile) {
    if (id.isEmpty()) return JobIdVerdict::Empty;
    // White space is dropped before the comparison, so " CON VERT" compares as "CONVERT"; the
    // letter case is left to sameKey.
    if (sameKey(unspaced(id), kConversionJobId)) return JobIdVerdict::Reserved;
    return onFile ? JobIdVerdict::Taken : JobIdVerdict::Free;
}

JobIdVerdict checkNewJobId(const QString& id) {
    // The file lookup runs only for an ID that is free on its text alone, so an empty or reserved
    // ID never reaches the file.
    const JobIdVerdict plain = newJobIdVerdict(id, false);
    if (plain != JobIdVerdict::Free) return plain;
    return newJobIdVerdict(id, JobHeaderStore().exists(id));
}

std::optional<JobIdRefusal> jobIdRefusal(JobIdVerdict verdict) {
    switch (verdict) {
        case JobIdVerdict::Reserved:
            return JobIdRefusal{QStringLiteral("This JobID is reserved for system use!\n\rPlease enter another value."),
                                QStringLiteral("Error")};
        case JobIdVerdict::Taken:
            return JobIdRefusal{QStringLiteral("This job ID all ready exists!\n\rPlease change the entry"),
                                QStringLiteral("Duplicate Entry!")};
        case JobIdVerdict::Free:
        case JobIdVerdict::Empty:
            break;
    }
    return std::nullopt;
}

}  // namespace jobs
