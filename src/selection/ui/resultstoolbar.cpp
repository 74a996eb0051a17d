/*
 * Maps each toolbar key of a results window to an action and carries it out. resultsToolbarButtons
 * lists the buttons for a kind, and createResultsToolbar turns them into actions whose objectName
 * is the key. A click comes back as that key to runResultsToolbarAction, which asks
 * resultsToolbarAction what the key means and then acts on it. Before acting, it writes the
 * window's task context back. Preview, Print and OpenBeside run under a KeptTaskContext that puts
 * the registry context back afterwards, while MoveOn leaves the context changed for the next
 * window.
 */
#include "selection/ui/resultstoolbar.h"

#include "platform/ui/form.h"
#include "platform/geometry.h"
#include "platform/prompter.h"
#include "reports/ui/submittal.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <optional>

namespace selection {

// A conversion window gets five buttons, with its own wording for Add More and Recalc. The other
// two kinds get seven, adding unit tags and the schedule, which resultsToolbarAction also ignores
// for conversion.
QList<ToolbarButton> resultsToolbarButtons(ResultsKind kind) {
    const bool conversion = kind == ResultsKind::Conversion;
    QList<ToolbarButton> buttons{
        {"bttnPreview", "Preview Submittal", ":/selection/icons/preview.svg"},
        {"bttnPrint", "Print Submittal", ":/selection/icons/print.svg"},
        {"bttnSpecs", "Typical Specifications", ":/selection/icons/specs.svg"},
        {"bttnAddMore", conversion ? "Add More Tanks to Job" : "Add More Tanks", ":/selection/icons/addmore.svg"},
        {"bttnRecalc", conversion ? "Recalc input" : "Recalc Job Conditions", ":/selection/icons/recalc.svg"},
    };
    if (!conversion) {
        buttons.append({"bttnUnitTagID", "Maintain Unit Tag Numbers", ":/selection/icons/unittag.svg"});
        buttons.append({"bttnSchedule", "View Schedule", ":/selection/icons/schedule.svg"});
    }
    return buttons;
}

// A value outside the three kinds gives an empty name.
QString resultsWindowName(ResultsKind kind) {
    switch (kind) {
    case ResultsKind::Results:
        return QStringLiteral("frmResults");
    case ResultsKind::ShockArrestor:
        return QStringLiteral("frmResultZQT");
    case ResultsKind::Conversion:
        return QStringLiteral("frmResultsConvert");
    }
    return QString();
}

// Keys are matched one by one. An unknown key, or the unit-tag or schedule key from a conversion
// window, falls through to a default whose kind is Nothing. Only Add More asks for a new tank. For
// example, Add More from a shock arrestor window moves on to frmClassSelect with newTank true,
// while Recalc from it goes to frmJobConditionsZQT for the same tank.
ToolbarAction resultsToolbarAction(ResultsKind kind, const QString& key) {
    const bool conversion = kind == ResultsKind::Conversion;
    if (key == QLatin1String("bttnPreview")) return {ToolbarAction::Preview, QString(), false};
    if (key == QLatin1String("bttnPrint")) return {ToolbarAction::Print, QString(), false};
    if (key == QLatin1String("bttnSpecs")) return {ToolbarAction::OpenBeside, QStringLiteral("frmResultSpecs"), false};
    if (key == QLatin1String("bttnAddMore"))
        return {ToolbarAction::MoveOn, conversion ? QStringLiteral("frmConvertSteel") : QStringLiteral("frmClassSelect"),
                true};
    if (key == QLatin1String("bttnRecalc")) {
        const QString input = kind == ResultsKind::Results         ? QStringLiteral("frmJobConditions")
                              : kind == ResultsKind::ShockArrestor ? QStringLiteral("frmJobConditionsZQT")
                                                                   : QStringLiteral("frmConvertSteel");
        return {ToolbarAction::MoveOn, input, false};
    }
    if (!conversion && key == QLatin1String("bttnUnitTagID"))
        return {ToolbarAction::OpenBeside, QStringLiteral("frmUnitTagData"), false};
    if (!conversion && key == QLatin1String("bttnSchedule"))
        return {ToolbarAction::OpenBeside, QStringLiteral("frmSchedule"), false};
    return {};
}

// Print and Preview are enabled or disabled, but Schedule is shown or hidden instead, and it is
// left alone when withSchedule is false.
void switchResultsMenus(bool on, bool withSchedule) {
    BrontavikMain* m = BrontavikMain::instance();
    if (!m) return;
    m->setMenuEnabled(QStringLiteral("mnuPrint"), on);
    m->setMenuEnabled(QStringLiteral("mnuPrintPreview"), on);
    // The main window keeps Schedule hidden while it cannot be used.
    if (withSchedule) m->setMenuVisible(QStringLiteral("mnuSchedule"), on);
}

// Each button becomes one icon-only action named by its key, so actionTriggered can hand back the
// key; the tooltip carries the caption.
QToolBar* createResultsToolbar(QWidget* parent, ResultsKind kind) {
    auto* tb = new QToolBar(parent);
    tb->setObjectName(QStringLiteral("tbToolbar"));
    tb->setIconSize(QSize(24, 24));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& b : resultsToolbarButtons(kind)) {
        QAction* a = tb->addAction(QIcon(b.icon), QString());
        a->setObjectName(b.key);
        a->setToolTip(b.toolTip);
    }
    platform::placeTwips(tb, 0, 0, 4215, 630);
    return tb;
}

