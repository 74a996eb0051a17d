/*
 * Implements the first-run window. onLoad sizes and centres it, writes the description, and runs
 * the prior-data conversion when convertFlag is zero. It also deletes the files named by the
 * installer's hand-off. Continue, from the button or the close box, goes through continueSteps.
 * That function marks the window with Tag "1", asks for a ZIP code when one is needed, and opens
 * frmValidateRep filled by LookupRepInDb. onQueryUnload records how the close was asked for.
 * onUnload uses that mode and the tag so the steps run only for a close-box close that Continue
 * has not already handled.
 */
#include "shell/ui/frmfirsttime.h"

#include "jobs/ui/frmvalidaterep.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/firsttimerules.h"
#include "shell/firsttimestore.h"
#include "shell/priorconversion.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
const platform::FormRegistrar<frmFirstTime> registered("frmFirstTime");
using K = platform::ControlKind;
namespace S = platform::style;
constexpr quint32 kBlue = 0xFF0000;  // &HBBGGRR
constexpr quint32 kYellow = 0x00FFFF;
}  // namespace

frmFirstTime::frmFirstTime() : Form(QStringLiteral("frmFirstTime")) {}

void frmFirstTime::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmFirstTime", {}, "Getting Started for the First Time...", {}, {}, -1, {.help = 100}},
        {K::Label, "Label1", &Label1, "Tolmere Company Brontavik", {},
         {240, 120, 6945, 615}, -1, {.font = {18, true}, .align = Qt::AlignCenter, .style = S::BoxBorder | S::WordWrap,
                                     .help = 100, .foreColor = kYellow}},
        {K::Label, "lblDescription", &lblDescription, {}, {}, {240, 840, 6945, 1560}, -1,
         {.font = {12, true}, .align = Qt::AlignCenter, .style = S::WordWrap, .foreColor = kBlue}},
        {K::PictureButton, "cmdRegister", &cmdRegister,
         "Click here to register your Brontavik program for important upgrades.", {},
         {240, 2460, 6945, 420}, 1, {.help = 100}},
        {K::PictureButton, "cmdSetup", &cmdSetup,
         "Click here to enter your representative information in the Setup screen.", {},
         {240, 2940, 6945, 420}, 2, {.help = 100}},
        {K::Button, "cmdDemo", &cmdDemo, "&Demo", {}, {240, 3480, 1335, 375}, 3, {.help = 100}},
        {K::Button, "cmdContinue", &cmdContinue, "&Continue", "Continue", {5850, 3480, 1335, 375}, 0,
         {.help = 100}},
        {K::CheckBox, "cmdCheck", &cmdCheck, "Don't show this screen again", {}, {240, 3960, 3615, 315}, 4,
         {.help = 100, .foreColor = kBlue}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    // Without auto-fill the label would not paint the palette's Window colour behind its text.
    Label1->setAutoFillBackground(true);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::Window, Qt::blue);
    Label1->setPalette(pal);
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdCheck, &QCheckBox::clicked, this, [this] { cmdCheck_Click(); });
    // Errors from the command are passed over, so a failed registration page leaves this window as
    // it was.
    connect(cmdRegister, &QToolButton::clicked, this, [] {
        ignoreErrors([] { shell::runCommand(QStringLiteral("LaunchInternetExplorer"), QStringLiteral("Register")); });
    });
    connect(cmdSetup, &QToolButton::clicked, this, [] {
        ignoreErrors([] {
            // The busy cursor lasts while the setup window is looked up and shown. If no form has
            // that name, the click does nothing.
            platform::BusyCursor busy;
            if (platform::Form* f = platform::Forms::byName(QStringLiteral("frmUserInput"))) {
                f->Show();
                // The focus goes to the setup's own first box, not to the window around it.
                f->focusFirstControl();
            }
        });
    });
    connect(cmdDemo, &QPushButton::clicked, this, [] {
        // Goes through the main window's menu handler so the tour opens the same way as from the
        // menu; there is no effect when no main window exists.
        if (BrontavikMain* m = BrontavikMain::instance()) m->mnuDemo_Click();
    });
}

