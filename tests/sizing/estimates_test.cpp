// The system volume estimates and the estimators' metric entry without their windows:
// the figures of each rule of thumb, the entries they stop at or refuse, the catalog's
// pipe figures and what the metric entry enables and converts.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/error.h"
#include "sizing/estimates.h"
#include "sizing/estimatorstore.h"
#include "sizing/metriccalcrules.h"

// Declaring these types lets QTest data columns and QFETCH carry whole entry sets and lists of
// itemized rows, as the refused-entries and itemized tables below do.
Q_DECLARE_METATYPE(sizing::ExpansionEntries)
Q_DECLARE_METATYPE(QList<sizing::ItemizedRow>)

using namespace sizing;
using Kind = EstimateOutcome::Kind;

namespace {

// A catalog of two sizes with round figures; anything else is not listed.
std::optional<PipeFigures> pipes(const QString& size) {
    // The first figure is the diameter that the itemized and thermal rules use. The second is the
    // area that the building and components rules multiply: the components case below takes 10
    // from "1 in" to get 10 x 200 x 0.0043.
    if (size == "2 in") return PipeFigures{2, 40};
    if (size == "1 in") return PipeFigures{1, 10};
    // Any other size, the empty one included, yields no figures. The tests below expect such a
    // size to be refused, not counted as zero.
    return std::nullopt;
}

// Gives building-mode entries with height, width and depth as typed text. The supply main defaults
// to "2 in", one of the two listed sizes, so only the dimensions vary unless a test passes another
// size.
ExpansionEntries building(const QString& h, const QString& w, const QString& d, const QString& pipe = "2 in") {
    ExpansionEntries e;
    e.mode = EstimateMode::Building;
    e.bldgHeight = h;
    e.bldgWidth = w;
    e.bldgDepth = d;
    e.pipeIndex = pipe;
    return e;
}

// Gives itemized-mode entries that hold only the given rows. Each row is a size or fixture name, a
// quantity and a unit: "ft" for pipe, "gal" for equipment.
ExpansionEntries itemized(QList<ItemizedRow> rows) {
    ExpansionEntries e;
    e.mode = EstimateMode::Itemized;
    e.rows = std::move(rows);
    return e;
}

}  // namespace

class EstimatesTest : public QObject {
    Q_OBJECT
private slots:
    // The main is four times the sum of the two largest of height, width and depth: 100 + 50 gives
    // 600, equal sides give 50 + 50 = 400, and with height largest 100 + 20 gives 480.
    void buildingMainRunsAlongTheTwoLargestDimensions() {
        QCOMPARE(buildingMainLength(30, 100, 50), 600.0);
        QCOMPARE(buildingMainLength(50, 50, 50), 400.0);
        QCOMPARE(buildingMainLength(100, 10, 20), 480.0);  // height the largest
        const EstimateOutcome o = estimateExpansion(building("30", "100", "50"), pipes);
        QCOMPARE(o.kind, Kind::Done);
        // 600 ft of main times the listed area 40 times 0.0043 gives 103.2, which the text shows
        // as the whole number 103.
        QCOMPARE(o.gallons, 600 * 40 * 0.0043);
        QCOMPARE(o.text, QString("103"));  // 103.2
    }

    void boilerFactors_data() {
        QTest::addColumn<QString>("radiation");
        QTest::addColumn<QString>("piping");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("text");
        // Each text is the output times a factor set by the radiation, and here also the piping.
        // For 1000 that gives 414 for convectors or unit heaters, 673 for cast iron baseboard on a
        // series loop, 566 for cast iron radiators on one pipe, and 336 for finned tube or radiant
        // panel.
        QTest::newRow("convectors") << "Convectors"
                                    << "One Pipe System"
                                    << "1000"
                                    << "414";
        QTest::newRow("unit heaters") << "Unit Heaters"
                                      << "Series Loop System"
                                      << "1000"
                                      << "414";
        QTest::newRow("cast iron, series loop") << "Cast Iron Baseboard"
                                                << "Series Loop System"
                                                << "1000"
                                                << "673";
        QTest::newRow("cast iron, one pipe") << "Cast Iron Radiators"
                                             << "One Pipe System"
                                             << "1000"
                                             << "566";
        QTest::newRow("finned tube") << "Finned Tube Base Board"
                                     << "Series Loop System"
                                     << "1000"
                                     << "336";
        QTest::newRow("radiant panel") << "Radiant Panel"
                                       << "One Pipe System"
                                       << "1000"
                                       << "336";
        // Beyond a 16-bit whole number: computed, not an overflow.
        QTest::newRow("large boiler") << "Convectors"
                                      << "One Pipe System"
                                      << "40000"
                                      << "16560";
        // 2.5 times 0.336 is 0.84. If the output is first rounded half to even to 2, the figure is
        // 0.672. Either way the text is 1.
        QTest::newRow("output rounds half to even") << "Radiant Panel"
                                                    << "One Pipe System"
                                                    << "2.5"
                                                    << "1";
    }
    // Fills only the boiler entries of a default entry set, so the outcome rests on those three
    // entries alone, and expects a finished figure for every row.
    void boilerFactors() {
        QFETCH(QString, radiation);
        QFETCH(QString, piping);
        QFETCH(QString, output);
        QFETCH(QString, text);
        ExpansionEntries e;
        e.mode = EstimateMode::Boiler;
        e.radType = radiation;
        e.pipeType = piping;
        e.boilerOutput = output;
        const EstimateOutcome o = estimateExpansion(e, pipes);
        QCOMPARE(o.kind, Kind::Done);
        QCOMPARE(o.text, text);
    }

