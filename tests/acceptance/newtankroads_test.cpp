// A new tank of each application walked as a user walks it, from the main window to the
// stored tank and its sheet, with a second new job left open at its conditions (or at its
// job header, application choice or series) while the first is finished, and finished
// after it. Each case names the two jobs' roads; both
// tanks must be stored for their own job with their own figures, and each sheet must
// show its own job and model.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "shell/contextvalues.h"
#include "shell/registrycontext.h"

#include <QLineEdit>
#include <QSqlRecord>

namespace {

struct Road {
    QString button;      // of the application choice
    QString conditions;  // the window the conditions are typed into
    QList<newtank::Entry> entries;
    QString series;   // the series option ("" when the road has no series step)
    QString results;  // the window the road ends in
    QString sheet;
    QString model;  // the first option offered, as chosen
    QString qty;
    QList<std::pair<QString, QVariant>> stored;  // columns of the tank row
};

const QMap<QString, Road>& roads() {
    static const QMap<QString, Road> table{
        {"expansion",
         {"cmdEXP",
          "frmJobConditions",
          {{"cmboFluidType", "50% Propylene Glycol"},
           {"txtTotSysFluid", "500"},
           {"txtSOTMin", "40"},
           {"txtSOTMax", "180"},
           {"txtSOPMin", "12"},
           {"txtSOPMax", "30"}},
          "OptRME",
          "frmResults",
          "rptSubmittal1",
          "RME 300",
          "1",
          {{"TankClass", "RME"},
           {"SysFluidType", "50% Propylene Glycol"},
           {"TotSysVolume", 500.0},
           {"RequiredVolume", 61.3856},
           {"RequiredAcceptance", 24.72}}}},
        {"thermal",
         {"cmdTHM",
          "frmJobConditions",
          {{"txtTotSysFluid", "120"},
           {"txtSOTMin", "50"},
           {"txtSOTMax", "140"},
           {"txtSOPMin", "50"},
           {"txtSOPMax", "80"}},
          "OptVQ",
          "frmResults",
          "rptSubmittal1",
          "VQ 35",
          "1",
          {{"TankClass", "VQ"},
           {"SysFluidType", "Water"},
           {"TotSysVolume", 120.0},
           {"RequiredVolume", 6.3561},
           {"RequiredAcceptance", 2.0136}}}},
        {"hydropneumatic",
         {"cmdHYD",
          "frmJobConditions",
          {{"txtTotSysFluid", "50"}, {"txtSOPMin", "40"}, {"txtSOPMax", "60"}},
          "OptKQ",
          "frmResults",
          "rptSubmittal1",
          "KQ 800",
          "1",
          // 50 gal drawdown between 40 and 60 psig.
          {{"TankClass", "KQ"}, {"TotSysVolume", 50.0}, {"RequiredVolume", 186.7762}, {"RequiredAcceptance", 50.0}}}},
        {"shock arrestor",
         {"cmdZQT",
          "frmJobConditionsZQT",
          {{"PipeIndex", "4\" Sch 40"},
           {"PipeLength", "500"},
           {"FlowRate", "400"},
           {"FlowPressure", "50"},
           {"StaticPressure", "80"},
           {"ShockPressure", "180"}},
          "",
          "frmResultZQT",
          "rptSubmittal4",
          "ZQT 150",
          "1",
          {{"TankClass", "ZQT"},
           {"PipeIndex", "4\" Sch 40"},
           {"StaticPressure", 80.0},
           {"WaterVelocity", 10.09335988},
           {"TotalKineticEnergy", 4504.96290548},
           {"RequiredVolume", 33.26697042},
           {"RequiredAcceptance", 12.29507882}}}},
        {"glycol package",
         {"cmdGMP",
          "frmGMPSelect",
          {{"txtQty", "2"}, {"txtSysPressure", "35"}},
          "",
          "frmGMPSelect",
          "rptSubmittal3",
          "GMP 6-35",
          "2",
          {{"TankClass", "GMP"}, {"SOPMax", 35.0}}}},
    };
    return table;
}

// Where the second job is left while the first is finished.
enum Wait { AtChoice, AtConditions, AtSeries, AtHeader };

// The application chosen and the conditions typed.
void chooseAndType(const Road& road) {
    QVERIFY(walk::activate("frmClassSelect"));
    QVERIFY(walk::click("frmClassSelect", road.button));
    QVERIFY(walk::isOpen(road.conditions));
    if (road.conditions == "frmGMPSelect") {
        // The package of the first row of the list; then its quantity and pressure.
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
    }
    QVERIFY(newtank::typeEntries(road.conditions, road.entries));
}

// A new job walked from the main window to where it is left.
void walkTo(Wait wait, const QString& jobId, const QString& engineer, const Road& road) {
    if (wait == AtHeader) {
        QVERIFY(walk::toolbar("NewJob"));
        QVERIFY(walk::type("frmJobHeader", "txtJobID", jobId));
        QVERIFY(walk::type("frmJobHeader", "txtEng", engineer));
        return;
    }
    QVERIFY(newtank::startJob(jobId, engineer));
    if (wait == AtChoice) return;
    chooseAndType(road);
    if (wait != AtSeries || QTest::currentTestFailed()) return;
    QVERIFY(!road.series.isEmpty());
    QVERIFY(walk::enter(road.conditions, "cmdNext"));
    QVERIFY(walk::isOpen("frmTankSeries"));
}

// Back to that job's window and on to its stored tank.
void finish(Wait from, const Road& road) {
    if (from == AtHeader) {
        QVERIFY(walk::activate("frmJobHeader"));
        QVERIFY(walk::enter("frmJobHeader", "cmdNext"));
        QVERIFY(walk::isOpen("frmClassSelect"));
        from = AtChoice;
    }
    if (from == AtChoice) {
        chooseAndType(road);
        if (QTest::currentTestFailed()) return;
    }
    if (road.conditions == "frmGMPSelect") {
        QVERIFY(walk::activate("frmGMPSelect"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSave"));
        return;
    }
    if (from == AtSeries)
        QVERIFY(newtank::seriesToResults(road.series, road.results));
    else
        QVERIFY(newtank::conditionsToResults(road.conditions, road.series, road.results));
}

void checkStored(const QString& jobId, const Road& road) {
    const auto row = newtank::storedTank(jobId + ".1");
    QVERIFY2(row, qPrintable(jobId + ".1 is not stored"));
    QCOMPARE(platform::textOf(*row, "JobID"), jobId);
    QCOMPARE(platform::textOf(*row, "ModelNo"), road.model);
    QCOMPARE(platform::textOf(*row, "Qty"), road.qty);
    for (const auto& [column, value] : road.stored) {
        const QVariant v = row->value(column);
        if (value.typeId() == QMetaType::Double)
            QVERIFY2(qAbs(v.toDouble() - value.toDouble()) < 1e-9, qPrintable(column + " = " + v.toString()));
        else
            QCOMPARE(v.toString(), value.toString());
    }
    QCOMPARE(newtank::tankCount(jobId), 1);
}

}  // namespace

class NewTankRoadsTest : public QObject {
    Q_OBJECT
private slots:
    void newTankWithAnotherJobOpenBeside_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondWaits");
        // clang-format off
        QTest::newRow("expansion") << "expansion" << "shock arrestor" << int(AtConditions);
        QTest::newRow("thermal") << "thermal" << "glycol package" << int(AtConditions);
        QTest::newRow("hydropneumatic") << "hydropneumatic" << "shock arrestor" << int(AtConditions);
        QTest::newRow("shock arrestor") << "shock arrestor" << "thermal" << int(AtConditions);
        QTest::newRow("shock arrestor, the other at its series") << "shock arrestor" << "expansion" << int(AtSeries);
        QTest::newRow("glycol package") << "glycol package" << "hydropneumatic" << int(AtConditions);
        QTest::newRow("glycol package, the other at its application") << "glycol package" << "thermal" << int(AtChoice);
        QTest::newRow("expansion, the other at its application") << "expansion" << "hydropneumatic" << int(AtChoice);
        QTest::newRow("hydropneumatic, the other at its job header") << "hydropneumatic" << "expansion" << int(AtHeader);
        // clang-format on
    }
    void newTankWithAnotherJobOpenBeside() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondWaits);
        const Wait wait = Wait(secondWaits);
        const Road& a = roads()[first];
        const Road& b = roads()[second];
        TestFixture fx;
        const QString jobA = "Harbor Clinic", jobB = "Weld Shop 7";

