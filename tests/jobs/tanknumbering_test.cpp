#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/tanknumbering.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using platform::Connection;

namespace {
void addJob(const QString& job, const QList<int>& tanks) {
    Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {job});
    for (int n : tanks)
        cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo) VALUES (?, ?, ?)",
                {job + "." + QString::number(n), job, n});
}
bool headerExists(const QString& job) {
    Connection cn(dbConnection("User"));
    return cn.scalar("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {job}).toInt() == 1;
}
}  // namespace

class TankNumberingTest : public QObject {
    Q_OBJECT
private slots:
    void nextNumber_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QList<int>>("tanks");
        QTest::addColumn<int>("next");
        QTest::newRow("no tanks") << "A" << QList<int>{} << 1;
        QTest::newRow("gap kept") << "A" << QList<int>{1, 2, 5} << 6;
        QTest::newRow("apostrophe") << "O'Hare" << QList<int>{3} << 4;
    }
    void nextNumber() {
        QFETCH(QString, job);
        QFETCH(QList<int>, tanks);
        QFETCH(int, next);
        TestFixture fx;
        addJob(job, tanks);
        addJob("Other", {9});
        ctx::JobID.write(job.toLower());  // keys compare without regard to case
        QCOMPARE(GetNextNumber(), std::optional<qint16>(next));
    }

    void nextNumberWithoutJobIsOneAndNeedsNoDatabase() {
        TestFixture fx;
        ctx::DatabaseDirectory.write(fx.path("nowhere"));
        QCOMPARE(GetNextNumber(), std::optional<qint16>(1));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void nextNumberFailureIsReportedNotZero() {
        TestFixture fx;
        addJob("Full", {32767});
        ctx::JobID.write("Full");
        QCOMPARE(GetNextNumber(), std::nullopt);
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY(fx.errorReports()[0].contains("Code Source: GetNextNumber"));
        ctx::JobID.write("Gone");
        ctx::DatabaseDirectory.write(fx.path("nowhere"));
        QCOMPARE(GetNextNumber(), std::nullopt);
        QCOMPARE(fx.errorReports().size(), 2);
    }

    void cancelRemovesOnlyTheTasksOwnEmptyHeader() {
        TestFixture fx;
        ctx::Mode.write(ctx::TaskMode::New);
        // A new job abandoned before its first tank: removed.
        addJob("New'Job", {});
        noteNewJobHeader("New'Job");
        CancelJobInput("new'job");
        QVERIFY(!headerExists("New'Job"));
        // The task's job with a tank: kept, and a job on file from then on, so it stays
        // when its tanks were all deleted and a later "Add New..." is cancelled.
        addJob("WithTank", {1});
        noteNewJobHeader("WithTank");
        CancelJobInput("WithTank");
        QVERIFY(headerExists("WithTank"));
        Connection(dbConnection("User")).exec("DELETE FROM tblJobData WHERE JobID = 'WithTank'");
        CancelJobInput("WithTank");
        QVERIFY(headerExists("WithTank"));
        // A job no new-job task added, or one opened as an existing job: kept.
        addJob("Emptied", {});
        CancelJobInput("Emptied");
        QVERIFY(headerExists("Emptied"));
        addJob("Opened", {});
        noteNewJobHeader("Opened");
        forgetNewJobHeader("Opened");
        CancelJobInput("Opened");
        QVERIFY(headerExists("Opened"));
        // Another job than the task's own: kept.
        noteNewJobHeader("Mine");
        CancelJobInput("Emptied");
        QVERIFY(headerExists("Emptied"));
        // No job ID: nothing.
        CancelJobInput("");
    }

    // Every new job is remembered on its own: the first one cancelled after a second was
    // started goes too; IDs match as the file matches them (A to Z without regard to case).
    void cancelRemovesEachNewJobOfItsOwn() {
        TestFixture fx;
        ctx::Mode.write(ctx::TaskMode::New);
        for (const char* job : {"JA", "JB", "école"}) {
            addJob(job, {});
            noteNewJobHeader(job);
        }
        addJob("ÉCOLE", {});
        CancelJobInput("ja");
        QVERIFY(!headerExists("JA"));
        QVERIFY(headerExists("JB"));
        CancelJobInput("ÉCOLE");
        QVERIFY(headerExists("ÉCOLE"));
        CancelJobInput("JB");
        QVERIFY(!headerExists("JB"));
    }

    void cancelWithoutModeDoesNothing() {
        TestFixture fx;
        addJob("Lone", {});
        noteNewJobHeader("Lone");
        CancelJobInput("Lone");
        QVERIFY(headerExists("Lone"));
        ctx::Mode.write(ctx::TaskMode::Edit);  // any value lets it act
        CancelJobInput("Lone");
        QVERIFY(!headerExists("Lone"));
    }
};

BRONTAVIK_TEST_MAIN(TankNumberingTest)
#include "tanknumbering_test.moc"
