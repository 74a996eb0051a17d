#include "jobs/ui/frmjobheader.h"

#include "jobs/tanknumbering.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/textboxes.h"
#include "shell/commands.h"
#include "shell/database.h"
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
const platform::FormRegistrar<frmJobHeader> registered("frmJobHeader");

void setScheduleVisible(bool visible) {
    if (auto* m = BrontavikMain::instance()) m->setMenuVisible(QStringLiteral("mnuSchedule"), visible);
}
QString boxText(const QWidget* w) {
    if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->toPlainText();
    return QString();
}
QLabel* label(QWidget* parent, const QString& text, double l, double t, double w, double h) {
    auto* lb = new QLabel(text, parent);
    platform::placeTwips(lb, l, t, w, h);
    return lb;
}
}  // namespace

frmJobHeader::frmJobHeader() : Form(QStringLiteral("frmJobHeader")) {}

void frmJobHeader::createControls() {
    QWidget* b = body();
    setCaption(QStringLiteral("Enter new job info..."));
    setHelpContextId(300);

    FormLabel = new QLabel(QStringLiteral("Enter new job info..."), b);
    FormLabel->setObjectName(QStringLiteral("FormLabel"));
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    FormLabel->setFont(f);
    platform::placeTwips(FormLabel, 120, 90, 5300, 360);

    label(b, QStringLiteral("Job ID"), 120, 630, 1380, 255);
    txtJobID = new QLineEdit(b);
    txtJobID->setObjectName(QStringLiteral("txtJobID"));
    txtJobID->setToolTip(QStringLiteral("Required; Must be Unique"));
    platform::placeTwips(txtJobID, 1560, 585, 3840, 315);

    label(b, QStringLiteral("Job Description"), 120, 1020, 1380, 255);
    txtJobDscrptn = new QPlainTextEdit(b);
    txtJobDscrptn->setObjectName(QStringLiteral("txtJobDscrptn"));
    txtJobDscrptn->setToolTip(QStringLiteral("Optional"));
    txtJobDscrptn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtJobDscrptn->setTabChangesFocus(true);
    platform::placeTwips(txtJobDscrptn, 1560, 990, 3840, 735);

    label(b, QStringLiteral("Engineer"), 120, 1860, 1380, 255);
    txtEng = new QLineEdit(b);
    txtEng->setObjectName(QStringLiteral("txtEng"));
    platform::placeTwips(txtEng, 1560, 1815, 3420, 315);
    cmdFindEng = new QToolButton(b);
    cmdFindEng->setObjectName(QStringLiteral("cmdFindEng"));
    cmdFindEng->setText(QStringLiteral("..."));
    cmdFindEng->setToolTip(QStringLiteral("Search for Engineer"));
    cmdFindEng->setFocusPolicy(Qt::NoFocus);
    platform::placeTwips(cmdFindEng, 5040, 1815, 360, 315);

    label(b, QStringLiteral("Contractor"), 120, 2265, 1380, 255);
    txtCont = new QLineEdit(b);
    txtCont->setObjectName(QStringLiteral("txtCont"));
    platform::placeTwips(txtCont, 1560, 2220, 3420, 315);
    cmdFindCont = new QToolButton(b);
    cmdFindCont->setObjectName(QStringLiteral("cmdFindCont"));
    cmdFindCont->setText(QStringLiteral("..."));
    cmdFindCont->setToolTip(QStringLiteral("Search for Contractor"));
    cmdFindCont->setFocusPolicy(Qt::NoFocus);
    platform::placeTwips(cmdFindCont, 5040, 2220, 360, 315);

    label(b, QStringLiteral("Job Info"), 120, 2670, 1380, 255);
    txtJobInfo = new QPlainTextEdit(b);
    txtJobInfo->setObjectName(QStringLiteral("txtJobInfo"));
    txtJobInfo->setToolTip(QStringLiteral("Optional"));
    txtJobInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtJobInfo->setTabChangesFocus(true);
    platform::placeTwips(txtJobInfo, 1560, 2625, 3840, 1215);

    cmdNext = new QPushButton(QStringLiteral("&Next"), b);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setProperty("helpContextId", 104);
    platform::placeTwips(cmdNext, 2940, 4380, 1155, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), b);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setProperty("helpContextId", 104);
    platform::placeTwips(cmdCancel, 4230, 4380, 1155, 375);
    setCausesValidation(cmdCancel, false);

    setTabOrder(txtJobID, txtJobDscrptn);
    setTabOrder(txtJobDscrptn, txtEng);
    setTabOrder(txtEng, txtCont);
    setTabOrder(txtCont, txtJobInfo);
    setTabOrder(txtJobInfo, cmdNext);
    setTabOrder(cmdNext, cmdCancel);

    platform::selectAllOnFocus(txtJobID, true);
    platform::selectAllOnFocus(txtJobDscrptn, true);
    platform::selectAllOnFocus(txtEng);
    platform::selectAllOnFocus(txtCont);
    platform::selectAllOnFocus(txtJobInfo, false);
    // A click into the job info box selects its text, its focus does not.
    connect(txtJobInfo, &QPlainTextEdit::selectionChanged, this, [] {});

    auto mark = [this] { changed_ = true; };
    connect(txtJobID, &QLineEdit::textChanged, this, mark);
    connect(txtJobDscrptn, &QPlainTextEdit::textChanged, this, mark);
    connect(txtJobInfo, &QPlainTextEdit::textChanged, this, mark);
    // A changed engineer or contractor is part of the header too.
    connect(txtEng, &QLineEdit::textChanged, this, mark);
    connect(txtCont, &QLineEdit::textChanged, this, mark);

    setLeaveCheck(txtJobID, [this] { return txtJobID_Validate(); });
    setLeaveCheck(txtEng, [this] { return nameBox_Validate(txtEng, true); });
    setLeaveCheck(txtCont, [this] { return nameBox_Validate(txtCont, false); });

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFindEng, &QToolButton::clicked, this, [this] { findName(true); });
    connect(cmdFindCont, &QToolButton::clicked, this, [this] { findName(false); });
}

