// The schedule of a job: the units FillScheduleTable writes into tblSchedule, and the
// schedule window's list and its delete.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "selection/schedulestore.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/frmresultspecs.h"
#include "selection/ui/frmschedule.h"
#include "selection/ui/frmunittagdata.h"
#include "shell/commands.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>

using platform::Forms;
using platform::MsgResult;

namespace {

// Job J1: tank J1.2 of three units tagged "-", "P-1" and Null; a hydropneumatic tank of
// one unit; a tank without a model; a tank whose model the catalog lacks; a tank of no
// units. Job J2 has one tank.
void addJobs(TestFixture& fx) {
    // Model volumes 1500 and 20 become the TankVol column. App EXP or HYD decides the application
    // text and whether temperatures show.
    testdata::addModel(fx, "QX-1500", "QX", 1500, 700, {{"App", "EXP"}, {"TankOD", 48.5}, {"OAL", 80}});
    testdata::addModel(fx, "KQX-20", "KQX", 20, 8, {{"App", "HYD"}, {"TankOD", 16}, {"OAL", 30.25}});
    // The tag "-" counts as no tag, so unit one gets the default "J1.2.1". TagID03 is not set, so
    // unit three gets "J1.2.3".
    testdata::addTank(fx, "J1.2",
                      {{"Qty", 3},
                       {"ModelNo", "QX-1500"},
                       {"TagID01", "-"},
                       {"TagID02", "P-1"},
                       {"SOPMin", 12},
                       {"SOPMax", 30},
                       {"SOTMin", 40},
                       {"SOTMax", 180}});
    testdata::addTank(fx, "J1.3",
                      {{"Qty", 1},
                       {"ModelNo", "KQX-20"},
                       {"TagID01", "BP-1"},
                       {"SOPMin", 40},
                       {"SOPMax", 60},
                       {"SOTMin", 40},
                       {"SOTMax", 80}});
    testdata::addTank(fx, "J1.4", {{"Qty", 1}});
    testdata::addTank(fx, "J1.5", {{"Qty", 2}, {"ModelNo", "GONE-1"}});
    // A Null Qty gives this tank no units, so it adds no rows. The seven rows come from 3 + 1 + 1
    // + 2 units of J1.2 to J1.5.
    testdata::addTank(fx, "J1.6", {{"Qty", QVariant()}, {"ModelNo", "QX-1500"}});
    testdata::addTank(fx, "J2.1", {{"Qty", 1}, {"ModelNo", "QX-1500"}});
}

// rowid order follows the order in which the fill inserted the rows.
QList<QVariantList> scheduleRows(const TestFixture& fx) {
    platform::Connection cn(platform::DbDescription{fx.userDb(), true, {}});
    QList<QVariantList> out;
    for (const QSqlRecord& r :
         cn.rows("SELECT TagID, TankID, TankOD, OAL, TankVol, App FROM tblSchedule ORDER BY rowid")) {
        QVariantList row;
        for (int i = 0; i < r.count(); ++i) row << r.value(i);
        out << row;
    }
    return out;
}

// Collects one column's text from every top-level row of the list.
QStringList column(QTreeWidget* lv, int c) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(c);
    return out;
}

}  // namespace

class ScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void fillWritesEveryUnitOfTheJob() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J1");
        // runCommand runs FillScheduleTable by name and reports success; later calls invoke the
        // function directly.
        QVERIFY(shell::runCommand("FillScheduleTable"));
        const QVariant none(QMetaType(QMetaType::Double));
        const QList<QVariantList> rows = scheduleRows(fx);
        QCOMPARE(rows.size(), 7);
        // TankOD and OAL come back as text, "48.5" and "80", while TankVol is a number, 1500.0.
        QCOMPARE(rows[0], (QVariantList{"J1.2.1", "J1.2", "48.5", "80", 1500.0, "EXP"}));
        QCOMPARE(rows[1][0], QVariant("P-1"));
        QCOMPARE(rows[2][0], QVariant("J1.2.3"));
        QCOMPARE(rows[3], (QVariantList{"BP-1", "J1.3", "16", "30.25", 20.0, "HYD"}));
        // No model, or one the catalog lacks: empty columns and no volume.
        for (int i : {4, 5, 6}) {
            QCOMPARE(rows[i][2].toString(), QString());
            QCOMPARE(rows[i][5].toString(), QString());
            QVERIFY(rows[i][4].isNull());
        }
        // J1.4 has no model but still gives one unit row, and J1.5's two units are rows 5 and 6.
        QCOMPARE(rows[4][0], QVariant("J1.4.1"));
        QCOMPARE(rows[6][0], QVariant("J1.5.2"));
        QVERIFY(fx.errorReports().isEmpty());

        // Another job's fill leaves only that job's units; without a job the table is empty.
        ctx::JobID.write("J2");
        FillScheduleTable();
        QCOMPARE(scheduleRows(fx).size(), 1);
        QCOMPARE(scheduleRows(fx)[0][0], QVariant("J2.1.1"));
        ctx::JobID.remove();
        FillScheduleTable();
        QVERIFY(scheduleRows(fx).isEmpty());
    }

    void unitsPastTheTenthGetTheirDefaultTags() {
        TestFixture fx;
        // TagID10 names unit ten, while units eleven and twelve take the job.tank.unit default.
        testdata::addTank(fx, "J3.1", {{"Qty", 12}, {"TagID10", "TEN-10"}});
        ctx::JobID.write("J3");
        FillScheduleTable();
        const QList<QVariantList> rows = scheduleRows(fx);
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[9][0], QVariant("TEN-10"));
        QCOMPARE(rows[10][0], QVariant("J3.1.11"));
        QCOMPARE(rows[11][0], QVariant("J3.1.12"));
    }

    // A fill that fails half-way writes nothing: the table keeps the last complete fill.
    void aFailedFillLeavesTheTableAsItWas() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J2");
        FillScheduleTable();
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec(
                "CREATE TRIGGER refuse BEFORE INSERT ON tblSchedule WHEN NEW.TankID = 'J1.3' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        ctx::JobID.write("J1");
        // The failed fill gives one error report naming FillScheduleTable. The J1.2 rows it had
        // already inserted do not remain, and J2's single row is kept.
        FillScheduleTable();
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY(fx.errorReports()[0].contains("FillScheduleTable"));
        QCOMPARE(scheduleRows(fx).size(), 1);
        QCOMPARE(scheduleRows(fx)[0][1], QVariant("J2.1"));
    }

    void aModelIsReadOnce() {
        TestFixture fx;
        addJobs(fx);
        // One ScheduleModels instance keeps each model it has looked up. After the catalog row is
        // deleted, the same instance still returns volume 1500, but a new instance finds nothing.
        selection::ScheduleModels models;
        QVERIFY(models.find("QX-1500").found);
        {
            platform::Connection cat(platform::DbDescription{fx.catalogDb(), false, {}});
            cat.exec("DELETE FROM tblModelMaster WHERE ModelDscrptn = 'QX-1500'");
        }
        QCOMPARE(models.find("QX-1500").volume, QVariant(1500.0));
        QVERIFY(!selection::ScheduleModels().find("QX-1500").found);
    }

    void windowListsTheUnitsOfItsJob() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J1");
        // Show rebuilds the schedule for the registry job, J1, and lists it.
        auto& w = Forms::get<frmSchedule>();
        w.Show();
        QCOMPARE(w.findChild<QLabel*>("lblJobID")->text(), QString("J1"));
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Schedule for Job J1"));
        auto* lv = w.findChild<QTreeWidget*>("lvOptions");
        // Column 0 is the tag. Column 10 is hidden and holds the tank ID, which the tests below
        // use to match rows.
        QCOMPARE(lv->headerItem()->text(0), QString("TagID"));
        QVERIFY(lv->isColumnHidden(10));
        // J1.6, with Null Qty, is absent, while J1.5 lists both units even though its model is
        // missing.
        QCOMPARE(column(lv, 0), (QStringList{"J1.2.1", "P-1", "J1.2.3", "BP-1", "J1.4.1", "J1.5.1", "J1.5.2"}));
        QStringList first;
        // Columns 1 to 10 of the first row: model, application name, volume, TankOD, OAL, both
        // pressures, both temperatures, and the tank ID.
        for (int c = 1; c < 11; ++c) first << lv->topLevelItem(0)->text(c);
        QCOMPARE(first, (QStringList{"QX-1500", "Expansion Tanks", "1,500 gal", "48.5", "80", "12 psi", "30 psi",
                                     "40\u00B0F", "180\u00B0F", "J1.2"}));
        // A hydropneumatic model shows no temperatures; a missing model no catalog figures.
        QCOMPARE(lv->topLevelItem(3)->text(6), QString("40 psi"));
        QCOMPARE(lv->topLevelItem(3)->text(8), QString());
        QCOMPARE(lv->topLevelItem(3)->text(9), QString());
        // Row 5 is J1.5.1, whose model the catalog lacks, so columns 2 to 5 stay empty.
        for (int c = 2; c <= 5; ++c) QCOMPARE(lv->topLevelItem(5)->text(c), QString());
        // The schedule table was rebuilt for the job as the window loaded.
        QCOMPARE(scheduleRows(fx).size(), 7);

        // Opening it again while it is open changes nothing.
        testdata::addTank(fx, "J1.7", {{"Qty", 1}});
        // J1.7 was added after the first Show, and the list still has seven rows.
        w.Show();
        QCOMPARE(lv->topLevelItemCount(), 7);
        QVERIFY(fx.errorReports().isEmpty());
    }

    void withoutJobTheWindowListsNothing() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.remove();
        auto& w = Forms::get<frmSchedule>();
        w.Show();
        QCOMPARE(w.findChild<QLabel*>("lblJobID")->text(), QString("XXXXXXXXXXXX"));
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString());
        auto* lv = w.findChild<QTreeWidget*>("lvOptions");
        // Without a job the status line stays blank, and the list keeps its eleven columns but has
        // no rows.
        QCOMPARE(lv->columnCount(), 11);
        QCOMPARE(lv->topLevelItemCount(), 0);
    }

    // Deleting from any row of a tank deletes the whole tank, after the question in its
    // own words.
    void deleteTakesTheWholeTank_data() {
        // answer is the queued reply to the delete question.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("current");  // the registry TankID of the task in progress
        QTest::newRow("yes, the current tank") << int(MsgResult::Yes) << "J1.2";
        QTest::newRow("yes, another tank current") << int(MsgResult::Yes) << "J2.1";
        QTest::newRow("no") << int(MsgResult::No) << "J1.2";
    }
    void deleteTakesTheWholeTank() {
        QFETCH(int, answer);
        QFETCH(QString, current);
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J1");
        ctx::TankID.write(current);
        auto& w = Forms::get<frmSchedule>();
        w.Show();
        auto* lv = w.findChild<QTreeWidget*>("lvOptions");
        // Row 1 is P-1, a unit of J1.2, so a Yes removes all three J1.2 rows and leaves four.
        lv->setCurrentItem(lv->topLevelItem(1));
        // The fixture's prompter gives this queued answer as the reply to the question.
        fx.prompter().msgAnswers.enqueue(MsgResult(answer));
        w.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(fx.prompter().prompts.size(), 1);
        const RecordedPrompt& q = fx.prompter().prompts[0];
        QCOMPARE(q.text, QString("Selected item will be permantently deleted!\n\rDo you wish to continue?"));
        QCOMPARE(q.title, QString("Delete?"));
        QCOMPARE(q.buttons, platform::MsgButtons::YesNo);
        const bool yes = MsgResult(answer) == MsgResult::Yes;
        QCOMPARE(lv->topLevelItemCount(), yes ? 4 : 7);
        QCOMPARE(column(lv, 10).contains("J1.2"), !yes);
        // A Yes clears the registry tank only when the deleted tank was the current one; otherwise
        // the tank stays as written.
        QCOMPARE(ctx::TankID.text(), yes && current == "J1.2" ? QString() : current);
    }

    // Deleting a tank from the schedule closes that tank's windows, one tank after the
    // other; the windows of the job's other tanks and the schedule itself stay.
    void deleteClosesTheWindowsOfThatTank() {
        TestFixture fx;
        addJobs(fx);
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("J1");
        ctx::TankID.write("J1.2");
        // Results and unit tags open while J1.2 is current, and the specs window opens for J1.3.
        auto& results = Forms::get<frmResults>();
        results.Show();
        auto& tags = Forms::get<frmUnitTagData>();
        tags.Show();
        ctx::TankID.write("J1.3");
        auto& specs = Forms::get<frmResultSpecs>();
        specs.Show();
        auto& w = Forms::get<frmSchedule>();
        w.Show();
        auto* lv = w.findChild<QTreeWidget*>("lvOptions");
        // Selects the last list row of the given tank, since the loop keeps the last match, queues
        // a Yes, and deletes. qWait(1) spins the event loop so that any window closing queued by
        // the delete takes effect before the checks.
        auto deleteTank = [&](const QString& tankId) {
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                if (lv->topLevelItem(i)->text(10) == tankId) lv->setCurrentItem(lv->topLevelItem(i));
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
            w.DeleteRecord();
            QTest::qWait(1);
        };
        deleteTank("J1.2");
        QVERIFY(!results.isLoaded());
        QVERIFY(!tags.isLoaded());
        QVERIFY(specs.isLoaded());
        QVERIFY(w.isLoaded());
        QVERIFY(!column(lv, 10).contains("J1.2"));
        deleteTank("J1.3");
        QVERIFY(!specs.isLoaded());
        QVERIFY(w.isLoaded());
        // After both deletes the registry job is still J1.
        QCOMPARE(ctx::JobID.text(), QString("J1"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void deleteWithoutATaggedRowAsksNothing() {
        TestFixture fx;
        addJobs(fx);
        // J4.1's one unit carries an empty tag. DeleteRecord asks nothing and removes nothing for
        // it, just as when no row is selected.
        testdata::addTank(fx, "J4.1", {{"Qty", 1}, {"TagID01", ""}});
        ctx::JobID.write("J4");
        auto& w = Forms::get<frmSchedule>();
        w.Show();
        auto* lv = w.findChild<QTreeWidget*>("lvOptions");
        QCOMPARE(lv->topLevelItemCount(), 1);
        w.DeleteRecord();  // nothing selected
        lv->setCurrentItem(lv->topLevelItem(0));
        w.DeleteRecord();  // a stored empty tag
        QVERIFY(fx.prompter().prompts.isEmpty());
        QCOMPARE(lv->topLevelItemCount(), 1);
    }

    // The results window's buttons open the three windows for the tank it shows, whatever
    // task is in progress meanwhile, and leave that task as it was.
    void resultsToolbarOpensTheWindowsForItsTank() {
        TestFixture fx;
        addJobs(fx);
        // The template's @Qty@ and @ModelNo@ are filled from the tank, giving "Furnish 3
        // QX-1500.". The model's Submittal column links it to template T1.
        testdata::insertRow(fx.catalogDb(), "tblSpecMaster",
                            {{"Submittal", "T1"}, {"Spec1", "Furnish @Qty@ @ModelNo@."}, {"LastLine", ""}});
        platform::Connection(platform::DbDescription{fx.catalogDb(), false, {}})
            .exec("UPDATE tblModelMaster SET Submittal = 'T1' WHERE ModelDscrptn = 'QX-1500'");
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("J1");
        ctx::TankID.write("J1.2");
        auto& results = Forms::get<frmResults>();
        results.Show();
        // Once the results window has loaded J1.2, the registry moves to another job and tank.
        ctx::JobID.write("J2");
        ctx::TankID.write("J2.1");
        // Each press shows the results window again, triggers one toolbar action, and checks that
        // the registry tank is still J2.1.
        auto press = [&](const char* key) {
            results.Show();
            results.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>(key)->trigger();
            QCOMPARE(ctx::TankID.text(), QString("J2.1"));
        };
        press("bttnSpecs");
        QCOMPARE(Forms::get<frmResultSpecs>().findChild<QPlainTextEdit*>("txtSpecBox")->toPlainText(),
                 QString("Furnish 3 QX-1500.\n"));
        press("bttnUnitTagID");
        // The unit tag window loads the results window's tank, J1.2, and the schedule its job, J1,
        // not the registry's J2.
        QCOMPARE(Forms::get<frmUnitTagData>().loadedTank(), std::optional<QString>("J1.2"));
        press("bttnSchedule");
        QCOMPARE(Forms::get<frmSchedule>().jobShown(), std::optional<QString>("J1"));
        QVERIFY(results.isLoaded());
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ScheduleTest)
#include "schedule_test.moc"
