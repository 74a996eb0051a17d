/*
 * Runs the option step of a job tank. On load it snapshots the task context, picks a search type
 * from the mode and tank class, and runs the catalog search for the context's TankID, keeping
 * everything in result_. showOptions lists result_.rows, each item remembering its row index, or
 * shows the Consult Factory and no-tanks labels with the reason when there are none. Next and
 * Previous store the selected option through SaveRecord, set tag "1", unload, restore the snapshot
 * and open the following or preceding window. Cancel, and any unload without that tag, runs the
 * job-cancel steps.
 */
#include "selection/ui/frmtankselection.h"

#include "jobs/tanknumbering.h"
#include "jobs/ui/canceljobinput.h"
#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/listcolumns.h"
#include "selection/optionstore.h"

#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::Prompter;
using selection::SearchType;

namespace {

const platform::FormRegistrar<frmtankselection> registered("frmtankselection");

// A double-click anywhere on the option list counts as Next, and so does Enter on the
// list's focused row (the keyboard's way to choose it).
class ChooseRowFilter : public QObject {
public:
    // The filter is parented to the list, so it is deleted with it.
    ChooseRowFilter(QTreeWidget* list, std::function<void()> fn) : QObject(list), list_(list), fn_(std::move(fn)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Mouse double-clicks reach the viewport, not the tree itself; returning true keeps the
        // list's own double-click handling from running.
        if (e->type() == QEvent::MouseButtonDblClick && watched == list_->viewport()) {
            fn_();
            return true;
        }
        if (e->type() == QEvent::KeyPress && watched == list_) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            // Only a plain Enter counts (the keypad flag is allowed); Shift+Enter and the like
            // pass on to the list.
            if (!enter || (ke->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) return false;
            // Auto-repeated presses and presses with no current row are swallowed without acting,
            // so holding Enter triggers Next once.
            if (!ke->isAutoRepeat() && list_->currentItem()) fn_();
            return true;
        }
        return false;
    }

private:
    QTreeWidget* list_;
    std::function<void()> fn_;
};

using K = platform::ControlKind;
namespace S = platform::style;

// Separator inside messages. showEmptyState keeps only the text before it, so "Error loading
// data!" + kLineBreak + "Please try again!" shows as "Error loading data!".
const QString kLineBreak = QStringLiteral("\n\r");

}  // namespace

frmtankselection::frmtankselection() : Form(QStringLiteral("frmtankselection")) {
    setHelpContextId(302);
}

void frmtankselection::createControls() {
    const platform::ControlLook button{.font = {8.25}};
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmtankselection", {}, {}, {}, {}, -1, {.font = {9.75}}},
        {K::Label, "lblJobIDHeader", &lblJobIDHeader, "Job ID:", {}, {120, 120, 0, 0}, -1,
         {.font = {14.25, true}, .style = S::AutoSize}},
        {K::Label, "lblJobID", &lblJobID, {}, {}, {1200, 120, 3975, 375}, -1, {.font = {14.25, true}}},
        {K::Label, "lblHeader1", &lblHeader1, "Your input has resulted in multiple system options.  ", {},
         {120, 600, 0, 0}, -1, {.font = {8.25}, .style = S::AutoSize}},
        {K::Label, "lblHeader2", &lblHeader2, "Please select from the following options:", {}, {120, 840, 0, 0},
         -1, {.font = {8.25}, .style = S::AutoSize}},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {120, 1200, 5175, 2175}, 3},
        {K::Label, "lblConsultFactory", &lblConsultFactory, "Consult Factory", {}, {1200, 600, 2775, 975}, -1,
         {.font = {20.25, true},
          .align = Qt::AlignCenter,
          .style = S::WordWrap | S::Hidden,
          .foreColor = platform::kVbRed}},
        {K::Label, "lblNoTanks", &lblNoTanks, "Your requirements exceeds available model sizes", {},
         {1200, 1800, 2775, 615}, -1, {.align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden}},
        {K::Label, "lblTankID", &lblTankID, {}, {}, {360, 3600, 615, 375}, -1, {.style = S::Hidden}},
        {K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, {2520, 3600, 855, 375}, 2, button},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, {3480, 3600, 855, 375}, 1, button},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, {4440, 3600, 855, 375}, 0, button},
    };
    // clang-format on
    platform::buildControls(*this, table);
    // Installed on both objects because key presses go to the list and mouse clicks go to its
    // viewport.
    auto* choose = new ChooseRowFilter(lvOptions, [this] { cmdNext_Click(); });
    lvOptions->installEventFilter(choose);
    lvOptions->viewport()->installEventFilter(choose);

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmtankselection::onLoad() {
    setCaption(QStringLiteral("Please select tank..."));
    setWindowStateVb(Qt::WindowNoState);
    setTwipsSize(5535, 4680);
    CenterInMainWindow(*this);
    setTag(QStringLiteral("0"));
    setStatusPanelText(QStringLiteral("Multiple options"));
    // Cleared so a window loaded again never shows the options of an earlier search.
    result_ = selection::SearchResult();

    // This window works on the task it was opened for, whatever another window writes later.
    context_ = TaskContext::read();
    if (context_.jobId) lblJobID->setText(*context_.jobId);

    // A missing mode always fails. Convert mode needs no tank class, but every other mode does.
    if (!context_.mode || (*context_.mode != ctx::TaskMode::Convert && !context_.tankClass)) {
        setStatusPanelText(QStringLiteral("Error"));
        Prompter::instance().msgBox(QStringLiteral("Error loading data"), MsgButtons::OK, MsgIcon::Critical,
                                    QStringLiteral("Error"));
        Unload();
        return;
    }

    // An empty class is passed only in Convert mode, since the check above stops other modes
    // without one.
    switch (selection::chooseSearch(*context_.mode, context_.tankClass.value_or(QString()))) {
    case SearchType::Converted:
        FindConvertedTanks();
        break;
    case SearchType::ZQT:
        FindZQTTanks();
        break;
    case SearchType::Other:
        FindOtherTanks();
        break;
    }
}

