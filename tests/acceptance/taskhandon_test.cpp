// Each step goes on with the task it was opened for, walked with two and three jobs as a
// user walks them: the job search hands its job on to the task it was opened for whatever
// task started meanwhile; the windows of a deleted job go with it and a search offers no
// job that is gone; Cancel removes the header of a new job without a tank whichever new
// job was started since; Cancel to a "Save?" question keeps both windows as they were; and
// Exit asks before it drops what was typed into a tank's window.
#include "acceptance/newtankwalk.h"
#include "support/dbdump.h"
#include "support/testmain.h"

#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

using platform::MsgResult;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}

void addJob(const QString& id, const QStringList& tanks = {}) {
    exec("INSERT INTO tblJobHeader (JobID, DateCreated) VALUES (?, '2024-03-05T10:00:00')", {id});
    int no = 0;
    for (const QString& t : tanks)
        exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass, Qty, DateCreated) "
            "VALUES (?, ?, ?, 'RME 300', 'RME', 1, '2024-03-05T10:00:00')",
            {t, id, ++no});
}

bool jobOnFile(const QString& id) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {id}).toInt() == 1;
}

QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return "<not open>";
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* label = f->findChild<QLabel*>(control)) return label->text();
    if (auto* notes = f->findChild<QPlainTextEdit*>(control)) return notes->toPlainText();
    return "<no " + control + ">";
}

QString currentRow(const QString& window, const QString& list) {
    platform::Form* f = walk::window(window);
    auto* lv = f ? f->findChild<QTreeWidget*>(list) : nullptr;
    return lv && lv->currentItem() ? lv->currentItem()->text(0) : QString();
}

using newtank::editToTankList;
using newtank::searchAndPick;

bool deleteWindowFor(const QString& job) {
    return searchAndPick("mnuDeleteJob", job) && walk::press("frmjobsearchdialog", "bttnOK") &&
           walk::isOpen("frmDelete");
}

// Tasks > New with the job ID typed and Next: the application choice of the new job.
bool newJob(const QString& job) {
    return walk::menu("mnuNewJob") && walk::type("frmJobHeader", "txtJobID", job) &&
           walk::click("frmJobHeader", "cmdNext") && walk::isOpen("frmClassSelect");
}

