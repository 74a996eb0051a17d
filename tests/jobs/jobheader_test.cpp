/*
 * Qt tests that drive the job header window, the application choice window and the main window's
 * New Job menu against the database. Each slot builds a TestFixture and seeds tables through the
 * small helpers below, which each open a "User" connection. It then works the forms through the
 * Forms registry, clicks, focus moves and direct slot calls. Results are checked in prompter
 * messages, header rows, the registry context (ctx::JobID, ctx::Mode, ctx::TankClass) and status
 * pane 1. FileWriteFault scopes make writes fail only while they are alive, so a step can be
 * retried once the scope ends.
 */
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "jobs/ui/frmclassselect.h"
#include "jobs/ui/frmjobheader.h"
#include "jobs/tanknumbering.h"
#include "platform/filewriter.h"
#include "platform/ui/textboxes.h"
#include "shell/database.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/windowgeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>

using platform::Connection;
using platform::Forms;
using platform::MsgResult;

namespace {
// A probe for the window the job header opens next.
class frmTankIDSearch : public platform::Form {
public:
    frmTankIDSearch() : Form("frmTankIDSearch") {}
};
class frmJobConditions : public platform::Form {
public:
    frmJobConditions() : Form("frmJobConditions") {}
    // Filled in onLoad, so it keeps the TankClass context value from the moment the window loaded,
    // not from when the test reads it.
    QString tankClassAtLoad;

protected:
    void onLoad() override { tankClassAtLoad = ctx::TankClass.text(); }
};
// Registered under the names that isOpen and Forms::get look up, so the tests can see when the
// code under test opens these windows.
const platform::FormRegistrar<frmTankIDSearch> r1("frmTankIDSearch");
const platform::FormRegistrar<frmJobConditions> r2("frmJobConditions");

// Returns the first header row for the bound ID, or an empty optional; its bool conversion doubles
// as an existence check.
std::optional<QSqlRecord> header(const QString& id) {
    Connection cn(dbConnection("User"));
    return cn.first("SELECT * FROM tblJobHeader WHERE JobID = ?", {id});
}
// Runs a scalar query and converts the result to int; every caller passes a COUNT(*) query.
int count(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql, binds).toInt();
}
// Values are always bound, so seeds with apostrophes such as O'Neil go in without any quoting.
void exec(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}
// True only when the form is registered and loaded; a form that is found but unloaded counts as
// closed.
bool isOpen(const char* name) {
    auto* f = Forms::find(name);
    return f && f->isLoaded();
}

// Opens the header the way the New Job menu does, then puts focus in the job ID box so a later
// leave() or Tab starts from there.
frmJobHeader& openNew(TestFixture&) {
    BrontavikMain::instance()->mnuNewJob_Click();
    auto& f = Forms::get<frmJobHeader>();
    f.txtJobID->setFocus();
    return f;
}
// Leaves the job ID box by clicking into the description: its leave check runs.
void leave(QWidget* box, QWidget* to) {
    // Focus is set first so that the click, 5 pixels into the target, moves focus away from box,
    // which is what runs its leave check.
    box->setFocus();
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(5, 5));
}
}  // namespace

