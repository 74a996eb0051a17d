#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef BRONTAVIK_PROGRAM_FOLDER_FROM_BIN
#define BRONTAVIK_PROGRAM_FOLDER_FROM_BIN "../share/brontavik"
#endif

namespace platform {
namespace {
QString g_folder;  // set by tests
QString g_found;   // found once per run

// The build places the catalog beside the program; an installed program finds it in
// its data folder. (The name is that of shell's CatalogFileName(), which the platform
// does not reach.)
const char* const kShippedCatalog = "brontaviksysdata.db";
}  // namespace

QString programFolderFor(const QString& executableFolder) {
    const QDir beside(executableFolder);
    if (QFileInfo(beside.filePath(QLatin1String(kShippedCatalog))).isFile()) return executableFolder;
    const QString installed =
        QDir::cleanPath(beside.absoluteFilePath(QStringLiteral(BRONTAVIK_PROGRAM_FOLDER_FROM_BIN)));
    if (QFileInfo(installed).isDir()) return installed;
    return executableFolder;
}

QString programFolder() {
    if (!g_folder.isEmpty()) return g_folder;
    if (g_found.isEmpty() && QCoreApplication::instance())
        g_found = programFolderFor(QCoreApplication::applicationDirPath());
    return g_found;
}

void setProgramFolder(const QString& folder) {
    g_folder = folder;
}
}  // namespace platform
