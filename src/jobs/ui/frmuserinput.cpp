/*
 * User setup window: default engineer, contractor and atmospheric pressure are typed, while the
 * ZIP code is read from the stored setup and its representative is looked up and shown. Typing in
 * the three boxes sets changed_; Load clears it after filling them, SaveRecord clears it after
 * storing, and onUnload asks to save while it is set. Engineer and contractor names are checked
 * against their name lists when a box is left, and the "..." buttons open the pick list through
 * the "FillListView" command. "Change Rep Info" closes this window and opens frmValidateRep filled
 * with the stored representative and tagged "UserInput".
 */
#include "jobs/ui/frmuserinput.h"

#include "jobs/namelistsstore.h"
#include "jobs/ui/frmvalidaterep.h"
#include "jobs/ui/maintaintoolbar.h"
#include "jobs/usersetuprules.h"
#include "jobs/usersetupstore.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "platform/vbnumbers.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::Prompter;

namespace {
const platform::FormRegistrar<frmUserInput> registered("frmUserInput");
using K = platform::ControlKind;
namespace S = platform::style;
// Status text put up at Load and again at each activation.
const QString kStatus = QStringLiteral("Maintain user setup");
}  // namespace

frmUserInput::frmUserInput() : Form(QStringLiteral("frmUserInput")) {}

void frmUserInput::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmUserInput", {}, "User Setup...", {}, {}, -1, {.help = 203}},
        {K::Label, "", {}, "Selected ZIP Code", {}, {120, 735, 1800, 255}},
        {K::TextBox, "txtPostalCode", &txtPostalCode, {}, {}, {2040, 690, 1215, 315}, 0, {.style = S::Disabled}},
        {K::Label, "lblMessage", &lblMessage, "No Rep Selected", {}, {120, 1140, 5100, 375}, -1,
         {.font = {12, true}, .style = S::Hidden}},
        {K::Label, "lblName", &lblName, "Name", {}, {120, 1140, 1095, 255}, -1, {.style = S::Hidden}},
        {K::Label, "lblRepCompanyNameVal", &lblRepCompanyNameVal, "Company Name", {}, {1260, 1140, 4080, 255}},
        {K::Label, "lblRepAddress", &lblRepAddress, "Address", {}, {120, 1425, 1095, 255}, -1, {.style = S::Hidden}},
        {K::Label, "lblAddress1Val", &lblAddress1Val, "Address1", {}, {1260, 1425, 4080, 255}},
        {K::Label, "lblAddress2Val", &lblAddress2Val, "Address2", {}, {1260, 1710, 4080, 255}},
        {K::Label, "lblPhone", &lblPhone, "Phone No.", {}, {120, 1995, 1095, 255}, -1, {.style = S::Hidden}},
        {K::Label, "lblPhoneNoVal", &lblPhoneNoVal, "PhoneNo.", {}, {1260, 1995, 4080, 255}},
        {K::Label, "lblFAX", &lblFAX, "FAX No.", {}, {120, 2280, 1095, 255}, -1, {.style = S::Hidden}},
        {K::Label, "lblFAXNoVal", &lblFAXNoVal, "FAX No.", {}, {1260, 2280, 4080, 255}},
        {K::Label, "", {}, "Default Engineer", {}, {120, 2730, 1800, 255}},
        {K::TextBox, "txtEng", &txtEng, {}, {}, {2040, 2685, 2835, 315}, 1},
        {K::PictureButton, "cmdFindEng", &cmdFindEng, "...", "Search for Engineer", {4935, 2685, 360, 315}, -1,
         {.style = S::NoFocus}},
        {K::Label, "", {}, "Default Contractor", {}, {120, 3135, 1800, 255}},
        {K::TextBox, "txtCont", &txtCont, {}, {}, {2040, 3090, 2835, 315}, 2},
        {K::PictureButton, "cmdFindCont", &cmdFindCont, "...", "Search for Contractor", {4935, 3090, 360, 315}, -1,
         {.style = S::NoFocus}},
        {K::Label, "", {}, "Default Atmospheric Pressure", {}, {120, 3540, 2200, 255}},
        {K::TextBox, "txtDefaultPSIa", &txtDefaultPSIa, {}, {}, {2400, 3495, 1035, 315}, 3,
         {.align = Qt::AlignRight}},
        {K::Label, "", {}, "psi", {}, {3495, 3540, 495, 255}},
    };
    // clang-format on
    tbToolbar = jobs::createMaintainToolbar(body(),
                                            {{"bttnSave", QStyle::SP_DialogSaveButton, "Save"},
                                             {"bttnChange", QStyle::SP_FileDialogDetailedView, "Change Rep Info"}},
                                            5430);
    // Each toolbar action is passed to tbToolbar_ButtonClick by its object name.
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
    platform::buildControls(*this, table);

    for (QLineEdit* box : {txtEng, txtCont, txtDefaultPSIa}) {
        platform::selectAllOnFocus(box);
        // Also fires for the setText calls at Load, which is why Load clears changed_ at its end.
        connect(box, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    }
    setLeaveCheck(txtEng, [this] { return ValidateforNewEntry(txtEng, true); });
    setLeaveCheck(txtCont, [this] { return ValidateforNewEntry(txtCont, false); });
    // The outcome of the pressure check is shown on the box, and the box is passed only when the
    // check passed.
    setLeaveCheck(txtDefaultPSIa, [this] {
        const auto o = jobs::checkAtmosphericPressure(txtDefaultPSIa->text());
        validation::applyOutcome(o, txtDefaultPSIa);
        return o.passed;
    });
    connect(cmdFindEng, &QToolButton::clicked, this, [this] {
        trapErrors(QStringLiteral("frmUserInput.cmdFindEng_Click"), [] {
            // The argument is "table|caller key"; FillListView splits it at the first "|", and the
            // key tells the pick list which box takes the name.
            shell::runCommand(QStringLiteral("FillListView"), QStringLiteral("tblEngineer|frmUserInputEngineer"));
        });
    });
    connect(cmdFindCont, &QToolButton::clicked, this, [this] {
        trapErrors(QStringLiteral("frmUserInput.cmdFindCont_Click"), [] {
            shell::runCommand(QStringLiteral("FillListView"), QStringLiteral("tblContractor|frmUserInputContractor"));
        });
    });
}

