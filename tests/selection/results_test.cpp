/*
 * Qt Test suite that drives the results window (frmResults), its toolbar and the drawing viewer
 * (frmDrawing). Each test builds its own TestFixture with an expansion tank, its catalog model and
 * an SVG drawing, then writes the registry context (mode, job, tank, class) that the window reads.
 * Tests open the form through Forms::get and check box text, visibility, pixel geometry, help ids,
 * and the main window's menus and status text. Windows the toolbar opens are registered with
 * probe<1>, and cleanup clears them after every test.
 */
#include "selection/selectiondata.h"
#include "shell/probeforms.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/cursor.h"
#include "platform/connection.h"
#include "platform/programfolder.h"
#include "reports/reportregistry.h"
#include "selection/ui/frmdrawing.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/resultstoolbar.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>

using platform::Forms;
using testdata::addModel;
using testdata::addTank;

namespace {

// A program folder of the test's own with a drawing in it.
void addDrawingFile(TestFixture& fx, const QString& key, int x, int y) {
    // The SVG goes under the fixture's own "program" folder, and setProgramFolder points the
    // program there, so drawing lookups find this file.
    const QString folder = fx.path("program");
    QDir().mkpath(folder + "/Drawings");
    platform::setProgramFolder(folder);
    QFile f(folder + "/Drawings/" + key + ".svg");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The canvas is ten pixels per unit, and the rect is inset to stay inside it: x=1, y=2 gives a
    // 10 by 20 canvas and an 8 by 18 rect at (1,1).
    f.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                           "<rect x='1' y='1' width='%3' height='%4' fill='#9ab' stroke='#000'/></svg>")
                .arg(x * 10)
                .arg(y * 10)
                .arg(x * 10 - 2)
                .arg(y * 10 - 2)
                .toUtf8());
    // Records the key and its x,y proportions in the test data beside the file, with "svg" as the
    // file type.
    testdata::addDrawing(fx, key, x, y, "svg");
}

// app is written into the model's App field; "HYD" also sets TankClass to the hydro name, and any
// other value sets the expansion name.
void addExpansionTank(TestFixture& fx, const QString& app = "EXP") {
    // The two numbers after the class appear in the results as "60 gal" tank volume and "30 gal"
    // acceptance, rounded to whole gallons; TankDraw names the QXTALL drawing added below.
    addModel(fx, "QX-60", "QX", 60.4, 30.2,
             {{"App", app}, {"ASME", 1}, {"Bladder", "Heavy Duty Butyl Bladder"}, {"TankOD", 24}, {"OAL", 36.5},
              {"ShipWeight", 1180}, {"SysConnStd", "1\""}, {"TankDraw", "QXTALL"}});
    // The tank row points at QX-60 through ModelNo; RequiredVolume 55.3 and RequiredAcceptance
    // 21.7 are expected to show as "55 gal" and "22 gal".
    addTank(fx, "J100.1", {{"TankClass", "QX"}, {"Qty", 1}, {"ModelNo", "QX-60"}, {"RequiredVolume", 55.3},
                           {"RequiredAcceptance", 21.7}, {"TotSysVolume", 1500}, {"AtmPressure", 14.7},
                           {"SOPMin", 12}, {"SOPMax", 30}, {"SOTMin", 40}, {"SOTMax", 180}, {"SysFluidType", "Water"}});
    // A 1 by 2 drawing is taller than wide, so the fit check exercises the height-bound case.
    addDrawingFile(fx, "QXTALL", 1, 2);
    // The context is written after the data because the results window takes its job and tank from
    // it when shown; Mode New is what toolbarActions expects to find restored.
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::JobID.write("J100");
    ctx::TankID.write("J100.1");
    ctx::TankClass.write(app == "HYD" ? AppNameHydro() : AppNameExpansion());
}

// Forms::get hands back the form instance, and Show loads and fills it from the context as it
// stands at that moment.
frmResults& openResults() {
    auto& w = Forms::get<frmResults>();
    w.Show();
    return w;
}

