#pragma once
// Facts about the running program that the error report and Exit use.
#include <QString>
#include <memory>

class QSettings;

// Whether another copy of the program was running when this one started, as the start-up
// check (singleinstance.h) found it. A copy that finds one running ends at once, so every
// copy that goes on to work, and so every error report, says False.
void setPrevInstance(bool running);
bool PrevInstance();
// The stand-in for the program's instance handle: its process id.
qint64 InstanceHandle();

// The runtime settings store ("Settings" section under the program's title).
std::unique_ptr<QSettings> runtimeSettings();
// Tests keep the store in a file of their own.
void setRuntimeSettingsFile(const QString& path);
