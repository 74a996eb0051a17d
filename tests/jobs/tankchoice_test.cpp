/*
 * Checks the rules that choose a tank's class and input window, the catalog lookups behind them,
 * and the store calls that list and delete tanks and jobs. The routing rows call routeForTank
 * directly with application codes and need no database. The other slots start a TestFixture and
 * seed rows through addTank. Each seeding Connection lives in an inner block, so it is gone before
 * the code under test runs. Job and tank IDs with apostrophes, typed in another case, are used to
 * show how IDs are matched.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/tankchoicerules.h"
#include "jobs/tankstore.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using platform::Connection;

namespace {
// A null pointer gives nullopt, which is how the table rows write "no application". An empty
// string "" still gives a present, empty QString.
std::optional<QString> opt(const char* s) {
    return s ? std::optional<QString>(QString::fromLatin1(s)) : std::nullopt;
}

// TankNo is always 1 and the creation time is fixed. Model, series and qty are QVariants, so a row
// can pass default QVariants for columns left empty, as the second O'Neil tank does.
void addTank(Connection& cn, const char* job, const char* tank, QVariant model, QVariant series, QVariant qty = 1) {
    cn.exec(
        "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass, Qty, DateCreated) "
        "VALUES (?, ?, 1, ?, ?, ?, '2024-03-05T09:30:00')",
        {QString::fromLatin1(tank), QString::fromLatin1(job), model, series, qty});
}
}  // namespace

class TankChoiceTest : public QObject {
    Q_OBJECT
private slots:
    // The model's application first, then the stored series', then an expansion tank.
    void routing_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<std::optional<QString>>("modelApp");
        QTest::addColumn<std::optional<QString>>("seriesApp");
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("window");
        // The thermal row gives both a model and a series code and expects thermal, so the model's
        // application wins over the series'.
        QTest::newRow("expansion") << "J" << opt("EXP") << opt(nullptr) << AppNameExpansion() << "frmJobConditions";
        QTest::newRow("thermal") << "J" << opt("THM") << opt("EXP") << AppNameThermal() << "frmJobConditions";
        QTest::newRow("hydro") << "J" << opt("HYD") << opt(nullptr) << AppNameHydro() << "frmJobConditions";
        QTest::newRow("glycol") << "J" << opt("GMP") << opt(nullptr) << AppNameGlycol() << "frmGMPSelect";
        QTest::newRow("shock") << "J" << opt("ZQT") << opt(nullptr) << AppNameShock() << "frmJobConditionsZQT";
        QTest::newRow("no model: series")
            << "J" << opt(nullptr) << opt("THM") << AppNameThermal() << "frmJobConditions";
        QTest::newRow("no model: shock series")
            << "J" << opt(nullptr) << opt("ZQT") << AppNameShock() << "frmJobConditionsZQT";
        // XYZ is no known application, so the series' HYD decides.
        QTest::newRow("unknown app code: series")
            << "J" << opt("XYZ") << opt("HYD") << AppNameHydro() << "frmJobConditions";
        QTest::newRow("nothing known: expansion")
            << "J" << opt(nullptr) << opt(nullptr) << AppNameExpansion() << "frmJobConditions";
        // The conversion job keeps the class from the model but changes the window.
        QTest::newRow("conversion job") << "CONVERT" << opt("EXP") << opt(nullptr) << AppNameExpansion()
                                        << "frmConvertSteel";
        // The lower-case "convert" gets the ordinary shock window, so the job ID only sends a tank
        // to the conversion window when it is in capitals.
        QTest::newRow("conversion word in lower case")
            << "convert" << opt("ZQT") << opt(nullptr) << AppNameShock() << "frmJobConditionsZQT";
    }
    void routing() {
        QFETCH(QString, job);
        QFETCH(std::optional<QString>, modelApp);
        QFETCH(std::optional<QString>, seriesApp);
        QFETCH(QString, tankClass);
        QFETCH(QString, window);
        const auto r = jobs::routeForTank(job, modelApp, seriesApp);
        QCOMPARE(r.tankClass, tankClass);
        QCOMPARE(r.window, window);
    }

    void addNewOnTheConversionJob() {
        QCOMPARE(jobs::addNewWindow("CONVERT"), QString("frmConvertSteel"));
        // Only "CONVERT" in capitals counts as the conversion job; "Convert" gets the ordinary
        // class selection.
        QCOMPARE(jobs::addNewWindow("Convert"), QString("frmClassSelect"));
        QCOMPARE(jobs::addNewWindow("Tower"), QString("frmClassSelect"));
    }

    // The catalog lookups behind the routing, on the shipped catalog.
    void catalogApplications() {
        TestFixture fx(false);
        Connection cat(dbConnection("Catalog"));
        // Any catalog model whose App is THM will do, so the check does not depend on one model
        // name. The isEmpty check fails plainly if the catalog has none.
        const QString model = cat.scalar("SELECT ModelDscrptn FROM tblModelMaster WHERE App = 'THM'").toString();
        QVERIFY(!model.isEmpty());
        QCOMPARE(jobs::applicationOfModel(model), opt("THM"));
        QCOMPARE(jobs::applicationOfModel("NO SUCH MODEL"), opt(nullptr));
        QCOMPARE(jobs::applicationOfModel(""), opt(nullptr));
        // A series maps to an application code that can differ from itself: KQE gives HYD and GMPJ
        // gives GMP, while ZQT maps to ZQT.
        QCOMPARE(jobs::applicationOfSeries("KQE"), opt("HYD"));
        QCOMPARE(jobs::applicationOfSeries("ZQT"), opt("ZQT"));
        QCOMPARE(jobs::applicationOfSeries("GMPJ"), opt("GMP"));
        QCOMPARE(jobs::applicationOfSeries(""), opt(nullptr));
    }

    // Tanks left without a model or quantity are listed like any other.
    void tanksOfJob() {
        TestFixture fx(false);
        {
            Connection cn(dbConnection("User"));
            addTank(cn, "O'Neil", "O'Neil-1", "AX-15", "R", 2);
            addTank(cn, "O'Neil", "O'Neil-2", QVariant(), QVariant(), QVariant());
            addTank(cn, "Other", "Other-1", "AX-15", "R");
        }
        // The lower-case "o'neil" still finds both O'Neil tanks and none of Other's. The integer
        // qty 2 comes back as the text "2".
        const auto tanks = jobs::tanksOfJob("o'neil");
        QCOMPARE(tanks.size(), 2);
        QCOMPARE(tanks[0].tankId, QString("O'Neil-1"));
        QCOMPARE(tanks[0].qty, QString("2"));
        QCOMPARE(tanks[0].modelNo, QString("AX-15"));
        QCOMPARE(tanks[0].series, QString("R"));
        QCOMPARE(tanks[1].modelNo, QString());
        QCOMPARE(tanks[1].qty, QString());
        QVERIFY(jobs::tanksOfJob("Nobody").isEmpty());
    }

    // A whole job goes with its tanks; chosen tanks go alone and leave the header.
    void deletion() {
        TestFixture fx(false);
        {
            Connection cn(dbConnection("User"));
            for (const char* job : {"D'Arcy", "Keep"})
                cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {QString::fromLatin1(job)});
            addTank(cn, "D'Arcy", "D'Arcy-1", "M", "R");
            addTank(cn, "D'Arcy", "D'Arcy-2", "M", "R");
            addTank(cn, "D'Arcy", "D'Arcy-3", "M", "R");
            addTank(cn, "Keep", "Keep-1", "M", "R");
        }
        // "d'arcy-3" in lower case still removes D'Arcy-3, so one D'Arcy tank is left.
        jobs::deleteTanks({"D'Arcy-1", "d'arcy-3"});
        QCOMPARE(jobs::tanksOfJob("D'Arcy").size(), 1);
        // Removing the last tank leaves the job header in place; only deleteJob removes it.
        jobs::deleteTanks({"D'Arcy-2"});
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {"D'Arcy"}).toInt(), 1);
        jobs::deleteJob("d'arcy");
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {"D'Arcy"}).toInt(), 0);
        // Keep's header and its one tank are untouched by both D'Arcy deletions.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobData").toInt(), 1);
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 1);
    }

    // A failure on the way removes nothing: the tanks stay when the header cannot go.
    void deleteJobIsOneTransaction() {
        TestFixture fx(false);
        {
            Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblJobHeader (JobID) VALUES ('T')");
            addTank(cn, "T", "T-1", "M", "R");
            // The trigger makes deleting any header row fail. For the tank to still be listed
            // afterwards, the tank delete must be rolled back together with the failed header
            // delete.
            cn.exec("CREATE TRIGGER keepHeader BEFORE DELETE ON tblJobHeader BEGIN SELECT RAISE(ABORT, 'kept'); END");
        }
        QVERIFY_THROWS_EXCEPTION(platform::Error, jobs::deleteJob("T"));
        QCOMPARE(jobs::tanksOfJob("T").size(), 1);
    }
};

BRONTAVIK_TEST_MAIN(TankChoiceTest)
#include "tankchoice_test.moc"
