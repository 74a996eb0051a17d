/*
 * Works out where the user file and the catalog file are and describes them for opening.
 * databaseDirectory takes the folder from the current user's hive, else the local machine's.
 * dbDescriptionIn chooses the file name, read-only flag and required tables by the exact name
 * "User".
 */
#include "shell/database.h"

#include "shell/registrycontext.h"

#include <QDir>
#include <QFileInfo>

QString databaseDirectory() {
    if (const auto dir = ctx::DatabaseDirectory.read()) return *dir;
    return ctx::DatabaseDirectory.readLocalMachine().value_or(QString());
}

QString findFileNoCase(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return QString();
    // The exact name is tried first, so the folder is listed only when the case of the name
    // differs.
    if (QFileInfo(dir.filePath(fileName)).isFile()) return dir.filePath(fileName);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : names)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return QString();
}

platform::DbDescription dbDescriptionIn(const QString& folder, const QString& name) {
    platform::DbDescription d;
    const bool user = name == QLatin1String("User");
    d.readOnly = !user;
    d.requiredTables = user ? QStringList{QStringLiteral("tblJobHeader"), QStringLiteral("tblJobData"),
                                          QStringLiteral("tblFirstTime")}
                            : QStringList{QStringLiteral("tblModelMaster")};
    // Without a folder the description still lists its required tables, but its filePath stays
    // empty.
    if (folder.isEmpty()) return d;
    const QString fileName = user ? UserFileName() : CatalogFileName();
    const QString found = findFileNoCase(folder, fileName);
    d.filePath = found.isEmpty() ? QDir(folder).filePath(fileName) : found;
    return d;
}

platform::DbDescription dbConnection(const QString& name) { return dbDescriptionIn(databaseDirectory(), name); }

QString SqlQuote(const QString& text) {
    QString t = text;
    // For example O'Neil becomes O''Neil.
    t.replace('\'', QStringLiteral("''"));
    return t;
}
