/*
 * Walks whole sizing paths through the application's windows with a SizingRoad: new tank,
 * application choice, conditions, series, selection and results. Windows left open from an earlier
 * job must show the later job once it reaches them. The expected option lists come from a direct
 * selection::runSearch and are compared with what the window lists. A further test checks that
 * print, preview and schedule commands started from one job's results window leave the registry
 * task of the job in progress unchanged. The last test checks that the Windows menu lists the open
 * child windows and activates them.
 */
#include "sizing/sizingroad.h"
#include "support/testmain.h"

#include "jobs/ui/frmclassselect.h"
#include "selection/catalogsearch.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/frmtankselection.h"
#include "shell/commands.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmtankseries.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using platform::Forms;

// Several tasks open at once, as representatives work: a window still open from an
// earlier job is opened again for the job in progress, and commands that act for one
// window's job leave the job in progress where it was.
namespace {

// From the application choice to the series window of the registry's new tank.
void sizeExpansionTank(const QString& volume) {
    // Shown first so the expansion button can receive the simulated click.
    auto& choice = Forms::get<frmClassSelect>();
    choice.Show();
    QTest::mouseClick(choice.cmdEXP, Qt::LeftButton);
    auto& conditions = Forms::get<frmJobConditions>();
    QVERIFY(conditions.isLoaded());
    // The volume is the only entry that differs between calls, so jobs sized with different
    // volumes can list different tanks.
    conditions.findChild<QComboBox*>("cmboFluidType")->setCurrentText("Water");
    const QList<std::pair<const char*, QString>> entries{
        {"txtTotSysFluid", volume}, {"txtSOTMin", "40"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}};
    for (const auto& [name, text] : entries) conditions.findChild<QLineEdit*>(name)->setText(text);
    QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
    QVERIFY(Forms::get<frmTankSeries>().isLoaded());
}

// Chooses the RME series (a double-click) and so opens the tank selection.
void chooseRmeSeries() {
    auto* rme = Forms::get<frmTankSeries>().findChild<QRadioButton*>("OptRME");
    // Double-clicks near the left edge at half the button's height. processEvents then lets queued
    // events run before the caller looks for the selection window.
    QTest::mouseDClick(rme, Qt::LeftButton, {}, QPoint(8, rme->height() / 2));
    QCoreApplication::processEvents();
}

// Rows are joined with " x ", the same form searched produces, so the two lists compare directly.
QStringList listed(frmtankselection& w) {
    auto* list = w.findChild<QTreeWidget*>("lvOptions");
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + " x " + list->topLevelItem(i)->text(1);
    return out;
}

// Runs the catalog search for the tank directly. value() yields an empty string for a missing cell
// instead of failing.
QStringList searched(const QString& tankId) {
    const selection::SearchResult r = selection::runSearch(selection::SearchType::Other, tankId);
    QStringList out;
    for (const selection::OptionRow& row : r.rows) out << row.cells(r.type).value(0) + " x " + row.cells(r.type).value(1);
    return out;
}

// Returns "<no row>" for a missing tank, so a missing row never compares equal to an empty
// ModelNo.
QString modelOf(const QString& tankId) {
    const auto row = SizingRoad::tank(tankId);
    return row ? platform::textOf(*row, "ModelNo") : QStringLiteral("<no row>");
}

// Joins mode, job, tank and class with '|', using "<missing>" for absent values.
// "New|B||Hydropneumatic Tank" means TankID is present but empty.
QString task() {
    QStringList parts;
    const auto mode = ctx::Mode.read();
    parts << (mode ? mode->text() : QStringLiteral("<missing>"));
    for (const auto& value : {ctx::JobID, ctx::TankID, ctx::TankClass})
        parts << value.read().value_or(QStringLiteral("<missing>"));
    return parts.join('|');
}

// A sized expansion tank of a new job, through its selection to its results window.
frmResults& resultsOfNewJob(SizingRoad& road, const QString& job, const QString& volume) {
    road.newTank(job, "");
    sizeExpansionTank(volume);
    chooseRmeSeries();
    auto& selection = Forms::get<frmtankselection>();
    // Next stores the selection's current option and opens the results window.
    QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
    return Forms::get<frmResults>();
}

// Makes the window's MDI subwindow active, so main menu commands act for it.
void activate(platform::Form& w) { Forms::mdiArea()->setActiveSubWindow(w.subWindow()); }

}  // namespace

