/*
 * Builds the job search window, runs a search from its criteria into the result list and hands the
 * chosen job to the next window of the task. The task is mode_, read at Load and again by
 * takeTaskOfNow; it decides the next window in SearchFinished: Edit opens frmJobHeader, or
 * frmTankIDSearch for the conversion job, Delete opens frmDelete, and any other task opens none.
 * The calendar follows the focus through focusWatch_, an application-wide focusChanged connection
 * that is made in createControls and dropped at unload and in the destructor. A Tag of "1" marks a
 * job handed on, and onUnload then leaves the status bar as it is.
 */
#include "jobs/ui/frmjobsearchdialog.h"

#include "jobs/jobheaderstore.h"
#include "jobs/jobsearchrules.h"
#include "jobs/jobsearchstore.h"
#include "jobs/tankchoicerules.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/listcolumns.h"
#include "platform/ui/textboxes.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

namespace {
const platform::FormRegistrar<frmjobsearchdialog> registered("frmjobsearchdialog");
using K = platform::ControlKind;
namespace S = platform::style;

// Factory for the Custom row "Calendar1": no week-number column, and a grid between the days.
QWidget* makeCalendar(QWidget* parent) {
    auto* c = new QCalendarWidget(parent);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setGridVisible(true);
    return c;
}
// Factory for the Custom row "tbToolbar"; the table gives that strip a height of 420 twips.
QWidget* makeToolbar(QWidget* parent) {
    auto* t = new QToolBar(parent);
    t->setIconSize(QSize(20, 20));
    return t;
}
}  // namespace

frmjobsearchdialog::frmjobsearchdialog() : Form(QStringLiteral("frmjobsearchdialog")) {}
// The connection is on qApp, which outlives the window, so it is dropped here; disconnecting a
// connection already dropped in onUnload does nothing.
frmjobsearchdialog::~frmjobsearchdialog() {
    QObject::disconnect(focusWatch_);
}

