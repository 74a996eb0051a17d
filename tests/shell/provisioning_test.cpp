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
    QRandomGenerator gen(14);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

// A SQLite file with the given tables only.
bool writeDatabaseWith(const QString& path, const QStringList& tables) {
    QFile::remove(path);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& t : tables) ok = ok && q.exec(QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(t));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mk"));
    return ok;
}

}  // namespace

class ProvisioningTest : public QObject {
    Q_OBJECT
private slots:
    void damagedCatalogIsReplacedWhateverItsDate_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("replaced");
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
        QCOMPARE(provisionDataFolder(folder), folder);
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Kept"});
        }
        const QString catalog = folder + "/" + CatalogFileName();
        const QByteArray shipped = bytesOf(builtFile(CatalogFileName()));
        QCOMPARE(bytesOf(catalog), shipped);

        if (damage == "random") QVERIFY(writeBytes(catalog, randomBytes(shipped.size())));
        if (damage == "randompages")
            QVERIFY(writeBytes(catalog, shipped.left(100) + randomBytes(shipped.size() - 100)));
        if (damage == "half") QVERIFY(writeBytes(catalog, shipped.left(shipped.size() / 2)));
        if (damage == "header") QVERIFY(writeBytes(catalog, shipped.left(60)));
        if (damage == "empty") QVERIFY(writeBytes(catalog, {}));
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
        const QByteArray before = bytesOf(catalog);

        QCOMPARE(provisionDataFolder(folder), folder);

        QCOMPARE(bytesOf(catalog), replaced ? shipped : before);
        if (replaced) {
            platform::Connection cat(dbConnection("Sys"));
            QVERIFY(cat.scalar("SELECT COUNT(*) FROM tblExpFactor").toInt() > 0);
        } else {
            QCOMPARE(QFileInfo(catalog).lastModified().toSecsSinceEpoch(), future.toSecsSinceEpoch());
        }
        platform::Connection user(dbConnection("User"));
        QCOMPARE(user.scalar("SELECT fldName FROM tblEngineer").toString(), QString("Kept"));
    }

    // Installed under ~/.local, the program folder is the XDG data folder's brontavik: the
    // user's data goes beside it, so a reinstall cannot overwrite the user's file.
    void theUsersDataNeverLandsInTheProgramFolder_data() {
        QTest::addColumn<QString>("programFolder");  // relative to the fixture's folder
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("installed elsewhere") << "usr/share/brontavik"
                                             << "xdg/brontavik";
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
        platform::Connection(dbConnection("User")).exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"Mine"});
        QCOMPARE(bytesOf(program + "/" + UserFileName()), bytesOf(builtFile(UserFileName())));
    }
};

BRONTAVIK_TEST_MAIN(ProvisioningTest)
#include "provisioning_test.moc"
