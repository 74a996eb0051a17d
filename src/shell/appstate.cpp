#include "shell/appstate.h"

#include "shell/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
bool g_prevInstance = false;
QString g_settingsFile;
}  // namespace

void detectPrevInstance() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // Held for the whole run; a second copy cannot take it.
    static QLockFile lock(QDir(dir).filePath(QStringLiteral("brontavik.lock")));
    lock.setStaleLockTime(0);
    g_prevInstance = !lock.tryLock(0);
}

bool PrevInstance() { return g_prevInstance; }

qint64 InstanceHandle() { return QCoreApplication::applicationPid(); }

std::unique_ptr<QSettings> runtimeSettings() {
    if (!g_settingsFile.isEmpty()) return std::make_unique<QSettings>(g_settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, ProductName(), ProductName());
}

void setRuntimeSettingsFile(const QString& path) { g_settingsFile = path; }