    // Chiller mode counts 8 gallons per ton: 12.5 tons give 100.
    void chillerAndComponents() {
        ExpansionEntries e;
        e.mode = EstimateMode::Chiller;
        e.chillerTons = "12.5";
        QCOMPARE(estimateExpansion(e, pipes).text, QString("100"));

        // Same entry set, new mode: the 12.5 tons left in place play no part, because the
        // components figure below is only boiler plus main.
        e.mode = EstimateMode::Components;
        e.boilerCapacity = "50";
        e.pipeIndexCom = "1 in";
        e.pipeCapacity = "200";                                     // 10 x 200 x 0.0043 = 8.6
        // 50 gallons of boiler plus 8.6 of main is 58.6, shown as 59.
        QCOMPARE(estimateExpansion(e, pipes).text, QString("59"));  // no additional volume counts as 0
        e.additionalCapacity = "1000.4";
        // 50 + 8.6 + 1000.4 is exactly 1059.
        QCOMPARE(estimateExpansion(e, pipes).text, QString("1059"));  // plain digits, no separator
    }

    void itemizedList_data() {
        QTest::addColumn<QList<ItemizedRow>>("rows");
        QTest::addColumn<QString>("text");
        // 100 ft of "2 in" pipe holds about 16.33 gallons; adding the 50-gallon boiler gives 66.33
        // and the text 66.
        QTest::newRow("pipe and equipment")
            << QList<ItemizedRow>{{"2 in", "100", "ft"}, {"Boiler", "50", "gal"}} << "66";
        // A lone 2.5-gallon item rounds half to even down to 2. Totals of a thousand or more are
        // grouped with a comma. An empty list is a finished 0, not a missing entry.
        QTest::newRow("half to even") << QList<ItemizedRow>{{"Other", "2.5", "gal"}} << "2";
        QTest::newRow("thousands grouped") << QList<ItemizedRow>{{"Buffer Tank", "1500", "gal"}} << "1,500";
        QTest::newRow("empty list") << QList<ItemizedRow>{} << "0";
    }
    void itemizedList() {
        QFETCH(QList<ItemizedRow>, rows);
        QFETCH(QString, text);
        const EstimateOutcome o = estimateExpansion(itemized(rows), pipes);
        QCOMPARE(o.kind, Kind::Done);
        QCOMPARE(o.text, text);
    }

    // 16.32539683 is a 1 in radius squared times 22/7, divided by 144 square inches per square
    // foot, times 100 ft and 7.48 gallons per cubic foot. Using pi instead would land outside the
    // 1e-6 allowed.
    void itemizedPipeUsesTwentyTwoSevenths() { QVERIFY(qAbs(itemizedPipeGallons(2, 100) - 16.32539683) < 1e-6); }

