/*
 * Drives two whole sizing flows through their real windows, clicking and typing as a user would.
 * The first takes a new expansion tank from the application choice to its results, then back
 * through Recalc. The second takes a steel tank conversion to its results. SizingRoad's newTank
 * starts the job, and its static tank, status and count lookups read what was stored. Each window
 * is fetched with Forms::get and checked as loaded before use, because each click acts on the
 * window the previous step opened.
 */
#include "sizing/sizingroad.h"
#include "support/testmain.h"

#include "jobs/ui/frmclassselect.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/frmresultsconvert.h"
#include "selection/ui/frmtankselection.h"
#include "sizing/ui/frmconvertsteel.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmtankseries.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using platform::Forms;

// A new expansion tank on the whole road, with the demonstration catalog: application
// choice, conditions, series, the options found, and the results window after Next.
class RoadTest : public QObject {
    Q_OBJECT
private slots:
    void newExpansionTankReachesItsResults() {
        SizingRoad road;
        // The job ID contains a quote, and the tank row is later found as "Mill's Yard.1".
        road.newTank("Mill's Yard", "");
        auto& choice = Forms::get<frmClassSelect>();
        choice.Show();
        // cmdEXP picks the expansion application and opens the conditions window.
        QTest::mouseClick(choice.cmdEXP, Qt::LeftButton);
        auto& conditions = Forms::get<frmJobConditions>();
        QVERIFY(conditions.isLoaded());
        // Only the fluid and these five fields are set; every other field keeps the window's
        // default.
        conditions.findChild<QComboBox*>("cmboFluidType")->setCurrentText("50% Propylene Glycol");
        const QList<std::pair<const char*, const char*>> entries{
            {"txtTotSysFluid", "500"}, {"txtSOTMin", "40"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"},
            {"txtSOPMax", "30"}};
        for (const auto& [name, text] : entries) conditions.findChild<QLineEdit*>(name)->setText(text);
        QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        auto& series = Forms::get<frmTankSeries>();
        QVERIFY(series.isLoaded());
        auto* rme = series.findChild<QRadioButton*>("OptRME");
        // A double-click inside the RME option, 8 pixels from its left and at mid height, is
        // enough to reach the selection window without cmdNext. processEvents lets that step
        // finish.
        QTest::mouseDClick(rme, Qt::LeftButton, {}, QPoint(8, rme->height() / 2));
        QCoreApplication::processEvents();

        // 61.3856 gal with 24.72 gal acceptance in the RME series.
        auto& selection = Forms::get<frmtankselection>();
        QVERIFY(selection.isLoaded());
        auto* list = selection.findChild<QTreeWidget*>("lvOptions");
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0) + " x " + list->topLevelItem(i)->text(1);
        // Three options are listed, each as quantity x model. The single RME 300 comes first, and
        // it is the one Next takes.
        QCOMPARE(shown, QStringList({"1 x RME 300", "2 x RME 140", "3 x RME 80"}));
        // The third column joins the tank volume and its size; this 79.3 gal appears as "79 gal"
        // in the results.
        QCOMPARE(list->topLevelItem(0)->text(2), QString("79.3 gal 24 X 52.5"));

        QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        auto& results = Forms::get<frmResults>();
        QVERIFY(results.isLoaded());
        QCOMPARE(results.caption(), QString("Results for Job: Mill's Yard"));
        QCOMPARE(results.findChild<QLineEdit*>("txtQty")->text(), QString("1"));
        QCOMPARE(results.findChild<QLineEdit*>("txtModelNo")->text(), QString("RME 300"));
        // The results round the figures noted above: 61.3856 to "61 gal" and 24.72 to "25 gal".
        QCOMPARE(results.findChild<QLineEdit*>("txtRequiredVolume")->text(), QString("61 gal"));
        QCOMPARE(results.findChild<QLineEdit*>("txtRequiredAcceptance")->text(), QString("25 gal"));
        QCOMPARE(results.findChild<QLineEdit*>("txtTankVolume")->text(), QString("79 gal"));
        QCOMPARE(results.findChild<QLineEdit*>("txtSysFluidType")->text(), QString("50% Propylene Glycol"));
        auto* drawing = results.findChild<QLabel*>("imgDrawing");
        QVERIFY(!drawing->isHidden());
        // The drawing must show with an image loaded, while the consult-factory label stays hidden
        // for this selection.
        QVERIFY(!drawing->pixmap().isNull());
        QVERIFY(results.findChild<QLabel*>("lblConsultFactory")->isHidden());
        QCOMPARE(SizingRoad::status(), QString("Selection completed"));
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
        const auto row = SizingRoad::tank("Mill's Yard.1");
        QCOMPARE(platform::textOf(*row, "ModelNo"), QString("RME 300"));
        QCOMPARE(platform::numberOf(*row, "Qty"), 1.0);

        // Recalc from the results: the same tank is sized again, with a larger system.
        auto* recalc = results.findChild<QAction*>("bttnRecalc");
        QVERIFY(recalc);
        recalc->trigger();
        QCoreApplication::processEvents();
        // Recalc reopens the conditions filled from the stored tank, so the fluid and the 500
        // entered earlier come back.
        QVERIFY(conditions.isLoaded());
        QCOMPARE(conditions.findChild<QComboBox*>("cmboFluidType")->currentText(), QString("50% Propylene Glycol"));
        QCOMPARE(conditions.findChild<QLineEdit*>("txtTotSysFluid")->text(), QString("500"));
        conditions.findChild<QLineEdit*>("txtTotSysFluid")->setText("1000");
        QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QVERIFY(series.isLoaded());
        // The series keeps RME from the first pass, so Next alone moves on.
        QVERIFY(series.findChild<QRadioButton*>("OptRME")->isChecked());
        QTest::mouseClick(series.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QVERIFY(selection.isLoaded());
        // Back to the series and on again, then on to the results.
        QTest::mouseClick(selection.findChild<QPushButton*>("cmdPrevious"), Qt::LeftButton);
        QVERIFY(series.isLoaded());
        QTest::mouseClick(series.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QVERIFY(selection.isLoaded());
        QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QVERIFY(results.isLoaded());
        // Doubling the system volume from 500 to 1000 doubles the acceptance, from 24.72 to 49.44,
        // which shows as "49 gal".
        QCOMPARE(results.findChild<QLineEdit*>("txtRequiredAcceptance")->text(), QString("49 gal"));
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
        // Resizing, including the Previous and Next round trip, updates the one tank and job
        // instead of adding rows.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);
        const auto again = SizingRoad::tank("Mill's Yard.1");
        QCOMPARE(platform::numberOf(*again, "TotSysVolume"), 1000.0);
        QCOMPARE(platform::numberOf(*again, "RequiredAcceptance"), 49.44);
        QCOMPARE(platform::numberOf(*again, "RequiredVolume"), 122.7713);
        QCOMPARE(platform::textOf(*again, "TankClass"), QString("RME"));
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 1);
    }

    // A new user converts a 100-gallon plain steel tank filled at 12 psig: the bladder tank
    // needs 55 gallons of tank and acceptance.
    void steelConversionReachesItsResults() {
        SizingRoad road;
        // The conversion starts from the main window's ConvertSteel toolbar action, not from the
        // application choice.
        BrontavikMain::instance()->toolbarAction("ConvertSteel")->trigger();
        auto& input = Forms::get<frmConvertSteel>();
        QVERIFY(input.isLoaded());
        QCOMPARE(input.findChild<QLineEdit*>("txtAtmPressure")->text(), QString("14.7"));
        input.findChild<QLineEdit*>("txtTotSysFluid")->setText("100");
        input.findChild<QLineEdit*>("txtSOPMin")->setText("12");
        QTest::mouseClick(input.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);

        auto& series = Forms::get<frmTankSeries>();
        QVERIFY(series.isLoaded());
        // The RE series is not offered when converting; RWE is picked with a single click.
        QVERIFY(!series.findChild<QRadioButton*>("OptRE")->isVisible());
        auto* rwe = series.findChild<QRadioButton*>("OptRWE");
        QTest::mouseClick(rwe, Qt::LeftButton, {}, QPoint(8, rwe->height() / 2));
        QTest::mouseClick(series.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);

        auto& selection = Forms::get<frmtankselection>();
        QVERIFY(selection.isLoaded());
        auto* list = selection.findChild<QTreeWidget*>("lvOptions");
        QVERIFY(list->topLevelItemCount() > 0);
        // The model is read from the first option's second column, so the test follows whatever is
        // listed first.
        const QString model = list->topLevelItem(0)->text(1);
        QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);

        auto& results = Forms::get<frmResultsConvert>();
        QVERIFY(results.isLoaded());
        QCOMPARE(results.findChild<QLineEdit*>("txtModelNo")->text(), model);
        QCOMPARE(results.findChild<QLineEdit*>("txtSteelTankVol")->text(), QString("100 gal"));
        QCOMPARE(results.findChild<QLineEdit*>("txtRequiredAcceptance")->text(), QString("55 gal"));
        // The conversion stores its tank as CONVERT.1, with required volume and acceptance both
        // set to 55.
        const auto row = SizingRoad::tank("CONVERT.1");
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 55.0);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 55.0);
        QCOMPARE(platform::textOf(*row, "ModelNo"), model);
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(RoadTest)
#include "road_test.moc"
