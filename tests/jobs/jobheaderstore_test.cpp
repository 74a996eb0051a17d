/*
 * Tests the job-header rules and store against a test database set up by TestFixture. It covers
 * the verdict for a new job ID and the refusal shown for each verdict. It checks that a header
 * written with apostrophes reads back unchanged, and that an update changes only a header already
 * on file. It also covers the user's default names, the engineer and contractor name lists, and
 * the reported field sizes. Rows are seeded through a Connection kept in an inner block, so the
 * connection is destroyed before the store is used.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/jobheaderrules.h"
#include "jobs/jobheaderstore.h"
#include "shell/database.h"

using jobs::JobHeader;
using jobs::JobHeaderStore;
using jobs::JobIdVerdict;
using jobs::NameList;
using platform::Connection;

// Registers JobIdVerdict with Qt's meta-type system so it can be a QTest data column and read back
// with QFETCH.
Q_DECLARE_METATYPE(JobIdVerdict)

class JobHeaderStoreTest : public QObject {
    Q_OBJECT
private slots:
    // One rule for a new job's ID, as the leave check and the save both apply it.
    void newJobIdRule_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<JobIdVerdict>("verdict");
        QTest::addColumn<QString>("title");  // of the refusal; empty: none
        QTest::newRow("empty") << "" << JobIdVerdict::Empty << "";
        QTest::newRow("reserved") << "CONVERT" << JobIdVerdict::Reserved << "Error";
        QTest::newRow("reserved word in lower case") << "convert" << JobIdVerdict::Reserved << "Error";
        QTest::newRow("reserved word in mixed case") << "Convert" << JobIdVerdict::Reserved << "Error";
        QTest::newRow("reserved word with a blank after it") << "Convert " << JobIdVerdict::Reserved << "Error";
        QTest::newRow("reserved word with blanks before it") << "  CONVERT" << JobIdVerdict::Reserved << "Error";
        // A reserved word is refused even with blanks inside it, so all blanks are set aside
        // before the comparison, not only those at the ends.
        QTest::newRow("reserved word spaced out") << "Con vert" << JobIdVerdict::Reserved << "Error";
        QTest::newRow("reserved word with a tab and a hard space")
            << QString("convert\t\u00A0") << JobIdVerdict::Reserved << "Error";
        // The word counts only when it is the whole ID: "Convert 2" keeps its digit after the
        // blanks go, so it is free.
        QTest::newRow("reserved word inside an ID") << "Convert 2" << JobIdVerdict::Free << "";
        QTest::newRow("duplicate") << "Taken" << JobIdVerdict::Taken << "Duplicate Entry!";
        QTest::newRow("duplicate in another case") << "TAKEN" << JobIdVerdict::Taken << "Duplicate Entry!";
        // Matches the seeded "O'Brien" with case aside; the apostrophe travels as part of the
        // value.
        QTest::newRow("duplicate with apostrophe") << "o'brien" << JobIdVerdict::Taken << "Duplicate Entry!";
        // Unlike the reserved check, the duplicate check keeps the trailing blank, so "Taken " is
        // a different ID from "Taken".
        QTest::newRow("not quite a duplicate") << "Taken " << JobIdVerdict::Free << "";
        QTest::newRow("free") << "New Tower" << JobIdVerdict::Free << "";
    }
    void newJobIdRule() {
        QFETCH(QString, id);
        QFETCH(JobIdVerdict, verdict);
        QFETCH(QString, title);
        TestFixture fx(false);
        {
            // Seeds the two IDs that the duplicate rows expect to find on file.
            Connection cn(dbConnection("User"));
            for (const char* taken : {"Taken", "O'Brien"})
                cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {QString::fromLatin1(taken)});
        }
        QCOMPARE(jobs::checkNewJobId(id), verdict);
        // Empty and Free verdicts carry no refusal, so the expected title for those rows is an
        // empty QString.
        const auto refusal = jobs::jobIdRefusal(verdict);
        QCOMPARE(refusal ? refusal->title : QString(), title);
        // The reserved word is refused as reserved in any case, also once the conversion
        // job is on file.
        QCOMPARE(jobs::newJobIdVerdict("CONVERT", true), JobIdVerdict::Reserved);
        QCOMPARE(jobs::newJobIdVerdict("convert", true), JobIdVerdict::Reserved);
    }

    void refusalTexts() {
        // The texts are compared character for character, including the "\n\r" between the two
        // lines.
        QCOMPARE(jobs::jobIdRefusal(JobIdVerdict::Reserved)->text,
                 QString("This JobID is reserved for system use!\n\rPlease enter another value."));
        QCOMPARE(jobs::jobIdRefusal(JobIdVerdict::Taken)->text,
                 QString("This job ID all ready exists!\n\rPlease change the entry"));
    }

    void headerRoundTripKeepsApostrophes() {
        TestFixture fx(false);
        // The timestamp has no milliseconds; further down, DateCreated is expected back in exactly
        // the ISO form "2024-03-05T09:30:00".
        const QDateTime created(QDate(2024, 3, 5), QTime(9, 30, 0));
        const JobHeader h{"O'Neil's Job", "It's tall", "Eng O'Neil", "Cont D'Arcy", "Owner's\nnotes"};
        {
            JobHeaderStore store;
            QVERIFY(!store.exists(h.jobId));
            store.insert(h, created);
            // exists() finds the ID in lower case, so it compares with case aside.
            QVERIFY(store.exists("o'neil's job"));
        }
        // load() looks the header up in another case but returns the ID as it was written.
        const auto back = JobHeaderStore().load("O'NEIL'S JOB");
        QVERIFY(back);
        QCOMPARE(back->jobId, h.jobId);
        QCOMPARE(back->description, h.description);
        QCOMPARE(back->engineer, h.engineer);
        QCOMPARE(back->contractor, h.contractor);
        QCOMPARE(back->info, h.info);
        {
            Connection cn(dbConnection("User"));
            QCOMPARE(cn.scalar("SELECT DateCreated FROM tblJobHeader").toString(), QString("2024-03-05T09:30:00"));
        }

        JobHeader changed = h;
        changed.description = "Shorter";
        changed.engineer.clear();
        // update() returns true when it changes a row; the cleared engineer reads back as an empty
        // string.
        QVERIFY(JobHeaderStore().update(changed, created.addDays(1)));
        QCOMPARE(JobHeaderStore().load(h.jobId)->description, QString("Shorter"));
        QCOMPARE(JobHeaderStore().load(h.jobId)->engineer, QString());
        // A header that is not on file is not made by an update.
        changed.jobId = "Elsewhere";
        QVERIFY(!JobHeaderStore().update(changed, created));
        QVERIFY(!JobHeaderStore().load("Elsewhere"));
    }

    void defaultsNamesAndSizes() {
        TestFixture fx(false);
        JobHeaderStore store;
        // With no tblUser row there are no default names at all, not a set of empty ones.
        QVERIFY(!store.defaultNames());
        {
            Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblUser (DefaultEngineer) VALUES (?)", {"Eng O'Neil"});
        }
        const auto names = store.defaultNames();
        QVERIFY(names);
        QCOMPARE(names->engineer, QString("Eng O'Neil"));
        QCOMPARE(names->contractor, QString());  // Null reads as empty

        QVERIFY(!store.nameOnFile(NameList::Contractor, "D'Arcy & Sons"));
        store.addName(NameList::Contractor, "D'Arcy & Sons");
        QVERIFY(store.nameOnFile(NameList::Contractor, "D'Arcy & Sons"));
        QVERIFY(!store.nameOnFile(NameList::Engineer, "D'Arcy & Sons"));  // each list on its own

        // The reported size of the JobID field is expected to be 50.
        QCOMPARE(store.fieldSizes().jobId, 50);
    }
};

BRONTAVIK_TEST_MAIN(JobHeaderStoreTest)
#include "jobheaderstore_test.moc"