        walkTo(AtConditions, jobA, "Lindqvist Engineering", a);
        if (QTest::currentTestFailed()) return;
        walkTo(wait, jobB, "Moreau Mechanical", b);
        if (QTest::currentTestFailed()) return;
        QVERIFY(walk::isOpen(a.conditions));

        // The first job is finished while the second waits.
        finish(AtConditions, a);
        if (QTest::currentTestFailed()) return;
        checkStored(jobA, a);
        if (QTest::currentTestFailed()) return;
        QVERIFY(walk::press(a.results, "bttnPreview"));
        QTRY_COMPARE(newtank::sheetShown(), QStringList({a.sheet, jobA, a.model, a.qty}));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmReportViewer"));

        // Then the second, its sheet through File > Preview.
        const char* waiting[] = {"frmClassSelect", "", "frmTankSeries", "frmJobHeader"};
        QVERIFY(walk::isOpen(wait == AtConditions ? b.conditions : QString(waiting[wait])));
        finish(wait, b);
        if (QTest::currentTestFailed()) return;
        checkStored(jobB, b);
        if (QTest::currentTestFailed()) return;
        QVERIFY(walk::activate(b.results));
        QVERIFY(walk::menu("mnuPrintPreview"));
        QTRY_COMPARE(newtank::sheetShown(), QStringList({b.sheet, jobB, b.model, b.qty}));

        checkStored(jobA, a);  // untouched by the second job
        QCOMPARE(fx.prompter().messages(),
                 QStringList({"This engineer is not on file!\n\rAdd it to the Engineer list?",
                              "This engineer is not on file!\n\rAdd it to the Engineer list?"}));
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(NewTankRoadsTest)
#include "newtankroads_test.moc"
