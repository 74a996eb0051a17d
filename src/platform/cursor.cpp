/*
 * Keeps one busy flag beside Qt's override cursor, so repeated busy calls push a single override;
 * without a GUI application only the flag changes.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {
bool g_busy = false;
}

void setBusyCursor() {
    if (g_busy) return;
    g_busy = true;
    if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void setDefaultCursor() {
    g_busy = false;
    // Pops every stacked override, including ones pushed elsewhere.
    if (qGuiApp)
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

bool isBusyCursor() { return g_busy; }

}  // namespace platform
