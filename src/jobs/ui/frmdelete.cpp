/*
 * Runs the delete window: a toolbar with Delete and Search actions, two radio options and a tank
 * list whose rows can be ticked. Load reads the job from the registry once into jobId_, and each
 * later step (refill, delete, refresh after deletions elsewhere) uses that stored ID rather than
 * reading the registry again. DeleteRecords asks first, then deletes either the whole job,
 * unloading this window and closing the job's windows, or the ticked tanks, closing their windows
 * and refilling the list. Search unloads the window and opens the job search with the registry
 * Mode set to Delete.
 */
#include "jobs/ui/frmdelete.h"

#include "jobs/jobsearchrules.h"
#include "jobs/tankstore.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

namespace {
// Registers the class with the form registry under the name "frmDelete".
const platform::FormRegistrar<frmDelete> registered("frmDelete");
using K = platform::ControlKind;

// Used by the control table's Custom entry; the actions are added to the toolbar once the table is
// built.
QWidget* makeToolbar(QWidget* parent) {
    auto* t = new QToolBar(parent);
    t->setIconSize(QSize(20, 20));
    return t;
}
}  // namespace

frmDelete::frmDelete() : Form(QStringLiteral("frmDelete")) {}

void frmDelete::createControls() {
    const platform::ControlFont big{14.25, true};
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmDelete", {}, "Delete Tank(s)", {}, {}, -1, {.help = 306}},
        {K::Custom, "tbToolbar", &tbToolbar, {}, {}, {0, 0, 7200, 420}, -1, {.make = makeToolbar}},
        {K::Label, "lblHeader", &lblHeader, "Select Tank(s) to Delete", {}, {120, 510, 4800, 330}, -1,
         {.font = {12, true}}},
        {K::Label, "Label6", {}, "Job ID:", {}, {120, 930, 1200, 390}, -1, {.font = big}},
        {K::Label, "lblJobID", &lblJobID, "XXXXXXXXXXXX", {}, {1380, 930, 5700, 390}, -1, {.font = big}},
        {K::Label, "lblQuestion", {}, "What do you want to delete?", {}, {120, 1440, 3000, 255}},
        {K::Option, "optJob", &optJob, "Entire Job", {}, {360, 1740, 2400, 255}, 3, {.help = 306}},
        {K::Option, "OptTanks", &OptTanks, "Specific Tank(s) Only", {}, {3000, 1740, 2800, 255}, 4, {.help = 306}},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {120, 2100, 6960, 2880}, 6, {.help = 306}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // tbToolbar is only set by buildControls above, so the actions can be added only after it;
    // each has a style icon, an empty text and a tooltip.
    bttnDelete = tbToolbar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    bttnDelete->setObjectName(QStringLiteral("bttnDelete"));
    bttnDelete->setToolTip(QStringLiteral("Delete Selection"));
    bttnSearch = tbToolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString());
    bttnSearch->setObjectName(QStringLiteral("bttnSearch"));
    bttnSearch->setToolTip(QStringLiteral("Search"));
    connect(bttnDelete, &QAction::triggered, this, [this] { DeleteRecords(); });
    connect(bttnSearch, &QAction::triggered, this, [this] { ShowJobSearch(); });
}

void frmDelete::onLoad() {
    trapErrors(QStringLiteral("frmDelete.Load"), [&] {
        setTwipsSize(7335, 5550);
        setWindowStateVb(Qt::WindowNoState);
        CenterInMainWindow(*this);
        // Read once: a job named later by another window does not change what this window lists or
        // deletes.
        jobId_ = ctx::JobID.read();
        // Without a job there is nothing to delete: the label keeps its design text.
        bttnDelete->setEnabled(jobId_.has_value());
        if (!jobId_) return;
        lblJobID->setText(*jobId_);
        FillListView(*jobId_);
    });
}