// In each row, the braces after the texts place the control in twips, and the number after them is
// its tab order, -1 where none is set.
void frmjobsearchdialog::createControls() {
    const unsigned combo = platform::style::Editable;
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmjobsearchdialog", {}, "Select job...", {}, {}, -1, {.help = 301}},
        {K::Custom, "tbToolbar", &tbToolbar, {}, {}, {0, 0, 5100, 420}, -1, {.make = makeToolbar}},
        {K::Label, "lblSearchFor", {}, "Search For...", {}, {120, 510, 1200, 255}},
        {K::Label, "lblCriteria", {}, "Criteria...", {}, {1380, 510, 1320, 255}},
        {K::Label, "lblContaining", {}, "Containing...", {}, {2760, 510, 2220, 255}},
        {K::Label, "lblJobID", {}, "JobID", {}, {120, 840, 1200, 255}},
        {K::ComboBox, "cmboCriteriaJob", &cmboCriteriaJob, {}, {}, {1380, 795, 1320, 315}, 0, {.style = combo}},
        {K::TextBox, "txtJobID", &txtJobID, {}, {}, {2760, 795, 2220, 315}, 1},
        {K::Label, "lblContractor", {}, "Contractor", {}, {120, 1260, 1200, 255}},
        {K::ComboBox, "cmboCriteriaContractor", &cmboCriteriaContractor, {}, {}, {1380, 1215, 1320, 315}, 2,
         {.style = combo}},
        {K::TextBox, "txtContractor", &txtContractor, {}, {}, {2760, 1215, 2220, 315}, 3},
        {K::Label, "lblEngineer", {}, "Engineer", {}, {120, 1680, 1200, 255}},
        {K::ComboBox, "cmboCriteriaEngineer", &cmboCriteriaEngineer, {}, {}, {1380, 1635, 1320, 315}, 4,
         {.style = combo}},
        {K::TextBox, "txtEngineer", &txtEngineer, {}, {}, {2760, 1635, 2220, 315}, 5},
        {K::Label, "lblDateCreated", {}, "Date Created", {}, {120, 2100, 1200, 255}},
        {K::ComboBox, "cmboCriteriaDateCreated", &cmboCriteriaDateCreated, {}, {}, {1380, 2055, 1320, 315}, 6,
         {.style = combo}},
        {K::TextBox, "txtDate1", &txtDate1, {}, {}, {2760, 2055, 1050, 315}, 7},
        {K::TextBox, "txtDate2", &txtDate2, {}, {}, {3930, 2055, 1050, 315}, 8},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {120, 2520, 4860, 2580}, -1},
        {K::Custom, "Calendar1", &Calendar1, {}, "Click on Date", {2715, 2370, 3600, 2400}, -1,
         {.style = S::Hidden, .make = makeCalendar}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // The three text criteria share one list of comparisons; index -1 leaves each editable combo
    // blank, so currentText() is empty until the user picks or types one.
    for (QComboBox* c : {cmboCriteriaJob, cmboCriteriaContractor, cmboCriteriaEngineer}) {
        c->addItems(jobs::textComparisons());
        c->setCurrentIndex(-1);
    }
    cmboCriteriaDateCreated->addItems(jobs::dateComparisons());
    cmboCriteriaDateCreated->setCurrentIndex(-1);

    // The actions have no text, only an icon and a tooltip; their object names identify them.
    bttnOK = tbToolbar->addAction(style()->standardIcon(QStyle::SP_DialogOkButton), QString());
    bttnOK->setObjectName(QStringLiteral("bttnOK"));
    bttnOK->setToolTip(QStringLiteral("Continue with Selected Value"));
    bttnFind = tbToolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString());
    bttnFind->setObjectName(QStringLiteral("bttnFind"));
    bttnFind->setToolTip(QStringLiteral("Search for record based on entered criteria"));
    connect(bttnOK, &QAction::triggered, this, [this] { SearchFinished(); });
    // A toolbar action need not take the focus, so focusMoved may never see the calendar lose it;
    // Find hides it itself.
    connect(bttnFind, &QAction::triggered, this, [this] {
        FillResultsBox();
        Calendar1->hide();
    });
    connect(lvOptions, &QTreeWidget::itemDoubleClicked, this, [this] { SearchFinished(); });

    // Each date box is checked by ValidateDate when it is left: blank or a readable date passes.
    setLeaveCheck(txtDate1, [this] { return ValidateDate(txtDate1); });
    setLeaveCheck(txtDate2, [this] { return ValidateDate(txtDate2); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this] { calendarClicked(); });
    // One watch per opening; it goes with the window, before controls that are deleted later.
    QObject::disconnect(focusWatch_);
    // Only the widget that now has the focus matters; `this` as context drops the lambda when the
    // window is destroyed.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void frmjobsearchdialog::onLoad() {
    // The task is taken once per opening; a Mode written later by another window changes it only
    // through takeTaskOfNow.
    mode_ = ctx::Mode.read();
    trapErrors(QStringLiteral("frmjobsearchdialog.Load"), [&] {
        setTwipsSize(5220, 5670);
        CenterInMainWindow(*this);
        // The calendar opens on today, and a null calendarFor_ sends a click to txtDate1 (see
        // calendarClicked).
        Calendar1->setSelectedDate(QDate::currentDate());
        calendarFor_ = nullptr;
        resetColumns();
        // A box takes no more than the field it searches holds.
        const jobs::JobSearchSizes sizes = jobs::jobSearchFieldSizes();
        platform::setMaxLength(txtJobID, sizes.jobId);
        platform::setMaxLength(txtContractor, sizes.contractor);
        platform::setMaxLength(txtEngineer, sizes.engineer);
    });
}

// Only the task is read again; criteria, result rows and the calendar are left as they are.
void frmjobsearchdialog::takeTaskOfNow() {
    mode_ = ctx::Mode.read();
}

