// The shock arrestor sizing without a window: the pressure steps, the pressure factor
// from the catalog table or the formula beyond it, the figures, the entries Next refuses
// and the three warnings; and the catalog lookups it makes.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "sizing/jobconditionszqtrules.h"

#include <QTest>

using namespace sizing;

namespace {

// Takes the length first and the pipe last, with 2" Sch 40 as the default pipe, but fills
// ShockEntryTexts in the order pipe, length, flow, flow pressure, static, shock.
ShockEntryTexts entries(const QString& length, const QString& flow, const QString& pf, const QString& ps,
                        const QString& pk, const QString& pipe = "2\" Sch 40") {
    return {pipe, length, flow, pf, ps, pk};
}

// Lookups with fixed answers; the factor lookup notes the steps it is asked for.
struct FakeLookups {
    // Left empty, so the atmospheric pressure falls back to 14.7, as atmosphericPressure shows;
    // the warnings test sets 30.
    std::optional<double> userPsia;
    double diameter = 2.067;
    // The same value is returned for every step pair; setting it to nullopt, 0 or a negative
    // number drives the NoFactor cases.
    std::optional<double> factor = 2551.8;
    // Each table lookup appends its (shock step, static step) pair; the formula path adds nothing,
    // which lets tests tell the two apart.
    QList<std::pair<double, double>> asked;
    // The lambdas capture this, so the FakeLookups must outlive the returned ShockLookups; the
    // slots are user psia, pipe diameter and table factor, in that order.
    ShockLookups get() {
        return {[this] { return userPsia; }, [this](const QString&) { return diameter; },
                [this](double shock, double stat) {
                    asked.append({shock, stat});
                    return factor;
                }};
    }
};

}  // namespace

// Registers the struct so that it can be a QTest data column.
Q_DECLARE_METATYPE(sizing::ShockEntryTexts)

class ShockArrestorSizingTest : public QObject {
    Q_OBJECT
private slots:
    // Shock steps round up to the next 10 within 100..200, with 100 as the least, and values above
    // 200 pass unchanged (200.5, 251); static steps do the same within 20..110 (12 → 20, 55 → 60,
    // 115 kept).
    void pressureSteps_data() {
        QTest::addColumn<bool>("shock");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        const std::tuple<bool, double, double> rows[] = {
            {true, 0, 100},   {true, 100, 100},   {true, 100.01, 110},  {true, 120, 120},  {true, 120.01, 130},
            {true, 185, 190}, {true, 200, 200},   {true, 200.5, 200.5}, {true, 251, 251},  {false, 12, 20},
            {false, 20, 20},  {false, 20.01, 30}, {false, 55, 60},      {false, 110, 110}, {false, 115, 115}};
        // Row names read like "Pk 100.01" or "Ps 55".
        for (const auto& [shock, value, step] : rows)
            QTest::addRow("%s %g", shock ? "Pk" : "Ps", value) << shock << value << step;
    }
    void pressureSteps() {
        QFETCH(bool, shock);
        QFETCH(double, value);
        QFETCH(double, step);
        QCOMPARE(shock ? shockPressureStep(value) : staticPressureStep(value), step);
    }

    void atmosphericPressure() {
        // Both a missing user value and a zero fall back to 14.7.
        QCOMPARE(shockAtmPressure(std::nullopt), 14.7);
        QCOMPARE(shockAtmPressure(0.0), 14.7);
        QCOMPARE(shockAtmPressure(12.2), 12.2);
    }

