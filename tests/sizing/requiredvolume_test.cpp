/*
 * Exercises the tank sizing: computeRequiredVolumes takes a SizingInputs built by the inputs
 * helper, a series name, a SizingCase and a water lookup, and returns a status with the net
 * expansion, acceptance factor, acceptance and tank volumes. Most tests pass kNoWater, so no case
 * there reads water expansion from a table. The water tests instead seed a fixture catalog with
 * seedExpFactor and route waterNetExpansion through the lookup. Other tests cover the glycol
 * polynomials, half-to-even rounding, the volume ceiling, the choice of expansion column, and
 * reading and storing a tblJobData row.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "sizing/requiredvolume.h"

using namespace sizing;

namespace {

// Packs positional values into a SizingInputs; pAtm sits between the temperatures and the two
// pressures, so callers pass it fourth.
SizingInputs inputs(const QString& fluid, double tMin, double tMax, double pAtm, double pMin, double pMax,
                    double v) {
    SizingInputs in;
    in.fluid = fluid;
    in.tMin = tMin;
    in.tMax = tMax;
    in.pAtm = pAtm;
    in.pMin = pMin;
    in.pMax = pMax;
    in.volume = v;
    return in;
}

// A water lookup that never answers. Every Water row in workedExamples is hydropneumatic or
// conversion, and those rows expect no net expansion, so this lookup is enough there.
const WaterLookup kNoWater = [](double, double) -> std::optional<double> { return std::nullopt; };

// A catalog copy with our own expansion rows, so the tests do not depend on the shipped numbers.
void seedExpFactor(const QString& catalog) {
    platform::Connection cn(platform::DbDescription{catalog, false, {}});
    // Clears every shipped row first, so lookups can only hit the four seeded SOTMax rows 100,
    // 180, 200 and 240.
    cn.exec("DELETE FROM tblExpFactor");
    // Each cell encodes its row and column: SOTMax / 1000 + column / 1e6.
    for (int row : {100, 180, 200, 240}) {
        // Columns run from 40 to 100 in steps of 5, thirteen in all; each gets a bracketed name
        // and a placeholder, and binds starts with the SOTMax value so its order matches the
        // column list.
        QStringList cols, marks;
        QVariantList binds{row};
        for (int c = 40; c <= 100; c += 5) {
            cols << QStringLiteral("[%1]").arg(c);
            marks << "?";
            // Example: row 180, column 45 gives 0.18 + 0.000045 = 0.180045, which
            // waterLookupReadsTheNextRowUp expects for Tmin 42 and Tmax 180.
            binds << row / 1000.0 + c / 1e6;
        }
        cn.exec(QStringLiteral("INSERT INTO tblExpFactor (SOTMax, %1) VALUES (?, %2)")
                    .arg(cols.join(", "), marks.join(", ")),
                binds);
    }
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table that its
// namesake reads row by row with QFETCH.
class RequiredVolumeTest : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data() {
        QTest::addColumn<QString>("fluid");
        QTest::addColumn<double>("tMin");
        QTest::addColumn<double>("tMax");
        QTest::addColumn<double>("pMin");
        QTest::addColumn<double>("pMax");
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("sizingCase");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("af");
        QTest::addColumn<double>("acc");
        QTest::addColumn<double>("tank");
        // The case enum is stored as an int in the data table, so it is cast here and cast back
        // with SizingCase(sizingCase) in the test.
        const int exp = int(SizingCase::Expansion), hyd = int(SizingCase::Hydropneumatic),
                  conv = int(SizingCase::Conversion);
        // Traced as acceptance = volume × net expansion and tank = acceptance / factor: 500 ×
        // 0.04944 = 24.72, then 24.72 / 0.4027 ≈ 61.3856 with RME and 24.72 / 0.2217 ≈ 111.502
        // with RE. The RME factor matches 1 − (12 + 14.7) / (30 + 14.7) ≈ 0.4027.
        QTest::newRow("50% PG, RME") << "50% Propylene Glycol" << 40.0 << 180.0 << 12.0 << 30.0 << 500.0 << "RME"
                                     << exp << 0.04944 << 0.4027 << 24.72 << 61.3856;
        QTest::newRow("50% PG, plain steel") << "50% Propylene Glycol" << 40.0 << 180.0 << 12.0 << 30.0 << 500.0
                                             << "RE" << exp << 0.04944 << 0.2217 << 24.72 << 111.502;
        // Hydropneumatic rows treat the volume as the drawdown: the acceptance is the 50 itself
        // and the tank 50 / 0.2677 ≈ 186.7762, where 0.2677 matches 1 − (40 + 14.7) / (60 + 14.7).
        QTest::newRow("hydropneumatic KQ") << "Water" << 0.0 << 1.0 << 40.0 << 60.0 << 50.0 << "KQ" << hyd << 0.0
                                           << 0.2677 << 50.0 << 186.7762;
        // The hydropneumatic volumes ignore the fluid and the temperatures.
        QTest::newRow("hydropneumatic, glycol") << "50% Ethylene Glycol" << 40.0 << 200.0 << 40.0 << 60.0 << 50.0
                                                << "KQE" << hyd << 0.0 << 0.2677 << 50.0 << 186.7762;
        // For a 100-gallon volume, a conversion row expects the same 55 as both acceptance and
        // tank, with no expansion or factor.
        QTest::newRow("conversion") << "Water" << 0.0 << 0.0 << 12.0 << 0.0 << 100.0 << "RME" << conv << 0.0 << 0.0
                                    << 55.0 << 55.0;
        // Whatever series: a conversion needs no acceptance factor.
        QTest::newRow("conversion, other series") << "Water" << 0.0 << 0.0 << 12.0 << 0.0 << 100.0 << "RVE" << conv
                                                  << 0.0 << 0.0 << 55.0 << 55.0;
        // A fluid with no polynomial and no water answer sizes with a net expansion of 0.5: 100 ×
        // 0.5 = 50 acceptance, and 50 / 0.4027 ≈ 124.1619 tank.
        QTest::newRow("unknown fluid sizes with 0.5") << "Brine" << 40.0 << 180.0 << 12.0 << 30.0 << 100.0 << "RME"
                                                      << exp << 0.5 << 0.4027 << 50.0 << 124.1619;
        QTest::newRow("empty fluid sizes with 0.5") << "" << 40.0 << 180.0 << 12.0 << 30.0 << 100.0 << "RME" << exp
                                                    << 0.5 << 0.4027 << 50.0 << 124.1619;
        // Equal temperatures give no expansion; the expected acceptance and tank both sit at the
        // 0.1 floor.
        QTest::newRow("glycol, Tmin = Tmax: floors") << "30% Ethylene Glycol" << 120.0 << 120.0 << 12.0 << 30.0
                                                     << 500.0 << "RME" << exp << 0.0 << 0.4027 << 0.1 << 0.1;
        // Series R with pMin 0 has the factor 1 − 14.7 / 44.7 ≈ 0.6711; 0.2 × 0.5 = 0.1
        // acceptance, and 0.1 / 0.6711 ≈ 0.149 lies above the floor, so it is kept.
        QTest::newRow("tiny acceptance floors, 0.1 stays") << "Brine" << 40.0 << 180.0 << 0.0 << 30.0 << 0.2 << "R"
                                                           << exp << 0.5 << 0.6711 << 0.1 << 0.149;
        // A zero drawdown floors both volumes to 0.1 instead of giving a zero tank.
        QTest::newRow("zero drawdown floors") << "Water" << 0.0 << 1.0 << 40.0 << 60.0 << 0.0 << "KQ" << hyd << 0.0
                                              << 0.2677 << 0.1 << 0.1;
    }
    void workedExamples() {
        QFETCH(QString, fluid);
        QFETCH(double, tMin);
        QFETCH(double, tMax);
        QFETCH(double, pMin);
        QFETCH(double, pMax);
        QFETCH(double, volume);
        QFETCH(QString, series);
        QFETCH(int, sizingCase);
        QFETCH(double, e);
        QFETCH(double, af);
        QFETCH(double, acc);
        QFETCH(double, tank);
        // Atmospheric pressure is fixed at 14.7 for every row.
        const auto r = computeRequiredVolumes(inputs(fluid, tMin, tMax, 14.7, pMin, pMax, volume), series,
                                              SizingCase(sizingCase), kNoWater);
        QCOMPARE(int(r.status), int(SizingStatus::Ok));
        // Net expansion is compared only in expansion rows, and the acceptance factor in all but
        // conversion rows; the zeros given for the others are not compared.
        if (SizingCase(sizingCase) == SizingCase::Expansion) QCOMPARE(r.netExpansion, e);
        if (SizingCase(sizingCase) != SizingCase::Conversion) QCOMPARE(r.acceptanceFactor, af);
        QCOMPARE(r.acceptance, acc);
        QCOMPARE(r.tank, tank);
    }

    void glycolRelativeVolumes() {
        // glycolPolynomial returns a nullable handle, so QVERIFY stops the test before a missing
        // mixture is dereferenced.
        const auto pg50 = glycolPolynomial("50% Propylene Glycol");
        QVERIFY(pg50);
        QVERIFY(qAbs(pg50->relativeVolume(40) - 1.011724) < 1e-12);
        QVERIFY(qAbs(pg50->relativeVolume(180) - 1.061746) < 1e-12);
        const auto eg10 = glycolPolynomial("10% Ethylene Glycol");
        QVERIFY(eg10);
        QVERIFY(qAbs(eg10->relativeVolume(40) - 1.001308) < 1e-12);
        QVERIFY(qAbs(eg10->relativeVolume(180) - 1.032808) < 1e-12);
        // Traced: 1.032808 / 1.001308 − 1 ≈ 0.031459, which matches 0.03146 at five decimals; 50%
        // PG gives 0.04944 the same way in workedExamples.
        QCOMPARE(glycolNetExpansion(*eg10, 40, 180), 0.03146);
        // Negative fill temperatures are allowed for the strong mixtures.
        QVERIFY(glycolNetExpansion(*pg50, -20, 250) > glycolNetExpansion(*pg50, 40, 250));
    }

    void everyListedGlycolHasAPolynomial() {
        // fluidNames holds eleven entries with Water first, and every later entry must resolve to
        // a polynomial.
        const QStringList& names = fluidNames();
        QCOMPARE(names.size(), 11);
        QCOMPARE(names.first(), QString("Water"));
        QVERIFY(!glycolPolynomial("Water"));
        for (int i = 1; i < names.size(); ++i) {
            const auto p = glycolPolynomial(names[i]);
            QVERIFY2(p, qPrintable(names[i]));
            // Denser mixtures expand more between the same temperatures.
            QVERIFY(glycolNetExpansion(*p, 40, 200) > 0.03);
        }
        QVERIFY(!glycolPolynomial("50% propylene glycol"));  // the list text, exactly
    }

    void halfToEvenRoundings() {
        // Sizes a Brine run against KQ, so only the pressures, the volume and the case vary
        // between checks.
        auto size = [](double pAtm, double pMin, double pMax, double v, SizingCase c) {
            return computeRequiredVolumes(inputs("Brine", 40, 180, pAtm, pMin, pMax, v), "KQ", c, kNoWater);
        };
        // Acceptance factor on a tie at the 4th decimal: 0.03125 -> 0.0312, 0.09375 -> 0.0938.
        QCOMPARE(acceptanceFactor("KQ", 0, 31, 32), 0.0312);
        QCOMPARE(acceptanceFactor("KQ", 0, 29, 32), 0.0938);
        // A factor rounds as the computed double reads: 1 - 19997 / 20000 is 0.00014999999999998
        // (not a tie: 0.0001), 1 - 19999 / 20000 is 0.00004999999999999 (0: no tank).
        QCOMPARE(acceptanceFactor("KQ", 0, 19997, 20000), 0.0001);
        QCOMPARE(acceptanceFactor("KQ", 0, 19999, 20000), 0.0);
        // A factor that rounds to 0 stops the hydropneumatic sizing with NoAcceptance.
        QCOMPARE(int(size(0, 19999, 20000, 50, SizingCase::Hydropneumatic).status), int(SizingStatus::NoAcceptance));
        // Drawdown on a tie: 4.00025 -> 4.0002, 4.00035 -> 4.0004.
        QCOMPARE(size(14.7, 40, 60, 4.00025, SizingCase::Hydropneumatic).acceptance, 4.0002);
        QCOMPARE(size(14.7, 40, 60, 4.00035, SizingCase::Hydropneumatic).acceptance, 4.0004);
        // Conversion to whole gallons: 2.5 -> 2, 3.5 -> 4, both volumes alike.
        const auto c1 = size(10, 0, 0, 2.5, SizingCase::Conversion);
        // With pAtm 10, a conversion at zero gauge pressures still succeeds; the conversion row in
        // pressuresWithoutAcceptanceStopTheSizing also has pAtm 0 and is refused.
        QCOMPARE(c1.acceptance, 2.0);
        QCOMPARE(c1.tank, 2.0);
        QCOMPARE(size(10, 0, 0, 3.5, SizingCase::Conversion).tank, 4.0);
    }

    void plainSteelNeedsALargerTank() {
        // Steel and bladder tanks match only at pMin 0; any positive minimum pressure must make
        // the RE tank strictly larger.
        for (double pMin : {0.0, 5.0, 12.0, 40.0}) {
            const auto in = inputs("20% Ethylene Glycol", 40, 200, 14.7, pMin, 60, 800);
            const auto bladder = computeRequiredVolumes(in, "RWE", SizingCase::Expansion, kNoWater);
            const auto steel = computeRequiredVolumes(in, "RE", SizingCase::Expansion, kNoWater);
            if (pMin == 0)
                QCOMPARE(steel.tank, bladder.tank);
            else
                QVERIFY(steel.tank > bladder.tank);
        }
    }

    // Each row gives pressures that leave its series no acceptance, and all must end with
    // NoAcceptance. Example: 1 − 114.7 / 114.701 ≈ 0.0000087 rounds to 0 at four decimals.
    void pressuresWithoutAcceptanceStopTheSizing_data() {
        QTest::addColumn<double>("pAtm");
        QTest::addColumn<double>("pMin");
        QTest::addColumn<double>("pMax");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("sizingCase");
        QTest::newRow("factor rounds to 0") << 14.7 << 100.0 << 100.001 << "RME" << int(SizingCase::Expansion);
        QTest::newRow("steel factor rounds to 0") << 14.7 << 100.0 << 100.01 << "RE" << int(SizingCase::Expansion);
        QTest::newRow("hydro factor rounds to 0") << 14.7 << 60.0 << 60.002 << "KQ"
                                                  << int(SizingCase::Hydropneumatic);
        // A minimum above the maximum gives 1 − 74.7 / 54.7, a negative factor.
        QTest::newRow("minimum above maximum") << 14.7 << 60.0 << 40.0 << "KQ" << int(SizingCase::Hydropneumatic);
        QTest::newRow("all pressures 0") << 0.0 << 0.0 << 0.0 << "RME" << int(SizingCase::Expansion);
        // Even a conversion, which uses no factor, is refused when every pressure, atmospheric
        // included, is 0.
        QTest::newRow("conversion without pressures") << 0.0 << 0.0 << 0.0 << "RME" << int(SizingCase::Conversion);
    }
    void pressuresWithoutAcceptanceStopTheSizing() {
        QFETCH(double, pAtm);
        QFETCH(double, pMin);
        QFETCH(double, pMax);
        QFETCH(QString, series);
        QFETCH(int, sizingCase);
        const auto r = computeRequiredVolumes(inputs("Brine", 40, 180, pAtm, pMin, pMax, 100), series,
                                              SizingCase(sizingCase), kNoWater);
        QCOMPARE(int(r.status), int(SizingStatus::NoAcceptance));
        // The message does not depend on the inputs here, so an empty SizingInputs is passed.
        QVERIFY(sizingMessage(r.status, {}).contains("no acceptance volume"));
    }

    // Worked: 267800 / 0.2677 ≈ 1,000,374 passes the 1,000,000-gallon ceiling, while 267600 /
    // 0.2677 ≈ 999,626 stays under it.
    void volumesBeyondAnyTankAreRefused_data() {
        QTest::addColumn<int>("sizingCase");
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("refused");
        // KQ at 40/60 psig: factor 0.2677, so the tank is the drawdown / 0.2677.
        QTest::newRow("hydro drawdown 1e308 (endless tank)") << int(SizingCase::Hydropneumatic) << 1e308 << true;
        QTest::newRow("hydro tank just past the ceiling") << int(SizingCase::Hydropneumatic) << 267800.0 << true;
        QTest::newRow("hydro tank just under the ceiling") << int(SizingCase::Hydropneumatic) << 267600.0 << false;
        QTest::newRow("expansion of 1e308 gallons") << int(SizingCase::Expansion) << 1e308 << true;
        QTest::newRow("conversion of 1e308 gallons") << int(SizingCase::Conversion) << 1e308 << true;
        QTest::newRow("conversion of a large steel tank") << int(SizingCase::Conversion) << 20000.0 << false;
    }
    void volumesBeyondAnyTankAreRefused() {
        QFETCH(int, sizingCase);
        QFETCH(double, volume);
        QFETCH(bool, refused);
        // Every row uses KQ at 40/60 psig, so the hydropneumatic factor is 0.2677; the expansion
        // and conversion rows share these inputs under their own case.
        const auto r = computeRequiredVolumes(inputs("Brine", 40, 180, 14.7, 40, 60, volume), "KQ",
                                              SizingCase(sizingCase), kNoWater);
        if (!refused) {
            QCOMPARE(int(r.status), int(SizingStatus::Ok));
            QVERIFY(r.tank <= kVolumeCeiling);
            return;
        }
        QCOMPARE(int(r.status), int(SizingStatus::BeyondAnyTank));
        // A refused sizing reports both volumes as 0 instead of the oversized figures.
        QCOMPARE(r.tank, 0.0);
        QCOMPARE(r.acceptance, 0.0);
        QCOMPARE(sizingMessage(r.status, {}),
                 QString("The required volume is beyond any tank (more than 1,000,000 gallons)!\n\r"
                         "Please check the system volume and the operating pressures."));
    }

    // The column is the minimum temperature rounded up to the next multiple of 5 and held between
    // 40 and 100: 40.5 → 45, 90.1 → 95, 0 → 40, 120 → 100.
    void waterColumnChoice_data() {
        QTest::addColumn<double>("tMin");
        QTest::addColumn<QString>("column");
        QTest::newRow("0") << 0.0 << "40";
        QTest::newRow("40") << 40.0 << "40";
        QTest::newRow("40.5") << 40.5 << "45";
        QTest::newRow("42") << 42.0 << "45";
        QTest::newRow("45") << 45.0 << "45";
        QTest::newRow("90.1") << 90.1 << "95";
        QTest::newRow("95") << 95.0 << "95";
        QTest::newRow("96") << 96.0 << "100";
        QTest::newRow("100") << 100.0 << "100";
        QTest::newRow("120") << 120.0 << "100";
    }
    void waterColumnChoice() {
        QFETCH(double, tMin);
        QFETCH(QString, column);
        QCOMPARE(expFactorColumn(tMin), column);
        // The SQL orders by SOTMax the rows whose SOTMax is at least the bound maximum
        // temperature, so the first row read is the next row up, and it reads only the chosen
        // column.
        QCOMPARE(expFactorSql(expFactorColumn(tMin)),
                 QStringLiteral("SELECT [%1] AS minSOT FROM tblExpFactor WHERE SOTMax >= ? ORDER BY SOTMax")
                     .arg(column));
    }

    void waterLookupReadsTheNextRowUp() {
        // The fixture supplies the catalog that seedExpFactor rewrites and that
        // dbConnection("Sys") then reads, as the seeded values below show.
        TestFixture fx(false);
        seedExpFactor(fx.catalogDb());
        platform::Connection cat(dbConnection("Sys"));
        // Tmin 42 -> column 45; Tmax 180 -> row 180; Tmax 181 -> row 200.
        QCOMPARE(*waterNetExpansion(cat, 42, 180), 0.180 + 45e-6);
        QCOMPARE(*waterNetExpansion(cat, 40, 181), 0.200 + 40e-6);
        // A maximum below the first row reads row 100, and a minimum above 100 reads column 100:
        // 0.1 + 0.0001.
        QCOMPARE(*waterNetExpansion(cat, 120, 50), 0.100 + 100e-6);
        QCOMPARE(*waterNetExpansion(cat, 96, 240), 0.240 + 100e-6);
        QVERIFY(!waterNetExpansion(cat, 40, 240.5));  // beyond the last row
    }

    void waterSizingUsesTheTable() {
        TestFixture fx(false);
        seedExpFactor(fx.catalogDb());
        // The lookup opens its own Sys connection on each call, since computeRequiredVolumes hands
        // it only the two temperatures.
        WaterLookup water = [](double tMin, double tMax) {
            platform::Connection cat(dbConnection("Sys"));
            return waterNetExpansion(cat, tMin, tMax);
        };
        const auto ok = computeRequiredVolumes(inputs("Water", 50, 200, 14.7, 12, 30, 1000), "RME",
                                               SizingCase::Expansion, water);
        QCOMPARE(int(ok.status), int(SizingStatus::Ok));
        // Tmin 50 selects column 50 and Tmax 200 selects row 200, so e = 0.20005 and the
        // acceptance is 1000 × 0.20005 = 200.05.
        QCOMPARE(ok.netExpansion, 0.2 + 50e-6);
        QCOMPARE(ok.acceptance, 200.05);
        // The tank is checked against the platform's half-to-even rounding at four decimals rather
        // than against a typed literal.
        QCOMPARE(ok.tank, platform::roundHalfEven(200.05 / 0.4027, 4));

        const auto in = inputs("Water", 50, 250, 14.7, 12, 30, 1000);
        // Tmax 250 lies past the last seeded row, 240, so the lookup gives nothing and the sizing
        // reports NoWaterExpansion with both temperatures in its message.
        const auto beyond = computeRequiredVolumes(in, "RME", SizingCase::Expansion, water);
        QCOMPARE(int(beyond.status), int(SizingStatus::NoWaterExpansion));
        QCOMPARE(sizingMessage(beyond.status, in),
                 QString("The catalog holds no net expansion of water from 50°F to 250°F!\n\r"
                         "Please check the operating temperatures."));
    }

    void readAndStoreTheTankRow() {
        TestFixture fx(false);
        platform::Connection cn(dbConnection("User"));
        // The tank ID holds an apostrophe, doubled inside the SQL literal, while the reading and
        // storing functions take it as plain text.
        cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, SOTMin, SOTMax, SOPMin, SOPMax, AtmPressure, "
                "TotSysVolume, SysFluidType) VALUES ('O''Brien.1', 'O''Brien', 1, -20, 180, 12, 30, 14.7, 500, "
                "'50% Propylene Glycol')");
        const auto in = readSizingInputs(cn, "O'Brien.1");
        QVERIFY(in);
        QCOMPARE(in->tMin, -20.0);
        QCOMPARE(in->fluid, QString("50% Propylene Glycol"));
        // An unknown tank ID gives an empty result, not an exception.
        QVERIFY(!readSizingInputs(cn, "O'Brien.2"));

        SizingResult r;
        r.acceptance = 24.72;
        r.tank = 61.3856;
        // Storing writes the series as TankClass along with both volumes; for a tank with no row
        // it returns false.
        QVERIFY(storeRequiredVolumes(cn, "O'Brien.1", "RME", r));
        const auto row = cn.first("SELECT TankClass, RequiredVolume, RequiredAcceptance FROM tblJobData");
        QCOMPARE(platform::textOf(*row, "TankClass"), QString("RME"));
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 61.3856);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 24.72);
        QVERIFY(!storeRequiredVolumes(cn, "O'Brien.2", "RME", r));

        // With a required pressure set to NULL, reading throws platform::Error instead of
        // returning empty.
        cn.exec("UPDATE tblJobData SET SOPMax = NULL");
        QVERIFY_THROWS_EXCEPTION(platform::Error, readSizingInputs(cn, "O'Brien.1"));
    }
};

BRONTAVIK_TEST_MAIN(RequiredVolumeTest)
#include "requiredvolume_test.moc"
