// The first run, walked as the program starts it: a fresh data folder, the installer's hand-off
// file naming a prior data file, the start-up window, then the main window with the first-run
// window on it. The prior file here is a real Jet file of another program (no job tables), so
// its conversion must fail in the open: one clear report, nothing written, nothing deleted, and
// the program goes on. Meanwhile the user starts a job from the main window, answers the
// first-run questions, and the job comes out whole.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "platform/programfolder.h"
#include "shell/database.h"
#include "shell/firsttimestore.h"
#include "shell/ui/startup.h"
#include "shell/windowgeometry.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using platform::Connection;
using platform::MsgResult;

namespace {

QVariant scalar(const QString& sql) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}

QString boxText(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    auto* box = f ? f->findChild<QLineEdit*>(control) : nullptr;
    return box ? box->text() : QStringLiteral("<none>");
}

// The folder the program was installed to, with the hand-off file naming the prior data file.
struct InstalledWithPriorData {
    QTemporaryDir dir;
    QString previous = platform::programFolder();
    QString prior = dir.filePath("Data.mdb");
    InstalledWithPriorData() {
        QFile::copy(fixturesDir() + "/jet4-datetest.mdb", prior);
        QFile ini(dir.filePath("datasource.ini"));
        if (ini.open(QIODevice::WriteOnly)) ini.write(prior.toLocal8Bit() + "\r\n");
        platform::setProgramFolder(dir.path());
    }
    ~InstalledWithPriorData() { restore(); }
    void restore() { platform::setProgramFolder(previous); }
};

int countRows(const char* table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

}  // namespace

class FirstRunRoadTest : public QObject {
    Q_OBJECT
private slots:
    void priorDataFileOfAnotherKind() {
        TestFixture fx(false);
        InstalledWithPriorData installed;
        QVERIFY(QFile::exists(installed.prior));
        const QByteArray priorBytes = [&] {
            QFile f(installed.prior);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        // The program starts: its start-up window, then on its tick the main window and the
        // first-run window, whose opening tries the conversion.
        platform::Forms::get<frmSplash>().Load();
        QTRY_VERIFY_WITH_TIMEOUT(walk::isOpen("frmFirstTime"), 5000);
        QVERIFY(!walk::isOpen("frmSplash"));
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        installed.restore();

        // One report that names the step and what is wrong; the program does not end.
        QCOMPARE(fx.errorReports().size(), 1);
        const QString report = fx.errorReports()[0];
        QVERIFY2(report.contains("ConvertPriorData") && report.contains("tblContractor"), qPrintable(report));
        QCOMPARE(fx.endCalls(), 0);
        // Nothing of it was written; the question comes back at the next start; the prior
        // file and the hand-off file are kept.
        QCOMPARE(shell::convertFlag(), 0);
        for (const char* table : {"tblJobHeader", "tblJobData", "tblContractor", "tblEngineer"})
            QVERIFY2(countRows(table) == 0, table);
        QVERIFY(QFile::exists(installed.dir.filePath("datasource.ini")));
        QFile prior(installed.prior);
        QVERIFY(prior.open(QIODevice::ReadOnly));
        QCOMPARE(prior.readAll(), priorBytes);

        // A second task beside the first-run window: a new job, left at its conditions.
        QVERIFY(walk::menu("mnuNewJob"));
        QVERIFY(walk::type("frmJobHeader", "txtJobID", "First Job"));
        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QVERIFY(walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(walk::choose("frmJobConditions", "cmboFluidType", "Water"));
        const QList<std::pair<const char*, const char*>> entries{{"txtTotSysFluid", "500"},
                                                                 {"txtSOTMin", "40"},
                                                                 {"txtSOTMax", "180"},
                                                                 {"txtSOPMin", "12"},
                                                                 {"txtSOPMax", "30"}};
        for (const auto& [name, value] : entries) QVERIFY(walk::type("frmJobConditions", name, value));
        QVERIFY(walk::isOpen("frmFirstTime"));

        // Continue: the ZIP code asked, its representative shown and stored.
        QVERIFY(walk::activate("frmFirstTime"));
        fx.prompter().inputAnswers.enqueue(QString("01801"));
        QVERIFY(walk::click("frmFirstTime", "cmdContinue"));
        QVERIFY(!walk::isOpen("frmFirstTime"));
        QCOMPARE(boxText("frmValidateRep", "txtPostalCode"), QString("01801"));
        QCOMPARE(boxText("frmValidateRep", "txtCompanyName"), QString("Harbormist Hydronics, Inc."));
        QVERIFY(walk::click("frmValidateRep", "cmdOK"));
        QVERIFY(!walk::isOpen("frmValidateRep"));
        QCOMPARE(scalar("SELECT CompanyName FROM tblRepMaster").toString(), QString("Harbormist Hydronics, Inc."));

        // The job goes on to its results, as its own.
        QVERIFY(walk::activate("frmJobConditions"));
        QVERIFY(walk::click("frmJobConditions", "cmdNext"));
        QVERIFY(walk::click("frmTankSeries", "OptRME"));
        QVERIFY(walk::click("frmTankSeries", "cmdNext"));
        QVERIFY(walk::click("frmtankselection", "cmdNext"));
        QVERIFY(walk::isOpen("frmResults"));
        QCOMPARE(walk::window("frmResults")->caption(), QString("Results for Job: First Job"));
        QCOMPARE(scalar("SELECT group_concat(JobID) FROM tblJobHeader").toString(), QString("First Job"));
        QCOMPARE(scalar("SELECT group_concat(TankID) FROM tblJobData").toString(), QString("First Job.1"));
        QCOMPARE(scalar("SELECT TotSysVolume FROM tblJobData").toDouble(), 500.0);
        QCOMPARE(boxText("frmResults", "txtModelNo"), scalar("SELECT ModelNo FROM tblJobData").toString());
        QCOMPARE(fx.errorReports().size(), 1);
    }

    // After the failed conversion and its report, each window in front shows its own step;
    // once the last window has closed, the version text, not "Error".
    void theStatusTextAfterAFailedConversion() {
        TestFixture fx(false);
        InstalledWithPriorData installed;
        platform::Forms::get<frmSplash>().Load();
        QTRY_VERIFY_WITH_TIMEOUT(walk::isOpen("frmFirstTime"), 5000);
        installed.restore();
        QCOMPARE(fx.errorReports().size(), 1);
        auto& main = *BrontavikMain::instance();
        if (walk::isOpen("frmError")) {
            QVERIFY(walk::activate("frmError"));
            QVERIFY(walk::click("frmError", "cmdOK"));
        }
        QCOMPARE(walk::activeWindow(), "frmFirstTime");
        fx.prompter().inputAnswers.enqueue(QString("01801"));
        QVERIFY(walk::click("frmFirstTime", "cmdContinue"));
        QCOMPARE(walk::activeWindow(), "frmValidateRep");
        QVERIFY(walk::click("frmValidateRep", "cmdOK"));
        QCOMPARE(walk::activeWindow(), "");
        QCOMPARE(main.statusText(1), VersionText());
    }
};

BRONTAVIK_TEST_MAIN(FirstRunRoadTest)
#include "firstrunroad_test.moc"
