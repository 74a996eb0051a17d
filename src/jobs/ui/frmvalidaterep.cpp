/*
 * Builds the representative confirmation window from a control table, tracks edits to its six
 * boxes in changed_, and stores them through UserSetupStore. Save and the hidden OK button both
 * run cmdSave_Click, which stores and then unloads. onUnload stores again only when edits are
 * still unsaved, asks before closing after a failed store, and shows the user setup again when the
 * Tag is "UserInput". A successful store also makes the user setup show the ZIP code and
 * representative just stored.
 */
#include "jobs/ui/frmvalidaterep.h"

#include "jobs/ui/frmuserinput.h"
#include "jobs/usersetupstore.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/ui/windowservices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

using platform::Forms;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::Prompter;

namespace {
const platform::FormRegistrar<frmValidateRep> registered("frmValidateRep");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmValidateRep::frmValidateRep() : Form(QStringLiteral("frmValidateRep")) {}

void frmValidateRep::createControls() {
    const QIcon save = QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
    const QIcon ok = QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmValidateRep", {}, "Validate"},
        {K::Label, "lblHeader", &lblHeader, "Please verify your Rep information:", {}, {120, 90, 4305, 480}, 0,
         {.font = {9.75, true}, .style = S::WordWrap}},
        {K::Label, "", {}, "ZIP Code", {}, {120, 645, 1095, 255}},
        {K::TextBox, "txtPostalCode", &txtPostalCode, {}, {}, {1260, 600, 1335, 315}, 6},
        {K::Label, "", {}, "Rep Name", {}, {120, 1005, 1095, 255}},
        {K::TextBox, "txtCompanyName", &txtCompanyName, {}, {}, {1260, 960, 3165, 315}, 7},
        {K::Label, "", {}, "Address", {}, {120, 1365, 1095, 255}},
        {K::TextBox, "txtAddress1", &txtAddress1, {}, {}, {1260, 1320, 3165, 315}, 8},
        {K::TextBox, "txtAddress2", &txtAddress2, {}, {}, {1260, 1680, 3165, 315}, 9},
        {K::Label, "", {}, "Phone No.", {}, {120, 2085, 1095, 255}},
        {K::TextBox, "txtPhoneNo", &txtPhoneNo, {}, {}, {1260, 2040, 1815, 315}, 10},
        {K::Label, "", {}, "FAX No.", {}, {120, 2445, 1095, 255}},
        {K::TextBox, "txtFAXNo", &txtFAXNo, {}, {}, {1260, 2400, 1815, 315}, 11},
        {K::PictureButton, "cmdSave", &cmdSave, {}, "Save Record", {3825, 2820, 600, 450}, 12,
         {.icon = save, .iconSize = 24}},
        {K::PictureButton, "cmdOK", &cmdOK, {}, "Save Record", {3825, 2820, 600, 450}, 13,
         {.style = S::Hidden, .icon = ok, .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    // Any edit in any of the six boxes marks the window changed, so closing it through onUnload
    // will try to store the boxes.
    for (QLineEdit* box : {txtPostalCode, txtCompanyName, txtAddress1, txtAddress2, txtPhoneNo, txtFAXNo})
        connect(box, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(cmdSave, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
    // cmdOK is hidden and sits at the same position as cmdSave; both buttons run the same
    // save-and-close path.
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmValidateRep::onLoad() {
    trapErrors(QStringLiteral("frmValidateRep.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(4665, 3780);
        CenterInMainWindow(*this);
    });
    // Cleared after loading, so only edits made after this point make onUnload store the boxes.
    changed_ = false;
}

jobs::Representative frmValidateRep::boxes() const {
    return {txtPostalCode->text(), txtCompanyName->text(), txtAddress1->text(),
            txtAddress2->text(),   txtPhoneNo->text(),     txtFAXNo->text()};
}

bool frmValidateRep::store() {
    // Stays false when trapErrors catches a failure, because the assignment below is then skipped.
    bool stored = false;
    trapErrors(QStringLiteral("frmValidateRep.cmdSave_Click"), [&] {
        platform::BusyCursor busy;
        const jobs::Representative rep = boxes();
        // With all six boxes empty nothing is written, yet the call still counts as stored: stored
        // becomes true and changed_ is cleared.
        if (jobs::isEmpty(rep)) {
            Prompter::instance().beep();
        } else {
            jobs::UserSetupStore().saveRepresentative(rep);
            // An open user setup shows the ZIP code and representative just stored.
            Forms::get<frmUserInput>().showStoredRepresentative();
        }
        stored = true;
        // Clearing the flag here means the Unload that cmdSave_Click calls next does not store the
        // boxes a second time.
        changed_ = false;
    });
    return stored;
}

bool frmValidateRep::cmdSave_Click() {
    if (!store()) return false;
    // Reached only after a successful store, so changed_ is false and onUnload goes straight to
    // reopening the user setup when the Tag asks for it.
    Unload();
    platform::setDefaultCursor();
    return true;
}

void frmValidateRep::onUnload(bool& cancel) {
    // Closing after a change stores the boxes; when that fails the user decides whether
    // to close without them, instead of being asked again and again.
    if (changed_ && !store()) {
        const MsgResult answer = Prompter::instance().msgBox(
            QStringLiteral("The representative could not be saved.\n\rClose without saving?"), MsgButtons::YesNo,
            MsgIcon::Question, QStringLiteral("Save?"));
        if (answer != MsgResult::Yes) {
            cancel = true;
            return;
        }
    }
    // Only a window marked with the Tag "UserInput" shows frmUserInput again, and only when a form
    // of that name is found.
    if (Tag() == QLatin1String("UserInput")) {
        trapErrors(QStringLiteral("frmValidateRep.Form_Unload"), [&] {
            if (platform::Form* f = platform::Forms::byName(QStringLiteral("frmUserInput"))) f->Show();
        });
    }
}
