/*
 * Forwards menu and status-bar requests to handlers kept in one function-local static, and skips
 * any handler that has not been assigned.
 */
#include "shell/mainwindowhooks.h"

MainWindowHooks& mainWindowHooks() {
    static MainWindowHooks hooks;
    return hooks;
}

void setExportMenuEnabled(bool enabled) {
    if (mainWindowHooks().exportMenuEnabled) mainWindowHooks().exportMenuEnabled(enabled);
}

void setPrintMenuEnabled(bool enabled) {
    if (mainWindowHooks().printMenuEnabled) mainWindowHooks().printMenuEnabled(enabled);
}

void setStatusPanelText(const QString& text) {
    if (mainWindowHooks().statusPanelText) mainWindowHooks().statusPanelText(text);
}
