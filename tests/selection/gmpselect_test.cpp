// The glycol make-up package window: its list and types, the entry checks, the save
// rules (numbering in the loaded job, one row per package), closing with unsaved
// changes, the toolbar and the main menu's Print and Preview.
#include "selection/selectiondata.h"
#include "shell/probeforms.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/ui/frmclassselect.h"
#include "jobs/ui/frmtankidsearch.h"
#include "platform/connection.h"
#include "reports/reportregistry.h"
#include "selection/gmpselectrules.h"
#include "selection/ui/frmgmpselect.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using platform::Forms;

namespace {

// The single main window, used to read its status panel and its menus.
BrontavikMain& mainWindow() { return *BrontavikMain::instance(); }

// A job with tanks numbered 1 to count, and the task context of a new package for it.
void newPackageOf(const QString& jobId, int count) {
    // Fills the job with tanks 1 to count of model 'RME 200' so that later counts can tell them
    // from the package row. It then writes the registry context a new package window reads when it
    // loads: New mode, the job, no tank and the glycol class.
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {jobId});
    for (int i = 1; i <= count; ++i)
        cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty) VALUES (?, ?, ?, 'RME 200', 1)",
                {jobId + "." + QString::number(i), jobId, i});
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::JobID.write(jobId);
    ctx::TankID.write("");
    ctx::TankClass.write(AppNameGlycol());
}

// A stored package of an existing job, opened for editing.
void storedPackage(const QString& model, const QString& tankClass) {
    // Stores tank J2.1 with Qty 3 and SOPMax 45, which the window shows. SOTMax 180 and an old
    // DateCreated are also stored so the save can be checked for keeping and rewriting them.
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID) VALUES ('J2')");
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, SOPMax, TankClass, DateCreated, SOTMax) "
            "VALUES ('J2.1', 'J2', 1, ?, 3, 45, ?, '2020-01-01T00:00:00', 180)",
            {model, tankClass});
    ctx::Mode.write(ctx::TaskMode::Edit);
    ctx::JobID.write("J2");
    ctx::TankID.write("J2.1");
    ctx::TankClass.write(AppNameGlycol());
}

// Forms::get gives the same window each time, so open also reopens a window after Unload.
frmGMPSelect& open() {
    auto& w = Forms::get<frmGMPSelect>();
    w.Show();
    return w;
}

// Finds the box by object name; the result is null if no child has that name.
QLineEdit* box(const char* name) { return Forms::get<frmGMPSelect>().findChild<QLineEdit*>(name); }
QTreeWidget* list() { return Forms::get<frmGMPSelect>().findChild<QTreeWidget*>("lvOptions"); }
QStringList listModels() {
    QStringList models;
    for (int i = 0; i < list()->topLevelItemCount(); ++i) models << list()->topLevelItem(i)->text(0);
    return models;
}
// Selects the row and then runs the window's click handler, as a click in the list would. QVERIFY
// returns from this helper on a missing model, so nothing is clicked.
void clickModel(const QString& model) {
    QTreeWidgetItem* item = list()->findItems(model, Qt::MatchExactly).value(0);
    QVERIFY(item);
    list()->setCurrentItem(item);
    Forms::get<frmGMPSelect>().lvOptions_Click();
}
void fill(const QString& model, const QString& qty, const QString& pressure) {
    box("txtModelNo")->setText(model);
    box("txtQty")->setText(qty);
    box("txtSysPressure")->setText(pressure);
}
// Each call opens its own connection to the user database and returns the first column of the
// first row as an int.
int count(const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar(sql, binds).toInt();
}
// Returns no value when the tank row does not exist.
std::optional<QSqlRecord> tank(const QString& tankId) {
    platform::Connection cn(dbConnection("User"));
    return cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId});
}
// Returns the object name of the first checked type button, or an empty string when none is
// checked.
QString checkedType() {
    for (QRadioButton* o : Forms::get<frmGMPSelect>().findChildren<QRadioButton*>())
        if (o->isChecked()) return o->objectName();
    return QString();
}

}  // namespace

