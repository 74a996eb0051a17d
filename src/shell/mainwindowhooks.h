#pragma once
// What child windows switch on the main window (menu items, status bar panel 1). The
// main window installs its handlers when it is built; until then the calls do nothing,
// so windows and their tests work without a main window.
#include <QString>
#include <functional>

struct MainWindowHooks {
    std::function<void(bool)> exportMenuEnabled;  // File > Export (mnuExport)
    std::function<void(bool)> printMenuEnabled;   // File > Print (mnuPrint)
    std::function<void(const QString&)> statusPanelText;  // status bar panel 1
};

// The installed handlers; the main window assigns them, tests replace them.
MainWindowHooks& mainWindowHooks();

void setExportMenuEnabled(bool enabled);
void setPrintMenuEnabled(bool enabled);
void setStatusPanelText(const QString& text);
