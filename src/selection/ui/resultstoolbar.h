#pragma once
// The toolbar of the three results windows: preview or print the submittal sheet, the
// typical specification, another tank for the job, back to the tank's input, unit tags
// and the job's schedule. Buttons are keyed actions (objectName = key).
#include "shell/taskcontext.h"

#include <QList>
#include <QString>

class QToolBar;
class QWidget;
namespace platform {
class Form;
}

namespace selection {

enum class ResultsKind { Results, ShockArrestor, Conversion };

struct ToolbarButton {
    QString key;
    QString toolTip;
    QString icon;  // resource path
};
QList<ToolbarButton> resultsToolbarButtons(ResultsKind kind);

// What a key does from a results window.
struct ToolbarAction {
    enum Kind { Nothing, Preview, Print, OpenBeside, MoveOn };
    Kind kind = Nothing;
    QString window;        // the window opened (OpenBeside, MoveOn)
    bool newTank = false;  // MoveOn: start a new tank of the same job first
};
ToolbarAction resultsToolbarAction(ResultsKind kind, const QString& key);

// The window name a results window passes to the report procedures.
QString resultsWindowName(ResultsKind kind);

// Builds tbToolbar with its buttons (4215 x 630 twips at the top of the window).
QToolBar* createResultsToolbar(QWidget* parent, ResultsKind kind);

// Switches the main window commands a results window offers on or off: File > Print,
// File > Preview and Reports > Schedule.
void switchResultsMenus(bool on, bool withSchedule = true);

// Runs the key's action for the results window. The window's own copy of the task
// context is written back first, so the action is for the tank the window shows. Add More
// and Recalc go on with that task; every other action puts the registry context back as
// it found it once it is done.
// Errors go to the error reporter with the window's name.
void runResultsToolbarAction(platform::Form& window, ResultsKind kind, const QString& key,
                             const TaskContext& context);

}  // namespace selection