class GmpSelectTest : public QObject {
    Q_OBJECT
private slots:
    // Probe windows are cleared after every test so none carries over to the next.
    void cleanup() { clearProbes(); }

    // The capacity text joins MakeUpCapacity and TankWkPressure. The range text joins
    // MinSysPressure with TankWkPressure. The volume carries " gal" and the weight " lbs".
    void listTextsOfAModel() {
        TestFixture fx(false);
        testdata::addModel(fx, "TST 2.5", "TSTX", 30, 0,
                           {{"MakeUpCapacity", 2.5}, {"TankWkPressure", 50}, {"MinSysPressure", 10}, {"PumpHp", 0.75},
                            {"OAL", 36.5}, {"TankOD", 22}, {"ShipWeight", 1104}});
        testdata::addModel(fx, "TST NULL", "TSTX", QVariant(), QVariant());
        const QList<QSqlRecord> models = selection::packageModelsOfClass("TSTX");
        QCOMPARE(models.size(), 2);
        QCOMPARE(selection::packageListRow(models[0]),
                 QStringList({"TST 2.5", "2.5gpm @ 50 psi", "0.75", "30 gal", "10-50 psi", "36.5", "22", "1104 lbs"}));
        // With every figure Null the separators and units stay and only the numbers are empty.
        QCOMPARE(selection::packageListRow(models[1]),
                 QStringList({"TST NULL", "gpm @  psi", "", " gal", "- psi", "", "", " lbs"}));
    }

