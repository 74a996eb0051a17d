#include "platform/programfolder.h"

#include <QCoreApplication>

namespace platform {
namespace {
QString g_folder;
}
QString programFolder() { return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder; }
void setProgramFolder(const QString& folder) { g_folder = folder; }
}  // namespace platform
