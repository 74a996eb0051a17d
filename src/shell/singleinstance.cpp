#include "shell/singleinstance.h"

#include "platform/prompter.h"
#include "shell/appstate.h"
#include "shell/version.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // Any knock is the request: the second copy has nothing more to say.
        while (QLocalSocket* s = server_.nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            emit activationRequested();
        }
    });
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (lock_) lock_->unlock();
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
    QLocalServer::removeServer(socketPath());  // left by a copy that crashed; the lock is ours now
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath());  // without it a second start still ends, it only cannot raise us
    return true;
}

bool SingleInstance::activateRunning(int timeoutMs) const {
    QLocalSocket s;
    s.connectToServer(socketPath());
    if (!s.waitForConnected(timeoutMs)) return false;
    s.disconnectFromServer();
    return true;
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
