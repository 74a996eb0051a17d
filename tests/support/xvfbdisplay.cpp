#include "support/xvfbdisplay.h"

#include <QFile>
#include <QStandardPaths>

bool XvfbDisplay::start(int first, int last) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    for (int n = first; n < last && name_.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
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
    if (xvfb_.state() == QProcess::NotRunning) return;
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) xvfb_.kill(), xvfb_.waitForFinished(5000);
}