    // Each row names the required entry that its mode finds empty. The outcome must be Missing,
    // point at that control and carry no message, so the user sees nothing.
    void emptyRequiredEntriesStopSilently_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("control");
        QTest::newRow("building depth") << int(EstimateMode::Building) << "BldgDepth";
        QTest::newRow("building supply main") << int(EstimateMode::Building) << "PipeIndex";
        QTest::newRow("boiler radiation") << int(EstimateMode::Boiler) << "RadType";
        QTest::newRow("chiller tons") << int(EstimateMode::Chiller) << "ChillerTons";
        QTest::newRow("components boiler") << int(EstimateMode::Components) << "BoilerCapacity";
    }
    void emptyRequiredEntriesStopSilently() {
        QFETCH(int, mode);
        QFETCH(QString, control);
        // Starts from complete building entries. The other modes ignore those fields, and their
        // own entries are all empty, so the row's control is the one reported.
        ExpansionEntries e = building("30", "100", "50");
        if (control == "BldgDepth") e.bldgDepth.clear();
        if (control == "PipeIndex") e.pipeIndex.clear();
        // The table stores the mode as an int, so it is cast back here, after the building fields
        // have been cleared.
        e.mode = EstimateMode(mode);
        const EstimateOutcome o = estimateExpansion(e, pipes);
        QCOMPARE(o.kind, Kind::Missing);
        QCOMPARE(o.control, control);
        QVERIFY(!o.message);
    }

    // Each row must be refused with a message and the control to go back to. An unlisted size gets
    // the list message, text that is not a number gets the numeric message, and a negative length
    // gets the positive-number message.
    void unreadableEntriesAreRefused_data() {
        QTest::addColumn<ExpansionEntries>("entries");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("message");
        const QString pipe = "Please select a value from the list.";
        QTest::newRow("supply main not listed") << building("30", "100", "50", "9 in") << "PipeIndex" << pipe;
        QTest::newRow("dimension not a number") << building("30", "abc", "50") << "BldgWidth"
                                                << "Please enter a valid numeric value!";
        // A size the catalog does not list adds nothing and never takes the diameter of the row before.
        QTest::newRow("itemized size not listed")
            << itemized({{"2 in", "100", "ft"}, {"3 in", "100", "ft"}}) << "lvItemized" << pipe;
        QTest::newRow("itemized capacity not a number") << itemized({{"Boiler", "abc", "gal"}}) << "lvItemized"
                                                        << "Please enter a valid numeric value!";
        // Components entries with a readable boiler volume and a listed size, so the -5 main
        // length is the only entry left to refuse.
        ExpansionEntries c;
        c.mode = EstimateMode::Components;
        c.boilerCapacity = "10";
        c.pipeIndexCom = "1 in";
        c.pipeCapacity = "-5";
        QTest::newRow("negative main length") << c << "PipeCapacity"
                                              << "Please enter a positive number!";
    }
    void unreadableEntriesAreRefused() {
        QFETCH(ExpansionEntries, entries);
        QFETCH(QString, control);
        QFETCH(QString, message);
        const EstimateOutcome o = estimateExpansion(entries, pipes);
        QCOMPARE(o.kind, Kind::Refused);
        QCOMPARE(o.control, control);
        QVERIFY(o.message);
        QCOMPARE(o.message->text, message);
    }

    void thermalEstimate() {
        // The figure adds the water in the pipe to the heater volume: a 0.5 in radius squared
        // times 22/7 / 144 x 50 ft x 7.48 is about 2.04, so 40 gives 42.04.
        QVERIFY(qAbs(thermalGallons(40, 1, 50) - 42.04) < 0.005);
        QCOMPARE(estimateThermal("40", "1 in", "50", pipes).text, QString("42"));
        // A zero length adds nothing, and 1500 is grouped as 1,500.
        QCOMPARE(estimateThermal("1500", "1 in", "0", pipes).text, QString("1,500"));
        // An empty length is Missing, unlike the "0" just above, which counts as zero.
        QCOMPARE(estimateThermal("40", "1 in", "", pipes).kind, Kind::Missing);
        // An unknown size is refused, never counted as an empty pipe.
        const EstimateOutcome o = estimateThermal("40", "7 in", "50", pipes);
        QCOMPARE(o.kind, Kind::Refused);
        QCOMPARE(o.control, QString("PipeIndex"));
    }

    void drawdown() {
        // The drawdown is capacity times run time: 25 x 2 = 50, 12.5 x 1 rounds half to even to
        // 12, and 5000 is printed without a separator.
        QCOMPARE(estimateDrawdown("25", "2").text, QString("50"));
        QCOMPARE(estimateDrawdown("12.5", "1").text, QString("12"));
        QCOMPARE(estimateDrawdown("1000", "5").text, QString("5000"));
        // An empty capacity stops as Missing at PumpCapacity, while unreadable time text is
        // Refused.
        QCOMPARE(estimateDrawdown("", "5").control, QString("PumpCapacity"));
        QCOMPARE(estimateDrawdown("25", "abc").kind, Kind::Refused);
    }

    void catalogPipeFiguresBindTheSize() {
        TestFixture fx(false);
        // The catalog lists "2\" Sch 40" with an inside diameter of 2.067 and a transverse area of
        // 40.27.
        const auto two = catalogPipeFigures("2\" Sch 40");
        QVERIFY(two);
        QCOMPARE(two->insideDiameter, 2.067);
        QCOMPARE(two->transArea, 40.27);
        // Only a size the catalog lists matches: a 9-inch size finds nothing, and neither does a
        // text holding quotes and an OR clause.
        QVERIFY(!catalogPipeFigures("9\" Sch 40"));
        QVERIFY(!catalogPipeFigures("2' OR '1'='1"));
    }

    void metricEntriesOfEachTag_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("boilerCaption");
        // Each tag names a form and, for the expansion estimator, its mode button. Each row gives
        // the metric boxes that tag enables and the caption of the boiler label.
        QTest::newRow("building") << metricCalcTag("frmCalcExpTSF", "bttnBldg")
                                  << QStringList{"txtBldgDepth", "txtBldgHeight", "txtBldgWidth"} << "Boiler";
        // Boiler mode has a tag but no metric boxes, so its entry enables nothing at all.
        QTest::newRow("boiler") << "frmCalcExpTSF-bttnBoiler" << QStringList{} << "Boiler";
        QTest::newRow("chiller") << "frmCalcExpTSF-bttnChiller" << QStringList{"txtChillerTons"} << "Boiler";
        QTest::newRow("components") << "frmCalcExpTSF-bttnComponent"
                                    << QStringList{"txtVolBoiler", "txtVolOthrComp", "txtPipeLength"} << "Boiler";
        // Only the itemized mode relabels the boiler box as Fixture.
        QTest::newRow("itemized") << "frmCalcExpTSF-bttnDetail" << QStringList{"txtPipeLength", "txtVolBoiler"}
                                  << "Fixture";
        QTest::newRow("drawdown") << metricCalcTag("frmCalcHydTSF") << QStringList{"txtPumpCapacity"} << "Boiler";
        QTest::newRow("thermal") << "frmcalcThmTSF" << QStringList{"txtPipeLength", "txtVolWtrHtr"} << "Boiler";
        // Tags are compared with case: "bttnbldg" matches no mode, and an empty tag matches
        // nothing either.
        QTest::newRow("case matters") << "frmCalcExpTSF-bttnbldg" << QStringList{} << "Boiler";
        QTest::newRow("no tag") << "" << QStringList{} << "Boiler";
    }
    void metricEntriesOfEachTag() {
        QFETCH(QString, tag);
        QFETCH(QStringList, boxes);
        QFETCH(QString, boilerCaption);
        // The boxes enabled are exactly those OK transfers, each with its labels.
        const QStringList entries = metricCalcEntries(tag);
        QStringList enabledBoxes, transferred;
        for (const QString& e : entries) {
            // Every entry must be a control the metric dialog knows, and a failure prints the
            // name.
            QVERIFY2(metricCalcControls().contains(e), qPrintable(e));
            if (e.startsWith("txt")) enabledBoxes << e;
        }
        for (const MetricCalcTransfer& t : metricCalcTransfers(tag)) transferred << t.box;
        enabledBoxes.sort();
        transferred.sort();
        boxes.sort();
        QCOMPARE(enabledBoxes, boxes);
        QCOMPARE(transferred, boxes);
        // A tag without boxes enables no control at all, not even a label.
        QCOMPARE(entries.isEmpty(), boxes.isEmpty());
        QCOMPARE(metricBoilerCaption(tag), boilerCaption);
    }

    void metricConversions() {
        TestFixture fx(false);
        using C = MetricConversion;
        // Each conversion is rounded to a whole number: 10, 20 and 30 m are 32.8, 65.6 and 98.4
        // ft, so 33, 66 and 98. 100 t is 110.2 tons and 100 L is 26.4 gal.
        QCOMPARE(convertedMetricText("10", C::MetersToFeet), std::optional<QString>("33"));
        QCOMPARE(convertedMetricText("20", C::MetersToFeet), std::optional<QString>("66"));
        QCOMPARE(convertedMetricText("30", C::MetersToFeet), std::optional<QString>("98"));
        QCOMPARE(convertedMetricText("100", C::MetricTonsToTons), std::optional<QString>("110"));
        QCOMPARE(convertedMetricText("100", C::LitersToGallons), std::optional<QString>("26"));
        QCOMPARE(convertedMetricText("0", C::LitersToGallons), std::optional<QString>("0"));
        // An empty box gives no text at all, so it has nothing to transfer, while "0" converts to
        // "0".
        QCOMPARE(convertedMetricText("", C::LitersToGallons), std::nullopt);
        // Text that is not a number throws platform::Error instead of returning nothing.
        QVERIFY_THROWS_EXCEPTION(platform::Error, convertedMetricText("abc", C::MetersToFeet));
        const QList<MetricCalcTransfer> building = metricCalcTransfers("frmCalcExpTSF-bttnBldg");
        // The building tag's first transfer converts the metric height from metres to feet into
        // the BldgHeight box of frmCalcExpTSF.
        QCOMPARE(building.value(0), (MetricCalcTransfer{"txtBldgHeight", C::MetersToFeet, "frmCalcExpTSF", "BldgHeight"}));
    }
};

BRONTAVIK_TEST_MAIN(EstimatesTest)
#include "estimates_test.moc"