void frmjobsearchdialog::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

// Each search starts from an empty list with the four headers set again, so rows of an earlier
// search never stay.
void frmjobsearchdialog::resetColumns() {
    lvOptions->clear();
    lvOptions->setColumnCount(4);
    lvOptions->setHeaderLabels({QStringLiteral("Job ID"), QStringLiteral("Contractor"), QStringLiteral("Engineer"),
                                QStringLiteral("Date Created")});
    fitColumns();
}

void frmjobsearchdialog::fitColumns() {
    // 1000 twips each as designed, wider where a header or a found name needs it.
    const int design = platform::twipsToPixels(1000);
    platform::fitColumnsToTexts(lvOptions, {design, design, design, design});
}

void frmjobsearchdialog::focusMoved(QWidget* now) {
    // focusChanged fires for the whole application, also while this window is not loaded or before
    // its calendar exists.
    if (!isLoaded() || !Calendar1) return;
    if (now == txtDate1 || now == txtDate2) {
        showCalendarFor(static_cast<QLineEdit*>(now));
        return;
    }
    // The calendar goes when anything else of the window, or another window, takes the focus.
    if (now && (now == Calendar1 || Calendar1->isAncestorOf(now))) return;
    Calendar1->hide();
}

void frmjobsearchdialog::showCalendarFor(QLineEdit* box) {
    calendarFor_ = box;
    const QRect r = box->geometry();
    const int shift = platform::twipsToPixels(45);
    // Under txtDate1 the calendar starts 45 twips left of the box; under txtDate2 its right edge
    // lines up with the box's right edge plus 45 twips. For example, a box with right() 331 and a
    // calendar 240 wide gives 332 - 240 + shift.
    const int left = box == txtDate2 ? r.right() + 1 - Calendar1->width() + shift : r.left() - shift;
    // Kept inside the window, so that none of its days is cut off.
    const int room = Calendar1->parentWidget()->width() - Calendar1->width();
    // A calendar wider than the window makes room negative; max(0, room) then pins it to 0. With a
    // window 340 wide and a calendar 240 wide, room is 100, so a left of 150 becomes 100.
    Calendar1->move(std::clamp(left, 0, std::max(0, room)), r.bottom() + 1);
    // Text that does not read as a date leaves the selection of the last showing.
    if (const auto d = jobs::readUserDate(box->text())) Calendar1->setSelectedDate(*d);
    Calendar1->show();
    // The calendar overlaps the result list below it, so it is raised above it.
    Calendar1->raise();
}

void frmjobsearchdialog::calendarClicked() {
    trapErrors(QStringLiteral("frmjobsearchdialog.Calendar1_Click"), [&] {
        // Any other value, including a null calendarFor_, writes to txtDate1.
        QLineEdit* box = calendarFor_ == txtDate2 ? txtDate2 : txtDate1;
        box->setText(jobs::userDateText(Calendar1->selectedDate()));
        Calendar1->hide();
        box->setFocus();
    });
}

bool frmjobsearchdialog::ValidateDate(QLineEdit* box) {
    bool ok = true;
    trapErrors(QStringLiteral("frmjobsearchdialog.ValidateDate"), [&] {
        if (box->text().trimmed().isEmpty() || jobs::readUserDate(box->text())) return;
        ok = false;
        platform::Prompter::instance().msgBox(QStringLiteral("Please select a valid date!"), platform::MsgButtons::OK,
                                              platform::MsgIcon::Exclamation, QStringLiteral("Error"));
    });
    // A passing box hides the calendar unless the calendar itself has the focus, as when the user
    // has moved into it to pick a day.
    if (ok && Calendar1 && !Calendar1->hasFocus()) Calendar1->hide();
    return ok;
}

