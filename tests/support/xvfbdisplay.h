#pragma once
// An X display of a test's own: an Xvfb (1280 x 1024) on the first free display number of
// a range, so that tests running side by side, and displays people start by hand, never
// meet. The tests that need the real window system start the program on it (a copy of the
// test program itself, as the program), with or without a window manager.
#include <QProcess>
#include <QString>
#include <QStringList>

class XvfbDisplay {
public:
    ~XvfbDisplay() { stop(); }
    // Starts it on the first free number in [first, last); false when none would start.
    bool start(int first, int last);
    void stop();
    // ":N", empty until started.
    const QString& name() const { return name_; }

    // openbox on the display (running once it names itself on the root window), or none, as
    // a test's row asks: Ready when so.
    enum class WindowManager { Ready, Missing, DidNotStart };
    WindowManager useWindowManager(bool on);
    void stopWindowManager();

    // This test program started again on the display (the xcb platform) with `--host` and
    // the row; its exit code (-1 when it did not end in time) and standard output.
    struct HostRun {
        int exitCode = -1;
        QStringList lines;
    };
    HostRun runHost(const QString& row, int timeoutMs = 90000) const;

private:
    QProcess xvfb_;
    QProcess wm_;
    QString name_;
};
