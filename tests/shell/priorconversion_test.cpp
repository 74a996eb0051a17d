#include "support/fixture.h"
#include "support/priorfile.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/programfolder.h"
#include "shell/database.h"
#include "shell/firsttimerules.h"
#include "shell/firsttimestore.h"
#include "shell/priorconversion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace shell;
using platform::Connection;

namespace {

QVariant userScalar(const QString& sql) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}
void userExec(const QString& sql) {
    Connection cn(dbConnection("User"));
    cn.exec(sql);
}


const QList<PriorTank> kTwoJobs{
    {"A", "R 8", "T1", 10}, {"A", QVariant(), "T2", 20}, {"B", "NOSUCH", "T3", 30}, {"B", "R 12", "T4", 40}};

// Points the program folder at a temporary folder while it lives.
struct ProgramFolder {
    QTemporaryDir dir;
    QString previous = platform::programFolder();
    ProgramFolder() { platform::setProgramFolder(dir.path()); }
    ~ProgramFolder() { platform::setProgramFolder(previous); }
    QString path(const QString& name) const { return dir.filePath(name); }
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A reader that fails when the tanks are read (a broken prior file) the first time.
struct FailingReader : platform::TableReader {
    std::unique_ptr<platform::TableReader> inner;
    QStringList tableNames() override { return inner->tableNames(); }
    QStringList columnNames(const QString& t) override { return inner->columnNames(t); }
    QList<platform::TableRecord> readAll(const QString& t) override {
        if (t == "tblJobData") throw platform::Error(3021, "Broken record");
        return inner->readAll(t);
    }
};

}  // namespace