    // Shock 185 steps to 190 and static 55 to 60, so the table is asked for (190, 60); shock 230
    // lies above the 200 top step, so the factor comes from the formula with no lookup.
    void pressureFactorSource_data() {
        QTest::addColumn<QString>("ps");
        QTest::addColumn<QString>("pk");
        QTest::addColumn<double>("tableShock");  // 0: the formula, no table lookup
        QTest::addColumn<double>("tableStatic");
        QTest::addColumn<double>("factor");
        QTest::newRow("Ps 55 / Pk 185") << "55"
                                        << "185" << 190.0 << 60.0 << 2551.8;
        QTest::newRow("Ps 20 / Pk 100") << "20"
                                        << "100" << 100.0 << 20.0 << 2551.8;
        QTest::newRow("Ps 60 / Pk 150") << "60"
                                        << "150" << 150.0 << 60.0 << 2551.8;
        QTest::newRow("Ps 80 / Pk 230: formula") << "80"
                                                 << "230" << 0.0 << 0.0 << 4336.95;
    }
    void pressureFactorSource() {
        QFETCH(QString, ps);
        QFETCH(QString, pk);
        QFETCH(double, tableShock);
        QFETCH(double, tableStatic);
        QFETCH(double, factor);
        FakeLookups fake;
        // 100 ft of pipe at 20 gpm and a flow pressure of 10; only the static and shock pressures
        // vary.
        const ShockRun run = runShockSizing(entries("100", "20", "10", ps, pk), fake.get());
        QCOMPARE(run.outcome, ShockRun::Sized);
        // A table row must cause exactly one lookup, with the stepped pair.
        if (tableShock)
            QCOMPARE(fake.asked, (QList<std::pair<double, double>>{{tableShock, tableStatic}}));
        else
            QVERIFY(fake.asked.isEmpty());
        QVERIFY(qAbs(run.figures.pressureFactor - factor) < 1e-9);
    }

    void figuresOfAPipeRun() {
        // 2" Sch 40 (2.067 in), 50 gpm, 100 ft, Pf 40 / Ps 60 / Pk 150, Pa 14.7, P1 2551.8.
        FakeLookups fake;
        // The acceptance factor traces as 1 − (0.9 × 40 + 14.7) / (60 + 14.7) = 1 − 50.7 / 74.7 ≈
        // 0.321285.
        const ShockRun run = runShockSizing(entries("100", "50", "40", "60", "150"), fake.get());
        QCOMPARE(run.outcome, ShockRun::Sized);
        QCOMPARE(run.atmPressure, 14.7);
        const ShockFigures& f = run.figures;
        // A relative tolerance, scaled by the expected value once it exceeds 1.
        auto near = [](double a, double b) { return qAbs(a - b) < 1e-12 * qMax(1.0, qAbs(b)); };
        QVERIFY(near(f.acceptanceFactor, 0.321285140562249));
        QVERIFY(near(f.velocity, 4.786437133015438));
        QVERIFY(near(f.pipeArea, 3.3569556428571437));  // 22/7 for pi
        QVERIFY(near(f.kineticEnergy, 0.5340818616427693));
        // The total is kineticEnergy times the 100 ft length: 0.53408 × 100.
        QVERIFY(near(f.totalKineticEnergy, 53.40818616427693));
        QVERIFY(near(f.requiredAcceptance, 0.15655350439250387));
        // The volume is the acceptance over the acceptance factor: 0.156554 / 0.321285 ≈ 0.487273.
        QVERIFY(near(f.requiredVolume, 0.4872727824216683));

        // The acceptance factor takes the static pressure as entered (55), the factor its step (60).
        const ShockRun stepped = runShockSizing(entries("100", "50", "40", "55", "150"), fake.get());
        QVERIFY(qAbs(stepped.figures.acceptanceFactor - (1 - (36 + 14.7) / (55 + 14.7))) < 1e-15);
        QCOMPARE(fake.asked.last(), (std::pair<double, double>{150, 60}));

        // Stored: the entries as typed, the figures rounded to 8 decimals, half to even.
        const ShockRecord r = shockRecord(entries("100", "50", "40", "60", "150"), 14.7, f);
        QCOMPARE(r.pipeIndex, QString("2\" Sch 40"));
        QCOMPARE(r.staticPressure, 60.0);
        QCOMPARE(r.shockPressure, 150.0);
        // Examples: a velocity of 4.786437133 keeps eight decimals as 4.78643713, and an
        // acceptance of 0.156553504 becomes 0.1565535.
        QCOMPARE(r.waterVelocity, 4.78643713);
        QCOMPARE(r.requiredVolume, 0.48727278);
        QCOMPARE(r.requiredAcceptance, 0.1565535);
        // Tie case: 0.000000125 is halfway at eight decimals, and half to even gives 0.00000012.
        ShockFigures tie;
        tie.velocity = 0.000000125;
        QCOMPARE(shockRecord({}, 14.7, tie).waterVelocity, 0.00000012);
    }