void frmtankselection::FindOtherTanks() { runSearch(SearchType::Other, QStringLiteral("FindOtherTanks")); }
void frmtankselection::FindConvertedTanks() {
    runSearch(SearchType::Converted, QStringLiteral("FindConvertedTanks"));
}
void frmtankselection::FindZQTTanks() { runSearch(SearchType::ZQT, QStringLiteral("FindZQTTanks")); }

void frmtankselection::runSearch(SearchType type, const QString& procedure) {
    result_ = selection::SearchResult();
    result_.type = type;
    // Type and columns are set before any early return, so the headers exist even when the search
    // never runs.
    result_.columns = selection::optionColumns(type);
    lvOptions->clear();
    lblTankID->clear();

    const std::optional<QString> tankId = context_.tankId;
    // With no TankID the rows stay empty, so showOptions falls to the empty state showing the
    // first line of the problem.
    if (!tankId) {
        platform::setDefaultCursor();
        result_.problem = QStringLiteral("Error loading data!") + kLineBreak + QStringLiteral("Please try again!");
        Prompter::instance().msgBox(result_.problem, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        showOptions();
        return;
    }
    lblTankID->setText(*tankId);
    // ran is false when trapErrors did not complete the search; result_ is then assigned nothing
    // from the search.
    const bool ran = trapErrors(objectName() + QLatin1Char('.') + procedure,
                                [&] { result_ = selection::runSearch(type, *tankId); });
    if (!ran) {
        // Nothing half done is shown.
        result_.rows.clear();
        result_.searchKind.clear();
        result_.problem = QStringLiteral("The search could not be completed.");
    } else if (!result_.problem.isEmpty()) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(result_.problem, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
    }
    if (type == SearchType::ZQT) platform::setDefaultCursor();
    showOptions();
}

void frmtankselection::showOptions() {
    lvOptions->clear();
    QStringList headers;
    for (const selection::OptionColumn& c : result_.columns) headers << c.header;
    lvOptions->setColumnCount(int(headers.size()));
    lvOptions->setHeaderLabels(headers);
    QList<int> widths;
    for (const selection::OptionColumn& c : result_.columns) widths << platform::twipsToPixels(c.widthTwips);
    for (int i = 0; i < result_.rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvOptions, result_.rows[i].cells(result_.type));
        // The row index travels with the item, so selectedOption finds the row from the item
        // rather than from its position in the list.
        item->setData(0, Qt::UserRole, i);
    }
    // The designed widths, widened where a heading or a figure would be cut.
    platform::fitColumnsToTexts(lvOptions, widths);
    // Columns are sized before this check, so the headers fit even when the list is about to be
    // hidden.
    if (result_.rows.isEmpty()) {
        showEmptyState(result_.problem);
        return;
    }
    lvOptions->show();
    lblHeader1->show();
    lblHeader2->show();
    lblConsultFactory->hide();
    lblNoTanks->hide();
    cmdNext->setEnabled(true);
    // The first row is made current, so Next or Enter works without a click.
    lvOptions->setCurrentItem(lvOptions->topLevelItem(0));
}

void frmtankselection::showEmptyState(const QString& why) {
    lvOptions->hide();
    lblHeader1->hide();
    lblHeader2->hide();
    cmdNext->setEnabled(false);
    // An empty reason means the search ran and found nothing, which is shown as the catalog being
    // exceeded, together with Consult Factory.
    if (why.isEmpty()) {
        lblConsultFactory->show();
        lblNoTanks->setText(QStringLiteral("Your requirements exceeds available model sizes"));
    } else {
        // The search did not run: the window says why rather than blaming the catalog.
        lblConsultFactory->hide();
        lblNoTanks->setText(why.section(kLineBreak, 0, 0));
    }
    lblNoTanks->show();
}

const selection::OptionRow* frmtankselection::selectedOption() const {
    const QTreeWidgetItem* item = lvOptions->currentItem();
    if (!item) return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    // An index outside result_.rows counts as no selection.
    return (i >= 0 && i < result_.rows.size()) ? &result_.rows[i] : nullptr;
}

