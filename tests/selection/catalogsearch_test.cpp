/*
 * Tests the catalog search that lists tank options for a stored tank row. Each test builds a
 * fixture catalog with addModel and addTank, runs a search by tank id, and checks the result: the
 * rows as a compact listing, the column headers and widths, the search kind and the problem text.
 * The large-series test checks the search against listedByFullRead. That function works out the
 * expected listing itself: for quantities 1 to 6 it takes the least compared figure among the
 * models that meet the conditions, and it lists ties in catalog order. Other tests trace the leak
 * load, pipe area and acceptance factor formulas with worked numbers.
 */
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/error.h"
#include "selection/catalogsearch.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <optional>

using namespace selection;
using testdata::addModel;
using testdata::addTank;

namespace {

// "1xQX-C 2xQX-B ..." for a compact comparison.
QString listed(const SearchResult& r) {
    // Each row becomes quantity and model, such as "2xQX-B", joined by single spaces; a result
    // with no rows gives an empty string, which is what the failing cases expect.
    QStringList out;
    for (const OptionRow& o : r.rows) out << QStringLiteral("%1x%2").arg(o.qty).arg(o.model);
    return out.join(' ');
}

// Pairs each header with its width so that one comparison checks both the texts and the twip
// widths.
QStringList headers(const SearchResult& r) {
    QStringList out;
    for (const OptionColumn& c : r.columns) out << QStringLiteral("%1:%2").arg(c.header).arg(c.widthTwips);
    return out;
}

// The shock arrestor example: AF 0.274551 (flow 60, static 80, atmosphere 14.7 psi), 2" pipe
// (ID 2.067) of 100 ft, 50 gpm, required volume 10; tanks of 2/3/5/12 gal with connections
// 0.5/0.75/1.0/1.25 in.
void addShockTank(const TestFixture& fx, const QVariantMap& override = {}) {
    // With these defaults the acceptance factor is 1 - (60 * 0.9 + 14.7) / (80 + 14.7) = 1 - 68.7
    // / 94.7, about 0.274551.
    QVariantMap tank{{"TankClass", "ZQX"},      {"RequiredVolume", 10},  {"RequiredAcceptance", 2.7},
                     {"AtmPressure", 14.7},     {"FlowPressure", 60},    {"StaticPressure", 80},
                     {"FlowRate", 50},          {"PipeIndex", "2\" Sch 40"}, {"PipeLength", 100}};
    // insert replaces a default that has the same key and adds any other key, so {"FlowRate", 0}
    // turns 50 into 0.
    for (auto it = override.begin(); it != override.end(); ++it) tank.insert(it.key(), it.value());
    addTank(fx, "S1.1", tank);
}

void addShockExample(const TestFixture& fx, const QVariantMap& override = {}) {
    // The connection grows with tank volume across the four models, so each quantity of the shock
    // search is limited by a different model.
    addModel(fx, "ZA", "ZQX", 2, 1, {{"TankSysConn", 0.5}});
    addModel(fx, "ZB", "ZQX", 3, 1.5, {{"TankSysConn", 0.75}});
    addModel(fx, "ZC", "ZQX", 5, 2.5, {{"TankSysConn", 1.0}});
    addModel(fx, "ZD", "ZQX", 12, 6, {{"TankSysConn", 1.25}});
    addShockTank(fx, override);
}

// A generated series: volumes and acceptances drawn from few values, so minimums tie
// across models, with some Null acceptances and connections.
struct GenModel {
    QString name;
    QVariant tankVolume, acceptance, connection;
};

QList<GenModel> addGeneratedSeries(const TestFixture& fx, const QString& series, int count) {
    // The fixed seed gives the same series on every run, so a failing comparison repeats exactly.
    QRandomGenerator rng(27);
    const double shares[] = {0.2, 0.35, 0.5};
    const double connections[] = {0.5, 0.75, 1.0, 1.25, 1.5};
    QList<GenModel> models;
    // One connection and one transaction hold all of the inserts, and the commit comes after the
    // loop, so a 3000-model series is written at once.
    platform::Connection cn(platform::DbDescription{fx.catalogDb(), false, {}});
    platform::Transaction t(cn);
    for (int i = 0; i < count; ++i) {
        // bounded(1, 800) yields 1 to 799, so volumes run from 0.5 to 399.5 in half-gallon steps
        // and many models share a volume.
        const double volume = 0.5 * rng.bounded(1, 800);
        // Zero-padded names keep name order equal to insertion order. The draws inside a braced
        // initializer run left to right, so the sequence is fixed. About one model in 40 gets a
        // Null acceptance, and about one in 40 gets a Null connection.
        GenModel m{QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0')), volume,
                   rng.bounded(40) == 0 ? QVariant() : QVariant(volume * shares[rng.bounded(3)]),
                   rng.bounded(40) == 0 ? QVariant() : QVariant(connections[rng.bounded(5)])};
        cn.exec("INSERT INTO tblModelMaster (ModelDscrptn, Class, TankVolume, AcceptanceVolume, TankSysConn) "
                "VALUES (?, ?, ?, ?, ?)",
                {m.name, series, m.tankVolume, m.acceptance, m.connection});
        models << m;
    }
    t.commit();
    return models;
}

// What the search lists, worked out over every model of the series in catalog order.
QString listedByFullRead(const QList<GenModel>& models, SearchType type, double acceptance, double volume,
                         double insideDiameter) {
    // A model meets quantity q when q tanks reach the required volume. The Other search also needs
    // acceptance times q to reach the requirement. The ZQT search needs a connection of at least
    // 0.47 times the pipe ID divided by the square root of q: for ID 2.067 that is 0.971 at one
    // tank and 0.486 at four. The Converted search has no further condition.
    const auto meets = [&](const GenModel& m, int q) {
        if (m.tankVolume.isNull() || m.tankVolume.toDouble() * q < volume) return false;
        if (type == SearchType::Other) return !m.acceptance.isNull() && m.acceptance.toDouble() * q >= acceptance;
        if (type == SearchType::ZQT)
            return !m.connection.isNull() &&
                   m.connection.toDouble() >= (1.0 / std::pow(double(q), 0.5)) * (insideDiameter * 0.47);
        return true;
    };
    // Converted ranks by tank volume and the other two searches rank by acceptance; a model with a
    // Null compared figure is never listed.
    const auto compared = [&](const GenModel& m) {
        return type == SearchType::Converted ? m.tankVolume : m.acceptance;
    };
    QStringList out;
    int q = 0;
    double least = 0, previous = 0;
    // Each pass starts one quantity past where the last pass stopped. A quantity where nothing
    // meets leaves least equal to previous, which ends the pass, as does a minimum equal to the
    // last group's. So Other and Converted try quantities 1, 2 and 3 only, one per pass, while ZQT
    // may run on to 6 within a pass.
    for (int pass = 1; pass <= 3; ++pass) {
        q = pass == 1 ? 1 : q + 1;
        while (q <= 6) {
            std::optional<double> found;
            for (const GenModel& m : models)
                if (meets(m, q) && !compared(m).isNull()) found = std::min(found.value_or(1e300), compared(m).toDouble());
            if (found) least = *found;
            if (least == previous) break;
            previous = least;
            QStringList group;
            for (const GenModel& m : models)
                if (meets(m, q) && !compared(m).isNull() && compared(m).toDouble() == least)
                    group << QStringLiteral("%1x%2").arg(q).arg(m.name);
            // This moves on to the next quantity without ending the pass.
            if (group.isEmpty()) {
                ++q;
                continue;
            }
            out << group;
            // Only ZQT keeps going within a pass; the other searches end the pass after their
            // first group.
            if (type != SearchType::ZQT) break;
            ++q;
        }
    }
    return out.join(' ');
}

}  // namespace

class CatalogSearchTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the tank's required acceptance and volume against the example QX series and
    // the listing expected from FindOtherTanks.
    void expansionExamples_data() {
        QTest::addColumn<double>("acceptance");
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one, two and three tanks") << 10.5 << 25.25 << "1xQX-C 2xQX-B 3xQX-A";
        QTest::newRow("no single tank") << 40.0 << 80.0 << "2xQX-D 3xQX-C";
        // Four of QX-D would do, but the search stops at three.
        QTest::newRow("four tanks needed") << 100.0 << 200.0 << "";
        QTest::newRow("smallest fits alone") << 1.0 << 2.0 << "1xQX-A";
        QTest::newRow("tank volume decides") << 4.0 << 45.0 << "1xQX-D 2xQX-C 3xQX-B";
        // When nothing is required, quantities 2 and 3 give the same least acceptance as quantity
        // 1, so each ends its pass and only the one-tank row is listed.
        QTest::newRow("nothing required") << 0.0 << 0.0 << "1xQX-A";
    }
    void expansionExamples() {
        QFETCH(double, acceptance);
        QFETCH(double, volume);
        QFETCH(QString, expected);
        TestFixture fx(false);
        testdata::addExampleSeries(fx);
        addModel(fx, "OTHER-1", "QY", 1, 1);  // another series never shows
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", acceptance}, {"RequiredVolume", volume}});
        const SearchResult r = FindOtherTanks("J1.1");
        QCOMPARE(listed(r), expected);
        // The Other search reports the kind "NonZQT".
        QCOMPARE(r.searchKind, QString("NonZQT"));
        QVERIFY(r.problem.isEmpty());
        QCOMPARE(r.tankId, QString("J1.1"));
        QCOMPARE(headers(r), QStringList({"Qty:500", "Model No.:1500", "Dimensions:2500"}));
    }

    void optionTexts() {
        TestFixture fx(false);
        testdata::addExampleSeries(fx);
        // The Null TankOD of QX-E checks how a dimensions text is built when a figure is missing.
        addModel(fx, "QX-E", "QX", 60.5, 30, {{"TankOD", QVariant()}, {"OAL", 41}});
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        SearchResult r = FindOtherTanks("J1.1");
        // Row 2 is the three-tank option; its third cell joins the volume with the dimensions.
        QCOMPARE(r.rows.value(2).cells(r.type), QStringList({"3", "QX-A", "10 gal 12 X 20.5"}));
        // A Null diameter leaves an empty slot, so two spaces stand before the X.
        QCOMPARE(dimensionsText(60.5, QVariant(), 41), QString("60.5 gal  X 41"));
    }

    void groupRowsMeetTheConditionsAndKeepCatalogOrder() {
        TestFixture fx(false);
        testdata::addExampleSeries(fx);
        // Ties on acceptance with QX-C; QX-C2 is too small in tank volume for one tank.
        addModel(fx, "QX-C2", "QX", 25, 15);
        // A full tie entered before a name that sorts first: catalog order holds.
        addModel(fx, "QX-Z", "QX", 30, 15);
        addModel(fx, "QX-0", "QX", 30, 15);
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
        // QX-C, QX-Z and QX-0 all have acceptance 15 and a volume of at least 25.25, so they form
        // the one-tank group in insertion order. QX-C2 has the same acceptance but only 25
        // gallons, so it drops out.
        QCOMPARE(listed(FindOtherTanks("J1.1")), QString("1xQX-C 1xQX-Z 1xQX-0 2xQX-B 3xQX-A"));

        // The shock arrestor rows keep the connection condition of their minimum.
        TestFixture fz(false);
        addShockExample(fz);
        // ZD-thin ties ZD on acceptance, but its 0.25 connection is below 0.971 for one tank and
        // below 0.397 even at six tanks, so it is never listed.
        addModel(fz, "ZD-thin", "ZQX", 12, 6, {{"TankSysConn", 0.25}});
        QCOMPARE(listed(FindZQTTanks("S1.1")), QString("1xZD 2xZC 4xZB 5xZA"));
    }

    void minimumMatchedExactly() {
        // 0.1 + 0.2 has no 15-digit text that reads back as the same double.
        TestFixture fx(false);
        addModel(fx, "QX-odd", "QX", 1.0, 0.1 + 0.2);
        addModel(fx, "QX-big", "QX", 2.0, 0.5);
        addTank(fx, "J'1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 0.25}, {"RequiredVolume", 0.5}});
        // The model's acceptance 0.1 + 0.2 is the minimum and has to match itself exactly to be
        // listed; QX-big's 0.5 is larger. The apostrophe in the tank id must still find its row.
        QCOMPARE(listed(FindOtherTanks("J'1.1")), QString("1xQX-odd"));
    }

    void conversionComparesTankVolume() {
        TestFixture fx(false);
        testdata::addExampleSeries(fx);
        // Acceptance plays no part: QX-A is the only one-tank answer for 10 gal.
        addTank(fx, "CONVERT.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 999}, {"RequiredVolume", 55}});
        SearchResult r = FindConvertedTanks("CONVERT.1");
        // Only tank volume is compared, so the required acceptance of 999 excludes nothing.
        QCOMPARE(listed(r), QString("2xQX-C 3xQX-B"));
        QCOMPARE(r.searchKind, QString("NonZQT"));
        QCOMPARE(headers(r), QStringList({"Qty:500", "Model No.:1500", "Dimensions:2500"}));
    }

    void shockArrestorExample() {
        TestFixture fx(false);
        addShockExample(fx);
        const SearchResult r = FindZQTTanks("S1.1");
        // Trace with volume 10 and ID 2.067: ZD alone gives the first group. At quantity 2 ZC
        // gives 10 gallons through 1.0 connections. At quantity 3 ZC's 2.5 repeats, which ends the
        // pass. Pass 2 starts at quantity 4 with ZB (12 gallons, 0.75 ≥ 0.486) and goes on to ZA
        // at 5 (10 gallons, 0.5 ≥ 0.435). At quantity 6 ZA repeats, and pass 3 would start past 6.
        QCOMPARE(listed(r), QString("1xZD 2xZC 4xZB 5xZA"));
        QCOMPARE(r.searchKind, QString("ZQT"));
        QCOMPARE(headers(r), QStringList({"Qty:500", "Model No.:1500", "Leak Load:1000", "Pump Startup Delay:1500"}));
        // The rows show the leak load as a percentage with one decimal and the pump delay in
        // seconds.
        QCOMPARE(r.rows[0].cells(r.type), QStringList({"1", "ZD", "18.9%", "4.0 sec"}));
        QCOMPARE(r.rows[1].cells(r.type), QStringList({"2", "ZC", "15.7%", "3.3 sec"}));
        // The figures kept for storing are the shown ones.
        QCOMPARE(r.rows[0].leakLoad, 0.189);
        QCOMPARE(r.rows[0].pumpStartupDelay, 4.0);
        QCOMPARE(r.rows[1].leakLoad, 0.157);
        QCOMPARE(r.rows[1].pumpStartupDelay, 3.3);
        // 22/7 for pi, unrounded acceptance factor.
        QCOMPARE(pipeAreaOf(2.067), 2.067 / 2 * (2.067 / 2) * (22.0 / 7));
        const double af = 1 - (60 * 0.9 + 14.7) / (80 + 14.7);
        QVERIFY(qAbs(af - 0.274551) < 1e-6);
        // leakLoadOf with a volume of 12, one tank, a 100 ft pipe and the 2.067 in area gives
        // 0.18893, which is shown as 18.9%.
        QVERIFY(qAbs(leakLoadOf(af, 12, 1, 100, pipeAreaOf(2.067)) - 0.18893) < 1e-5);
    }

    void shockArrestorGoesOnToSixTanks() {
        TestFixture fx(false);
        const double volumes[] = {12, 6, 4, 3, 2.4, 2};
        for (double v : volumes) addModel(fx, QString("Z%1").arg(v), "ZQX", v, v / 2, {{"TankSysConn", 2.0}});
        // Each model times its quantity gives exactly 12 gallons, and every connection of 2.0
        // passes, so each quantity from 1 to 6 brings a smaller acceptance and all six groups come
        // in one pass.
        addShockTank(fx, {{"RequiredVolume", 12}, {"PipeLength", 1}});
        const SearchResult r = FindZQTTanks("S1.1");
        QCOMPARE(listed(r), QString("1xZ12 2xZ6 3xZ4 4xZ3 5xZ2.4 6xZ2"));
        // A leak load of 10 or more groups the thousands of its percentage.
        QVERIFY2(r.rows[0].leakLoadText.contains(','), qPrintable(r.rows[0].leakLoadText));
        // Cutting the pipe from 100 ft to 1 ft multiplies the 0.18893 leak load by 100, which
        // gives 1889.3%, shown with a thousands separator.
        QCOMPARE(r.rows[0].leakLoadText, QString("1,889.3%"));
    }

    void searchThatCannotRunListsNothing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("override");  // "-" as key: no tank row
        QTest::addColumn<QString>("why");
        // The "-" key tells the test to add no tank row at all.
        const QVariantMap none{{"-", true}};
        for (int t : {int(SearchType::Other), int(SearchType::Converted), int(SearchType::ZQT)})
            QTest::newRow(qPrintable(QString("no tank row %1").arg(t))) << t << none << "No data was found";
        const int z = int(SearchType::ZQT);
        QTest::newRow("pipe not in catalog") << z << QVariantMap{{"PipeIndex", "9\" Sch 99"}} << "not in the catalog";
        QTest::newRow("flow rate 0") << z << QVariantMap{{"FlowRate", 0}} << "flow rate";
        QTest::newRow("pipe length 0") << z << QVariantMap{{"PipeLength", 0}} << "pipe length";
        QTest::newRow("pressures 0") << z << QVariantMap{{"StaticPressure", 0}, {"AtmPressure", 0}} << "add up to 0";
        QTest::newRow("null flow rate") << z << QVariantMap{{"FlowRate", QVariant()}} << "flow rate is missing";
        QTest::newRow("null pipe") << z << QVariantMap{{"PipeIndex", QVariant()}} << "pipe size is missing";
        const int o = int(SearchType::Other);
        QTest::newRow("null volume") << o << QVariantMap{{"RequiredVolume", QVariant()}} << "required volume";
        QTest::newRow("null acceptance") << o << QVariantMap{{"RequiredAcceptance", QVariant()}} << "acceptance";
        QTest::newRow("no series") << o << QVariantMap{{"TankClass", QVariant()}} << "series is missing";
        QTest::newRow("conversion null volume")
            << int(SearchType::Converted) << QVariantMap{{"RequiredVolume", QVariant()}} << "required volume";
    }
    void searchThatCannotRunListsNothing() {
        QFETCH(int, type);
        QFETCH(QVariantMap, override);
        QFETCH(QString, why);
        TestFixture fx(false);
        // Models in the ZQX series exist, so an empty result comes from the failed check and not
        // from an empty catalog.
        testdata::addExampleSeries(fx, "ZQX");  // models that would otherwise be listed
        if (!override.contains("-")) addShockTank(fx, override);
        const SearchResult r = runSearch(SearchType(type), "S1.1");
        QVERIFY(r.rows.isEmpty());
        QVERIFY(r.searchKind.isEmpty());
        QVERIFY(!r.completed());
        QVERIFY2(r.problem.contains(why), qPrintable(r.problem));
        // A failed search still sets its columns: four for ZQT and three for the others.
        QCOMPARE(r.columns.size(), SearchType(type) == SearchType::ZQT ? 4 : 3);
    }

    void largeSeriesListsWhatAFullReadLists() {
        TestFixture fx(false);
        const QList<GenModel> models = addGeneratedSeries(fx, "GEN", 3000);
        // The pipe's inside diameter is read from the same catalog the search uses, so
        // listedByFullRead applies the same connection limit.
        const double pipeId =
            platform::Connection(dbConnection("Sys"))
                .scalar("SELECT ID FROM tblPipeMaster WHERE PipeIndex = ?", {QStringLiteral("2\" Sch 40")})
                .toDouble();
        QVERIFY(pipeId > 0);
        // Requirements below, inside and beyond the series, and one exactly at a model's figure.
        const double exact = models[17].acceptance.isNull() ? 50.0 : models[17].acceptance.toDouble() * 2;
        const QList<std::pair<double, double>> needs = {
            {0, 0}, {0.1 + 0.2, 0.3}, {37.3, 80}, {exact, exact * 2}, {150, 390}, {260, 700}, {1000, 5000}};
        int listedRows = 0;
        for (int i = 0; i < needs.size(); ++i) {
            const auto [acceptance, volume] = needs[i];
            const QString id = QStringLiteral("G%1.1").arg(i);
            addTank(fx, id,
                    {{"TankClass", "GEN"}, {"RequiredAcceptance", acceptance}, {"RequiredVolume", volume},
                     {"AtmPressure", 14.7}, {"FlowPressure", 60}, {"StaticPressure", 80}, {"FlowRate", 50},
                     {"PipeIndex", "2\" Sch 40"}, {"PipeLength", 100}});
            for (SearchType type : {SearchType::Other, SearchType::Converted, SearchType::ZQT}) {
                const SearchResult r = runSearch(type, id);
                QVERIFY(r.completed());
                // All three searches run on every requirement and must match the brute-force
                // listing row for row, including ties in catalog order.
                QCOMPARE(listed(r), listedByFullRead(models, type, acceptance, volume, pipeId));
                listedRows += int(r.rows.size());
            }
        }
        QVERIFY(listedRows > 20);  // the needs reach groups of every search
    }

    void databaseFailureThrows() {
        TestFixture fx(false);
        testdata::addExampleSeries(fx);
        addTank(fx, "J1.1", {{"TankClass", "QX"}, {"RequiredAcceptance", 1}, {"RequiredVolume", 1}});
        // With the catalog file removed, the search throws platform::Error instead of returning an
        // empty result.
        QVERIFY(QFile::remove(fx.catalogDb()));
        QVERIFY_THROWS_EXCEPTION(platform::Error, FindOtherTanks("J1.1"));
    }

    void chooseSearchByModeAndClass_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<int>("expected");
        // The Convert mode chooses the Converted search even for a shock class.
        QTest::newRow("convert wins") << "Convert" << AppNameShock() << int(SearchType::Converted);
        QTest::newRow("shock") << "New" << AppNameShock() << int(SearchType::ZQT);
        QTest::newRow("expansion") << "Edit" << AppNameExpansion() << int(SearchType::Other);
        // Mode and class are matched with case, so lower-case texts fall back to the Other search.
        QTest::newRow("case counts") << "convert" << "shock arrestor tank" << int(SearchType::Other);
    }
    void chooseSearchByModeAndClass() {
        QFETCH(QString, mode);
        QFETCH(QString, tankClass);
        QFETCH(int, expected);
        QCOMPARE(int(chooseSearch(ctx::ModeValue::fromText(mode), tankClass)), expected);
    }
};

// Builds the test executable's main for this class.
BRONTAVIK_TEST_MAIN(CatalogSearchTest)
#include "catalogsearch_test.moc"
