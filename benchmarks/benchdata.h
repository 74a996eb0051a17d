#pragma once
// For the benchmarks that run the program's code in their own process: a data folder,
// registry hives and settings of the run's own, as the tests have them, so that a run
// starts from copies of the shipped user file and catalog and never touches a user's data.
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/appstate.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Sets them up in tmp; the data folder, or an empty text (said on stderr) when a file
// could not be copied.
inline QString useOwnData(const QTemporaryDir& tmp) {
    platform::setProgramFolder(QCoreApplication::applicationDirPath());
    const QString data = tmp.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    for (const QString& f : {UserFileName(), CatalogFileName()}) {
        const QString to = data + "/" + f;
        if (!QFile::copy(QCoreApplication::applicationDirPath() + "/" + f, to)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(f));
            return QString();
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::Registry::setHiveFile(platform::Hive::CurrentUser, tmp.filePath(QStringLiteral("hkcu.ini")));
    platform::Registry::setHiveFile(platform::Hive::LocalMachine, tmp.filePath(QStringLiteral("hklm.ini")));
    setRuntimeSettingsFile(tmp.filePath(QStringLiteral("settings.ini")));
    ctx::DatabaseDirectory.write(data);
    return data;
}