    // A zero length or flow is Refused, with the box to point at; text that is not a number, or a
    // negative one, is NotNumeric.
    void refusedEntries_data() {
        QTest::addColumn<ShockEntryTexts>("in");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        const int refused = ShockRun::Refused, notNumeric = ShockRun::NotNumeric;
        QTest::newRow("zero flow rate") << entries("100", "0", "40", "60", "150") << refused << int(ShockBox::FlowRate)
                                        << "Please enter a flow rate greater than 0.";
        QTest::newRow("zero length") << entries("0", "50", "40", "60", "150") << refused << int(ShockBox::PipeLength)
                                     << "Please enter a pipe length greater than 0.";
        QTest::newRow("not a number") << entries("100", "abc", "40", "60", "150") << notNumeric
                                      << int(ShockBox::FlowRate) << "Please enter a valid numeric value!";
        QTest::newRow("negative") << entries("100", "50", "-4", "60", "150") << notNumeric
                                  << int(ShockBox::FlowPressure) << "Please enter a positive number!";
    }
    void refusedEntries() {
        QFETCH(ShockEntryTexts, in);
        QFETCH(int, outcome);
        QFETCH(int, box);
        QFETCH(QString, message);
        FakeLookups fake;
        const ShockRun run = runShockSizing(in, fake.get());
        QCOMPARE(int(run.outcome), outcome);
        QCOMPARE(int(run.box), box);
        QCOMPARE(run.message, message);
        // Rejection happens before any pressure factor lookup, so the fake records nothing.
        QVERIFY(fake.asked.isEmpty());
        // The edges of the static pressure pass.
        for (const char* ps : {"20", "110"})
            QCOMPARE(runShockSizing(entries("100", "50", "10", ps, "150"), fake.get()).outcome, ShockRun::Sized);
    }

    // A static pressure outside the range its box accepts (it came from the metric entry
    // or a stored tank) is sized: below 20 it reads column 20 while the acceptance factor
    // takes the figure itself, above 110 the factor comes from the formula; the warnings
    // follow from the figures. 1" Sch 40, 40 ft, flow pressure 13.45, the shipped catalog.
    void staticPressureOutsideTheBoxRange_data() {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("ps");
        QTest::addColumn<QString>("pk");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<double>("tableStatic");  // 0: the formula
        QTest::addColumn<double>("factor");
        // Static 13.5 steps to column 20, so the table gives 3175.1 for both flows while the
        // acceptance factor uses 13.5: 1 − (12.105 + 14.7) / 28.2 ≈ 0.0495, under 0.05. At 60 gpm
        // the velocity warning is the one given.
        QTest::newRow("13.5 at 60 gpm: velocity")
            << "60" << "13.5" << "120" << int(ShockRun::Warning)
            << "Water velocity exceeds general engineering practices." << 20.0 << 3175.1;
        QTest::newRow("13.5 at 50 gpm: low acceptance")
            << "50" << "13.5" << "120" << int(ShockRun::Warning)
            << "Tank is accepting an abnormally low volume of water." << 20.0 << 3175.1;
        // Static 115 lies above the 110 column, so the factor comes from the formula even though
        // shock 185 steps to a table row.
        QTest::newRow("115 with shock 185: formula")
            << "50" << "115" << "185" << int(ShockRun::Sized) << "" << 0.0 << 1643.9875;
    }
    void staticPressureOutsideTheBoxRange() {
        QFETCH(QString, flow);
        QFETCH(QString, ps);
        QFETCH(QString, pk);
        QFETCH(int, outcome);
        QFETCH(QString, warning);
        QFETCH(double, tableStatic);
        QFETCH(double, factor);
        TestFixture fx(false);
        // The catalog lookups, with the table factor wrapped to record which static column is
        // read.
        ShockLookups lookups = ShockLookups::catalog();
        QList<double> columns;
        // The original lookup is copied before the member is replaced, so the wrapper forwards to
        // it rather than calling itself.
        const auto table = lookups.tableFactor;
        lookups.tableFactor = [&](double shock, double stat) {
            columns << stat;
            return table(shock, stat);
        };
        const ShockRun run = runShockSizing(entries("40", flow, "13.45", ps, pk, "1\" Sch 40"), lookups);
        QCOMPARE(int(run.outcome), outcome);
        // Warnings come back prefixed with "Check input." and "\n\r"; a plain sizing has an empty
        // message.
        QCOMPARE(run.message, warning.isEmpty() ? QString() : "Check input.\n\r" + warning);
        QCOMPARE(columns, tableStatic ? QList<double>{tableStatic} : QList<double>{});
        QVERIFY(qAbs(run.figures.pressureFactor - factor) < 1e-9);
        const double staticEntered = ps.toDouble();
        // The acceptance factor uses the static pressure as typed, not its step.
        QVERIFY(qAbs(run.figures.acceptanceFactor - (1 - (0.9 * 13.45 + 14.7) / (staticEntered + 14.7))) < 1e-12);
        // With the factor below 1 and the volume being the acceptance over the factor, a
        // successful sizing needs more volume than acceptance.
        if (run.outcome == ShockRun::Sized) QVERIFY(run.figures.requiredVolume > run.figures.requiredAcceptance);
    }

