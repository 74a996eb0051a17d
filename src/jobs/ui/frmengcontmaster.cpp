/*
 * Runs the name list window: a text box, a list box and a New, Save and Delete toolbar working on
 * one name list held in list_. FillListBox derives list_ from the window's Tag and refills the
 * header, caption, icon, length limit and names from the store; Save and Delete write to that same
 * list_ and refill. The main window calls mayShowList before it changes the Tag and tagChanged
 * after, so an unsaved typed name is settled while list_ still names the list it was typed for.
 * changed_ marks typed text and is reset after each refill, save or delete.
 */
#include "jobs/ui/frmengcontmaster.h"

#include "jobs/namelistrules.h"
#include "jobs/namelistsstore.h"
#include "jobs/ui/maintaintoolbar.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "shell/contextvalues.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::Prompter;

namespace {
// Registers the class with the form registry under the name "frmEngContMaster".
const platform::FormRegistrar<frmEngContMaster> registered("frmEngContMaster");
using K = platform::ControlKind;
}  // namespace

frmEngContMaster::frmEngContMaster() : Form(QStringLiteral("frmEngContMaster")) {}

void frmEngContMaster::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmEngContMaster", {}, "Maintain Contractors...", {}, {}, -1, {.help = 201}},
        {K::Label, "lblHeader", &lblHeader, "Contractor", {}, {240, 690, 5265, 255}, -1, {.font = {9.75, true}}},
        {K::TextBox, "txtInput", &txtInput, {}, {}, {240, 990, 5265, 315}, 0},
        {K::ListBox, "lstBox", &lstBox, {}, {}, {240, 1380, 5265, 1815}, 1},
    };
    // clang-format on
    tbToolbar = jobs::createMaintainToolbar(body(),
                                            {{"bttnNew", QStyle::SP_FileIcon, "New"},
                                             {"bttnSave", QStyle::SP_DialogSaveButton, "Save"},
                                             {"bttnDelete", QStyle::SP_TrashIcon, "Delete Record"}},
                                            5745);
    // Actions are told apart by object name, which tbToolbar_ButtonClick compares with "bttnNew",
    // "bttnSave" and "bttnDelete".
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
    platform::buildControls(*this, table);
    // The store gives the names in order without regard to case; the list box's own
    // sorting would put "Zeta" before "alpha".
    lstBox->setSortingEnabled(false);
    platform::selectAllOnFocus(txtInput);
    // Any change, including setText from a list click or clear from New, sets changed_; steps that
    // refill or clear reset it afterwards.
    connect(txtInput, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(lstBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ignoreErrors([&] {
            // A clicked name is copied into the box, which is how a name is chosen for Delete.
            if (item) txtInput->setText(item->text());
        });
    });
}

void frmEngContMaster::onLoad() {
    trapErrors(QStringLiteral("frmEngContMaster.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(5865, 3915);
        CenterInMainWindow(*this);
        // A first limit for the Engineer list; FillListBox sets the limit for the list the Tag
        // names.
        platform::setMaxLength(txtInput, jobs::NameListStore().nameSize(jobs::NameList::Engineer));
        // The registry Mode's text becomes the Tag that FillListBox turns into list_; without a
        // Mode the Tag is left as it is.
        if (const auto mode = ctx::Mode.read()) setTag(mode->text());
        FillListBox();
    });
}

void frmEngContMaster::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmEngContMaster::FillListBox() {
    // Does nothing until the window is loaded.
    if (!isLoaded()) return;
    trapErrors(QStringLiteral("frmEngContMaster.FillListBox"), [&] {
        platform::BusyCursor busy;
        lstBox->clear();
        // list_ is set here only, so the header, caption, names shown and the table Save and
        // Delete write all follow the same Tag.
        list_ = jobs::listOfTag(Tag());
        setStatusPanelText(jobs::listStatusText(list_));
        lblHeader->setText(Tag());
        setCaption(QStringLiteral("Maintain ") + Tag());
        // The first action (New) shows a computer icon for the engineer list and a file icon for
        // any other list.
        if (QAction* first = tbToolbar->actions().value(0))
            first->setIcon(QApplication::style()->standardIcon(
                list_ == jobs::NameList::Engineer ? QStyle::SP_ComputerIcon : QStyle::SP_FileIcon));
        changed_ = false;
        jobs::NameListStore store;
        platform::setMaxLength(txtInput, store.nameSize(list_));
        lstBox->addItems(store.names(list_));
    });
}

