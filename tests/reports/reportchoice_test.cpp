/*
 * Tests how a submittal report is chosen for a model and then previewed or printed. SetReport
 * follows a model's Submittal code in tblModelMaster to a Report name in tblSpecMaster, and
 * ReportNameForWindow picks the name for the window that shows the model. init swaps every
 * registered submittal report for a FakeSheet factory and routes the main-window hooks into a
 * HookLog. cleanup restores the saved factories, resets the hooks and checks that no FakeSheet
 * outlived the test. FakeWindow types play the model windows, and fillCatalog writes catalog rows
 * covering empty, Null, orphan, letter-case and trailing-blank cases.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/ui/form.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/reportregistry.h"
#include "reports/ui/submittal.h"
#include "shell/database.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>

using namespace reportkit;

namespace {

// Stand-ins for the windows that show a model: a window name and its model box.
const char* const kWindowNames[] = {"frmResults", "frmResultZQT", "frmGMPSelect", "frmResultsConvert", "frmSchedule"};
// The box names pair with kWindowNames by index. Every box here is a QLineEdit, including the one
// named lvSchedule.
const char* const kBoxNames[] = {"txtModelNo", "ModelNo", "txtModelNo", "txtModelNo", "lvSchedule"};

// N picks both names from the arrays, so each index is a distinct form type, and Forms::get keeps
// one instance per index.
template <int N>
class FakeWindow : public platform::Form {
public:
    FakeWindow() : platform::Form(kWindowNames[N]) {}
    QLineEdit* box = nullptr;

protected:
    // showWindow calls Load before it looks this box up by object name.
    void createControls() override {
        box = new QLineEdit(body());
        box->setObjectName(kBoxNames[N]);
    }
};

// A template argument must be known at compile time, so the switch maps the runtime index onto the
// matching instantiation.
platform::Form& showWindow(int n, const QString& model) {
    platform::Form* f = nullptr;
    switch (n) {
    case 0: f = &platform::Forms::get<FakeWindow<0>>(); break;
    case 1: f = &platform::Forms::get<FakeWindow<1>>(); break;
    case 2: f = &platform::Forms::get<FakeWindow<2>>(); break;
    case 3: f = &platform::Forms::get<FakeWindow<3>>(); break;
    default: f = &platform::Forms::get<FakeWindow<4>>(); break;
    }
    f->Load();
    // The model text is set after Load and before Show, so the window is active with its model
    // already in place.
    f->findChild<QLineEdit*>(kBoxNames[n])->setText(model);
    f->Show();
    return *f;
}

// created counts constructions, started counts reportStart calls, and alive is constructions minus
// destructions. cleanup requires alive to be back at 0.
struct Counters {
    int created = 0;
    int started = 0;
    int alive = 0;
};
// The counters are global because the factory lambdas registered in init capture only the name.
// init resets them before each test.
Counters g_count;

// A small sheet that says which report it is and counts its runs.
class FakeSheet : public Report {
public:
    explicit FakeSheet(const QString& name) : Report(name) {
        ++g_count.created;
        ++g_count.alive;
        addSection(SectionKind::Detail, 2000);
        // The label carries the registered name, so a page shows which factory built the sheet.
        addLabel(SectionKind::Detail, "lblName", 0, 0, 4000, 300, "Sheet " + name);
        addField(SectionKind::Detail, "txtTank", 0, 300, 4000, 300);
    }
    ~FakeSheet() override { --g_count.alive; }

protected:
    void reportStart() override {
        ++g_count.started;
        // TankID is read when the run starts, not when the sheet is built, so a later registry
        // write shows in a later run.
        item("txtTank").text = "Tank " + ctx::TankID.text();
    }
};

QString pdfText(const QString& file) {
    QProcess p;
    // pdftotext writes the extracted text to standard output ("-"), which is read back after
    // waiting up to 20 seconds.
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each hook call appends its argument, so the tests compare whole call sequences.
struct HookLog {
    QList<bool> exportCalls;
    QList<bool> printCalls;
    QStringList status;
};

}  // namespace

class ReportChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        g_count = Counters();
        log = HookLog();
        saved.clear();
        for (const QString& n : submittalReportNames())
            saved.append(registerReport(n, [n] { return std::make_unique<FakeSheet>(n); }));
        mainWindowHooks().exportMenuEnabled = [this](bool on) { log.exportCalls << on; };
        mainWindowHooks().printMenuEnabled = [this](bool on) { log.printCalls << on; };
        mainWindowHooks().statusPanelText = [this](const QString& t) { log.status << t; };
    }
    void cleanup() {
        for (int i = 0; i < submittalReportNames().size(); ++i) registerReport(submittalReportNames()[i], saved[i]);
        // Resetting the hooks stops later code from writing into this object's log.
        mainWindowHooks() = MainWindowHooks();
        QCOMPARE(g_count.alive, 0);
    }

    void setReportReadsTheCatalog_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("report");
        // A model maps to its Submittal code and then to that code's Report. The model matches in
        // any letter case ("tx-60"), and a name with an apostrophe is still found. The report name
        // is returned as stored ("rptsubmittal1"). An empty or Null code, a code with no spec row,
        // a Null report, or an unknown or empty model all give an empty name.
        QTest::newRow("bladder tank") << "TX-60" << "rptSubmittal1";
        QTest::newRow("other letter case") << "tx-60" << "rptSubmittal1";
        QTest::newRow("apostrophe") << "O'Brien 7" << "rptSubmittal2";
        QTest::newRow("empty code") << "NOCODE" << "";
        QTest::newRow("null code") << "NULLCODE" << "";
        QTest::newRow("code without row") << "ORPHAN" << "";
        QTest::newRow("null report") << "NULLREPORT" << "";
        QTest::newRow("report in other case") << "CASED" << "rptsubmittal1";
        QTest::newRow("unknown model") << "XYZ" << "";
        QTest::newRow("empty model") << "" << "";
    }
    void setReportReadsTheCatalog() {
        QFETCH(QString, model);
        QFETCH(QString, report);
        TestFixture fx(false);
        fillCatalog(fx);
        QCOMPARE(SetReport(model), report);
        QVERIFY(fx.errorReports().isEmpty());  // a Null is no error
    }

    void setReportWithoutCatalogReportsTheError() {
        TestFixture fx(false);
        // With the database directory pointing nowhere the catalog cannot be read. SetReport then
        // returns an empty name and files exactly one error report that names it.
        ctx::DatabaseDirectory.write(fx.path("nowhere"));
        QCOMPARE(SetReport("TX-60"), QString());
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY(fx.errorReports()[0].contains("SetReport"));
    }

    void reportChoicePerWindow_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("report");
        QTest::newRow("results") << 0 << "TX-60" << "rptSubmittal1";
        QTest::newRow("shock arrestor") << 1 << "TZQT-2" << "rptSubmittal4";
        QTest::newRow("glycol package") << 2 << "TGMP-1" << "rptSubmittal3";
        QTest::newRow("conversion, apostrophe") << 3 << "O'Brien 7" << "rptSubmittal2";
        // The schedule window gives rptSchedule whatever its box shows.
        QTest::newRow("schedule, whatever it shows") << 4 << "TX-60" << "rptSchedule";
        QTest::newRow("model without sheet") << 0 << "NOCODE" << "";
    }
    void reportChoicePerWindow() {
        QFETCH(int, window);
        QFETCH(QString, model);
        QFETCH(QString, report);
        TestFixture fx;
        fillCatalog(fx);
        showWindow(window, model);
        QCOMPARE(ReportNameForWindow(kWindowNames[window]), report);
        QCOMPARE(ReportNameForWindow("frmJobHeader"), QString());
        // A window with no model gives no report, and window names must match exactly.
        QCOMPARE(ReportNameForWindow("frmresults"), QString());  // names compare exactly
    }

    // frmResultZQT is never shown here, so its model is read from the tblJobData row of the
    // registry's TankID. The apostrophes go into bound parameters.
    void closedWindowReadsTheTankOfTheRegistry() {
        TestFixture fx;
        fillCatalog(fx);
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblJobData (TankID, JobID, ModelNo) VALUES (?, ?, ?)", {"O'Hare.1", "O'Hare", "TZQT-2"});
            cn.exec("INSERT INTO tblJobData (TankID, JobID, ModelNo) VALUES (?, ?, ?)", {"O'Hare.2", "O'Hare", QVariant()});
        }
        ctx::TankID.write("O'Hare.1");
        QCOMPARE(ModelNoShownIn("frmResultZQT"), QString("TZQT-2"));
        QCOMPARE(ReportNameForWindow("frmResultZQT"), QString("rptSubmittal4"));
        ctx::TankID.write("O'Hare.2");
        QCOMPARE(ModelNoShownIn("frmResults"), QString());
        // The tank's Null ModelNo leaves no model, so the preview gives one beep, no message and
        // no error report.
        PreviewSubmittal("frmResults");
        QCOMPARE(fx.prompter().beeps, 1);
        QVERIFY(fx.prompter().messages().isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void previewShowsANewInstanceInTheViewer() {
        TestFixture fx;
        fillCatalog(fx);
        ctx::TankID.write("J1.1");
        showWindow(0, "TX-60");
        PreviewSubmittal("frmResults");
        auto& viewer = platform::Forms::get<frmReportViewer>();
        QVERIFY(viewer.isLoaded());
        QVERIFY(viewer.frame()->isVisible());
        QCOMPARE(platform::Forms::activeForm(), &viewer);
        QCOMPARE(viewer.windowStateVb(), Qt::WindowMaximized);
        QCOMPARE(viewer.caption(), QString("Report"));
        QCOMPARE(viewer.helpContextId(), 309);
        // The busy cursor is cleared again once the run is over.
        QVERIFY(!platform::isBusyCursor());
        QCOMPARE(ReportViewerPages().size(), 1);
        QCOMPARE(ReportViewerPages()[0].find("lblName")->text, QString("Sheet rptSubmittal1"));
        QCOMPARE(ReportViewerPages()[0].find("txtTank")->text, QString("Tank J1.1"));
        QCOMPARE(g_count.started, 1);

        // A second preview replaces the report and brings the viewer to the front; the
        // sheet reads the registry when it starts, so it shows the tank named now.
        ctx::TankID.write("J1.2");
        // The schedule window is shown with an empty box, which still yields rptSchedule.
        showWindow(4, "");
        QCOMPARE(platform::Forms::activeForm()->objectName(), QString("frmSchedule"));
        PreviewSubmittal("frmSchedule");
        QCOMPARE(platform::Forms::activeForm(), &viewer);
        QCOMPARE(ReportViewerPages()[0].find("lblName")->text, QString("Sheet rptSchedule"));
        QCOMPARE(ReportViewerPages()[0].find("txtTank")->text, QString("Tank J1.2"));
        // The earlier sheet is destroyed when it is replaced, and the viewer stays a single MDI
        // subwindow.
        QCOMPARE(g_count.alive, 1);
        QCOMPARE(fx.mdiArea()->subWindowList().count(viewer.subWindow()), 1);
        QCOMPARE(fx.prompter().beeps, 0);

        viewer.Unload();
        QCOMPARE(g_count.alive, 0);  // the report goes with the window
        QVERIFY(ReportViewerPages().isEmpty());
    }

    void noReportBeepsAndLeavesTheViewerHidden_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("model");
        // None of these rows reaches a registered report. frmJobHeader names no report. NOCODE and
        // NULLCODE have no code. CASED and TRAILING resolve to names that differ from the
        // registered one by letter case or a blank. UNBUILT resolves to rptSubmittal3, whose
        // factory is removed below.
        QTest::newRow("other window") << "frmJobHeader" << "TX-60";
        QTest::newRow("empty code") << "frmResults" << "NOCODE";
        QTest::newRow("null code") << "frmResults" << "NULLCODE";
        QTest::newRow("report in other case") << "frmResults" << "CASED";
        QTest::newRow("report with trailing blank") << "frmResults" << "TRAILING";
        QTest::newRow("sheet not built") << "frmResults" << "UNBUILT";
    }
    void noReportBeepsAndLeavesTheViewerHidden() {
        QFETCH(QString, window);
        QFETCH(QString, model);
        TestFixture fx;
        fillCatalog(fx);
        // A null factory leaves rptSubmittal3 with nothing to build. cleanup registers the saved
        // factory again.
        registerReport("rptSubmittal3", nullptr);
        // Window 0 is frmResults. The "other window" row asks for frmJobHeader, which is never
        // shown.
        showWindow(0, model);
        PreviewSubmittal(window);
        QCOMPARE(fx.prompter().beeps, 1);
        QVERIFY(fx.prompter().prompts.isEmpty());
        auto& viewer = platform::Forms::get<frmReportViewer>();
        QVERIFY(viewer.isLoaded());
        QVERIFY(!viewer.frame()->isVisible());
        QVERIFY(!platform::isBusyCursor());
        // No FakeSheet was built for any row.
        QCOMPARE(g_count.created, 0);

        PrintSubmittal(window);
        QCOMPARE(fx.prompter().beeps, 2);
        // The beep comes before any printer dialog, so none is prompted.
        QVERIFY(fx.prompter().prompts.isEmpty());  // no printer dialog either
        QVERIFY(!platform::isBusyCursor());
        // Shown later, the viewer is maximised.
        PreviewSubmittal("frmSchedule");
        // A viewer left hidden by a failed preview is still maximised when a later preview shows
        // it.
        QCOMPARE(viewer.windowStateVb(), Qt::WindowMaximized);
    }

    void printAsksFirstThenRunsAndPrints() {
        TestFixture fx;
        fillCatalog(fx);
        ctx::TankID.write("J7.3");
        showWindow(3, "O'Brien 7");
        const QString pdf = fx.path("sheet.pdf");
        // The dialog callback sends output to a PDF file. It also asserts that no sheet has
        // started and no busy cursor is shown yet.
        fx.prompter().onPrintDialog = [&](QPrinter& p) {
            QCOMPARE(g_count.started, 0);  // the dialog comes before the report runs
            QVERIFY(!platform::isBusyCursor());
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        // Each print dialog takes the next queued answer, and false stands for Cancel.
        fx.prompter().printAnswers.enqueue(false);
        PrintSubmittal("frmResultsConvert");
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts[0].kind, QString("print"));
        QCOMPARE(g_count.started, 0);  // Cancel runs nothing
        QVERIFY(!QFile::exists(pdf));

        fx.prompter().printAnswers.enqueue(true);
        PrintSubmittal("frmResultsConvert");
        QCOMPARE(g_count.started, 1);
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Sheet rptSubmittal2"), qPrintable(text));
        QVERIFY(text.contains("Tank J7.3"));
        QVERIFY(!platform::isBusyCursor());
        // The printed sheet is built, run and destroyed within the call.
        QCOMPARE(g_count.alive, 0);  // the printed instance lives only for the call
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(!platform::Forms::find("frmReportViewer"));  // printing opens no viewer
    }

    void filePrintFromTheViewerPrintsItsPages() {
        TestFixture fx;
        fillCatalog(fx);
        // With no report in the viewer, printing from it only beeps.
        PrintSubmittal("frmReportViewer");  // nothing shown: a beep
        QCOMPARE(fx.prompter().beeps, 1);
        PreviewSubmittal("frmSchedule");
        const QString pdf = fx.path("viewer.pdf");
        fx.prompter().onPrintDialog = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        fx.prompter().printAnswers.enqueue(true);
        PrintSubmittal("frmReportViewer");
        QVERIFY(pdfText(pdf).contains("Sheet rptSchedule"));
        // started stays at 1 because printing from the viewer prints the pages it already holds.
        QCOMPARE(g_count.started, 1);  // the pages shown, not a new run
        QCOMPARE(fx.prompter().beeps, 1);
        fx.prompter().printAnswers.enqueue(true);
        QVERIFY(PrintReportViewer());
    }

    void viewerSwitchesExportWhileActive() {
        TestFixture fx;
        fillCatalog(fx);
        PreviewSubmittal("frmSchedule");
        auto& viewer = platform::Forms::get<frmReportViewer>();
        // Activating the viewer turns Export and Print on once each and sets the status panel
        // text.
        QCOMPARE(log.exportCalls, QList<bool>({true}));
        QCOMPARE(log.printCalls, QList<bool>({true}));
        QVERIFY(log.status.contains("Brontavik Report Viewer"));

        // Another child window: Export off; back to the viewer: on again, each time.
        platform::Form& results = showWindow(0, "TX-60");
        QCOMPARE(log.exportCalls, QList<bool>({true, false}));
        viewer.Show();
        QCOMPARE(log.exportCalls, QList<bool>({true, false, true}));
        fx.mdiArea()->setActiveSubWindow(results.subWindow());
        // Switching active subwindows through the MDI area toggles the hooks in the same way.
        fx.mdiArea()->setActiveSubWindow(viewer.subWindow());
        QCOMPARE(log.exportCalls, QList<bool>({true, false, true, false, true}));
        QCOMPARE(log.printCalls, log.exportCalls);

        // A viewer restored from maximised is maximised again when it is activated.
        viewer.setWindowStateVb(Qt::WindowNoState);
        QCOMPARE(viewer.windowStateVb(), Qt::WindowNoState);
        fx.mdiArea()->setActiveSubWindow(results.subWindow());
        fx.mdiArea()->setActiveSubWindow(viewer.subWindow());
        // Activation maximises the viewer again after it was restored to normal size.
        QCOMPARE(viewer.windowStateVb(), Qt::WindowMaximized);

        // Closing the viewer leaves Export off.
        log.status.clear();
        // Closing the subwindow unloads the viewer and leaves both hooks off. Processing events
        // afterwards checks that no later activation switches Export back on.
        viewer.subWindow()->close();
        QVERIFY(!viewer.isLoaded());
        QCOMPARE(log.exportCalls.last(), false);
        QCOMPARE(log.printCalls.last(), false);
        QApplication::processEvents();
        QCOMPARE(log.exportCalls.last(), false);
    }

    void viewerControlFillsTheWindow() {
        TestFixture fx;
        fillCatalog(fx);
        PreviewSubmittal("frmSchedule");
        auto& viewer = platform::Forms::get<frmReportViewer>();
        // The viewer control must fill the form's body and the body the whole form, while the
        // control stays inside the subwindow's contents rectangle.
        auto check = [&] {
            QWidget* control = viewer.ARViewer21();
            QCOMPARE(control->objectName(), QString("ARViewer21"));
            QCOMPARE(control->geometry(), viewer.body()->rect());
            QCOMPARE(viewer.body()->rect(), viewer.rect());
            // The whole control lies inside the window's client area.
            const QRect inFrame(control->mapTo(viewer.subWindow(), QPoint(0, 0)), control->size());
            QVERIFY(viewer.subWindow()->contentsRect().contains(inFrame));
        };
        check();
        // Checks are repeated after resizing the main window, then after restoring the viewer and
        // setting its size in twips.
        fx.mainWindow()->resize(700, 500);
        QApplication::processEvents();
        check();
        viewer.setWindowStateVb(Qt::WindowNoState);
        viewer.setTwipsSize(6000, 5000);
        QApplication::processEvents();
        check();
    }

private:
    static void fillCatalog(TestFixture& fx) {
        platform::Connection cn(platform::DbDescription{fx.catalogDb(), false, {}});
        // Rows are model name and Submittal code; the spec rows below are code and Report. UNBUILT
        // shares TGM1 with TGMP-1, so both resolve to rptSubmittal3.
        const QList<QVariantList> models = {{"TX-60", "TRE1"},     {"O'Brien 7", "TRE2"},     {"TGMP-1", "TGM1"},
                                            {"TZQT-2", "TZQ1"},    {"NOCODE", ""},           {"NULLCODE", QVariant()},
                                            {"ORPHAN", "XX9"},    {"NULLREPORT", "TNR1"},    {"CASED", "TRC1"},
                                            {"TRAILING", "TRT1"},  {"UNBUILT", "TGM1"}};
        for (const QVariantList& m : models)
            cn.exec("INSERT INTO tblModelMaster (ModelDscrptn, Submittal) VALUES (?, ?)", m);
        const QList<QVariantList> specs = {{"TRE1", "rptSubmittal1"}, {"TRE2", "rptSubmittal2"},
                                           {"TGM1", "rptSubmittal3"}, {"TZQ1", "rptSubmittal4"},
                                           {"TNR1", QVariant()},      {"TRC1", "rptsubmittal1"},
                                           {"TRT1", "rptSubmittal1 "}};
        for (const QVariantList& s : specs) cn.exec("INSERT INTO tblSpecMaster (Submittal, Report) VALUES (?, ?)", s);
    }

    HookLog log;
    // Holds the factories replaced in init, indexed like submittalReportNames.
    QList<ReportFactory> saved;
};

BRONTAVIK_TEST_MAIN(ReportChoiceTest)
#include "reportchoice_test.moc"