    void pipeAndPressureFactor() {
        FakeLookups fake;
        fake.diameter = 0;  // not in the catalog, or held with ID 0
        ShockRun run = runShockSizing(entries("100", "50", "40", "60", "150"), fake.get());
        QCOMPARE(run.outcome, ShockRun::BadPipe);
        QCOMPARE(run.message, QString("Not a valid Pipe Index"));
        // The atmospheric pressure is still reported as known on a bad pipe.
        QVERIFY(run.atmPressureKnown);

        fake.diameter = 2.067;
        // No table value gives NoFactor, with a message naming the stepped pressures 150 and 60.
        fake.factor = std::nullopt;
        run = runShockSizing(entries("100", "50", "40", "60", "150"), fake.get());
        QCOMPARE(run.outcome, ShockRun::NoFactor);
        QCOMPARE(run.message,
                 QString("The catalog holds no pressure factor for a shock pressure of 150 psi and a static pressure "
                         "of 60 psi."));
        // A zero or negative table value is handled like a missing one.
        for (double bad : {0.0, -12.5}) {
            fake.factor = bad;
            QCOMPARE(runShockSizing(entries("100", "50", "40", "60", "150"), fake.get()).outcome, ShockRun::NoFactor);
        }
        // Far beyond the table the formula turns negative: no negative volume comes of it.
        run = runShockSizing(entries("100", "5", "40", "110", "2000"), fake.get());
        // Static 110 is still a table column, but shock 2000 is above the table, so the formula
        // applies and its result is not positive.
        QCOMPARE(run.outcome, ShockRun::NoFactor);
        QVERIFY(run.message.contains("is not positive"));
    }

    // With user psia 30, the low acceptance rows trace as 1 − (0.9 × 19.5 + 30) / (20 + 30) = 1 −
    // 47.55 / 50 = 0.049; with 14.7 it would be about 0.071.
    void warnings_data() {
        QTest::addColumn<ShockEntryTexts>("in");
        QTest::addColumn<int>("warning");
        QTest::newRow("velocity") << entries("100", "250", "40", "60", "150") << int(ShockWarning::Velocity);
        // Velocity outranks the shock pressure warning when both apply, as low acceptance does
        // below.
        QTest::newRow("velocity before shock pressure")
            << entries("100", "250", "40", "60", "260") << int(ShockWarning::Velocity);
        // Only a high atmospheric pressure (30 psia here) lets the factor fall below 0.05.
        QTest::newRow("low acceptance") << entries("100", "50", "19.5", "20", "150")
                                        << int(ShockWarning::LowAcceptance);
        QTest::newRow("low acceptance before shock pressure")
            << entries("100", "50", "19.5", "20", "260") << int(ShockWarning::LowAcceptance);
        // The shock pressure warning starts above 250; exactly 250 gives none.
        QTest::newRow("shock pressure 251")
            << entries("100", "50", "40", "60", "251") << int(ShockWarning::ShockPressure);
        QTest::newRow("shock pressure 250") << entries("100", "50", "40", "60", "250") << int(ShockWarning::None);
    }
    void warnings() {
        QFETCH(ShockEntryTexts, in);
        QFETCH(int, warning);
        FakeLookups fake;
        fake.userPsia = 30;
        const ShockRun run = runShockSizing(in, fake.get());
        // shockWarning on the figures alone must agree with the run's outcome and message.
        QCOMPARE(int(shockWarning(run.figures)), warning);
        QCOMPARE(run.outcome, warning == int(ShockWarning::None) ? ShockRun::Sized : ShockRun::Warning);
        if (warning != int(ShockWarning::None))
            QCOMPARE(run.message, "Check input.\n\r" + shockWarningText(ShockWarning(warning)));
    }

