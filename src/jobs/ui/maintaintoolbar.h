#pragma once
// The toolbar of the maintenance windows (name lists, user setup): icon-only buttons
// across the top of the window, each an action whose object name is the button's key.
#include <QStyle>
#include <initializer_list>

class QToolBar;
class QWidget;

namespace jobs {

struct ToolbarButton {
    const char* key;
    QStyle::StandardPixmap icon;
    const char* toolTip;
};

// Builds the toolbar on the window's body, `width` twips wide.
QToolBar* createMaintainToolbar(QWidget* body, std::initializer_list<ToolbarButton> buttons, int width);

}  // namespace jobs
