/*
 * Picks the system-information program and starts it. A name in the SystemInfoProgram setting
 * wins, with the current user's value read before the local machine's; otherwise the first known
 * program found on PATH is used.
 */
#include "shell/sysinfo.h"

#include "platform/desktop.h"
#include "shell/contextvalues.h"

#include <QStandardPaths>

QStringList knownSystemInfoPrograms() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")};
}

QString systemInfoProgram() {
    // A setting that is blank or only whitespace counts as missing, so the search goes on.
    for (const auto& named : {ctx::SystemInfoProgram.read(), ctx::SystemInfoProgram.readLocalMachine()})
        if (named && !named->trimmed().isEmpty()) return named->trimmed();
    for (const QString& name : knownSystemInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}

bool startSystemInfoProgram() {
    try {
        const QString program = systemInfoProgram();
        return !program.isEmpty() && platform::startProgram(program, {});
    } catch (...) {
        return false;
    }
}
