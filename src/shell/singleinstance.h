#pragma once
// One running copy of the program per user, so that one user's data has one writer:
// the task context in the registry and the user file are shared by every copy, and two
// copies would file one's tank under the other's job. The first copy holds a lock file
// in the user's runtime folder and listens on a local socket beside it; a second start
// finds the lock held, asks the running copy (through the socket) to come to the front,
// says that the program is already running and ends. A lock left by a copy that crashed
// names a process that no longer runs and is taken over.
// The socket is a plain Unix stream socket, its file the user's alone: any copy of the
// program, of any version, knocks by connecting to it and closing. It is made with the
// system's calls and a socket notifier rather than the toolkit's network module, which
// with the libraries it brings would be loaded at every start for this one socket.
#include <QLockFile>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock file and the socket live; the user's runtime folder
    // ($XDG_RUNTIME_DIR) unless a test points it elsewhere.
    explicit SingleInstance(const QString& folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultFolder();
    // The name of the lock file and the socket, without extension: the program's and the user's.
    static QString baseName();
    QString lockPath() const;
    QString socketPath() const;

    // Takes the lock and listens: true when this is now the only running copy; false when
    // another copy holds the lock.
    bool claim();
    bool claimed() const { return claimed_; }
    // For a second copy: asks the running one to come to the front; true when it answered.
    bool activateRunning(int timeoutMs = 2000) const;

signals:
    // A second start asked this copy to come to the front.
    void activationRequested();

private:
    void acceptKnocks();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;  // the listening socket, while this copy listens
    std::unique_ptr<QSocketNotifier> knocks_;
    bool claimed_ = false;
};

// The start-up check of main(): true when this copy may go on, and from then on a second
// start's knock runs bringToFront (shell/ui/bringtofront.h: the main window to the front).
// Otherwise another copy runs: it is brought to the front, the user is told through the
// prompter, and the caller ends without touching any data.
bool startAsOnlyInstance(SingleInstance& instance, std::function<void()> bringToFront);
