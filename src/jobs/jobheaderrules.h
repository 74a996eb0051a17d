#pragma once
// The rule for the ID of a new job, one function for every place that checks it (the
// job header's leave check and its save): an empty ID is no ID, "CONVERT" is kept for
// the steel conversions in any letter case and however it is spaced ("Convert ",
// " CON VERT"; the user file's key takes A to Z in either case, so a job "convert"
// would be the conversion job and mix its tanks with the conversions, and one that only
// differs by blanks reads as the same job on every list and sheet), and an ID already on
// file, A to Z in either case, is taken. The
// refusals come with the texts the user sees.
#include <QString>
#include <optional>

namespace jobs {

enum class JobIdVerdict { Free, Empty, Reserved, Taken };

inline const QString kConversionJobId = QStringLiteral("CONVERT");

// onFile: a header with that ID is on file (in any case of A to Z, as the file compares its key).
JobIdVerdict newJobIdVerdict(const QString& id, bool onFile);
// The same, looking the ID up in the user file; a database failure throws.
JobIdVerdict checkNewJobId(const QString& id);

struct JobIdRefusal {
    QString text;
    QString title;
};
// The message of a reserved or taken ID; nothing for a free one, and for an empty one,
// which the shared non-empty check tells.
std::optional<JobIdRefusal> jobIdRefusal(JobIdVerdict verdict);

}  // namespace jobs
