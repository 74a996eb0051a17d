#include "shell/singleinstance.h"

#include "platform/prompter.h"
#include "shell/appstate.h"
#include "shell/version.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The socket's address; false when the path does not fit one.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}
}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {}

SingleInstance::~SingleInstance() {
    if (listener_ >= 0) {
        knocks_.reset();
        ::close(listener_);
        QFile::remove(socketPath());
    }
    if (lock_) lock_->unlock();
}

void SingleInstance::acceptKnocks() {
    // Any knock is the request: the second copy has nothing more to say.
    for (;;) {
        const int s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (s < 0) {
            if (errno == EINTR) continue;
            return;
        }
        ::close(s);
        emit activationRequested();
    }
}

QString SingleInstance::defaultFolder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

QString SingleInstance::baseName() {
    // The runtime folder is the user's own; the user id in the name also keeps users apart
    // where it falls back to the shared temporary folder.
    return QStringLiteral("brontavik-%1").arg(::getuid());
}

QString SingleInstance::lockPath() const { return QDir(folder_).filePath(baseName() + QStringLiteral(".lock")); }
QString SingleInstance::socketPath() const {
    return QDir(folder_).filePath(baseName() + QStringLiteral(".socket"));
}

bool SingleInstance::claim() {
    if (claimed_) return true;
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(lockPath());
    // The lock file names the process that holds it: one that no longer runs (a crash) is
    // taken over at once. A live holder keeps a file lock on it, so age alone never takes
    // its lock away; the age only clears a lock file whose content could not be written.
    lock_->setStaleLockTime(30000);
    if (!lock_->tryLock(0)) {
        // No lock can be made here at all (a read-only folder): nothing tells that another
        // copy runs, and refusing to start would lock the user out of the program.
        return lock_->error() != QLockFile::LockFailedError;
    }
    claimed_ = true;
    // Without the socket a second start still ends, it only cannot raise us.
    const QString path = socketPath();
    sockaddr_un address;
    if (!socketAddress(path, address)) return true;
    QFile::remove(path);  // left by a copy that crashed; the lock is ours now
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd, 30) != 0) {
        ::close(fd);
        QFile::remove(path);
        return true;
    }
    listener_ = fd;
    knocks_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(knocks_.get(), &QSocketNotifier::activated, this, [this] { acceptKnocks(); });
    return true;
}

bool SingleInstance::activateRunning(int timeoutMs) const {
    sockaddr_un address;
    if (!socketAddress(socketPath(), address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // A listener whose queue is full refuses for now (EAGAIN): it is asked again until the time is up.
    const QDeadlineTimer deadline(timeoutMs);
    bool connected = false;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            connected = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof(error);
            connected = ::poll(&p, 1, int(deadline.remainingTime())) == 1 &&
                        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            break;
        }
        if (errno != EAGAIN || deadline.hasExpired()) break;
        ::poll(nullptr, 0, 10);
    }
    ::close(fd);
    return connected;
}

bool startAsOnlyInstance(SingleInstance& instance, std::function<void()> bringToFront) {
    if (instance.claim()) {
        setPrevInstance(false);
        QObject::connect(&instance, &SingleInstance::activationRequested, &instance, std::move(bringToFront));
        return true;
    }
    setPrevInstance(true);
    instance.activateRunning();
    platform::Prompter::instance().msgBox(ProductName() + QStringLiteral(" is already running."),
                                          platform::MsgButtons::OK, platform::MsgIcon::Information, ProductName());
    return false;
}
