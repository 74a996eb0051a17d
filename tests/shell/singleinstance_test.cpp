/*
 * Tests the single-instance guard: the first SingleInstance to claim a runtime folder holds a lock
 * file there and listens on a socket path beside it. A later copy in the same folder fails to
 * claim and instead calls activateRunning, which reaches the holder; the holder emits
 * activationRequested. The tests cover the lock being freed when its holder is destroyed, stale
 * files left by a crashed copy, compatibility with plain QLocalServer/QLocalSocket peers, and the
 * start-up helper that reports a running copy and raises its main window.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/appstate.h"
#include "shell/ui/mainwindow.h"
#include "shell/singleinstance.h"
#include "shell/ui/bringtofront.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A lock file as a copy that crashed leaves it: written by a real lock, then naming a
// process that has ended.
bool writeCrashedLock(const QString& path) {
    // Pid of a process that has already exited, so the lock file will name a process that is no
    // longer running.
    qint64 deadPid = 0;
    {
        QProcess p;
        p.start(QStringLiteral("true"));
        if (!p.waitForStarted()) return false;
        deadPid = p.processId();
        p.waitForFinished();
    }
    QByteArray contents;
    {
        // A real lock is taken on a side file only to get the contents QLockFile itself writes;
        // the lock is released when this scope ends.
        QLockFile probe(path + QStringLiteral(".probe"));
        if (!probe.tryLock(0)) return false;
        QFile f(path + QStringLiteral(".probe"));
        if (!f.open(QIODevice::ReadOnly)) return false;
        contents = f.readAll();
    }
    // Only the first line, the pid, is replaced; everything from the first newline on is kept as
    // the real lock wrote it.
    contents = QByteArray::number(deadPid) + contents.mid(contents.indexOf('\n'));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size();
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyFindsTheFirstAndBringsItForward() {
        QTemporaryDir runtime;
        SingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QVERIFY(QFile::exists(first.lockPath()));
        QSignalSpy knocks(&first, &SingleInstance::activationRequested);

        SingleInstance second(runtime.path());
        QVERIFY(!second.claim());
        QVERIFY(second.activateRunning());
        // QTRY_COMPARE spins the event loop until the knock is delivered, so the signal may arrive
        // after activateRunning returns.
        QTRY_COMPARE(knocks.count(), 1);

        // Another user's runtime folder is another user's program.
        QTemporaryDir otherUser;
        SingleInstance elsewhere(otherUser.path());
        QVERIFY(elsewhere.claim());
    }

    void lockIsFreedWhenTheFirstCopyEnds() {
        QTemporaryDir runtime;
        {
            // Destroying the holder at the end of this scope must release the lock, or the claim
            // below would fail.
            SingleInstance first(runtime.path());
            QVERIFY(first.claim());
        }
        SingleInstance next(runtime.path());
        QVERIFY(next.claim());
        SingleInstance third(runtime.path());
        QVERIFY(!third.claim());
        QVERIFY(third.activateRunning());
    }

    void crashedCopyDoesNotBlockTheStart() {
        QTemporaryDir runtime;
        SingleInstance probe(runtime.path());
        QVERIFY(writeCrashedLock(probe.lockPath()));
        {
            // An ordinary file left at the socket path; claiming must still succeed and listen
            // there, as the knock below shows.
            QFile stale(probe.socketPath());  // the socket the crashed copy listened on
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        SingleInstance started(runtime.path());
        QVERIFY(started.claim());
        QSignalSpy knocks(&started, &SingleInstance::activationRequested);
        SingleInstance second(runtime.path());
        QVERIFY(!second.claim());
        QVERIFY(second.activateRunning());
        QTRY_COMPARE(knocks.count(), 1);
    }

    // Copies of earlier versions listened and knocked with the toolkit's local sockets: a copy
    // of either kind still finds the other, and the socket is the user's alone.
    void knocksReachCopiesOfEarlierVersions() {
        QTemporaryDir runtime;
        {
            SingleInstance probe(runtime.path());
            QLocalServer earlier;
            // Restricts the socket to the owning user, as an earlier copy would have it.
            earlier.setSocketOptions(QLocalServer::UserAccessOption);
            QVERIFY(earlier.listen(probe.socketPath()));
            QVERIFY(probe.activateRunning());
            QVERIFY(earlier.waitForNewConnection(2000));
        }
        SingleInstance running(runtime.path());
        QVERIFY(running.claim());
        // The mask covers every group and other permission bit, so the check passes only if just
        // the owner can reach the socket.
        QCOMPARE(QFile::permissions(running.socketPath()) & 0x0077, QFileDevice::Permissions());
        QSignalSpy knocks(&running, &SingleInstance::activationRequested);
        QLocalSocket earlier;
        earlier.connectToServer(running.socketPath());
        QVERIFY(earlier.waitForConnected(2000));
        // A bare connect and disconnect with no data counts as one knock.
        earlier.disconnectFromServer();
        QTRY_COMPARE(knocks.count(), 1);
    }

    void secondStartSaysSoAndRaisesTheRunningWindow() {
        TestFixture fx;
        QTemporaryDir runtime;
        SingleInstance running(runtime.path());
        QVERIFY(startAsOnlyInstance(running, bringMainWindowToFront));
        QCOMPARE(PrevInstance(), false);
        QVERIFY(fx.prompter().prompts.isEmpty());
        BrontavikMain* main = BrontavikMain::instance();
        // The window is minimized first, so the un-minimizing checked further down can only come
        // from the second start.
        main->showMinimized();
        QTRY_VERIFY(main->isMinimized());

        SingleInstance again(runtime.path());
        QVERIFY(!startAsOnlyInstance(again, bringMainWindowToFront));
        QCOMPARE(PrevInstance(), true);  // this copy ends here: no report ever shows it
        QCOMPARE(fx.prompter().messages(), QStringList{"Brontavik is already running."});
        QTRY_VERIFY(!main->isMinimized());
        // Resets the global flag so later tests do not see a stale running-copy state.
        setPrevInstance(false);
    }
};

BRONTAVIK_TEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
