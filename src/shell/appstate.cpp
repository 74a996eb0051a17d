/*
 * Keeps process-wide facts in file-local state: the previous-instance flag set at start-up, and an
 * optional settings file path that redirects runtimeSettings.
 */
#include "shell/appstate.h"

#include "shell/version.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
bool g_prevInstance = false;
QString g_settingsFile;
}  // namespace

void setPrevInstance(bool running) { g_prevInstance = running; }

bool PrevInstance() { return g_prevInstance; }

// The process id is returned in place of an instance handle.
qint64 InstanceHandle() { return QCoreApplication::applicationPid(); }

std::unique_ptr<QSettings> runtimeSettings() {
    // A path set by setRuntimeSettingsFile takes precedence. Otherwise an INI store in user scope
    // is used, with the product name as both organisation and application. Each call returns a new
    // QSettings that the caller owns.
    if (!g_settingsFile.isEmpty()) return std::make_unique<QSettings>(g_settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, ProductName(), ProductName());
}

void setRuntimeSettingsFile(const QString& path) { g_settingsFile = path; }
