#pragma once
// Facts about the running program that the error report and Exit use.
#include <QString>
#include <memory>

class QSettings;

// Notes at start whether another copy of the program is already running (main() calls it once).
void detectPrevInstance();
bool PrevInstance();
// The stand-in for the program's instance handle: its process id.
qint64 InstanceHandle();

// The runtime settings store ("Settings" section under the program's title).
std::unique_ptr<QSettings> runtimeSettings();
// Tests keep the store in a file of their own.
void setRuntimeSettingsFile(const QString& path);