class PriorConversionTest : public QObject {
    Q_OBJECT
private slots:
    // Two jobs of two tanks: numbers run across jobs, renamed fields, series from the
    // catalog, Null model, 14.7 for a Null pressure, Convert = 1, all in one go.
    void cleanConversion() {
        TestFixture fx(false);
        ProgramFolder pf;
        const QString prior = pf.path("Data.mdb");
        QVERIFY(makePrior(prior, kTwoJobs));
        QVERIFY(writeFile(pf.path("datasource.ini"), prior.toLocal8Bit() + QByteArray("\r\n\0", 3)));
        const ConversionOutcome out = ConvertPriorData(platform::SqliteTableReader::open);
        QVERIFY(out.converted);
        QCOMPARE(out.headers, 2);
        QCOMPARE(out.tanks, 4);
        QCOMPARE(out.path, prior);
        Connection cn(dbConnection("User"));
        const auto rows = cn.rows(
            "SELECT TankID, TankNo, PipeLength, TagID01, TankClass, Qty, LeakLoad FROM "
            "tblJobData ORDER BY TankNo");
        QCOMPARE(rows.size(), 4);
        const QStringList ids{"A.1", "A.2", "B.3", "B.4"};
        const QStringList classes{"R", "", "", "R"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(platform::textOf(rows[i], "TankID"), ids[i]);
            QCOMPARE(int(platform::numberOf(rows[i], "TankNo")), i + 1);
            QCOMPARE(platform::numberOf(rows[i], "PipeLength"), 10.0 * (i + 1));
            QCOMPARE(platform::textOf(rows[i], "TagID01"), QString("T%1").arg(i + 1));
            QCOMPARE(platform::textOf(rows[i], "TankClass"), classes[i]);
            QCOMPARE(platform::numberOf(rows[i], "LeakLoad"), 1.5);
        }
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 2);
        QCOMPARE(cn.scalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 14.7);
        QCOMPARE(cn.scalar("SELECT DefaultContractor FROM tblUser").toString(), QString("Acme Piping"));
        QCOMPARE(cn.scalar("SELECT fldName FROM tblEngineer").toString(), QString("O'Hara"));
        QCOMPARE(cn.scalar("SELECT \"Convert\" FROM tblFirstTime").toInt(), 1);
        QCOMPARE(convertFlag(), 1);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // A failure in the middle leaves nothing behind and Convert at 0; a rerun converts cleanly.
    void failureRollsBackAndRerunIsClean() {
        TestFixture fx(false);
        QTemporaryDir tmp;
        const QString prior = tmp.filePath("old.mdb");
        QVERIFY(makePrior(prior, kTwoJobs));
        auto failing = [](const QString& p) {
            auto r = std::make_unique<FailingReader>();
            r->inner = platform::SqliteTableReader::open(p);
            return std::unique_ptr<platform::TableReader>(std::move(r));
        };
        QVERIFY_THROWS_EXCEPTION(platform::Error, convertPriorFile(prior, failing));
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 0);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblContractor").toInt(), 0);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblUser").toInt(), 0);
        QCOMPARE(convertFlag(), 0);
        const ConversionOutcome again = convertPriorFile(prior, platform::SqliteTableReader::open);
        QVERIFY(again.converted);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobData").toInt(), 4);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 2);
    }

    // datasource.ini naming a file (or folder) that is not there: nothing to convert, no
    // question and no error; Convert becomes 1, so the next start does not try again, and
    // the hand-off file stays since its file is gone.
    void missingPriorFileEndsTheConversion_data() {
        QTest::addColumn<QString>("named");
        QTest::newRow("file") << "gone.mdb";
        QTest::newRow("folder") << "gone/Data.mdb";
    }
    void missingPriorFileEndsTheConversion() {
        QFETCH(QString, named);
        TestFixture fx(false);
        ProgramFolder pf;
        QVERIFY(writeFile(pf.path("datasource.ini"), pf.path(named).toLocal8Bit() + "\r\n"));
        const ConversionOutcome out = ConvertPriorData(platform::SqliteTableReader::open);
        QVERIFY(out.converted);
        QCOMPARE(out.headers + out.tanks, 0);
        QCOMPARE(convertFlag(), 1);
        QVERIFY(fx.errorReports().isEmpty());
        QVERIFY(fx.prompter().prompts.isEmpty());
        QVERIFY(!deleteFiles(HandOff::Data, out.path));
        QVERIFY(QFile::exists(pf.path("datasource.ini")));
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 0);
    }

    // A prior file on which the reading library loops (a file cut short) is read in a child
    // process that is stopped in time: the failure is reported, nothing is written, Convert
    // stays 0 and the files are kept.
    void damagedPriorFileIsReportedInTime() {
        TestFixture fx(false);
        ProgramFolder pf;
        const QString prior = pf.path("Data.mdb");
        {
            QFile whole(fixturesDir() + "/jet4-datetest.mdb");
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QVERIFY(writeFile(prior, whole.read(150408)));
        }
        QVERIFY(writeFile(pf.path("datasource.ini"), prior.toLocal8Bit() + "\r\n"));
        QElapsedTimer clock;
        clock.start();
        const ConversionOutcome out = ConvertPriorData();
        QVERIFY2(clock.elapsed() < 45000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!out.converted);
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY2(fx.errorReports()[0].contains("ConvertPriorData") && fx.errorReports()[0].contains("damaged"),
                 qPrintable(fx.errorReports()[0]));
        QCOMPARE(convertFlag(), 0);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblContractor").toInt(), 0);
        QVERIFY(QFile::exists(prior));
        QVERIFY(QFile::exists(pf.path("datasource.ini")));
    }

    // A user file that already holds jobs: the copy counts only its own rows, and the
    // earlier tanks keep their series; a clashing job rolls everything back.
    void existingRows() {
        TestFixture fx(false);
        QTemporaryDir tmp;
        const QString prior = tmp.filePath("old.mdb");
        QVERIFY(makePrior(prior, kTwoJobs));
        userExec("INSERT INTO tblJobHeader (JobID) VALUES ('Z')");
        userExec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass) VALUES ('Z.1', 'Z', 1, "
            "'R 8', 'KEEP')");
        userExec("INSERT INTO tblContractor (fldName) VALUES ('ACME PIPING')");
        const ConversionOutcome out = convertPriorFile(prior, platform::SqliteTableReader::open);
        QVERIFY(out.converted);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobData").toInt(), 5);
        QCOMPARE(userScalar("SELECT TankClass FROM tblJobData WHERE TankID = 'Z.1'").toString(), QString("KEEP"));
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblContractor").toInt(), 1);
    }

    void clashingJobRollsBack() {
        TestFixture fx(false);
        QTemporaryDir tmp;
        const QString prior = tmp.filePath("old.mdb");
        QVERIFY(makePrior(prior, kTwoJobs));
        userExec("INSERT INTO tblJobHeader (JobID) VALUES ('B')");
        QVERIFY_THROWS_EXCEPTION(platform::Error, convertPriorFile(prior, platform::SqliteTableReader::open));
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobData").toInt(), 0);
        QCOMPARE(convertFlag(), 0);
    }

    // More tanks than a 16-bit counter holds: numbering goes on past 32,767.
    void manyTanksDoNotOverflow() {
        TestFixture fx(false);
        QTemporaryDir tmp;
        const QString prior = tmp.filePath("big.mdb");
        QList<PriorTank> tanks;
        for (int i = 0; i < 32770; ++i) tanks.append({"J", QVariant(), QString(), 1});
        QVERIFY(makePrior(prior, tanks));
        const ConversionOutcome out = convertPriorFile(prior, platform::SqliteTableReader::open);
        QVERIFY(out.converted);
        QCOMPARE(out.tanks, 32770);
        QCOMPARE(userScalar("SELECT MAX(TankNo) FROM tblJobData").toInt(), 32770);
        QCOMPARE(userScalar("SELECT COUNT(*) FROM tblJobData WHERE TankID = 'J.32770'").toInt(), 1);
    }

    // No datasource.ini: No leaves Convert at 0; Yes with a chosen file converts it.
    void questionWhenHandOffMissing() {
        TestFixture fx(false);
        ProgramFolder pf;
        fx.prompter().msgAnswers.enqueue(platform::MsgResult::No);
        QVERIFY(!ConvertPriorData(platform::SqliteTableReader::open).converted);
        QCOMPARE(convertFlag(), 0);
        QCOMPARE(fx.prompter().prompts.last().title, QString("Convert Data?"));

        const QString chosen = pf.path("mine.mdb");
        QVERIFY(makePrior(chosen, kTwoJobs, 30.1, true));
        fx.prompter().msgAnswers.enqueue(platform::MsgResult::Yes);
        fx.prompter().fileAnswers.enqueue(chosen);
        const ConversionOutcome out = ConvertPriorData(platform::SqliteTableReader::open);
        QVERIFY(out.converted);
        QCOMPARE(userScalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 30.1);
        // The chosen file is never deleted: no hand-off file names it.
        QVERIFY(!deleteFiles(HandOff::Data, out.path));
        QVERIFY(QFile::exists(chosen));
    }

    // Deletion: the cleaned path, only the very file converted, only a regular file, a
    // demonstration file only inside the program folder; the hand-off file stays otherwise.
    void deletionRules() {
        TestFixture fx(false);
        ProgramFolder pf;
        QTemporaryDir outside;
        const QString data = pf.path("Data.mdb");
        QVERIFY(writeFile(data, "x"));
        QVERIFY(writeFile(pf.path("datasource.ini"), QByteArray(" ") + data.toLocal8Bit() + QByteArray("\0\r\n", 3)));
        QVERIFY(!deleteFiles(HandOff::Data, pf.path("other.mdb")));  // not the file converted
        QVERIFY(QFile::exists(data));
        QVERIFY(deleteFiles(HandOff::Data, data));
        QVERIFY(!QFile::exists(data));
        QVERIFY(!QFile::exists(pf.path("datasource.ini")));

        // A folder and a link are refused.
        QVERIFY(QDir(pf.dir.path()).mkdir("folder"));
        QVERIFY(writeFile(pf.path("datasource.ini"), pf.path("folder").toLocal8Bit()));
        QVERIFY(!deleteFiles(HandOff::Data));
        QVERIFY(QDir(pf.path("folder")).exists());
        const QString target = outside.filePath("precious.txt");
        QVERIFY(writeFile(target, "keep"));
        QVERIFY(QFile::link(target, pf.path("link.mdb")));
        QVERIFY(writeFile(pf.path("datasource.ini"), pf.path("link.mdb").toLocal8Bit()));
        QVERIFY(!deleteFiles(HandOff::Data));
        QVERIFY(QFile::exists(target));
        QVERIFY(QFile::exists(pf.path("datasource.ini")));

        // Demo: outside the program folder refused, inside deleted; a missing ini is quiet.
        QVERIFY(writeFile(pf.path("demosource.ini"), target.toLocal8Bit()));
        QVERIFY(!deleteFiles(HandOff::Demo));
        QVERIFY(QFile::exists(target));
        QVERIFY(writeFile(pf.path("demo.exe"), "d"));
        QVERIFY(writeFile(pf.path("demosource.ini"), "demo.exe\r\n"));
        QVERIFY(deleteFiles(HandOff::Demo));
        QVERIFY(!QFile::exists(pf.path("demo.exe")));
        QVERIFY(!deleteFiles(HandOff::Demo));
        QVERIFY(fx.prompter().prompts.isEmpty());
    }

    // The first answer to the ZIP code question.
    void zipAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("askAgain");
        QTest::addColumn<QString>("zip");
        QTest::newRow("five digits") << "01801" << false << "01801";
        QTest::newRow("four digits") << "1801" << true << "";
        QTest::newRow("nine digits") << "018011234" << false << "01801";
        QTest::newRow("HOME") << "HOME" << false << "HOME";
        QTest::newRow("home") << "home" << true << "";
        QTest::newRow("CAN") << "CAN" << false << "CAN";
        QTest::newRow("letters") << "ABC" << true << "";
        QTest::newRow("zip+4 text") << "01801-1234" << true << "";
    }
    void zipAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, askAgain);
        QFETCH(QString, zip);
        const ZipAnswer a = checkZipAnswer(answer);
        QCOMPARE(a.askAgain, askAgain);
        if (!askAgain) QCOMPARE(a.zip, zip);
    }

    // The representative of a ZIP code; Null fields read as empty; FirstTime is written.
    void storeReads() {
        TestFixture fx(false);
        const auto rep = lookupRepresentative("01801");
        QVERIFY(rep);
        QCOMPARE(rep->companyName, QString("Harbormist Hydronics, Inc."));
        QCOMPARE(rep->address2, QString("Boston, MA  02110"));
        QVERIFY(!lookupRepresentative("ABC"));
        {  // Null fields of a representative show empty
            Connection cat(platform::DbDescription{fx.catalogDb()});
            cat.exec("INSERT INTO tblRepMaster (RepID, CompanyName) VALUES ('RN', 'Bare Rep')");
            cat.exec("INSERT INTO tblPostalCodes (PostalCode, RepID) VALUES ('99999', 'RN')");
        }
        const auto bare = lookupRepresentative("99999");
        QVERIFY(bare);
        QCOMPARE(bare->address1, QString());
        QCOMPARE(bare->address2, QString(",   "));
        QCOMPARE(bare->faxNo, QString());
        QVERIFY(needsPostalCode());
        userExec("INSERT INTO tblUser (PostalCode) VALUES (NULL)");
        QVERIFY(needsPostalCode());
        userExec("UPDATE tblUser SET PostalCode = '01801'");
        QVERIFY(!needsPostalCode());
        writeFirstTime(true);
        QCOMPARE(userScalar("SELECT FirstTime FROM tblFirstTime").toInt(), 1);
        writeFirstTime(false);
        QCOMPARE(userScalar("SELECT FirstTime FROM tblFirstTime").toInt(), 0);
    }
};

BRONTAVIK_TEST_MAIN(PriorConversionTest)
#include "priorconversion_test.moc"
