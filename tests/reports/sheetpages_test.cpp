// Whole-page checks of the sheets: each case fills a sheet from a fixed job and compares
// every page's display list with its reviewed reference under tests/reports/pages/
// (BRONTAVIK_UPDATE_REFERENCES=1 writes them anew; see support/pagedump.h).
#include "support/fixture.h"
#include "support/pagedump.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "reports/reportregistry.h"
#include "selection/schedulestore.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using namespace reportkit;

namespace {

// The fixed job: one header, a representative and the tank of the case.
void storeFixedJob(const QString& model, int qty, double volume, double sopMin, double sopMax) {
    // The job ID contains an apostrophe and is bound as a parameter. The tank figures not passed
    // in are fixed in the SQL.
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)",
            {"O'Hare Terminal", "Lindqvist Engineering", "Moreau Mechanical"});
    // "&&" prints as a single "&" on the sheets.
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES (?, ?)",
            {"Brandt && Sons Hydronics", "(617) 555-0123"});
    // Expansion fields and shock arrestor fields are filled together, so the same job serves every
    // sheet in the table.
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SysFluidType, SOPMin, SOPMax, "
            "SOTMin, SOTMax, TagID01, TagID02, FlowRate, FlowPressure, StaticPressure, ShockPressure, WaterVelocity, "
            "LeakLoad, PumpRunTime) VALUES (?, ?, 1, ?, ?, ?, 'Water', ?, ?, 40, 200, 'ET-1', 'ET-2', 1250, 65, 50, "
            "150, 7.4, 0.125, 3)",
            {"O'Hare Terminal.1", "O'Hare Terminal", model, qty, volume, sopMin, sopMax});
    ctx::TankID.write("O'Hare Terminal.1");
}

// A job whose entries are as long as their boxes take: a 50-character job ID without a
// blank, a 50-character engineer and contractor, ten 11-character unit tags and a
// representative's name of 86 characters.
const QString kLongJob = "RMC2024NORTHTOWERPHASE2MECHANICALHVACRETROFIT00001";

void storeLongEntries(const QString& model) {
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)",
            {kLongJob, "Lindqvist Hartmann Okafor Consulting Engineers LLC",
             "Consolidated Mechanical Contractors of Springfield"});
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES (?, ?)",
            {"Brandt && Sons Hydronic Specialties and Building Services of Greater New England, Inc.",
             "(617) 555-0123"});
    QStringList tags;
    // The tags are AHU01-NORTH to AHU10-NORTH, 11 characters each.
    for (int i = 1; i <= 10; ++i) tags << QString("AHU%1-NORTH").arg(i, 2, 10, QChar('0'));
    // The tag values follow the three leading parameters, in TagID01 to TagID10 order.
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SysFluidType, SOPMin, SOPMax, "
            "SOTMin, SOTMax, TagID01, TagID02, TagID03, TagID04, TagID05, TagID06, TagID07, TagID08, TagID09, "
            "TagID10) VALUES (?, ?, 1, ?, 10, 1500, 'Water', 12, 30, 40, 200, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QVariantList{kLongJob + ".1", kLongJob, model} + QVariantList(tags.begin(), tags.end()));
    ctx::TankID.write(kLongJob + ".1");
    // Both the tank and the job are set as current.
    ctx::JobID.write(kLongJob);
}

// Why the item does not show every character of its text inside its frame ("" when it does).
QString notWhole(const DisplayItem& d) {
    QString shown;
    for (const TextLine& l : d.lines) {
        // A line fails when its ink leaves the item's rectangle, widened by half a unit on each
        // side as a margin for rounding.
        if (!d.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.ink))
            return QString("%1: \"%2\" reaches past its frame").arg(d.name, l.text);
        shown += l.text;
    }
    QString all = d.text;
    // Blanks and newlines are dropped on both sides, so a wrap that turns a blank into a line
    // break still counts as whole. Both remove calls change local copies, not d.
    if (shown.remove(' ').remove('\n') != all.remove(' ').remove('\n'))
        return QString("%1 shows \"%2\" of \"%3\"").arg(d.name, shown, d.text);
    return QString();
}

