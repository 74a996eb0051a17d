// The schedule report: the rows FillScheduleTable left for the registry's job, joined with
// their job tanks, on a page compared with its reviewed reference; and the two ways the
// user reaches it (Reports > Schedule, the schedule window's Preview).
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/pagedump.h"
#include "support/testmain.h"

#include "reports/reportregistry.h"
#include "reports/ui/frmreportviewer.h"
#include "selection/schedulestore.h"
#include "selection/ui/frmschedule.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QAction>

using namespace reportkit;

namespace {

// Job J1: an expansion tank of two units, one tagged; a glycol package with Null
// temperatures. Job J2: one tank.
void addJobs(TestFixture& fx) {
    testdata::addModel(fx, "QX-1500", "QX", 1500, 700, {{"App", "EXP"}, {"TankOD", 48.5}, {"OAL", 80}});
    testdata::addModel(fx, "GX-30", "GX", 30, 0, {{"App", "GMP"}, {"TankOD", 20}, {"OAL", 42}});
    testdata::addTank(fx, "J1.1",
                      {{"Qty", 2},
                       {"ModelNo", "QX-1500"},
                       {"TagID02", "ET-2"},
                       {"SOPMin", 12},
                       {"SOPMax", 1250},
                       {"SOTMin", 40},
                       {"SOTMax", 240}});
    testdata::addTank(fx, "J1.2",
                      {{"Qty", 1},
                       {"ModelNo", "GX-30"},
                       {"SOPMin", 15},
                       {"SOPMax", 25},
                       {"SOTMin", QVariant()},
                       {"SOTMax", QVariant()}});
    testdata::addTank(fx, "J2.1", {{"Qty", 1}, {"ModelNo", "QX-1500"}});
}

QList<Page> run() {
    std::unique_ptr<Report> r = createReport("rptSchedule");
    if (!r) return {};
    return r->run().pages;
}

}  // namespace

class RptScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheUnitsOfTheRegistrysJob() {
        TestFixture fx(false);
        addJobs(fx);
        ctx::JobID.write("J1");
        FillScheduleTable();
        // Units of another job left in the table (a fill that failed) do not show.
        testdata::insertRow(fx.userDb(), "tblSchedule", {{"TagID", "J2.1.1"}, {"TankID", "J2.1"}});
        const QList<Page> pages = run();
        QCOMPARE(pages.size(), 1);
        const Page& p = pages[0];
        QCOMPARE(p.texts("txtJobID"), QStringList{"J1"});
        QCOMPARE(p.texts("lblBrontavik"), QStringList{"Brontavik\u00AE"});
        QCOMPARE(p.texts("txtTagID"), (QStringList{"J1.1.1", "ET-2", "J1.2.1"}));
        QCOMPARE(p.texts("txtApp"), (QStringList{"EXP", "EXP", "GMP"}));
        QCOMPARE(p.texts("txtVol"), (QStringList{"1,500 gal", "1,500 gal", "30 gal"}));
        QCOMPARE(p.texts("txtSOPMax"), (QStringList{"1,250 psi", "1,250 psi", "25 psi"}));
        QCOMPARE(p.texts("txtSOTMin"), (QStringList{"40\u00B0F", "40\u00B0F", ""}));
        QVERIFY(fx.errorReports().isEmpty());
        QString why;
        QVERIFY2(matchesReference(dumpPage(p), "reports/pages/rptSchedule.txt", &why), qPrintable(why));

        // A tank deleted after the fill drops out.
        platform::Connection(platform::DbDescription{fx.userDb(), false, {}})
            .exec("DELETE FROM tblJobData WHERE TankID = 'J1.1'");
        QCOMPARE(run()[0].texts("txtTagID"), QStringList{"J1.2.1"});
    }

    // A pressure or temperature that the tank's application does not have prints blank,
    // as its window shows it; the stored placeholders (0 and 1) never print.
    void limitsATankDoesNotHavePrintBlank_data() {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("limits");  // SOP min and max, SOT min and max
        QTest::newRow("expansion") << "EXP" << "J1" << QStringList{"12 psi", "30 psi", "0\u00B0F", "1\u00B0F"};
        QTest::newRow("thermal expansion") << "THM" << "J1" << QStringList{"12 psi", "30 psi", "0\u00B0F", "1\u00B0F"};
        QTest::newRow("hydropneumatic") << "HYD" << "J1" << QStringList{"12 psi", "30 psi", "", ""};
        QTest::newRow("shock arrestor") << "ZQT" << "J1" << QStringList{"", "", "", ""};
        QTest::newRow("glycol package: its system pressure") << "GMP" << "J1" << QStringList{"", "30 psi", "", ""};
        QTest::newRow("steel conversion: its minimum pressure") << "EXP" << "CONVERT"
                                                                << QStringList{"12 psi", "", "", ""};
    }
    void limitsATankDoesNotHavePrintBlank() {
        QFETCH(QString, app);
        QFETCH(QString, job);
        QFETCH(QStringList, limits);
        TestFixture fx(false);
        testdata::addModel(fx, "M-1", "M", 20, 10, {{"App", app}, {"TankOD", 16}, {"OAL", 30}});
        testdata::addTank(fx, job + ".1",
                          {{"Qty", 2}, {"ModelNo", "M-1"}, {"SOPMin", 12}, {"SOPMax", 30}, {"SOTMin", 0}, {"SOTMax", 1}});
        ctx::JobID.write(job);
        QVERIFY(FillScheduleTable());
        const QList<Page> pages = run();
        QCOMPARE(pages.size(), 1);
        const QStringList fields = {"txtSOPMin", "txtSOPMax", "txtSOTMin", "txtSOTMax"};
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(pages[0].texts(fields[i]), QStringList(2, limits[i]));
        // The schedule window lists them alike.
        for (const QStringList& row : selection::scheduleList(job)) QCOMPARE(row.mid(6, 4), limits);
    }

    void withoutJobOnlyTheHeadings() {
        TestFixture fx(false);
        addJobs(fx);
        ctx::JobID.write("J1");
        FillScheduleTable();
        ctx::JobID.remove();
        const QList<Page> pages = run();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].texts("txtTagID").isEmpty());
        QCOMPARE(pages[0].texts("txtJobID"), QStringList{""});
        QCOMPARE(pages[0].texts("lblTagID"), QStringList{"Tag ID"});
    }

    void reportsMenuShowsTheJobsSchedule() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J2");
        BrontavikMain& m = *BrontavikMain::instance();
        m.setMenuVisible("mnuSchedule", true);
        m.menuAction("mnuSchedule")->trigger();
        QCOMPARE(ReportViewerPages().size(), 1);
        QCOMPARE(ReportViewerPages()[0].texts("txtTagID"), QStringList{"J2.1.1"});
    }

    // The schedule window previews its own job, whatever the registry and the table hold
    // by then.
    void scheduleWindowPreviewsItsJob() {
        TestFixture fx;
        addJobs(fx);
        ctx::JobID.write("J1");
        auto& w = platform::Forms::get<frmSchedule>();
        w.Show();
        ctx::JobID.write("J2");
        FillScheduleTable();
        w.tbToolbar_ButtonClick("bttnPreview");
        QCOMPARE(ReportViewerPages().size(), 1);
        QCOMPARE(ReportViewerPages()[0].texts("txtTagID"), (QStringList{"J1.1.1", "ET-2", "J1.2.1"}));
        QCOMPARE(ctx::JobID.text(), QString("J2"));
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(RptScheduleTest)
#include "rptschedule_test.moc"
