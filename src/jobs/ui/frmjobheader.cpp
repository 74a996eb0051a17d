/*
 * Runs the job header window for both a new job and an opened one. Load keeps the registry Mode in
 * mode_ and, for a JobID on file, fills the boxes, locks the ID and shows the Schedule menu;
 * otherwise default names may be offered. Every box edit sets changed_, and leave checks test the
 * ID and the engineer and contractor names. Next checks the ID, asks about a window kept for
 * another job, saves the header, writes Mode, JobID and TankID to the registry, unloads and opens
 * class selection for a new job or the tank ID search otherwise. The Tag is "0" while open and "1"
 * once left by Next or Cancel, and onUnload asks to save unsaved text.
 */
#include "jobs/ui/frmjobheader.h"

#include "jobs/jobheaderrules.h"
#include "jobs/jobheaderstore.h"
#include "jobs/tanknumbering.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::Prompter;

namespace {
// Registers the class with the form registry under the name "frmJobHeader".
const platform::FormRegistrar<frmJobHeader> registered("frmJobHeader");

// Load shows the Schedule menu for a job on file, and onDeactivate hides it, so it is visible only
// while such a header is the active window.
void setScheduleVisible(bool visible) {
    if (auto* m = BrontavikMain::instance()) m->setMenuVisible(QStringLiteral("mnuSchedule"), visible);
}
// Description and info are multi-line boxes: this reads the text of either box kind and gives an
// empty string for any other widget.
QString boxText(const QWidget* w) {
    if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->toPlainText();
    return QString();
}
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmJobHeader::frmJobHeader() : Form(QStringLiteral("frmJobHeader")) {}

void frmJobHeader::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmJobHeader", {}, "Enter new job info...", {}, {}, -1, {.help = 300}},
        {K::Label, "FormLabel", &FormLabel, "Enter new job info...", {}, {120, 90, 5300, 360}, -1,
         {.font = {12, true}}},
        {K::Label, "", {}, "Job ID", {}, {120, 630, 1380, 255}},
        {K::TextBox, "txtJobID", &txtJobID, {}, "Required; Must be Unique", {1560, 585, 3840, 315}, 0},
        {K::Label, "", {}, "Job Description", {}, {120, 1020, 1380, 255}},
        {K::MultiLineBox, "txtJobDscrptn", &txtJobDscrptn, {}, "Optional", {1560, 990, 3840, 735}, 1,
         {.style = S::VScrollBar}},
        {K::Label, "", {}, "Engineer", {}, {120, 1860, 1380, 255}},
        {K::TextBox, "txtEng", &txtEng, {}, {}, {1560, 1815, 3420, 315}, 2},
        {K::PictureButton, "cmdFindEng", &cmdFindEng, "...", "Search for Engineer", {5040, 1815, 360, 315}, -1,
         {.style = S::NoFocus}},
        {K::Label, "", {}, "Contractor", {}, {120, 2265, 1380, 255}},
        {K::TextBox, "txtCont", &txtCont, {}, {}, {1560, 2220, 3420, 315}, 3},
        {K::PictureButton, "cmdFindCont", &cmdFindCont, "...", "Search for Contractor", {5040, 2220, 360, 315}, -1,
         {.style = S::NoFocus}},
        {K::Label, "", {}, "Job Info", {}, {120, 2670, 1380, 255}},
        {K::MultiLineBox, "txtJobInfo", &txtJobInfo, {}, "Optional", {1560, 2625, 3840, 1215}, 4,
         {.style = S::VScrollBar}},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, {2940, 4380, 1155, 375}, 5, {.help = 104}},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, {4230, 4380, 1155, 375}, 6,
         {.style = S::NoValidation, .help = 104}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    platform::selectAllOnFocus(txtJobID, true);
    platform::selectAllOnFocus(txtJobDscrptn, true);
    platform::selectAllOnFocus(txtEng);
    platform::selectAllOnFocus(txtCont);
    // The job info selects its text on a click only: reached by Tab, or when the window
    // comes back, one key would wipe the notes.
    platform::selectAllOnClick(txtJobInfo);

    // changed_ drives the save question in onUnload, the skip of an unchanged save and the ID
    // check on leaving the box.
    auto mark = [this] { changed_ = true; };
    connect(txtJobID, &QLineEdit::textChanged, this, mark);
    connect(txtJobDscrptn, &QPlainTextEdit::textChanged, this, mark);
    connect(txtJobInfo, &QPlainTextEdit::textChanged, this, mark);
    // A changed engineer or contractor is part of the header too.
    connect(txtEng, &QLineEdit::textChanged, this, mark);
    connect(txtCont, &QLineEdit::textChanged, this, mark);

    // A leave check that returns false keeps the focus in the box, as the validators do when they
    // refuse.
    setLeaveCheck(txtJobID, [this] { return txtJobID_Validate(); });
    setLeaveCheck(txtEng, [this] { return nameBox_Validate(txtEng, true); });
    setLeaveCheck(txtCont, [this] { return nameBox_Validate(txtCont, false); });

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFindEng, &QToolButton::clicked, this, [this] { findName(true); });
    connect(cmdFindCont, &QToolButton::clicked, this, [this] { findName(false); });
}

