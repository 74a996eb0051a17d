/*
 * Runs the tank selection window against a test fixture's databases. Each test seeds model and
 * tank rows and writes the task values (mode, job, tank, class) with startTask before calling
 * openSelection, because the window reads them when it loads. The test then drives the window's
 * list, buttons or keyboard. Checks cover the tblJobData row read back through tankRow, the status
 * bar pane, the fixture's prompter and which window opened next. Probes registered by a test are
 * cleared after every test function.
 */
#include "selection/selectiondata.h"
#include "shell/probeforms.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/tanknumbering.h"
#include "platform/connection.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/frmtankselection.h"
#include "shell/database.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using platform::Forms;
using testdata::addModel;
using testdata::addTank;

namespace {

// A missing mode or a null text leaves that value out.
void startTask(std::optional<ctx::TaskMode> mode, const QString& jobId, const QString& tankId,
               const QString& tankClass) {
    // The three text values share one loop. Only a null QString, such as QString(), is skipped, so
    // an empty but non-null string would still be written.
    if (mode) ctx::Mode.write(*mode);
    for (const auto& [value, text] : {std::pair{ctx::JobID, jobId}, {ctx::TankID, tankId}, {ctx::TankClass, tankClass}})
        if (!text.isNull()) value.write(text);
}

// Copies every field of the tank's tblJobData row into a map keyed by field name. With no row the
// map stays empty, so a lookup gives an invalid QVariant, which reads as 0 through toInt and as an
// empty string through toString.
QVariantMap tankRow(const QString& tankId) {
    platform::Connection cn(dbConnection("User"));
    QVariantMap out;
    if (const auto r = cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId}))
        for (int i = 0; i < r->count(); ++i) out.insert(r->fieldName(i), r->value(i));
    return out;
}

// Tells whether tblJobHeader still holds the job, so tests can see whether cancelling a new job
// deleted it.
bool jobExists(const QString& jobId) {
    platform::Connection cn(dbConnection("User"));
    return cn.first("SELECT * FROM tblJobHeader WHERE JobID = ?", {jobId}).has_value();
}

// Writes a header row with only JobID set; some tests add tanks without calling this.
void addJob(const TestFixture& fx, const QString& jobId) {
    testdata::insertRow(fx.userDb(), "tblJobHeader", {{"JobID", jobId}});
}

// Load can refuse, as in the missing-mode and missing-class tests, so Show runs only when loading
// worked. The same instance from Forms::get is returned either way, so callers can assert
// isLoaded.
frmtankselection& openSelection() {
    auto& w = Forms::get<frmtankselection>();
    w.Load();
    if (w.isLoaded()) w.Show();
    return w;
}

// Looks the options tree up by object name on each call rather than caching it.
QTreeWidget* list(frmtankselection& w) { return w.findChild<QTreeWidget*>("lvOptions"); }
// Joins columns 0 and 1 of each row with a lowercase "x", for example "2" and "QX-B" become
// "2xQX-B", the form used in the data tables.
QStringList rowsShown(frmtankselection& w) {
    QStringList out;
    for (int i = 0; i < list(w)->topLevelItemCount(); ++i)
        out << list(w)->topLevelItem(i)->text(0) + "x" + list(w)->topLevelItem(i)->text(1);
    return out;
}
// isHidden reports the widget's own hidden flag, so the check also works for a child whose parent
// window is not on screen.
bool shown(QWidget* w, const char* name) { return !w->findChild<QWidget*>(name)->isHidden(); }
// Reads pane 1 of the main window's status bar, where the window reports its progress.
QString status() { return BrontavikMain::instance()->statusText(1); }

// A shock arrestor tank whose options are 1xZD, 2xZC, 4xZB, 5xZA.
void addShockTank(const TestFixture& fx, const QString& tankId) {
    // Four models of class ZQX; the tank below asks for RequiredVolume 10, and the window lists
    // them in the order given above.
    addModel(fx, "ZA", "ZQX", 2, 1, {{"TankSysConn", 0.5}});
    addModel(fx, "ZB", "ZQX", 3, 1.5, {{"TankSysConn", 0.75}});
    addModel(fx, "ZC", "ZQX", 5, 2.5, {{"TankSysConn", 1.0}});
    addModel(fx, "ZD", "ZQX", 12, 6, {{"TankSysConn", 1.25}});
    addTank(fx, tankId,
            {{"TankClass", "ZQX"}, {"RequiredVolume", 10}, {"AtmPressure", 14.7}, {"FlowPressure", 60},
             {"StaticPressure", 80}, {"FlowRate", 50}, {"PipeIndex", "2\" Sch 40"}, {"PipeLength", 100}});
}

}  // namespace

class TankSelectionTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, so a probe registered in one test cannot
    // answer for a window in the next.
    void cleanup() { clearProbes(); }

    void nextStoresTheChoiceAndOpensResults_data() {
        QTest::addColumn<double>("acceptance");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("pick");  // -1: the list as it opened
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("consultFactory");
        // The same three options are listed for both rows that use acceptance 10.5 and volume
        // 25.25; only the row picked differs.
        const QStringList three{"1xQX-C", "2xQX-B", "3xQX-A"};
        // With pick -1 the current item stays on row 0, so Next stores the first option.
        QTest::newRow("first row untouched") << 10.5 << 25.25 << -1 << three << "1xQX-C" << false;
        QTest::newRow("later row, one tank first") << 10.5 << 25.25 << 2 << three << "3xQX-A" << false;
        // At acceptance 40 and volume 80 only multi-tank options are listed, and the results
        // window must then show both consult-factory labels.
        QTest::newRow("no single tank fits") << 40.0 << 80.0 << 1 << QStringList{"2xQX-D", "3xQX-C"} << "3xQX-C"
                                             << true;
    }
    void nextStoresTheChoiceAndOpensResults() {
        QFETCH(double, acceptance);
        QFETCH(double, volume);
        QFETCH(int, pick);
        QFETCH(QStringList, listed);
        QFETCH(QString, stored);
        QFETCH(bool, consultFactory);
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addJob(fx, "J1");
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", acceptance}, {"RequiredVolume", volume}});
        // New mode with the expansion class name as TankClass; the header added for J1 makes the
        // job exist.
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());

        frmtankselection& w = openSelection();
        QVERIFY(w.isLoaded());
        QCOMPARE(w.caption(), QString("Please select tank..."));
        QCOMPARE(status(), QString("Multiple options"));
        QCOMPARE(w.findChild<QLabel*>("lblJobID")->text(), QString("J1"));
        QCOMPARE(w.findChild<QLabel*>("lblTankID")->text(), QString("J1.1"));
        QCOMPARE(rowsShown(w), listed);
        QCOMPARE(list(w)->headerItem()->text(2), QString("Dimensions"));
        QCOMPARE(list(w)->currentItem(), list(w)->topLevelItem(0));
        QVERIFY(shown(&w, "lvOptions") && shown(&w, "lblHeader1") && !shown(&w, "lblNoTanks"));
        // Search kind for a class other than the shock arrestor one.
        QCOMPARE(w.SearchKind(), QString("NonZQT"));
        // The selection is changed only after the list has been checked, so the list assertions
        // always see row 0 as current.
        if (pick >= 0) list(w)->setCurrentItem(list(w)->topLevelItem(pick));

        w.findChild<QPushButton*>("cmdNext")->click();
        QVERIFY(!w.isLoaded());
        const QVariantMap row = tankRow("J1.1");
        // Quantity and model read back from tblJobData must give the option that was current when
        // Next was clicked.
        QCOMPARE(row["Qty"].toString() + "x" + row["ModelNo"].toString(), stored);
        auto& results = Forms::get<frmResults>();
        QVERIFY(results.isLoaded());
        QCOMPARE(Forms::activeForm(), &results);
        QCOMPARE(results.findChild<QLabel*>("lblConsultFactory")->isHidden(), !consultFactory);
        QCOMPARE(results.findChild<QLabel*>("lblMsgFlag")->isHidden(), !consultFactory);
        // section('x', 1) is case-sensitive, so the uppercase X in "QX" is not a separator:
        // "3xQX-A" gives "QX-A".
        QCOMPARE(results.findChild<QLineEdit*>("txtModelNo")->text(), stored.section('x', 1));
        QCOMPARE(status(), QString("Selection completed"));
    }

    // The keyboard reaches the buttons: Enter, or the keypad's Enter, on the focused button clicks it.
    void enterOnAFocusedButtonClicksIt_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Next, Enter") << "cmdNext" << false;
        QTest::newRow("Next, keypad Enter") << "cmdNext" << true;
        QTest::newRow("Cancel, Enter") << "cmdCancel" << false;
        QTest::newRow("Previous, keypad Enter") << "cmdPrevious" << true;
    }
    void enterOnAFocusedButtonClicksIt() {
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addJob(fx, "J1");
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        // Fetched before the selection opens, so its isLoaded later shows whether Previous went
        // back to the series window.
        auto& series = probe<1>("frmTankSeries");
        frmtankselection& w = openSelection();
        auto* b = w.findChild<QPushButton*>(button);
        b->setFocus();
        // Focus can arrive only after the window is activated through the event loop, so
        // QTRY_VERIFY polls until it does.
        QTRY_VERIFY(b->hasFocus());
        // Row 1 is "2xQX-B". Selecting it after the focus change leaves the focus on the button
        // and makes Next and Previous store a choice other than the default row 0.
        list(w)->setCurrentItem(list(w)->topLevelItem(1));
        // Key_Enter with KeypadModifier is the keypad's Enter; Key_Return is the main Enter key.
        if (keypad) QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        else QTest::keyClick(b, Qt::Key_Return);

        QVERIFY(!w.isLoaded());
        const QVariantMap row = tankRow("J1.1");
        if (button == "cmdNext") {
            QCOMPARE(row["Qty"].toString() + "x" + row["ModelNo"].toString(), QString("2xQX-B"));
            QVERIFY(Forms::get<frmResults>().isLoaded());
        } else if (button == "cmdPrevious") {
            // Previous stores the current row's model as well, then returns to the series window.
            QCOMPARE(row["ModelNo"].toString(), QString("QX-B"));
            QVERIFY(series.isLoaded());
        } else {
            // Cancel stores no model and sets the status to "Recalc".
            QCOMPARE(row["ModelNo"].toString(), QString());
            QCOMPARE(status(), QString("Recalc"));
        }
    }

    void emptyListStoresNothing() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        // No job header is added here, and the preset ModelNo "kept" shows whether leaving the
        // window overwrote the tank's model.
        addTank(fx, "J1.1",
                {{"TankClass", "QX"}, {"RequiredAcceptance", 100}, {"RequiredVolume", 200}, {"ModelNo", "kept"}});
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        auto& series = probe<1>("frmTankSeries");
        frmtankselection& w = openSelection();
        QVERIFY(!shown(&w, "lvOptions") && !shown(&w, "lblHeader1") && !shown(&w, "lblHeader2"));
        QVERIFY(shown(&w, "lblConsultFactory") && shown(&w, "lblNoTanks"));
        QCOMPARE(w.findChild<QLabel*>("lblNoTanks")->text(), QString("Your requirements exceeds available model sizes"));
        QVERIFY(!w.findChild<QPushButton*>("cmdNext")->isEnabled());
        // An empty list is not treated as an error, so no message box appears.
        QVERIFY(fx.prompter().prompts.isEmpty());

        // Previous stays usable while Next is disabled.
        w.findChild<QPushButton*>("cmdPrevious")->click();
        QVERIFY(!w.isLoaded());
        QVERIFY(series.isLoaded());
        QCOMPARE(tankRow("J1.1")["ModelNo"].toString(), QString("kept"));
    }

    void searchThatCannotRunSaysWhy_data() {
        QTest::addColumn<bool>("withTankId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("icon");
        // With a null TankID nothing is written, so the search has no tank. The box text has two
        // lines, while the label shows only the first.
        QTest::newRow("no registry tank") << false << "Error loading data!\n\rPlease try again!"
                                          << "Error loading data!" << int(platform::MsgIcon::Critical);
        // J1.7 is written to the registry but has no tblJobData row; the box text and the label
        // are the same.
        QTest::newRow("no tank row") << true << "No data was found for tank J1.7." << "No data was found for tank J1.7."
                                     << int(platform::MsgIcon::Exclamation);
    }
    void searchThatCannotRunSaysWhy() {
        QFETCH(bool, withTankId);
        QFETCH(QString, message);
        QFETCH(QString, label);
        QFETCH(int, icon);
        TestFixture fx;
        testdata::addExampleSeries(fx);
        startTask(ctx::TaskMode::New, "J1", withTankId ? "J1.7" : QString(), AppNameExpansion());
        frmtankselection& w = openSelection();
        QCOMPARE(fx.prompter().messages(), QStringList{message});
        // The messages comparison above means exactly one prompt was shown, so prompts[0] is that
        // prompt.
        QCOMPARE(int(fx.prompter().prompts[0].icon), icon);
        QCOMPARE(fx.prompter().prompts[0].title, QString("Error"));
        QVERIFY(!shown(&w, "lvOptions"));
        QVERIFY(!shown(&w, "lblConsultFactory"));  // the catalog is not to blame
        QCOMPARE(w.findChild<QLabel*>("lblNoTanks")->text(), label);
        QVERIFY(!w.findChild<QPushButton*>("cmdNext")->isEnabled());
        // SearchKind stays empty when the search never ran.
        QVERIFY(w.SearchKind().isEmpty());
    }

    void databaseFailureListsNothing() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        {
            // The catalog connection is released at the closing brace, before the window opens.
            // The renamed column makes the window's model query fail.
            platform::Connection cat(platform::DbDescription{fx.catalogDb(), false, {}});
            cat.exec("ALTER TABLE tblModelMaster RENAME COLUMN TankVolume TO Volume");
        }
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        frmtankselection& w = openSelection();
        QVERIFY(Forms::get<frmError>().isLoaded());
        // The error report names the method that failed.
        QVERIFY(Forms::get<frmError>().reportText().contains("Code Source: frmtankselection.FindOtherTanks"));
        QCOMPARE(list(w)->topLevelItemCount(), 0);
        QVERIFY(!shown(&w, "lvOptions"));
        QVERIFY(w.SearchKind().isEmpty());
    }

    void missingModeOrClassClosesAtOnce_data() {
        QTest::addColumn<bool>("withMode");
        QTest::addColumn<QString>("tankClass");
        // The first row writes a class but no mode; the second writes a mode but a null class,
        // which startTask skips.
        QTest::newRow("no mode") << false << AppNameExpansion();
        QTest::newRow("no class") << true << QString();
    }
    void missingModeOrClassClosesAtOnce() {
        QFETCH(bool, withMode);
        QFETCH(QString, tankClass);
        TestFixture fx;
        addJob(fx, "J5");  // a new job without tanks is abandoned
        noteNewJobHeader("J5");
        startTask(withMode ? std::optional(ctx::TaskMode::New) : std::nullopt, "J5", "J5.1", tankClass);
        frmtankselection& w = openSelection();
        QVERIFY(!w.isLoaded());
        QCOMPARE(fx.prompter().messages(), QStringList{"Error loading data"});
        QCOMPARE(fx.prompter().prompts[0].icon, platform::MsgIcon::Critical);
        // Closing during load puts the version text back into the status pane.
        QCOMPARE(status(), VersionText());
        QCOMPARE(jobExists("J5"), !withMode);  // CancelJobInput acts only when Mode exists
    }

    void cancelAndCloseBox() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addJob(fx, "J1");
        // Requirements of 1 give a non-empty list, so Cancel is tested with options on screen.
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 1}, {"RequiredVolume", 1}});
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        frmtankselection& w = openSelection();
        w.findChild<QPushButton*>("cmdCancel")->click();
        QVERIFY(!w.isLoaded());
        QCOMPARE(status(), QString("Recalc"));
        QVERIFY(jobExists("J1"));  // the job has its tank
        // Cancel leaves Qty at 0, so no option was stored.
        QCOMPARE(tankRow("J1.1")["Qty"].toInt(), 0);

        // Forms::get returns the same instance, so w refers to the reopened window.
        openSelection();
        // Unloading with ControlMenu acts as the window's close box. It must be allowed, and it
        // resets the status to the version text, unlike Cancel's "Recalc".
        QVERIFY(w.Unload(platform::UnloadMode::ControlMenu));
        QCOMPARE(status(), VersionText());
        QCOMPARE(tankRow("J1.1")["Qty"].toInt(), 0);
    }

    void shockArrestorPreviousStoresTheShownFigures() {
        TestFixture fx;
        addShockTank(fx, "S1.1");
        startTask(ctx::TaskMode::New, "S1", "S1.1", AppNameShock());
        // Fetched so that Previous can be seen returning to the shock arrestor conditions window.
        auto& conditions = probe<1>("frmJobConditionsZQT");
        frmtankselection& w = openSelection();
        QCOMPARE(rowsShown(w), QStringList({"1xZD", "2xZC", "4xZB", "5xZA"}));
        // Row 1 is "2xZC". Its third and fourth columns show a percentage and a delay in seconds.
        QCOMPARE(list(w)->topLevelItem(1)->text(2), QString("15.7%"));
        QCOMPARE(list(w)->topLevelItem(1)->text(3), QString("3.3 sec"));
        QCOMPARE(list(w)->headerItem()->text(3), QString("Pump Startup Delay"));
        list(w)->setCurrentItem(list(w)->topLevelItem(1));
        w.findChild<QPushButton*>("cmdPrevious")->click();
        QVERIFY(!w.isLoaded());
        QVERIFY(conditions.isLoaded());
        const QVariantMap row = tankRow("S1.1");
        QCOMPARE(row["Qty"].toInt(), 2);
        QCOMPARE(row["ModelNo"].toString(), QString("ZC"));
        // The 15.7% shown is stored as the fraction 0.157, and the 3.3 sec as 3.3. QCOMPARE
        // compares doubles fuzzily.
        QCOMPARE(row["LeakLoad"].toDouble(), 0.157);
        QCOMPARE(row["PumpRunTime"].toDouble(), 3.3);
    }

    void failedSaveKeepsTheWindow() {
        TestFixture fx;
        addShockTank(fx, "S1.1");
        startTask(ctx::TaskMode::New, "S1", "S1.1", AppNameShock());
        auto& results = probe<1>("frmResultZQT");
        frmtankselection& w = openSelection();
        auto* next = w.findChild<QPushButton*>("cmdNext");

        // The row went away meanwhile: the user is told, nothing opens.
        {
            platform::Connection cn(dbConnection("User"));
            // Moving the row to another TankID makes the save find nothing to update.
            cn.exec("UPDATE tblJobData SET TankID = 'S1.9' WHERE TankID = 'S1.1'");
        }
        next->click();
        QVERIFY(w.isLoaded());
        QVERIFY(!results.isLoaded());
        QVERIFY(fx.prompter().messages().value(0).contains("could not be saved"));
        // The window's Tag reads "0" after the failed save.
        QCOMPARE(w.Tag(), QString("0"));

        // A database failure goes to the error window; still nothing opens.
        {
            platform::Connection cn(dbConnection("User"));
            // The row is moved back first, so only the renamed column causes the second failure.
            cn.exec("UPDATE tblJobData SET TankID = 'S1.1' WHERE TankID = 'S1.9'");
            cn.exec("ALTER TABLE tblJobData RENAME COLUMN PumpRunTime TO PumpTime");
        }
        next->click();
        QVERIFY(w.isLoaded());
        QVERIFY(!results.isLoaded());
        QVERIFY(Forms::get<frmError>().reportText().contains("Code Source: frmtankselection.SaveRecord"));
        // Qty is still 0, so neither click stored a choice.
        QCOMPARE(tankRow("S1.1")["Qty"].toInt(), 0);
    }

    void conversionOpensItsOwnResults() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addTank(fx, "CONVERT.1", {{"TankClass", "QX"}, {"RequiredVolume", 55}});
        // Convert mode with a null class, so no TankClass is written, yet the window still loads
        // and lists options.
        startTask(ctx::TaskMode::Convert, "CONVERT", "CONVERT.1", QString());
        // The setup adds hidden labels named lblConsultFactory and lblMsgFlag to the probe's body,
        // so the selection finds the labels it sets on a results window.
        auto& results = probe<1>("frmResultsConvert", [](auto& f) {
            for (const char* n : {"lblConsultFactory", "lblMsgFlag"}) {
                auto* l = new QLabel(f.body());
                l->setObjectName(n);
                l->hide();
            }
        });
        frmtankselection& w = openSelection();
        QCOMPARE(rowsShown(w), QStringList({"2xQX-C", "3xQX-B"}));
        // Calls the Next handler directly instead of clicking.
        w.cmdNext_Click();
        QVERIFY(results.isLoaded());
        // For this choice the consult label stays hidden.
        QVERIFY(results.findChild<QLabel*>("lblConsultFactory")->isHidden());
        QCOMPARE(tankRow("CONVERT.1")["ModelNo"].toString(), QString("QX-C"));
    }

    void anotherTaskCannotRedirectTheChoice() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        addTank(fx, "J2.1", {{"TankClass", "QX"}});
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        frmtankselection& w = openSelection();
        // Rewrites every registry task value after the window loaded, as a second window's task
        // would.
        startTask(ctx::TaskMode::Edit, "J2", "J2.1", AppNameThermal());  // another window's task
        w.cmdNext_Click();
        // The choice goes to the tank the window loaded with, and J2.1 stays untouched.
        QCOMPARE(tankRow("J1.1")["ModelNo"].toString(), QString("QX-C"));
        QCOMPARE(tankRow("J2.1")["ModelNo"].toString(), QString());
        // The results window opened for this tank.
        QCOMPARE(ctx::TankID.text(), QString("J1.1"));
        // The results window shows the model stored for J1.1.
        QCOMPARE(Forms::get<frmResults>().findChild<QLineEdit*>("txtModelNo")->text(), QString("QX-C"));
    }

    void doubleClickIsNext() {
        TestFixture fx;
        testdata::addExampleSeries(fx);
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        startTask(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
        frmtankselection& w = openSelection();
        // Point (5, 60) lies below the listed rows. The double-click still acts as Next and stores
        // the current row 0.
        QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, {}, QPoint(5, 60));  // below the rows
        QVERIFY(!w.isLoaded());
        QCOMPARE(tankRow("J1.1")["ModelNo"].toString(), QString("QX-C"));
    }
};

// The moc file included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
BRONTAVIK_TEST_MAIN(TankSelectionTest)
#include "tankselection_test.moc"
