/*
 * Lists the tanks of the job held in the task context, ending with an "Add New..." row, and passes
 * the chosen row on. Load reads the context without tank or application; Next first restores that
 * context, then either starts a new tank under Mode New or writes TankID and TankClass and opens
 * the window routed for the tank. Previous goes back to frmJobHeader. goOnTo sets Tag "1" while it
 * hands on, so onUnload leaves the status bar alone; onUnload writes the selected row's text to
 * TankID on every close.
 */
#include "jobs/ui/frmtankidsearch.h"

#include "jobs/tankchoicerules.h"
#include "jobs/tankstore.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace {
const platform::FormRegistrar<frmTankIDSearch> registered("frmTankIDSearch");
using K = platform::ControlKind;
namespace S = platform::style;

// DateCreated in the system's date and time format.
QString systemDateTime(const QString& stored) {
    // Text that does not read as an ISO date and time is shown as it was stored.
    const QDateTime t = QDateTime::fromString(stored, Qt::ISODate);
    return t.isValid() ? QLocale().toString(t, QLocale::ShortFormat) : stored;
}

// False when the window stayed open for another task (Cancel to its "Save?").
bool openWindow(const QString& name) {
    // A name with no registered window counts as opened, so the caller goes on and closes.
    auto* f = platform::Forms::byName(name);
    return !f || ShowForTask(*f);
}
}  // namespace

frmTankIDSearch::frmTankIDSearch() : Form(QStringLiteral("frmTankIDSearch")) {}

void frmTankIDSearch::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmTankIDSearch", {}, "Select Tank to Edit"},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {120, 120, 5925, 3480}, 3},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, {2340, 3840, 1155, 375}, 0, {.help = 201}},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, {4890, 3840, 1155, 375}, 1,
         {.style = S::NoValidation, .help = 201}},
        {K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, {1080, 3840, 1155, 375}, 2, {.help = 201}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    setDefaultButton(cmdNext);
    setCancelButton(cmdCancel);
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(lvOptions, &QTreeWidget::itemDoubleClicked, this, [this] { cmdNext_Click(); });
}

void frmTankIDSearch::onLoad() {
    trapErrors(QStringLiteral("frmTankIDSearch.Load"), [&] {
        setTwipsSize(6285, 4830);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("Select Tank to Edit"));
        // The list works in a job: the tank and its application follow the row picked.
        context_ = TaskContext::read();
        // Dropped so that only the row picked supplies the tank and its application.
        context_.tankId.reset();
        context_.tankClass.reset();
        fillList();
    });
}

void frmTankIDSearch::fillList() {
    lvOptions->clear();
    lvOptions->setColumnCount(4);
    lvOptions->setHeaderLabels(
        {QStringLiteral("TankID"), QStringLiteral("Qty"), QStringLiteral("ModelNo"), QStringLiteral("Date Created")});
    // Widths in twips, 5100 in all, within the list's 5925.
    const int widths[] = {1500, 500, 1100, 2000};
    for (int i = 0; i < 4; ++i) lvOptions->setColumnWidth(i, platform::twipsToPixels(widths[i]));
    // With no job in the context only the "Add New..." row is listed.
    if (const auto jobId = context_.jobId) {
        for (const jobs::JobTank& t : jobs::tanksOfJob(*jobId))
            new QTreeWidgetItem(lvOptions, {t.tankId, t.qty, t.modelNo, systemDateTime(t.created)});
    }
    new QTreeWidgetItem(lvOptions, {jobs::addNewText()});
}

void frmTankIDSearch::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

QString frmTankIDSearch::selectedText() const {
    // lvOptions is checked because onUnload also reads the selection.
    const QTreeWidgetItem* item = lvOptions ? lvOptions->currentItem() : nullptr;
    return item && item->isSelected() ? item->text(0) : QString();
}

void frmTankIDSearch::cmdNext_Click() {
    trapErrors(QStringLiteral("frmTankIDSearch.cmdNext_Click"), [&] {
        const QString jobId = context_.jobId.value_or(QString());
        const QTreeWidgetItem* item = lvOptions->currentItem();
        const QString chosen = selectedText();
        if (chosen.isEmpty()) {
            platform::Prompter::instance().msgBox(QStringLiteral("Please select an item from the list!"),
                                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                                  QStringLiteral("Error"));
            return;
        }
        // The context of this list is written back before anything else; a failed write keeps the
        // window.
        if (!context_.restore()) return;
        // Both the text and the last position are checked, so a tank whose ID equals the "Add
        // New..." text is still handled as a tank.
        if (chosen == jobs::addNewText() && item == lvOptions->topLevelItem(lvOptions->topLevelItemCount() - 1)) {
            if (!ctx::Mode.write(ctx::TaskMode::New)) return;
            // An application choice kept for another job (No to its question) keeps this list.
            if (auto* f = platform::Forms::byName(jobs::addNewWindow(jobId));
                f && AskOpenWindow(*f, jobId, QString()) == OpenWindowAnswer::Refused)
                return;
            Unload();
            // The window for a new tank opens after this list has closed; its result is not used.
            openWindow(jobs::addNewWindow(jobId));
            return;
        }
        if (!ctx::TankID.write(chosen)) return;
        const QString model = item->text(2);
        std::optional<QString> series;
        // The series comes from the row with the chosen ID, the last match if there are several;
        // with none it stays empty.
        for (const jobs::JobTank& t : jobs::tanksOfJob(jobId))
            if (t.tankId == chosen) series = jobs::applicationOfSeries(t.series);
        const jobs::TankRoute route = jobs::routeForTank(jobId, jobs::applicationOfModel(model), series);
        setStatusPanelText(QStringLiteral("Edit job conditions for ") + chosen);
        // The application always follows the tank, never the task before it.
        if (!ctx::TankClass.write(route.tankClass)) return;
        goOnTo(route.window);
    });
}

void frmTankIDSearch::cmdPrevious_Click() {
    if (!context_.restore()) return;
    goOnTo(QStringLiteral("frmJobHeader"));
}

void frmTankIDSearch::goOnTo(const QString& window) {
    // Set before the next window opens, so an Unload that follows keeps the status text of that
    // window.
    setTag(QStringLiteral("1"));
    if (openWindow(window)) {
        Unload();
        return;
    }
    // The window stayed for its own task: this list stays with its choice.
    setTag(QString());
    setStatusPanelText(QStringLiteral("Select Tank to Edit"));
}

void frmTankIDSearch::cmdCancel_Click() {
    SetStatusBarText();
    Unload();
}

void frmTankIDSearch::onUnload(bool&) {
    ignoreErrors([&] {
        // Written on every close, empty when no row is selected.
        ctx::TankID.write(selectedText());
        // A close without hand-on restores the status bar.
        if (Tag() != QLatin1String("1")) SetStatusBarText();
    });
}