// A box may be either a QPlainTextEdit or a QLineEdit; the plain-text kind is tried first.
QString text(QWidget* w, const QString& box) {
    if (auto* p = w->findChild<QPlainTextEdit*>(box)) return p->toPlainText();
    return w->findChild<QLineEdit*>(box)->text();
}
// Lets expected layouts be written in twips and compared in pixels.
QRect rectOf(const platform::TwipsRect& r) { return platform::twipsRect(r.left, r.top, r.width, r.height); }
// A tolerance of one pixel on position and size absorbs rounding in the twips-to-pixels
// conversion.
bool near(const QRect& a, const QRect& b) {
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1 && qAbs(a.width() - b.width()) <= 1 &&
           qAbs(a.height() - b.height()) <= 1;
}
BrontavikMain& mainWindow() { return *BrontavikMain::instance(); }
// Clicks a few pixels in from the top-left corner, so the click lands inside even a small widget.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

}  // namespace

// Tests share no data: each slot makes its own fixture, and cleanup resets the probe forms.
class ResultsTest : public QObject {
    Q_OBJECT
private slots:
    // Without this, a probe registered by one test could answer for a form opened by the next.
    void cleanup() { clearProbes(); }

    void showsTheTankAndItsDrawing() {
        TestFixture fx;
        addExpansionTank(fx);
        frmResults& w = openResults();
        // The caption carries the JobID from the context, J100.
        QCOMPARE(w.caption(), QString("Results for Job: J100"));
        QCOMPARE(mainWindow().statusText(1), QString("View results"));
        // Figures are rounded and carry units, with thousands separators: TotSysVolume 1500 shows
        // "1,500 gal". The bladder text joins "ASME" (the model's ASME is 1) with the Bladder
        // name.
        const QMap<QString, QString> expected{
            {"txtQty", "1"},           {"txtModelNo", "QX-60"},          {"txtRequiredVolume", "55 gal"},
            {"txtRequiredAcceptance", "22 gal"}, {"txtTotSysFluid", "1,500 gal"}, {"txtAtmPressure", "14.7 psi"},
            {"txtSOPMin", "12 psi"},   {"txtSOPMax", "30 psi"},          {"txtSOTMin", "40°F"},
            {"txtSOTMax", "180°F"},    {"txtSysFluidType", "Water"},     {"txtBladderType", "ASME Heavy Duty Butyl Bladder"},
            {"txtDiameter", "24"},     {"txtHeightBox", "36.5"},         {"txtWeight", "1,180 lbs"},
            {"txtTankAcceptance", "30 gal"}, {"txtTankVolume", "60 gal"}, {"txtTankSysConn", "1\""}};
        for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(text(&w, it.key()), it.value());
        // The expansion layout labels this row "System Volume:"; the hydro test expects
        // "Drawdown".
        QCOMPARE(w.findChild<QLabel*>("lblSysVolume")->text(), QString("System Volume:"));
        QVERIFY(!w.findChild<QWidget*>("txtSOTMin")->isHidden());
        QVERIFY(w.findChild<QLabel*>("lblNotice")->isHidden());
        // The expansion layout uses help context 101; the hydro layout uses 103.
        QCOMPARE(w.helpContextId(), 101);

        // A drawing taller than wide fills the box's height and is centred across.
        auto* img = w.findChild<QLabel*>("imgDrawing");
        QVERIFY(!img->isHidden());
        // The key stays in the hidden txtDrawing box while the picture is shown.
        QVERIFY(w.findChild<QLineEdit*>("txtDrawing")->isHidden());
        QCOMPARE(w.findChild<QLineEdit*>("txtDrawing")->text(), QString("QXTALL"));
        // fitDrawing is given the box at (0,720), 5415 by 3660 twips, and the 1:2 proportions. On
        // failure, the message prints the actual geometry.
        QVERIFY2(near(img->geometry(), rectOf(fitDrawing(0, 720, 5415, 3660, 1, 2))),
                 qPrintable(QString("%1,%2 %3x%4").arg(img->x()).arg(img->y()).arg(img->width()).arg(img->height())));
        // The pixmap is rendered from the SVG that addDrawingFile wrote.
        QVERIFY(!img->pixmap().isNull());
    }

    void hydropneumaticLayout() {
        TestFixture fx;
        addExpansionTank(fx, "HYD");
        frmResults& w = openResults();
        QCOMPARE(w.findChild<QLabel*>("lblSysVolume")->text(), QString("Drawdown"));
        // The hydro layout hides the temperature and fluid-type rows.
        for (const char* name : {"lblTemp", "lblTempMin", "lblTempMax", "txtSOTMin", "txtSOTMax", "lblFluidType",
                                 "txtSysFluidType"})
            QVERIFY2(w.findChild<QWidget*>(name)->isHidden(), name);
        // The rows keep their places.
        QCOMPARE(w.findChild<QWidget*>("txtSOPMin")->y(), platform::twipsToPixels(1027));
        QCOMPARE(w.helpContextId(), 103);
    }

