/*
 * Checks JobConditionsStore against the user database: insert, then read back through both raw SQL
 * and load, update, tankExists, and defaultAtmPressure. Missing or NULL values are expected to
 * come back as empty optionals.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/database.h"
#include "sizing/jobconditionsstore.h"

using platform::Connection;
using sizing::ConditionsValues;
using sizing::JobConditionsStore;

class JobConditionsStoreTest : public QObject {
    Q_OBJECT
private slots:
    // The tank ID with an apostrophe exercises quoting. The raw lookup by "o'hare.3" finds the
    // row, so TankID matching ignores case, and DateCreated is stored as ISO text.
    void conditionsRoundTripWithApostrophe() {
        TestFixture fx(false);
        // The fields go in this order: atmospheric pressure 14.2, SOPMin 12, SOPMax 30, SOTMin
        // 40.5, SOTMax 180, fluid, and system volume 1250, as the load checks confirm.
        const ConditionsValues v{14.2, 12, 30, 40.5, 180, "Propylene Glycol 30%", 1250};
        JobConditionsStore().insert(3, "O'Hare.3", "O'Hare", QDateTime(QDate(2024, 1, 2), QTime(8, 0)), v);
        {
            Connection cn(dbConnection("User"));
            const auto row =
                cn.first("SELECT TankNo, JobID, DateCreated FROM tblJobData WHERE TankID = ?", {"o'hare.3"});
            QVERIFY(row);
            QCOMPARE(row->value("TankNo").toInt(), 3);
            QCOMPARE(row->value("JobID").toString(), QString("O'Hare"));
            QCOMPARE(row->value("DateCreated").toString(), QString("2024-01-02T08:00:00"));
        }
        JobConditionsStore store;
        QVERIFY(store.tankExists("O'Hare.3"));
        const auto back = store.load("O'Hare.3");
        QVERIFY(back);
        QCOMPARE(*back->atmPressure, 14.2);
        QCOMPARE(*back->sopMin, 12.0);
        QCOMPARE(*back->sopMax, 30.0);
        QCOMPARE(*back->sotMin, 40.5);
        QCOMPARE(*back->sotMax, 180.0);
        QCOMPARE(*back->totSysVolume, 1250.0);
        QCOMPARE(back->fluid, QString("Propylene Glycol 30%"));

        ConditionsValues changed = v;
        changed.sotMax = 200;
        store.update("O'Hare.3", changed);
        QCOMPARE(*store.load("O'Hare.3")->sotMax, 200.0);
        // An update of a tank that is gone makes no row.
        store.update("O'Hare.4", changed);
        QVERIFY(!store.tankExists("O'Hare.4"));
        QVERIFY(!store.load("O'Hare.4"));
    }

    // NULL columns load as empty optionals, while a stored 0 is a value. defaultAtmPressure stays
    // empty until tblUser has a row with DefaultPSIa set.
    void neverStoredFieldsReadAsNothing() {
        TestFixture fx(false);
        {
            Connection cn(dbConnection("User"));
            cn.exec(
                "INSERT INTO tblJobData (TankID, JobID, TankNo, SOTMin, SOTMax, AtmPressure) "
                "VALUES (?, ?, ?, ?, NULL, NULL)",
                {"A.1", "A", 1, 0});
        }
        JobConditionsStore store;
        const auto row = store.load("A.1");
        QVERIFY(row);
        QCOMPARE(row->sotMin, std::optional<double>(0.0));  // a stored 0 is a value
        QVERIFY(!row->sotMax);
        QVERIFY(!row->atmPressure);
        QVERIFY(row->fluid.isEmpty());
        // No user row, then a user row without a default pressure, then one with it.
        QVERIFY(!store.defaultAtmPressure());
        {
            Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblUser (DefaultEngineer, DefaultPSIa) VALUES (?, NULL)", {"E"});
        }
        QVERIFY(!store.defaultAtmPressure());
        {
            Connection cn(dbConnection("User"));
            cn.exec("UPDATE tblUser SET DefaultPSIa = ?", {13.9});
        }
        QCOMPARE(store.defaultAtmPressure(), std::optional<double>(13.9));
    }
};

BRONTAVIK_TEST_MAIN(JobConditionsStoreTest)
#include "jobconditionsstore_test.moc"
