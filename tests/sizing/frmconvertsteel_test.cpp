/*
 * Drives the steel-to-bladder conversion window through its click handlers and through real mouse
 * and focus events, then checks the stored rows, the shared ctx values and which windows are left
 * loaded. The helpers find the window and its boxes through Forms::get and findChild, so every
 * test and helper acts on the same form instance the handlers use. A conversion starts either from
 * the main window's Convert menu (openNew) or from a tank row that storedConversion inserts with
 * ctx set to Edit mode. Each test first builds a SizingRoad, whose fx member collects the prompts
 * and error reports that the test then inspects.
 */
#include "sizingroad.h"
#include "support/testmain.h"

#include "shell/windowgeometry.h"
#include "sizing/ui/frmconvertsteel.h"
#include "sizing/ui/frmtankseries.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::Forms;

namespace {

// Forms::get hands back the one shared frmConvertSteel, so state left in its boxes by one step is
// visible to the next.
frmConvertSteel& window() {
    return Forms::get<frmConvertSteel>();
}
QLineEdit* box(const char* name) {
    return window().findChild<QLineEdit*>(name);
}
QPushButton* button(const char* name) {
    return window().findChild<QPushButton*>(name);
}

// The main window's Tasks > Convert: a new conversion.
frmConvertSteel& openNew() {
    // Goes through the menu handler rather than Show, so the window starts as the main window's
    // Convert task starts it; the first test checks the status text this leaves behind.
    BrontavikMain::instance()->mnuConvert_Click();
    return window();
}

// setText does not move focus, so filling the boxes this way runs no leave check; only Next
// validates these values.
void enter(const QString& steelTank, const QString& atmPressure, const QString& minPressure) {
    box("txtTotSysFluid")->setText(steelTank);
    box("txtAtmPressure")->setText(atmPressure);
    box("txtSOPMin")->setText(minPressure);
}

// Leaves the box by clicking into another one: its leave check runs.
void leave(QLineEdit* from, QLineEdit* to) {
    // Focus must sit in the source box first, or the click would not take focus from it and its
    // leave check would never fire; (5,5) lands inside the target box.
    from->setFocus();
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(5, 5));
}

int tanks() {
    // Counts every tank row of any job, so the expected 0 or 1 depends on the table holding no
    // other tanks.
    return SizingRoad::count("SELECT COUNT(*) FROM tblJobData");
}
bool seriesOpen() {
    // The series window being loaded is the sign that Next saved and moved on.
    return Forms::get<frmTankSeries>().isLoaded();
}

// A conversion tank stored earlier, reopened for editing; the fields a conversion does not
// set are Null, as in a row of an older file.
void storedConversion(const QString& tankId, const QVariant& atmPressure) {
    // The header is inserted first, because the tank row below refers to job CONVERT by JobID.
    SizingRoad::exec("INSERT INTO tblJobHeader (JobID, JobDscrptn) VALUES ('CONVERT', 'kept')");
    // Tank number 3, volume 250 and minimum pressure 20 are the values storedTankIsShownAndUpdated
    // expects in the boxes; atmPressure is bound by the caller, so one test stores Null and others
    // store 14.7.
    SizingRoad::exec(
        "INSERT INTO tblJobData (TankID, JobID, TankNo, TotSysVolume, AtmPressure, SOPMin, SysFluidType, SOPMax, "
        "SOTMin, SOTMax) VALUES (?, 'CONVERT', 3, 250, ?, 20, 'Water', NULL, NULL, NULL)",
        {tankId, atmPressure});
    // Edit mode together with JobID and TankID makes Show load this row instead of starting a
    // blank conversion.
    ctx::Mode.write(ctx::TaskMode::Edit);
    ctx::JobID.write("CONVERT");
    ctx::TankID.write(tankId);
    ctx::TankClass.write(AppNameExpansion());
}

}  // namespace

class FrmConvertSteelTest : public QObject {
    Q_OBJECT
private slots:
    // One pass through the whole task: the first Next creates the CONVERT header and tank
    // CONVERT.1, the series step sizes it, and a second conversion reuses the header and takes
    // CONVERT.2.
    void firstAndSecondConversionShareTheReservedJob() {
        SizingRoad road;
        openNew();
        QCOMPARE(SizingRoad::status(), QString("Convert steel tank(s) to bladder tank(s)"));
        enter("100", "14.7", "12");
        // A real click rather than cmdNext_Click, so the button's connection to its handler is
        // covered as well.
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);

