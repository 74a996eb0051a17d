// A results window shows what its tank holds on file now. Each of the three results windows
// is left open, with the engineer list opened over it, while its tank is opened again for
// editing and changed: its conditions stored and the series cancelled, or on to another
// option (another series, another row of the options and Previous, which stores it). The
// results window behind then shows every box as a fresh opening for that tank would, but
// for what the user typed into it (the shock arrestor's per tank volume), which stays; and
// so it does when it comes to the front after another program changed the tank.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include "selection/conversionresults.h"
#include "selection/resultsview.h"
#include "selection/resultzqtview.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QList<newtank::Entry> kExpansion = {
    {"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}};
const QList<newtank::Entry> kShock = {{"PipeIndex", "2\" Sch 40"}, {"PipeLength", "100"},    {"FlowRate", "50"},
                                      {"FlowPressure", "40"},      {"StaticPressure", "60"}, {"ShockPressure", "150"}};

// The texts of a window's boxes, by box name.
QMap<QString, QString> shownTexts(const QString& window, const QStringList& boxes) {
    QMap<QString, QString> out;
    platform::Form* f = walk::window(window);
    for (const QString& name : boxes) {
        if (!f) break;
        if (auto* box = f->findChild<QLineEdit*>(name))
            out[name] = box->text();
        else if (auto* text = f->findChild<QPlainTextEdit*>(name))
            out[name] = text->toPlainText();
    }
    return out;
}

// What a fresh opening of the window shows for the tank as the user file holds it now.
QMap<QString, QString> textsOnFile(const QString& window, const QString& job, const QString& tank) {
    if (window == QLatin1String("frmResultZQT")) return selection::loadResultZQTView(tank, job).texts;
    const selection::ResultsView results = selection::loadResultsView(tank, job);
    if (window == QLatin1String("frmResultsConvert")) return selection::conversionResultsView(results).texts;
    return results.texts;
}

// On the tank selection: an option of another model than the tank holds picked, then
// Previous, which stores it.
bool anotherModelStoredByPrevious(const QString& tank) {
    const QString stored = platform::textOf(*newtank::storedTank(tank), "ModelNo");
    const QStringList models = walk::rows("frmtankselection", "lvOptions", 1);
    int other = 0;
    while (other < models.size() && models[other] == stored) ++other;
    return other < models.size() && walk::pick("frmtankselection", "lvOptions", other) &&
           walk::click("frmtankselection", "cmdPrevious") && !walk::isOpen("frmtankselection");
}

// The roads the tank is changed by while its results window stays open: only its conditions
// (the series then cancelled), or on to another option.
enum class Road { ExpansionConditions, Expansion, ShockArrestor, Conversion };

// The first road, to the tank's results window.
bool toResults(Road road) {
    switch (road) {
        case Road::ExpansionConditions:
        case Road::Expansion:
            return newtank::startJob("J1", "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP") &&
                   newtank::typeEntries("frmJobConditions", kExpansion) &&
                   newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults");
        case Road::ShockArrestor:
            return newtank::startJob("J2", "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdZQT") &&
                   newtank::typeEntries("frmJobConditionsZQT", kShock) &&
                   newtank::conditionsToResults("frmJobConditionsZQT", "", "frmResultZQT");
        case Road::Conversion:
            return walk::menu("mnuConvert") &&
                   newtank::typeEntries("frmConvertSteel", {{"txtTotSysFluid", "100"}, {"txtSOPMin", "47.53"}}) &&
                   walk::enter("frmConvertSteel", "cmdNext") && newtank::seriesToResults("OptRME", "frmResultsConvert");
    }
    return false;
}

// The second road: the tank opened again for editing and given another option, its
// results window left open.
bool changeTank(Road road, const QString& tank) {
    switch (road) {
        case Road::ExpansionConditions:
            return newtank::editTank("J1", "J1.1", "frmJobConditions") &&
                   walk::type("frmJobConditions", "txtTotSysFluid", "700") &&
                   walk::enter("frmJobConditions", "cmdNext") && walk::click("frmTankSeries", "cmdCancel") &&
                   !walk::isOpen("frmTankSeries");
        case Road::Expansion:
            return newtank::editTank("J1", "J1.1", "frmJobConditions") &&
                   walk::type("frmJobConditions", "txtTotSysFluid", "700") &&
                   walk::enter("frmJobConditions", "cmdNext") && walk::click("frmTankSeries", "OptRWE") &&
                   walk::enter("frmTankSeries", "cmdNext") && anotherModelStoredByPrevious(tank) &&
                   walk::isOpen("frmTankSeries");
        case Road::ShockArrestor:
            return newtank::editTank("J2", "J2.1", "frmJobConditionsZQT") &&
                   walk::type("frmJobConditionsZQT", "PipeLength", "500") &&
                   walk::type("frmJobConditionsZQT", "FlowRate", "150") &&
                   walk::enter("frmJobConditionsZQT", "cmdNext") && anotherModelStoredByPrevious(tank) &&
                   walk::isOpen("frmJobConditionsZQT");
        case Road::Conversion:
            return newtank::editTank("CONVERT", "CONVERT.1", "frmConvertSteel") &&
                   walk::enter("frmConvertSteel", "cmdNext") && walk::click("frmTankSeries", "OptRWE") &&
                   walk::enter("frmTankSeries", "cmdNext") && anotherModelStoredByPrevious(tank) &&
                   walk::isOpen("frmTankSeries");
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Road)

class ResultsOfNowTest : public QObject {
    Q_OBJECT
private slots:
    void resultsWindowShowsItsTankAsOnFile_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("typedVolume");  // typed into the per tank volume, when anything
        // clang-format off
        QTest::newRow("results, conditions changed") << Road::ExpansionConditions << "frmResults" << "J1" << "";
        QTest::newRow("results, conditions and series changed") << Road::Expansion << "frmResults" << "J1" << "";
        QTest::newRow("shock arrestor results, another option") << Road::ShockArrestor << "frmResultZQT" << "J2" << "";
        QTest::newRow("shock arrestor results, a volume typed")
            << Road::ShockArrestor << "frmResultZQT" << "J2" << "12,345 gal";
        QTest::newRow("conversion results, series changed") << Road::Conversion << "frmResultsConvert" << "CONVERT" << "";
        // clang-format on
    }
    void resultsWindowShowsItsTankAsOnFile() {
        QFETCH(Road, road);
        QFETCH(QString, window);
        QFETCH(QString, job);
        QFETCH(QString, typedVolume);
        TestFixture fx;
        const QString tank = job + ".1";
        QVERIFY(toResults(road));
        const QStringList boxes = textsOnFile(window, job, tank).keys();
        const QMap<QString, QString> before = shownTexts(window, boxes);
        QCOMPARE(before, textsOnFile(window, job, tank));
        if (!typedVolume.isEmpty()) QVERIFY(walk::type(window, "TankVolume", typedVolume));
        // Another window opened since stays over the results window while the tank is edited.
        QVERIFY(walk::menu("mnuEngineers") && walk::isOpen("frmEngContMaster"));

        QVERIFY(changeTank(road, tank));
        QVERIFY(walk::isOpen(window));
        QMap<QString, QString> onFile = textsOnFile(window, job, tank);
        QVERIFY(onFile != before);
        if (!typedVolume.isEmpty()) onFile["TankVolume"] = typedVolume;

        // Behind the step's window, it shows the tank as stored now.
        QVERIFY(walk::activeWindow() != window);
        QCOMPARE(shownTexts(window, boxes), onFile);

        // Changed by another program meanwhile, the tank is shown anew when the window comes
        // to the front.
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("UPDATE tblJobData SET Qty = 4 WHERE TankID = ?", {tank});
        }
        onFile = textsOnFile(window, job, tank);
        if (!typedVolume.isEmpty()) onFile["TankVolume"] = typedVolume;
        QVERIFY(shownTexts(window, boxes) != onFile);
        QVERIFY(walk::activate(window));
        QCOMPARE(shownTexts(window, boxes), onFile);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }
};

BRONTAVIK_TEST_MAIN(ResultsOfNowTest)
#include "resultsofnow_test.moc"