void frmJobHeader::onLoad() {
    // Read outside the trapped block so it is set even if Load fails; Next and SaveRecord use this
    // copy, not whatever Mode the registry holds later.
    mode_ = ctx::Mode.read();
    editedJob_.reset();
    trapErrors(QStringLiteral("frmJobHeader.Load"), [&] {
        setTwipsSize(5745, 5430);
        CenterInMainWindow(*this);
        setWindowStateVb(Qt::WindowNoState);
        // "0" marks a window not yet left by Next or Cancel; onUnload resets the status bar only
        // then.
        setTag(QStringLiteral("0"));
        {
            const jobs::JobHeaderSizes sizes = jobs::JobHeaderStore().fieldSizes();
            platform::setMaxLength(txtJobID, sizes.jobId);
            platform::setMaxLength(txtJobDscrptn, sizes.description);
            platform::setMaxLength(txtEng, sizes.engineer);
            platform::setMaxLength(txtCont, sizes.contractor);
            platform::setMaxLength(txtJobInfo, sizes.info);
        }
        const auto jobID = ctx::JobID.read();
        // Without a JobID the boxes stay empty; the default names come later, when a new ID is
        // accepted on leaving its box.
        if (!jobID) {
            changed_ = false;
            return;
        }
        jobs::JobHeaderStore store;
        // A JobID that the store cannot load is treated as a new job: create status, default names
        // and no Schedule menu.
        if (const auto row = store.load(*jobID)) {
            txtJobID->setText(row->jobId);
            txtJobDscrptn->setPlainText(row->description);
            txtCont->setText(row->contractor);
            txtEng->setText(row->engineer);
            txtJobInfo->setPlainText(row->info);
            setStatusPanelText(QStringLiteral("Edit Job Header"));
            // The ID is the key of the stored row; SaveRecord rechecks a typed ID only while this
            // box is enabled.
            txtJobID->setEnabled(false);
            setScheduleVisible(true);
            editedJob_ = row->jobId;
            // An existing job is never a new-job task's own header.
            forgetNewJobHeader(row->jobId);
        } else {
            setStatusPanelText(QStringLiteral("Create New Job Header"));
            if (const auto user = store.defaultNames()) {
                txtCont->setText(user->contractor);
                txtEng->setText(user->engineer);
            }
            setScheduleVisible(false);
        }
    });
    // Reset after the block because filling the boxes can fire textChanged, and so that even a
    // failed Load starts unchanged.
    changed_ = false;
}

void frmJobHeader::closeDeleted(platform::Form& self) {
    changed_ = false;  // there is no job left to save them into
    StoredTankWindow::closeDeleted(self);
}

void frmJobHeader::onActivate() { setWindowStateVb(Qt::WindowNoState); }
// Leaving the window hides the Schedule menu; Load shows it again only for a job on file.
void frmJobHeader::onDeactivate() { setScheduleVisible(false); }
void frmJobHeader::onResize() { FormResize(cmdCancel, cmdNext, QStringLiteral("BottomRight")); }

// Only empty boxes are filled, so names already typed or loaded are kept.
void frmJobHeader::fillDefaultNames() {
    if (const auto user = jobs::JobHeaderStore().defaultNames()) {
        if (txtEng->text().isEmpty()) txtEng->setText(user->engineer);
        if (txtCont->text().isEmpty()) txtCont->setText(user->contractor);
    }
}

