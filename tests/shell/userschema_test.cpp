// The user file's layout version: the shipped file carries the program's version, an older
// file is brought up to date in one transaction (with made-up versions and steps here, since
// the program has none yet), a newer one is refused untouched, and start-up follows suit.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/ui/form.h"
#include "shell/database.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"
#include "shell/userschema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

using platform::Connection;
using platform::Forms;

namespace {

// Opens a connection on the user file's description; each helper below opens its own, which goes
// away when it leaves scope.
Connection userDb() { return Connection(dbConnection(QStringLiteral("User"))); }

// Writes SQLite's user_version header field, which userFileVersion reads back as the layout
// version.
void setVersion(int v) {
    Connection cn(dbConnection(QStringLiteral("User")));
    cn.exec(QStringLiteral("PRAGMA user_version = %1").arg(v));
}

int version() {
    Connection cn(dbConnection(QStringLiteral("User")));
    return userFileVersion(cn);
}

// SHA-256 of the whole file, used to prove a refused file is byte-for-byte unchanged; a file that
// cannot be opened hashes to an empty array.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool hasColumn(const QString& table, const QString& column) {
    Connection cn(dbConnection(QStringLiteral("User")));
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?"), {table, column})
               .toInt() == 1;
}

// Made-up later layouts: version 2 adds a column to the jobs, version 3 a table.
std::vector<UserSchemaStep> madeUpSteps(bool thirdFails = false) {
    // Each step is keyed by the version it starts from: step 1 takes a file to version 2, step 2
    // takes it to 3, and no step starts from 3.
    return {
        {1, [](Connection& cn) { cn.exec(QStringLiteral("ALTER TABLE tblJobHeader ADD COLUMN Notes VARCHAR(255)")); }},
        {2,
         [thirdFails](Connection& cn) {
             cn.exec(QStringLiteral("CREATE TABLE tblNotes (JobID VARCHAR(50), Note VARCHAR(255))"));
             // With thirdFails the second step writes to a table that does not exist, so it throws
             // after tblNotes has already been created.
             if (thirdFails) cn.exec(QStringLiteral("INSERT INTO tblNoSuchTable VALUES (1)"));
         }},
    };
}

}  // namespace

class UserSchemaTest : public QObject {
    Q_OBJECT
private slots:
    void shippedFileCarriesTheProgramsVersion() {
        TestFixture fx(false);
        QCOMPARE(version(), kUserSchemaVersion);
        Connection cn = userDb();
        QCOMPARE(upgradeUserFile(cn), kUserSchemaVersion);  // current: nothing to do
    }

    void olderFileIsUpgradedStepByStepKeepingTheJobs_data() {
        QTest::addColumn<int>("from");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2") << 2;
        // Version 0 is upgraded like version 1, so both steps run.
        QTest::newRow("version 0 (before the version was kept)") << 0;
    }
    void olderFileIsUpgradedStepByStepKeepingTheJobs() {
        QFETCH(int, from);
        TestFixture fx(false);
        {
            Connection cn = userDb();
            // The apostrophe in the ID checks that bound values survive the upgrade intact.
            cn.exec(QStringLiteral("INSERT INTO tblJobHeader (JobID, Engineer) VALUES (?, ?)"), {"O'Hare", "Lindqvist"});
            // A version-2 file already has the Notes column; running step 1 again would fail on
            // the existing column, so this row also proves that only step 2 runs.
            if (from == 2) cn.exec(QStringLiteral("ALTER TABLE tblJobHeader ADD COLUMN Notes VARCHAR(255)"));
        }
        setVersion(from);
        Connection cn = userDb();
        // upgradeUserFile returns the version it found, not the one it reached.
        QCOMPARE(upgradeUserFile(cn, 3, madeUpSteps()), from);
        // Closed before version() and hasColumn, which open connections of their own.
        cn.close();
        QCOMPARE(version(), 3);
        QVERIFY(hasColumn("tblJobHeader", "Notes"));
        QVERIFY(hasColumn("tblNotes", "Note"));
        Connection check = userDb();
        // The lookup is written in a different letter case from the stored ID and still finds the
        // row, so the upgrade keeps that matching as well as the data.
        QCOMPARE(check.scalar(QStringLiteral("SELECT Engineer FROM tblJobHeader WHERE JobID = ?"), {"o'hare"}).toString(),
                 QString("Lindqvist"));
    }

