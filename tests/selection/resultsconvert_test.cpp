/*
 * Qt Test suite for the steel-to-bladder conversion results window (frmResultsConvert). A fixture
 * holds conversion tank CONVERT.4 with its model and an SVG drawing, and the context is put in
 * Convert mode for job CONVERT. Tests check the shown figures, the empty case for a missing tank,
 * the Print and Preview menu state as windows change, and that Add More and Recalc close the
 * window and reopen the conversion input (frmConvertSteel) with the right context.
 */
#include "selection/selectiondata.h"
#include "shell/probeforms.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/programfolder.h"
#include "selection/ui/frmresultsconvert.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/frmconvertsteel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using platform::Forms;

namespace {

// A conversion tank of a 500-gallon steel tank with its chosen model and drawing.
void addConversion(TestFixture& fx, const QVariant& tankVolume = 60.4) {
    // tankVolume lets a test pass 0. The default 60.4 shows as "60 gal".
    testdata::addModel(fx, "RVE-60", "RVE", tankVolume, 30.2,
                       {{"App", "EXP"},
                        {"TankOD", 24},
                        {"OAL", 36.5},
                        {"ShipWeight", 1180},
                        {"SysConnStd", "1\""},
                        {"TankDraw", "CONVDRAW"}});
    // TotSysVolume 500 is the steel tank's volume, which the window shows in txtSteelTankVol and
    // the input form gets back on Recalc.
    testdata::addTank(fx, "CONVERT.4",
                      {{"TankNo", 4},
                       {"TankClass", "RVE"},
                       {"Qty", 2},
                       {"ModelNo", "RVE-60"},
                       {"RequiredVolume", 276},
                       {"RequiredAcceptance", 276},
                       {"TotSysVolume", 500},
                       {"AtmPressure", 14.7},
                       {"SOPMin", 12},
                       {"SysFluidType", "Water"}});
    // The program folder is set up as in the results tests, so the drawing lookup finds
    // CONVDRAW.svg.
    const QString folder = fx.path("program");
    QDir().mkpath(folder + "/Drawings");
    platform::setProgramFolder(folder);
    QFile f(folder + "/Drawings/CONVDRAW.svg");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'><rect width='10' height='20'/></svg>");
    testdata::addDrawing(fx, "CONVDRAW", 1, 2, "svg");
    // Convert mode is what Recalc is expected to keep and Add More to replace with New.
    ctx::Mode.write(ctx::TaskMode::Convert);
    ctx::JobID.write("CONVERT");
    ctx::TankID.write("CONVERT.4");
    ctx::TankClass.write(AppNameExpansion());
}

// Calling this again on an open window brings it back to the front, which
// printAndPreviewWhileInFront relies on.
frmResultsConvert& openResults() {
    auto& w = Forms::get<frmResultsConvert>();
    w.Show();
    return w;
}

QString text(QWidget& w, const char* box) {
    return w.findChild<QLineEdit*>(box)->text();
}
BrontavikMain& mainWindow() {
    return *BrontavikMain::instance();
}
// Triggers a toolbar action by its object name.
void trigger(frmResultsConvert& w, const char* key) {
    w.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>(key)->trigger();
}

}  // namespace

class ResultsConvertTest : public QObject {
    Q_OBJECT
private slots:
    // Clears probe forms, such as frmOther, between tests.
    void cleanup() { clearProbes(); }

