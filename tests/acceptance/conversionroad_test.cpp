// A plain steel tank converted to a bladder tank, walked as a user walks it: Tasks >
// Convert, the steel tank's size and fill pressure typed, the series, the first option,
// the results, the stored tank of the job "CONVERT" and its sheet. A new expansion job
// is left open at its conditions meanwhile and finished after; each keeps its own tank.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include <QLineEdit>
#include <QSqlRecord>

namespace {

const QList<newtank::Entry> kExpansion{{"cmboFluidType", "Water"}, {"txtTotSysFluid", "800"}, {"txtSOTMin", "40"},
                                       {"txtSOTMax", "180"},       {"txtSOPMin", "12"},       {"txtSOPMax", "30"}};

}  // namespace

class ConversionRoadTest : public QObject {
    Q_OBJECT
private slots:
    void steelTankConvertedWithAnotherJobOpenBeside() {
        TestFixture fx;
        QVERIFY(walk::menu("mnuConvert"));
        QVERIFY(walk::isOpen("frmConvertSteel"));
        QCOMPARE(walk::control<QLineEdit>("frmConvertSteel", "txtAtmPressure")->text(), QString("14.7"));
        QVERIFY(newtank::typeEntries("frmConvertSteel", {{"txtTotSysFluid", "100"}, {"txtSOPMin", "12"}}));

        // A new expansion job, left at its conditions.
        QVERIFY(newtank::startJob("Pine Ridge School", "Lindqvist Engineering"));
        QVERIFY(walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));

        // The conversion goes on: the plain steel series is not offered.
        QVERIFY(walk::activate("frmConvertSteel"));
        QVERIFY(walk::enter("frmConvertSteel", "cmdNext"));
        QVERIFY(walk::isOpen("frmTankSeries"));
        QVERIFY(!walk::window("frmTankSeries")->findChild<QWidget*>("OptRE")->isVisible());
        QVERIFY(walk::click("frmTankSeries", "OptRWE"));
        QVERIFY(walk::enter("frmTankSeries", "cmdNext"));
        QVERIFY(walk::pick("frmtankselection", "lvOptions", 0));
        QVERIFY(walk::enter("frmtankselection", "cmdNext"));
        QVERIFY(walk::isOpen("frmResultsConvert"));
        QCOMPARE(walk::window("frmResultsConvert")->findChild<QLineEdit*>("txtSteelTankVol")->text(),
                 QString("100 gal"));
        QCOMPARE(walk::window("frmResultsConvert")->findChild<QLineEdit*>("txtRequiredAcceptance")->text(),
                 QString("55 gal"));

        // A 100 gal steel tank filled at 12 psig needs 55 gal of bladder tank and acceptance.
        auto converted = newtank::storedTank("CONVERT.1");
        QVERIFY(converted);
        const QString model = platform::textOf(*converted, "ModelNo");
        QVERIFY(model.startsWith("RWE "));
        QCOMPARE(platform::textOf(*converted, "JobID"), QString("CONVERT"));
        QCOMPARE(platform::numberOf(*converted, "RequiredVolume"), 55.0);
        QCOMPARE(platform::numberOf(*converted, "RequiredAcceptance"), 55.0);
        QCOMPARE(platform::numberOf(*converted, "TotSysVolume"), 100.0);
        QCOMPARE(walk::window("frmResultsConvert")->findChild<QLineEdit*>("txtModelNo")->text(), model);

        QVERIFY(walk::press("frmResultsConvert", "bttnPreview"));
        QTRY_COMPARE(newtank::sheetShown(), QStringList({"rptSubmittal1", "CONVERT", model, "1"}));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmReportViewer"));

        // The expansion job is finished after, as its own.
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        const auto expansion = newtank::storedTank("Pine Ridge School.1");
        QVERIFY(expansion);
        QCOMPARE(platform::textOf(*expansion, "JobID"), QString("Pine Ridge School"));
        QCOMPARE(platform::textOf(*expansion, "TankClass"), QString("RME"));
        QCOMPARE(platform::numberOf(*expansion, "TotSysVolume"), 800.0);
        const QString expansionModel = platform::textOf(*expansion, "ModelNo");
        QVERIFY(expansionModel.startsWith("RME "));
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::menu("mnuPrintPreview"));
        QTRY_COMPARE(newtank::sheetShown(), QStringList({"rptSubmittal1", "Pine Ridge School", expansionModel, "1"}));

        QCOMPARE(newtank::tankCount("CONVERT"), 1);
        QCOMPARE(newtank::tankCount("Pine Ridge School"), 1);
        converted = newtank::storedTank("CONVERT.1");
        QCOMPARE(platform::textOf(*converted, "ModelNo"), model);
        QCOMPARE(platform::numberOf(*converted, "TotSysVolume"), 100.0);
        QCOMPARE(fx.prompter().messages(),
                 QStringList({"This engineer is not on file!\n\rAdd it to the Engineer list?"}));
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ConversionRoadTest)
#include "conversionroad_test.moc"