    // The rows cover a tank id with no row, no tank id at all (TankID left unwritten), and a row
    // whose model is missing from the catalog.
    void nothingToShowGivesAnEmptyWindow_data() {
        QTest::addColumn<QString>("tankId");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no tank row") << "J9.9" << "No data was found for tank J9.9.";
        QTest::newRow("no tank chosen") << QString() << "No tank has been chosen.";
        QTest::newRow("model not in catalog") << "J100.2" << "Model NOPE-1 was not found in the catalog.";
    }
    void nothingToShowGivesAnEmptyWindow() {
        QFETCH(QString, tankId);
        QFETCH(QString, notice);
        TestFixture fx;
        // Only J100.2 exists, and no catalog model is added for NOPE-1.
        addTank(fx, "J100.2", {{"ModelNo", "NOPE-1"}, {"Qty", 2}});
        if (!tankId.isNull()) ctx::TankID.write(tankId);
        frmResults& w = openResults();
        // The window still loads and explains itself in lblNotice rather than refusing to open.
        QVERIFY(w.isLoaded());
        QCOMPARE(w.caption(), QString("Results"));
        QCOMPARE(w.findChild<QLabel*>("lblNotice")->text(), notice);
        QVERIFY(!w.findChild<QLabel*>("lblNotice")->isHidden());
        QVERIFY(w.findChild<QLabel*>("imgDrawing")->isHidden());
        // None of these cases beeps.
        QCOMPARE(fx.prompter().beeps, 0);
        // Qty and ModelNo may carry the row's own values; every other box must be empty or a zero
        // with its unit, such as "0 gal".
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            if (box->objectName() == "txtQty" || box->objectName() == "txtModelNo") continue;
            QVERIFY2(box->text().isEmpty() || box->text() == "0 gal" || box->text() == "0 psi" ||
                         box->text() == "0°F" || box->text() == "0.0 psi",
                     qPrintable(box->objectName() + ": " + box->text()));
        }
        QVERIFY(!text(&w, "txtModelNo").contains("RME"));
        // With no catalog model, there is no ASME flag or bladder name to build this text from.
        QVERIFY(text(&w, "txtBladderType").isEmpty());
    }

    void menusFollowTheActiveWindow() {
        TestFixture fx;
        addExpansionTank(fx);
        auto& other = probe<1>("frmOther");
        BrontavikMain& m = mainWindow();
        // Before any results window exists, Print is off.
        QVERIFY(!m.isMenuEnabled("mnuPrint"));
        frmResults& w = openResults();
        auto on = [&] {
            return m.isMenuEnabled("mnuPrint") && m.isMenuEnabled("mnuPrintPreview") && m.isMenuVisible("mnuSchedule");
        };
        QVERIFY(on());
        // Activating a different child window turns Print and Preview off and hides Schedule.
        other.Show();
        QVERIFY(!m.isMenuEnabled("mnuPrint") && !m.isMenuEnabled("mnuPrintPreview") && !m.isMenuVisible("mnuSchedule"));
        // Showing the window twice, even when it is already active, must leave the menus on.
        w.Show();
        w.Show();
        QVERIFY(on());
        // Closed, Print and Preview go with it; the status text comes back.
        QVERIFY(w.Unload(platform::UnloadMode::ControlMenu));
        QVERIFY(!m.isMenuEnabled("mnuPrint") && !m.isMenuEnabled("mnuPrintPreview"));
        QCOMPARE(m.statusText(1), VersionText());
    }

    void toolbarButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("tips");
        // Both rows list the keys in toolbar order; the comparison is order-sensitive.
        const QStringList keys{"bttnPreview", "bttnPrint", "bttnSpecs", "bttnAddMore", "bttnRecalc", "bttnUnitTagID",
                               "bttnSchedule"};
        QTest::newRow("results") << int(selection::ResultsKind::Results) << keys
                                 << QStringList{"Preview Submittal", "Print Submittal", "Typical Specifications",
                                                "Add More Tanks", "Recalc Job Conditions", "Maintain Unit Tag Numbers",
                                                "View Schedule"};
        // The conversion toolbar has only the first five buttons, with different tips for Add More
        // and Recalc.
        QTest::newRow("conversion") << int(selection::ResultsKind::Conversion) << keys.mid(0, 5)
                                    << QStringList{"Preview Submittal", "Print Submittal", "Typical Specifications",
                                                   "Add More Tanks to Job", "Recalc input"};
    }
    void toolbarButtons() {
        QFETCH(int, kind);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, tips);
        // No fixture is needed, because the toolbar is built without reading any data.
        QWidget host;
        QToolBar* tb = selection::createResultsToolbar(&host, selection::ResultsKind(kind));
        QCOMPARE(tb->objectName(), QString("tbToolbar"));
        QStringList k, t;
        for (QAction* a : tb->actions()) {
            k << a->objectName();
            t << a->toolTip();
            // Buttons show icons only, so each needs an icon and no text.
            QVERIFY(a->text().isEmpty());
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(k, keys);
        QCOMPARE(t, tips);
    }

    void toolbarActions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opens");
        // staysOpen says whether the results window is still loaded after the action.
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("specs") << "bttnSpecs" << "frmResultSpecs" << true;
        QTest::newRow("unit tags") << "bttnUnitTagID" << "frmUnitTagData" << true;
        QTest::newRow("schedule") << "bttnSchedule" << "frmSchedule" << true;
        QTest::newRow("add more") << "bttnAddMore" << "frmClassSelect" << false;
        QTest::newRow("recalc") << "bttnRecalc" << "frmJobConditions" << false;
    }
    void toolbarActions() {
        QFETCH(QString, key);
        QFETCH(QString, opens);
        QFETCH(bool, staysOpen);
        TestFixture fx;
        addExpansionTank(fx);
        QString jobAtLoad;
        // The probe runs this when the opened window is set up. It records the JobID that window
        // saw, and sets a status text so later checks can tell whose text remains.
        auto& next = probe<1>(opens, [&jobAtLoad](auto& f) {
            f.setCaption("next");
            BrontavikMain::instance()->setStatusText(1, "next window");
            jobAtLoad = ctx::JobID.text();
        });
        frmResults& w = openResults();
        // Another task moved the context on meanwhile; the toolbar acts for this window's tank.
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("J7");
        ctx::TankID.write("J7.3");
        w.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>(key)->trigger();
        QVERIFY(next.isLoaded());
        QCOMPARE(w.isLoaded(), staysOpen);
        // Whatever the context says, the opened window loads for this window's job, J100.
        QCOMPARE(jobAtLoad, QString("J100"));
        if (staysOpen) {
            // The window beside it loaded for this tank; the task in progress is put back.
            QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
            QCOMPARE(ctx::JobID.text(), QString("J7"));
            QCOMPARE(ctx::TankID.text(), QString("J7.3"));
        } else if (key == "bttnAddMore") {
            // Add More keeps the job, clears the tank and starts a new tank in New mode.
            QCOMPARE(ctx::JobID.text(), QString("J100"));
            QCOMPARE(ctx::TankID.text(), QString());
            QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        } else {
            // Recalc leaves the context on this window's job and tank.
            QCOMPARE(ctx::JobID.text(), QString("J100"));
            QCOMPARE(ctx::TankID.text(), QString("J100.1"));
            QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        }
        // When the results window closes, it must not overwrite the status text of the window that
        // replaced it.
        if (!staysOpen) QCOMPARE(mainWindow().statusText(1), QString("next window"));
    }

    void previewAndPrintActForThisTank() {
        TestFixture fx;
        addExpansionTank(fx);
        // Adds a spec row mapping submittal QX1 to report rptSubmittal1, then points QX-60 at QX1,
        // so both Preview and Print resolve to that report.
        testdata::insertRow(fx.catalogDb(), "tblSpecMaster", {{"Submittal", "QX1"}, {"Report", "rptSubmittal1"}});
        {
            // The block ends the Connection's lifetime before the window opens.
            platform::Connection cat(platform::DbDescription{fx.catalogDb(), false, {}});
            cat.exec("UPDATE tblModelMaster SET Submittal = 'QX1' WHERE ModelDscrptn = 'QX-60'");
        }
        // The sheet reads the registry TankID when it is created.
        QStringList created;
        // registerReport returns the factory it replaces, and that factory is restored below. This
        // factory records the TankID at creation and returns nullptr, so no report is produced.
        const ReportFactory previous = registerReport("rptSubmittal1", [&created]() -> std::unique_ptr<reportkit::Report> {
            created << ctx::TankID.text();
            return nullptr;
        });
        // Queues false as the prompter's one print answer.
        fx.prompter().printAnswers.enqueue(false);
        frmResults& w = openResults();
        // bttnNothing is an unknown key; the final list has four entries, so it creates no report.
        for (const QString& key : {QString("bttnPreview"), QString("bttnPrint"), QString("bttnNothing")}) {
            // The context is moved to J7.3 before each click, so every creation must come from
            // this window's own tank.
            ctx::TankID.write("J7.3");  // another task moved on
            w.tbToolbar_ButtonClick(key);
        }
        // File > Preview and File > Print act for the active results window in the same way.
        ctx::TankID.write("J7.3");
        mainWindow().mnuPrintPreview_Click();
        ctx::TankID.write("J7.3");
        mainWindow().mnuPrint_Click();
        registerReport("rptSubmittal1", previous);
        // Toolbar Preview and Print plus the two File menu commands each create the report once,
        // all for J100.1.
        QCOMPARE(created, QStringList({"J100.1", "J100.1", "J100.1", "J100.1"}));
        QVERIFY(w.isLoaded());
    }

    void drawingWindow() {
        TestFixture fx;
        addExpansionTank(fx);
        // A second drawing that is wider than tall (2 by 1), used for the reopen case.
        addDrawingFile(fx, "QXWIDE", 2, 1);
        frmResults& w = openResults();
        // Clicking the picture opens frmDrawing with this window's drawing.
        click(w.findChild<QLabel*>("imgDrawing"));
        auto& d = Forms::get<frmDrawing>();
        QVERIFY(d.isLoaded());
        QCOMPARE(d.caption(), QString("View"));
        auto* img = d.findChild<QLabel*>("imgDrawing");
        auto* caption = d.findChild<QLineEdit*>("txtDrawing");
        // The viewer's caption box holds the full path of the SVG file, not the key.
        QCOMPARE(caption->text(), QDir(fx.path("program")).filePath("Drawings/QXTALL.svg"));
        // Taller than wide: the full designed height, width in proportion, at the corner.
        QVERIFY(near(img->geometry(), rectOf({0, 0, 6615.0 / 2, 6615})));
        // The window's client area is the picture.
        QCOMPARE(d.body()->size(), img->size());
        QVERIFY(!platform::isBusyCursor());

        // Open again while open (another results window's drawing): it starts afresh from
        // the design size, not from the box the first drawing left.
        frmDrawing::openFrom(selection::ResultsKind::Results, "QXWIDE");
        img = d.findChild<QLabel*>("imgDrawing");
        // Width-bound: 7935 twips wide, with the height half of that for a 2:1 drawing.
        QVERIFY(near(img->geometry(), rectOf({0, 0, 7935, 7935.0 / 2})));
        QCOMPARE(d.findChild<QLineEdit*>("txtDrawing")->text(),
                 QDir(fx.path("program")).filePath("Drawings/QXWIDE.svg"));

        // A click on the picture closes the window.
        click(img);
        QVERIFY(!d.isLoaded());

        // A key without a drawing: a beep, the window stays with an empty caption box.
        frmDrawing::openFrom(selection::ResultsKind::Results, "NODRAW");
        QCOMPARE(fx.prompter().beeps, 1);
        QVERIFY(d.isLoaded());
        QVERIFY(d.findChild<QLabel*>("imgDrawing")->isHidden());
        QVERIFY(d.findChild<QLineEdit*>("txtDrawing")->text().isEmpty());
        // The other results windows close it instead.
        frmDrawing::openFrom(selection::ResultsKind::ShockArrestor, "NODRAW");
        QVERIFY(!d.isLoaded());
    }

    void drawingTimerShowsTheCaptionOnce() {
        TestFixture fx;
        auto& d = Forms::get<frmDrawing>();
        d.Show();
        auto* timer = d.findChild<QTimer*>("Timer1");
        QVERIFY(timer->isActive());
        // The timer fires every 2000 ms and is started when the viewer is shown.
        QCOMPARE(timer->interval(), 2000);
        // Both widgets are hidden first so the tick's effect is visible: the caption box reappears
        // and the timer stops, so it acts only once.
        d.findChild<QLabel*>("imgDrawing")->hide();
        d.findChild<QLineEdit*>("txtDrawing")->hide();
        d.Timer1_Timer();
        QVERIFY(!d.findChild<QLineEdit*>("txtDrawing")->isHidden());
        QVERIFY(!timer->isActive());
    }
};

// Supplies main() for this suite.
BRONTAVIK_TEST_MAIN(ResultsTest)
#include "results_test.moc"
