#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/registry.h"
#include "shell/database.h"
#include "shell/provisioning.h"
#include "shell/registrycontext.h"

#include <QDateTime>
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
};

BRONTAVIK_TEST_MAIN(ProvisioningTest)
#include "provisioning_test.moc"
