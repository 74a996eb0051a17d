/*
 * Runs a test body as a user other than the test's own. When running as root, it forks a child
 * that drops its groups, group ID and user ID before running the body, and the parent reads the
 * body's text back through a pipe. When not running as root, the body simply runs in place.
 */
#include "support/anotheruser.h"

#include <QByteArray>
#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
const QByteArray kCannot = QByteArrayLiteral(
    "\x01"
    "cannot change user");
}  // namespace

bool runsInAChild() {
    // Only an effective user ID of 0, root, needs a child; anyone else already lacks root's
    // privileges.
    return ::geteuid() == 0;
}

std::optional<QString> asAnotherUser(const std::function<QString()>& body) {
    if (!runsInAChild()) return body();
    int fds[2];
    if (::pipe(fds) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid < 0) return QStringLiteral("no child process");
    if (pid == 0) {
        ::close(fds[0]);
        // The marker stays unless all three drops succeed. Groups go first and the group ID before
        // the user ID, since after giving up root the process could no longer change its groups.
        QByteArray out = kCannot;
        if (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
            ::setresuid(kNobody, kNobody, kNobody) == 0)
            out = body().toUtf8();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child sent only the marker, so it could not change user; the caller is told no other
    // user is available.
    if (got == kCannot) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended badly (status %1): %2").arg(status).arg(QString::fromUtf8(got));
    return QString::fromUtf8(got);
}