        QVERIFY(!window().isLoaded());
        QVERIFY(seriesOpen());
        platform::Connection cn(dbConnection("User"));
        const auto header = cn.first("SELECT * FROM tblJobHeader WHERE JobID = 'CONVERT'");
        QVERIFY(header);
        QCOMPARE(platform::textOf(*header, "JobDscrptn"), QString("Convert Plain Steel to Bladder Tank"));
        // Engineer and Contractor must be stored as empty text, not as Null.
        QVERIFY(!platform::isNull(*header, "Engineer") && platform::textOf(*header, "Engineer").isEmpty());
        QVERIFY(!platform::isNull(*header, "Contractor") && platform::textOf(*header, "Contractor").isEmpty());
        // Kept so that the second conversion can be shown to leave the header's creation date
        // unchanged.
        const QString created = platform::textOf(*header, "DateCreated");
        QVERIFY(!created.isEmpty());

        auto tank = SizingRoad::tank("CONVERT.1");
        QVERIFY(tank);
        QCOMPARE(tank->value("TankNo").toInt(), 1);
        QCOMPARE(platform::textOf(*tank, "JobID"), QString("CONVERT"));
        QCOMPARE(platform::textOf(*tank, "SysFluidType"), QString("Water"));
        QCOMPARE(platform::numberOf(*tank, "TotSysVolume"), 100.0);
        QCOMPARE(platform::numberOf(*tank, "AtmPressure"), 14.7);
        QCOMPARE(platform::numberOf(*tank, "SOPMin"), 12.0);
        // The sizing reads every pressure and temperature: none is left Null.
        for (const char* f : {"SOPMax", "SOTMin", "SOTMax"}) QVERIFY2(!platform::isNull(*tank, f), f);
        QVERIFY(!platform::textOf(*tank, "DateCreated").isEmpty());
        QCOMPARE(ctx::JobID.text(), QString("CONVERT"));
        QCOMPARE(ctx::TankID.text(), QString("CONVERT.1"));
        QCOMPARE(ctx::TankClass.text(), QString("Expansion Tank"));
        // Once the tank is saved, the shared mode reads Convert.
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Convert);

        // The series step sizes it: 14.7 / 26.7 x 100 gal.
        auto& series = Forms::get<frmTankSeries>();
        series.option_Click("OptRWE");
        series.cmdNext_Click();
        tank = SizingRoad::tank("CONVERT.1");
        // Worked: the minimum plus the atmospheric pressure is 12 + 14.7 = 26.7; 14.7 / 26.7 =
        // 0.5506, and times 100 gal that gives 55.06, which is expected as 55.
        QCOMPARE(platform::numberOf(*tank, "RequiredVolume"), 55.0);
        QCOMPARE(platform::numberOf(*tank, "RequiredAcceptance"), 55.0);

        // A second conversion joins the same job under the next number.
        openNew();
        // The same window instance served CONVERT.1, yet opening it through the menu again leaves
        // the volume box empty.
        QCOMPARE(box("txtTotSysFluid")->text(), QString());
        enter("200", "14.7", "30");
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
        tank = SizingRoad::tank("CONVERT.2");
        QVERIFY(tank);
        QCOMPARE(tank->value("TankNo").toInt(), 2);
        QCOMPARE(platform::numberOf(*tank, "TotSysVolume"), 200.0);
        // There is still one header, so the job is found rather than inserted again, and its
        // DateCreated must match the first one.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 1);
        QCOMPARE(platform::textOf(*cn.first("SELECT DateCreated FROM tblJobHeader"), "DateCreated"), created);
        QCOMPARE(ctx::TankID.text(), QString("CONVERT.2"));
        // No error report may be raised anywhere along the path.
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    // A new conversion starts at the user's atmospheric pressure, never at a sample text.
    void atmosphericPressureOfANewConversion_data() {
        // Each row sets whether a tblUser row exists, the DefaultPSIa it holds, and whether the
        // TankID key holds an empty string or is absent; shown is the atmospheric-pressure text
        // expected.
        QTest::addColumn<bool>("userRow");
        QTest::addColumn<QVariant>("defaultPsia");
        QTest::addColumn<bool>("withTankId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user default") << true << QVariant(14.5) << true << "14.5";
        QTest::newRow("no user row") << false << QVariant() << true << "14.7";
        QTest::newRow("no default stored") << true << QVariant() << true << "14.7";
        // A stored 0 is treated like a missing default and falls back to 14.7.
        QTest::newRow("default of 0") << true << QVariant(0) << true << "14.7";
        // With the TankID key removed rather than empty, the user's 13.9 is still shown, so an
        // absent key also counts as a new conversion.
        QTest::newRow("no tank ID in the registry") << true << QVariant(13.9) << false << "13.9";
    }
    void atmosphericPressureOfANewConversion() {
        QFETCH(bool, userRow);
        QFETCH(QVariant, defaultPsia);
        QFETCH(bool, withTankId);
        QFETCH(QString, shown);
        SizingRoad road;
        // An invalid QVariant binds DefaultPSIa as Null, which gives the "no default stored" row.
        if (userRow) SizingRoad::exec("INSERT INTO tblUser (DefaultPSIa) VALUES (?)", {defaultPsia});
        ctx::Mode.write(ctx::TaskMode::New);
        if (withTankId)
            ctx::TankID.write("");
        else
            ctx::TankID.remove();
        // Show is called directly rather than through the menu, so only Mode New and the TankID
        // key decide what is loaded.
        window().Show();
        QCOMPARE(box("txtAtmPressure")->text(), shown);
        QCOMPARE(box("txtTotSysFluid")->text(), QString());
        QCOMPARE(box("txtSOPMin")->text(), QString());
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    // A stored tank as an older file may hold it: Null where nothing was stored.
    void storedTankIsShownAndUpdated() {
        SizingRoad road;
        // The row stores a Null atmospheric pressure, so the window must show an empty box without
        // raising an error.
        storedConversion("CONVERT.3", QVariant());
        window().Show();
        QCOMPARE(box("txtTotSysFluid")->text(), QString("250"));
        QCOMPARE(box("txtAtmPressure")->text(), QString());  // an empty box, no error
        QCOMPARE(box("txtSOPMin")->text(), QString("20"));
        QVERIFY(road.fx.errorReports().isEmpty());

        box("txtAtmPressure")->setText("14.7");
        // Next on a stored tank updates its own row: the count stays 1, TankID stays CONVERT.3,
        // and Mode changes from Edit to Convert.
        window().cmdNext_Click();
        QVERIFY(seriesOpen());
        QCOMPARE(tanks(), 1);
        QCOMPARE(ctx::TankID.text(), QString("CONVERT.3"));
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Convert);
        // The sizing reads every pressure and temperature of the row: 14.7 / 34.7 x 250 gal.
        auto& series = Forms::get<frmTankSeries>();
        series.option_Click("OptRME");
        series.cmdNext_Click();
        QVERIFY(road.fx.errorReports().isEmpty());
        // Worked: 20 + 14.7 = 34.7; 14.7 / 34.7 = 0.4236, and times 250 gal that gives 105.9,
        // which is expected as 106. The sizing must find no Null among the row's pressures and
        // temperatures.
        QCOMPARE(platform::numberOf(*SizingRoad::tank("CONVERT.3"), "RequiredVolume"), 106.0);
    }

    // An empty box stops Next without a word and without a change.
    void nextStopsAtAnEmptyBox_data() {
        // Names the one box that is cleared after all three have been filled with valid values.
        QTest::addColumn<QString>("empty");
        QTest::newRow("steel tank") << "txtTotSysFluid";
        QTest::newRow("atmospheric pressure") << "txtAtmPressure";
        QTest::newRow("minimum pressure") << "txtSOPMin";
    }
    void nextStopsAtAnEmptyBox() {
        QFETCH(QString, empty);
        SizingRoad road;
        openNew();
        enter("100", "14.7", "12");
        // qPrintable points into a temporary that lives until the end of this full expression,
        // which is long enough for findChild.
        box(qPrintable(empty))->clear();
        window().cmdNext_Click();
        QVERIFY(window().isLoaded());
        // No prompt at all: an empty box stops Next silently, unlike a zero atmospheric pressure.
        QVERIFY(road.fx.prompter().prompts.isEmpty());
        QCOMPARE(tanks(), 0);
        // Nothing of the job is created: no header, no JobID, and Mode stays New, as openNew left
        // it.
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 0);
        QCOMPARE(ctx::JobID.text(), QString());
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
    }

    void atmosphericPressureMustBeAboveZero() {
        SizingRoad road;
        openNew();
        // Double-clicking empties the box; left empty it becomes 0, which is refused.
        QTest::mouseDClick(box("txtAtmPressure"), Qt::LeftButton);
        QCOMPARE(box("txtAtmPressure")->text(), QString());
        // Leaving the emptied box turns its text into 0 and then refuses 0 for atmospheric
        // pressure.
        leave(box("txtAtmPressure"), box("txtSOPMin"));
        QCOMPARE(box("txtAtmPressure")->text(), QString("0"));
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a positive number!"});
        // Focus is put back into the refused box, so the user cannot move on without correcting
        // it.
        QVERIFY(box("txtAtmPressure")->hasFocus());
        // Next refuses it too and stores nothing.
        road.fx.prompter().clear();
        box("txtTotSysFluid")->setText("100");
        box("txtSOPMin")->setText("12");
        // The 0 left in the box reaches Next and is refused there with the same message, before
        // anything is saved.
        window().cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a positive number!"});
        QVERIFY(window().isLoaded());
        QCOMPARE(tanks(), 0);
        // A size left empty becomes 0 and passes.
        road.fx.prompter().clear();
        box("txtAtmPressure")->setText("14.7");
        box("txtSOPMin")->clear();
        // The minimum pressure box accepts 0, unlike atmospheric pressure, so leaving it empty
        // gives no prompt.
        leave(box("txtSOPMin"), box("txtTotSysFluid"));
        QCOMPARE(box("txtSOPMin")->text(), QString("0"));
        QVERIFY(road.fx.prompter().prompts.isEmpty());
    }

    // Previous from the series window shows the saved figures; Next then updates the row.
    void roundTripUpdatesTheSameRow() {
        SizingRoad road;
        openNew();
        enter("100", "14.7", "12");
        window().cmdNext_Click();
        // Previous from the series window reloads this window with the values just saved for
        // CONVERT.1.
        Forms::get<frmTankSeries>().cmdPrevious_Click();
        QVERIFY(window().isLoaded());
        QCOMPARE(box("txtTotSysFluid")->text(), QString("100"));
        QCOMPARE(box("txtSOPMin")->text(), QString("12"));
        box("txtTotSysFluid")->setText("150");
        window().cmdNext_Click();
        QVERIFY(seriesOpen());
        // Still one row: the second Next updates CONVERT.1 with 150 rather than inserting
        // CONVERT.2.
        QCOMPARE(tanks(), 1);
        QCOMPARE(platform::numberOf(*SizingRoad::tank("CONVERT.1"), "TotSysVolume"), 150.0);
    }

    // A failed save keeps the window open and the series window closed.
    void nextStopsWhenTheSaveFails_data() {
        // sabotage is SQL run after the window has loaded; message is the one prompt expected and
        // report is text that the single error report must contain, each left empty when none is
        // expected.
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");
        // With the row gone, the update finds nothing, which reaches the user as a prompt and not
        // as an error report.
        QTest::newRow("tank deleted meanwhile") << "DELETE FROM tblJobData"
                                                << "Tank CONVERT.3 no longer exists!\n\rPlease open the job again."
                                                << "";
        // Renaming a column that the save writes makes the SQL itself fail, which gives one error
        // report naming SaveRecord and no prompt.
        QTest::newRow("database failure") << "ALTER TABLE tblJobData RENAME COLUMN SOPMin TO SOPLow"
                                          << ""
                                          << "Code Source: frmConvertSteel.SaveRecord";
    }
    void nextStopsWhenTheSaveFails() {
        QFETCH(QString, sabotage);
        QFETCH(QString, message);
        QFETCH(QString, report);
        SizingRoad road;
        storedConversion("CONVERT.3", 14.7);
        window().Show();
        // Run after Show, so the row was loaded intact and only the save meets the change.
        SizingRoad::exec(sabotage);
        window().cmdNext_Click();
        QVERIFY(window().isLoaded());
        QVERIFY(!seriesOpen());
        // Mode stays Edit after a failed save; the Convert mode seen in other tests follows only a
        // successful one.
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
        QCOMPARE(road.fx.prompter().messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (report.isEmpty())
            QVERIFY(road.fx.errorReports().isEmpty());
        else
            QVERIFY(road.fx.errorReports().size() == 1 && road.fx.errorReports().first().contains(report));
    }

    // Previous on a stored conversion keeps this window loaded, and Cancel then closes it without
    // storing the edited 999 or opening the series window.
    void cancelAndPreviousChangeNothing() {
        SizingRoad road;
        storedConversion("CONVERT.3", 14.7);
        window().Show();
        box("txtTotSysFluid")->setText("999");
        window().cmdPrevious_Click();
        QVERIFY(window().isLoaded());
        QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        QVERIFY(!window().isLoaded());
        QVERIFY(!seriesOpen());
        QCOMPARE(tanks(), 1);
        QCOMPARE(platform::numberOf(*SizingRoad::tank("CONVERT.3"), "TotSysVolume"), 250.0);
        // Closing through Cancel puts the main window's status text back to the version text.
        QCOMPARE(SizingRoad::status(), VersionText());
    }
};

BRONTAVIK_TEST_MAIN(FrmConvertSteelTest)
#include "frmconvertsteel_test.moc"