class JobHeaderTest : public QObject {
    Q_OBJECT
private slots:
    // New-job path end to end. Defaults from tblUser fill engineer and contractor without marking
    // the form changed. Next then saves every field, keeps the typed case in ctx::JobID, closes
    // the header and opens the class choice labelled with the ID. Every value carries an
    // apostrophe, so quoted text must round-trip unchanged.
    void newJobWithDefaultsAndApostrophes() {
        TestFixture fx;
        exec("INSERT INTO tblUser (DefaultEngineer, DefaultContractor) VALUES (?, ?)", {"Eng O'Neil", "Cont D'Arcy"});
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Eng O'Neil"});
        exec("INSERT INTO tblContractor (fldName) VALUES (?)", {"Cont D'Arcy"});
        ctx::JobID.write("");
        Forms::get<frmJobHeader>().Show();
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Create New Job Header"));
        Forms::get<frmJobHeader>().Unload();
        auto& f = openNew(fx);
        QCOMPARE(f.txtEng->text(), QString("Eng O'Neil"));
        QCOMPARE(f.txtCont->text(), QString("Cont D'Arcy"));
        QVERIFY(!f.changed());
        // The job ID box accepts at most 50 characters.
        QCOMPARE(platform::maxLength(f.txtJobID), 50);
        f.txtJobID->setText("Smith's Tower");
        f.txtJobDscrptn->setPlainText("It's tall");
        f.txtJobInfo->setPlainText("Owner's info");
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QVERIFY(fx.prompter().messages().isEmpty());
        // Looked up in lower case, so finding the row relies on the database matching JobID
        // without regard to case, while the context keeps the typed case.
        const auto row = header("smith's tower");
        QVERIFY(row);
        QCOMPARE(platform::textOf(*row, "JobDscrptn"), QString("It's tall"));
        QCOMPARE(platform::textOf(*row, "Engineer"), QString("Eng O'Neil"));
        QCOMPARE(platform::textOf(*row, "Contractor"), QString("Cont D'Arcy"));
        QCOMPARE(platform::textOf(*row, "JobInfo"), QString("Owner's info"));
        QVERIFY(!platform::textOf(*row, "DateCreated").isEmpty());
        QCOMPARE(ctx::JobID.text(), QString("Smith's Tower"));
        QVERIFY(!f.isLoaded());
        QVERIFY(isOpen("frmClassSelect"));
        QCOMPARE(Forms::get<frmClassSelect>().lblJobID->text(), QString("Smith's Tower"));
    }

