/*
 * Drives the tank series window against a seeded job database, using its public handlers and real
 * mouse clicks, and checks what it shows, stores and opens next. Each test builds a SizingRoad,
 * creates a job with newTank, writes a tblJobData row and the current tank ID with storeTank, and
 * only then opens the window, because the window preselects from the stored row when it is shown.
 * Next, Previous, Cancel and double clicks are then judged in three ways: by the tblJobData row
 * afterwards, by the prompts and error reports the fixture collected, and by which of the
 * selection, conversion or conditions windows ends up loaded.
 */
#include "sizingroad.h"
#include "support/testmain.h"

#include "jobs/ui/frmclassselect.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmtankseries.h"

#include <QComboBox>
#include <QToolButton>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::Forms;

namespace {
// On the option's round indicator: a short caption leaves the middle of the control empty.
QPoint onIndicator(QWidget* option) { return QPoint(8, option->height() / 2); }

// Declares the windows the series window hands over to, under the names the tests later look up
// with Forms::find to see whether they were loaded and which tank ID they saw.
SIZING_PROBE(ProbeTankSelection, "frmtankselection");
SIZING_PROBE(ProbeConvertSteel, "frmConvertSteel");

// Forms::find can come back empty, so selectionShown checks for a form before asking whether it is
// loaded.
ShownProbe* selection() { return static_cast<ShownProbe*>(Forms::find("frmtankselection")); }
bool selectionShown() { return selection() && selection()->isLoaded(); }

// Forms::get hands back the same form on each call, which lets control() and checkedOptions()
// inspect the window that open() showed.
frmTankSeries& open() {
    auto& w = Forms::get<frmTankSeries>();
    w.Show();
    return w;
}

// Defaults to QRadioButton because most lookups are series options, and qFatal stops the whole run
// on a misspelt name instead of dereferencing null.
template <class T = QRadioButton>
T* control(const char* name) {
    T* c = Forms::get<frmTankSeries>().findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}

// A stored tank with its conditions, as the job conditions window leaves it.
void storeTank(const QString& tankId, const QString& fluid, double tMin, double tMax, double pMin, double pMax,
               double volume, const QVariant& series = QVariant()) {
    // JobID is the tank ID up to its first dot ("J.1" gives "J"), TankNo and AtmPressure are
    // fixed, and a default-constructed series stores NULL, which reads back as an empty TankClass.
    SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, "
                     "SOPMin, SOPMax, TotSysVolume, TankClass) VALUES (?, ?, 1, 14.7, ?, ?, ?, ?, ?, ?, ?)",
                     {tankId, tankId.section('.', 0, 0), fluid, tMin, tMax, pMin, pMax, volume, series});
    // Makes this row the current tank, which the series window loads and cmdNext_Click updates.
    ctx::TankID.write(tankId);
}

// Replaces the catalog's tblExpFactor table with two rows, keyed by SOTMax 200 and 210, so the
// volumes and the beyond-the-table case depend only on these values.
void seedExpFactor(const QString& catalog) {
    platform::Connection cn(platform::DbDescription{catalog, false, {}});
    cn.exec("DELETE FROM tblExpFactor");
    cn.exec("INSERT INTO tblExpFactor (SOTMax, [40], [45], [50]) VALUES (200, 0.0331, 0.0329, 0.0326), "
            "(210, 0.0369, 0.0367, 0.0364)");
}

// Looks at every option in all three groups, hidden ones included, so an option checked in a
// hidden group would still show up here.
QStringList checkedOptions() {
    QStringList on;
    for (QRadioButton* o : Forms::get<frmTankSeries>().findChildren<QRadioButton*>())
        if (o->isChecked()) on << o->objectName();
    return on;
}

}  // namespace