    void warningTexts() {
        QCOMPARE(shockWarningText(ShockWarning::Velocity),
                 QString("Water velocity exceeds general engineering practices."));
        QCOMPARE(shockWarningText(ShockWarning::LowAcceptance),
                 QString("Tank is accepting an abnormally low volume of water."));
        QCOMPARE(shockWarningText(ShockWarning::ShockPressure),
                 QString("Shock pressure exceeds normal working pressure of standard models.  Custom tank may be "
                         "available."));
    }

    // Unknown pipe text gives a diameter of 0, and a step pair missing from the table's rows or
    // columns gives no factor.
    void catalogLookups() {
        TestFixture fx(false);
        QCOMPARE(pipeInsideDiameter("2\" Sch 40"), 2.067);
        QCOMPARE(pipeInsideDiameter("2\" Sch 80"), 1.939);
        QCOMPARE(pipeInsideDiameter("2 in"), 0.0);
        QCOMPARE(tablePressureFactor(190, 60), std::optional<double>(3857.7));
        QCOMPARE(tablePressureFactor(100, 20), std::optional<double>(2502.9));
        QCOMPARE(tablePressureFactor(210, 60), std::optional<double>());  // no such row
        QCOMPARE(tablePressureFactor(190, 65), std::optional<double>());  // no such column
        QCOMPARE(tablePressureFactor(190, 120), std::optional<double>());

        // A catalog whose table lacks a static step's column has no factor for it: the
        // column's name never comes back as the factor.
        {
            // This connection lives in its own scope, so it is closed before the lookups below
            // read the catalog again.
            platform::Connection cat(platform::DbDescription{fx.catalogDb(), false, {}});
            cat.exec("ALTER TABLE tblPressureFactor RENAME COLUMN \"60\" TO \"60 psi\"");
        }
        // Column 60 is now gone, so no factor comes back, while column 70 in the same row still
        // answers.
        QCOMPARE(tablePressureFactor(150, 60), std::optional<double>());
        QCOMPARE(tablePressureFactor(150, 70), std::optional<double>(2140.9));
        // Static 55 steps to the missing 60 column, so the sizing stops with NoFactor.
        const ShockRun run = runShockSizing(entries("100", "50", "40", "55", "150"), ShockLookups::catalog());
        QCOMPARE(run.outcome, ShockRun::NoFactor);
        QCOMPARE(run.message, QString("The catalog holds no pressure factor for a shock pressure of 150 psi and a "
                                      "static pressure of 60 psi."));
    }

    // Diameters print to one decimal with " in"; lengths round to whole feet with a thousands
    // separator, 250.4 → 250; an empty length turns the length label off.
    void pipeDrawingLabels_data() {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("diameterText");
        QTest::addColumn<QString>("lengthText");
        QTest::newRow("2 in, 1500 ft") << 2.067 << "1500" << "2.1 in" << "1,500 ft";
        QTest::newRow("1/2 in, 40 ft") << 0.622 << "40" << "0.6 in" << "40 ft";
        QTest::newRow("12 in, 250.4 ft") << 11.938 << "250.4" << "11.9 in" << "250 ft";
        QTest::newRow("no length") << 1.049 << "" << "1.0 in" << "";
    }
    void pipeDrawingLabels() {
        QFETCH(double, diameter);
        QFETCH(QString, length);
        QFETCH(QString, diameterText);
        QFETCH(QString, lengthText);
        const PipeGraphic g = pipeGraphic("a pipe", diameter, length);
        // The picture and diameter flags are set in every row, even when there is no length.
        QVERIFY(g.picture && g.diameter);
        QCOMPARE(g.diameterText, diameterText);
        QCOMPARE(g.length, !lengthText.isEmpty());
        QCOMPARE(g.lengthText, lengthText);
    }
};

BRONTAVIK_TEST_MAIN(ShockArrestorSizingTest)
#include "shockarrestorsizing_test.moc"