bool frmEngContMaster::mayShowList(const QString& tag) {
    // Same list, or not loaded yet: a typed name would not change lists, so the switch goes ahead
    // without asking.
    if (!isLoaded() || jobs::listOfTag(tag) == list_) return true;
    // A name typed for this list never goes into the other one.
    bool leave = true;
    // leave starts true, so an error while asking lets the switch go on.
    ignoreErrors([&] { leave = settleTypedName(); });
    return leave;
}

void frmEngContMaster::tagChanged() {
    // FillListBox resets changed_; restoring it keeps a name typed before the switch still counted
    // as unsaved.
    const bool typed = changed_;
    FillListBox();
    changed_ = typed;
}

QString frmEngContMaster::SetTable() const {
    // The table name of list_, the same list Save and Delete write.
    return jobs::listTableName(list_);
}

bool frmEngContMaster::SaveRecord() {
    // The result is trapErrors' own for the block; a blank entry adds nothing but still clears the
    // box and refills.
    return trapErrors(QStringLiteral("frmEngContMaster.SaveRecord"), [&] {
        platform::BusyCursor busy;
        setStatusPanelText(QStringLiteral("Saving..."));
        // A blank entry is no name: nothing is added.
        if (const auto name = jobs::nameToStore(txtInput->text())) jobs::NameListStore().add(list_, *name);
        txtInput->clear();
        FillListBox();
        changed_ = false;
    });
}

void frmEngContMaster::DeleteRecord() {
    trapErrors(QStringLiteral("frmEngContMaster.DeleteRecord"), [&] {
        platform::BusyCursor busy;
        setStatusPanelText(QStringLiteral("Deleting..."));
        // Deletes by the box's text, not by the list selection; a blank box removes nothing but
        // still refills and clears.
        if (const auto name = jobs::nameToStore(txtInput->text())) jobs::NameListStore().remove(list_, *name);
        FillListBox();
        txtInput->clear();
        // Reset last, after clear, because clearing a non-empty box fires textChanged and sets the
        // flag again.
        changed_ = false;
    });
}

void frmEngContMaster::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(QStringLiteral("frmEngContMaster.tbToolbar_ButtonClick"), [&] {
        if (key == QLatin1String("bttnNew"))
            txtInput->clear();
        else if (key == QLatin1String("bttnSave"))
            SaveRecord();
        else if (key == QLatin1String("bttnDelete"))
            DeleteRecord();
    });
}

bool frmEngContMaster::settleTypedName() {
    // Nothing is asked when ValidateValueEntered fails for the box or nothing was typed since the
    // last refill, save or delete.
    if (!ValidateValueEntered(txtInput, false) || !changed_) return true;
    const MsgResult answer = Prompter::instance().msgBox(
        QStringLiteral("Current record has not been saved!\n\rDo you want to save the record?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save?"));
    // A save that failed keeps the name, unsaved, in the list it was typed for.
    if (answer == MsgResult::Cancel || (answer == MsgResult::Yes && !SaveRecord())) {
        txtInput->setFocus();
        return false;
    }
    // No drops the text so it cannot follow into the next list; Yes has already cleared the box
    // through SaveRecord.
    if (answer == MsgResult::No) {
        txtInput->clear();
        changed_ = false;
    }
    return true;
}

void frmEngContMaster::onUnload(bool& cancel) {
    ignoreErrors([&] {
        // Cancel or a failed save keeps the window open; the status bar and cursor are reset
        // either way.
        if (!settleTypedName()) cancel = true;
        SetStatusBarText();
        platform::setDefaultCursor();
    });
}