class FrmTankSeriesTest : public QObject {
    Q_OBJECT
private slots:
    // Follows the whole path from the application choice through the job conditions entry to a
    // double click on a series. This shows that the series window takes the job ID, "Mill's Yard",
    // from the tank created along the way, and that the tank number 1 is appended to form the tank
    // ID.
    void roadFromTheApplicationChoice() {
        SizingRoad road;
        road.newTank("Mill's Yard", "");
        auto& choice = Forms::get<frmClassSelect>();
        choice.Show();
        QTest::mouseClick(choice.cmdEXP, Qt::LeftButton);
        auto& conditions = Forms::get<frmJobConditions>();
        QVERIFY(conditions.isLoaded());
        auto* fluid = conditions.findChild<QComboBox*>("cmboFluidType");
        fluid->setCurrentText("50% Propylene Glycol");
        const QList<std::pair<const char*, const char*>> entries{
            {"txtTotSysFluid", "500"}, {"txtSOTMin", "40"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"},
            {"txtSOPMax", "30"}};
        for (const auto& [name, text] : entries) conditions.findChild<QLineEdit*>(name)->setText(text);
        QTest::mouseClick(conditions.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        QVERIFY(!conditions.isLoaded());
        auto& series = Forms::get<frmTankSeries>();
        QVERIFY(series.isLoaded());
        QCOMPARE(control<QLabel>("lblJobID")->text(), QString("Mill's Yard"));
        // The click lands on the round indicator because a click in the middle of the control
        // would hit empty space after the short caption.
        QTest::mouseDClick(control("OptRME"), Qt::LeftButton, {}, onIndicator(control("OptRME")));
        // Gives events queued by the double click a chance to run before the checks.
        QCoreApplication::processEvents();
        QVERIFY(selectionShown());
        QCOMPARE(selection()->tankIdAtLoad, QString("Mill's Yard.1"));
        const auto row = SizingRoad::tank("Mill's Yard.1");
        QCOMPARE(platform::textOf(*row, "JobID"), QString("Mill's Yard"));
        QCOMPARE(platform::textOf(*row, "TankClass"), QString("RME"));
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 61.3856);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 24.72);
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    // Only the expansion group is shown, with seven options and none chosen, and Next without a
    // choice prompts, keeps the window open and stores no class.
    void newExpansionTank() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        storeTank("J.1", "Water", 50, 200, 12, 30, 500);
        auto& w = open();
        QCOMPARE(w.caption(), QString("Select series of Expansion Tank"));
        QCOMPARE(control<QLabel>("lblHeader")->text(), QString("Select series of Expansion Tank"));
        QCOMPARE(control<QLabel>("lblJobID")->text(), QString("J"));
        QCOMPARE(SizingRoad::status(), QString("Select series"));
        QVERIFY(control<QGroupBox>("OptGroupEXP")->isVisible());
        QVERIFY(control<QGroupBox>("OptGroupTHM")->isHidden());
        QVERIFY(control<QGroupBox>("OptGroupHYD")->isHidden());
        QCOMPARE(control<QGroupBox>("OptGroupEXP")->findChildren<QRadioButton*>().size(), 7);
        QVERIFY(checkedOptions().isEmpty());
        QCOMPARE(control<QLineEdit>("txtTankType")->text(), QString());
        // The frame sits right under the job ID.
        QCOMPARE(control<QGroupBox>("OptGroupEXP")->x(), control<QLabel>("lblJobIDHeader")->x());
        // The gap is the label's bottom edge plus one pixel plus 15 twips converted to pixels.
        QCOMPARE(control<QGroupBox>("OptGroupEXP")->y(),
                 control<QLabel>("lblJobID")->geometry().bottom() + 1 + platform::twipsToPixels(15));
        QCOMPARE(w.helpContextId(), 101);

        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a valid value!"});
        QVERIFY(w.isLoaded());
        QCOMPARE(platform::textOf(*SizingRoad::tank("J.1"), "TankClass"), QString());
    }

