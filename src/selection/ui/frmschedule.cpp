#include "selection/ui/frmschedule.h"

#include "jobs/tankstore.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/listcolumns.h"
#include "reports/ui/submittal.h"
#include "selection/schedulestore.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

namespace {
const platform::FormRegistrar<frmSchedule> registered("frmSchedule");
using K = platform::ControlKind;
namespace S = platform::style;

QWidget* makeToolbar(QWidget* parent) {
    auto* t = new QToolBar(parent);
    t->setIconSize(QSize(24, 24));
    t->setMovable(false);
    t->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return t;
}

QWidget* makeRule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

struct ListColumn {
    const char* header;
    int width;  // twips
};
constexpr ListColumn kColumns[] = {{"TagID", 1000},  {"Model No.", 1000}, {"Application", 1200}, {"Volume", 800},
                                   {"Dia", 600},     {"Ht", 600},         {"SOP Min", 850},      {"SOP Max", 850},
                                   {"SOT Min", 850}, {"SOT Max", 850},    {"TankID", 0}};
constexpr int kTankColumn = 10;
}  // namespace

frmSchedule::frmSchedule() : Form(QStringLiteral("frmSchedule")) {}

void frmSchedule::createControls() {
    const platform::ControlFont title{14.25, true};
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmSchedule", {}, "Schedule", {}, {}, -1, {.font = {8.25}, .help = 308}},
        {K::Label, "Label6", {}, "Schedule for", {}, {120, 165, 0, 0}, -1, {.font = title, .style = S::AutoSize}},
        {K::Label, "lblJobID", &lblJobID, "XXXXXXXXXXXX", {}, {2040, 165, 4455, 330}, -1, {.font = title}},
        {K::Custom, "Line1", {}, {}, {}, {120, 705, 8760, 45}, -1, {.make = makeRule}},
        {K::Custom, "tbToolbar", &tbToolbar, {}, {}, {6720, 15, 2040, 630}, -1, {.make = makeToolbar}},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {120, 840, 8655, 5175}, 0, {.help = 308}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    const struct {
        const char* key;
        const char* tip;
        const char* icon;
    } buttons[] = {{"bttnDelete", "Delete Record", ":/selection/icons/delete.svg"},
                   {"bttnPreview", "Preview Schedule", ":/selection/icons/preview.svg"},
                   {"bttnPrint", "Print Schedule", ":/selection/icons/print.svg"}};
    for (const auto& b : buttons) {
        QAction* a = tbToolbar->addAction(QIcon(QString::fromLatin1(b.icon)), QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
    }
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
    lvOptions->setRootIsDecorated(false);
}

void frmSchedule::onLoad() {
    jobId_.reset();
    trapErrors(QStringLiteral("frmSchedule.Load"), [&] {
        setTwipsSize(9000, 6855);
        setWindowStateVb(Qt::WindowNoState);
        CenterInMainWindow(*this);
        // The job and tank of the task that opened the window, for its report.
        context_ = TaskContext::read();
        jobId_ = context_.jobId;
        QString status;
        if (jobId_) {
            lblJobID->setText(*jobId_);
            status = QStringLiteral("Schedule for Job ") + *jobId_;
        }
        setStatusPanelText(status);
        FillScheduleTable();
        FillListView();
    });
}

void frmSchedule::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    // A tank of the job may have been stored anew behind it (another model, quantity or
    // tags): coming to the front it lists the units as the file holds them now, the row
    // picked kept where it still is.
    if (!jobId_) return;
    trapErrors(QStringLiteral("frmSchedule.Activate"), [&] {
        const QList<QStringList> now = selection::scheduleList(*jobId_);
        bool same = now.size() == lvOptions->topLevelItemCount();
        for (int i = 0; same && i < int(now.size()); ++i)
            for (int c = 0; same && c < int(now[i].size()); ++c)
                same = lvOptions->topLevelItem(i)->text(c) == now[i][c];
        if (same) return;
        QTreeWidgetItem* picked = lvOptions->currentItem();
        const int row = picked ? lvOptions->indexOfTopLevelItem(picked) : -1;
        const QString tank = picked ? picked->text(kTankColumn) : QString();
        FillListView();
        if (QTreeWidgetItem* again = lvOptions->topLevelItem(row); again && again->text(kTankColumn) == tank)
            lvOptions->setCurrentItem(again);
    });
}

void frmSchedule::FillListView() {
    trapErrors(QStringLiteral("frmSchedule.FillListView"), [&] {
        lvOptions->clear();
        lvOptions->setColumnCount(int(std::size(kColumns)));
        QStringList headers;
        for (const ListColumn& c : kColumns) headers << QString::fromUtf8(c.header);
        lvOptions->setHeaderLabels(headers);
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            lvOptions->setColumnWidth(i, platform::twipsToPixels(kColumns[i].width));
        lvOptions->setColumnHidden(kTankColumn, true);
        if (!jobId_) return;
        for (const QStringList& row : selection::scheduleList(*jobId_)) new QTreeWidgetItem(lvOptions, row);
        // The designed widths are the least; an application's name or a long tag is shown whole.
        QList<int> design;
        for (const ListColumn& c : kColumns) design << platform::twipsToPixels(c.width);
        platform::fitColumnsToTexts(lvOptions, design);
    });
}

void frmSchedule::DeleteRecord() {
    trapErrors(QStringLiteral("frmSchedule.DeleteRecord"), [&] {
        const QTreeWidgetItem* item = lvOptions->currentItem();
        if (!item || !item->isSelected() || item->text(0).isEmpty()) return;
        // The delete takes the whole tank, every unit of it, not just the row selected.
        const QString tankId = item->text(kTankColumn);
        const auto answer = platform::Prompter::instance().msgBoxDefault(
            QStringLiteral("Selected item will be permantently deleted!\n\rDo you wish to continue?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Delete?"),
            platform::MsgResult::No);
        if (answer == platform::MsgResult::Yes) {
            jobs::deleteTanks({tankId});
            // A task that still names the tank would go on with a tank that is gone.
            if (const auto named = ctx::TankID.read(); named && sameKey(*named, tankId)) ctx::TankID.write(QString());
            // The windows of that tank go with it.
            CloseWindowsOfDeleted(jobId_.value_or(QString()), {tankId}, false, this);
        }
        FillListView();
    });
}

void frmSchedule::runReport(bool print) {
    KeptTaskContext keep;
    if (!context_.restore()) return;
    // Without a job the window lists nothing, and so does its report.
    if (!jobId_) ctx::JobID.remove();
    // The table may hold another job's units by now: the report's job is filled anew.
    if (!FillScheduleTable()) return;
    if (print)
        PrintSubmittal(objectName());
    else
        PreviewSubmittal(objectName());
}

void frmSchedule::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(QStringLiteral("frmSchedule.tbToolbar_ButtonClick"), [&] {
        if (key == QLatin1String("bttnDelete"))
            DeleteRecord();
        else if (key == QLatin1String("bttnPreview"))
            runReport(false);
        else if (key == QLatin1String("bttnPrint"))
            runReport(true);
    });
}
