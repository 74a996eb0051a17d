#pragma once
// The system-information program that the about box starts: the one an installer named
// (the setting SystemInfoProgram), else the first known one found on PATH. It is started
// from its path with an empty argument list, never through a shell, so no character of a
// path can become a command.
#include <QString>
#include <QStringList>

// The message when no program can be started.
inline QString sysInfoUnavailableText() {
    return QStringLiteral("System Information Is Unavailable At This Time");
}

// The programs looked for on PATH, in this order.
QStringList knownSystemInfoPrograms();
// The program to start: the named one (as named, even when it is missing: the start then
// fails), else the path of the first known one on PATH; "" when there is none.
QString systemInfoProgram();
// Starts it; false when there is none or it could not be started (any failure).
bool startSystemInfoProgram();
