/*
 * Tests the sizing rules: fluid and application temperature ranges, the conditions layout and its
 * texts, saving job conditions to tblJobData, and the series option table. The save tests each
 * build a TestFixture without the main window, then call saveJobConditions with a
 * ConditionsContext, a fixed set of entries and a tank-number source from numbers(). Afterwards
 * they read the User database directly to check which rows exist. The range and series tests need
 * no fixture.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "sizing/jobconditionsrules.h"
#include "sizing/requiredvolume.h"
#include "sizing/seriesrules.h"

using namespace sizing;

namespace {

// Five of the seven values stay fixed, so tests differ only in fluid and SOT minimum unless they
// overwrite a member, as aBadNumberStoresNothing does with sopMax.
ConditionsEntries entries(const QString& fluid = "Water", const QString& sotMin = "40") {
    return {"14.7", fluid, sotMin, "180", "12", "30", "500"};
}

// Each call takes the next number from the front of the list; once the list is empty it returns
// nullopt, so numbers({1}) gives 1 and then nullopt. The list sits in a shared_ptr so copies of
// the returned function draw from one list. calls, when given, counts every call, including those
// that find the list empty.
std::function<std::optional<qint16>()> numbers(QList<qint16> list, int* calls = nullptr) {
    auto l = std::make_shared<QList<qint16>>(std::move(list));
    return [l, calls]() -> std::optional<qint16> {
        if (calls) ++*calls;
        if (l->isEmpty()) return std::nullopt;
        return l->takeFirst();
    };
}

// Opens its own connection to the User database, so it sees whatever the save committed.
int tankRows(const QString& jobId) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar("SELECT COUNT(*) FROM tblJobData WHERE JobID = ?", {jobId}).toInt();
}

}  // namespace

class SizingRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The minimum low limit falls as the glycol share rises, from 40 for water to -20 for 50%
    // mixes, and the 40% and 50% mixes raise the maximum high limit from 240 to 250.
    void rangesPerFluid_data() {
        QTest::addColumn<QString>("fluid");
        QTest::addColumn<double>("minLow");
        QTest::addColumn<double>("maxHigh");
        QTest::newRow("water") << "Water" << 40.0 << 240.0;
        QTest::newRow("10% EG") << "10% Ethylene Glycol" << 30.0 << 240.0;
        QTest::newRow("10% PG") << "10% Propylene Glycol" << 30.0 << 240.0;
        QTest::newRow("20% EG") << "20% Ethylene Glycol" << 20.0 << 240.0;
        QTest::newRow("30% PG") << "30% Propylene Glycol" << 10.0 << 240.0;
        QTest::newRow("40% EG") << "40% Ethylene Glycol" << 0.0 << 250.0;
        QTest::newRow("40% PG") << "40% Propylene Glycol" << 0.0 << 250.0;
        QTest::newRow("50% EG") << "50% Ethylene Glycol" << -20.0 << 250.0;
        QTest::newRow("50% PG") << "50% Propylene Glycol" << -20.0 << 250.0;
    }
    // minHigh 100 and maxLow 90 are the same for every fluid; each fluid must also be offered by
    // fluidNames.
    void rangesPerFluid() {
        QFETCH(QString, fluid);
        QFETCH(double, minLow);
        QFETCH(double, maxHigh);
        const auto r = fluidTemperatureRanges(fluid);
        QVERIFY(r);
        QCOMPARE(r->minLow, minLow);
        QCOMPARE(r->minHigh, 100.0);
        QCOMPARE(r->maxLow, 90.0);
        QCOMPARE(r->maxHigh, maxHigh);
        QVERIFY(fluidNames().contains(fluid));
    }

    void rangesPerApplication() {
        // An unknown fluid and an empty name both give no ranges.
        QVERIFY(!fluidTemperatureRanges("Brine"));
        QVERIFY(!fluidTemperatureRanges(""));
        const TemperatureRanges glycol{-20, 100, 90, 250};
        // Expansion passes the fluid's ranges through unchanged. Thermal replaces them with its
        // own fixed limits, whatever the glycol input. Hydropneumatic is effectively unbounded,
        // and Design has no ranges at all.
        QCOMPARE(*applicationTemperatureRanges(ConditionsLayout::Expansion, glycol), glycol);
        QCOMPARE(*applicationTemperatureRanges(ConditionsLayout::Thermal, glycol),
                 (TemperatureRanges{40, 100, 90, 245}));
        QCOMPARE(*applicationTemperatureRanges(ConditionsLayout::Hydropneumatic, glycol),
                 (TemperatureRanges{-999999, 999999, -999999, 999999}));
        QVERIFY(!applicationTemperatureRanges(ConditionsLayout::Design, glycol));

        // No tank class and a class with no layout of its own both fall back to Design.
        QCOMPARE(conditionsLayout(std::nullopt), ConditionsLayout::Design);
        QCOMPARE(conditionsLayout(QString("Shock Arrestor Tank")), ConditionsLayout::Design);
        QCOMPARE(conditionsLayout(QString("Hydropneumatic Tank")), ConditionsLayout::Hydropneumatic);
        QCOMPARE(conditionsHeader(ConditionsLayout::Hydropneumatic),
                 QString("Enter Job Conditions For Hydro-Pneumatic Tank..."));
        QCOMPARE(temperatureRangeTip(-20, 100), QString("Range: -20°F - 100°F"));
        QCOMPARE(temperatureRangeTip(90, 250), QString("Range: 90°F - 250°F"));
    }

    // The apostrophe in the job ID checks that the ID travels as a bound value, both into the row
    // and into the tank ID "O'Hara.1", which is built as job ID, dot, tank number.
    void newTankIsAddedThenUpdated() {
        TestFixture fx(false);
        ctx::TankID.write("");
        int calls = 0;
        // With an empty tank ID in New mode the save must add a row and ask the number source for
        // its number.
        const ConditionsContext fresh{ctx::ModeValue(ctx::TaskMode::New), "O'Hara", QString("")};
        const auto first = saveJobConditions(fresh, entries("50% Propylene Glycol", "-20"), numbers({1}, &calls));
        QVERIFY(first.saved);
        QVERIFY(first.added);
        QCOMPARE(first.tankId, QString("O'Hara.1"));
        QCOMPARE(ctx::TankID.text(), QString("O'Hara.1"));
        {
            platform::Connection cn(dbConnection("User"));
            const auto row = cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {"O'Hara.1"});
            QVERIFY(row);
            QCOMPARE(platform::numberOf(*row, "TankNo"), 1.0);
            QCOMPARE(platform::textOf(*row, "JobID"), QString("O'Hara"));
            QCOMPARE(platform::numberOf(*row, "SOTMin"), -20.0);  // signed temperatures are stored as such
            QCOMPARE(platform::textOf(*row, "SysFluidType"), QString("50% Propylene Glycol"));
            QVERIFY(!platform::textOf(*row, "DateCreated").isEmpty());
        }

        // Previous, then Next again (the window reloads with the new tank), and a Recalc:
        // both update the same row, whatever the Mode says.
        for (const auto mode : {ctx::TaskMode::New, ctx::TaskMode::Edit}) {
            // The fourth field, rowAtLoad, is true here: the row existed when the window loaded,
            // so the save updates it and never draws a number.
            const ConditionsContext again{ctx::ModeValue(mode), "O'Hara", QString("O'Hara.1"), true};
            const auto r = saveJobConditions(again, entries("Water", "50"), numbers({2}, &calls));
            QVERIFY(r.saved);
            QVERIFY(!r.added);
            QCOMPARE(r.tankId, QString("O'Hara.1"));
        }
        QCOMPARE(calls, 1);  // no number was asked for an update
        QCOMPARE(tankRows("O'Hara"), 1);

        // Add More: a new tank of the same job.
        const auto second = saveJobConditions(fresh, entries(), numbers({2}));
        QCOMPARE(second.tankId, QString("O'Hara.2"));
        QCOMPARE(tankRows("O'Hara"), 2);
        QCOMPARE(ctx::TankID.text(), QString("O'Hara.2"));
    }

    void nothingIsStoredWhenTheSaveCannotGoOn_data() {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<QVariant>("tankId");
        QTest::addColumn<bool>("numberFails");
        QTest::addColumn<QString>("failure");
        // The "no tank number" row expects an empty failure text but still no save; it is the only
        // row whose number source is empty.
        QTest::newRow("no Mode") << QVariant() << "J" << QVariant("") << false << "Error loading data!\n\rPlease try again!";
        QTest::newRow("new tank without a job") << QVariant("New") << "" << QVariant("") << false
                                                << "Error loading data!\n\rPlease try again!";
        QTest::newRow("edited tank gone") << QVariant("Edit") << "J" << QVariant("J.7") << false
                                          << "Tank J.7 no longer exists!\n\rPlease open the job again.";
        QTest::newRow("new-mode tank deleted meanwhile") << QVariant("New") << "J" << QVariant("J.4") << false
                                                         << "Tank J.4 no longer exists!\n\rPlease open the job again.";
        QTest::newRow("no tank number") << QVariant("New") << "J" << QVariant("Add New...") << true << "";
    }
    void nothingIsStoredWhenTheSaveCannotGoOn() {
        QFETCH(QVariant, mode);
        QFETCH(QString, jobId);
        QFETCH(QVariant, tankId);
        QFETCH(bool, numberFails);
        QFETCH(QString, failure);
        TestFixture fx(false);
        // Set beforehand so the check at the end can prove a failed save leaves the current tank
        // ID untouched.
        ctx::TankID.write("before");
        ConditionsContext c;
        // An invalid QVariant leaves the mode unset, as if no Mode was recorded.
        if (mode.isValid()) c.mode = ctx::ModeValue::fromText(mode.toString());
        c.jobId = jobId;
        c.tankId = tankId.toString();
        // Only this row marks the row as present at load. A New-mode save with a tank ID that was
        // loaded from an existing row, now gone, must report the tank missing instead of adding a
        // new one.
        c.rowAtLoad = QTest::currentDataTag() == QLatin1String("new-mode tank deleted meanwhile");
        const auto r = saveJobConditions(c, entries(), numbers(numberFails ? QList<qint16>{} : QList<qint16>{1}));
        QVERIFY(!r.saved);
        QCOMPARE(r.failure, failure);
        platform::Connection cn(dbConnection("User"));
        // Counts all rows, not just those of job J, so a row stored under any job would fail the
        // test.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobData").toInt(), 0);
        QCOMPARE(ctx::TankID.text(), QString("before"));
    }

    void aBadNumberStoresNothing() {
        TestFixture fx(false);
        auto e = entries();
        e.sopMax = "thirty";
        // A non-numeric value in a numeric field raises platform::Error out of the save, and no
        // row for the job may remain.
        QVERIFY_THROWS_EXCEPTION(
            platform::Error,
            saveJobConditions({ctx::ModeValue(ctx::TaskMode::New), "J", QString("")}, e, numbers({1})));
        QCOMPARE(tankRows("J"), 0);
    }

    void seriesFramesAndPreselection_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("option");
        // A stored series code preselects the option "Opt" plus that code only when the code
        // belongs to the frame of the tank's class. Codes compare case-sensitively, and a class
        // without a series frame preselects nothing.
        QTest::newRow("RMEB") << "Expansion Tank" << "RMEB" << "OptRMEB";
        QTest::newRow("R") << "Expansion Tank" << "R" << "OptR";
        QTest::newRow("RE") << "Expansion Tank" << "RE" << "OptRE";
        QTest::newRow("VQ in the thermal frame") << "Thermal Expansion Tank" << "VQ" << "OptVQ";
        QTest::newRow("V") << "Thermal Expansion Tank" << "V" << "OptV";
        QTest::newRow("KQV") << "Hydropneumatic Tank" << "KQV" << "OptKQV";
        QTest::newRow("new tank") << "Expansion Tank" << "" << "";
        QTest::newRow("unknown code") << "Expansion Tank" << "XYZ" << "";
        QTest::newRow("codes compare exactly") << "Expansion Tank" << "rme" << "";
        QTest::newRow("series of another frame") << "Expansion Tank" << "KQ" << "";
        QTest::newRow("no application") << "Shock Arrestor Tank" << "RME" << "";
    }
    void seriesFramesAndPreselection() {
        QFETCH(QString, tankClass);
        QFETCH(QString, stored);
        QFETCH(QString, option);
        const auto frame = seriesFrameFor(tankClass);
        QCOMPARE(preselectedSeriesOption(stored, frame).value_or(QString()), option);
        // Also checks the round trip from option name back to the stored code.
        if (!option.isEmpty()) QCOMPARE(seriesOptionByName(option)->code, stored);
    }

    void seriesTable() {
        int exp = 0, thm = 0, hyd = 0;
        for (const SeriesOption& o : seriesOptions()) {
            // Every option is named "Opt" plus its code, and its caption starts with the code and
            // " - ".
            QCOMPARE(o.name, "Opt" + o.code);
            QVERIFY(o.caption.startsWith(o.code + " - "));
            (o.frame == SeriesFrame::Expansion ? exp : o.frame == SeriesFrame::Thermal ? thm : hyd)++;
        }
        QCOMPARE(exp, 7);
        QCOMPARE(thm, 4);
        QCOMPARE(hyd, 3);
        // The three options show the three double-click behaviours.
        QCOMPARE(seriesOptionByName("OptKQE")->doubleClick, SeriesDoubleClick::ChooseAndNext);
        QCOMPARE(seriesOptionByName("OptVQ")->doubleClick, SeriesDoubleClick::ChooseAndFocusNext);
        QCOMPARE(seriesOptionByName("OptVVE")->doubleClick, SeriesDoubleClick::ChooseOnly);
        QCOMPARE(seriesOptionByName("OptV")->caption, QString("V - Torvel-Quin®- Diaphragm"));
        QCOMPARE(seriesFrameInfo(SeriesFrame::Hydropneumatic).caption, QString("Hydro-pneumatic Tank Types"));
    }
};

BRONTAVIK_TEST_MAIN(SizingRulesTest)
#include "sizingrules_test.moc"