    // Leaving the ID box runs its checks. CONVERT in any case is reserved, and an ID equal to an
    // existing one apart from case is a duplicate. Each refusal shows its own message and title
    // and puts focus back in the box. "Convert job" passes, so only the whole ID counts as
    // reserved.
    void reservedAndDuplicateIdsAreRefusedWhenLeft() {
        TestFixture fx;
        exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {"Existing"});
        exec("INSERT INTO tblUser (DefaultEngineer) VALUES (?)", {"Default Eng"});
        auto& f = openNew(fx);
        // Cleared here, yet the engineer reads "Default Eng" again after the duplicate refusal
        // below.
        f.txtEng->clear();
        f.txtJobID->setText("CONVERT");
        leave(f.txtJobID, f.txtJobDscrptn);
        QCOMPARE(fx.prompter().messages(),
                 QStringList{"This JobID is reserved for system use!\n\rPlease enter another value."});
        QCOMPARE(fx.prompter().prompts.last().title, QString("Error"));
        QVERIFY(f.txtJobID->hasFocus());
        fx.prompter().clear();
        // "EXISTING" is a duplicate of "Existing".
        f.txtJobID->setText("EXISTING");
        leave(f.txtJobID, f.txtJobDscrptn);
        QCOMPARE(fx.prompter().messages(), QStringList{"This job ID all ready exists!\n\rPlease change the entry"});
        QCOMPARE(fx.prompter().prompts.last().title, QString("Duplicate Entry!"));
        QVERIFY(f.txtJobID->hasFocus());
        QCOMPARE(f.txtEng->text(), QString("Default Eng"));  // defaults still filled
        fx.prompter().clear();
        // The reserved word in another case is the conversion job all the same.
        f.txtJobID->setText("convert");
        leave(f.txtJobID, f.txtJobDscrptn);
        QCOMPARE(fx.prompter().messages(),
                 QStringList{"This JobID is reserved for system use!\n\rPlease enter another value."});
        fx.prompter().clear();
        f.txtJobID->setText("Convert job");
        leave(f.txtJobID, f.txtJobDscrptn);
        QVERIFY(fx.prompter().messages().isEmpty());
    }

    // Calls SaveRecord directly, so these refusals do not depend on the leave check having run;
    // after all three refused IDs the table still holds one row with its first description.
    void saveRepeatsTheRefusalsAndNextStops() {
        TestFixture fx;
        exec("INSERT INTO tblJobHeader (JobID, JobDscrptn) VALUES (?, ?)", {"Taken", "first"});
        auto& f = openNew(fx);
        // Straight to Next without leaving the box: the save itself refuses.
        f.txtJobID->setText("CONVERT");
        QVERIFY(!f.SaveRecord());
        f.txtJobID->setText("Convert");
        QVERIFY(!f.SaveRecord());
        f.txtJobID->setText("taken");
        QVERIFY(!f.SaveRecord());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 1);
        QCOMPARE(platform::textOf(*header("Taken"), "JobDscrptn"), QString("first"));
        // The close box's "Save?" path cannot add it either: the window stays open.
        fx.prompter().clear();
        // Yes answers the save question that the ControlMenu unload asks; because the save is
        // refused, Unload returns false and the window stays loaded.
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(!f.Unload(platform::UnloadMode::ControlMenu));
        QVERIFY(f.isLoaded());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 1);
        // A failed save keeps Next on the window, and the registry JobID unnamed.
        ctx::JobID.write("");
        f.cmdNext_Click();
        QVERIFY(f.isLoaded());
        QVERIFY(!isOpen("frmClassSelect"));
        QCOMPARE(ctx::JobID.text(), QString());
    }

    // Showing the header straight from Forms, without the New Job menu, fills no default engineer
    // and leaves status pane 1 as it was set.
    void withoutJobIdTheWindowOpensBlank() {
        TestFixture fx;
        exec("INSERT INTO tblUser (DefaultEngineer) VALUES (?)", {"Default Eng"});
        BrontavikMain::instance()->setStatusText(1, "before");
        auto& f = Forms::get<frmJobHeader>();
        f.Show();
        QCOMPARE(f.txtEng->text(), QString());
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("before"));
    }

    // Next with an empty ID prompts under "Entry Needed", and the window stays loaded.
    void nextWithoutIdAsksForOne() {
        TestFixture fx;
        auto& f = openNew(fx);
        f.cmdNext_Click();
        QCOMPARE(fx.prompter().messages(), QStringList{"Please enter a Job ID!"});
        QCOMPARE(fx.prompter().prompts.last().title, QString("Entry Needed"));
        QVERIFY(f.isLoaded());
    }

    // Leaving engineer or contractor with a name not in its table asks to add it: OK inserts the
    // name, while Cancel inserts nothing and keeps focus. The count binds the name in lower case,
    // and retyping it in upper case raises nothing, so the name lookup ignores case.
    void unknownNamesAreOfferedForTheList() {
        TestFixture fx;
        auto& f = openNew(fx);
        f.txtEng->setText("New O'Eng");
        // Queued before the leave that raises the question it answers.
        fx.prompter().msgAnswers.enqueue(MsgResult::OK);
        leave(f.txtEng, f.txtJobInfo);
        QCOMPARE(fx.prompter().messages(), QStringList{"This engineer is not on file!\n\rAdd it to the Engineer list?"});
        QCOMPARE(fx.prompter().prompts.last().title, QString("New"));
        QCOMPARE(count("SELECT COUNT(*) FROM tblEngineer WHERE fldName = ?", {"new o'eng"}), 1);
        // Cancel keeps the focus in the box and adds nothing.
        fx.prompter().clear();
        f.txtCont->setText("Nobody");
        fx.prompter().msgAnswers.enqueue(MsgResult::Cancel);
        leave(f.txtCont, f.txtJobInfo);
        QCOMPARE(fx.prompter().messages().size(), 1);
        QVERIFY(f.txtCont->hasFocus());
        QCOMPARE(count("SELECT COUNT(*) FROM tblContractor"), 0);
        // A name on the list, and an empty box, raise no question.
        fx.prompter().clear();
        f.txtEng->setText("NEW O'ENG");
        leave(f.txtEng, f.txtJobInfo);
        f.txtCont->clear();
        leave(f.txtCont, f.txtJobInfo);
        QVERIFY(fx.prompter().messages().isEmpty());
    }

    // Edit mode on an existing JobID disables the ID box, shows "Edit Job Header" and makes
    // mnuSchedule visible. Changing only the engineer marks the form changed. Next updates the
    // same row instead of adding one, stamps a later DateCreated and opens frmTankIDSearch rather
    // than the class choice.
    void editingUpdatesTheHeaderAndAChangedEngineerIsSaved() {
        TestFixture fx;
        exec("INSERT INTO tblJobHeader (JobID, JobDscrptn, Engineer, DateCreated) VALUES (?, ?, ?, ?)",
             {"Old", "desc", "Eng A", "2001-01-01T00:00:00"});
        exec("INSERT INTO tblEngineer (fldName) VALUES (?), (?)", {"Eng A", "Eng B"});
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("Old");
        auto& f = Forms::get<frmJobHeader>();
        f.Show();
        QVERIFY(!f.txtJobID->isEnabled());
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Edit Job Header"));
        QVERIFY(BrontavikMain::instance()->isMenuVisible("mnuSchedule"));
        QVERIFY(!f.changed());
        f.txtEng->setText("Eng B");  // only the engineer changes
        QVERIFY(f.changed());
        f.cmdNext_Click();
        const auto row = header("Old");
        QCOMPARE(platform::textOf(*row, "Engineer"), QString("Eng B"));
        // The timestamps are ISO strings, so string order matches time order and a fresh save
        // sorts after the seeded value.
        QVERIFY(platform::textOf(*row, "DateCreated") > QString("2001-01-01T00:00:00"));
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 1);
        QVERIFY(isOpen("frmTankIDSearch"));
    }

    // With settings that cannot be written, Spec a new job must not open the previous
    // job ("OLD") for editing, and a step whose context write fails goes no further.
    void aFailedSettingsWriteStopsTheStep() {
        TestFixture fx;
        exec("INSERT INTO tblJobHeader (JobID, JobDscrptn) VALUES (?, ?)", {"OLD", "old description"});
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("OLD");
        {
            // Inside this scope writes fail with EROFS, and the one prompt shown carries its
            // system text "Read-only file system".
            platform::FileWriteFault readOnly(0, EROFS);
            BrontavikMain::instance()->mnuNewJob_Click();
        }
        QVERIFY(!isOpen("frmJobHeader"));
        QCOMPARE(fx.prompter().messages().size(), 1);
        QVERIFY2(fx.prompter().messages().first().contains("Read-only file system"),
                 qPrintable(fx.prompter().messages().first()));
        // Mode is still Edit and the old job is untouched, so the menu stopped before switching to
        // a new job, and no error report was filed.
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
        QCOMPARE(platform::textOf(*header("OLD"), "JobDscrptn"), QString("old description"));
        QVERIFY(fx.errorReports().isEmpty());

        // A new job whose ID cannot be recorded stays in its header window.
        fx.prompter().clear();
        auto& f = openNew(fx);
        QVERIFY(f.txtJobID->isEnabled());
        f.txtJobID->setText("NEW");
        f.txtJobDscrptn->setPlainText("new description");
        {
            // Without an errno the fault shows as "No space left on device", as the check below
            // expects; the header save and the context write then stay undone.
            platform::FileWriteFault full(0);
            f.cmdNext_Click();
        }
        QVERIFY(f.isLoaded());
        QVERIFY(!isOpen("frmClassSelect"));
        QCOMPARE(fx.prompter().messages().size(), 1);
        QVERIFY(fx.prompter().messages().first().contains("No space left on device"));
        QCOMPARE(ctx::JobID.text(), QString());
        QCOMPARE(platform::textOf(*header("OLD"), "JobDscrptn"), QString("old description"));
        // Once the disk has room the same Next goes on.
        f.cmdNext_Click();
        QVERIFY(isOpen("frmClassSelect"));
        QCOMPARE(ctx::JobID.text(), QString("NEW"));

        // The application choice that cannot be recorded keeps the choice window.
        {
            platform::FileWriteFault full(0);
            // Choosing an application writes the tank class to the context; while the fault is
            // alive, the choice window stays and a second message appears.
            Forms::get<frmClassSelect>().chooseApplication(AppNameExpansion(), "frmJobConditions");
        }
        QVERIFY(isOpen("frmClassSelect"));
        QVERIFY(!isOpen("frmJobConditions"));
        QCOMPARE(fx.prompter().messages().size(), 2);
    }

    // A NUL pasted into the Job ID never reaches the database or the settings.
    void controlCharactersPastedIntoTheJobIdAreRefused() {
        TestFixture fx;
        auto& f = openNew(fx);
        // The clipboard holds JOB, a NUL, 42 and an ESC; the box drops both control characters on
        // paste, leaving JOB42.
        QApplication::clipboard()->setText(QString("JOB") + QChar(0) + "42\x1b");
        f.txtJobID->setFocus();
        // Selecting all first makes the paste replace whatever the box held.
        f.txtJobID->selectAll();
        f.txtJobID->paste();
        QCOMPARE(f.txtJobID->text(), QString("JOB42"));
        f.cmdNext_Click();
        QVERIFY(header("JOB42"));
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 1);
        QCOMPARE(ctx::JobID.text(), QString("JOB42"));
    }

    // Tab selects the whole text of the job ID, the description, the engineer and the
    // contractor; the job info selects it on a click only, so neither Tab nor the window
    // coming back lets one key wipe the notes.
    void jobInfoSelectsItsTextOnAClickOnly() {
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Eng A"});
        exec("INSERT INTO tblContractor (fldName) VALUES (?)", {"Cont B"});
        auto& f = openNew(fx);
        f.txtJobID->setText("J1");
        f.txtJobDscrptn->setPlainText("Desc");
        f.txtEng->setText("Eng A");
        f.txtCont->setText("Cont B");
        f.txtJobInfo->setPlainText("Owner's notes");
        // A line edit reports its own selection; any other box is taken to be a QPlainTextEdit and
        // its cursor is asked.
        const auto selected = [](QWidget* box) {
            if (auto* le = qobject_cast<QLineEdit*>(box)) return le->hasSelectedText();
            return qobject_cast<QPlainTextEdit*>(box)->textCursor().hasSelection();
        };
        // Each pair is the box Tab must reach next, starting from the job ID box, and whether it
        // must arrive with its text selected; the array follows the tab order.
        const std::pair<QWidget*, bool> steps[] = {
            {f.txtJobDscrptn, true}, {f.txtEng, true}, {f.txtCont, true}, {f.txtJobInfo, false}};
        for (const auto& [box, selects] : steps) {
            walk::tab();
            QCOMPARE(walk::focused(), "frmJobHeader." + box->objectName());
            QVERIFY2(selected(box) == selects, qPrintable(box->objectName()));
        }
        QVERIFY(fx.prompter().messages().isEmpty());
        // Another window over it and back.
        QVERIFY(walk::menu("mnuAboutSub"));
        QCOMPARE(walk::activeWindow(), "frmAbout");
        walk::key(Qt::Key_Escape);
        QCOMPARE(walk::activeWindow(), "frmJobHeader");
        QCOMPARE(walk::focused(), "frmJobHeader.txtJobInfo");
        QVERIFY(!selected(f.txtJobInfo));
        walk::key(Qt::Key_End);
        walk::keys("!");
        QCOMPARE(f.txtJobInfo->toPlainText(), "Owner's notes!");
        // A click selects it all.
        QTest::mouseClick(f.txtJobInfo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Lets pending events run, so any select-all that follows the click has happened before
        // the check.
        walk::settle();
        QVERIFY(selected(f.txtJobInfo));
        QCOMPARE(f.txtJobInfo->textCursor().selectedText(), "Owner's notes!");
    }

    // With a window behind that writes no step of its own; once no window is left, the
    // version text shows whichever way the header closed.
    void closeBoxRestoresStatusCancelDoesNot() {
        TestFixture fx;
        auto& main = *BrontavikMain::instance();
        // frmTankIDSearch stays open behind the header for the first two closes, and is then
        // unloaded so that no window is left for the third.
        Forms::get<frmTankIDSearch>().Show();
        auto& f = openNew(fx);
        main.setStatusText(1, "kept");
        // Cancel with another window still open leaves status pane 1 as it was; the close box
        // below replaces it even then.
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        QVERIFY(!f.isLoaded());
        QCOMPARE(main.statusText(1), QString("kept"));
        // openNew returns the same frmJobHeader instance from Forms::get, so f refers to the
        // reopened window.
        openNew(fx);
        main.setStatusText(1, "kept");
        f.subWindow()->close();
        QVERIFY(!f.isLoaded());
        QVERIFY(main.statusText(1) != QString("kept"));
        QVERIFY(Forms::get<frmTankIDSearch>().Unload());
        openNew(fx);
        main.setStatusText(1, "kept");
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        // With no other window left, Cancel sets the version text.
        QCOMPARE(main.statusText(1), VersionText());
        // Cancel at the save question keeps the window open.
        openNew(fx).txtJobID->setText("Typed");
        fx.prompter().msgAnswers.enqueue(MsgResult::Cancel);
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        QVERIFY(f.isLoaded());
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
    }

    // Each row gives the tool button's name, the tank class it must write to the context and the
    // window it opens next.
    void applicationButtonsWriteTankClass_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("window");
        QTest::newRow("EXP") << "cmdEXP" << "Expansion Tank" << "frmJobConditions";
        QTest::newRow("THM") << "cmdTHM" << "Thermal Expansion Tank" << "frmJobConditions";
        QTest::newRow("HYD") << "cmdHYD" << "Hydropneumatic Tank" << "frmJobConditions";
        QTest::newRow("ZQT") << "cmdZQT" << "Shock Arrestor Tank" << "frmJobConditionsZQT";
        QTest::newRow("GMP") << "cmdGMP" << "Glycol Make-up Package" << "frmGMPSelect";
    }
    void applicationButtonsWriteTankClass() {
        QFETCH(QString, button);
        QFETCH(QString, tankClass);
        QFETCH(QString, window);
        TestFixture fx;
        ctx::JobID.write("J");
        auto& f = Forms::get<frmClassSelect>();
        f.Show();
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Select application"));
        QTest::mouseClick(f.findChild<QToolButton*>(button), Qt::LeftButton);
        QCOMPARE(ctx::TankClass.text(), tankClass);
        QVERIFY(!f.isLoaded());
        // Only the frmJobConditions rows check the next window; they use the probe's class
        // captured at load, which shows the class was written before that window loaded.
        if (window == "frmJobConditions") {
            QVERIFY(isOpen("frmJobConditions"));
            QCOMPARE(Forms::get<frmJobConditions>().tankClassAtLoad, tankClass);
        }
    }

    // Cancel at the class choice deletes the header a new job created just before. Closing the
    // class choice for a job already on file with no tanks keeps its header.
    void classSelectCancelRemovesOnlyTheNewEmptyJob() {
        TestFixture fx;
        // The road: a new job's header, then Cancel at the application choice.
        auto& h = openNew(fx);
        h.txtJobID->setText("Fresh");
        h.cmdNext_Click();
        auto& c = Forms::get<frmClassSelect>();
        QVERIFY(c.isLoaded());
        c.cmdCancel_Click();
        QVERIFY(!header("Fresh"));
        // "Add New..." on an existing job whose tanks were all deleted keeps it.
        exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {"Emptied"});
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("Emptied");
        // The header is shown and cancelled in Edit mode and Mode is then set to New, which
        // reaches the class choice for an existing job as "Add New..." does.
        Forms::get<frmJobHeader>().Show();
        Forms::get<frmJobHeader>().cmdCancel_Click();
        ctx::Mode.write(ctx::TaskMode::New);
        c.Show();
        c.subWindow()->close();  // the close box cancels as well
        QVERIFY(header("Emptied"));
    }
};

// Expands to the runner's main for this test class; the moc include supplies the Q_OBJECT code for
// a class defined in a .cpp file.
BRONTAVIK_TEST_MAIN(JobHeaderTest)
#include "jobheader_test.moc"