    void entryChecks_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("refused");  // the box refused, or "" when accepted
        QTest::addColumn<QString>("message");
        // A pressure of 500 psi is saved even though the tooltip gives 10-70, so no upper limit is
        // checked on save.
        QTest::newRow("accepted") << "GMP 17-50" << "2" << "500" << "" << "";
        QTest::newRow("model not in catalog") << "GMP 99" << "2" << "35" << "txtModelNo"
                                              << selection::unknownModelMessage("GMP 99");
        QTest::newRow("no model") << "" << "2" << "35" << "txtModelNo" << "Please select a model from the list!";
        QTest::newRow("quantity empty") << "GMP 17-50" << "" << "35" << "txtQty" << "Please enter a valid numeric value!";
        QTest::newRow("quantity text") << "GMP 17-50" << "two" << "35" << "txtQty" << "Please enter a valid numeric value!";
        // A negative quantity gets the positive-number message, while 0 and 1.5 get the quantity
        // message.
        QTest::newRow("quantity negative") << "GMP 17-50" << "-1" << "35" << "txtQty" << "Please enter a positive number!";
        QTest::newRow("quantity 0") << "GMP 17-50" << "0" << "35" << "txtQty" << selection::quantityMessage();
        QTest::newRow("quantity 1.5") << "GMP 17-50" << "1.5" << "35" << "txtQty" << selection::quantityMessage();
        QTest::newRow("pressure text") << "GMP 17-50" << "1" << "35psi" << "txtSysPressure"
                                       << "Please enter a valid numeric value!";
        QTest::newRow("pressure negative") << "GMP 17-50" << "1" << "-5" << "txtSysPressure"
                                           << "Please enter a positive number!";
    }
    // An accepted entry writes exactly one row, raises no message, stores the pressure as SOPMax
    // and stores Qty as an integer. A refused entry shows exactly one message, puts focus on the
    // box it refused, keeps the window dirty, names no tank and leaves the status unchanged.
    void entryChecks() {
        QFETCH(QString, model);
        QFETCH(QString, qty);
        QFETCH(QString, pressure);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        TestFixture fx;
        newPackageOf("J1", 0);
        frmGMPSelect& w = open();
        fill(model, qty, pressure);
        const bool saved = w.SaveRecord();
        QCOMPARE(saved, refused.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), saved ? 1 : 0);
        if (saved) {
            QVERIFY(fx.prompter().messages().isEmpty());
            QCOMPARE(tank("J1.1")->value("SOPMax").toDouble(), 500.0);
            QCOMPARE(tank("J1.1")->value("Qty").typeId(), int(QMetaType::LongLong));  // a number, never text
            return;
        }
        QCOMPARE(fx.prompter().messages(), QStringList{message});
        QVERIFY(box(qPrintable(refused))->hasFocus());
        QVERIFY(w.hasUnsavedChanges());
        QCOMPARE(ctx::TankID.text(), QString());
        QVERIFY(mainWindow().statusText(1) != "Record Saved");
    }

    void opensForANewPackage() {
        TestFixture fx;
        newPackageOf("J1", 0);
        frmGMPSelect& w = open();
        QCOMPARE(w.caption(), QString("Select Glycol Make-up Package for Job: J1"));
        QCOMPARE(checkedType(), QString("optGMP"));
        QCOMPARE(listModels(), QStringList({"GMP 6-35", "GMP 17-35", "GMP 17-50", "GMP 30-50", "GMP 50-50", "GMP 50-70"}));
        // Row 2 is GMP 17-50; column 1 is its capacity text and column 4 its pressure range.
        QCOMPARE(list()->topLevelItem(2)->text(1), QString("2gpm @ 50 psi"));
        QCOMPARE(list()->topLevelItem(2)->text(4), QString("10-50 psi"));
        QVERIFY(!w.findChild<QLabel*>("imgDrawing")->isHidden());
        QCOMPARE(box("txtQty")->text(), QString());
        QCOMPARE(box("txtSysPressure")->text(), QString("35"));
        QCOMPARE(box("txtSysPressure")->toolTip(), QString("Range: 10-70 psi, depending on model"));
        QCOMPARE(mainWindow().statusText(1), QString("Select Package"));
        QVERIFY(!w.hasUnsavedChanges());
        QCOMPARE(w.helpContextId(), 105);

        // A click in the list takes the model and a quantity of 1; a quantity entered stays.
        clickModel("GMP 17-50");
        QCOMPARE(box("txtModelNo")->text(), QString("GMP 17-50"));
        QCOMPARE(box("txtQty")->text(), QString("1"));
        QVERIFY(box("txtQty")->hasFocus());
        // The quantity is selected so that typing replaces it.
        QCOMPARE(box("txtQty")->selectedText(), QString("1"));
        QVERIFY(w.hasUnsavedChanges());
        box("txtQty")->setText("4");
        clickModel("GMP 6-35");
        QCOMPARE(box("txtQty")->text(), QString("4"));

        // Another type refills the list and the drawing; the model chosen stays.
        w.findChild<QRadioButton*>("optHMU")->click();
        QCOMPARE(listModels(), QStringList({"HMU 50", "HMU 100", "HMU 150", "HMU 200"}));
        QVERIFY(!w.findChild<QLabel*>("imgDrawing")->isHidden());
        QCOMPARE(box("txtModelNo")->text(), QString("GMP 6-35"));
        // Changing the type makes no beep and no error report.
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(fx.errorReports().isEmpty());
    }

    void numbersInTheLoadedJobAndKeepsOnePackage_data() {
        QTest::addColumn<int>("tanks");
        QTest::addColumn<QString>("tankId");
        // With tanks 1-3 the package becomes tank 4; with no tanks it becomes tank 1.
        QTest::newRow("job with tanks 1-3") << 3 << "J1.4";
        QTest::newRow("job without tanks") << 0 << "J1.1";
    }
    void numbersInTheLoadedJobAndKeepsOnePackage() {
        QFETCH(int, tanks);
        QFETCH(QString, tankId);
        TestFixture fx;
        newPackageOf("J1", tanks);
        // J9 has seven tanks. JobID is J1 while the window loads and J9 by the time it saves, so
        // the package must use the job loaded at open and take number tanks + 1 there, not 8.
        newPackageOf("J9", 7);  // another task moved the registry job on after the window loaded
        ctx::JobID.write("J1");
        frmGMPSelect& w = open();
        ctx::JobID.write("J9");
        fill("HMU 100", "2", "40");
        QVERIFY(w.SaveRecord());
        const auto row = tank(tankId);
        QVERIFY(row);
        QCOMPARE(row->value("JobID").toString(), QString("J1"));
        QCOMPARE(row->value("TankNo").toInt(), tanks + 1);
        QCOMPARE(row->value("ModelNo").toString(), QString("HMU 100"));
        // The stored class is the chosen model's type, HMU, not the glycol class in the context.
        QCOMPARE(row->value("TankClass").toString(), QString("HMU"));
        QCOMPARE(ctx::TankID.text(), tankId);
        QCOMPARE(mainWindow().statusText(1), QString("Record Saved"));
        QVERIFY(!w.hasUnsavedChanges());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'J1'"), tanks + 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'J9'"), 7);
        // Only the package row differs from 'RME 200', so the job's other tanks are left as they
        // were.
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'J1' AND ModelNo = 'RME 200'"), tanks);

        // Saving again updates the same package: no second row.
        box("txtQty")->setText("5");
        QVERIFY(w.SaveRecord());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData WHERE JobID = 'J1'"), tanks + 1);
        QCOMPARE(tank(tankId)->value("Qty").toInt(), 5);
        // The window keeps the tank id of its package, which is why a second save updates that
        // row.
        QCOMPARE(w.packageTankId(), tankId);

        // Nothing changed: nothing written, the status stays.
        mainWindow().setStatusText(1, "other");
        // Qty is changed behind the window's back; a save with no edits returns true without
        // writing, so the 9 stays.
        platform::Connection(dbConnection("User")).exec("UPDATE tblJobData SET Qty = 9 WHERE TankID = ?", {tankId});
        QVERIFY(w.SaveRecord());
        QCOMPARE(tank(tankId)->value("Qty").toInt(), 9);
        QCOMPARE(mainWindow().statusText(1), QString("other"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void failedSaveNamesNoTank() {
        TestFixture fx;
        newPackageOf("J1", 0);
        frmGMPSelect& w = open();
        fill("HMU 100", "2", "40");
        {
            // While the lock holds the user database the write fails: SaveRecord returns false and
            // one error report is made.
            ExclusiveLock lock(fx.userDb());
            QVERIFY(lock.held());
            QVERIFY(!w.SaveRecord());
        }
        QCOMPARE(fx.errorReports().size(), 1);
        QCOMPARE(ctx::TankID.text(), QString());
        QVERIFY(mainWindow().statusText(1) != "Record Saved");
        QVERIFY(w.hasUnsavedChanges());
        // Once the lock is gone the retry still gets J1.1, so the failed save used no number.
        QVERIFY(w.SaveRecord());
        QCOMPARE(ctx::TankID.text(), QString("J1.1"));
    }

    // In Edit mode the window loads J2.1: the HMU type from TankClass, the HMU list with HMU 150
    // current, and the boxes from Qty and SOPMax, with nothing unsaved.
    void editsAStoredPackageOfItsOwnType() {
        TestFixture fx;
        storedPackage("HMU 150", "HMU");
        frmGMPSelect& w = open();
        QCOMPARE(checkedType(), QString("optHMU"));
        QCOMPARE(listModels().first(), QString("HMU 50"));
        QCOMPARE(list()->currentItem()->text(0), QString("HMU 150"));
        QCOMPARE(box("txtModelNo")->text(), QString("HMU 150"));
        QCOMPARE(box("txtQty")->text(), QString("3"));
        QCOMPARE(box("txtSysPressure")->text(), QString("45"));
        QVERIFY(!w.hasUnsavedChanges());

        clickModel("HMU 200");
        QVERIFY(w.SaveRecord());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 1);
        const auto row = tank("J2.1");
        QCOMPARE(row->value("ModelNo").toString(), QString("HMU 200"));
        QCOMPARE(row->value("TankNo").toInt(), 1);
        QCOMPARE(row->value("SOTMax").toDouble(), 180.0);  // fields of other windows stay
        // The save rewrites DateCreated, so its text sorts after the stored 2020 value.
        QVERIFY(row->value("DateCreated").toString() > QString("2021"));
        QCOMPARE(ctx::TankID.text(), QString("J2.1"));

        // A package deleted meanwhile is not made again.
        platform::Connection(dbConnection("User")).exec("DELETE FROM tblJobData");
        box("txtQty")->setText("1");
        // The update finds no row: the save returns false, adds no row and shows one message.
        QVERIFY(!w.SaveRecord());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 0);
        QCOMPARE(fx.prompter().messages().size(), 1);
        QVERIFY(fx.prompter().messages().first().startsWith("Tank J2.1 no longer exists!"));
    }

    void storedPackageOfAnotherClassOpensWithThatType() {
        TestFixture fx;
        // The stored class is empty, and the window still checks OptGMPV for the model GMPV 30-50.
        storedPackage("GMPV 30-50", "");
        open();
        QCOMPARE(checkedType(), QString("OptGMPV"));
    }

    void leavingANumberBox() {
        TestFixture fx;
        newPackageOf("J1", 0);
        open();
        QLineEdit* qty = box("txtQty");
        QLineEdit* pressure = box("txtSysPressure");
        qty->setFocus();
        // The quantity box of a new package starts empty, and a double click leaves it empty.
        QTest::mouseDClick(qty, Qt::LeftButton);
        QCOMPARE(qty->text(), QString());
        QTest::keyClick(qty, Qt::Key_Tab);
        QCOMPARE(qty->text(), QString("0"));  // an empty box is 0 once left

        pressure->setFocus();
        pressure->setText("abc");
        QTest::keyClick(pressure, Qt::Key_Tab);
        // Text in the pressure box is refused when leaving it, and focus stays there.
        QCOMPARE(fx.prompter().messages(), QStringList{"Please enter a valid numeric value!"});
        QVERIFY(pressure->hasFocus());
        pressure->setText("500");
        QTest::keyClick(pressure, Qt::Key_Tab);
        QVERIFY(!pressure->hasFocus());
        // The valid 500 leaves without a second message.
        QCOMPARE(fx.prompter().messages().size(), 1);
    }

    void closingWithUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("rows");
        // Cancel keeps the window and saves nothing; No closes without saving; Yes saves, then
        // closes.
        QTest::newRow("cancel") << int(platform::MsgResult::Cancel) << false << 0;
        QTest::newRow("no") << int(platform::MsgResult::No) << true << 0;
        QTest::newRow("yes") << int(platform::MsgResult::Yes) << true << 1;
    }
    void closingWithUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(int, rows);
        TestFixture fx;
        newPackageOf("J1", 0);
        frmGMPSelect& w = open();
        QVERIFY(w.Unload(platform::UnloadMode::ControlMenu));  // nothing changed: no question
        QVERIFY(fx.prompter().prompts.isEmpty());
        // Closing puts back the version text in the status panel.
        QCOMPARE(mainWindow().statusText(1), VersionText());
        open();
        fill("GMP 6-35", "1", "35");
        // The answer is queued before Unload so that the Save? prompt takes it.
        fx.prompter().msgAnswers.enqueue(platform::MsgResult(answer));
        QCOMPARE(w.Unload(platform::UnloadMode::ControlMenu), closes);
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts.first().title, QString("Save?"));
        QCOMPARE(w.isLoaded(), !closes);
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), rows);
    }

    // Print and Preview are off with no window, come on while this window is shown and go off
    // again when another window is shown.
    void menusFollowTheWindow() {
        TestFixture fx;
        newPackageOf("J1", 0);
        auto& other = probe<1>("frmOther");
        BrontavikMain& m = mainWindow();
        QVERIFY(!m.isMenuEnabled("mnuPrint"));
        open();
        QVERIFY(m.isMenuEnabled("mnuPrint") && m.isMenuEnabled("mnuPrintPreview"));
        other.Show();
        QVERIFY(!m.isMenuEnabled("mnuPrint") && !m.isMenuEnabled("mnuPrintPreview"));
    }

    void toolbarButtons() {
        TestFixture fx;
        newPackageOf("J1", 0);
        frmGMPSelect& w = open();
        QStringList keys, tips;
        // The toolbar holds eight actions in this order, each with a tooltip and an icon.
        for (QAction* a : w.findChild<QToolBar*>("tbToolbar")->actions()) {
            keys << a->objectName();
            tips << a->toolTip();
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(keys, QStringList({"bttnSave", "bttnPreview", "bttnPrint", "bttnSpecs", "bttnAddMore", "bttnRecalc",
                                    "bttnUnitTagID", "bttnSchedule"}));
        QCOMPARE(tips, QStringList({"Save", "Preview Submittal", "Print Submittal", "Typical Specifications",
                                    "Add More Tanks", "Recalc Job Conditions", "Maintain Unit Tag ID's",
                                    "View Schedule"}));
        // Recalc only beeps.
        fill("GMP 6-35", "1", "35");
        // Recalc gives one beep and writes nothing, while Save then writes the row.
        w.tbToolbar_ButtonClick("bttnRecalc");
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 0);
        w.tbToolbar_ButtonClick("bttnSave");
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 1);
    }

    // Each button opens a window beside this one for the stored package.
    void windowsBesideShowTheStoredPackage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("specs") << "bttnSpecs" << "frmResultSpecs";
        QTest::newRow("unit tags") << "bttnUnitTagID" << "frmUnitTagData";
        QTest::newRow("schedule") << "bttnSchedule" << "frmSchedule";
    }
    void windowsBesideShowTheStoredPackage() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        TestFixture fx;
        storedPackage("HMU 150", "HMU");
        QString tankAtLoad;
        // The probe records the tank id in the context at the moment its window loads.
        auto& beside = probe<1>(window, [&tankAtLoad](auto&) { tankAtLoad = ctx::TankID.text(); });
        frmGMPSelect& w = open();
        box("txtQty")->setText("7");
        // The edited quantity and the changed context check that the window passes its own stored
        // tank without saving, then restores what the other task wrote.
        ctx::TankID.write("J7.3");  // another task moved on
        w.tbToolbar_ButtonClick(key);
        QVERIFY(beside.isLoaded());
        QCOMPARE(tankAtLoad, QString("J2.1"));
        QCOMPARE(tank("J2.1")->value("Qty").toInt(), 3);  // nothing saved first
        QCOMPARE(ctx::TankID.text(), QString("J7.3"));    // the task in progress is put back
        QVERIFY(w.isLoaded());
    }

    void previewSavesFirstAndShowsTheStoredPackage() {
        TestFixture fx;
        newPackageOf("J1", 3);
        QStringList created;
        // The factory records the tank id and the row count each time a submittal report is made
        // and returns no report. The previous factory is put back afterwards.
        const ReportFactory previous =
            registerReport("rptSubmittal3", [&created]() -> std::unique_ptr<reportkit::Report> {
                created << ctx::TankID.text() + "/" + QString::number(count("SELECT COUNT(*) FROM tblJobData"));
                return nullptr;
            });
        frmGMPSelect& w = open();
        // A refused save previews nothing.
        fill("GMP 6-35", "0", "35");
        w.tbToolbar_ButtonClick("bttnPreview");
        QVERIFY(created.isEmpty());
        box("txtQty")->setText("2");
        w.tbToolbar_ButtonClick("bttnPreview");
        w.tbToolbar_ButtonClick("bttnPreview");  // nothing to save: previews at once
        fx.prompter().printAnswers.enqueue(false);
        w.tbToolbar_ButtonClick("bttnPrint");
        // File > Preview acts for this window's package too.
        ctx::TankID.write("J7.3");
        mainWindow().mnuPrintPreview_Click();
        registerReport("rptSubmittal3", previous);
        // The 0 quantity is refused, so it creates nothing. The next preview saves tank J1.4 as
        // the fourth row and shows it. The second preview has nothing to save, the declined print
        // still creates the report, and the menu preview uses J1.4 despite the J7.3 in the
        // context. That gives four entries of "J1.4/4".
        QCOMPARE(created, QStringList({"J1.4/4", "J1.4/4", "J1.4/4", "J1.4/4"}));
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 4);
    }

    void theTaskRoadOpensIt() {
        TestFixture fx;
        // A new package: the application choice's Glycol button.
        newPackageOf("J1", 1);
        auto& choice = Forms::get<frmClassSelect>();
        choice.Show();
        // The glycol button of the application choice opens the package window for job J1.
        QTest::mouseClick(choice.cmdGMP, Qt::LeftButton);
        frmGMPSelect& w = Forms::get<frmGMPSelect>();
        QVERIFY(w.isLoaded());
        QCOMPARE(w.caption(), QString("Select Glycol Make-up Package for Job: J1"));
        QCOMPARE(ctx::TankClass.text(), AppNameGlycol());
        fill("GMP 30-50", "1", "30");
        QVERIFY(w.SaveRecord());
        // Job J1 already has tank 1, so the package is stored as J1.2.
        QVERIFY(tank("J1.2"));
        // Unload succeeds with no prompt because the package was saved.
        QVERIFY(w.Unload());

        // A stored package: the tank choice of job editing reopens it.
        storedPackage("GMPJ 50-70", "GMPJ");
        auto& tanks = Forms::get<frmTankIDSearch>();
        tanks.Show();
        tanks.lvOptions->setCurrentItem(tanks.lvOptions->findItems("J2.1", Qt::MatchExactly).value(0));
        // Choosing J2.1 in job editing and pressing Next reopens the window in edit mode with the
        // stored GMPJ type and model.
        tanks.cmdNext_Click();
        QVERIFY(w.isLoaded());
        QCOMPARE(checkedType(), QString("optGMPJ"));
        QCOMPARE(box("txtModelNo")->text(), QString("GMPJ 50-70"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void addMoreStartsTheNextTank() {
        TestFixture fx;
        storedPackage("HMU 150", "HMU");
        auto& next = probe<1>("frmClassSelect");
        probe<2>("frmSchedule").Show();  // a window behind that writes no step of its own
        frmGMPSelect& w = open();
        mainWindow().setStatusText(1, "kept");
        // Add More closes this window and opens the application choice. It leaves New mode, no
        // tank and the same job, and the status text stays as it was.
        w.tbToolbar_ButtonClick("bttnAddMore");
        QVERIFY(!w.isLoaded());
        QVERIFY(next.isLoaded());
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        QCOMPARE(ctx::TankID.text(), QString());
        QCOMPARE(ctx::JobID.text(), QString("J2"));
        QCOMPARE(mainWindow().statusText(1), QString("kept"));

        // Unsaved changes are asked about; Cancel stays with the package.
        next.Unload();
        // Add More wrote New mode and an empty tank, so the edit context is set again before the
        // window reopens.
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J2.1");
        open();
        box("txtQty")->setText("4");
        fx.prompter().msgAnswers.enqueue(platform::MsgResult::Cancel);
        // With Cancel answered, the window stays open, the choice is not opened and the mode stays
        // Edit.
        w.tbToolbar_ButtonClick("bttnAddMore");
        QVERIFY(w.isLoaded());
        QVERIFY(!next.isLoaded());
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
    }
};

BRONTAVIK_TEST_MAIN(GmpSelectTest)
#include "gmpselect_test.moc"
