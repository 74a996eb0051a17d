#pragma once
// What the three estimator windows share: their toolbar (separators, the estimate
// modes as two-state buttons, the commands), the pipe size picker opened by name, the
// outcome of an estimate applied to the window, and the return of the figure into the
// job conditions window with the "Recalc?" question.
#include "sizing/estimates.h"
#include "shell/ui/targetwindow.h"

#include <QIcon>
#include <QString>
#include <initializer_list>

class QLineEdit;
class QToolBar;
class QWidget;

namespace platform {
class Form;
}

namespace sizing {

struct EstimatorButton {
    const char* key;  // nullptr: a separator
    const char* toolTip = nullptr;
    QIcon icon = {};
    bool mode = false;  // a two-state estimate mode button
};

// The toolbar along the top of the window's body, `width` twips wide; its buttons are
// actions named by their keys.
QToolBar* createEstimatorToolbar(QWidget* body, std::initializer_list<EstimatorButton> buttons, double width);

// Applies an estimate that did not complete: an empty required entry is marked as the
// required checks do (silently), a refused entry gets its message and the focus.
void applyUnfinishedEstimate(platform::Form& window, const EstimateOutcome& outcome);

// Opens the estimator for the job conditions window now open (conditions: its name): its
// OK returns the figure into that opening only, and it closes with it, unless the menu
// has made it a calculator since (its OK off).
void openEstimatorForJob(platform::Form& estimator, const QString& conditions);

// What the return button asks before it copies the figure.
struct ReturnRules {
    bool messageWhenEmpty = false;            // an empty result: "Please enter a valid value!"
    bool normalCursorBeforeQuestion = false;  // the hourglass goes before "Recalc?"
};
// OK of an estimator: checks the result box, asks "Recalc?" when the figure is stale and
// copies the text into the job conditions window it was opened for. True when the figure
// was returned (the caller unloads); false leaves the window open. A job conditions
// window that has closed since gets nothing: the user is told so.
bool returnEstimateToJob(QLineEdit* result, bool recalcNeeded, const ReturnRules& rules);

// The text of the question OK asks while the figure is stale.
QString recalcQuestion();
// What OK says when the job conditions window has closed.
QString jobConditionsClosedMessage();

}  // namespace sizing