    void storedSeriesIsPreselected_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("header");
        QTest::newRow("RMEB") << "Expansion Tank" << "RMEB" << "OptGroupEXP" << "Select series of Expansion Tank";
        // The thermal group's header is just the class name, while the caption still reads "Select
        // series of ...".
        QTest::newRow("VQ") << "Thermal Expansion Tank" << "VQ" << "OptGroupTHM" << "Thermal Expansion Tank";
        QTest::newRow("KQE") << "Hydropneumatic Tank" << "KQE" << "OptGroupHYD"
                             << "Select series of Hydropneumatic Tank";
    }
    // A stored series arrives checked in the group for its tank class, with its code (the option
    // name without "Opt") already in txtTankType.
    void storedSeriesIsPreselected() {
        QFETCH(QString, tankClass);
        QFETCH(QString, stored);
        QFETCH(QString, frame);
        QFETCH(QString, header);
        SizingRoad road;
        road.newTank("J", tankClass);
        storeTank("J.1", "Water", 50, 200, 12, 30, 500, stored);
        auto& w = open();
        QCOMPARE(checkedOptions(), QStringList{"Opt" + stored});
        QVERIFY(control("Opt" + stored.toLatin1())->parentWidget() == control<QGroupBox>(frame.toLatin1()));
        QVERIFY(control<QGroupBox>(frame.toLatin1())->isVisible());
        QCOMPARE(control<QLineEdit>("txtTankType")->text(), stored);
        QCOMPARE(control<QLabel>("lblHeader")->text(), header);
        QCOMPARE(w.caption(), "Select series of " + tankClass);
    }

    void nextStoresTheRequiredVolumes_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("fluid");
        QTest::addColumn<double>("pMin");
        QTest::addColumn<double>("pMax");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("tank");
        QTest::addColumn<double>("acc");
        QTest::newRow("50% PG, RME") << "Expansion Tank" << "OptRME" << "50% Propylene Glycol" << 12.0 << 30.0
                                     << 500.0 << 61.3856 << 24.72;
        QTest::newRow("50% PG, RE") << "Expansion Tank" << "OptRE" << "50% Propylene Glycol" << 12.0 << 30.0
                                    << 500.0 << 111.502 << 24.72;
        QTest::newRow("hydropneumatic KQ") << "Hydropneumatic Tank" << "OptKQ" << "Water" << 40.0 << 60.0 << 50.0
                                           << 186.7762 << 50.0;
        QTest::newRow("water from the table") << "Thermal Expansion Tank" << "OptV" << "Water" << 12.0 << 30.0
                                              << 1000.0 << 82.1952 << 33.1;
    }
    // Option names are "Opt" plus the series code, so mid(3) turns "OptRME" into the "RME"
    // expected in txtTankType and in TankClass.
    void nextStoresTheRequiredVolumes() {
        QFETCH(QString, tankClass);
        QFETCH(QString, option);
        QFETCH(QString, fluid);
        QFETCH(double, pMin);
        QFETCH(double, pMax);
        QFETCH(double, volume);
        QFETCH(double, tank);
        QFETCH(double, acc);
        SizingRoad road;
        seedExpFactor(road.fx.catalogDb());
        road.newTank("J", tankClass);
        const bool hydro = tankClass == "Hydropneumatic Tank";
        // Hydropneumatic rows get temperatures 0 and 1, while the others get 40 and 180. The
        // pressures, volume and fluid come from the data row.
        storeTank("J.1", fluid, hydro ? 0 : 40, hydro ? 1 : 180, pMin, pMax, volume);
        auto& w = open();
        QTest::mouseClick(control(option.toLatin1()), Qt::LeftButton, {}, onIndicator(control(option.toLatin1())));
        QCOMPARE(control<QLineEdit>("txtTankType")->text(), option.mid(3));
        QVERIFY(control<QPushButton>("cmdNext")->hasFocus());
        // A successful Next stores the class, RequiredVolume and RequiredAcceptance, unloads this
        // window and opens the selection for the same tank.
        w.cmdNext_Click();
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
        const auto row = SizingRoad::tank("J.1");
        QCOMPARE(platform::textOf(*row, "TankClass"), option.mid(3));
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), tank);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), acc);
        QVERIFY(!w.isLoaded());
        QVERIFY(selectionShown());
        QCOMPARE(selection()->tankIdAtLoad, QString("J.1"));
    }

    void sizingProblemsStoreNothing_data() {
        QTest::addColumn<QString>("fluid");
        QTest::addColumn<double>("tMax");
        QTest::addColumn<double>("pMin");
        QTest::addColumn<bool>("rowExists");
        QTest::addColumn<QString>("message");
        QTest::newRow("water beyond the table") << "Water" << 215.0 << 12.0 << true
                                                << "The catalog holds no net expansion of water from 45°F to "
                                                   "215°F!\n\rPlease check the operating temperatures.";
        QTest::newRow("factor rounds to 0") << "20% Ethylene Glycol" << 200.0 << 29.998 << true
                                            << "These pressures leave no acceptance volume to size a tank!\n\r"
                                               "Please check the atmospheric and operating pressures.";
        QTest::newRow("no tank row") << "Water" << 200.0 << 12.0 << false
                                     << "The job conditions of tank J.1 were not found!\n\r"
                                        "Please go back and enter them again.";
    }
    // Each failure leaves exactly one prompt, keeps the window open, opens no selection and, when
    // the row exists, leaves the stored "RM" and a RequiredVolume of 0.
    void sizingProblemsStoreNothing() {
        QFETCH(QString, fluid);
        QFETCH(double, tMax);
        QFETCH(double, pMin);
        QFETCH(bool, rowExists);
        QFETCH(QString, message);
        SizingRoad road;
        seedExpFactor(road.fx.catalogDb());
        road.newTank("J", "Expansion Tank");
        storeTank("J.1", fluid, 45, tMax, pMin, 30, 500, "RM");
        auto& w = open();
        // The row is removed after the window has loaded it, so only cmdNext_Click meets the
        // missing row.
        if (!rowExists) SizingRoad::exec("DELETE FROM tblJobData");
        // RWE is chosen here, but the row keeps "RM", which shows that nothing is written when
        // sizing fails.
        w.option_Click("OptRWE");
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{message});
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        if (rowExists) {
            const auto row = SizingRoad::tank("J.1");
            QCOMPARE(platform::textOf(*row, "TankClass"), QString("RM"));
            QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 0.0);
        }
    }

    void drawdownBeyondAnyTankStoresNothing() {
        SizingRoad road;
        road.newTank("J", "Hydropneumatic Tank");
        // A system volume of 1e308, near the largest double, drives the hydropneumatic size past
        // every tank, and this is reported as a prompt rather than an error report.
        storeTank("J.1", "Water", 0, 1, 40, 60, 1e308, "KQ");
        auto& w = open();
        w.option_Click("OptKQ");
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages().size(), 1);
        QVERIFY(road.fx.prompter().messages().first().startsWith("The required volume is beyond any tank"));
        QVERIFY(road.fx.errorReports().isEmpty());
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        const auto row = SizingRoad::tank("J.1");
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 0.0);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 0.0);
    }

    // A NULL SOPMax is not handled as a sizing prompt but as an error report that names the
    // handler. The class also stays unstored.
    void nullConditionIsReported() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        storeTank("J.1", "Water", 50, 200, 12, 30, 500);
        SizingRoad::exec("UPDATE tblJobData SET SOPMax = NULL");
        auto& w = open();
        w.option_Click("OptRME");
        w.cmdNext_Click();
        QCOMPARE(road.fx.errorReports().size(), 1);
        QVERIFY(road.fx.errorReports().first().contains("Code Source: frmTankSeries.cmdNext_Click"));
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        QCOMPARE(platform::textOf(*SizingRoad::tank("J.1"), "TankClass"), QString());
    }

    void doubleClickRules_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("KQE goes on") << "Hydropneumatic Tank" << "OptKQE" << true;
        QTest::newRow("RWE goes on") << "Expansion Tank" << "OptRWE" << true;
        QTest::newRow("VQ only chooses") << "Thermal Expansion Tank" << "OptVQ" << false;
        QTest::newRow("VVE only chooses") << "Thermal Expansion Tank" << "OptVVE" << false;
    }
    // Double clicks on KQE and RWE act like choosing the option and pressing Next. On VQ and VVE,
    // a double click only chooses the option and moves focus to Next.
    void doubleClickRules() {
        QFETCH(QString, tankClass);
        QFETCH(QString, option);
        QFETCH(bool, goesOn);
        SizingRoad road;
        road.newTank("J", tankClass);
        storeTank("J.1", "30% Ethylene Glycol", 40, 200, 40, 60, 50);
        auto& w = open();
        QTest::mouseDClick(control(option.toLatin1()), Qt::LeftButton, {}, onIndicator(control(option.toLatin1())));
        QCoreApplication::processEvents();
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QCOMPARE(selectionShown(), goesOn);
        const auto row = SizingRoad::tank("J.1");
        QCOMPARE(platform::textOf(*row, "TankClass"), goesOn ? option.mid(3) : QString());
        if (!goesOn) {
            QCOMPARE(control<QLineEdit>("txtTankType")->text(), option.mid(3));
            QVERIFY(control<QPushButton>("cmdNext")->hasFocus());
            QVERIFY(w.isLoaded());
        }
    }

    void conversion() {
        SizingRoad road;
        road.newTank("CONVERT", "Expansion Tank");
        // A conversion row holds only the pressure, the volume and the fluid, with no temperatures
        // or maximum pressure.
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SOPMin, TotSysVolume, "
                         "SysFluidType) VALUES ('CONVERT.1', 'CONVERT', 1, 14.7, 12, 100, 'Water')");
        ctx::TankID.write("CONVERT.1");
        // In Convert mode, the RE option and its "Non Bladder - ASME" heading are hidden, and the
        // remaining options move up so that OptR still fits inside the group box.
        ctx::Mode.write(ctx::TaskMode::Convert);
        auto& w = open();
        // The plain steel series is not offered, nor its group; the options below close up.
        QVERIFY(!control("OptRE")->isVisible());
        QStringList groups;
        for (QLabel* l : control<QGroupBox>("OptGroupEXP")->findChildren<QLabel*>())
            if (l->isVisible()) groups << l->text();
        QVERIFY(!groups.contains("Non Bladder - ASME"));
        QVERIFY(groups.contains("Non ASME"));
        QVERIFY(control("OptRM")->geometry().top() - control("OptRVE")->geometry().bottom() < 40);
        QVERIFY(control<QGroupBox>("OptGroupEXP")->geometry().contains(control("OptR")->geometry()));
        // Nor can it be chosen some other way.
        w.option_Click("OptRE");
        // A choice made in code is refused too: txtTankType stays empty.
        QCOMPARE(control<QLineEdit>("txtTankType")->text(), QString());
        w.option_Click("OptRVE");
        w.cmdNext_Click();
        const auto row = SizingRoad::tank("CONVERT.1");
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 55.0);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 55.0);
        QCOMPARE(platform::textOf(*row, "TankClass"), QString("RVE"));

        // Next has unloaded the window, so it is opened again. From a conversion, Previous returns
        // to the steel conversion window, not to the job conditions.
        open().cmdPrevious_Click();
        QVERIFY(!w.isLoaded());
        QVERIFY(Forms::find("frmConvertSteel")->isLoaded());
        QVERIFY(!Forms::get<frmJobConditions>().isLoaded());

        // A conversion stored with the plain steel series (by an older program) opens with none chosen.
        SizingRoad::exec("UPDATE tblJobData SET TankClass = 'RE'");
        open();
        QVERIFY(checkedOptions().isEmpty());
        QCOMPARE(control<QLineEdit>("txtTankType")->text(), QString());
    }

    // Previous reopens the conditions with the stored values and adds no second tblJobData row.
    void previousReturnsToTheConditions() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        storeTank("J.1", "Water", 50, 200, 12, 30, 500);
        open().cmdPrevious_Click();
        QVERIFY(!Forms::get<frmTankSeries>().isLoaded());
        QVERIFY(Forms::get<frmJobConditions>().isLoaded());
        QCOMPARE(Forms::get<frmJobConditions>().findChild<QLineEdit*>("txtTotSysFluid")->text(), QString("500"));
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);
    }

    // An application class outside the three groups prompts on load, hides every group and ignores
    // the stored series, so Next meets no choice.
    void unknownApplication() {
        SizingRoad road;
        road.newTank("J", "Shock Arrestor Tank");
        storeTank("J.1", "Water", 50, 200, 12, 30, 500, "RME");
        auto& w = open();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Error loading data"});
        for (const char* f : {"OptGroupEXP", "OptGroupTHM", "OptGroupHYD"}) QVERIFY(control<QGroupBox>(f)->isHidden());
        QVERIFY(checkedOptions().isEmpty());
        road.fx.prompter().clear();
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a valid value!"});
    }

    void withoutTankId() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        // Removing the stored tank ID leaves Next nothing to update, which ends in a critical
        // prompt and a window that stays open.
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), "TankID");
        auto& w = open();
        w.option_Click("OptR");
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Error loading data!\n\rPlease try again!"});
        QCOMPARE(road.fx.prompter().prompts.last().icon, platform::MsgIcon::Critical);
        QVERIFY(w.isLoaded());
    }

    // Cancel deletes the job header only when the tank has no stored conditions. Closing by the
    // control menu follows the same rule and also resets the status text.
    void cancelRemovesOnlyAnEmptyNewJob() {
        SizingRoad road;
        road.newTank("J", "Expansion Tank");
        ctx::TankID.write("J.1");
        open().cmdCancel_Click();
        QVERIFY(!Forms::get<frmTankSeries>().isLoaded());
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 0);

        road.newTank("K", "Expansion Tank");
        storeTank("K.1", "Water", 50, 200, 12, 30, 500);
        auto& w = open();
        w.Unload(platform::UnloadMode::ControlMenu);  // the close box acts as Cancel
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = 'K'"), 1);
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobData"), 1);
        QVERIFY(SizingRoad::status().startsWith("Tolmere Company Brontavik Version "));
    }
};

BRONTAVIK_TEST_MAIN(FrmTankSeriesTest)
#include "frmtankseries_test.moc"