void frmjobsearchdialog::FillResultsBox() {
    trapErrors(QStringLiteral("frmjobsearchdialog.FillResultsBox"), [&] {
        resetColumns();
        // The criteria are given as comparison and text pairs in the order of the rows: job ID,
        // contractor, engineer, then the date comparison with its two dates.
        const jobs::JobSearchCriteria c{cmboCriteriaJob->currentText(),
                                        txtJobID->text(),
                                        cmboCriteriaContractor->currentText(),
                                        txtContractor->text(),
                                        cmboCriteriaEngineer->currentText(),
                                        txtEngineer->text(),
                                        cmboCriteriaDateCreated->currentText(),
                                        txtDate1->text(),
                                        txtDate2->text()};
        const jobs::JobSearchQuery query = jobs::buildJobSearch(c);
        const QList<jobs::FoundJob> found = jobs::findJobs(query);
        // With no match the list stays empty under its headers, since resetColumns ran first.
        if (found.isEmpty()) {
            platform::Prompter::instance().beep();
            return;
        }
        // Added in one go: the list takes them as one insertion, not one per job.
        QList<QTreeWidgetItem*> items;
        items.reserve(found.size());
        for (const jobs::FoundJob& j : found)
            items << new QTreeWidgetItem(QStringList{j.jobId, j.contractor, j.engineer, j.dateCreated});
        lvOptions->addTopLevelItems(items);
        // Fitted after filling, so a long contractor or engineer name widens its column.
        fitColumns();
    });
}

void frmjobsearchdialog::SearchFinished() {
    trapErrors(QStringLiteral("frmjobsearchdialog.SearchFinished"), [&] {
        QTreeWidgetItem* item = lvOptions->currentItem();
        // An empty list, no current row or a row with a blank job ID gives only a beep.
        if (lvOptions->topLevelItemCount() == 0 || !item || item->text(0).isEmpty()) {
            platform::Prompter::instance().beep();
            return;
        }
        const QString jobId = item->text(0);
        // The list was filled earlier: the job may have been deleted since.
        if (!jobs::JobHeaderStore().exists(jobId)) {
            platform::Prompter::instance().msgBox(QStringLiteral("Job %1 is no longer on file.").arg(jobId),
                                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                                  QStringLiteral("Select job..."));
            // Deleting the item takes the stale row out of the list; the window stays open for
            // another pick.
            delete item;
            return;
        }
        // The busy cursor lasts until the lambda returns.
        platform::BusyCursor busy;
        QString next;
        // mode_ is compared as it was read; without a task, or with a task other than Edit or
        // Delete, next stays empty, the job ID is still written and the search closes.
        if (mode_ == ctx::TaskMode::Edit)
            next =
                jobId == jobs::conversionJobId() ? QStringLiteral("frmTankIDSearch") : QStringLiteral("frmJobHeader");
        else if (mode_ == ctx::TaskMode::Delete)
            next = QStringLiteral("frmDelete");
        // The next window reads the task of this search, whatever another window wrote since.
        if ((mode_ && !ctx::Mode.write(*mode_)) || !ctx::JobID.write(jobId)) return;
        // Set before the next window opens and before Unload, so that onUnload sees that a job was
        // handed on.
        setTag(QStringLiteral("1"));
        if (!next.isEmpty()) {
            platform::Form* f = platform::Forms::byName(next);
            // A window that stays open for its own job (Cancel to its "Save?") takes nothing:
            // the search stays with the job picked.
            if (!f || !ShowForTask(*f)) {
                // Cleared again, so that a later Cancel or close restores the status bar.
                setTag(QString());
                return;
            }
        }
        Unload();
    });
}

// The cancel flag is never set: the search always lets itself be closed.
void frmjobsearchdialog::onUnload(bool&) {
    ignoreErrors([&] {
        // Dropped at each closing; the next opening's createControls makes a new watch.
        QObject::disconnect(focusWatch_);
        if (Calendar1) Calendar1->hide();
        // Closed without handing a job on: the status bar is restored.
        if (Tag() != QLatin1String("1")) SetStatusBarText();
    });
}
