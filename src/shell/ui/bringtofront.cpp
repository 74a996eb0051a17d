#include "shell/ui/bringtofront.h"

#include "shell/ui/mainwindow.h"

#include <QApplication>

void bringMainWindowToFront() {
    QWidget* w = BrontavikMain::instance();
    if (!w || !w->isVisible()) {
        // Still starting: the start-up window, or whatever top-level window is up.
        w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !t->isMinimized()) w = t;
    }
    if (!w) return;
    if (w->isMinimized()) w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->raise();
    w->activateWindow();
}
