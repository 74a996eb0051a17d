/*
 * Holds the steps the estimator windows share: building their toolbar, applying an estimate that
 * did not finish, opening an estimator bound to a job conditions window and returning its figure
 * there. openEstimatorForJob ties the estimator to the conditions window through followWindow.
 * returnEstimateToJob later asks followedWindow for that same window, finding the estimator by
 * walking up from the result box. The busy cursor it sets on entry goes back to the default on
 * every exit.
 */
#include "sizing/ui/estimatorwindows.h"

#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/form.h"
#include "shell/ui/validationboxes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

namespace sizing {

QToolBar* createEstimatorToolbar(QWidget* body, std::initializer_list<EstimatorButton> buttons, double width) {
    auto* tb = new QToolBar(body);
    tb->setObjectName(QStringLiteral("tbToolbar"));
    tb->setIconSize(QSize(24, 24));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A null key adds a separator; every other entry becomes an action whose object name is the
    // key, which is how click handlers and findChild tell the actions apart.
    for (const EstimatorButton& b : buttons) {
        if (!b.key) {
            tb->addSeparator();
            continue;
        }
        QAction* a = tb->addAction(b.icon, QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.toolTip));
        a->setCheckable(b.mode);
    }
    platform::placeTwips(tb, 0, 0, width, 570);
    return tb;
}

void applyUnfinishedEstimate(platform::Form& window, const EstimateOutcome& outcome) {
    // An empty control name, or one no child carries, leaves control null: the entry is then
    // neither marked nor focused, though the cursor and any message still follow.
    QWidget* control = outcome.control.isEmpty() ? nullptr : window.findChild<QWidget*>(outcome.control);
    if (outcome.kind == EstimateOutcome::Kind::Missing) {
        if (auto* list = qobject_cast<QComboBox*>(control))
            ValidateItemSelected(list, false);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            ValidateValueEntered(box, false);
        platform::setDefaultCursor();
        return;
    }
    // Any other kind, Done included, changes nothing here.
    if (outcome.kind != EstimateOutcome::Kind::Refused) return;
    platform::setDefaultCursor();
    if (control) control->setFocus();
    if (outcome.message)
        platform::Prompter::instance().msgBox(outcome.message->text, platform::MsgButtons::OK, outcome.message->icon,
                                              outcome.message->title);
}

void openEstimatorForJob(platform::Form& estimator, const QString& conditions) {
    estimator.Load();
    if (!estimator.isLoaded()) return;
    // The action is looked up afresh by name on each call through a guarded pointer, so the
    // predicate reads OK's state at that moment and yields false once the estimator is gone.
    auto returnButton = [e = QPointer<platform::Form>(&estimator)]() -> QAction* {
        return e ? e->findChild<QAction*>(QStringLiteral("bttnOK")) : nullptr;
    };
    // Opened for this job, it returns its figure here, even when the menu opened it before.
    if (QAction* ok = returnButton()) ok->setEnabled(true);
    followWindow(estimator, conditions, [returnButton] {
        const QAction* ok = returnButton();
        return ok && !ok->isEnabled();
    });
    estimator.Show();
}

QString recalcQuestion() {
    return QStringLiteral("Total System Volume should be recalculated first\n\rDo you want to continue?");
}

QString jobConditionsClosedMessage() {
    return QStringLiteral("The job conditions window has been closed, so the estimate cannot be returned.");
}

bool returnEstimateToJob(QLineEdit* result, bool recalcNeeded, const ReturnRules& rules) {
    platform::setBusyCursor();
    if (!ValidateValueEntered(result, rules.messageWhenEmpty)) {
        platform::setDefaultCursor();
        return false;
    }
    auto formOf = [](QWidget* w) -> platform::Form* {
        // The nearest enclosing Form above the result box is taken as the estimator.
        for (; w; w = w->parentWidget())
            if (auto* f = qobject_cast<platform::Form*>(w)) return f;
        return nullptr;
    };
    // Only the conditions the estimator was opened for, while they are open. Held weakly:
    // the question below waits for the user.
    platform::Form* estimator = formOf(result);
    platform::Form* conditions = estimator ? followedWindow(*estimator) : nullptr;
    QPointer<QLineEdit> target =
        conditions ? conditions->findChild<QLineEdit*>(QStringLiteral("txtTotSysFluid")) : nullptr;
    if (!target) {
        platform::setDefaultCursor();
        platform::Prompter::instance().msgBox(jobConditionsClosedMessage(), platform::MsgButtons::OK,
                                              platform::MsgIcon::Exclamation, QStringLiteral("Return Estimate"));
        return false;
    }
    if (recalcNeeded) {
        if (rules.normalCursorBeforeQuestion) platform::setDefaultCursor();
        const auto answer = platform::Prompter::instance().msgBox(
            recalcQuestion(), platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Recalc?"));
        if (answer != platform::MsgResult::Yes) {
            platform::setDefaultCursor();
            return false;
        }
    }
    // Checked again because the question waited for the user: the conditions window may have
    // closed (clearing target) or the estimator may now follow another window; either way nothing
    // is copied and no message is shown.
    if (!target || !estimator || followedWindow(*estimator) != conditions) {
        platform::setDefaultCursor();
        return false;
    }
    target->setText(result->text());
    // The conditions that got the figure come to the front when the estimator closes.
    estimator->setOpener(conditions);
    platform::setDefaultCursor();
    return true;
}

}  // namespace sizing