class TaskRoadTest : public QObject {
    Q_OBJECT
private slots:
    void selectionLeftOpenIsOpenedAgainForTheNextJob() {
        SizingRoad road;
        road.newTank("S1", "");
        sizeExpansionTank("500");
        chooseRmeSeries();
        auto& selection = Forms::get<frmtankselection>();
        QVERIFY(selection.isLoaded());
        // The window lists exactly what a direct search for S1.1 returns.
        QCOMPARE(listed(selection), searched("S1.1"));

        // S1's selection stays open while a new job is sized.
        road.newTank("S2", "");
        sizeExpansionTank("2000");
        QVERIFY(selection.isLoaded());
        chooseRmeSeries();
        QVERIFY(selection.isLoaded());
        // The same selection instance now shows job S2.
        QCOMPARE(selection.findChild<QLabel*>("lblJobID")->text(), QString("S2"));
        // The two volumes must give different lists, or the next comparison would pass even if the
        // window still showed S1's options.
        QVERIFY(searched("S2.1") != searched("S1.1"));
        QCOMPARE(listed(selection), searched("S2.1"));

        QTest::mouseClick(selection.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        // The stored model is the part after " x " in the first listed option, the row that is
        // current when the window opens.
        QCOMPARE(modelOf("S2.1"), searched("S2.1").first().section(" x ", 1));
        QCOMPARE(modelOf("S1.1"), QString());  // never chosen
        auto& results = Forms::get<frmResults>();
        QVERIFY(results.isLoaded());
        QCOMPARE(results.caption(), QString("Results for Job: S2"));
        // Neither job's path may have produced an error report.
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    void resultsLeftOpenShowAndPrintTheNextJob() {
        SizingRoad road;
        frmResults& results = resultsOfNewJob(road, "S1", "500");
        QCOMPARE(results.caption(), QString("Results for Job: S1"));
        const QString firstModel = modelOf("S1.1");

        resultsOfNewJob(road, "S3", "2000");
        QVERIFY(results.isLoaded());
        QCOMPARE(results.caption(), QString("Results for Job: S3"));
        QCOMPARE(results.findChild<QLineEdit*>("txtModelNo")->text(), modelOf("S3.1"));
        QVERIFY(modelOf("S3.1") != firstModel);
        // S1's stored model is unchanged by sizing S3.
        QCOMPARE(modelOf("S1.1"), firstModel);

        // Its toolbar and File > Print print the sheet of S3.
        QStringList printedFor;
        // Records the registry TankID when each print dialog opens.
        road.fx.prompter().onPrintDialog = [&](QPrinter&) { printedFor << ctx::TankID.text(); };
        results.findChild<QAction*>("bttnPrint")->trigger();
        activate(results);
        QVERIFY(BrontavikMain::instance()->isMenuEnabled("mnuPrint"));
        BrontavikMain::instance()->menuAction("mnuPrint")->trigger();
        // The toolbar and the menu both print for S3.1.
        QCOMPARE(printedFor, QStringList({"S3.1", "S3.1"}));
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    void printingAnotherJobLeavesTheTaskInProgress() {
        SizingRoad road;
        frmResults& results = resultsOfNewJob(road, "A", "500");
        QVERIFY(results.isLoaded());

        // A new job B, at its hydropneumatic conditions.
        road.newTank("B", "");
        auto& choice = Forms::get<frmClassSelect>();
        choice.Show();
        QTest::mouseClick(choice.cmdHYD, Qt::LeftButton);
        auto& conditions = Forms::get<frmJobConditions>();
        QVERIFY(conditions.isLoaded());
        const QString inProgress = task();
        QCOMPARE(inProgress, QString("New|B||Hydropneumatic Tank"));

        // Print, Preview and Schedule for A, each from the menu and from A's toolbar.
        QStringList actedFor;
        road.fx.prompter().onPrintDialog = [&](QPrinter&) { actedFor << ctx::TankID.text(); };
        // The original command is saved so it can be put back once the fake one has recorded its
        // calls.
        const shell::Command scheduleBefore = shell::command("FillScheduleTable");
        shell::setCommand("FillScheduleTable", [&](const QString&) { actedFor << ctx::JobID.text(); });
        BrontavikMain& main = *BrontavikMain::instance();
        for (const char* item : {"mnuPrint", "mnuPrintPreview", "mnuSchedule"}) {
            activate(results);
            main.menuAction(item)->trigger();
            QCOMPARE(task(), inProgress);
        }
        for (const char* key : {"bttnPrint", "bttnPreview"}) {
            results.findChild<QAction*>(key)->trigger();
            QCOMPARE(task(), inProgress);
        }
        shell::setCommand("FillScheduleTable", scheduleBefore);
        // Print records A.1 and Schedule records A, while both previews record nothing. That gives
        // A.1, A from the menu, then A.1 from the toolbar.
        QCOMPARE(actedFor, QStringList({"A.1", "A", "A.1"}));
        // No command was refused with a beep.
        QCOMPARE(road.fx.prompter().beeps, 0);

        // B goes on as B.
        const QList<std::pair<const char*, const char*>> entries{
            {"txtTotSysFluid", "50"}, {"txtSOPMin", "40"}, {"txtSOPMax", "60"}};
        for (const auto& [name, text] : entries) conditions.findChild<QLineEdit*>(name)->setText(text);
        QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        auto& series = Forms::get<frmTankSeries>();
        QVERIFY(series.isLoaded());
        QCOMPARE(series.findChild<QLabel*>("lblHeader")->text(), QString("Select series of Hydropneumatic Tank"));
        // B reached the series window with exactly one tank row, and A still has one.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'B'"), 1);
        QVERIFY(SizingRoad::tank("B.1"));
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'A'"), 1);
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    void windowsMenuListsAndActivatesTheChildWindows() {
        SizingRoad road;
        frmResults& results = resultsOfNewJob(road, "W1", "500");
        results.findChild<QAction*>("bttnPreview")->trigger();
        platform::Form* viewer = Forms::find("frmReportViewer");
        QVERIFY(viewer && viewer->isLoaded());
        // Maximizes the viewer before the menu test.
        viewer->setWindowStateVb(Qt::WindowMaximized);
        QCOMPARE(Forms::activeForm(), viewer);

        BrontavikMain& main = *BrontavikMain::instance();
        QMenuBar* bar = main.menuBar();
        QAction* windows = main.menuAction("mnuWindows");
        QMenu* list = windows->menu();
        auto texts = [list] {
            QStringList out;
            for (QAction* a : list->actions()) out << a->text() + (a->isChecked() ? "*" : "");
            return out;
        };
        // A checked item gets a trailing "*"; the maximized viewer is the active, second item.
        const QStringList expected{"&1 Results for Job: W1", "&2 " + viewer->caption() + "*"};
        // The items are there before the menu opens (a desktop menu bar reads them so).
        QCOMPARE(texts(), expected);
        // Clicks the middle of the Windows title in the menu bar to open its popup.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(windows).center());
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(texts(), expected);

        list->actions().first()->trigger();
        // Triggering an action does not close the popup, so it is hidden by hand.
        list->hide();
        QCOMPARE(Forms::activeForm(), &results);
        QVERIFY(results.subWindow()->isVisible());
        // Activating the results window leaves it in the normal state, not maximized.
        QCOMPARE(results.windowStateVb(), Qt::WindowNoState);

        // A window that closes leaves the list.
        viewer->Unload();
        // After the viewer unloads, only the results window remains, and it is now checked.
        QCOMPARE(texts(), QStringList({"&1 Results for Job: W1*"}));
    }
};

BRONTAVIK_TEST_MAIN(TaskRoadTest)
#include "taskroad_test.moc"
