#include "shell/ui/appidentity.h"

#include "platform/prompter.h"
#include "shell/version.h"

#include <QApplication>

QIcon programIcon() {
    return QIcon(QStringLiteral(":/shell/brontavik.svg"));
}

void applyProgramIdentity() {
    // The name also names the settings and data folders, so it stays as it is.
    QApplication::setApplicationName(QStringLiteral("brontavik"));
    QApplication::setWindowIcon(programIcon());
    platform::setDefaultMessageTitle(ProductName());
}
