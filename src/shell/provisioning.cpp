#include "shell/provisioning.h"

#include "platform/logging.h"
#include "platform/programfolder.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
bool copyWritable(const QString& from, const QString& to) {
    const QString tmp = to + QStringLiteral(".part");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) return false;
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::remove(to);
    return QFile::rename(tmp, to);
}
}  // namespace

QString defaultDataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/brontavik");
}

QString provisionDataFolder(const QString& dataFolder) {
    const QString shipped = platform::programFolder();
    const QString configured = databaseDirectory();
    if (!configured.isEmpty()) {
        // Only the folder this program set up is ours to refresh; the catalog is read-only data.
        if (QDir(configured) == QDir(dataFolder)) {
            const QFileInfo src(QDir(shipped).filePath(CatalogFileName()));
            const QFileInfo dst(QDir(configured).filePath(CatalogFileName()));
            if (src.exists() && (!dst.exists() || src.lastModified() > dst.lastModified()))
                if (!copyWritable(src.filePath(), dst.filePath()))
                    // The copy in place still serves; the next start tries again.
                    platform::logPassedOver(platform::lcDb(), QStringLiteral("catalog refresh"),
                                            QStringLiteral("could not copy ") + src.filePath());
        }
        return configured;
    }
    if (!QDir().mkpath(dataFolder)) return QString();
    const QDir dir(dataFolder);
    for (const QString& name : {UserFileName(), CatalogFileName()}) {
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target)) continue;  // never overwrite the user's data
        if (!copyWritable(QDir(shipped).filePath(name), target)) return QString();
    }
    WriteRegistryValue(RegKeyPath(), DbDirValueName(), dataFolder, REG_SZ);
    return dataFolder;
}
