/*
 * Checks the data side of the results window with no widgets involved. loadResultsView turns a
 * tank row and its catalog model into the text of each named box, plus a caption, a drawing key
 * and a notice. storeOption writes a chosen option back into the tank row. Each test builds its
 * own TestFixture and fills the job and catalog tables with testdata::addTank and addModel. It
 * then reads either the view or the stored row, so no state passes between tests.
 */
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "selection/catalogsearch.h"
#include "selection/optionstore.h"
#include "selection/resultsview.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using namespace selection;
using testdata::addModel;
using testdata::addTank;

namespace {

// Reads every column of the tank's tblJobData row by name over the "User" connection, binding the
// ID as a parameter. A missing row gives an empty map, which the last check in this file relies
// on. The fixture argument is not read.
QVariantMap tankRow(const TestFixture&, const QString& tankId) {
    platform::Connection cn(dbConnection("User"));
    const auto r = cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId});
    QVariantMap out;
    if (r)
        for (int i = 0; i < r->count(); ++i) out.insert(r->fieldName(i), r->value(i));
    return out;
}

// One expansion tank whose values test the rounding of each box: RequiredVolume 1234.5 shows as
// "1,235 gal", SOPMin 12.5 as "13 psi" and RequiredAcceptance 0.4 as "0 gal". Halves round up, and
// thousands get separators.
const QVariantMap kExpansionTank{{"TankClass", "QX"},          {"Qty", 2},           {"ModelNo", "QX-9"},
                                 {"RequiredVolume", 1234.5},    {"RequiredAcceptance", 0.4},
                                 {"TotSysVolume", 25000},       {"AtmPressure", 14.7},
                                 {"SOPMin", 12.5},              {"SOPMax", 125},
                                 {"SOTMin", -20},               {"SOTMax", 1200},
                                 {"SysFluidType", "50% Propylene Glycol"}};

}  // namespace

class ResultsViewTest : public QObject {
    Q_OBJECT
private slots:
    // Three applications share one tank. The ASME flag picks the bladder prefix, and a Null flag
    // reads like 0, giving "non-ASME". Only the hydropneumatic row switches the volume caption to
    // "Drawdown".
    void boxesAndFormatsPerApplication_data() {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QVariant>("asme");
        QTest::addColumn<QString>("bladderType");
        QTest::addColumn<QString>("sysVolumeCaption");
        QTest::newRow("expansion, ASME") << "EXP" << QVariant(1) << "ASME Butyl Bladder" << "System Volume:";
        QTest::newRow("thermal, not ASME") << "THM" << QVariant(0) << "non-ASME Butyl Bladder" << "System Volume:";
        QTest::newRow("hydropneumatic") << "HYD" << QVariant() << "non-ASME Butyl Bladder" << "Drawdown";
    }
    void boxesAndFormatsPerApplication() {
        QFETCH(QString, app);
        QFETCH(QVariant, asme);
        QFETCH(QString, bladderType);
        QFETCH(QString, sysVolumeCaption);
        TestFixture fx(false);
        // The fourth and fifth arguments show up as txtTankVolume and txtTankAcceptance. 1500.5
        // rounds to "1,501 gal", while 0.4 in the volume box prints no digit, unlike the "0 gal"
        // that the same 0.4 gives as required acceptance.
        addModel(fx, "QX-9", "QX", 0.4, 1500.5,
                 {{"App", app}, {"ASME", asme}, {"Bladder", "Butyl Bladder"}, {"TankOD", 36.5}, {"OAL", 60},
                  {"ShipWeight", 1234.4}, {"SysConnStd", "1-1/2\""}, {"TankDraw", "QXDRAW"}});
        addTank(fx, "J100.1", kExpansionTank);
        // The tank ID picks the row, and a job ID being present makes the caption "Results for
        // Job: J100".
        const ResultsView v = loadResultsView(QString("J100.1"), QString("J100"));
        const QMap<QString, QString> expected{{"txtQty", "2"},
                                              {"txtModelNo", "QX-9"},
                                              {"txtRequiredVolume", "1,235 gal"},
                                              {"txtRequiredAcceptance", "0 gal"},
                                              {"txtTotSysFluid", "25,000 gal"},
                                              {"txtAtmPressure", "14.7 psi"},
                                              {"txtSOPMin", "13 psi"},
                                              {"txtSOPMax", "125 psi"},
                                              {"txtSOTMin", "-20°F"},
                                              {"txtSOTMax", "1,200°F"},
                                              {"txtSysFluidType", "50% Propylene Glycol"},
                                              {"txtBladderType", bladderType},
                                              {"txtDiameter", "36.5"},
                                              {"txtHeightBox", "60"},
                                              {"txtWeight", "1,234 lbs"},
                                              {"txtTankAcceptance", "1,501 gal"},
                                              {"txtTankVolume", " gal"},  // below 0.5 gal: no digit
                                              {"txtTankSysConn", "1-1/2\""}};
        QCOMPARE(v.texts, expected);
        QCOMPARE(v.caption, QString("Results for Job: J100"));
        QCOMPARE(v.drawingKey, QString("QXDRAW"));
        QCOMPARE(v.sysVolumeCaption(), sysVolumeCaption);
        // hydroLayout follows the application alone and is true only for the HYD row.
        QCOMPARE(v.hydroLayout(), app == "HYD");
        QVERIFY(v.notice.isEmpty());
    }

