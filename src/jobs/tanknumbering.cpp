#include "jobs/tanknumbering.h"

#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/registrycontext.h"

#include <limits>

namespace {
QString g_newJobHeader;
}

void noteNewJobHeader(const QString& jobID) { g_newJobHeader = jobID; }
void forgetNewJobHeader() { g_newJobHeader.clear(); }
QString newJobHeader() { return g_newJobHeader; }

std::optional<qint16> GetNextNumber() {
    const auto jobID = ctx::JobID.read();
    if (!jobID) return qint16(1);
    std::optional<qint16> next;
    trapErrors(QStringLiteral("GetNextNumber"), [&] {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        const auto row = cn.first(QStringLiteral("SELECT MAX(TankNo) AS MaxTankNo FROM tblJobData "
                                                 "GROUP BY JobID HAVING JobID = ?"),
                                  {*jobID});
        if (!row) {
            next = 1;
            return;
        }
        if (platform::isNull(*row, QStringLiteral("MaxTankNo")))
            throw platform::Error(94, QStringLiteral("Invalid use of Null"));
        const qint64 n = row->value(QStringLiteral("MaxTankNo")).toLongLong() + 1;
        if (n > std::numeric_limits<qint16>::max() || n < 1) throw platform::Error(6, QStringLiteral("Overflow"));
        next = qint16(n);
    });
    return next;
}

void CancelJobInput(const QString& jobID) {
    if (!ctx::Mode.read()) return;
    if (jobID.isEmpty() || g_newJobHeader.isEmpty() || !sameKey(jobID, g_newJobHeader)) return;
    trapErrors(QStringLiteral("CancelJobInput"), [&] {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        cn.exec(QStringLiteral("DELETE FROM tblJobHeader WHERE JobID = ? "
                               "AND NOT EXISTS (SELECT 1 FROM tblJobData WHERE JobID = ?)"),
                {jobID, jobID});
        // Whether removed or kept (it has tanks now), the task's own header is settled.
        if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?"), {jobID}).toInt() == 0)
            g_newJobHeader.clear();
    });
}