void frmFirstTime::onLoad() {
    // Reset on every load so that a mode recorded at an earlier close does not carry over to this
    // one.
    unloadMode_ = platform::UnloadMode::Code;
    trapErrors(QStringLiteral("frmFirstTime.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(7545, 5190);
        CenterInMainWindow(*this);
        lblDescription->setText(
            QStringLiteral("Brontavik sizes expansion and thermal tanks,\n"
                           "selects the models that fit your job,\n"
                           "keeps your jobs and tanks in one place,\n"
                           "and prints submittal sheets and schedules\n"
                           "for your engineers and contractors."));
        // The conversion runs only while the flag is zero.
        if (shell::convertFlag() == 0) {
            platform::BusyCursor busy;
            const shell::ConversionOutcome out = shell::ConvertPriorData();
            // Only the very file that was converted, named by the installer, is deleted.
            if (out.converted) shell::deleteFiles(shell::HandOff::Data, out.path);
            // Nothing converted: no conversion text stays behind the window.
            else SetStatusBarText();
        }
        // The demo hand-off files are deleted on every load, whether or not a conversion ran.
        shell::deleteFiles(shell::HandOff::Demo);
    });
}

// Each activation puts the window back to the normal state it was sized for in onLoad.
void frmFirstTime::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

// Returns false when no representative matches the code. It also returns false when an error is
// trapped after frmValidateRep was loaded, because found is set only after every box is filled.
bool frmFirstTime::LookupRepInDb(const QString& zip) {
    bool found = false;
    trapErrors(QStringLiteral("frmFirstTime.LookRepInDb"), [&] {
        const std::optional<jobs::Representative> rep = shell::lookupRepresentative(zip);
        if (!rep) return;
        auto& v = platform::Forms::get<frmValidateRep>();
        // Loaded first so that its text boxes exist before they are filled.
        v.Load();
        v.txtPostalCode->setText(rep->postalCode);
        v.txtCompanyName->setText(rep->companyName);
        v.txtAddress1->setText(rep->address1);
        v.txtAddress2->setText(rep->address2);
        v.txtPhoneNo->setText(rep->phoneNo);
        v.txtFAXNo->setText(rep->faxNo);
        found = true;
    });
    return found;
}

void frmFirstTime::cmdContinue_Click() {
    // Closes only when the steps succeeded; after a failure the window stays open.
    if (continueSteps()) Unload();
}

bool frmFirstTime::continueSteps() {
    platform::BusyCursor busy;
    // The tag is set before any step can fail, so a later close-box close never runs the steps
    // again, even after a failed run.
    setTag(QStringLiteral("1"));
    // The result of trapErrors is the result here: the early returns (no code needed, an empty
    // answer, LoadForTask refusing) all count as success and close the window.
    return trapErrors(QStringLiteral("frmFirstTime.cmdContinue_Click"), [&] {
        if (!shell::needsPostalCode()) return;
        platform::Prompter& p = platform::Prompter::instance();
        const QString title = QStringLiteral("Waiting...");
        // A cancelled or empty answer ends the steps without showing frmValidateRep.
        const QString answer = p.inputBox(shell::zipPrompt(), title).value_or(QString());
        if (answer.isEmpty()) return;
        shell::ZipAnswer zip = shell::checkZipAnswer(answer);
        // When checkZipAnswer asks for another try, the second answer replaces the code as typed
        // and is not checked again.
        if (zip.askAgain) zip.zip = p.inputBox(shell::zipRetryPrompt(), title).value_or(QString());
        // Opened afresh for this ZIP code: one still open for the user setup closes first
        // (storing what was typed there); one that stays takes nothing.
        auto& v = platform::Forms::get<frmValidateRep>();
        if (!LoadForTask(v)) return;
        if (LookupRepInDb(zip.zip)) {
            // On a match, OK is shown and Save hidden. Without a match only the header changes,
            // and the buttons stay as frmValidateRep had them.
            v.cmdOK->setVisible(true);
            v.cmdSave->setVisible(false);
        } else {
            v.lblHeader->setText(QStringLiteral("Your ZIP Code input did not result in a match."));
        }
        v.Show();
    });
}

void frmFirstTime::cmdCheck_Click() {
    try {
        // Stores the box's new state at each click. A platform::Error is shown as its number and
        // description, and the box keeps its new check state.
        shell::writeFirstTime(cmdCheck->isChecked());
    } catch (const platform::Error& e) {
        platform::Prompter::instance().msgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                                              platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                              QStringLiteral("Error"));
    }
}

// Only records the mode for onUnload; the close is never cancelled here.
void frmFirstTime::onQueryUnload(bool& cancel, platform::UnloadMode mode) {
    Q_UNUSED(cancel);
    unloadMode_ = mode;
}

void frmFirstTime::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // The close box runs Continue; the program's exit does not ask a question whose
    // answer nobody would use.
    if (Tag() != QLatin1String("1") && unloadMode_ == platform::UnloadMode::ControlMenu) {
        trapErrors(QStringLiteral("frmFirstTime.Unload"), [&] { continueSteps(); });
    }
}
