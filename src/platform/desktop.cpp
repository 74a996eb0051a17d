/*
 * Sends browser and program requests through replaceable handlers, falling back to Qt's desktop
 * services when a handler is empty.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace platform {
namespace {
DesktopHandlers g_handlers;
}

bool openInSystemBrowser(const QUrl& url) {
    if (g_handlers.openUrl) return g_handlers.openUrl(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments) {
    if (g_handlers.startProgram) return g_handlers.startProgram(program, arguments);
    // Only the desktop path rejects an empty name; an installed handler receives it unchecked.
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

DesktopHandlers setDesktopHandlers(DesktopHandlers handlers) {
    // After the swap the parameter holds the previous handlers, returned so a test can restore
    // them.
    std::swap(g_handlers, handlers);
    return handlers;
}

}  // namespace platform
