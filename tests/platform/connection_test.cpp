/*
 * Checks platform::Connection on the files that TestFixture builds for each slot. It covers how
 * opens fail, the read-only catalog, and how connections are kept per file, mode and thread and
 * closed again. It also covers how Transaction objects nest on a shared connection, and how SQLite
 * is made to match Jet: keys and LIKE without case, dates compared by day, numeric defaults. The
 * rest covers defined column sizes, how dbConnection picks a file from the registry, SqlQuote, the
 * busy timeout and the in-use error, and provisioning a first data folder. openError turns a
 * failing open into its error number, so each case is one comparison.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/database.h"
#include "shell/provisioning.h"
#include "shell/registrycontext.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <optional>
#include <thread>

using platform::Connection;
using platform::DbDescription;
using platform::Error;

namespace {
// Returns the number of the Error the constructor throws, or 0 when the file opens.
qint32 openError(const DbDescription& d) {
    try {
        Connection c(d);
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void openFailuresCarryTheStartupNumber() {
        TestFixture fx;
        // The file sits in a folder that does not exist, so the open must fail without creating
        // the folder or the file.
        const QString missing = fx.path("nowhere/brontavikuserdata.db");
        QCOMPARE(openError({missing, false, {}}), platform::kErrDbOpen);
        QVERIFY(!QFileInfo::exists(missing));  // never created
        QVERIFY(!QFileInfo::exists(fx.path("nowhere")));
        QCOMPARE(openError({QString(), false, {}}), platform::kErrDbOpen);
        // A folder path and a file of non-database bytes both fail the same way as a missing path.
        QCOMPARE(openError({fx.dataDir(), false, {}}), platform::kErrDbOpen);  // a folder
        QFile junk(fx.path("junk.db"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        QCOMPARE(openError({fx.path("junk.db"), false, {}}), platform::kErrDbOpen);
        // The catalog is not the user file: its tables are checked.
        QCOMPARE(openError(DbDescription{fx.catalogDb(), false, {"tblJobHeader"}}), platform::kErrDbOpen);
        // The fixture's user file opens cleanly, so the failures above come from the paths alone.
        QCOMPARE(openError(dbConnection("User")), 0);
    }

    void catalogIsReadOnly() {
        TestFixture fx;
        Connection cn(dbConnection("Sys"));
        QVERIFY(cn.description().readOnly);
        QVERIFY_THROWS_EXCEPTION(Error, cn.exec("DELETE FROM tblAppMaster"));
        QVERIFY(cn.scalar("SELECT COUNT(*) FROM tblAppMaster").toInt() > 0);
    }

    // A failing statement inside a transaction must leave nothing locked or open behind it.
    void closedOnEveryPath() {
        TestFixture fx;
        QString name;
        try {
            Connection cn(dbConnection("User"));
            name = cn.database().connectionName();
            platform::Transaction t(cn);
            // This row lies inside the transaction and must vanish when the error unwinds it.
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Never Stored"});
            cn.exec("SELECT nothing FROM nowhere");
        } catch (const Error& e) {
            // A bad statement on an open file is a generic database error, not an open error.
            QCOMPARE(e.number(), platform::kErrDbGeneric);
        }
        QVERIFY(!name.isEmpty());
        // The SQLite connection is kept for the next procedure, holding nothing: the
        // transaction is rolled back and another program can lock the file at once.
        QVERIFY(QSqlDatabase::contains(name));
        {
            // An exclusive lock taken right after the error proves the kept connection holds no
            // lock or open transaction.
            ExclusiveLock lock(fx.userDb());
            QVERIFY(lock.held());
        }
        // The insert before the error was rolled back.
        QCOMPARE(Connection(dbConnection("User")).scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);
        // With no argument, every kept connection is closed and removed from Qt's list.
        platform::closeKeptConnections();
        QVERIFY(!QSqlDatabase::contains(name));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QCOMPARE(platform::keptConnectionCount(), 0);
    }

    void keptConnectionServesTheSameFileOnly() {
        TestFixture fx;
        // The connection name shows which kept connection served a description: the same file and
        // mode reuse one, while another file or read-only mode gets its own.
        const auto nameOf = [](const DbDescription& d) { return Connection(d).database().connectionName(); };
        const QString user = nameOf(dbConnection("User"));
        QCOMPARE(nameOf(dbConnection("User")), user);
        QVERIFY(nameOf(dbConnection("Sys")) != user);
        QVERIFY(nameOf(DbDescription{fx.userDb(), true, {}}) != user);  // another mode

        // The file replaced under the same path: the next open reads the new one.
        const QString other = fx.path("other.db");
        QVERIFY(QFile::copy(fx.userDb(), other));
        Connection(DbDescription{other, false, {}}).exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Moved In"});
        // The copy's kept connection is closed first so the file can be renamed over the user
        // file.
        platform::closeKeptConnections(other);
        QVERIFY(QFile::remove(fx.userDb()));
        QVERIFY(QFile::rename(other, fx.userDb()));
        Connection again(dbConnection("User"));
        // The replaced file gets a new connection, not the one kept for the old file, and it sees
        // the row written to the copy.
        QVERIFY(again.database().connectionName() != user);
        QCOMPARE(again.scalar("SELECT fldName FROM tblEngineer").toString(), QString("Moved In"));

        // Another data folder, as the next test or the database-path window gives: its own file.
        TestFixture fy;
        // The second fixture points dbConnection at its own folder, so this opens that empty file.
        Connection elsewhere(dbConnection("User"));
        QCOMPARE(elsewhere.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);

        // A file that is no database any more is reported as before, and let go.
        again.close();
        QFile junk(fx.userDb());
        QVERIFY(junk.open(QIODevice::WriteOnly));  // the same file, overwritten in place
        junk.write(QByteArray(8192, 'x'));
        junk.close();
        QCOMPARE(openError(DbDescription{fx.userDb(), false, {}}), platform::kErrDbOpen);
    }

    // Connections to the same file on one thread share the kept connection, so an inner
    // Transaction nests inside the outer one.
    void transactionsOfNestedProceduresNest() {
        TestFixture fx;
        const auto count = [] {
            return Connection(dbConnection("User")).scalar("SELECT COUNT(*) FROM tblEngineer").toInt();
        };
        const auto add = [](Connection& cn, const QString& name) {
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {name});
        };
        {  // the inner procedure's rollback undoes its own rows only
            Connection outer(dbConnection("User"));
            platform::Transaction t(outer);
            add(outer, "Outer");
            {
                Connection inner(dbConnection("User"));
                platform::Transaction ti(inner);
                add(inner, "Inner");
            }
            // The inner scope ended without commit, so only its row is gone and the outer row is
            // still visible.
            QCOMPARE(outer.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 1);
            t.commit();
        }
        QCOMPARE(count(), 1);
        {  // the outer rollback undoes what the inner one committed inside it
            Connection outer(dbConnection("User"));
            platform::Transaction t(outer);
            add(outer, "Outer 2");
            Connection inner(dbConnection("User"));
            platform::Transaction ti(inner);
            add(inner, "Inner 2");
            // The inner commit only closes the nested level, so the outer transaction, destroyed
            // without commit, undoes both rows.
            ti.commit();
        }
        QCOMPARE(count(), 1);
        {  // and both commits store both
            Connection outer(dbConnection("User"));
            platform::Transaction t(outer);
            add(outer, "Outer 3");
            {
                Connection inner(dbConnection("User"));
                platform::Transaction ti(inner);
                add(inner, "Inner 3");
                ti.commit();
            }
            t.commit();
        }
        // One row from the first block, none from the second and two from the third give 3.
        QCOMPARE(count(), 3);
    }

    void eachThreadHasItsOwnConnection() {
        TestFixture fx;
        const QString here = Connection(dbConnection("User")).database().connectionName();
        QString there;
        int rows = -1;
        // The other thread must open its own connection, because a Qt database connection serves
        // only the thread that made it.
        std::thread other([&] {
            Connection cn(dbConnection("User"));
            there = cn.database().connectionName();
            rows = cn.scalar("SELECT COUNT(*) FROM tblEngineer").toInt();
        });
        other.join();
        QCOMPARE(rows, 0);
        QVERIFY(there != here);
        // The thread's connection was removed when the thread ended.
        QVERIFY(!QSqlDatabase::contains(there));  // closed when its thread ended
    }

    void transactionRollsBackUnlessCommitted() {
        TestFixture fx;
        Connection cn(dbConnection("User"));
        try {
            platform::Transaction t(cn);
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Half Done"});
            // The throw leaves the scope before commit, so the Transaction destructor rolls the
            // insert back.
            throw Error(1, "stop");
        } catch (const Error&) {
        }
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);
        {
            platform::Transaction t(cn);
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Done"});
            t.commit();
        }
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 1);
    }

    void jetMeaningsInSqlite() {
        TestFixture fx;
        Connection cn(dbConnection("User"));
        cn.exec("INSERT INTO tblJobHeader (JobID, JobDscrptn, DateCreated) VALUES (?, ?, ?)",
                {"O'Brien Tower", "Bob's job", "2026-03-05T16:45:00"});
        cn.exec("INSERT INTO tblJobHeader (JobID, DateCreated) VALUES (?, ?)", {"Other", "2026-03-06T00:00:01"});
        // Keys and lookups compare without regard to case; an apostrophe is just a character.
        QVERIFY_THROWS_EXCEPTION(Error, cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {"o'brien TOWER"}));
        auto r = cn.first("SELECT * FROM tblJobHeader WHERE JobID = ?", {"O'BRIEN tower"});
        QVERIFY(r);
        // Column names given to textOf also match without case.
        QCOMPARE(platform::textOf(*r, "jobdscrptn"), QString("Bob's job"));
        // LIKE matches without case, and the apostrophe in the pattern is an ordinary character.
        QCOMPARE(cn.rows("SELECT JobID FROM tblJobHeader WHERE JobDscrptn LIKE ?", {"%B'S%"}).size(), 1);
        // Dates compare by day.
        QCOMPARE(cn.rows("SELECT JobID FROM tblJobHeader WHERE date(DateCreated) = date(?)", {"2026-03-05"}).size(),
                 1);
        QCOMPARE(cn.rows("SELECT JobID FROM tblJobHeader WHERE date(DateCreated) >= date(?)", {"2026-03-05"}).size(),
                 2);
        // Numeric fields default to 0; Null reads as empty.
        cn.exec("INSERT INTO tblJobData (TankID, JobID) VALUES (?, ?)", {"Other.1", "Other"});
        // The TankID lookup also ignores case.
        auto t = cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {"other.1"});
        QVERIFY(t);
        // SOPMax and Qty were not given but have defaults, while ModelNo stays Null, and textOf
        // turns that Null into an empty string.
        QCOMPARE(platform::numberOf(*t, "SOPMax"), 0.0);
        QVERIFY(!platform::isNull(*t, "Qty"));
        QVERIFY(platform::isNull(*t, "ModelNo"));
        QCOMPARE(platform::textOf(*t, "ModelNo"), QString());
    }

    void definedSizes() {
        TestFixture fx;
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.definedSize("tblJobHeader", "JobID"), 50);
        // Table and column names match without case, and the sizes come from the declared schema.
        QCOMPARE(cn.definedSize("tbljobheader", "jobinfo"), 255);
        QCOMPARE(cn.definedSize("tblUser", "DefaultPSIa"), 8);
        // A table name that is no known table throws instead of being used in a query.
        QVERIFY_THROWS_EXCEPTION(Error, cn.definedSize("tblJobHeader x; DROP TABLE tblUser", "JobID"));
    }

    void userFileHasItsFirstRunRow() {
        TestFixture fx;
        Connection cn(dbConnection("User"));
        auto r = cn.first("SELECT * FROM tblFirstTime");
        // The new user file already holds exactly one first-run row, with FirstTime 0.
        QVERIFY(r);
        QCOMPARE(platform::numberOf(*r, "FirstTime"), 0.0);
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblFirstTime").toInt(), 1);
    }

    void dbConnectionChoosesFileAndFolder() {
        TestFixture fx;
        QVERIFY(dbConnection("User").filePath.endsWith("/brontavikuserdata.db"));
        QVERIFY(!dbConnection("User").readOnly);
        // Only the exact name "User" picks the writable user file, and anything else, even in
        // another case or empty, picks the read-only catalog.
        for (const char* other : {"Sys", "user", "USER", ""}) {
            QVERIFY(dbConnection(other).filePath.endsWith("/brontaviksysdata.db"));
            QVERIFY(dbConnection(other).readOnly);
        }
        // The current user's folder wins over the local machine's; with neither, no path.
        platform::Registry::setValue(platform::Hive::LocalMachine, RegKeyPath(), DbDirValueName(),
                                     {platform::RegType::Text, "/machine", 0});
        // The fixture's current-user folder still wins over the machine value.
        QVERIFY(dbConnection("User").filePath.startsWith(fx.dataDir()));
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        QCOMPARE(dbConnection("User").filePath, QString("/machine/brontavikuserdata.db"));
        platform::Registry::deleteValue(platform::Hive::LocalMachine, RegKeyPath(), DbDirValueName());
        // With neither registry value there is no path, and opening it fails as an open error.
        QCOMPARE(dbConnection("User").filePath, QString());
        QCOMPARE(openError(dbConnection("User")), platform::kErrDbOpen);
        // A folder written with a closing separator still works.
        ctx::DatabaseDirectory.write(fx.dataDir() + "/");
        QCOMPARE(openError(dbConnection("User")), 0);
    }

    void sqlQuoteDoublesApostrophes_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("one") << "O'Brien" << "O''Brien";
        QTest::newRow("two") << "'a'" << "''a''";
        QTest::newRow("none") << "plain" << "plain";
        QTest::newRow("empty") << "" << "";
    }
    void sqlQuoteDoublesApostrophes() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // SqlQuote doubles each apostrophe and leaves everything else as it is.
        QCOMPARE(SqlQuote(in), out);
    }

    void fileLockedByAnotherProgramIsInUseNotDamaged() {
        TestFixture fx;
        // This connection was opened before the lock, so the lock must also block statements on a
        // connection that is already open.
        Connection before(dbConnection("User"));  // opened before the other program took the file
        ExclusiveLock lock(fx.userDb());
        QVERIFY(lock.held());
        // Runs a callable and returns the Error it throws, or none if it finishes.
        const auto failure = [](auto&& f) -> std::optional<Error> {
            try {
                f();
            } catch (const Error& e) {
                return e;
            }
            return std::nullopt;
        };
        QElapsedTimer waited;
        waited.start();
        const QList<std::optional<Error>> errors{
            failure([] { Connection c(dbConnection("User")); }),
            failure([&] { before.exec("SELECT COUNT(*) FROM tblJobHeader"); }),
            failure([&] { before.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"X"}); }),
        };
        // Each of the three attempts waits out a busy timeout of at least 90 ms before failing, so
        // together they take at least 270 ms.
        QVERIFY(waited.elapsed() >= 3 * 90);  // each waited for the busy timeout first
        for (const auto& e : errors) {
            QVERIFY(e);
            // A locked file is reported as in use, with the file path in the message, not as
            // damaged.
            QCOMPARE(e->number(), platform::kErrDbInUse);
            QCOMPARE(e->description(),
                     "Could not use '" + fx.userDb() + "'; file already in use by another program.");
        }
        lock.release();
        QCOMPARE(openError(dbConnection("User")), 0);
        // Once the lock is gone both new and existing connections work, and the insert that failed
        // under the lock left no row.
        QCOMPARE(before.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);
    }

    void lockReleasedWithinTheBusyTimeoutIsWaitedFor() {
        TestFixture fx;
        std::atomic<bool> locked{false}, ready{false};
        std::thread other([&] {
            // The other thread holds the lock for 300 ms, well inside the busy timeout.
            ExclusiveLock lock(fx.userDb(), 3000);
            locked = lock.held();
            ready = true;
            if (locked) QThread::msleep(300);
        });
        while (!ready) QThread::msleep(5);
        if (!locked) {
            // The thread is joined before failing, because destroying a std::thread that can still
            // be joined ends the program.
            other.join();
            QFAIL("the other connection could not lock the file");
        }
        QElapsedTimer waited;
        waited.start();
        const qint32 rc = openError(dbConnection("User"));
        other.join();
        // The open succeeds once the lock goes, and the wait of at least 100 ms shows it really
        // waited.
        QCOMPARE(rc, 0);
        QVERIFY(waited.elapsed() >= 100);
    }

    void firstStartProvisionsOnceAndKeepsData() {
        TestFixture fx;
        // With no current-user folder in the registry, provisioning has to pick and record the
        // folder itself.
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        const QString folder = fx.path("xdg/brontavik");
        // The first call creates the folder with the catalog and makes it the database directory.
        QCOMPARE(provisionDataFolder(folder), folder);
        QCOMPARE(databaseDirectory(), folder);
        QVERIFY(QFileInfo::exists(folder + "/brontaviksysdata.db"));
        {
            Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Kept"});
        }
        // A second call returns the same folder and keeps the row written in between.
        QCOMPARE(provisionDataFolder(folder), folder);
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 1);
    }
};

BRONTAVIK_TEST_MAIN(ConnectionTest)
#include "connection_test.moc"
