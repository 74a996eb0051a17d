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

void applyProgramIdentity() {
    // The name also names the settings and data folders, so it stays as it is.
    QApplication::setApplicationName(QStringLiteral("brontavik"));
    QApplication::setWindowIcon(programIcon());
    // The installed desktop entry's name, by which the desktop ties the windows to its entry.
    QGuiApplication::setDesktopFileName(desktopEntryId());
    platform::setDefaultMessageTitle(ProductName());
}