bool frmJobHeader::txtJobID_Validate() {
    // Nothing is checked while no box has changed since Load or the last save, or while
    // ValidateValueEntered fails for the ID box.
    if (!changed_ || !ValidateValueEntered(txtJobID, false)) return true;
    bool ok = true;
    trapErrors(QStringLiteral("frmJobHeader.txtJobID_Validate"), [&] {
        const jobs::JobIdVerdict verdict = jobs::checkNewJobId(txtJobID->text());
        if (const auto refusal = jobs::jobIdRefusal(verdict)) {
            Prompter::instance().msgBox(refusal->text, MsgButtons::OK, MsgIcon::Exclamation, refusal->title);
            txtJobID->setFocus();
            ok = false;
            // A reserved ID stops here; a taken one still gets the default names.
            if (verdict == jobs::JobIdVerdict::Reserved) return;
        }
        fillDefaultNames();
    });
    return ok;
}

bool frmJobHeader::nameBox_Validate(QLineEdit* box, bool engineer) {
    if (!ValidateValueEntered(box, false)) return true;
    bool ok = true;
    trapErrors(QString::fromLatin1(engineer ? "frmJobHeader.txtEng_Validate" : "frmJobHeader.txtCont_Validate"), [&] {
        const jobs::NameList list = engineer ? jobs::NameList::Engineer : jobs::NameList::Contractor;
        jobs::JobHeaderStore store;
        // A name on file passes; an unknown one is added on OK, or on Cancel the focus returns to
        // the box and leaving is refused.
        if (store.nameOnFile(list, box->text())) return;
        const QString question =
            engineer ? QStringLiteral("This engineer is not on file!\n\rAdd it to the Engineer list?")
                     : QStringLiteral("This Contractor is not on file!\n\rAdd it to the Contractor list?");
        if (Prompter::instance().msgBox(question, MsgButtons::OKCancel, MsgIcon::Question, QStringLiteral("New")) ==
            MsgResult::OK) {
            store.addName(list, box->text());
        } else {
            box->setFocus();
            ok = false;
        }
    });
    return ok;
}

void frmJobHeader::findName(bool engineer) {
    trapErrors(QString::fromLatin1(engineer ? "frmJobHeader.cmdFindEng_Click" : "frmJobHeader.cmdFindCont_Click"), [&] {
        // The argument joins the name table and a target with "|", e.g.
        // "tblEngineer|frmJobHeaderEngineer".
        shell::runCommand(QStringLiteral("FillListView"),
                          engineer ? QStringLiteral("tblEngineer|frmJobHeaderEngineer")
                                   : QStringLiteral("tblContractor|frmJobHeaderContractor"));
    });
}

bool frmJobHeader::SaveRecord() {
    // The ID box is checked first, with true where the leave check passes false; a failure returns
    // before anything is written.
    if (!ValidateValueEntered(txtJobID, true)) return false;
    const QString id = txtJobID->text();
    bool saved = false;
    trapErrors(QStringLiteral("frmJobHeader.SaveRecord"), [&] {
        jobs::JobHeaderStore store;
        const bool exists = store.exists(id);
        // An unchanged header already on file writes nothing but counts as saved, so JobID is
        // still written below.
        if (!changed_ && exists) {
            saved = true;
            return;
        }
        // A missing Mode is a new job, as it is for the way on after Next.
        const bool adding = !mode_ || *mode_ == ctx::TaskMode::New;
        // A new job's ID meets the same rule as when the box is left, for saves that skip that
        // check (a typed ID only: an opened job's own header is rewritten).
        if (adding && (!exists || txtJobID->isEnabled())) {
            if (const auto refusal = jobs::jobIdRefusal(jobs::newJobIdVerdict(id, exists))) {
                Prompter::instance().msgBox(refusal->text, MsgButtons::OK, MsgIcon::Exclamation, refusal->title);
                return;
            }
        }
        const jobs::JobHeader header{id, boxText(txtJobDscrptn), txtEng->text(), txtCont->text(), boxText(txtJobInfo)};
        const QDateTime now = QDateTime::currentDateTime();
        // Only a new job not yet on file is inserted and noted as this task's own header; every
        // other accepted save is an update.
        if (adding && !exists) {
            store.insert(header, now);
            noteNewJobHeader(id);
        } else if (!store.update(header, now)) {
            // Another program deleted the job since it was opened: say so as the job search
            // does, and keep what was typed on screen.
            platform::setDefaultCursor();
            Prompter::instance().msgBox(QStringLiteral("Job %1 is no longer on file.").arg(id), MsgButtons::OK,
                                        MsgIcon::Exclamation, QStringLiteral("Enter new job info..."));
            return;
        }
        saved = true;
        // Cleared only after a write, so a refused or failed save leaves the text counted as
        // unsaved.
        changed_ = false;
    });
    // The registry names the job only once its header is on file; without it the next
    // window would act on another job.
    return saved && ctx::JobID.write(id);
}