void frmJobHeader::onLoad() {
    trapErrors(QStringLiteral("frmJobHeader.Load"), [&] {
        setTwipsSize(5745, 5430);
        CenterInMainWindow(*this);
        setWindowStateVb(Qt::WindowNoState);
        setTag(QStringLiteral("0"));
        {
            platform::Connection cn(dbConnection(QStringLiteral("User")));
            platform::setMaxLength(txtJobID, cn.definedSize(QStringLiteral("tblJobHeader"), QStringLiteral("JobID")));
            platform::setMaxLength(txtJobDscrptn,
                                   cn.definedSize(QStringLiteral("tblJobHeader"), QStringLiteral("JobDscrptn")));
            platform::setMaxLength(txtEng, cn.definedSize(QStringLiteral("tblJobHeader"), QStringLiteral("Engineer")));
            platform::setMaxLength(txtCont,
                                   cn.definedSize(QStringLiteral("tblJobHeader"), QStringLiteral("Contractor")));
            platform::setMaxLength(txtJobInfo, cn.definedSize(QStringLiteral("tblJobHeader"), QStringLiteral("JobInfo")));
        }
        const auto jobID = contextValueIfPresent(QStringLiteral("JobID"));
        if (!jobID) {
            changed_ = false;
            return;
        }
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        if (const auto row = cn.first(QStringLiteral("SELECT * FROM tblJobHeader WHERE JobID = ?"), {*jobID})) {
            txtJobID->setText(platform::textOf(*row, QStringLiteral("JobID")));
            txtJobDscrptn->setPlainText(platform::textOf(*row, QStringLiteral("JobDscrptn")));
            txtCont->setText(platform::textOf(*row, QStringLiteral("Contractor")));
            txtEng->setText(platform::textOf(*row, QStringLiteral("Engineer")));
            txtJobInfo->setPlainText(platform::textOf(*row, QStringLiteral("JobInfo")));
            setStatusPanelText(QStringLiteral("Edit Job Header"));
            txtJobID->setEnabled(false);
            setScheduleVisible(true);
            // An existing job is never the new-job task's own header.
            forgetNewJobHeader();
        } else {
            setStatusPanelText(QStringLiteral("Create New Job Header"));
            if (const auto user = cn.first(QStringLiteral("SELECT * FROM tblUser"))) {
                txtCont->setText(platform::textOf(*user, QStringLiteral("DefaultContractor")));
                txtEng->setText(platform::textOf(*user, QStringLiteral("DefaultEngineer")));
            }
            setScheduleVisible(false);
        }
    });
    changed_ = false;
}