void frmUserInput::onLoad() {
    trapErrors(QStringLiteral("frmUserInput.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(5550, 4785);
        CenterInMainWindow(*this);
        setStatusPanelText(kStatus);
        // Emptied before any lookup, so no text of an earlier opening stays.
        for (QLabel* l : {lblRepCompanyNameVal, lblAddress1Val, lblAddress2Val, lblPhoneNoVal, lblFAXNoVal}) l->clear();
        jobs::UserSetupStore store;
        const jobs::UserSetupSizes sizes = store.fieldSizes();
        platform::setMaxLength(txtPostalCode, sizes.postalCode);
        platform::setMaxLength(txtEng, sizes.engineer);
        platform::setMaxLength(txtCont, sizes.contractor);
        // A size of zero or less sets no limit on the pressure box.
        if (sizes.defaultPsia > 0) platform::setMaxLength(txtDefaultPSIa, sizes.defaultPsia);
        // With no stored setup only the pressure box is filled, from pressureText of no value; the
        // other boxes stay empty.
        if (const auto user = store.load()) {
            txtEng->setText(user->engineer);
            txtCont->setText(user->contractor);
            txtDefaultPSIa->setText(jobs::pressureText(user->defaultPsia));
            txtPostalCode->setText(user->postalCode);
        } else {
            txtDefaultPSIa->setText(jobs::pressureText(std::nullopt));
        }
        showRepresentativeOfZip();
    });
    // Outside the trap, so changed_ is cleared even when Load failed part way.
    changed_ = false;
}

void frmUserInput::showRepresentativeOfZip() {
    for (QLabel* l : {lblRepCompanyNameVal, lblAddress1Val, lblAddress2Val, lblPhoneNoVal, lblFAXNoVal}) l->clear();
    // With no ZIP code the message is shown, the headings are hidden and the value labels are
    // shown empty.
    const bool noZip = txtPostalCode->text().isEmpty();
    lblMessage->setVisible(noZip);
    if (!noZip) {
        // With a ZIP code, LookupRepInDb decides what shows.
        LookupRepInDb(txtPostalCode->text());
        return;
    }
    // As at Load: the headings hidden, the emptied value labels in place.
    showRepBlock(false);
    for (QLabel* l : {lblRepCompanyNameVal, lblAddress1Val, lblAddress2Val, lblPhoneNoVal, lblFAXNoVal}) l->show();
}

// The ZIP code comes from the store each time, empty when there is no stored setup, and the
// representative shown follows it.
void frmUserInput::readStoredRepresentative() {
    const auto user = jobs::UserSetupStore().load();
    txtPostalCode->setText(user ? user->postalCode : QString());
    showRepresentativeOfZip();
}

// Does nothing while the window is not loaded.
void frmUserInput::showStoredRepresentative() {
    if (!isLoaded()) return;
    trapErrors(QStringLiteral("frmUserInput.showStoredRepresentative"), [&] { readStoredRepresentative(); });
}

void frmUserInput::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    ignoreErrors([] { setStatusPanelText(kStatus); });
}

void frmUserInput::showRepBlock(bool visible) {
    for (QLabel* l : {lblName, lblRepAddress, lblPhone, lblFAX, lblRepCompanyNameVal, lblAddress1Val, lblAddress2Val,
                      lblPhoneNoVal, lblFAXNoVal})
        l->setVisible(visible);
}

void frmUserInput::LookupRepInDb(const QString& postalCode) {
    trapErrors(QStringLiteral("frmUserInput.LookupRepInDb"), [&] {
        platform::BusyCursor busy;
        // No representative for the ZIP code hides the whole block; its labels stay empty, as
        // showRepresentativeOfZip cleared them.
        const auto rep = jobs::UserSetupStore().representativeFor(postalCode);
        showRepBlock(rep.has_value());
        if (!rep) return;
        lblRepCompanyNameVal->setText(rep->companyName);
        lblAddress1Val->setText(rep->address1);
        lblAddress2Val->setText(rep->address2);
        lblPhoneNoVal->setText(rep->phoneNo);
        lblFAXNoVal->setText(rep->faxNo);
    });
}