bool frmtankselection::SaveRecord() {
    const selection::OptionRow* option = selectedOption();
    // An empty state (hidden list), no selection or a quantity of zero or less means nothing to
    // store. It returns true so navigation continues.
    if (lvOptions->isHidden() || !option || option->qty <= 0) return true;
    bool stored = false;
    const QString tankId = lblTankID->text();
    const bool ok = trapErrors(objectName() + QStringLiteral(".SaveRecord"), [&] {
        platform::BusyCursor busy;
        // SearchKind is empty after a failed search, so the ZQT flag is then false.
        stored = selection::storeOption(tankId, *option, SearchKind() == QLatin1String("ZQT"));
    });
    // When trapErrors fails, it returns false without a message of its own.
    if (!ok) return false;
    if (!stored) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(QStringLiteral("The selection could not be saved: no data was found for tank %1.")
                                        .arg(tankId),
                                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
        return false;
    }
    TankStored(tankId, this);
    return true;
}

void frmtankselection::cmdNext_Click() {
    if (!cmdNext->isEnabled()) return;
    trapErrors(objectName() + QStringLiteral(".cmdNext_Click"), [&] {
        const bool convert = context_.mode == ctx::TaskMode::Convert;
        QString next;
        // Convert mode leads to frmResultsConvert; otherwise the shock class leads to frmResultZQT
        // and any other class to frmResults. With no class there is no target and the window just
        // closes.
        if (convert)
            next = QStringLiteral("frmResultsConvert");
        else if (context_.tankClass)
            next = *context_.tankClass == AppNameShock() ? QStringLiteral("frmResultZQT") : QStringLiteral("frmResults");
        platform::Form* target = next.isEmpty() ? nullptr : platform::Forms::byName(next);
        // It stays open and stores nothing when the target window cannot be found.
        if (!next.isEmpty() && !target) {
            Prompter::instance().beep();  // that window is not part of this program
            return;
        }
        if (!SaveRecord()) return;
        // Tag "1" before Unload makes onUnload skip the cancel steps.
        setTag(QStringLiteral("1"));
        // Read before Unload from the first row. For example, a first row with qty 2 shows
        // lblConsultFactory and lblMsgFlag on the results window, but never for Convert.
        const bool consultFactory = !result_.rows.isEmpty() && result_.rows.first().qty > 1;
        Unload();
        if (target) {
            // Puts back the task snapshot taken at load, so the target loads for this job and tank
            // even if another window changed the registry since. If it fails, nothing opens.
            if (!context_.restore()) return;
            // The target is shown only when its load for the task succeeded.
            if (LoadForTask(*target)) {
                if (consultFactory && !convert) {
                    platform::showControl(target, QStringLiteral("lblConsultFactory"));
                    platform::showControl(target, QStringLiteral("lblMsgFlag"));
                }
                target->Show();
            }
        }
        platform::setDefaultCursor();
        setStatusPanelText(QStringLiteral("Selection completed"));
    });
}

void frmtankselection::cmdPrevious_Click() {
    trapErrors(objectName() + QStringLiteral(".cmdPrevious_Click"), [&] {
        QString previous;
        // Previous goes to frmJobConditionsZQT for the shock class and to frmTankSeries for any
        // other class; with no class it only stores and closes.
        if (context_.tankClass)
            previous = *context_.tankClass == AppNameShock() ? QStringLiteral("frmJobConditionsZQT")
                                                             : QStringLiteral("frmTankSeries");
        platform::Form* target = previous.isEmpty() ? nullptr : platform::Forms::byName(previous);
        if (!previous.isEmpty() && !target) {
            Prompter::instance().beep();
            return;
        }
        if (!SaveRecord()) return;
        setTag(QStringLiteral("1"));
        Unload();
        if (target) {
            if (!context_.restore()) return;
            ShowForTask(*target);
        }
    });
}

bool frmtankselection::closingRemovesJob() const {
    // lblJobID is null before the controls are built, and the job is then taken as empty.
    return CancelRemovesJob(lblJobID ? lblJobID->text() : QString());
}

void frmtankselection::cancelSteps() {
    const QString jobId = lblJobID ? lblJobID->text() : QString();
    ignoreErrors([&] { CancelJobInputOf(jobId, *this); });
    ignoreErrors([] { setStatusPanelText(QStringLiteral("Recalc")); });
}

void frmtankselection::cmdCancel_Click() {
    // Tag "1" keeps the Unload below from running cancelSteps a second time.
    ignoreErrors([&] { setTag(QStringLiteral("1")); });
    cancelSteps();
    ignoreErrors([&] { Unload(); });
    // "Recalc" stays when no window is left; a window that comes to the front shows its own.
    if (!platform::Forms::activeForm()) ignoreErrors([] { setStatusPanelText(QStringLiteral("Recalc")); });
}

void frmtankselection::onActivate() { setWindowStateVb(Qt::WindowNoState); }

void frmtankselection::onUnload(bool&) {
    // Next, Previous and Cancel set tag "1". Any other way of closing cancels the job input here.
    if (Tag() == QLatin1String("1")) return;
    cancelSteps();
    ignoreErrors([] { SetStatusBarText(); });
}
