#include "shell/provisioning.h"

#include "platform/logging.h"
#include "platform/programfolder.h"
#include "shell/appstate.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace {
bool copyWritable(const QString& from, const QString& to) {
    const QString tmp = to + QStringLiteral(".part");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) return false;
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    platform::closeKeptConnections(to);  // none of them may go on reading the replaced file
    QFile::remove(to);
    return QFile::rename(tmp, to);
}

// The tables of a catalog file; nothing when it cannot be opened or, with `checked`,
// SQLite finds it damaged (random bytes, cut short, pages that do not fit together).
std::optional<QStringList> catalogTables(const QString& path, bool checked) {
    try {
        if (checked) {
            qCInfo(platform::lcDb).noquote() << "catalog check of" << path << "(the whole file)";
            platform::closeKeptConnections(path);  // the check reads the file as it is now
        }
        platform::Connection cn(platform::DbDescription{path, true, {}});
        if (checked && cn.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return std::nullopt;
        return cn.tables();
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

// The catalog copy as it was at its last good check: its path, size, modification and
// status change times (the latter moves with any write or replacement of the file, even one
// that sets the modification time back). The check reads the whole file, so it runs only
// when one of them changed since; it is kept in the runtime settings store.
QStringList catalogStamp(const QString& path) {
    const QFileInfo f(path);
    return {f.absoluteFilePath(), QString::number(f.size()),
            QString::number(f.lastModified().toMSecsSinceEpoch()),
            QString::number(f.metadataChangeTime().toMSecsSinceEpoch())};
}

const QString kCheckedCatalog = QStringLiteral("CatalogCheck/Stamp");
const QString kKeptBeside = QStringLiteral("CatalogCheck/Shipped");

bool unchangedSinceGoodCheck(const QString& path) {
    return runtimeSettings()->value(kCheckedCatalog).toStringList() == catalogStamp(path);
}

void rememberGoodCheck(const QString& path) {
    runtimeSettings()->setValue(kCheckedCatalog, catalogStamp(path));
}

// Whether the copy is to be replaced follows from the two files alone; once it was kept,
// a start at which neither changed since (the copy as at its last good check, the shipped
// file as when the copy was kept beside it) keeps it again without opening either.
bool keptBesideUnchanged(const QString& shipped, const QString& copy) {
    return unchangedSinceGoodCheck(copy) &&
           runtimeSettings()->value(kKeptBeside).toStringList() == catalogStamp(shipped);
}

// The catalog is read-only program data: a copy that is older than the shipped one, or
// damaged, or missing any of its tables, is replaced by it whatever the copy's date, when
// the shipped one is sound. The shipped file is checked only when it is to be copied.
void refreshCatalog(const QString& shipped, const QString& copy) {
    const QFileInfo src(shipped), dst(copy);
    if (!src.exists()) return;
    bool replace = !dst.exists() || src.lastModified() > dst.lastModified();
    if (!replace && keptBesideUnchanged(shipped, copy)) return;
    if (!replace) {
        const auto want = catalogTables(shipped, false);
        if (!want) return;  // nothing better to put in its place
        const bool check = !unchangedSinceGoodCheck(copy);
        const auto have = catalogTables(copy, check);
        if (have && check) rememberGoodCheck(copy);
        replace = !have || std::any_of(want->begin(), want->end(), [&](const QString& t) {
                      return !have->contains(t, Qt::CaseInsensitive);
                  });
        if (replace && !catalogTables(shipped, true)) replace = false;
        if (!replace) runtimeSettings()->setValue(kKeptBeside, catalogStamp(shipped));
    }
    platform::closeKeptConnections(shipped);  // the program folder's file is not used later
    if (replace && !copyWritable(shipped, copy))
        // The copy in place still serves; the next start tries again.
        platform::logPassedOver(platform::lcDb(), QStringLiteral("catalog refresh"),
                                QStringLiteral("could not copy ") + shipped);
}
}  // namespace

QString defaultDataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = base + QStringLiteral("/brontavik");
    // A program installed under the user's own prefix (~/.local) has its program folder
    // right there: its shipped empty user file must not become the user's file, which
    // the next install would overwrite. The user's data then goes beside it.
    if (QDir(folder) == QDir(platform::programFolder())) return base + QStringLiteral("/brontavik-data");
    return folder;
}

QString provisionDataFolder(const QString& dataFolder) {
    const QString shipped = platform::programFolder();
    const QString configured = databaseDirectory();
    if (!configured.isEmpty()) {
        // Only the folder this program set up is ours to refresh; the catalog is read-only data.
        if (QDir(configured) == QDir(dataFolder))
            refreshCatalog(QDir(shipped).filePath(CatalogFileName()), QDir(configured).filePath(CatalogFileName()));
        return configured;
    }
    if (!QDir().mkpath(dataFolder)) return QString();
    const QDir dir(dataFolder);
    for (const QString& name : {UserFileName(), CatalogFileName()}) {
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target)) continue;  // never overwrite the user's data
        if (!copyWritable(QDir(shipped).filePath(name), target)) return QString();
    }
    ctx::DatabaseDirectory.write(dataFolder);
    return dataFolder;
}