    void failingOrMissingStepLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("thirdFails");
        QTest::addColumn<int>("target");
        // The first row fails inside step 2; in the second, steps 1 and 2 succeed and then no step
        // leads on from 3.
        QTest::newRow("second step fails") << true << 3;
        QTest::newRow("no step leads to version 4") << false << 4;
    }
    void failingOrMissingStepLeavesTheFileAsItWas() {
        QFETCH(bool, thirdFails);
        QFETCH(int, target);
        TestFixture fx(false);
        Connection cn = userDb();
        try {
            upgradeUserFile(cn, target, madeUpSteps(thirdFails));
            QFAIL("the upgrade should fail");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), kErrUserFileUpgrade);
            QVERIFY2(e.description().contains("could not be brought from data version 1 to"), qPrintable(e.description()));
        }
        cn.close();
        // The version read back is still the fixture's starting version, 1.
        QCOMPARE(version(), 1);
        QVERIFY(!hasColumn("tblJobHeader", "Notes"));  // the first step went back too
        QVERIFY(!hasColumn("tblNotes", "Note"));
    }

    void versionZeroNeedsTheFirstLayoutsTables() {
        TestFixture fx(false);
        {
            Connection cn = userDb();
            // Without tblSchedule, a version-0 file does not match the first layout and cannot be
            // upgraded as version 1.
            cn.exec(QStringLiteral("DROP TABLE tblSchedule"));
        }
        setVersion(0);
        Connection cn = userDb();
        try {
            upgradeUserFile(cn);
            QFAIL("a version-0 file without tblSchedule is not the first layout");
        } catch (const platform::Error& e) {
            // This is reported as an open failure naming the missing table, not as an upgrade
            // error.
            QCOMPARE(e.number(), platform::kErrDbOpen);
            QVERIFY(e.description().contains("tblSchedule"));
        }
        cn.close();
        QCOMPARE(version(), 0);
    }

    void newerFileIsRefusedAndNotTouched() {
        TestFixture fx(false);
        // One past the program's version is the smallest version the program must refuse.
        setVersion(kUserSchemaVersion + 1);
        const QByteArray before = fileHash(fx.userDb());
        Connection cn = userDb();
        try {
            upgradeUserFile(cn);
            QFAIL("a newer file must be refused");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), kErrUserFileTooNew);
            QVERIFY(e.description().contains("saved by a newer version of Brontavik"));
        }
        cn.close();
        // The identical hash shows the refusal wrote nothing, not even a version stamp.
        QCOMPARE(fileHash(fx.userDb()), before);
    }

    void startUpRefusesANewerFileWithAMessageAndEnds() {
        TestFixture fx(false);
        setVersion(kUserSchemaVersion + 1);
        const QByteArray before = fileHash(fx.userDb());
        const QDateTime modified = QFileInfo(fx.userDb()).lastModified();
        frmSplash& s = Forms::get<frmSplash>();
        s.Load();
        // Load followed by the timer tick runs start-up as the splash window does; the user file
        // is opened there.
        s.Timer1_Timer();
        // Exactly one prompt: the critical message, with no error window or path window after it.
        QCOMPARE(fx.prompter().prompts.size(), 1);
        const RecordedPrompt& p = fx.prompter().prompts.first();
        QCOMPARE(p.icon, platform::MsgIcon::Critical);
        QCOMPARE(p.title, QString("Brontavik"));
        QVERIFY2(p.text.contains(QString("data version %1;").arg(kUserSchemaVersion + 1)), qPrintable(p.text));
        QVERIFY(p.text.contains("It has not been changed."));
        // End is called once and nothing is left open: the splash is unloaded and the main window
        // is not shown.
        QCOMPARE(fx.endCalls(), 1);
        QVERIFY(!s.isLoaded());
        QVERIFY(!BrontavikMain::instance() || !BrontavikMain::instance()->isVisible());
        const platform::Form* err = Forms::find(QStringLiteral("frmError"));
        QVERIFY(!err || !err->isLoaded());
        const platform::Form* path = Forms::find(QStringLiteral("frmDatabasePath"));
        QVERIFY(!path || !path->isLoaded());
        QCOMPARE(fileHash(fx.userDb()), before);
        // The modification time is checked as well as the hash, so even a rewrite of the same
        // bytes would show.
        QCOMPARE(QFileInfo(fx.userDb()).lastModified(), modified);
    }

    void startUpStampsAFileFromBeforeTheVersion() {
        TestFixture fx(false);
        {  // the first-run window opens, and asks nothing
            platform::Connection cn(platform::DbDescription{fx.userDb()});
            cn.exec("UPDATE tblFirstTime SET \"Convert\" = 1");
        }
        // A file from before the version was kept reads as 0.
        setVersion(0);
        frmSplash& s = Forms::get<frmSplash>();
        s.Load();
        s.Timer1_Timer();
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QVERIFY(fx.errorReports().isEmpty());
        // Start-up stamps the current version onto a file it accepts.
        QCOMPARE(version(), kUserSchemaVersion);
    }

    void pathWindowRefusesANewerFile() {
        TestFixture fx(false);
        setVersion(kUserSchemaVersion + 1);
        // The path check also reads the version in the given folder, and turns the refusal into
        // its message followed by the request for another location.
        const DatabasePathCheck check = checkDatabasePath(fx.dataDir());
        QVERIFY(!check.ok());
        QVERIFY2(check.message.contains("saved by a newer version of Brontavik"), qPrintable(check.message));
        QVERIFY(check.message.endsWith("Please indicate location of database."));
    }
};

BRONTAVIK_TEST_MAIN(UserSchemaTest)
#include "userschema_test.moc"
