/*
 * Starts an Xvfb server on a free display number, can put an openbox window manager on it, and
 * runs this test program on that display as a `--host` child. `start` sets `name_`, which
 * `useWindowManager` and `runHost` put in DISPLAY, so `start` must succeed before either is
 * called. `stop` ends the window manager before the server.
 */
#include "support/xvfbdisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

bool XvfbDisplay::start(int first, int last) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    // The loop ends once `name_` is set. For example, with first 99 and last 102 it tries 99, 100
    // and 101, skipping any number that already has a lock file or socket.
    for (int n = first; n < last && name_.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
        // `-displayfd 1` makes Xvfb write to its standard output, which is what `waitForReadyRead`
        // waits on.
        xvfb_.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // It writes the display's number once it takes clients.
        if (xvfb_.waitForReadyRead(15000) && xvfb_.state() == QProcess::Running)
            name_ = QStringLiteral(":%1").arg(n);
        else
            xvfb_.kill(), xvfb_.waitForFinished(5000);
    }
    return !name_.isEmpty();
}

void XvfbDisplay::stop() {
    stopWindowManager();
    if (xvfb_.state() == QProcess::NotRunning) return;
    xvfb_.terminate();
    // Asks the server to end first, and kills it only when it has not finished within 5 seconds.
    if (!xvfb_.waitForFinished(5000)) xvfb_.kill(), xvfb_.waitForFinished(5000);
}

XvfbDisplay::WindowManager XvfbDisplay::useWindowManager(bool on) {
    if (!on) stopWindowManager();
    // Turning it off always reports Ready, and a window manager that is already running counts as
    // Ready without being probed.
    if (!on || wm_.state() != QProcess::NotRunning) return WindowManager::Ready;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (openbox.isEmpty() || xprop.isEmpty()) return WindowManager::Missing;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    wm_.setProcessEnvironment(env);
    // Running once it names itself on the root window; started again should it end first.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        // Starts openbox again if it has ended.
        if (wm_.state() == QProcess::NotRunning || wm_.waitForFinished(0)) wm_.start(openbox, {});
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(5000);
        // `xprop` prints "window id" only once the property is set; otherwise it retries every 100
        // ms until 30 seconds have passed.
        if (probe.readAllStandardOutput().contains("window id")) return WindowManager::Ready;
        QThread::msleep(100);
    }
    return WindowManager::DidNotStart;
}

void XvfbDisplay::stopWindowManager() {
    if (wm_.state() == QProcess::NotRunning) return;
    wm_.terminate();
    if (!wm_.waitForFinished(5000)) wm_.kill(), wm_.waitForFinished(5000);
}

XvfbDisplay::HostRun XvfbDisplay::runHost(const QString& row, int timeoutMs) const {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    host.setProcessEnvironment(env);
    // The child's standard error goes to this process's standard error, and only its standard
    // output is collected.
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host"), row});
    HostRun run;
    // On timeout the child is killed, and the result keeps exit code -1 with no lines.
    if (!host.waitForFinished(timeoutMs)) {
        host.kill(), host.waitForFinished(5000);
        return run;
    }
    run.exitCode = host.exitCode();
    run.lines = QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}
