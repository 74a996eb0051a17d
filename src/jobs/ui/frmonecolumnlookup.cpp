#include "jobs/ui/frmonecolumnlookup.h"

#include "jobs/namelistrules.h"
#include "jobs/namelistsstore.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/listcolumns.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/targetwindow.h"
#include "shell/ui/windowservices.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::Prompter;

namespace {
const platform::FormRegistrar<frmOneColumnLookup> registered("frmOneColumnLookup");
using K = platform::ControlKind;

const bool connected = shell::setCommand(QStringLiteral("FillListView"), [](const QString& argument) {
    FillListView(argument.section(QLatin1Char('|'), 0, 0), argument.section(QLatin1Char('|'), 1));
});
}  // namespace

frmOneColumnLookup::frmOneColumnLookup() : Form(QStringLiteral("frmOneColumnLookup")) {}

void frmOneColumnLookup::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmOneColumnLookup", {}, "Search", {}, {}, -1, {.help = 906}},
        {K::ListView, "lvSearch", &lvSearch, {}, {}, {60, 60, 2685, 5235}, 0},
        {K::PictureButton, "cmdOK", &cmdOK, {}, "OK", {2145, 5385, 600, 450}, 1,
         {.icon = QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
    connect(lvSearch, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    // The one column spans the list, so a name is cut only when the list is too narrow.
    platform::spanSingleColumn(lvSearch);
}

void frmOneColumnLookup::onLoad() {
    trapErrors(QStringLiteral("frmOneColumnLookup.Load"), [&] {
        setTwipsSize(2925, 6315);
        CenterInMainWindow(*this);
        setWindowStateVb(Qt::WindowNoState);
    });
}

void frmOneColumnLookup::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}
void frmOneColumnLookup::onResize() {
    FormResize(cmdOK, nullptr, QStringLiteral("BottomRight"));
}

void frmOneColumnLookup::cmdOK_Click() {
    ignoreErrors([&] {
        const QTreeWidgetItem* item = lvSearch->currentItem();
        const QString name = item && item->isSelected() ? item->text(0) : QString();
        if (name.isEmpty()) {
            Prompter::instance().msgBox(QStringLiteral("Please select a value from the list."), MsgButtons::OK,
                                        MsgIcon::Exclamation, QStringLiteral("Error"));
            return;
        }
        // The name goes only to the opening of the caller the list was opened for: a closed
        // one would be loaded again without its task, and a later opening of it (a header
        // of another job) is not what the name was picked for.
        if (const auto target = jobs::pickTarget(Tag())) {
            platform::Form* caller = followedWindow(*this);
            if (caller && caller->objectName() == target->window) {
                if (auto* box = caller->findChild<QLineEdit*>(target->box)) box->setText(name);
                setOpener(caller);  // the window that got the name comes to the front
            }
        }
        Unload();
    });
}

void FillListView(const QString& table, const QString& callerKey) {
    trapErrors(QStringLiteral("FillListView"), [&] {
        platform::BusyCursor busy;
        auto& f = platform::Forms::get<frmOneColumnLookup>();
        f.Show();
        // It serves the caller's opening now loaded, and closes with it.
        const auto target = jobs::pickTarget(callerKey);
        followWindow(f, target ? target->window : QString());
        f.lvSearch->clear();
        f.lvSearch->setHeaderLabels({QStringLiteral("Name")});
        f.lvSearch->header()->resizeSection(0, 2000 / 15);
        if (const auto list = jobs::listOfTable(table)) {
            for (const QString& name : jobs::NameListStore().names(*list))
                f.lvSearch->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
        }
        platform::spanSingleColumnNow(f.lvSearch);
        f.setTag(callerKey);
    });
}