void frmJobHeader::onActivate() { setWindowStateVb(Qt::WindowNoState); }
void frmJobHeader::onDeactivate() { setScheduleVisible(false); }
void frmJobHeader::onResize() { FormResize(cmdCancel, cmdNext, QStringLiteral("BottomRight")); }

void frmJobHeader::fillDefaultNames() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    if (const auto user = cn.first(QStringLiteral("SELECT * FROM tblUser"))) {
        if (txtEng->text().isEmpty()) txtEng->setText(platform::textOf(*user, QStringLiteral("DefaultEngineer")));
        if (txtCont->text().isEmpty()) txtCont->setText(platform::textOf(*user, QStringLiteral("DefaultContractor")));
    }
}

bool frmJobHeader::txtJobID_Validate() {
    if (!changed_ || !ValidateValueEntered(txtJobID, false)) return true;
    bool ok = true;
    trapErrors(QStringLiteral("frmJobHeader.txtJobID_Validate"), [&] {
        const QString id = txtJobID->text();
        if (id == QLatin1String("CONVERT")) {
            Prompter::instance().msgBox(
                QStringLiteral("This JobID is reserved for system use!\n\rPlease enter another value."),
                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
            txtJobID->setFocus();
            ok = false;
            return;
        }
        {
            platform::Connection cn(dbConnection(QStringLiteral("User")));
            if (cn.first(QStringLiteral("SELECT JobID FROM tblJobHeader WHERE JobID = ?"), {id})) {
                Prompter::instance().msgBox(
                    QStringLiteral("This job ID all ready exists!\n\rPlease change the entry"), MsgButtons::OK,
                    MsgIcon::Exclamation, QStringLiteral("Duplicate Entry!"));
                txtJobID->setFocus();
                ok = false;
            }
        }
        fillDefaultNames();
    });
    return ok;
}

bool frmJobHeader::nameBox_Validate(QLineEdit* box, bool engineer) {
    if (!ValidateValueEntered(box, false)) return true;
    bool ok = true;
    trapErrors(QString::fromLatin1(engineer ? "frmJobHeader.txtEng_Validate" : "frmJobHeader.txtCont_Validate"), [&] {
        const QString table = engineer ? QStringLiteral("tblEngineer") : QStringLiteral("tblContractor");
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        // The table name comes from the two fixed names above, never from input.
        if (cn.first(QStringLiteral("SELECT * FROM %1 WHERE fldName = ?").arg(table), {box->text()})) return;
        const QString question =
            engineer ? QStringLiteral("This engineer is not on file!\n\rAdd it to the Engineer list?")
                     : QStringLiteral("This Contractor is not on file!\n\rAdd it to the Contractor list?");
        if (Prompter::instance().msgBox(question, MsgButtons::OKCancel, MsgIcon::Question, QStringLiteral("New")) ==
            MsgResult::OK) {
            cn.exec(QStringLiteral("INSERT INTO %1 (fldName) VALUES (?)").arg(table), {box->text()});
        } else {
            box->setFocus();
            ok = false;
        }
    });
    return ok;
}

void frmJobHeader::findName(bool engineer) {
    trapErrors(QString::fromLatin1(engineer ? "frmJobHeader.cmdFindEng_Click" : "frmJobHeader.cmdFindCont_Click"), [&] {
        shell::runCommand(QStringLiteral("FillListView"),
                          engineer ? QStringLiteral("tblEngineer|frmJobHeaderEngineer")
                                   : QStringLiteral("tblContractor|frmJobHeaderContractor"));
    });
}

bool frmJobHeader::SaveRecord() {
    if (!ValidateValueEntered(txtJobID, true)) return false;
    const QString id = txtJobID->text();
    bool saved = false;
    trapErrors(QStringLiteral("frmJobHeader.SaveRecord"), [&] {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        const bool exists = cn.first(QStringLiteral("SELECT JobID FROM tblJobHeader WHERE JobID = ?"), {id}).has_value();
        if (!changed_ && exists) {
            saved = true;
            return;
        }
        // A missing Mode is a new job, as it is for the way on after Next.
        const auto mode = contextValueIfPresent(QStringLiteral("Mode"));
        const bool adding = !mode || *mode == QLatin1String("New");
        if (adding && !exists) {
            // The same refusals as when the box is left, for saves that skip that check.
            if (id == QLatin1String("CONVERT")) {
                Prompter::instance().msgBox(
                    QStringLiteral("This JobID is reserved for system use!\n\rPlease enter another value."),
                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
                return;
            }
            cn.exec(QStringLiteral("INSERT INTO tblJobHeader (JobID, JobDscrptn, Engineer, Contractor, JobInfo, "
                                   "DateCreated) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, boxText(txtJobDscrptn), txtEng->text(), txtCont->text(), boxText(txtJobInfo),
                     QDateTime::currentDateTime().toString(Qt::ISODate)});
            noteNewJobHeader(id);
        } else if (adding && exists && txtJobID->isEnabled()) {
            // A new job may not take the ID of one on file.
            Prompter::instance().msgBox(QStringLiteral("This job ID all ready exists!\n\rPlease change the entry"),
                                        MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Duplicate Entry!"));
            return;
        } else {
            const QSqlQuery q = cn.exec(
                QStringLiteral("UPDATE tblJobHeader SET JobDscrptn = ?, Engineer = ?, Contractor = ?, JobInfo = ?, "
                               "DateCreated = ? WHERE JobID = ?"),
                {boxText(txtJobDscrptn), txtEng->text(), txtCont->text(), boxText(txtJobInfo),
                 QDateTime::currentDateTime().toString(Qt::ISODate), id});
            if (q.numRowsAffected() < 1)
                throw platform::Error(3021, QStringLiteral("Either BOF or EOF is True, or the current record has "
                                                           "been deleted. Requested operation requires a current "
                                                           "record."));
        }
        saved = true;
        changed_ = false;
    });
    // The registry names the job only once its header is on file; without it the next
    // window would act on another job.
    return saved && setContextValue(QStringLiteral("JobID"), id);
}

void frmJobHeader::cmdNext_Click() {
    platform::BusyCursor busy;
    if (txtJobID->text().isEmpty()) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(QStringLiteral("Please enter a Job ID!"), MsgButtons::OK, MsgIcon::Exclamation,
                                    QStringLiteral("Entry Needed"));
        txtJobID->setFocus();
        return;
    }
    if (!SaveRecord()) return;
    setTag(QStringLiteral("1"));
    if (!Unload()) return;
    const auto mode = contextValueIfPresent(QStringLiteral("Mode"));
    const QString next = (!mode || *mode == QLatin1String("New")) ? QStringLiteral("frmClassSelect")
                                                                   : QStringLiteral("frmTankIDSearch");
    if (auto* f = platform::Forms::byName(next)) ShowForTask(*f);
}

void frmJobHeader::cmdCancel_Click() {
    ignoreErrors([&] {
        platform::BusyCursor busy;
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
        if (Tag().toDouble() == 0) {
            setTag(QStringLiteral("1"));
            SetStatusBarText();
        }
    });
}
