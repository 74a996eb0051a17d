#include "shell/ui/appidentity.h"

#include "platform/prompter.h"
#include "shell/version.h"

#include <QApplication>

QString desktopEntryId() {
    return QStringLiteral("com.kestrelvanne.Brontavik");
}

QIcon programIcon() {
    return QIcon(QStringLiteral(":/shell/brontavik.svg"));
}

QList<int> windowIconSizes() {
    // The sizes the X11 window frames ask a scalable icon for.
    return {16, 32, 64, 128};
}

QIcon programWindowIcon() {
    QIcon icon;
    for (const int n : windowIconSizes()) icon.addFile(QStringLiteral(":/shell/brontavik-%1.png").arg(n), QSize(n, n));
    return icon;
}

void applyProgramIdentity() {
    // The name also names the settings and data folders, so it stays as it is.
    QApplication::setApplicationName(QStringLiteral("brontavik"));
    QApplication::setWindowIcon(programWindowIcon());
    // The installed desktop entry's name, by which the desktop ties the windows to its entry.
    QGuiApplication::setDesktopFileName(desktopEntryId());
    platform::setDefaultMessageTitle(ProductName());
}
