#include "shell/database.h"

#include "shell/registrycontext.h"

#include <QDir>

QString databaseDirectory() {
    QString dir;
    if (ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), DbDirValueName(), dir)) return dir;
    if (ReadRegistryValue(HkeyLocalMachine(), RegKeyPath(), DbDirValueName(), dir)) return dir;
    return QString();
}

platform::DbDescription dbConnection(const QString& name) {
    platform::DbDescription d;
    const bool user = name == QLatin1String("User");
    d.readOnly = !user;
    d.requiredTables = user ? QStringList{QStringLiteral("tblJobHeader"), QStringLiteral("tblJobData"),
                                          QStringLiteral("tblFirstTime")}
                            : QStringList{QStringLiteral("tblModelMaster")};
    const QString dir = databaseDirectory();
    if (!dir.isEmpty()) d.filePath = QDir(dir).filePath(user ? UserFileName() : CatalogFileName());
    return d;
}

QString SqlQuote(const QString& text) {
    QString t = text;
    t.replace('\'', QStringLiteral("''"));
    return t;
}
