/*
 * Tests the job-conditions window, which collects fluid, temperatures, pressures and volume for a
 * new or a stored tank before the tank-series step. Each test sets the tank class through
 * road.newTank and, for a stored tank, inserts a tblJobData row and sets ctx Mode and TankID
 * before open() shows the one shared form instance. The tests then read boxes, tooltips, ranges
 * and layout, call cmdNext_Click and the other handlers, and inspect the prompts, error reports,
 * stored rows and whether the series window loaded. The probes declared at the top take the names
 * of the windows that Previous and the estimator buttons open, so tests can find them and count
 * their loads.
 */
#include "sizingroad.h"
#include "support/testmain.h"

#include "platform/geometry.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmtankseries.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Forms;

namespace {
// Class select and tank ID search are the two windows Previous can open, and the last two are the
// volume estimators; previousAndCancel and hydropneumaticEstimatorAndMetric look them up by these
// names.
SIZING_PROBE(ProbeClassSelect, "frmClassSelect");
SIZING_PROBE(ProbeTankIDSearch, "frmTankIDSearch");
SIZING_PROBE(ProbeCalcExp, "frmCalcExpTSF");
SIZING_PROBE(ProbeCalcHyd, "frmCalcHydTSF");

// Show on the shared instance loads the current ctx state each time, so reopening a closed window
// starts from the stored row or from fresh defaults.
frmJobConditions& open() {
    auto& w = Forms::get<frmJobConditions>();
    w.Show();
    return w;
}

// A missing control stops the whole run with qFatal naming it, rather than returning null.
template <class T = QLineEdit>
T* box(const char* name) {
    T* w = Forms::get<frmJobConditions>().findChild<T*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
}

// Only fills what the current layout shows: the fluid list and the temperatures are skipped while
// hidden, as for a hydropneumatic tank. The defaults give valid pressures of 12 and 30 and a
// volume of 500.
void fill(const QString& fluid, const QString& sotMin, const QString& sotMax, const QString& sopMin = "12",
          const QString& sopMax = "30", const QString& volume = "500") {
    // isVisible is true only while the window itself is shown, so fill has to follow open().
    if (box<QComboBox>("cmboFluidType")->isVisible()) box<QComboBox>("cmboFluidType")->setCurrentText(fluid);
    box("txtTotSysFluid")->setText(volume);
    if (box("txtSOTMin")->isVisible()) {
        box("txtSOTMin")->setText(sotMin);
        box("txtSOTMax")->setText(sotMax);
    }
    box("txtSOPMin")->setText(sopMin);
    box("txtSOPMax")->setText(sopMax);
}

bool seriesShown() { return Forms::get<frmTankSeries>().isLoaded(); }

}  // namespace

