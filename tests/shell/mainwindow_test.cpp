/*
 * Tests the program's main window: its start state, the tables of menu and toolbar items, and how
 * each command routes to other windows, named shell commands, the help window and the status bar.
 * Each test function builds its own TestFixture, which gives it the main window, a prompter that
 * counts beeps and prompts, and a count of program-end calls. Probe windows registered under form
 * names record their loads, unloads and order of unloading. A CommandRecorder captures named
 * commands as "name:argument" strings, so routing shows up as a plain list to compare.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "probeforms.h"

#include "platform/cursor.h"
#include "platform/programfolder.h"
#include "reportkit/report.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/reportregistry.h"
#include "shell/appstate.h"
#include "shell/ui/help.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QStyle>
#include <QToolBar>

using platform::Forms;

namespace {
// Dereferences the singleton without a check, so it is only usable while the main window exists,
// as inside a fixture; after BrontavikMain::destroy, instance() is null.
BrontavikMain& mainWindow() { return *BrontavikMain::instance(); }

// Finds the item by object name. A missing name fails with that name as the message, but QVERIFY2
// returns only from this helper, so the calling test goes on with the failure already recorded.
void trigger(const char* name) {
    QAction* a = mainWindow().menuAction(QLatin1String(name));
    QVERIFY2(a, name);
    a->trigger();
}

// The box is parented to the form's body, which owns it; the box is returned so that callers can
// give it its own help topic.
QLineEdit* addBox(platform::Form& f, const char* name) {
    auto* box = new QLineEdit(f.body());
    box->setObjectName(QLatin1String(name));
    platform::placeTwips(box, 120, 120, 2000, 300);
    return box;
}

// Lists the object names of a submenu's actions in their menu order, so comparisons check the
// order as well as which items are present.
QStringList itemsOf(const char* menu) {
    QStringList names;
    for (QAction* a : mainWindow().menuAction(QLatin1String(menu))->menu()->actions()) names << a->objectName();
    return names;
}
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, so probes registered by one test are cleared
    // before the next test starts.
    void cleanup() { clearProbes(); }

    // The main window is loaded directly here, so its start state is checked as load leaves it:
    // maximised, titled, with help topic 100 and its MDI area shared with Forms.
    void loadShowsTheVersionAndTheStartStates() {
        TestFixture fx(false);
        BrontavikMain& m = BrontavikMain::load();
        QVERIFY(m.windowState() & Qt::WindowMaximized);
        QCOMPARE(m.objectName(), QStringLiteral("BrontavikMain"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Tolmere Company Brontavik Version 1.0"));
        QCOMPARE(m.statusText(1), QStringLiteral("Tolmere Company Brontavik Version 1.0"));
        QCOMPARE(m.helpContextId(), 100);
        // Child forms open in the main window's MDI area, which is why Forms and the window must
        // agree on it.
        QCOMPARE(Forms::mdiArea(), m.mdiArea());
        // Export stays off until a report viewer shows, as the viewer test further down checks.
        QVERIFY(!m.isMenuEnabled("mnuExport"));
        // Caps, Num and Scroll Lock are not reported here: their panels stay empty.
        QCOMPARE(m.statusText(4), QString());
        QCOMPARE(m.statusText(5), QString());
        QCOMPARE(m.statusText(7), QString());
        // Date and time change from run to run, so these two panels are only checked for being
        // non-empty.
        QVERIFY(!m.statusText(2).isEmpty());  // date
        QVERIFY(!m.statusText(3).isEmpty());  // time
    }

    // One row per menu item: caption with its & accelerator, shortcut text ("" gives an empty key
    // sequence), help topic (0 where none is set), enabled and visible.
    void menuTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("help");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        // A local table keeps each item's six values on one line, and the loop below turns each
        // entry into a named data row.
        const struct {
            const char *name, *caption, *shortcut;
            int help;
            bool enabled, visible;
        } rows[] = {
            {"mnuPrint", "&Print", "", 309, false, true},
            {"mnuPrintPreview", "Pre&view", "", 309, false, true},
            {"mnuExport", "&Export", "", 309, false, true},
            {"mnuExportPDF", "&PDF", "", 309, true, true},
            {"mnuExportTIFF", "&TIFF", "", 309, true, true},
            {"mnuExportHTML", "&HTML", "", 309, true, true},
            {"mnuExportExcel", "&Excel", "", 309, true, true},
            {"mnuExportRTF", "&RTF", "", 309, true, true},
            {"mnuExportText", "&Text", "", 309, true, true},
            {"mnuClose", "&Close", "Ctrl+M", 0, true, true},
            {"mnuExit", "E&xit", "Ctrl+X", 0, true, true},
            {"mnuNewJob", "Spec a &new job", "Ctrl+N", 0, true, true},
            {"mnuEditJob", "&Edit an existing job", "Ctrl+E", 0, true, true},
            {"mnuConvert", "&Convert steel tank to bladder tank", "Ctrl+B", 303, true, true},
            {"mnuDeleteJob", "&Delete job", "Ctrl+D", 306, true, true},
            {"mnuContractors", "&Contractors", "Ctrl+T", 201, true, true},
            {"mnuEngineers", "&Engineers", "Ctrl+G", 202, true, true},
            {"mnuSetup", "&System Setup", "Ctrl+S", 203, true, true},
            {"mnuRptEXP", "&Expansion Tanks", "", 101, true, true},
            {"mnuTHM", "&Thermal Expansion Tanks", "", 102, true, true},
            {"mnuRptHYD", "&Hydropneumatic Tanks", "", 103, true, true},
            {"mnuRptZQT", "&Shock Arrestor Tanks", "", 104, true, true},
            {"mnuRptGMP", "&Glycol Make-up Packages", "", 105, true, true},
            {"mnuSchedule", "S&chedule", "", 0, true, false},
            {"mnuMetric", "Convert &Metric to U.S. Standard", "", 0, true, true},
            {"mnuSpecs", "Typical &Specifications", "", 304, true, true},
            {"mnuEstTSFC", "&Estimate Total System Fluid", "", 0, true, true},
            {"mnuEstEXP", "&Expansion Tank", "", 101, true, true},
            {"mnuEstTHM", "&Thermal Expansion Tank", "", 102, true, true},
            {"mnuEstHYD", "&Hydro-pneumatic Tank", "", 103, true, true},
            {"mnuWindows", "&Windows", "", 0, true, true},
            {"mnuHelpSub", "&Help", "Ctrl+H", 100, true, true},
            {"mnuSupport", "&Technical Support", "", 0, true, true},
            {"mnuRegister", "&Register", "", 905, true, true},
            {"mnuWebSite", "&Web Site", "", 0, true, true},
            {"mnuDemo", "&Demo", "", 0, true, true},
            {"mnuAboutSub", "&About", "Ctrl+A", 0, true, true},
        };
        // Rows are named by the object name, so a failing row names the menu item that failed.
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.name << r.caption << r.shortcut << r.help << r.enabled << r.visible;
    }
    void menuTable() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(int, help);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        // Each row gets a fresh fixture, so an item changed by another test cannot leak into this
        // row.
        TestFixture fx;
        QAction* a = mainWindow().menuAction(name);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        QCOMPARE(a->property("helpContextId").toInt(), help);
        // mnuSchedule is the only row that starts hidden; its visibility is read before the line
        // below forces it on.
        QCOMPARE(a->isVisible(), visible);
        a->setVisible(true);  // a hidden item reads as disabled
        QCOMPARE(a->isEnabled(), enabled);
    }

    // QCOMPARE is a macro, so each brace list is wrapped in parentheses to keep its commas from
    // splitting the macro's arguments.
    void menusHoldTheirItemsInOrder() {
        TestFixture fx;
        QStringList bar;
        for (QAction* a : mainWindow().menuBar()->actions()) bar << a->objectName();
        QCOMPARE(bar, (QStringList{"mnuFile", "mnuTasks", "mnuMaintain", "mnuReports", "mnuUtilities", "mnuWindows",
                                   "mnuHelp"}));
        // mnuExport is an item of the File menu and also a submenu, whose six format items are
        // listed next.
        QCOMPARE(itemsOf("mnuFile"), (QStringList{"mnuPrint", "mnuPrintPreview", "mnuExport", "mnuClose", "mnuExit"}));
        QCOMPARE(itemsOf("mnuExport"), (QStringList{"mnuExportPDF", "mnuExportTIFF", "mnuExportHTML",
                                                    "mnuExportExcel", "mnuExportRTF", "mnuExportText"}));
        QCOMPARE(itemsOf("mnuTasks"), (QStringList{"mnuNewJob", "mnuEditJob", "mnuConvert", "mnuDeleteJob"}));
        QCOMPARE(itemsOf("mnuMaintain"), (QStringList{"mnuContractors", "mnuEngineers", "mnuSetup"}));
        QCOMPARE(itemsOf("mnuReports"),
                 (QStringList{"mnuRptEXP", "mnuTHM", "mnuRptHYD", "mnuRptZQT", "mnuRptGMP", "mnuSchedule"}));
        QCOMPARE(itemsOf("mnuUtilities"), (QStringList{"mnuMetric", "mnuSpecs", "mnuEstTSFC"}));
        // mnuEstTSFC is itself a submenu inside Utilities, holding the three estimators.
        QCOMPARE(itemsOf("mnuEstTSFC"), (QStringList{"mnuEstEXP", "mnuEstTHM", "mnuEstHYD"}));
        QCOMPARE(itemsOf("mnuHelp"),
                 (QStringList{"mnuHelpSub", "mnuSupport", "mnuRegister", "mnuWebSite", "mnuDemo", "mnuAboutSub"}));
    }

    // The toolbar sits vertically on the left. Its keys are toolbar names, not menu names, and
    // each button must have an icon.
    void toolbarHasItsKeyedButtonsOnTheLeft() {
        TestFixture fx;
        auto* tb = mainWindow().findChild<QToolBar*>("tbToolbar");
        QVERIFY(tb);
        QCOMPARE(mainWindow().toolBarArea(tb), Qt::LeftToolBarArea);
        QCOMPARE(tb->orientation(), Qt::Vertical);
        QStringList keys, tips;
        for (QAction* a : tb->actions()) {
            keys << a->objectName();
            tips << a->toolTip();
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(keys, (QStringList{"NewJob", "EditJob", "ConvertSteel", "DeleteJob", "Contractors", "Engineers",
                                    "Help", "WebSite", "Close", "Exit"}));
        QCOMPARE(tips, (QStringList{"Spec a new job...", "Edit an existing job...",
                                    "Convert steel tank to bladder tank...", "Delete Job or Tanks...",
                                    "Maintain Contractors...", "Maintain Engineers...", "Help", "Go to website",
                                    "Close", "Exit Brontavik"}));
        // Each button shows the style's picture at the toolbar's size, and its disabled look.
        const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon,          QStyle::SP_FileDialogContentsView,
                                                   QStyle::SP_BrowserReload,     QStyle::SP_TrashIcon,
                                                   QStyle::SP_DirHomeIcon,       QStyle::SP_ComputerIcon,
                                                   QStyle::SP_DialogHelpButton,  QStyle::SP_DriveNetIcon,
                                                   QStyle::SP_DialogCloseButton, QStyle::SP_DialogCancelButton};
        // Index i pairs the i-th toolbar action with the i-th picture, so the pictures array
        // follows the same order as the key list above.
        for (int i = 0; i < tb->actions().size(); ++i) {
            const QIcon shown = tb->actions()[i]->icon();
            const QIcon style = mainWindow().style()->standardIcon(pictures[i]);
            // QIcon has no equality operator, so both icons are rendered at the toolbar's icon
            // size and compared as images, once in normal mode and once in disabled mode.
            QCOMPARE(shown.pixmap(tb->iconSize()).toImage(), style.pixmap(tb->iconSize()).toImage());
            QCOMPARE(shown.pixmap(tb->iconSize(), QIcon::Disabled).toImage(),
                     style.pixmap(tb->iconSize(), QIcon::Disabled).toImage());
        }
    }

    // Print, Preview and Export are switched on and off by other windows, and Schedule is made
    // visible by them, so each switch must read back as it was set.
    void menuSwitchesThatOtherWindowsUse() {
        TestFixture fx;
        BrontavikMain& m = mainWindow();
        for (const char* name : {"mnuPrint", "mnuPrintPreview", "mnuExport"}) {
            m.setMenuEnabled(name, true);
            QVERIFY(m.isMenuEnabled(name));
            m.setMenuEnabled(name, false);
            QVERIFY(!m.isMenuEnabled(name));
        }
        // mnuSchedule starts hidden, as the menu table shows, and is made visible here.
        m.setMenuVisible("mnuSchedule", true);
        QVERIFY(m.isMenuVisible("mnuSchedule"));
        m.setStatusText(1, "Select Package");
        QCOMPARE(m.statusText(1), QStringLiteral("Select Package"));
        QVERIFY(!m.menuAction("NewJob"));  // toolbar keys are not menu items
        QVERIFY(m.toolbarAction("NewJob"));
    }

    // Showing the viewer turns Export and Print on and sets the status text. Unloading it turns
    // both off again.
    void theReportViewerSwitchesExportAndPrint() {
        TestFixture fx;
        auto& viewer = Forms::get<frmReportViewer>();
        viewer.Show();
        QVERIFY(mainWindow().isMenuEnabled("mnuExport"));
        QVERIFY(mainWindow().isMenuEnabled("mnuPrint"));
        QCOMPARE(mainWindow().statusText(1), QStringLiteral("Brontavik Report Viewer"));
        viewer.Unload();
        QVERIFY(!mainWindow().isMenuEnabled("mnuExport"));
        QVERIFY(!mainWindow().isMenuEnabled("mnuPrint"));
    }

    // registerReport returns the factory it replaces. The test installs one that builds a report
    // holding only its name, triggers the glycol list, then puts the old factory back straight
    // away.
    void modelListsOpenInTheReportViewer() {
        TestFixture fx;
        const ReportFactory before = registerReport("rptGMPTankList", [] {
            return std::make_unique<reportkit::Report>(QStringLiteral("rptGMPTankList"));
        });
        trigger("mnuRptGMP");
        registerReport("rptGMPTankList", before);
        auto& viewer = Forms::get<frmReportViewer>();
        QVERIFY(viewer.isLoaded());
        QVERIFY(viewer.isVisible());
        // The viewer must be both loaded and the active form, which is what enables Export.
        QCOMPARE(Forms::activeForm(), &viewer);
        QVERIFY(mainWindow().isMenuEnabled("mnuExport"));
    }

    // For each active window: the caller expected for Print and for Preview, where an empty string
    // means no command is sent. The viewer prints but has no preview; the schedule window and
    // other windows route neither.
    void printAndPreviewRouteByTheActiveWindow_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("preview");
        QTest::newRow("results") << "frmResults" << "frmResults" << "frmResults";
        QTest::newRow("shock results") << "frmResultZQT" << "frmResultZQT" << "frmResultZQT";
        QTest::newRow("glycol") << "frmGMPSelect" << "frmGMPSelect" << "frmGMPSelect";
        QTest::newRow("conversion") << "frmResultsConvert" << "frmResultsConvert" << "frmResultsConvert";
        QTest::newRow("viewer") << "frmReportViewer" << "frmReportViewer" << "";
        QTest::newRow("schedule window") << "frmSchedule" << "" << "";
        QTest::newRow("other") << "frmJobHeader" << "" << "";
        QTest::newRow("none") << "" << "" << "";
    }
    void printAndPreviewRouteByTheActiveWindow() {
        QFETCH(QString, active);
        QFETCH(QString, print);
        QFETCH(QString, preview);
        // The pure routing function is checked first, with true for print and false for preview,
        // then the same routes are checked through the real menu items.
        QCOMPARE(submittalCaller(active, true), print);
        QCOMPARE(submittalCaller(active, false), preview);

        TestFixture fx;
        CommandRecorder rec({"PrintSubmittal", "PreviewSubmittal"});
        // No probe is shown for the "none" row, so no form is active when the items fire.
        if (!active.isEmpty()) probe<1>(active).Show();
        // Both items are disabled at start, so they are enabled here before being triggered.
        mainWindow().setMenuEnabled("mnuPrint", true);
        mainWindow().setMenuEnabled("mnuPrintPreview", true);
        trigger("mnuPrint");
        trigger("mnuPrintPreview");
        // The expected list is built from the non-empty routes only, print first, to match the
        // order in which the items are triggered.
        QStringList expected;
        if (!print.isEmpty()) expected << "PrintSubmittal:" + print;
        if (!preview.isEmpty()) expected << "PreviewSubmittal:" + preview;
        QCOMPARE(rec.calls, expected);
    }

    // The full-system estimator's tag is its form name, then "-", then the pressed mode key;
    // "frmCalcExpTSF-" is what it gives when no key is pressed. The other estimators' tag is their
    // form name alone, input windows get a dialog with no tag, and any other window (or none) gets
    // neither, which means a beep.
    void metricRouteTable_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("tag");
        QTest::newRow("estimator, building") << "frmCalcExpTSF" << "bttnBldg" << "frmMetricCalc"
                                             << "frmCalcExpTSF-bttnBldg";
        QTest::newRow("estimator, boiler") << "frmCalcExpTSF" << "bttnBoiler" << "frmMetricCalc"
                                           << "frmCalcExpTSF-bttnBoiler";
        QTest::newRow("estimator, nothing pressed") << "frmCalcExpTSF" << "" << "frmMetricCalc" << "frmCalcExpTSF-";
        QTest::newRow("hydro estimator") << "frmCalcHydTSF" << "" << "frmMetricCalc" << "frmCalcHydTSF";
        QTest::newRow("thermal estimator") << "frmcalcThmTSF" << "" << "frmMetricCalc" << "frmcalcThmTSF";
        QTest::newRow("job conditions") << "frmJobConditions" << "" << "frmMetric" << "";
        QTest::newRow("steel conversion") << "frmConvertSteel" << "" << "frmMetric" << "";
        QTest::newRow("shock conditions") << "frmJobConditionsZQT" << "" << "frmMetricZQT" << "";
        QTest::newRow("other window: beep") << "frmResults" << "" << "" << "";
        QTest::newRow("no window: beep") << "" << "" << "" << "";
    }
    void metricRouteTable() {
        QFETCH(QString, active);
        QFETCH(QString, key);
        QFETCH(QString, dialog);
        QFETCH(QString, tag);
        // metricRoute needs only the active form's name and the key, so the table runs without a
        // fixture.
        const MetricRoute r = metricRoute(active, key);
        QCOMPARE(r.dialog, dialog);
        QCOMPARE(r.tag, tag);
    }

    // The probe estimator has three checkable mode buttons with only bttnChiller checked. The
    // route reads the checked one and passes "frmCalcExpTSF-bttnChiller" to OpenMetricCalc, with
    // no beep.
    void metricHandsThePressedEstimateModeToTheEstimatorsEntry() {
        TestFixture fx;
        CommandRecorder rec({"OpenMetricCalc"});
        auto& estimator = probe<1>("frmCalcExpTSF", [](ProbeForm<1>& f) {
            auto* tb = new QToolBar(f.body());
            for (const char* key : {"bttnBoiler", "bttnBldg", "bttnChiller"}) {
                QAction* a = tb->addAction(key);
                a->setObjectName(key);
                a->setCheckable(true);
                a->setChecked(QLatin1String(key) == QLatin1String("bttnChiller"));
            }
        });
        estimator.Show();
        trigger("mnuMetric");
        QCOMPARE(rec.calls, QStringList{"OpenMetricCalc:frmCalcExpTSF-bttnChiller"});
        QCOMPARE(fx.prompter().beeps, 0);
    }

    // A results window has no metric route, so the first trigger beeps once. With it unloaded
    // nothing is active, and the second trigger brings the count to 2.
    void metricWithoutAnInputWindowBeeps() {
        TestFixture fx;
        probe<1>("frmResults").Show();
        trigger("mnuMetric");
        QCOMPARE(fx.prompter().beeps, 1);
        Forms::activeForm()->Unload();
        trigger("mnuMetric");
        QCOMPARE(fx.prompter().beeps, 2);
    }

    // The input windows' dialogs come through the command "ShowMetric"; a program without
    // it beeps.
    void metricForAnInputWindowRunsItsCommand() {
        // The recorder lives only inside the inner block, so the command read after it is the one
        // in place once the recorder is gone.
        TestFixture fx;
        probe<1>("frmConvertSteel").Show();
        {
            CommandRecorder rec({"ShowMetric"});
            trigger("mnuMetric");
            QCOMPARE(rec.calls, QStringList{"ShowMetric:frmConvertSteel"});
        }
        // The connected command is saved, an empty one is triggered, and the saved one is put back
        // before the beep count is compared, so a failing comparison cannot leave the empty
        // command behind for later tests.
        const shell::Command connected = shell::command("ShowMetric");
        shell::setCommand("ShowMetric", {});
        trigger("mnuMetric");
        shell::setCommand("ShowMetric", connected);
        QCOMPARE(fx.prompter().beeps, 1);
    }

    // Opened from the menu, an estimator keeps Calc enabled and turns its OK button off. The task
    // mode in the context is left as it was.
    void estimatorsOpenWithoutTheirReturnButton() {
        TestFixture fx;
        auto& estimator = probe<1>("frmcalcThmTSF", [](ProbeForm<1>& f) {
            auto* tb = new QToolBar(f.body());
            for (const char* key : {"bttnCalc", "bttnOK"}) tb->addAction(key)->setObjectName(key);
        });
        const auto before = ctx::Mode.read();
        trigger("mnuEstTHM");
        QVERIFY(estimator.isLoaded());
        QVERIFY(estimator.isVisible());
        QVERIFY(!estimator.findChild<QAction*>("bttnOK")->isEnabled());
        QVERIFY(estimator.findChild<QAction*>("bttnCalc")->isEnabled());
        QVERIFY(ctx::Mode.read() == before);
    }

    // Two probes are shown and a job and tank are written to the context before New Job runs, so
    // its clearing and reloading can be seen.
    void taskCommandsWriteTheContextAndOpenTheFirstWindow() {
        TestFixture fx;
        auto& header = probe<1>("frmJobHeader");
        auto& search = probe<2>("frmjobsearchdialog");
        auto& steel = probe<3>("frmConvertSteel");
        ctx::JobID.write("J-1");
        ctx::TankID.write("J-1.1");
        header.Show();
        search.Show();

        trigger("mnuNewJob");  // discards the open header for a fresh one
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        // New Job writes empty strings to both IDs rather than leaving them unset, so read() gives
        // an optional holding an empty string, not nullopt.
        QCOMPARE(ctx::JobID.read(), std::optional<QString>(QString()));
        QCOMPARE(ctx::TankID.read(), std::optional<QString>(QString()));
        // The header that was already open is unloaded once and loaded a second time, for a load
        // count of 2.
        QCOMPARE(header.unloads, 1);
        QCOMPARE(header.loads, 2);
        QVERIFY(header.isLoaded());
        // New Job also unloads the job search window that was open.
        QVERIFY(!search.isLoaded());
        QCOMPARE(mainWindow().statusText(1), QStringLiteral("Spec a new job"));

        // Edit Job sets the Edit mode and loads the search window again.
        trigger("mnuEditJob");
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
        QVERIFY(search.isLoaded());
        QCOMPARE(mainWindow().statusText(1), QStringLiteral("Select a job to edit or delete"));

        trigger("mnuDeleteJob");
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Delete);
        QCOMPARE(search.loads, 2 - 1 + 1);  // already open: brought to the front, not loaded again
        QCOMPARE(mainWindow().statusText(1), QStringLiteral("Delete Job/Tanks"));

        // A job is written first so that the toolbar's ConvertSteel command is seen clearing it in
        // New mode.
        ctx::JobID.write("J-2");
        mainWindow().toolbarAction("ConvertSteel")->trigger();
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        QCOMPARE(ctx::JobID.text(), QString());
        QVERIFY(steel.isLoaded());
        // The busy cursor must be off again once the command returns.
        QVERIFY(!platform::isBusyCursor());
    }

    // Both commands open frmEngContMaster. The window's Tag and help topic follow the command, 201
    // for contractors and 202 for engineers, as in the menu table. The window is unloaded between
    // the two, so the second command must open it again and show it.
    void contractorsAndEngineersShareOneWindow() {
        TestFixture fx;
        auto& names = probe<1>("frmEngContMaster");
        trigger("mnuContractors");
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Contractors);
        QCOMPARE(names.Tag(), QStringLiteral("Contractors"));
        QCOMPARE(names.helpContextId(), 201);
        names.Unload();
        mainWindow().toolbarAction("Engineers")->trigger();
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Engineers);
        QCOMPARE(names.Tag(), QStringLiteral("Engineers"));
        QCOMPARE(names.helpContextId(), 202);
        QVERIFY(names.isVisible());
    }

    void reportCommandsRouteToTheReportCode() {
        TestFixture fx;
        CommandRecorder rec({"ShowReport", "FillScheduleTable", "Export"});
        // Each list item is paired with the application name the list must run under.
        const QList<QPair<const char*, QString>> lists = {{"mnuRptEXP", AppNameExpansion()},
                                                         {"mnuTHM", AppNameThermal()},
                                                         {"mnuRptHYD", AppNameHydro()},
                                                         {"mnuRptZQT", AppNameShock()},
                                                         {"mnuRptGMP", AppNameGlycol()}};
        // A list reads its application from the task context while it runs; the task in
        // progress has its own back afterwards, one list after the other.
        ctx::TankClass.write(AppNameThermal());
        // Installs a ShowReport that records its argument and, when withClass is non-empty,
        // appends the TankClass read at call time. This shows which application was in the context
        // while the report ran.
        auto showReport = [&rec](const QString& withClass) {
            shell::setCommand("ShowReport", [&rec, withClass](const QString& arg) {
                rec.calls << "ShowReport:" + arg + (withClass.isEmpty() ? QString() : "|" + ctx::TankClass.text());
            });
        };
        showReport("yes");
        // Each list must run under its own application. After each one the context is back to
        // Thermal, the value written before the loop.
        for (const auto& [item, app] : lists) {
            rec.calls.clear();
            trigger(item);
            QCOMPARE(rec.calls, QStringList{"ShowReport:" + modelListReport(app) + "|" + app});
            QCOMPARE(ctx::TankClass.text(), AppNameThermal());
        }
        // The plain recorder form is put back, without the class suffix, so the schedule's call
        // below reads "ShowReport:rptSchedule".
        showReport(QString());
        QCOMPARE(modelListReport(AppNameGlycol()), QStringLiteral("rptGMPTankList"));
        // The shock list shares the expansion tank list report.
        QCOMPARE(modelListReport(AppNameShock()), QStringLiteral("rptExpTankList"));

        rec.calls.clear();
        // Schedule is hidden at start, so it is shown before being triggered. It must fill the
        // schedule table (with an empty argument) before it shows rptSchedule.
        mainWindow().setMenuVisible("mnuSchedule", true);
        trigger("mnuSchedule");
        QCOMPARE(rec.calls, (QStringList{"FillScheduleTable:", "ShowReport:rptSchedule"}));

        rec.calls.clear();
        // Each export item sends Export with its own format name, in menu order.
        for (const char* item : {"mnuExportPDF", "mnuExportTIFF", "mnuExportHTML", "mnuExportExcel", "mnuExportRTF",
                                 "mnuExportText"})
            trigger(item);
        QCOMPARE(rec.calls, (QStringList{"Export:PDF", "Export:TIFF", "Export:HTML", "Export:Excel", "Export:RTF",
                                         "Export:Text"}));
    }

    // Support, Register, the Web Site menu item and the Web Site toolbar button all go through one
    // launch command with a key. Demo passes the demo page's path under the program folder, and
    // About, Specs and Setup load their forms.
    void webDemoAndAboutCommands() {
        TestFixture fx;
        CommandRecorder rec({"LaunchInternetExplorer", "ShowDemo"});
        auto& about = probe<1>("frmAbout");
        auto& specs = probe<2>("frmSpecs");
        auto& setup = probe<3>("frmUserInput");
        trigger("mnuSupport");
        trigger("mnuRegister");
        trigger("mnuWebSite");
        mainWindow().toolbarAction("WebSite")->trigger();
        trigger("mnuDemo");
        QCOMPARE(rec.calls, (QStringList{"LaunchInternetExplorer:TechSupport", "LaunchInternetExplorer:Register",
                                         "LaunchInternetExplorer:Web", "LaunchInternetExplorer:Web",
                                         "ShowDemo:" + QDir(platform::programFolder()).filePath("Demo/BrontavikDemo.htm")}));
        trigger("mnuAboutSub");
        trigger("mnuSpecs");
        trigger("mnuSetup");
        QVERIFY(about.isLoaded() && specs.isLoaded() && setup.isLoaded());
    }

    // No probes are registered for these forms here, so each command loads no window and asks the
    // user nothing.
    void commandsWhoseWindowIsNotYetBuiltDoNothing() {
        TestFixture fx;
        for (const char* item : {"mnuNewJob", "mnuEditJob", "mnuConvert", "mnuContractors", "mnuSetup", "mnuSpecs",
                                 "mnuEstEXP"})
            trigger(item);
        QCOMPARE(Forms::loadedForms().size(), 0);
        QCOMPARE(fx.prompter().prompts.size(), 0);
    }

    // Close unloads only the active child, which is b, the one shown last, leaves a open and puts
    // the version text back in panel 1.
    void closeUnloadsTheActiveChildAndRestoresTheVersionText() {
        TestFixture fx;
        auto& a = probe<1>("frmA");
        auto& b = probe<2>("frmB");
        a.Show();
        b.Show();
        mainWindow().setStatusText(1, "Spec a new job");
        mainWindow().toolbarAction("Close")->trigger();
        QVERIFY(!b.isLoaded());
        QVERIFY(a.isLoaded());
        QCOMPARE(mainWindow().statusText(1), VersionText());

        a.Unload();
        mainWindow().setStatusText(1, "x");
        // The recorded unload order is frmB from Close, then frmA from the explicit Unload, since
        // Close with nothing open unloads nothing.
        trigger("mnuClose");  // nothing open: only the version text
        QCOMPARE(mainWindow().statusText(1), VersionText());
        QCOMPARE(unloadOrder(), (QStringList{"frmB", "frmA"}));
    }

    // Exit unloads the newest first: c goes, then b refuses, so a is never asked. Nothing ends and
    // no geometry is saved. On the second Exit, b and then a are unloaded, end is called once, and
    // the frame geometry is saved as text at 15 times each pixel value; for example, a left of 30
    // is saved as "450".
    void exitUnloadsNewestFirstStopsAtARefusalWritesTheGeometryAndEnds() {
        TestFixture fx;
        auto& a = probe<1>("frmA");
        auto& b = probe<2>("frmB");
        auto& c = probe<3>("frmC");
        a.Show();
        b.Show();
        c.Show();
        b.refuseUnload = true;  // a window that stays (Cancel to its question) stops Exit
        mainWindow().move(30, 45);
        // Pending window events are processed so that the move is in place before Exit reads the
        // geometry.
        QCoreApplication::processEvents();
        trigger("mnuExit");
        QCOMPARE(unloadOrder(), (QStringList{"frmC", "frmB"}));
        QVERIFY(!c.isLoaded() && b.isLoaded() && a.isLoaded());
        QCOMPARE(Forms::activeForm(), &b);  // in front, where its question was asked
        QCOMPARE(fx.endCalls(), 0);
        QVERIFY(!runtimeSettings()->contains("Settings/MainLeft"));

        b.refuseUnload = false;
        trigger("mnuExit");
        QCOMPARE(unloadOrder(), (QStringList{"frmC", "frmB", "frmB", "frmA"}));
        QVERIFY(!a.isLoaded() && !b.isLoaded());
        QCOMPARE(fx.endCalls(), 1);
        const QRect g = mainWindow().frameGeometry();
        auto s = runtimeSettings();
        QCOMPARE(s->value("Settings/MainLeft").toString(), QString::number(g.x() * 15));
        QCOMPARE(s->value("Settings/MainTop").toString(), QString::number(g.y() * 15));
        QCOMPARE(s->value("Settings/MainWidth").toString(), QString::number(g.width() * 15));
        QCOMPARE(s->value("Settings/MainHeight").toString(), QString::number(g.height() * 15));
    }

    // A minimised window still ends on Exit, but saves no geometry.
    void exitWhileMinimisedWritesNoGeometry() {
        TestFixture fx;
        mainWindow().showMinimized();
        QCoreApplication::processEvents();
        mainWindow().toolbarAction("Exit")->trigger();
        QCOMPARE(fx.endCalls(), 1);
        QVERIFY(!runtimeSettings()->contains("Settings/MainLeft"));
    }

    // close() returns false when a child refuses. b, the newest, is unloaded before a refuses,
    // which gives the order frmB, frmA, and then frmA again when the second close succeeds.
    void theCloseBoxUnloadsChildrenAndMayBeRefused() {
        TestFixture fx;
        auto& a = probe<1>("frmA");
        auto& b = probe<2>("frmB");
        a.Show();
        b.Show();
        a.refuseUnload = true;
        QVERIFY(!mainWindow().close());
        QCOMPARE(fx.endCalls(), 0);
        QVERIFY(a.isLoaded());
        a.refuseUnload = false;
        QVERIFY(mainWindow().close());
        QCOMPARE(fx.endCalls(), 1);
        QCOMPARE(unloadOrder(), (QStringList{"frmB", "frmA", "frmA"}));
    }

    // While a line edit has focus, Ctrl+A and Ctrl+X do their editing jobs (select all, cut) and
    // do not open About or Exit. An editable combo box counts as a text box too, and on a push
    // button Ctrl+A opens About again.
    void editingShortcutsGoToTheTextBox() {
        TestFixture fx;
        auto& f = probe<1>("frmA", [](ProbeForm<1>& w) {
            addBox(w, "txtA");
            auto* b = new QPushButton("Go", w.body());
            b->setObjectName("cmdGo");
            platform::placeTwips(b, 120, 600, 1200, 375);
        });
        auto& about = probe<2>("frmAbout");
        f.Show();
        auto* box = f.findChild<QLineEdit*>("txtA");
        box->setText("hello world");
        box->setFocus();
        QVERIFY(box->hasFocus());

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // select all, not About
        QCOMPARE(box->selectedText(), QStringLiteral("hello world"));
        QVERIFY(!about.isLoaded());
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);  // cut, not Exit
        // After select-all, the cut removes the whole text, so the box is left empty.
        QCOMPARE(box->text(), QString());
        QCOMPARE(fx.endCalls(), 0);

        // The combo box is added after the form has been shown, so it needs its own show() before
        // it can take focus.
        auto* combo = new QComboBox(f.body());
        combo->setEditable(true);
        combo->show();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);  // an editable list box is a text box too
        QCOMPARE(fx.endCalls(), 0);

        auto* go = f.findChild<QPushButton*>("cmdGo");
        go->setFocus();
        QTest::keyClick(go, Qt::Key_A, Qt::ControlModifier);  // off the box the shortcuts work
        QVERIFY(about.isLoaded());
    }

    // With focus on a button, Ctrl+X reaches Exit, which ends the program once.
    void exitShortcutWorksAwayFromTextBoxes() {
        TestFixture fx;
        auto& f = probe<1>("frmA", [](ProbeForm<1>& w) {
            auto* b = new QPushButton("Go", w.body());
            b->setObjectName("cmdGo");
        });
        f.Show();
        auto* go = f.findChild<QPushButton*>("cmdGo");
        go->setFocus();
        QTest::keyClick(go, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(fx.endCalls(), 1);
    }

    // F1 on a control with its own help topic (101) opens that topic's page. A control without one
    // falls back to the form's topic (203). With no form open, F1 opens the contents page, and so
    // does an unknown topic.
    void f1OpensTheTopicOfTheFocusedControlOrWindow() {
        TestFixture fx;
        auto& f = probe<1>("frmUserInput", [](ProbeForm<1>& w) {
            setHelpContextId(addBox(w, "txtZip"), 101);
            auto* other = new QLineEdit(w.body());
            other->setObjectName("txtOther");
            platform::placeTwips(other, 120, 600, 2000, 300);
        });
        f.Show();
        // The form's topic is set after Show, and txtOther has none of its own, so Help on it
        // opens the setup page.
        f.setHelpContextId(203);
        auto* zip = f.findChild<QLineEdit*>("txtZip");
        zip->setFocus();
        QTest::keyClick(zip, Qt::Key_F1);
        QVERIFY(HelpWindow::instance());
        QCOMPARE(HelpWindow::instance()->currentPage(), helpPageForTopic(101));
        QVERIFY(HelpWindow::instance()->currentPage().endsWith("Help/expansion.htm"));
        QVERIFY(HelpWindow::instance()->browser()->toPlainText().contains("Expansion tanks"));

        auto* other = f.findChild<QLineEdit*>("txtOther");
        other->setFocus();
        trigger("mnuHelpSub");  // Help sends F1 to the focused control
        QVERIFY(HelpWindow::instance()->currentPage().endsWith("Help/setup.htm"));

        f.Unload();
        QTest::keyClick(&mainWindow(), Qt::Key_F1);
        QVERIFY(HelpWindow::instance()->currentPage().endsWith("Help/index.htm"));
        QVERIFY(helpPageForTopic(4711).endsWith("Help/index.htm"));  // unknown topic: contents
    }

    // F1 on the active item of an open menu opens that item's topic; mnuConvert's topic is 303.
    // The menu is hidden at the end so it does not stay open for later tests.
    void f1InAnOpenMenuOpensTheItemsTopic() {
        TestFixture fx;
        QMenu* tasks = mainWindow().menuAction("mnuTasks")->menu();
        tasks->popup(QPoint(10, 10));
        tasks->setActiveAction(mainWindow().menuAction("mnuConvert"));
        QTest::keyClick(tasks, Qt::Key_F1);
        QVERIFY(HelpWindow::instance());
        QVERIFY(HelpWindow::instance()->currentPage().endsWith("Help/convert.htm"));
        // The popup is closed here because it was opened outside any window the fixture unloads.
        tasks->hide();
    }

    // Panel 6 keeps showing "INS" while Insert flips the main window's insert mode from off to on
    // and back to off.
    void insertKeyTogglesTheInsertPanel() {
        TestFixture fx;
        auto& f = probe<1>("frmA", [](ProbeForm<1>& w) { addBox(w, "txtA"); });
        f.Show();
        auto* box = f.findChild<QLineEdit*>("txtA");
        box->setFocus();
        QCOMPARE(mainWindow().statusText(6), QStringLiteral("INS"));
        QVERIFY(!mainWindow().insertMode());
        QTest::keyClick(box, Qt::Key_Insert);
        QVERIFY(mainWindow().insertMode());
        QTest::keyClick(box, Qt::Key_Insert);
        QVERIFY(!mainWindow().insertMode());
    }

    // The main window destroyed while child windows are open (as a program or a test that
    // ends without Exit): closing them reaches no part of the main window that is gone.
    void destroyingTheMainWindowWithChildWindowsOpenCallsNothingOnIt() {
        // Three children are open: probe A, the report viewer opened by mnuRptEXP, and probe B.
        // Destroying the main window closes them, and the test passes when that runs through and
        // instance() then reads null.
        TestFixture fx;
        probe<1>("frmA").Show();
        trigger("mnuRptEXP");
        probe<2>("frmB").Show();
        QVERIFY(Forms::get<frmReportViewer>().isLoaded());
        QCOMPARE(mainWindow().mdiArea()->subWindowList().size(), 3);
        BrontavikMain::destroy();
        QVERIFY(!BrontavikMain::instance());
    }

    // The window list is built when the menu is about to show. Each entry reads "&n caption" in
    // the order shown, with the active window checked; triggering the first entry makes a active.
    void windowListShowsTheOpenChildWindows() {
        TestFixture fx;
        auto& a = probe<1>("frmA");
        auto& b = probe<2>("frmB");
        a.Show();
        a.setCaption("Job Header");
        b.Show();
        b.setCaption("Results");
        QMenu* list = mainWindow().menuAction("mnuWindows")->menu();
        emit list->aboutToShow();
        QStringList texts;
        for (QAction* act : list->actions()) texts << act->text() + (act->isChecked() ? "*" : "");
        QCOMPARE(texts, (QStringList{"&1 Job Header", "&2 Results*"}));
        list->actions().first()->trigger();
        QCOMPARE(Forms::activeForm(), &a);
    }
};

// The class is declared in this .cpp file, so the moc output included on the next line supplies
// its Q_OBJECT code.
BRONTAVIK_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