void frmDelete::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmDelete::FillListView(const QString& jobId) {
    trapErrors(QStringLiteral("frmDelete.FillListView"), [&] {
        // Clearing drops every row and its tick, which is why tanksDeleted saves the ticks before
        // calling this.
        lvOptions->clear();
        lvOptions->setColumnCount(4);
        lvOptions->setHeaderLabels({QStringLiteral("Tank ID"), QStringLiteral("Model No."), QStringLiteral("App"),
                                    QStringLiteral("Date Created")});
        // All four columns start 1000 twips wide; only the first may grow below.
        for (int i = 0; i < 4; ++i) lvOptions->setColumnWidth(i, platform::twipsToPixels(1000));
        for (const jobs::JobTank& t : jobs::tanksOfJob(jobId)) {
            // The tank ID is the text of column 0; tanksDeleted and DeleteRecords read the ID back
            // from there.
            auto* item = new QTreeWidgetItem(lvOptions, {t.tankId, t.modelNo, t.series, jobs::listDate(t.created)});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
        // The check boxes take room of the first column: it grows so that no tank ID is cut.
        const int least = lvOptions->columnWidth(0);
        // With std::max the column only grows: if it started at 67 pixels and its contents need
        // 45, it stays at 67; if they need 90, it becomes 90.
        lvOptions->resizeColumnToContents(0);
        lvOptions->setColumnWidth(0, std::max(least, lvOptions->columnWidth(0)));
    });
}

// Notes the ticked tank IDs, refills from the store, then ticks again by ID, so a tank gone from
// the store leaves with its tick while the others keep theirs.
void frmDelete::tanksDeleted(platform::Form&) {
    if (!jobId_) return;
    QStringList ticked;
    for (int i = 0; i < lvOptions->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = lvOptions->topLevelItem(i); item->checkState(0) == Qt::Checked)
            ticked << item->text(0);
    FillListView(*jobId_);
    for (int i = 0; i < lvOptions->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = lvOptions->topLevelItem(i); ticked.contains(item->text(0)))
            item->setCheckState(0, Qt::Checked);
}

void frmDelete::DeleteRecords() {
    trapErrors(QStringLiteral("frmDelete.DeleteRecords"), [&] {
        // Load disables the Delete button without a job; this check covers any other call.
        if (!jobId_) return;
        // No is the default answer: Enter deletes nothing.
        const auto answer = platform::Prompter::instance().msgBoxDefault(
            QStringLiteral("The selected item(s) will be deleted!\n\rDo you want to delete the selected item(s)?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Delete?"),
            platform::MsgResult::No);
        if (answer != platform::MsgResult::Yes) return;
        if (optJob->isChecked()) {
            // The tank IDs are gathered before deleteJob so the windows of those tanks can still
            // be named once the job is gone.
            QStringList tanks;
            for (const jobs::JobTank& t : jobs::tanksOfJob(*jobId_)) tanks << t.tankId;
            jobs::deleteJob(*jobId_);
            // This window unloads before the windows of the job and its tanks are closed.
            Unload();
            // The job's windows go with it.
            CloseWindowsOfDeleted(*jobId_, tanks, true);
            return;
        }
        // The tanks option, or neither: the checked tanks.
        QStringList tanks;
        // Only ticked rows count; with none ticked, deleteTanks receives an empty list.
        for (int i = 0; i < lvOptions->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lvOptions->topLevelItem(i);
            if (item->checkState(0) == Qt::Checked) tanks << item->text(0);
        }
        jobs::deleteTanks(tanks);
        CloseWindowsOfDeleted(*jobId_, tanks, false, this);
        // The refill drops the deleted tanks and clears every tick, unlike tanksDeleted, which
        // keeps them.
        FillListView(*jobId_);
    });
}

void frmDelete::ShowJobSearch() {
    ignoreErrors([&] {
        // The window unloads first; if writing the Mode fails, the search window is not shown.
        Unload();
        // The search goes on with deleting, whatever task another window started meanwhile.
        if (!ctx::Mode.write(ctx::TaskMode::Delete)) return;
        if (auto* f = platform::Forms::byName(QStringLiteral("frmjobsearchdialog"))) ShowForTask(*f);
    });
}

// Never cancels the unload: it only resets the status bar text, ignoring errors.
void frmDelete::onUnload(bool&) {
    ignoreErrors([&] { SetStatusBarText(); });
}
