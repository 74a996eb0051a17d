/*
 * Hands out tank numbers and removes a new job's header when its task is cancelled before any tank
 * exists. g_newJobs is the process-wide record of headers added by new-job tasks; noteNewJobHeader
 * fills it, and CancelRemovesJob and CancelJobInput act only on the jobs it holds.
 * CancelRemovesJob and CancelJobInput apply the same no-tank condition, one as a count and one as
 * a delete.
 */
#include "jobs/tanknumbering.h"

#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/registrycontext.h"

#include <QList>
#include <algorithm>
#include <limits>

namespace {
// The new jobs of this run, each with the user file it was added to: job IDs compare as
// that file compares them (sameKey).
struct NewJob {
    QString folder, jobID;
    // The folder is compared exactly and the ID by the file's key, so the same ID in another user
    // folder is another job.
    bool is(const QString& folderNow, const QString& id) const { return folder == folderNow && sameKey(jobID, id); }
};
QList<NewJob> g_newJobs;

bool isNewJob(const QString& jobID) {
    // The folder is read at each call, so switching the user folder changes which entries match.
    const QString folder = databaseDirectory();
    return std::any_of(g_newJobs.cbegin(), g_newJobs.cend(), [&](const NewJob& j) { return j.is(folder, jobID); });
}
}  // namespace

void noteNewJobHeader(const QString& jobID) {
    // A job already noted is not appended a second time.
    if (!isNewJob(jobID)) g_newJobs.append({databaseDirectory(), jobID});
}

void forgetNewJobHeader(const QString& jobID) {
    const QString folder = databaseDirectory();
    g_newJobs.removeIf([&](const NewJob& j) { return j.is(folder, jobID); });
}

std::optional<qint16> GetNextNumber() {
    // Without a JobID the result is 1, and no file is opened.
    const auto jobID = ctx::JobID.read();
    if (!jobID) return qint16(1);
    std::optional<qint16> next;
    trapErrors(QStringLiteral("GetNextNumber"), [&] {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        const auto row = cn.first(QStringLiteral("SELECT MAX(TankNo) AS MaxTankNo FROM tblJobData "
                                                 "GROUP BY JobID HAVING JobID = ?"),
                                  {*jobID});
        // No group for the job means it has no tanks yet.
        if (!row) {
            next = 1;
            return;
        }
        if (platform::isNull(*row, QStringLiteral("MaxTankNo")))
            throw platform::Error(94, QStringLiteral("Invalid use of Null"));
        const qint64 n = row->value(QStringLiteral("MaxTankNo")).toLongLong() + 1;
        // A highest number of 32767 gives 32768, which is out of qint16 range and throws; a stored
        // 0 or a negative number gives less than 1 and throws too. trapErrors reports the error
        // and next stays empty.
        if (n > std::numeric_limits<qint16>::max() || n < 1) throw platform::Error(6, QStringLiteral("Overflow"));
        next = qint16(n);
    });
    return next;
}

bool CancelRemovesJob(const QString& jobID) {
    // Without a registry Mode the answer is false.
    if (!ctx::Mode.read()) return false;
    if (jobID.isEmpty() || !isNewJob(jobID)) return false;
    try {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ? "
                                        "AND NOT EXISTS (SELECT 1 FROM tblJobData WHERE JobID = ?)"),
                         {jobID, jobID})
                   .toInt() > 0;
    } catch (...) {
        return true;
    }
}

bool CancelJobInput(const QString& jobID) {
    if (!ctx::Mode.read()) return false;
    if (jobID.isEmpty() || !isNewJob(jobID)) return false;
    bool removed = false;
    trapErrors(QStringLiteral("CancelJobInput"), [&] {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        // The delete repeats the no-tank condition, so a tank stored since CancelRemovesJob was
        // asked keeps the header.
        removed = cn.exec(QStringLiteral("DELETE FROM tblJobHeader WHERE JobID = ? "
                                         "AND NOT EXISTS (SELECT 1 FROM tblJobData WHERE JobID = ?)"),
                          {jobID, jobID})
                      .numRowsAffected() > 0;
        // Removed, or kept because it holds a tank now: either way the job is new no more.
        forgetNewJobHeader(jobID);
    });
    return removed;
}
