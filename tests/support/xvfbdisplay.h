#pragma once
// An X display of a test's own: an Xvfb (1280 x 1024) on the first free display number of
// a range, so that tests running side by side, and displays people start by hand, never
// meet. The tests that need the real window system start the program on it.
#include <QProcess>
#include <QString>

class XvfbDisplay {
public:
    ~XvfbDisplay() { stop(); }
    // Starts it on the first free number in [first, last); false when none would start.
    bool start(int first, int last);
    void stop();
    // ":N", empty until started.
    const QString& name() const { return name_; }

private:
    QProcess xvfb_;
    QString name_;
};