class FrmJobConditionsTest : public QObject {
    Q_OBJECT
private slots:
    // A new expansion tank opens with the water defaults: 11 fluids with Water selected, 40 °F as
    // minimum temperature and 14.7 psia while tblUser has no row.
    void newExpansionTank() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        auto& w = open();
        QCOMPARE(w.caption(), QString("Enter Job Conditions..."));
        QCOMPARE(box<QLabel>("lblHeader")->text(), QString("Enter Job Conditions For Expansion Tank..."));
        QCOMPARE(box<QLabel>("lblJobID")->text(), QString("J"));
        QCOMPARE(box<QComboBox>("cmboFluidType")->count(), 11);
        QCOMPARE(box<QComboBox>("cmboFluidType")->currentText(), QString("Water"));
        QCOMPARE(box("txtSOTMin")->text(), QString("40"));
        QCOMPARE(box("txtAtmPressure")->text(), QString("14.7"));  // no user row yet
        QCOMPARE(box("txtSOTMin")->toolTip(), QString("Range: 40°F - 100°F"));
        QCOMPARE(box("txtSOTMax")->toolTip(), QString("Range: 90°F - 240°F"));
        QCOMPARE(SizingRoad::status(), QString("Job:  J"));
        QCOMPARE(w.helpContextId(), 101);
        QCOMPARE(w.Tag(), QString("0"));
    }

    void defaultAtmosphericPressure() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        // A user row with DefaultPSIa 12.2 replaces the 14.7 default; once it is set to Null, the
        // default falls back to 14.7.
        SizingRoad::exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('80401', 12.2)");
        open();
        QCOMPARE(box("txtAtmPressure")->text(), QString("12.2"));
        // Unloaded first, so the next Show loads the default again instead of keeping the open
        // window's text.
        Forms::get<frmJobConditions>().Unload();
        SizingRoad::exec("UPDATE tblUser SET DefaultPSIa = NULL");
        open();
        QCOMPARE(box("txtAtmPressure")->text(), QString("14.7"));
    }

    void rangesFollowEveryFluidChange() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        auto& w = open();
        box<QComboBox>("cmboFluidType")->setCurrentText("50% Propylene Glycol");  // no leaving needed
        QCOMPARE(box("txtSOTMin")->toolTip(), QString("Range: -20°F - 100°F"));
        QCOMPARE(box("txtSOTMax")->toolTip(), QString("Range: 90°F - 250°F"));
        // -20 passes the glycol minimum, but 260 is above the glycol maximum of 250, so Next stops
        // with the range message before anything is stored.
        fill("50% Propylene Glycol", "-20", "260");
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a value between 90 and 250."});
        QVERIFY(!seriesShown());
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 0);

        box<QComboBox>("cmboFluidType")->setCurrentText("Water");
        // Switching back to Water restores kWaterRanges as a whole, not only the tooltips.
        QCOMPARE(w.temperatureRanges(), sizing::kWaterRanges);
        QCOMPARE(box("txtSOTMin")->toolTip(), QString("Range: 40°F - 100°F"));
    }

    void storedGlycolTankReopensWithItsRanges() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        // Stored ethylene glycol with SOTMin 0 and SOTMax 250, both inside the ranges of that
        // fluid.
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, "
                         "SOPMin, SOPMax, TotSysVolume) VALUES ('J.1', 'J', 1, 14.7, '40% Ethylene Glycol', 0, 250, "
                         "12, 30, 1200.5)");
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J.1");
        // A known status text, so the test can see that opening a stored tank leaves it unchanged.
        BrontavikMain::instance()->setStatusText(1, "before");
        auto& w = open();
        QCOMPARE(SizingRoad::status(), QString("before"));  // an existing tank leaves it as it was
        QCOMPARE(box<QComboBox>("cmboFluidType")->currentText(), QString("40% Ethylene Glycol"));
        QCOMPARE(box("txtTotSysFluid")->text(), QString("1200.5"));
        QCOMPARE(box("txtSOTMin")->text(), QString("0"));
        // The 40% Ethylene Glycol ranges are 0 to 100 for the minimum and 90 to 250 for the
        // maximum, so the stored 0 and 250 both fall inside them.
        QCOMPARE(w.temperatureRanges(), (sizing::TemperatureRanges{0, 100, 90, 250}));
        QCOMPARE(box("txtSOTMin")->toolTip(), QString("Range: 0°F - 100°F"));
        QCOMPARE(box("txtSOTMax")->toolTip(), QString("Range: 90°F - 250°F"));
        // 250 passes for this fluid, so Next goes on and updates the same row.
        w.cmdNext_Click();
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(seriesShown());
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);
    }

    // A tank of an older file stored without a fluid: the thermal and hydropneumatic tanks,
    // whose list cannot be changed, show and store water; an expansion tank leaves the
    // choice to the user, whose list is there to choose from.
    void storedTankWithoutFluid_data() {
        // Each row gives the tank class, an SQL literal spliced into the insert as the stored
        // fluid, the fluid the list should show, and whether Next goes on to the series window.
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("stored");  // SQL of the stored fluid
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("thermal, Null") << "Thermal Expansion Tank" << "NULL" << "Water" << true;
        QTest::newRow("thermal, empty") << "Thermal Expansion Tank" << "''" << "Water" << true;
        QTest::newRow("hydropneumatic, Null") << "Hydropneumatic Tank" << "NULL" << "Water" << true;
        QTest::newRow("expansion, Null") << "Expansion Tank" << "NULL" << "" << false;
    }
    void storedTankWithoutFluid() {
        QFETCH(QString, application);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, goesOn);
        SizingRoad road;
        road.newTank("J", application);
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, "
                         "SOPMin, SOPMax, TotSysVolume) VALUES ('J.1', 'J', 1, 14.7, " +
                         stored + ", 50, 140, 12, 30, 80)");
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J.1");
        auto& w = open();
        auto* list = box<QComboBox>("cmboFluidType");
        QCOMPARE(list->currentText(), shown);
        w.cmdNext_Click();
        QCOMPARE(seriesShown(), goesOn);
        if (goesOn) {
            QVERIFY(road.fx.prompter().messages().isEmpty());
            // Water is written back to the row, so the missing stored fluid does not survive the
            // save.
            QCOMPARE(platform::textOf(*SizingRoad::tank("J.1"), "SysFluidType"), QString("Water"));
        } else {
            // The list the user must choose from is there, marked and focused.
            QVERIFY(list->isVisible() && list->isEnabled());
            QVERIFY(list->hasFocus());
        }
    }

    // A hydropneumatic row where only SOPMin is set: every Null field loads as an empty box
    // without a prompt, and the hydropneumatic layout still hides the temperatures and relabels
    // the volume line.
    void nullFieldsLoadEmptyAndTheLayoutStillApplies() {
        SizingRoad road;
        road.newTank("J", "Hydropneumatic Tank");
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, "
                         "SOPMin, SOPMax, TotSysVolume) VALUES ('J.1', 'J', 1, NULL, NULL, NULL, NULL, 40, NULL, NULL)");
        ctx::TankID.write("J.1");
        open();
        QCOMPARE(box("txtAtmPressure")->text(), QString());
        QCOMPARE(box("txtSOPMin")->text(), QString("40"));
        QCOMPARE(box("txtSOPMax")->text(), QString());
        QCOMPARE(box("txtTotSysFluid")->text(), QString());
        QCOMPARE(box<QLabel>("lblSysFluidContent")->text(), QString("Drawdown"));
        QVERIFY(box("txtSOTMin")->isHidden());
        QVERIFY(road.fx.prompter().messages().isEmpty());
    }

    // For a thermal tank the fluid list is disabled with no tooltip, and the maximum temperature
    // range ends at 245 °F, so 246 is refused and 245 is stored.
    void thermalTankRanges() {
        SizingRoad road;
        road.newTank("J", "Thermal Expansion Tank");
        auto& w = open();
        QCOMPARE(box<QLabel>("lblHeader")->text(), QString("Enter Job Conditions For Thermal Expansion Tank..."));
        QVERIFY(!box<QComboBox>("cmboFluidType")->isEnabled());
        QCOMPARE(box<QComboBox>("cmboFluidType")->toolTip(), QString());
        QCOMPARE(box("txtSOTMax")->toolTip(), QString("Range: 90°F - 245°F"));
        // Fluid Water, temperatures 50 and 246, pressures 40 and 80, and a volume of 60.
        fill("Water", "50", "246", "40", "80", "60");
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a value between 90 and 245."});
        QVERIFY(!seriesShown());
        box("txtSOTMax")->setText("245");
        w.cmdNext_Click();
        QVERIFY(seriesShown());
        QCOMPARE(platform::numberOf(*SizingRoad::tank("J.1"), "SOTMax"), 245.0);
    }

    void hydropneumaticLayoutAndStore() {
        SizingRoad road;
        road.newTank("J", "Hydropneumatic Tank");
        auto& w = open();
        QCOMPARE(box<QLabel>("lblHeader")->text(), QString("Enter Job Conditions For Hydro-Pneumatic Tank..."));
        // Every temperature and fluid control is hidden for a hydropneumatic tank.
        for (const char* n : {"txtSOTMin", "txtSOTMax", "lblSOT", "lblSOTMin", "lblSOTMax", "lblSOTMinUM", "lblSOTMaxUM",
                              "cmboFluidType", "lblFluidType"})
            QVERIFY2(Forms::get<frmJobConditions>().findChild<QWidget*>(n)->isHidden(), n);
        // The remaining controls move up into the rows of the hidden ones: the pressures into the
        // temperature rows, and the volume into the fluid row.
        auto y = [](const char* n) { return Forms::get<frmJobConditions>().findChild<QWidget*>(n)->y(); };
        QCOMPARE(y("txtSOPMin"), y("txtSOTMin"));
        QCOMPARE(y("lblSOPMin"), y("lblSOTMin"));
        QCOMPARE(y("lblSOP"), y("lblSOT"));
        QCOMPARE(y("txtTotSysFluid"), y("cmboFluidType"));
        QCOMPARE(y("lblSysFluidContent"), y("lblFluidType"));
        QCOMPARE(y("lblTotSysFluidUM"), y("txtTotSysFluid"));
        // The estimator button sits 82 twips above the volume box, converted through twipsToPixels
        // as the layout is.
        QCOMPARE(y("cmdCalcTSF"), y("txtTotSysFluid") - platform::twipsToPixels(82));

        // fill skips the fluid and temperature arguments here because those controls are hidden.
        fill("", "", "", "40", "60", "50");
        w.cmdNext_Click();
        QVERIFY(seriesShown());
        const auto row = SizingRoad::tank("J.1");
        // With no temperatures entered, the row stores 0 and 1 as minimum and maximum temperatures
        // and Water as the fluid.
        QCOMPARE(platform::numberOf(*row, "SOTMin"), 0.0);
        QCOMPARE(platform::numberOf(*row, "SOTMax"), 1.0);
        QCOMPARE(platform::numberOf(*row, "TotSysVolume"), 50.0);
        QCOMPARE(platform::textOf(*row, "SysFluidType"), QString("Water"));
    }

    // Each row gives the fluid, temperatures and pressures for a new expansion tank, the exact
    // prompts expected, and whether Next reaches the series window and stores J.1.
    void nextChecks_data() {
        QTest::addColumn<QString>("fluid");
        QTest::addColumn<QString>("sotMin");
        QTest::addColumn<QString>("sotMax");
        QTest::addColumn<QString>("sopMin");
        QTest::addColumn<QString>("sopMax");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("glycol fills below 0 °F") << "50% Ethylene Glycol" << "-20" << "200" << "12" << "30"
                                                 << QStringList{} << true;
        QTest::newRow("below the glycol range") << "50% Ethylene Glycol" << "-30" << "200" << "12" << "30"
                                                << QStringList{"Please enter a value between -20 and 100."} << false;
        QTest::newRow("negative water fill") << "Water" << "-5" << "200" << "12" << "30"
                                             << QStringList{"Please enter a value between 40 and 100."} << false;
        // 0 is accepted although it lies below the water minimum of 40, while -5 is refused, so
        // zero gets past the range check.
        QTest::newRow("0 passes every range") << "Water" << "0" << "200" << "12" << "30" << QStringList{} << true;
        QTest::newRow("equal pressures") << "Water" << "50" << "200" << "30" << "30"
                                         << QStringList{"The maximum value must be greater than the minimum value!"}
                                         << false;
        // A negative pressure stops Next without any prompt, and the test body also expects the
        // box reset to 0.
        QTest::newRow("negative pressure") << "Water" << "50" << "200" << "-1" << "30" << QStringList{} << false;
        // An empty pressure box likewise stops Next without any prompt.
        QTest::newRow("empty box: nothing visible") << "Water" << "50" << "200" << "" << "30" << QStringList{}
                                                    << false;
        // 100 fits the minimum range and 95 fits the maximum range, so only the ordering check
        // refuses them.
        QTest::newRow("minimum above maximum temperature")
            << "Water" << "100" << "95" << "12" << "30"
            << QStringList{"The maximum value must be greater than the minimum value!"} << false;
    }
    void nextChecks() {
        QFETCH(QString, fluid);
        QFETCH(QString, sotMin);
        QFETCH(QString, sotMax);
        QFETCH(QString, sopMin);
        QFETCH(QString, sopMax);
        QFETCH(QStringList, messages);
        QFETCH(bool, goesOn);
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        auto& w = open();
        fill(fluid, sotMin, sotMax, sopMin, sopMax);
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), messages);
        QVERIFY(road.fx.errorReports().isEmpty());
        QCOMPARE(seriesShown(), goesOn);
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), goesOn ? 1 : 0);
        if (sopMin == "-1") QCOMPARE(box("txtSOPMin")->text(), QString("0"));
        // The stored SOTMin equals the entered text as a number, which covers the -20 and 0 rows.
        if (goesOn) QCOMPARE(platform::numberOf(*SizingRoad::tank("J.1"), "SOTMin"), sotMin.toDouble());
    }

    void leavingATemperatureBox() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        open();
        box<QComboBox>("cmboFluidType")->setCurrentText("50% Propylene Glycol");
        QLineEdit* min = box("txtSOTMin");
        min->setFocus();
        min->setText("-20");
        // Tab moves real focus, so the leave check runs; a value in range lets focus go, and one
        // outside keeps it with the range message.
        QTest::keyClick(min, Qt::Key_Tab);
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(!min->hasFocus());

        min->setFocus();
        min->setText("-25");
        QTest::keyClick(min, Qt::Key_Tab);
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a value between -20 and 100."});
        QVERIFY(min->hasFocus());

        road.fx.prompter().clear();
        QLineEdit* pressure = box("txtSOPMin");
        pressure->setFocus();
        pressure->setText("-3");
        // Leaving the box with a negative pressure gives the positive-number prompt, which Next
        // does not show for the same value.
        QTest::keyClick(pressure, Qt::Key_Tab);
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a positive number!"});
        QVERIFY(pressure->hasFocus());
        // Cancel leaves without a check.
        pressure->setText("abc");
        // Cleared first, so any prompt seen afterwards could only come from the Cancel click.
        road.fx.prompter().clear();
        QTest::mouseClick(box<QPushButton>("cmdCancel"), Qt::LeftButton);
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(!Forms::get<frmJobConditions>().isLoaded());
    }

    void previousThenNextUpdatesTheSameTank() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        auto& w = open();
        fill("Water", "50", "200");
        w.cmdNext_Click();
        QVERIFY(seriesShown());
        // The first save gives J.1, the first tank number of job J.
        QCOMPARE(ctx::TankID.text(), QString("J.1"));
        Forms::get<frmTankSeries>().cmdPrevious_Click();
        QVERIFY(w.isLoaded());
        QCOMPARE(box("txtSOTMin")->text(), QString("50"));
        box("txtTotSysFluid")->setText("750");
        // Next after Previous updates J.1 rather than adding J.2.
        w.cmdNext_Click();
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);
        QCOMPARE(platform::numberOf(*SizingRoad::tank("J.1"), "TotSysVolume"), 750.0);

        // A Recalc of the stored tank (Mode still "New") updates it as well.
        Forms::get<frmTankSeries>().Unload();
        open();
        w.cmdNext_Click();
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);

        // Add More: an empty TankID and Mode "New" give the next tank of the job.
        Forms::get<frmTankSeries>().Unload();
        ctx::TankID.write("");
        open();
        QVERIFY(box("txtSOTMin")->isVisible());  // a window opened again shows its controls
        fill("Water", "50", "200");
        w.cmdNext_Click();
        // The new tank joins job J as J.2, and TankID now points to it.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'J'"), 2);
        QCOMPARE(ctx::TankID.text(), QString("J.2"));
        QVERIFY(SizingRoad::tank("J.2"));
    }

    void nextStopsWhenTheSaveFails() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        // A bare row holding only its keys; fill supplies the values the save would write.
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo) VALUES ('J.1', 'J', 1)");
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J.1");
        auto& w = open();
        fill("Water", "50", "200");
        SizingRoad::exec("DELETE FROM tblJobData");  // deleted meanwhile
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(),
                 QStringList{"Tank J.1 no longer exists!\n\rPlease open the job again."});
        QVERIFY(w.isLoaded());
        QVERIFY(!seriesShown());
        // The failed update does not insert the deleted row again.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 0);
    }

    // A fluid name that is not in the list is shown and stored unchanged, and the water ranges are
    // used to check it.
    void unknownStoredFluidIsKept() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, "
                         "SOPMin, SOPMax, TotSysVolume) VALUES ('J.1', 'J', 1, 14.7, 'Brine', 50, 200, 12, 30, 100)");
        ctx::TankID.write("J.1");
        auto& w = open();
        QCOMPARE(box<QComboBox>("cmboFluidType")->currentText(), QString("Brine"));
        QCOMPARE(w.temperatureRanges(), sizing::kWaterRanges);
        w.cmdNext_Click();
        QCOMPARE(platform::textOf(*SizingRoad::tank("J.1"), "SysFluidType"), QString("Brine"));
    }

    void previousAndCancel() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        auto& w = open();
        w.cmdPrevious_Click();
        QVERIFY(!w.isLoaded());
        // Previous from a new tank opens class select once and leaves in place the job header that
        // newTank created.
        QCOMPARE(static_cast<ShownProbe*>(Forms::find("frmClassSelect"))->loads, 1);
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 1);  // Previous stores and removes nothing

        ctx::Mode.write(ctx::TaskMode::Edit);
        // In Edit mode Previous opens the tank ID search instead.
        open().cmdPrevious_Click();
        QCOMPARE(static_cast<ShownProbe*>(Forms::find("frmTankIDSearch"))->loads, 1);

        // Cancel of a new job without tanks removes its header and closes the dialogs.
        ctx::Mode.write(ctx::TaskMode::New);
        // For an expansion tank the estimator button opens frmCalcExpTSF.
        open().cmdCalcTSF_Click();
        QVERIFY(Forms::find("frmCalcExpTSF")->isLoaded());
        w.cmdCancel_Click();
        QVERIFY(!w.isLoaded());
        QTRY_VERIFY(!Forms::find("frmCalcExpTSF")->isLoaded());  // tied to the window, it goes with it
        // Cancel of a new job that has no tank rows deletes its header.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 0);
    }

    // Closing through the control menu acts as Cancel: the window unloads and the status line
    // shows the version text, but the header stays because the job already has tank J.1.
    void closeBoxActsAsCancel() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo) VALUES ('J.1', 'J', 1)");
        auto& w = open();
        w.Unload(platform::UnloadMode::ControlMenu);
        QVERIFY(!w.isLoaded());
        QVERIFY(SizingRoad::status().startsWith("Tolmere Company Brontavik Version "));
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 1);  // the job has a tank
    }

    // For a hydropneumatic tank the estimator button opens frmCalcHydTSF, and the metric window
    // mirrors this layout, with the temperatures hidden and the Drawdown label shown.
    void hydropneumaticEstimatorAndMetric() {
        SizingRoad road;
        road.newTank("J", "Hydropneumatic Tank");
        auto& w = open();
        w.cmdCalcTSF_Click();
        QVERIFY(Forms::find("frmCalcHydTSF")->isLoaded());
        w.cmdMetric_Click();
        platform::Form* metric = Forms::find("frmMetric");
        QVERIFY(metric->isLoaded());
        QVERIFY(metric->findChild<QWidget*>("txtSOTMin")->isHidden());
        QCOMPARE(metric->findChild<QLabel*>("lblSysFluidContent")->text(), QString("Drawdown"));
    }
};

BRONTAVIK_TEST_MAIN(FrmJobConditionsTest)
#include "frmjobconditions_test.moc"
