#pragma once
// Small helpers the selection windows share: fonts, the main window's status panel and
// menu items, and opening a window that another part of the program provides.
#include <QFont>
#include <QString>

class QWidget;
namespace platform {
class Form;
}

namespace selection {

QFont arial(double points, bool bold = false, bool italic = false);
// Panel 1 of the main window's status bar (nothing when there is no main window).
void setStatusPanel(const QString& text);
// Switches main window commands on or off: File > Print, File > Preview, Reports > Schedule.
void switchResultsMenus(bool on, bool withSchedule = true);
// The window of that class from whichever part of the program provides it; nullptr
// when none does.
platform::Form* windowNamed(const QString& className);
// Sizes a window so that its client area (inside title bar and borders) is w x h twips.
void setClientTwipsSize(platform::Form& form, double width, double height);
// Makes a hidden label of a window visible by name (the warning labels of the results
// windows, set by the selection window between loading and showing them).
void showLabel(QWidget* window, const QString& name);

}  // namespace selection