bool frmUserInput::ValidateforNewEntry(QLineEdit* box, bool engineer) {
    // When ValidateValueEntered reports no value, the box passes without a lookup.
    if (!ValidateValueEntered(box, false)) return true;
    bool ok = true;
    trapErrors(QString::fromLatin1(engineer ? "frmUserInput.txtEng_Validate" : "frmUserInput.txtCont_Validate"), [&] {
        const jobs::NameList list = engineer ? jobs::NameList::Engineer : jobs::NameList::Contractor;
        jobs::NameListStore store;
        // A name already on file passes with no question.
        if (store.contains(list, box->text())) return;
        if (Prompter::instance().msgBox(QStringLiteral("This name is not on file!\n\rAdd it to the list?"),
                                        MsgButtons::OKCancel, MsgIcon::Question,
                                        QStringLiteral("New Record")) == MsgResult::OK) {
            // OK adds the name to its list; Cancel empties the box, gives it the focus back and
            // fails the check.
            store.add(list, box->text());
        } else {
            box->clear();
            box->setFocus();
            ok = false;
        }
    });
    // An error trapped during the lookup leaves ok true, so the box is passed.
    return ok;
}

bool frmUserInput::SaveRecord() {
    // A refused pressure says why and stores nothing at all.
    const auto check = jobs::checkAtmosphericPressure(txtDefaultPSIa->text());
    validation::applyOutcome(check, txtDefaultPSIa);
    if (!check.passed) return false;
    bool saved = false;
    trapErrors(QStringLiteral("frmUserInput.SaveRecord"), [&] {
        platform::BusyCursor busy;
        // The ZIP code is not typed here: the one written back is the one on file now, never
        // an older one this window showed before another window stored a new one.
        readStoredRepresentative();
        // A pressure text that does not parse is stored as 0.
        const double psia = platform::parseNumber(txtDefaultPSIa->text()).value_or(0);
        jobs::UserSetupStore().save(txtEng->text(), txtCont->text(), psia,
                                    jobs::postalCodeToStore(txtPostalCode->text()));
        changed_ = false;
        saved = true;
    });
    // False also when an error was trapped while storing.
    return saved;
}

void frmUserInput::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(QStringLiteral("frmUserInput.tbToolbar_ButtonClick"), [&] {
        // Other action keys do nothing.
        if (key == QLatin1String("bttnSave"))
            SaveRecord();
        else if (key == QLatin1String("bttnChange"))
            changeRepInfo();
    });
}

void frmUserInput::changeRepInfo() {
    // An earlier opening of the confirmation window ends first, storing what it holds; as
    // this window is open, its closing brings nothing back. Then the representative on file
    // goes to the confirmation window; this window closes first (asking about unsaved
    // changes) and is opened afresh when that one closes.
    auto& f = platform::Forms::get<frmValidateRep>();
    // An earlier confirmation window that refuses to close stops the change here.
    if (f.isLoaded() && !f.Unload()) return;
    readStoredRepresentative();
    // lblName is shown only when LookupRepInDb found a representative; otherwise all five texts
    // handed on are empty, and only the ZIP code goes over.
    const bool shown = !lblName->isHidden();
    const jobs::Representative rep{txtPostalCode->text(),
                                   shown ? lblRepCompanyNameVal->text() : QString(),
                                   shown ? lblAddress1Val->text() : QString(),
                                   shown ? lblAddress2Val->text() : QString(),
                                   shown ? lblPhoneNoVal->text() : QString(),
                                   shown ? lblFAXNoVal->text() : QString()};
    // A Cancel to this window's "Save?" keeps it open, and the confirmation window is not opened.
    if (!Unload()) return;
    if (!LoadForTask(f)) return;
    f.txtPostalCode->setText(rep.postalCode);
    f.txtCompanyName->setText(rep.companyName);
    f.txtAddress1->setText(rep.address1);
    f.txtAddress2->setText(rep.address2);
    f.txtPhoneNo->setText(rep.phoneNo);
    f.txtFAXNo->setText(rep.faxNo);
    // The tag is set before Show, telling the confirmation window it came from here.
    f.setTag(QStringLiteral("UserInput"));
    f.Show();
}

void frmUserInput::onUnload(bool& cancel) {
    trapErrors(QStringLiteral("frmUserInput.Form_Unload"), [&] {
        if (changed_) {
            const MsgResult answer = Prompter::instance().msgBox(
                QStringLiteral("Current record has not been saved!\n\rDo you want to save the record?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save?"));
            // A refused save keeps the window open, so nothing typed is lost.
            if (answer == MsgResult::Cancel || (answer == MsgResult::Yes && !SaveRecord())) {
                cancel = true;
                return;
            }
        }
        // Restored on every close that is not cancelled.
        SetStatusBarText();
    });
    // Outside the trap, so the cursor is reset even when the close is cancelled or an error was
    // trapped.
    platform::setDefaultCursor();
}