const QList<newtank::Entry> kExpansion = {
    {"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}};
const QList<newtank::Entry> kShock = {{"PipeIndex", "2\" Sch 40"}, {"PipeLength", "100"},    {"FlowRate", "50"},
                                      {"FlowPressure", "40"},      {"StaticPressure", "60"}, {"ShockPressure", "150"}};

// The step of another job that needs a window holding new job kb's unfinished input.
enum class Needs { ConditionsByChoice, ChoiceByHeader, ConditionsByAddMore };

// The boxes of a window, by name, that show what was typed.
QStringList figures(const QString& window, const QStringList& boxes) {
    QStringList out;
    for (const QString& b : boxes) out << text(window, b);
    return out;
}

// What another task does while the search waits for its OK.
enum class Meanwhile { EngineersOpenedAndClosed, ConvertStarted, TankListGoesBack };
// Where the search was opened from.
enum class SearchFrom { EditMenu, DeleteMenu, DeleteWindow };
// The step that opens a window whose open instance asks "Save?".
enum class Asker { ClassSelectGlycol, TankListGlycol, TankListPrevious, SearchOk };

// The deletion window's Entire Job, Yes to the question.
bool deleteWholeJob(TestFixture& fx) {
    fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
    return walk::activate("frmDelete") && walk::click("frmDelete", "optJob") && walk::press("frmDelete", "bttnDelete");
}

// The header open now takes a new job: its ID typed, Next opens that job's application choice.
bool newJobHeaderOpens() {
    return walk::type("frmJobHeader", "txtJobID", "JN") && walk::click("frmJobHeader", "cmdNext") &&
           walk::isOpen("frmClassSelect") && jobOnFile("JN");
}

bool asked(TestFixture& fx, const QString& title) {
    for (const RecordedPrompt& p : fx.prompter().prompts)
        if (p.title == title) return true;
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(SearchFrom)
Q_DECLARE_METATYPE(Asker)
Q_DECLARE_METATYPE(Needs)

class TaskHandOnTest : public QObject {
    Q_OBJECT
private slots:
    // The search hands the job picked on to the task it was opened for: another task
    // started before its OK (or before the deletion window's own Search) does not decide.
    void searchGoesOnWithItsOwnTask_data() {
        QTest::addColumn<SearchFrom>("from");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("edit, engineers") << SearchFrom::EditMenu << Meanwhile::EngineersOpenedAndClosed;
        QTest::newRow("edit, conversion") << SearchFrom::EditMenu << Meanwhile::ConvertStarted;
        QTest::newRow("delete, tank list back") << SearchFrom::DeleteMenu << Meanwhile::TankListGoesBack;
        QTest::newRow("delete window, engineers") << SearchFrom::DeleteWindow << Meanwhile::EngineersOpenedAndClosed;
        QTest::newRow("delete window, tank list") << SearchFrom::DeleteWindow << Meanwhile::TankListGoesBack;
    }
    void searchGoesOnWithItsOwnTask() {
        QFETCH(SearchFrom, from);
        QFETCH(Meanwhile, meanwhile);
        TestFixture fx;
        addJob("J1", {"J1.1"});
        addJob("J2", {"J2.1"});
        addJob("J3");
        if (meanwhile == Meanwhile::TankListGoesBack) QVERIFY(editToTankList("J3"));
        auto anotherTask = [&] {
            switch (meanwhile) {
                case Meanwhile::EngineersOpenedAndClosed:
                    return walk::menu("mnuEngineers") && walk::isOpen("frmEngContMaster") && walk::menu("mnuClose") &&
                           !walk::isOpen("frmEngContMaster");
                case Meanwhile::ConvertStarted:
                    return walk::menu("mnuConvert") && walk::isOpen("frmConvertSteel");
                case Meanwhile::TankListGoesBack:
                    return walk::activate("frmTankIDSearch") && walk::click("frmTankIDSearch", "cmdPrevious") &&
                           text("frmJobHeader", "txtJobID") == "J3";
            }
            return false;
        };
        if (from == SearchFrom::DeleteWindow) {
            QVERIFY(deleteWindowFor("J2"));
            QVERIFY(anotherTask());
            QVERIFY(walk::activate("frmDelete") && walk::press("frmDelete", "bttnSearch"));
            QVERIFY(walk::press("frmjobsearchdialog", "bttnFind") &&
                    walk::pick("frmjobsearchdialog", "lvOptions", "J1"));
        } else {
            QVERIFY(searchAndPick(from == SearchFrom::EditMenu ? "mnuEditJob" : "mnuDeleteJob", "J1"));
            QVERIFY(anotherTask());
        }
        QVERIFY(walk::activate("frmjobsearchdialog") && walk::press("frmjobsearchdialog", "bttnOK"));

        QVERIFY(!walk::isOpen("frmjobsearchdialog"));
        if (from == SearchFrom::EditMenu) {
            QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J1"));
            QCOMPARE(walk::activeWindow(), QString("frmJobHeader"));
        } else {
            QCOMPARE(text("frmDelete", "lblJobID"), QString("J1"));
            QCOMPARE(walk::rows("frmDelete", "lvOptions"), QStringList{"J1.1"});
            QCOMPARE(walk::activeWindow(), QString("frmDelete"));
            // The header the other task opened stays as it was.
            if (meanwhile == Meanwhile::TankListGoesBack) QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J3"));
        }
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The header of a job being edited closes when the job is deleted, also with a change
    // typed (there is nothing left to save it into), and nothing asks or fails after.
    void deletedJobsHeaderGoesWithIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("description typed") << QString("Phase 2");
    }
    void deletedJobsHeaderGoesWithIt() {
        QFETCH(QString, typed);
        TestFixture fx;
        addJob("J1", {"J1.1"});
        addJob("J2");
        QVERIFY(searchAndPick("mnuEditJob", "J1") && walk::press("frmjobsearchdialog", "bttnOK"));
        if (!typed.isEmpty()) QVERIFY(walk::type("frmJobHeader", "txtJobDscrptn", typed));
        QVERIFY(deleteWindowFor("J1"));
        QVERIFY(deleteWholeJob(fx));
        QVERIFY(!jobOnFile("J1"));
        QVERIFY(!walk::isOpen("frmJobHeader"));
        QVERIFY(!asked(fx, "Save?"));
        // Tasks > New opens a fresh header without a question.
        QVERIFY(walk::menu("mnuNewJob"));
        QCOMPARE(text("frmJobHeader", "txtJobID"), QString());
        QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), QString());
        QVERIFY(!asked(fx, "Save?"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // An edit search that still lists a job deleted since says so when it is picked and
    // opens nothing for it; the other jobs go on as before.
    void searchHandsOnOnlyJobsOnFile() {
        TestFixture fx;
        addJob("J1");
        addJob("J2");
        QVERIFY(deleteWindowFor("J1"));
        QVERIFY(searchAndPick("mnuEditJob", "J1"));
        QVERIFY(deleteWholeJob(fx));
        QVERIFY(!jobOnFile("J1"));
        QVERIFY(walk::activate("frmjobsearchdialog") && walk::press("frmjobsearchdialog", "bttnOK"));
        QVERIFY(!walk::isOpen("frmJobHeader"));
        QVERIFY(walk::isOpen("frmjobsearchdialog"));
        QCOMPARE(fx.prompter().prompts.last().text, QString("Job J1 is no longer on file."));
        QCOMPARE(walk::rows("frmjobsearchdialog", "lvOptions"), QStringList{"J2"});
        QVERIFY(walk::pick("frmjobsearchdialog", "lvOptions", "J2") && walk::press("frmjobsearchdialog", "bttnOK"));
        QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J2"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // A tank deleted from the schedule leaves the deletion window open for its job; the
    // tank ticked there stays ticked and is the one deleted.
    void deleteWindowListsOnlyTanksOnFile() {
        TestFixture fx;
        QVERIFY(newtank::startJob("J1", "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass, Qty, DateCreated) "
            "VALUES ('J1.2', 'J1', 2, 'RME 300', 'RME', 1, '2024-03-05T10:00:00')");
        QVERIFY(walk::press("frmResults", "bttnSchedule") && walk::isOpen("frmSchedule"));
        QVERIFY(deleteWindowFor("J1"));
        QCOMPARE(walk::rows("frmDelete", "lvOptions"), (QStringList{"J1.1", "J1.2"}));
        QVERIFY(walk::click("frmDelete", "OptTanks") && walk::tick("frmDelete", "lvOptions", "J1.2"));

        QVERIFY(walk::activate("frmSchedule") && walk::pick("frmSchedule", "lvOptions", 0));
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(walk::press("frmSchedule", "bttnDelete"));
        QCOMPARE(newtank::tankCount("J1"), 1);
        QCOMPARE(walk::rows("frmDelete", "lvOptions"), QStringList{"J1.2"});

        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(walk::activate("frmDelete") && walk::press("frmDelete", "bttnDelete"));
        QCOMPARE(newtank::tankCount("J1"), 0);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // New job JA left at its conditions while new job JB is started: Cancel on JA's
    // conditions, or JA's conditions replaced by JB's (Yes to discard JA), removes JA's
    // header, and its ID can be typed again.
    void cancelRemovesEveryNewJobWithoutTank_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("JB to its results, JA cancelled") << false;
        QTest::newRow("JA's conditions replaced by JB's") << true;
    }
    void cancelRemovesEveryNewJobWithoutTank() {
        QFETCH(bool, replaced);
        TestFixture fx;
        QVERIFY(newJob("JA") && walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "500"));
        QVERIFY(newJob("JB"));
        if (replaced) {
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);  // discard JA
            QVERIFY(walk::click("frmClassSelect", "cmdEXP"));
            QVERIFY(asked(fx, "Discard?"));
            QVERIFY(fx.prompter().prompts.last().text.contains("Job JA "));
            QCOMPARE(text("frmJobConditions", "lblJobID"), QString("JB"));
        } else {
            QVERIFY(walk::click("frmClassSelect", "cmdZQT"));
            QVERIFY(newtank::typeEntries("frmJobConditionsZQT", kShock));
            QVERIFY(newtank::conditionsToResults("frmJobConditionsZQT", "", "frmResultZQT"));
            QVERIFY(walk::activate("frmJobConditions") && walk::click("frmJobConditions", "cmdCancel"));
        }
        QVERIFY(!jobOnFile("JA"));
        QVERIFY(jobOnFile("JB"));
        QVERIFY(newJob("JA"));
        QVERIFY(!asked(fx, "Duplicate Entry!"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // New job kb, its header with a description, its hydropneumatic conditions typed; then
    // a step of another job needs the window that holds kb (its conditions, or its
    // application choice whose closing removes kb). That window comes to the front and the
    // question names kb: No keeps every window and the file as they were, Yes discards kb
    // as its Cancel would and the step goes on for its own job.
    void unfinishedJobIsAskedAbout_data() {
        QTest::addColumn<Needs>("needs");
        QTest::addColumn<MsgResult>("answer");
        for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            const char* a = answer == MsgResult::No ? "No" : "Yes";
            QTest::newRow(qPrintable(QString("ka's choice, %1").arg(a))) << Needs::ConditionsByChoice << answer;
            QTest::newRow(qPrintable(QString("ka's header, %1").arg(a))) << Needs::ChoiceByHeader << answer;
            QTest::newRow(qPrintable(QString("J1's Add More, %1").arg(a))) << Needs::ConditionsByAddMore << answer;
        }
    }
    void unfinishedJobIsAskedAbout() {
        QFETCH(Needs, needs);
        QFETCH(MsgResult, answer);
        TestFixture fx;
        if (needs == Needs::ConditionsByAddMore) {
            QVERIFY(walk::menu("mnuNewJob") && walk::type("frmJobHeader", "txtJobID", "J1") &&
                    walk::click("frmJobHeader", "cmdNext") && walk::click("frmClassSelect", "cmdEXP"));
            QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));
            QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        }
        QVERIFY(walk::menu("mnuNewJob") && walk::type("frmJobHeader", "txtJobID", "kb") &&
                walk::type("frmJobHeader", "txtJobDscrptn", "East wing") && walk::click("frmJobHeader", "cmdNext"));
        const QStringList boxes{"txtTotSysFluid", "txtSOPMin", "txtSOPMax"};
        const QStringList typed{"12.34", "20.5", "40.5"};
        const QString holder = needs == Needs::ChoiceByHeader ? "frmClassSelect" : "frmJobConditions";
        if (holder == "frmJobConditions") {
            QVERIFY(walk::click("frmClassSelect", "cmdHYD"));
            for (int i = 0; i < boxes.size(); ++i) QVERIFY(walk::type(holder, boxes[i], typed[i]));
        }

        // The asking step and the window it is taken in.
        QString asker, job;
        std::function<bool()> step;
        switch (needs) {
            case Needs::ConditionsByChoice:
                QVERIFY(newJob("ka"));
                asker = "frmClassSelect", job = "ka";
                step = [] { return walk::click("frmClassSelect", "cmdEXP"); };
                break;
            case Needs::ChoiceByHeader:
                QVERIFY(walk::menu("mnuNewJob") && walk::type("frmJobHeader", "txtJobID", "ka"));
                asker = "frmJobHeader", job = "ka";
                step = [] { return walk::click("frmJobHeader", "cmdNext"); };
                break;
            case Needs::ConditionsByAddMore:
                QVERIFY(walk::activate("frmResults") && walk::press("frmResults", "bttnAddMore"));
                asker = "frmClassSelect", job = "J1";
                step = [] { return walk::click("frmClassSelect", "cmdEXP"); };
                break;
        }
        const QString fileBefore = dumpDatabase(fx.userDb());
        QString inFrontWhenAsked;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { inFrontWhenAsked = walk::activeWindow(); };
        fx.prompter().msgAnswers.enqueue(answer);
        QVERIFY(step());
        fx.prompter().onPrompt = nullptr;

        QVERIFY(asked(fx, "Discard?"));
        QVERIFY2(fx.prompter().prompts.last().text.startsWith("Job kb "),
                 qPrintable(fx.prompter().prompts.last().text));
        QCOMPARE(inFrontWhenAsked, holder);
        if (answer == MsgResult::No) {
            QCOMPARE(dumpDatabase(fx.userDb()), fileBefore);
            QCOMPARE(text(holder, "lblJobID"), QString("kb"));
            if (holder == "frmJobConditions") QCOMPARE(figures(holder, boxes), typed);
            QCOMPARE(walk::activeWindow(), holder);
            // The asking window stays with its own job.
            QCOMPARE(text(asker, asker == "frmJobHeader" ? "txtJobID" : "lblJobID"), job);
            QVERIFY(jobOnFile("kb"));
            platform::Connection cn(dbConnection("User"));
            QCOMPARE(cn.scalar("SELECT JobDscrptn FROM tblJobHeader WHERE JobID = 'kb'").toString(),
                     QString("East wing"));
        } else {
            QVERIFY(!jobOnFile("kb"));
            QVERIFY(jobOnFile(job));
            const QString next = needs == Needs::ChoiceByHeader ? "frmClassSelect" : "frmJobConditions";
            QCOMPARE(text(next, "lblJobID"), job);
            if (next == "frmJobConditions") QVERIFY(text(next, "txtTotSysFluid") != "12.34");
        }
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Exit (File > Exit, or the main window's close box) with a tank's conditions holding a
    // figure typed and not stored: the conditions come to the front and the question names
    // the job (new job kb, which has no tank and goes with them) or the tank (J1.1 opened
    // for editing). No keeps every window, the figure and the file as they were, and the
    // program runs on; Yes ends it as before, kb removed, J1.1 as it was stored.
    void exitAsksAboutWhatWasEntered_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("new job, File > Exit") << false << false;
        QTest::newRow("new job, close box") << false << true;
        QTest::newRow("stored tank, File > Exit") << true << false;
        QTest::newRow("stored tank, close box") << true << true;
    }
    void exitAsksAboutWhatWasEntered() {
        QFETCH(bool, stored);
        QFETCH(bool, closeBox);
        TestFixture fx;
        if (stored) {
            QVERIFY(newJob("J1") && walk::click("frmClassSelect", "cmdEXP"));
            QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));
            QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
            QVERIFY(newtank::editTank("J1", "J1.1", "frmJobConditions"));
        } else {
            QVERIFY(newJob("kb") && walk::click("frmClassSelect", "cmdEXP"));
        }
        QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "1234.5"));
        QVERIFY(walk::menu("mnuAboutSub"));  // in front at Exit, older or newer than the conditions
        const QString fileBefore = dumpDatabase(fx.userDb());
        auto exit = [&] {
            if (closeBox)
                fx.mainWindow()->close();
            else
                QVERIFY(walk::menu("mnuExit"));
        };

        QString inFrontWhenAsked;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { inFrontWhenAsked = walk::activeWindow(); };
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        exit();
        QVERIFY(asked(fx, "Discard?"));
        const QString question = fx.prompter().prompts.last().text;
        QVERIFY2(question.contains(stored ? "tank J1.1 of job J1" : "Job kb "), qPrintable(question));
        QCOMPARE(inFrontWhenAsked, QString("frmJobConditions"));
        QCOMPARE(fx.endCalls(), 0);
        QCOMPARE(walk::activeWindow(), QString("frmJobConditions"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString("1234.5"));
        QVERIFY(walk::isOpen("frmAbout"));
        if (stored) QVERIFY(walk::isOpen("frmResults"));
        QCOMPARE(dumpDatabase(fx.userDb()), fileBefore);

        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        exit();
        QCOMPARE(fx.endCalls(), 1);
        QVERIFY(!walk::isOpen("frmJobConditions") && !walk::isOpen("frmAbout"));
        if (stored) {
            QCOMPARE(platform::numberOf(*newtank::storedTank("J1.1"), "TotSysVolume"), 500.0);
        } else {
            QVERIFY(!jobOnFile("kb"));
        }
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // A tank's input window left open with a figure typed (not stored) while its results are
    // open: Recalc on the results asks for that window for the same tank, and it comes
    // forward as the user left it; the file still holds the stored figure.
    void recalcKeepsWhatWasTypedForTheSameTank_data() {
        QTest::addColumn<bool>("conversion");
        QTest::newRow("job conditions") << false;
        QTest::newRow("conversion input") << true;
    }
    void recalcKeepsWhatWasTypedForTheSameTank() {
        QFETCH(bool, conversion);
        TestFixture fx;
        const QString job = conversion ? "CONVERT" : "J1", tank = job + ".1";
        const QString input = conversion ? "frmConvertSteel" : "frmJobConditions";
        const QString results = conversion ? "frmResultsConvert" : "frmResults";
        const QString stored = conversion ? "300" : "500", typed = conversion ? "1200" : "2900";
        if (conversion) {
            QVERIFY(walk::menu("mnuConvert") &&
                    newtank::typeEntries(input, {{"txtTotSysFluid", stored}, {"txtSOPMin", "12"}}));
            QVERIFY(newtank::conditionsToResults(input, "OptRWE", results));
        } else {
            QVERIFY(newJob(job) && walk::click("frmClassSelect", "cmdEXP"));
            QVERIFY(newtank::typeEntries(input, kExpansion));
            QVERIFY(newtank::conditionsToResults(input, "OptRME", results));
        }
        QVERIFY(newtank::editTank(job, tank, input));
        QCOMPARE(text(input, "txtTotSysFluid"), stored);
        QVERIFY(walk::type(input, "txtTotSysFluid", typed));

        QVERIFY(walk::activate(results) && walk::press(results, "bttnRecalc"));
        QCOMPARE(text(input, "txtTotSysFluid"), typed);
        QCOMPARE(walk::activeWindow(), input);
        QVERIFY(!asked(fx, "Discard?"));
        QCOMPARE(platform::numberOf(*newtank::storedTank(tank), "TotSysVolume"), stored.toDouble());
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The header of a job being edited whose job another program deleted: Next says so as
    // the job search does, and what was typed stays on screen; nothing is stored.
    void deletedJobsHeaderNextSaysSo_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("description typed") << QString("Phase 2");
    }
    void deletedJobsHeaderNextSaysSo() {
        QFETCH(QString, typed);
        TestFixture fx;
        addJob("J1", {"J1.1"});
        QVERIFY(searchAndPick("mnuEditJob", "J1") && walk::press("frmjobsearchdialog", "bttnOK"));
        if (!typed.isEmpty()) QVERIFY(walk::type("frmJobHeader", "txtJobDscrptn", typed));
        exec("DELETE FROM tblJobData WHERE JobID = 'J1'");
        exec("DELETE FROM tblJobHeader WHERE JobID = 'J1'");
        const QString fileBefore = dumpDatabase(fx.userDb());

        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
        QCOMPARE(fx.prompter().prompts.last().text, QString("Job J1 is no longer on file."));
        QVERIFY(!walk::isOpen("frmTankIDSearch"));
        QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J1"));
        QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), typed);
        QCOMPARE(dumpDatabase(fx.userDb()), fileBefore);
    }

    // The windows beside a new job go with its header when Cancel removes it: the schedule
    // opened beside its glycol package, Add More, Cancel on the application choice.
    void cancelledNewJobsWindowsGoWithIt() {
        TestFixture fx;
        QVERIFY(newJob("JA") && walk::click("frmClassSelect", "cmdGMP"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSchedule") && walk::isOpen("frmSchedule"));
        QVERIFY(walk::activate("frmGMPSelect") && walk::press("frmGMPSelect", "bttnAddMore"));
        QVERIFY(walk::click("frmClassSelect", "cmdCancel"));
        QVERIFY(!jobOnFile("JA"));
        QVERIFY(!walk::isOpen("frmSchedule"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // A window with unsaved changes comes to the front and asks "Save?" when a step of
    // another job would open it afresh; Cancel keeps it as it was, and the step that asked stays open with its
    // choice and its task, and goes on when asked again (No this time).
    void cancelToSaveKeepsBothWindows_data() {
        QTest::addColumn<Asker>("asker");
        QTest::newRow("application choice, glycol") << Asker::ClassSelectGlycol;
        QTest::newRow("tank list, glycol tank") << Asker::TankListGlycol;
        QTest::newRow("tank list, previous") << Asker::TankListPrevious;
        QTest::newRow("job search, OK") << Asker::SearchOk;
    }
    void cancelToSaveKeepsBothWindows() {
        QFETCH(Asker, asker);
        TestFixture fx;
        QString glycol;
        {
            platform::Connection cn(dbConnection("Sys"));
            glycol = cn.scalar("SELECT ModelDscrptn FROM tblModelMaster WHERE App = 'GMP' ORDER BY 1").toString();
        }
        addJob("J2");
        addJob("J3");
        exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass, Qty, SOPMax, DateCreated) "
            "VALUES ('J3.1', 'J3', 1, ?, 'GMP', 2, 35, '2024-03-05T10:00:00')",
            {glycol});
        const bool glycolAsks = asker == Asker::ClassSelectGlycol || asker == Asker::TankListGlycol;
        // The window with a change not saved: G1's glycol package, or J2's header.
        const QString holder = glycolAsks ? "frmGMPSelect" : "frmJobHeader";
        const QString box = glycolAsks ? "txtQty" : "txtJobDscrptn";
        if (asker == Asker::TankListPrevious) QVERIFY(editToTankList("J3"));
        if (glycolAsks) {
            QVERIFY(newJob("G1") && walk::click("frmClassSelect", "cmdGMP"));
        } else {
            QVERIFY(searchAndPick("mnuEditJob", "J2") && walk::press("frmjobsearchdialog", "bttnOK"));
        }
        QVERIFY(walk::type(holder, box, "3"));
        const QString holderCaption = walk::window(holder)->caption();

        // The asking step, its window and what it has chosen.
        QString window, button, chosen;
        switch (asker) {
            case Asker::ClassSelectGlycol:
                QVERIFY(newJob("G2"));
                window = "frmClassSelect", button = "cmdGMP";
                break;
            case Asker::TankListGlycol:
                QVERIFY(editToTankList("J3") && walk::pick("frmTankIDSearch", "lvOptions", "J3.1"));
                window = "frmTankIDSearch", button = "cmdNext", chosen = "J3.1";
                break;
            case Asker::TankListPrevious:
                QVERIFY(walk::activate("frmTankIDSearch"));
                window = "frmTankIDSearch", button = "cmdPrevious";
                break;
            case Asker::SearchOk:
                QVERIFY(searchAndPick("mnuEditJob", "J3"));
                window = "frmjobsearchdialog", button = "bttnOK", chosen = "J3";
                break;
        }
        auto step = [&] {
            return window == "frmjobsearchdialog" ? walk::press(window, button) : walk::click(window, button);
        };
        QString inFrontWhenAsked;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { inFrontWhenAsked = walk::activeWindow(); };
        fx.prompter().msgAnswers.enqueue(MsgResult::Cancel);
        QVERIFY(step());
        fx.prompter().onPrompt = nullptr;
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
        QCOMPARE(inFrontWhenAsked, holder);
        QVERIFY(walk::isOpen(holder));
        QCOMPARE(walk::window(holder)->caption(), holderCaption);
        QCOMPARE(text(holder, box), QString("3"));
        QVERIFY(walk::isOpen(window));
        if (!chosen.isEmpty()) QCOMPARE(currentRow(window, "lvOptions"), chosen);
        if (asker == Asker::ClassSelectGlycol) {
            QCOMPARE(text("frmClassSelect", "lblJobID"), QString("G2"));
            QVERIFY(jobOnFile("G2"));
        }

        // Asked again, No to "Save?": the step goes on for its own job.
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        QVERIFY(walk::activate(window) && step());
        QVERIFY(!walk::isOpen(window));
        switch (asker) {
            case Asker::ClassSelectGlycol:
                QCOMPARE(walk::window("frmGMPSelect")->caption(), QString("Select Glycol Make-up Package for Job: G2"));
                QCOMPARE(text("frmGMPSelect", "txtQty"), QString());
                break;
            case Asker::TankListGlycol:
                QCOMPARE(walk::window("frmGMPSelect")->caption(), QString("Select Glycol Make-up Package for Job: J3"));
                QCOMPARE(text("frmGMPSelect", "txtModelNo"), glycol);
                break;
            case Asker::TankListPrevious:
            case Asker::SearchOk:
                QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J3"));
                QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), QString());
                break;
        }
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Tasks > New over a header holding a change: Cancel to "Save?" leaves the header, its
    // task and the status text as they were; Yes saves that job and No drops the change,
    // and either way the new header is blank, for a new job.
    void newJobOverAChangedHeader_data() {
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("Cancel") << MsgResult::Cancel;
        QTest::newRow("Yes") << MsgResult::Yes;
        QTest::newRow("No") << MsgResult::No;
    }
    void newJobOverAChangedHeader() {
        QFETCH(MsgResult, answer);
        TestFixture fx;
        addJob("J2");
        QVERIFY(searchAndPick("mnuEditJob", "J2") && walk::press("frmjobsearchdialog", "bttnOK"));
        QVERIFY(walk::type("frmJobHeader", "txtJobDscrptn", "Annex"));
        const QString status = BrontavikMain::instance()->statusText(1);  // the header's, in front after Cancel
        // Another window in front: the header comes forward for its question.
        QVERIFY(walk::menu("mnuEngineers") && walk::activeWindow() == QString("frmEngContMaster"));

        QString inFrontWhenAsked;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { inFrontWhenAsked = walk::activeWindow(); };
        fx.prompter().msgAnswers.enqueue(answer);
        QVERIFY(walk::menu("mnuNewJob"));
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
        QCOMPARE(inFrontWhenAsked, QString("frmJobHeader"));
        QVERIFY(walk::isOpen("frmJobHeader"));
        if (answer == MsgResult::Cancel) {
            QCOMPARE(text("frmJobHeader", "txtJobID"), QString("J2"));
            QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), QString("Annex"));
            QCOMPARE(BrontavikMain::instance()->statusText(1), status);
            // Its Next still goes on with J2.
            QVERIFY(walk::click("frmJobHeader", "cmdNext") && walk::isOpen("frmTankIDSearch"));
            auto* list = dynamic_cast<StoredTankWindow*>(walk::window("frmTankIDSearch"));
            QVERIFY(list && list->storedJob() == QString("J2"));
        } else {
            QCOMPARE(text("frmJobHeader", "txtJobID"), QString());
            QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), QString());
            QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Spec a new job"));
            QVERIFY(newJobHeaderOpens());
        }
        platform::Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT JobDscrptn FROM tblJobHeader WHERE JobID = 'J2'").toString(),
                 answer == MsgResult::No ? QString() : QString("Annex"));  // Cancel: its Next saved it
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }
};

BRONTAVIK_TEST_MAIN(TaskHandOnTest)
#include "taskhandon_test.moc"