    void missingDataLeavesBoxesEmpty() {
        TestFixture fx(false);
        // Null fields show as empty; the rest of the row still shows.
        addTank(fx, "J1.1", {{"ModelNo", "QX-1"}, {"Qty", QVariant()}, {"RequiredVolume", QVariant()}, {"SOPMax", 50}});
        // A Null model volume leaves txtTankVolume empty rather than " gal". A Null bladder after
        // ASME 1 leaves only the prefix and its space, "ASME ".
        addModel(fx, "QX-1", "QX", QVariant(), 3, {{"Bladder", QVariant()}, {"ASME", 1}});
        // With no job ID the caption is the bare "Results".
        ResultsView v = loadResultsView(QString("J1.1"), std::nullopt);
        QCOMPARE(v.caption, QString("Results"));
        QCOMPARE(v.texts["txtQty"], QString());
        QCOMPARE(v.texts["txtRequiredVolume"], QString());
        QCOMPARE(v.texts["txtSOPMax"], QString("50 psi"));
        QCOMPARE(v.texts["txtSOTMin"], QString("0°F"));  // numeric fields default to 0
        QCOMPARE(v.texts["txtTankVolume"], QString());
        QCOMPARE(v.texts["txtBladderType"], QString("ASME "));
        QCOMPARE(v.texts["txtTankAcceptance"], QString("3 gal"));

        // No row for the tank, no tank at all, a model the catalog lacks, no model chosen:
        // nothing is shown but a notice (no design sample text ever).
        struct Case {
            std::optional<QString> tankId;
            QString notice;
        };
        // J1.2 names a model the catalog lacks, J1.3 has no ModelNo at all, and J9.9 is never
        // added.
        addTank(fx, "J1.2", {{"ModelNo", "GONE-1"}, {"Qty", 1}});
        addTank(fx, "J1.3", {{"Qty", 0}});
        for (const Case& c : {Case{QString("J9.9"), "No data was found for tank J9.9."},
                              Case{std::nullopt, "No tank has been chosen."},
                              Case{QString("J1.2"), "Model GONE-1 was not found in the catalog."},
                              Case{QString("J1.3"), "No model has been selected for this tank."}}) {
            // v is reassigned on each pass, so every case checks a fresh view, and all cases pass
            // job "J1".
            v = loadResultsView(c.tankId, QString("J1"));
            QCOMPARE(v.notice, c.notice);
            QVERIFY(!v.modelFound);
            QVERIFY(v.drawingKey.isEmpty());
            QVERIFY(!v.hydroLayout());
            for (const char* box : {"txtBladderType", "txtTankVolume", "txtWeight", "txtDiameter"})
                QCOMPARE(v.texts.value(box), QString());
        }
        // Even in a notice case the map holds exactly as many entries as resultsBoxes() lists.
        QCOMPARE(v.texts.size(), resultsBoxes().size());
    }

    void storedOptionIsTheShownOne() {
        TestFixture fx(false);
        // The quote in the tank ID has to survive both the write and tankRow's bound read.
        addTank(fx, "S'1.1", {{"TankClass", "ZQX"}, {"Qty", 9}, {"ModelNo", "old"}});
        OptionRow o;
        o.qty = 2;
        o.model = "ZC";
        o.leakLoad = 0.157;
        o.pumpStartupDelay = 3.3;
        o.leakLoadText = "15.7%";
        o.delayText = "3.3 sec";
        // With the third argument true, the figures are written as well: leakLoad goes into
        // LeakLoad and pumpStartupDelay into PumpRunTime, alongside Qty and ModelNo.
        QVERIFY(storeOption("S'1.1", o, true));
        QVariantMap row = tankRow(fx, "S'1.1");
        QCOMPARE(row["Qty"].toInt(), 2);
        QCOMPARE(row["ModelNo"].toString(), QString("ZC"));
        QCOMPARE(row["LeakLoad"].toDouble(), 0.157);
        QCOMPARE(row["PumpRunTime"].toDouble(), 3.3);

        // Not a shock arrestor: the figures are left alone.
        o.qty = 1;
        o.model = "ZD";
        o.leakLoad = 0.5;
        // ModelNo moves to ZD, but LeakLoad keeps 0.157 from the first store instead of the 0.5
        // now in o.
        QVERIFY(storeOption("S'1.1", o, false));
        row = tankRow(fx, "S'1.1");
        QCOMPARE(row["ModelNo"].toString(), QString("ZD"));
        QCOMPARE(row["LeakLoad"].toDouble(), 0.157);

        QVERIFY(!storeOption("S9.9", o, false));  // no such tank: nothing written
        QVERIFY(tankRow(fx, "S9.9").isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ResultsViewTest)
#include "resultsview_test.moc"
