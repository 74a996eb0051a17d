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
        // The task's job with a tank: kept.
        addJob("WithTank", {1});
        noteNewJobHeader("WithTank");
        CancelJobInput("WithTank");
        QVERIFY(headerExists("WithTank"));
        // An existing job whose tanks were all deleted: kept on a later "Add New..." cancel.
        addJob("Emptied", {});
        forgetNewJobHeader();
        CancelJobInput("Emptied");
        QVERIFY(headerExists("Emptied"));
        // Another job than the task's own: kept.
        noteNewJobHeader("Mine");
        CancelJobInput("Emptied");
        QVERIFY(headerExists("Emptied"));
        // No job ID: nothing.
        CancelJobInput("");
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
