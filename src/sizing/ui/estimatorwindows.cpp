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

void openPipePicker(const QString& caller) {
    platform::Form* picker = platform::Forms::byName(QStringLiteral("frmPipeSelect"));
    if (!picker) {
        platform::Prompter::instance().beep();
        return;
    }
    picker->Load();
    picker->setTag(caller);
    picker->Show();
}

void applyUnfinishedEstimate(platform::Form& window, const EstimateOutcome& outcome) {
    QWidget* control = outcome.control.isEmpty() ? nullptr : window.findChild<QWidget*>(outcome.control);
    if (outcome.kind == EstimateOutcome::Kind::Missing) {
        if (auto* list = qobject_cast<QComboBox*>(control))
            ValidateItemSelected(list, false);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            ValidateValueEntered(box, false);
        platform::setDefaultCursor();
        return;
    }
    if (outcome.kind != EstimateOutcome::Kind::Refused) return;
    platform::setDefaultCursor();
    if (control) control->setFocus();
    if (outcome.message)
        platform::Prompter::instance().msgBox(outcome.message->text, platform::MsgButtons::OK, outcome.message->icon,
                                              outcome.message->title);
}

QLineEdit* jobConditionsResultBox() {
    platform::Form* conditions = platform::Forms::find(QStringLiteral("frmJobConditions"));
    if (!conditions || !conditions->isLoaded()) return nullptr;
    return conditions->findChild<QLineEdit*>(QStringLiteral("txtTotSysFluid"));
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
    // Held weakly: the question below waits for the user.
    QPointer<QLineEdit> target = jobConditionsResultBox();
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
    if (!target) {
        platform::setDefaultCursor();
        return false;
    }
    target->setText(result->text());
    // The conditions that got the figure come to the front when the estimator closes.
    auto formOf = [](QWidget* w) -> platform::Form* {
        for (; w; w = w->parentWidget())
            if (auto* f = qobject_cast<platform::Form*>(w)) return f;
        return nullptr;
    };
    if (platform::Form* estimator = formOf(result)) estimator->setOpener(formOf(target));
    platform::setDefaultCursor();
    return true;
}

}  // namespace sizing