    void showsTheChosenBladderTank() {
        TestFixture fx;
        addConversion(fx);
        frmResultsConvert& w = openResults();
        // Unlike frmResults, the caption has no job number.
        QCOMPARE(w.caption(), QString("Results"));
        QCOMPARE(mainWindow().statusText(1), QString("View results"));
        // Quantity and required acceptance come from the tank row; volume, size, weight and
        // connection come from the catalog model.
        const QList<std::pair<const char*, QString>> shown{{"txtQty", "2"},
                                                           {"txtModelNo", "RVE-60"},
                                                           {"txtTankVolume", "60 gal"},
                                                           {"txtRequiredAcceptance", "276 gal"},
                                                           {"txtSteelTankVol", "500 gal"},
                                                           {"txtDiameter", "24"},
                                                           {"txtHeightBox", "36.5"},
                                                           {"txtWeight", "1,180 lbs"},
                                                           {"txtTankSysConn", "1\""}};
        for (const auto& [box, expected] : shown) QCOMPARE(text(w, box), expected);
        QVERIFY(w.findChild<QLabel*>("imgDrawing")->isVisible());
        QVERIFY(w.findChild<QLineEdit*>("txtDrawing")->isHidden());
        QVERIFY(w.findChild<QLabel*>("lblNotice")->isHidden());
        // Five buttons: the conversion toolbar has no unit-tag or schedule button.
        QCOMPARE(w.findChild<QToolBar*>("tbToolbar")->actions().size(), 5);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The per-tank volume drops a zero whole part ("#,## gal").
    void zeroTankVolumeShowsOnlyTheUnit() {
        TestFixture fx;
        addConversion(fx, 0);
        // A zero volume leaves only the unit, with its leading space.
        QCOMPARE(text(openResults(), "txtTankVolume"), QString(" gal"));
    }

    // No design sample figure is ever shown for a tank that is not there.
    void missingTankShowsNoFigures() {
        TestFixture fx;
        addConversion(fx);
        // Points the context at a tank number with no row.
        ctx::TankID.write("CONVERT.9");
        frmResultsConvert& w = openResults();
        // With no row, the boxes stay empty instead of showing zeros with units.
        for (const char* box : {"txtQty", "txtModelNo", "txtTankVolume", "txtRequiredAcceptance", "txtSteelTankVol",
                                "txtDiameter", "txtWeight"})
            QCOMPARE(text(w, box), QString());
        QVERIFY(w.findChild<QLabel*>("lblNotice")->isVisible());
        QVERIFY(w.findChild<QLabel*>("imgDrawing")->isHidden());
    }

    // Print and Preview while this window is in front; the schedule is not its matter.
    void printAndPreviewWhileInFront() {
        TestFixture fx;
        addConversion(fx);
        auto& other = probe<1>("frmOther");
        BrontavikMain& m = mainWindow();
        // The Schedule menu's visibility is read before the window opens and must not change.
        const bool schedule = m.isMenuVisible("mnuSchedule");
        openResults();
        QVERIFY(m.isMenuEnabled("mnuPrint") && m.isMenuEnabled("mnuPrintPreview"));
        other.Show();
        QVERIFY(!m.isMenuEnabled("mnuPrint") && !m.isMenuEnabled("mnuPrintPreview"));
        QCOMPARE(m.isMenuVisible("mnuSchedule"), schedule);
        // Showing the window again makes it active, and Print and Preview come back.
        openResults();
        QVERIFY(m.isMenuEnabled("mnuPrint") && m.isMenuEnabled("mnuPrintPreview"));
    }

    // Both lead back to the conversion input; only Add More starts a new tank there.
    void addMoreAndRecalcReturnToTheInput_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("newTank");
        QTest::newRow("add more") << "bttnAddMore" << true;
        QTest::newRow("recalc") << "bttnRecalc" << false;
    }
    void addMoreAndRecalcReturnToTheInput() {
        QFETCH(QString, key);
        QFETCH(bool, newTank);
        TestFixture fx;
        addConversion(fx);
        frmResultsConvert& w = openResults();
        trigger(w, qPrintable(key));
        // Both actions unload the results window before opening the input.
        QVERIFY(!w.isLoaded());
        auto& input = Forms::get<frmConvertSteel>();
        QVERIFY(input.isLoaded());
        QCOMPARE(ctx::JobID.text(), QString("CONVERT"));
        // Add More clears the tank and switches to New mode; Recalc keeps CONVERT.4 in Convert
        // mode.
        QCOMPARE(ctx::TankID.text(), newTank ? QString() : QString("CONVERT.4"));
        QVERIFY(ctx::Mode.read() == (newTank ? ctx::TaskMode::New : ctx::TaskMode::Convert));
        // Recalc refills the input from the tank row, so 500 returns, while a new tank starts
        // empty. Atmospheric pressure shows 14.7 either way.
        QCOMPARE(text(input, "txtTotSysFluid"), newTank ? QString() : QString("500"));
        QCOMPARE(text(input, "txtAtmPressure"), QString("14.7"));
        QCOMPARE(mainWindow().statusText(1), QString("Convert steel tank(s) to bladder tank(s)"));
    }
};

BRONTAVIK_TEST_MAIN(ResultsConvertTest)
#include "resultsconvert_test.moc"