void runResultsToolbarAction(platform::Form& window, ResultsKind kind, const QString& key,
                             const TaskContext& context) {
    const QString name = resultsWindowName(kind);
    // Anything thrown inside is reported under the window's name with the click handler's name
    // appended.
    trapErrors(name + QStringLiteral(".tbToolbar_ButtonClick"), [&] {
        const ToolbarAction a = resultsToolbarAction(kind, key);
        if (a.kind == ToolbarAction::Nothing) return;
        // Moving on goes on with this window's task; the other actions act for it only
        // for their own time and then put back the task in progress.
        std::optional<KeptTaskContext> keep;
        // Emplaced before the restore and kept until the lambda returns, early returns included,
        // so the context is put back for every action except moving on.
        if (a.kind != ToolbarAction::MoveOn) keep.emplace();
        // A failed restore stops the action before anything is shown, printed or opened.
        if (!context.restore()) return;
        switch (a.kind) {
        case ToolbarAction::Preview:
            PreviewSubmittal(name);
            break;
        case ToolbarAction::Print:
            PrintSubmittal(name);
            break;
        case ToolbarAction::OpenBeside:
            // For this window's job and tank, also when it is still open for another.
            if (platform::Form* f = platform::Forms::byName(a.window))
                ShowBeside(*f);
            else
                platform::Prompter::instance().beep();
            break;
        case ToolbarAction::MoveOn: {
            // Leave only when there is somewhere to go.
            platform::Form* next = platform::Forms::byName(a.window);
            if (!next) {
                platform::Prompter::instance().beep();
                return;
            }
            // A window kept for another job or tank (No to its question) keeps this one too.
            if (AskOpenWindow(*next, context.jobId.value_or(QString()),
                              a.newTank ? QString() : context.tankId.value_or(QString())) == OpenWindowAnswer::Refused)
                return;
            // Add More clears TankID and sets New mode; if either write fails, this window stays
            // open.
            if (a.newTank && (!ctx::TankID.write(QString()) || !ctx::Mode.write(ctx::TaskMode::New))) return;
            // With Tag "1", onUnload leaves the status bar text as it is.
            window.setTag(QStringLiteral("1"));
            // This window is unloaded before the next one is shown for the task.
            window.Unload();
            ShowForTask(*next);
            break;
        }
        case ToolbarAction::Nothing:
            break;
        }
    });
}

}  // namespace selection