QStringList pageDumps(const QString& reportName) {
    // An unknown report name gives no report and so an empty list, which each caller's isEmpty
    // check turns into a failure.
    std::unique_ptr<Report> sheet = createReport(reportName);
    if (!sheet) return {};
    QStringList dumps;
    // The list holds one dump per page, in page order.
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
        // The sheet runs again on the same data and must give identical dumps.
        QCOMPARE(pageDumps(sheet), dumps);  // a second run lays out the same pages
        for (qsizetype i = 0; i < dumps.size(); ++i) {
            // Page 1 uses reference.txt, page 2 uses reference-2.txt, and so on.
            const QString file = "reports/pages/" + reference + (i ? QString("-%1").arg(i + 1) : QString()) + ".txt";
            QString why;
            // On a mismatch, matchesReference fills why with the difference.
            QVERIFY2(matchesReference(dumps[i], file, &why), qPrintable(why));
        }
    }

    // Every sheet and the schedule print long entries whole, smaller where they must.
    void longEntriesPrintWhole_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("items");
        const QStringList jobBox = {"txtJob", "txtEngineer", "txtContractor", "txtUnitTagNo", "txtRepName"};
        QTest::newRow("rptSubmittal1") << "rptSubmittal1" << "RME 200" << jobBox;
        QTest::newRow("rptSubmittal2") << "rptSubmittal2" << "24RE60" << jobBox;
        QTest::newRow("rptSubmittal3") << "rptSubmittal3" << "GMPJ 50-70" << jobBox;
        QTest::newRow("rptSubmittal4") << "rptSubmittal4" << "ZQT 300" << jobBox;
        QTest::newRow("rptSchedule") << "rptSchedule" << "RME 200" << QStringList{"txtJobID", "txtTagID"};
    }
    void longEntriesPrintWhole() {
        QFETCH(QString, sheet);
        QFETCH(QString, model);
        QFETCH(QStringList, items);
        TestFixture fx(false);
        storeLongEntries(model);
        // The schedule reads its own table, which FillScheduleTable must build first.
        if (sheet == "rptSchedule") QVERIFY(FillScheduleTable());
        std::unique_ptr<Report> report = createReport(sheet);
        QVERIFY(report);
        const Document& doc = report->run();
        QVERIFY(fx.errorReports().isEmpty());
        QCOMPARE(doc.pageCount(), 1);
        int checked = 0;
        // Only the listed items are checked. Each needs some text, and all of that text must sit
        // inside its frame.
        for (const DisplayItem& d : doc.pages[0].items) {
            if (!items.contains(d.name)) continue;
            QVERIFY2(!d.text.isEmpty(), qPrintable(d.name));
            const QString why = notWhole(d);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            ++checked;
        }
        // For the schedule, 11 is one txtJobID plus one txtTagID for each of the ten stored tags.
        // On the other sheets each listed name appears once.
        QCOMPARE(checked, sheet == "rptSchedule" ? 11 : items.size());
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
        // The tank class chooses which models the list shows.
        ctx::TankClass.write(tankClass);
        const QStringList dumps = pageDumps(list);
        QVERIFY(!dumps.isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
        // Unlike the sheets, the lists run only once, with no second-run comparison.
        for (qsizetype i = 0; i < dumps.size(); ++i) {
            const QString file = "reports/pages/" + reference + (i ? QString("-%1").arg(i + 1) : QString()) + ".txt";
            QString why;
            QVERIFY2(matchesReference(dumps[i], file, &why), qPrintable(why));
        }
    }
};

BRONTAVIK_TEST_MAIN(SheetPagesTest)
#include "sheetpages_test.moc"
