// Whole-page checks of the sheets: each case fills a sheet from a fixed job and compares
// every page's display list with its reviewed reference under tests/reports/pages/
// (BRONTAVIK_UPDATE_REFERENCES=1 writes them anew; see support/pagedump.h).
#include "support/fixture.h"
#include "support/pagedump.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "reports/reportregistry.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using namespace reportkit;

namespace {

// The fixed job: one header, a representative and the tank of the case.
void storeFixedJob(const QString& model, int qty, double volume, double sopMin, double sopMax) {
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)",
            {"O'Hare Terminal", "Lindqvist Engineering", "Moreau Mechanical"});
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES (?, ?)",
            {"Brandt && Sons Hydronics", "(617) 555-0123"});
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SysFluidType, SOPMin, SOPMax, "
            "SOTMin, SOTMax, TagID01, TagID02, FlowRate, FlowPressure, StaticPressure, ShockPressure, WaterVelocity, "
            "LeakLoad, PumpRunTime) VALUES (?, ?, 1, ?, ?, ?, 'Water', ?, ?, 40, 200, 'ET-1', 'ET-2', 1250, 65, 50, "
            "150, 7.4, 0.125, 3)",
            {"O'Hare Terminal.1", "O'Hare Terminal", model, qty, volume, sopMin, sopMax});
    ctx::TankID.write("O'Hare Terminal.1");
}

QStringList pageDumps(const QString& reportName) {
    std::unique_ptr<Report> sheet = createReport(reportName);
    if (!sheet) return {};
    QStringList dumps;
    for (const Page& p : sheet->run().pages) dumps << dumpPage(p);
    return dumps;
}

}  // namespace

class SheetPagesTest : public QObject {
    Q_OBJECT
private slots:
    void pagesMatchTheirReferences_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("qty");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("sopMin");
        QTest::addColumn<double>("sopMax");
        QTest::addColumn<QString>("reference");  // file name; "-2" etc. is added for later pages
        QTest::newRow("rptSubmittal1 expansion") << "rptSubmittal1" << "RME 200" << 2 << 1500.0 << 12.0 << 30.0
                                                 << "rptSubmittal1-expansion";
        QTest::newRow("rptSubmittal1 hydropneumatic") << "rptSubmittal1" << "KQ 80" << 3 << 25.0 << 40.0 << 60.0
                                                      << "rptSubmittal1-hydropneumatic";
        QTest::newRow("rptSubmittal2") << "rptSubmittal2" << "24RE60" << 2 << 1500.0 << 12.0 << 30.0
                                       << "rptSubmittal2-plain";
        QTest::newRow("rptSubmittal4") << "rptSubmittal4" << "ZQT 300" << 2 << 0.0 << 0.0 << 0.0
                                       << "rptSubmittal4-shockarrestor";
        QTest::newRow("rptSubmittal3 package") << "rptSubmittal3" << "GMPJ 50-70" << 2 << 0.0 << 0.0 << 35.0
                                               << "rptSubmittal3-package";
    }
    void pagesMatchTheirReferences() {
        QFETCH(QString, sheet);
        QFETCH(QString, model);
        QFETCH(int, qty);
        QFETCH(double, volume);
        QFETCH(double, sopMin);
        QFETCH(double, sopMax);
        QFETCH(QString, reference);
        TestFixture fx(false);
        storeFixedJob(model, qty, volume, sopMin, sopMax);
        const QStringList dumps = pageDumps(sheet);
        QVERIFY(!dumps.isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
        QCOMPARE(pageDumps(sheet), dumps);  // a second run lays out the same pages
        for (qsizetype i = 0; i < dumps.size(); ++i) {
            const QString file = "reports/pages/" + reference + (i ? QString("-%1").arg(i + 1) : QString()) + ".txt";
            QString why;
            QVERIFY2(matchesReference(dumps[i], file, &why), qPrintable(why));
        }
    }

    // The model lists, read from the demonstration catalog alone.
    void listPagesMatchTheirReferences_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("reference");
        QTest::newRow("shock arrestor tanks") << "rptExpTankList" << AppNameShock() << "rptExpTankList-shockarrestor";
        QTest::newRow("glycol make-up packages") << "rptGMPTankList" << AppNameGlycol() << "rptGMPTankList-packages";
    }
    void listPagesMatchTheirReferences() {
        QFETCH(QString, list);
        QFETCH(QString, tankClass);
        QFETCH(QString, reference);
        TestFixture fx(false);
        ctx::TankClass.write(tankClass);
        const QStringList dumps = pageDumps(list);
        QVERIFY(!dumps.isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
        for (qsizetype i = 0; i < dumps.size(); ++i) {
            const QString file = "reports/pages/" + reference + (i ? QString("-%1").arg(i + 1) : QString()) + ".txt";
            QString why;
            QVERIFY2(matchesReference(dumps[i], file, &why), qPrintable(why));
        }
    }
};

BRONTAVIK_TEST_MAIN(SheetPagesTest)
#include "sheetpages_test.moc"
