// A new shock arrestor tank on the whole road, with the demonstration catalog: the
// application choice, the conditions and their sizing, the options found, the results
// window and its sheet.
#include "sizing/sizingroad.h"
#include "support/testmain.h"

#include "jobs/ui/frmclassselect.h"
#include "reports/reportregistry.h"
#include "selection/ui/frmresultzqt.h"
#include "selection/ui/frmtankselection.h"
#include "sizing/ui/frmjobconditionszqt.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using platform::Forms;

// Drives one new shock arrestor tank through the real forms in order: application choice, job
// conditions, tank selection and results, checking what each step hands on to the next.
class ShockRoadTest : public QObject {
    Q_OBJECT
private slots:
    void newShockArrestorReachesItsResultsAndSheet() {
        SizingRoad road;
        road.newTank("Pump House", "");
        // Clicking cmdZQT chooses the shock arrestor application; the check below confirms the
        // choice reached ctx::TankClass and opened the conditions form.
        auto& choice = Forms::get<frmClassSelect>();
        choice.Show();
        QTest::mouseClick(choice.findChild<QToolButton*>("cmdZQT"), Qt::LeftButton);
        QCOMPARE(ctx::TankClass.text(), AppNameShock());
        auto& conditions = Forms::get<frmJobConditionsZQT>();
        QVERIFY(conditions.isLoaded());
        // Object names of the condition line edits and the text typed into each; the result
        // figures checked further down depend on these exact values.
        const std::pair<const char*, const char*> entries[] = {{"PipeIndex", "4\" Sch 40"}, {"PipeLength", "500"},
                                                               {"FlowRate", "400"},         {"FlowPressure", "50"},
                                                               {"StaticPressure", "80"},    {"ShockPressure", "180"}};
        for (const auto& [name, text] : entries) conditions.findChild<QLineEdit*>(name)->setText(text);
        QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        // Next with valid conditions raises no message, and the conditions form unloads once the
        // road moves on to selection.
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(!conditions.isLoaded());

        // 33.27 gal with 12.30 gal acceptance: the shock arrestor options of the catalog.
        auto& selection = Forms::get<frmtankselection>();
        QVERIFY(selection.isLoaded());
        QCOMPARE(selection.SearchKind(), QString("ZQT"));
        auto* list = selection.findChild<QTreeWidget*>("lvOptions");
        QVERIFY(list->topLevelItemCount() > 0);
        // Column 1 of the first option holds its model name, kept to check that the results window
        // shows the same model.
        const QString model = list->topLevelItem(0)->text(1);
        QVERIFY(model.startsWith("ZQT "));
        QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);

        auto& results = Forms::get<frmResultZQT>();
        QVERIFY(results.isLoaded());
        QCOMPARE(results.caption(), QString("Results for Job: Pump House"));
        auto text = [&results](const char* box) { return results.findChild<QLineEdit*>(box)->text(); };
        QCOMPARE(text("ModelNo"), model);
        QCOMPARE(text("WaterVelocity"), QString("10.1 ft/sec"));
        QCOMPARE(text("KineticEnergy"), QString("9.01 ft lbs/ft"));
        QCOMPARE(text("TotalKineticEnergy"), QString("4,504.96 ft lbs"));
        QCOMPARE(text("RequiredVolume"), QString("33.3 gal"));
        QCOMPARE(text("PipeIndex"), QString("4\" Sch 40"));
        QVERIFY(text("LeakLoad").endsWith("%"));
        // Reaching the results stores exactly one job data row for the job.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'Pump House'"), 1);

        // The sheet of the chosen model is made for this tank.
        QStringList made;
        // registerReport returns the factory it replaces. The temporary factory only records which
        // tank is current when the sheet is asked for and builds no report; the previous factory
        // is put back before any comparison, so a failing check does not leave it registered.
        const ReportFactory previous = registerReport("rptSubmittal4", [&made]() -> std::unique_ptr<reportkit::Report> {
            made << ctx::TankID.text();
            return nullptr;
        });
        results.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>("bttnPreview")->trigger();
        registerReport("rptSubmittal4", previous);
        // The tank ID is the job name with ".1", the first tank of the job.
        QCOMPARE(made, QStringList{"Pump House.1"});
    }
};

BRONTAVIK_TEST_MAIN(ShockRoadTest)
#include "shockroad_test.moc"
