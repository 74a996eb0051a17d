/*
 * Tests how provisionDataFolder fills a data folder from the shipped user and catalog files: a
 * damaged catalog copy is replaced whatever its date, the full catalog check runs only when the
 * copy changed since its last good check, a copy kept beside a changed shipped catalog is compared
 * again, and the user's data stays out of the program folder. Each test starts from a TestFixture
 * and first deletes the registry value named by DbDirValueName under RegKeyPath. CatalogChecks
 * counts the "catalog check of" lines the program logs under brontavik.db, which is how the tests
 * tell whether a check ran.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/database.h"
#include "shell/provisioning.h"
#include "shell/registrycontext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray randomBytes(qsizetype n) {
    // The fixed seed gives the same bytes for the same length on every run, so each damaged file
    // is the same from run to run.
    QRandomGenerator gen(14);
    // Uninitialized skips the zero fill; the loop overwrites every byte.
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

// A SQLite file with the given tables only.
bool writeDatabaseWith(const QString& path, const QStringList& tables) {
    // Removing first makes SQLite create a new file rather than open and add to whatever was
    // there.
    QFile::remove(path);
    bool ok = true;
    {
        // The named connection "mk" is used only here. The inner block ends db before
        // removeDatabase, so no handle to the connection is left when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        // Once one statement fails, ok stays false and the remaining CREATE statements are
        // skipped.
        for (const QString& t : tables) ok = ok && q.exec(QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(t));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mk"));
    return ok;
}

// The catalog checks the program logs while it lives (each reads the whole file).
class CatalogChecks {
public:
    CatalogChecks() {
        lines().clear();
        // These rules replace any rules set before; the destructor clears them again with an empty
        // string.
        QLoggingCategory::setFilterRules(QStringLiteral("brontavik.db.info=true"));
        // The previous handler is saved so that messages this class does not collect still reach
        // it, and so that it can be put back at the end.
        previous() = qInstallMessageHandler(&CatalogChecks::handle);
    }
    ~CatalogChecks() {
        qInstallMessageHandler(previous());
        QLoggingCategory::setFilterRules(QString());
    }
    int of(const QString& path) const {
        // The trailing space keeps a longer path that starts with the same text from being
        // counted. For example, a check of ".../Catalog.db.bak" does not count for
        // ".../Catalog.db".
        return int(lines().filter("catalog check of " + QFileInfo(path).absoluteFilePath() + " ").size());
    }
    void clear() { lines().clear(); }

private:
    // The lines and the previous handler are statics because the handler is a plain function with
    // no object. Every CatalogChecks therefore shares them.
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Only catalog-check lines of the brontavik.db category are collected, and they are kept
        // from the previous handler.
        if (QByteArrayView(context.category) == "brontavik.db" && message.startsWith("catalog check of "))
            lines() << message;
        else if (previous())
            previous()(type, context, message);
    }
};

}  // namespace

class ProvisioningTest : public QObject {
    Q_OBJECT
private slots:
    void damagedCatalogIsReplacedWhateverItsDate_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("replaced");
        // Every kind of damage expects the copy to be replaced; only the intact row expects it to
        // be kept.
        QTest::newRow("random bytes") << "random" << true;
        QTest::newRow("header kept, pages random") << "randompages" << true;
        QTest::newRow("cut short to half") << "half" << true;
        QTest::newRow("cut short inside the header") << "header" << true;
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("wrong tables") << "wrongtables" << true;
        QTest::newRow("one table missing") << "missingtable" << true;
        QTest::newRow("intact") << "none" << false;
    }
    void damagedCatalogIsReplacedWhateverItsDate() {
        QFETCH(QString, damage);
        QFETCH(bool, replaced);
        TestFixture fx(false);
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        const QString folder = fx.path("xdg/brontavik");
        // The first provisioning creates the folder and copies the shipped files into it.
        QCOMPARE(provisionDataFolder(folder), folder);
        {
            platform::Connection cn(dbConnection("User"));
            // A row in the user file shows later that replacing the catalog leaves the user's file
            // alone.
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Kept"});
        }
        const QString catalog = folder + "/" + CatalogFileName();
        const QByteArray shipped = bytesOf(builtFile(CatalogFileName()));
        QCOMPARE(bytesOf(catalog), shipped);

        if (damage == "random") QVERIFY(writeBytes(catalog, randomBytes(shipped.size())));
        if (damage == "randompages")
            QVERIFY(writeBytes(catalog, shipped.left(100) + randomBytes(shipped.size() - 100)));
        if (damage == "half") QVERIFY(writeBytes(catalog, shipped.left(shipped.size() / 2)));
        // Sixty bytes stops partway through the 100-byte SQLite header.
        if (damage == "header") QVERIFY(writeBytes(catalog, shipped.left(60)));
        if (damage == "empty") QVERIFY(writeBytes(catalog, {}));
        // This is a readable SQLite file that holds only tables of the user file.
        if (damage == "wrongtables") QVERIFY(writeDatabaseWith(catalog, {"tblJobHeader", "tblJobData"}));
        if (damage == "missingtable") {
            platform::Connection cn(platform::DbDescription{catalog, false, {}});
            cn.exec("DROP TABLE tblExpFactor");
        }
        // Newer than the shipped copy: the date alone would keep it.
        const QDateTime future = QDateTime::currentDateTime().addDays(30);
        {
            QFile f(catalog);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(future, QFileDevice::FileModificationTime));
        }
        // The bytes are taken after the date change, so the intact case can compare them with the
        // file as provisioning found it.
        const QByteArray before = bytesOf(catalog);

        QCOMPARE(provisionDataFolder(folder), folder);

        // A replaced copy must match the shipped bytes; a kept one must be byte for byte
        // unchanged.
        QCOMPARE(bytesOf(catalog), replaced ? shipped : before);
        if (replaced) {
            platform::Connection cat(dbConnection("Sys"));
            // The catalog opened through the "Sys" connection afterwards must be usable and hold
            // its rows.
            QVERIFY(cat.scalar("SELECT COUNT(*) FROM tblExpFactor").toInt() > 0);
        } else {
            // An intact copy also keeps its future date; the comparison is to the second.
            QCOMPARE(QFileInfo(catalog).lastModified().toSecsSinceEpoch(), future.toSecsSinceEpoch());
        }
        platform::Connection user(dbConnection("User"));
        // The user's row survives in every case.
        QCOMPARE(user.scalar("SELECT fldName FROM tblEngineer").toString(), QString("Kept"));
    }

    // The check reads the whole catalog, so a start runs it only when the copy changed since
    // its last good check; any change, even one that keeps the size and the date, is checked.
    void theCatalogIsCheckedWhenItChangedSinceItsLastGoodCheck_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("nothing changed") << "none" << false << false;
        QTest::newRow("pages damaged, size and date kept") << "damaged" << true << true;
        QTest::newRow("date moved") << "date" << true << false;
        QTest::newRow("file replaced by an intact one") << "replaced" << true << false;
    }
    void theCatalogIsCheckedWhenItChangedSinceItsLastGoodCheck() {
        QFETCH(QString, change);
        QFETCH(bool, checked);
        QFETCH(bool, replaced);
        TestFixture fx(false);
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        const QString folder = fx.path("xdg/brontavik");
        const QString catalog = folder + "/" + CatalogFileName();
        const QByteArray shipped = bytesOf(builtFile(CatalogFileName()));
        CatalogChecks checks;
        // The second start is the first one that runs a check, and it runs exactly one.
        QCOMPARE(provisionDataFolder(folder), folder);  // the copy is made
        QCOMPARE(provisionDataFolder(folder), folder);  // and checked at the next start
        QCOMPARE(checks.of(catalog), 1);
        checks.clear();
        QCOMPARE(provisionDataFolder(folder), folder);
        // After a good check, a start with nothing changed reads nothing.
        QCOMPARE(checks.of(catalog), 0);

        const QDateTime date = QFileInfo(catalog).lastModified();
        auto setDate = [&](const QDateTime& when) {
            QFile f(catalog);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        };
        if (change == "damaged") {
            // The damage keeps the size, and the old date is put back, so only the content
            // differs.
            QVERIFY(writeBytes(catalog, shipped.left(100) + randomBytes(shipped.size() - 100)));
            setDate(date);
        }
        if (change == "date") setDate(date.addSecs(3600));
        if (change == "replaced") {
            // A new copy of the built file has the shipped content but is a different file. It is
            // checked and then kept.
            QVERIFY(QFile::remove(catalog));
            QVERIFY(QFile::copy(builtFile(CatalogFileName()), catalog));
            setDate(date);
        }
        // Every case keeps the size, so size alone could not reveal the change.
        QCOMPARE(QFileInfo(catalog).size(), shipped.size());
        const QByteArray before = bytesOf(catalog);

        checks.clear();
        QCOMPARE(provisionDataFolder(folder), folder);
        QCOMPARE(checks.of(catalog) > 0, checked);
        QCOMPARE(bytesOf(catalog), replaced ? shipped : before);
        if (replaced) {
            platform::Connection cat(dbConnection("Sys"));
            QVERIFY(cat.scalar("SELECT COUNT(*) FROM tblExpFactor").toInt() > 0);
        }
    }

    // A copy kept beside the shipped catalog is not compared with it again while neither
    // changed; a shipped catalog that gained a table since (with a date older than the
    // copy's, so that the date alone would keep the copy) is compared again and replaces it.
    void aCopyKeptBesideTheShippedCatalogIsComparedAgainWhenThatChanged() {
        TestFixture fx(false);
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        const QString program = fx.path("program");
        QVERIFY(QDir().mkpath(program));
        for (const QString& f : {UserFileName(), CatalogFileName()})
            QVERIFY(QFile::copy(builtFile(f), program + "/" + f));
        // Declared before the program folder is changed, so its destructor restores the folder
        // however the test leaves.
        struct ProgramFolderBack {
            QString folder = platform::programFolder();
            ~ProgramFolderBack() { platform::setProgramFolder(folder); }
        } back;
        platform::setProgramFolder(program);
        const QString folder = fx.path("xdg/brontavik");
        const QString shipped = program + "/" + CatalogFileName();
        const QString catalog = folder + "/" + CatalogFileName();
        QCOMPARE(provisionDataFolder(folder), folder);  // the copy is made
        // The check happens on the second start; the third keeps the copy without comparing it
        // again.
        QCOMPARE(provisionDataFolder(folder), folder);  // checked and kept beside the shipped one
        QCOMPARE(provisionDataFolder(folder), folder);  // kept as it is
        const QByteArray kept = bytesOf(catalog);

        // The shipped file gets a date a day older than the copy's, so a comparison by date alone
        // would keep the copy.
        const QDateTime older = QFileInfo(catalog).lastModified().addDays(-1);
        {
            platform::Connection cn(platform::DbDescription{shipped, false, {}});
            cn.exec("CREATE TABLE tblAddedLater (a INTEGER)");
        }
        // Kept connections on the shipped file are closed before its date is set.
        platform::closeKeptConnections(shipped);
        {
            QFile f(shipped);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(older, QFileDevice::FileModificationTime));
        }
        QCOMPARE(provisionDataFolder(folder), folder);

        // The copy must have changed and must now equal the changed shipped file, including the
        // new table.
        QVERIFY(bytesOf(catalog) != kept);
        QCOMPARE(bytesOf(catalog), bytesOf(shipped));
        platform::Connection cat(platform::DbDescription{catalog, true, {}});
        QVERIFY(cat.tables().contains("tblAddedLater"));
    }

    // Installed under ~/.local, the program folder is the XDG data folder's brontavik: the
    // user's data goes beside it, so a reinstall cannot overwrite the user's file.
    void theUsersDataNeverLandsInTheProgramFolder_data() {
        QTest::addColumn<QString>("programFolder");  // relative to the fixture's folder
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("installed elsewhere") << "usr/share/brontavik"
                                             << "xdg/brontavik";
        // When the program folder is the XDG data folder's brontavik itself, the data goes to a
        // separate brontavik-data beside it.
        QTest::newRow("installed under the user's own prefix") << "xdg/brontavik"
                                                               << "xdg/brontavik-data";
    }
    void theUsersDataNeverLandsInTheProgramFolder() {
        QFETCH(QString, programFolder);
        QFETCH(QString, dataFolder);
        TestFixture fx(false);
        platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        const QString program = fx.path(programFolder);
        QVERIFY(QDir().mkpath(program));
        for (const QString& f : {UserFileName(), CatalogFileName()})
            QVERIFY(QFile::copy(builtFile(f), program + "/" + f));
        // XDG_DATA_HOME and the program folder are restored before any QCOMPARE, since a failing
        // QCOMPARE returns at once and would leave them changed for later tests.
        const QByteArray xdgBefore = qgetenv("XDG_DATA_HOME");
        const QString folderBefore = platform::programFolder();
        qputenv("XDG_DATA_HOME", fx.path("xdg").toLocal8Bit());
        platform::setProgramFolder(program);
        const QString provisioned = provisionDataFolder();
        platform::setProgramFolder(folderBefore);
        if (xdgBefore.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdgBefore);

        QCOMPARE(provisioned, fx.path(dataFolder));
        QCOMPARE(databaseDirectory(), fx.path(dataFolder));
        // Writing to the user's file must leave the program folder's copy equal to the built file.
        platform::Connection(dbConnection("User")).exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Mine"});
        QCOMPARE(bytesOf(program + "/" + UserFileName()), bytesOf(builtFile(UserFileName())));
    }
};

BRONTAVIK_TEST_MAIN(ProvisioningTest)
#include "provisioning_test.moc"