void frmJobHeader::cmdNext_Click() {
    // The busy cursor is held for the whole step; each message first resets the cursor by hand.
    platform::BusyCursor busy;
    if (txtJobID->text().isEmpty()) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(QStringLiteral("Please enter a Job ID!"), MsgButtons::OK, MsgIcon::Exclamation,
                                    QStringLiteral("Entry Needed"));
        txtJobID->setFocus();
        return;
    }
    // The next window opens for this header's task, whatever task was started since it
    // opened: a new job has no tank yet, so no other job's tank is named.
    const bool adding = !mode_ || *mode_ == ctx::TaskMode::New;
    // Mode New or no Mode opens class selection for a new tank; any other Mode, e.g. edit, opens
    // the tank ID search.
    const QString next = adding ? QStringLiteral("frmClassSelect") : QStringLiteral("frmTankIDSearch");
    // A window kept for another job (No to its question) stops the step before anything is stored.
    if (auto* f = platform::Forms::byName(next);
        f && AskOpenWindow(*f, txtJobID->text(), QString()) == OpenWindowAnswer::Refused)
        return;
    // Saving comes after the question, so a refusal leaves nothing written; a failed save writes
    // no registry values.
    if (!SaveRecord()) return;
    // Mode is written back from mode_, and for a new job TankID is emptied so the next window
    // finds no tank of an older task; either write failing stops the step.
    if ((mode_ && !ctx::Mode.write(*mode_)) || (adding && !ctx::TankID.write(QString()))) return;
    // "1" before Unload keeps onUnload from resetting the status bar; a successful save cleared
    // changed_, so no save question comes either.
    setTag(QStringLiteral("1"));
    // onUnload may cancel, e.g. Cancel at its question, and then the next window is not shown.
    if (!Unload()) return;
    if (auto* f = platform::Forms::byName(next)) ShowForTask(*f);
}

QString frmJobHeader::inputJob() const {
    // txtJobID is null until the controls are built, so an empty ID is given then.
    return txtJobID ? txtJobID->text() : QString();
}

bool frmJobHeader::holdsUnstoredEntries() const {
    // The same condition onUnload uses to ask about saving.
    return txtJobID && !txtJobID->text().isEmpty() && changed_;
}

void frmJobHeader::cmdCancel_Click() {
    ignoreErrors([&] {
        platform::BusyCursor busy;
        // Setting "1" first skips the status bar reset in onUnload, while unsaved text is still
        // asked about.
        setTag(QStringLiteral("1"));
        Unload();
    });
}

void frmJobHeader::onUnload(bool& cancel) {
    ignoreErrors([&] {
        if (!txtJobID->text().isEmpty() && changed_) {
            const MsgResult answer = Prompter::instance().msgBox(
                QStringLiteral("Record has not been saved!\n\rWould you like to save the record?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save?"));
            if (answer == MsgResult::Cancel) {
                cancel = true;
                return;
            }
            // A save that fails keeps the window open, so nothing typed is lost.
            if (answer == MsgResult::Yes && !SaveRecord()) {
                cancel = true;
                return;
            }
        }
        // Tag "0" means the window is closed other than by Next or Cancel; only then is the status
        // bar text reset.
        if (Tag().toDouble() == 0) {
            setTag(QStringLiteral("1"));
            SetStatusBarText();
        }
    });
}
