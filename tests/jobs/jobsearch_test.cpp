/*
 * Tests job search. buildJobSearch turns a JobSearchCriteria and a locale into a query, and
 * findJobs runs that query against tblJobHeader. Most criteria tests seed a fixed set of jobs and
 * compare the IDs found after sorting them, so those tests check membership only; separate tests
 * check the list order against the user's collator. A query marked badDate must find nothing. One
 * test checks that the SQL narrowing never drops a row the program's own text rule
 * (meetsTextCriteria) would keep, and others check the date helpers listDate, readUserDate and
 * userDateText on their own.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/jobsearchrules.h"
#include "jobs/jobsearchstore.h"
#include "jobs/nameorder.h"
#include "shell/database.h"

using jobs::JobSearchCriteria;
using platform::Connection;

// Registers JobSearchCriteria so it can be a QTest data column.
Q_DECLARE_METATYPE(JobSearchCriteria)

namespace {
// A handful of jobs whose IDs, names and days tell the comparisons apart.
void addJobs() {
    Connection cn(dbConnection("User"));
    // A1 at 23:59 on 3/4 and A10 one second past midnight on 3/5 straddle midnight, so "Equals
    // 3/5/2024" must cover the whole day: A10 and AB, not A1. "500 off" has no date, so no date
    // criterion finds it.
    const struct {
        const char *id, *contractor, *engineer, *created;
    } rows[] = {
        {"A1", "Acme Mech", "Eng O'Neil", "2024-03-04T23:59:00"},
        {"A10", "Acme Mech", "Eng Smith", "2024-03-05T00:00:01"},
        {"AB", "Bolt Bros", "Eng O'Neil", "2024-03-05T17:00:00"},
        {"BA", "Bolt Bros", "Eng Smith", "2024-03-06T08:00:00"},
        {"50%_off", "Cut Co", "Eng Smith", "2025-01-01T12:00:00"},
        {"500 off", "Cut Co", "Eng Smith", nullptr},
    };
    // A null created value binds an empty QVariant, which stores NULL in DateCreated.
    for (const auto& j : rows)
        cn.exec("INSERT INTO tblJobHeader (JobID, Contractor, Engineer, DateCreated) VALUES (?, ?, ?, ?)",
                {QString::fromUtf8(j.id), QString::fromUtf8(j.contractor), QString::fromUtf8(j.engineer),
                 j.created ? QVariant(QString::fromLatin1(j.created)) : QVariant()});
}

// Sorting makes the criteria tests independent of the order findJobs returns.
QStringList ids(const QList<jobs::FoundJob>& found) {
    QStringList out;
    for (const auto& f : found) out << f.jobId;
    out.sort();
    return out;
}
}  // namespace

class JobSearchTest : public QObject {
    Q_OBJECT
private slots:
    void search_data() {
        QTest::addColumn<JobSearchCriteria>("c");
        QTest::addColumn<QString>("found");  // sorted IDs, comma-separated; "!": a bad date
        auto job = [](const char* how, const char* v) {
            JobSearchCriteria c;
            c.jobCompare = how;
            c.jobId = QString::fromUtf8(v);
            return c;
        };
        auto date = [](const char* how, const char* d1, const char* d2 = "") {
            JobSearchCriteria c;
            c.dateCompare = how;
            c.date1 = d1;
            c.date2 = d2;
            return c;
        };
        // Every job is listed, including the one with a NULL date.
        QTest::newRow("no criterion lists every job") << JobSearchCriteria{} << "50%_off,500 off,A1,A10,AB,BA";
        QTest::newRow("equals, any case") << job("Equals", "ab") << "AB";
        QTest::newRow("starts with") << job("Starts With", "A") << "A1,A10,AB";
        QTest::newRow("ends with") << job("Ends With", "1") << "A1";
        QTest::newRow("contains") << job("Contains", "1") << "A1,A10";
        // "%" and "_" are taken literally. If they acted as LIKE wildcards, "%_" would match "500
        // off" and every other ID as well; only "50%_off" holds the two characters side by side.
        QTest::newRow("percent and underscore match themselves") << job("Contains", "%_") << "50%_off";
        QTest::newRow("percent alone") << job("Starts With", "50%") << "50%_off";
        // A criterion counts only when both its comparison and its value are set and the
        // comparison is a known one; each of these three rows falls back to every job.
        QTest::newRow("value without comparison is ignored") << job("", "A1") << "50%_off,500 off,A1,A10,AB,BA";
        QTest::newRow("comparison without value is ignored") << job("Equals", "") << "50%_off,500 off,A1,A10,AB,BA";
        QTest::newRow("unknown comparison is ignored") << job("Like", "A1") << "50%_off,500 off,A1,A10,AB,BA";
        JobSearchCriteria apostrophe;
        apostrophe.engineerCompare = "Equals";
        apostrophe.engineer = "eng o'neil";
        // The value differs from "Eng O'Neil" only in case, and the apostrophe inside it does not
        // disturb the match.
        QTest::newRow("apostrophe") << apostrophe << "A1,AB";
        JobSearchCriteria both = job("Starts With", "A");
        both.engineerCompare = "Contains";
        // Combined with Starts With "A", this keeps A1 and AB, the two O'Neil jobs whose IDs start
        // with A.
        both.engineer = "'Ne";
        QTest::newRow("job ID and engineer") << both << "A1,AB";
        JobSearchCriteria three = both;
        three.contractorCompare = "Ends With";
        three.contractor = "bros";
        // Criteria combine with AND: Ends With "bros" narrows A1 and AB down to AB.
        QTest::newRow("job ID, contractor and engineer") << three << "AB";
        JobSearchCriteria four = job("Contains", "A");
        four.dateCompare = "Later than";
        four.date1 = "3/5/2024";
        // Jobs on 3/5 itself count as later. A1, dated 3/4, drops out, and "50%_off" has no "A",
        // so A10, AB and BA remain.
        QTest::newRow("job ID and date") << four << "A10,AB,BA";
        QTest::newRow("date equals, the whole day") << date("Equals", "3/5/2024") << "A10,AB";
        // "Later than" covers the 2025 job but never the NULL-dated one.
        QTest::newRow("later than includes the day") << date("Later than", "3/5/2024") << "50%_off,A10,AB,BA";
        // The two-digit year "24" is read as 2024.
        QTest::newRow("earlier than includes the day") << date("Earlier than", "3/5/24") << "A1,A10,AB";
        // A range takes both end days, and leading zeros in the month and day are accepted.
        QTest::newRow("range") << date("Range", "03/05/2024", "3/6/2024") << "A10,AB,BA";
        // "1/1/25" is read as January 1, 2025, which holds only "50%_off".
        QTest::newRow("two-digit year") << date("Equals", "1/1/25") << "50%_off";
        // An ISO date is read even though the locale passed is US English.
        QTest::newRow("ISO date") << date("Equals", "2024-03-06") << "BA";
        // Day 35 does not exist, so the criterion is a bad date, not an empty match.
        QTest::newRow("not a date") << date("Equals", "3/35/2024") << "!";
        QTest::newRow("range without end") << date("Range", "3/5/2024") << "!";
        QTest::newRow("range with bad end") << date("Range", "3/5/2024", "soon") << "!";
        // With an unknown comparison the date is never read, so a bad value raises no badDate.
        QTest::newRow("bad date with unknown comparison is ignored")
            << date("Before", "soon") << "50%_off,500 off,A1,A10,AB,BA";
    }
    void search() {
        QFETCH(JobSearchCriteria, c);
        QFETCH(QString, found);
        TestFixture fx(false);
        addJobs();
        // US English is passed explicitly, so "3/5/2024" means March 5 whatever the machine's
        // locale.
        const auto q = jobs::buildJobSearch(c, QLocale(QLocale::English, QLocale::UnitedStates));
        if (found == "!") {
            QVERIFY(q.badDate);
            QVERIFY(jobs::findJobs(q).isEmpty());
            return;
        }
        QVERIFY(!q.badDate);
        QCOMPARE(ids(jobs::findJobs(q)).join(','), found);
    }

    // The list is in job ID order as the user's language orders them, without regard to
    // case ("Émile" with the E's, not after "Zeta"), whatever order the jobs were added in.
    void foundJobsListWithoutRegardToCase() {
        TestFixture fx(false);
        Connection cn(dbConnection("User"));
        // The IDs are inserted out of order, so the expected list cannot come from insertion
        // order.
        for (const char* id : {"Zeta-2", "alpha 1", "ZETA-10", "Émile-3", "Beta", "zeta-1", "Fox"})
            cn.exec("INSERT INTO tblJobHeader (JobID, Contractor) VALUES (?, 'Acme')", {QString::fromUtf8(id)});
        auto listed = [](const JobSearchCriteria& c) {
            QStringList out;
            for (const auto& f : jobs::findJobs(jobs::buildJobSearch(c))) out << f.jobId;
            return out.join(',');
        };
        // Digits are compared as characters: "zeta-1", "ZETA-10", "Zeta-2", since "1" sorts before
        // "2" at that position, and case is set aside throughout.
        const QString order = "alpha 1,Beta,Émile-3,Fox,zeta-1,ZETA-10,Zeta-2";
        QCOMPARE(listed({}), order);
        JobSearchCriteria byContractor;
        byContractor.contractorCompare = "Equals";
        byContractor.contractor = "acme";
        // A criterion narrows the rows but does not change their order.
        QCOMPARE(listed(byContractor), order);
    }

    // The job ID, contractor and engineer criteria match as names are matched elsewhere:
    // case aside for every letter, not only A to Z; accents count. Each job's ID,
    // contractor and engineer are the same name, so every row runs on each of the three.
    void textCriteriaCaseAsideForEveryLetter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("found");  // sorted, "|"-separated
        // Accents count: "emile ltd" equals only "Emile Ltd" and never the É rows. Case counts for
        // nothing: "ÉMI" finds both É names.
        const struct {
            const char *how, *value, *found;
        } rows[] = {
            {"Equals", "émile ltd", "Émile Ltd|émile ltd"},
            {"Equals", "ÉMILE LTD", "Émile Ltd|émile ltd"},
            {"Equals", "emile ltd", "Emile Ltd"},
            {"Equals", "EMILE LTD", "Emile Ltd"},
            {"Starts With", "émile", "Émile Ltd|émile ltd"},
            {"Starts With", "ÉMI", "Émile Ltd|émile ltd"},
            {"Starts With", "emi", "EMILE & Co|Emile Ltd"},
            {"Starts With", "EMILE", "EMILE & Co|Emile Ltd"},
            {"Starts With", "öst", "Öst Bau"},
            {"Starts With", "ost", ""},
            {"Starts With", "kelvin", ""},  // not the Kelvin sign, as SQL did not
            {"Ends With", "émile", "Bureau ÉMILE"},
            {"Ends With", "LTD", "Emile Ltd|Émile Ltd|émile ltd"},
            {"Contains", "émile", "Bureau ÉMILE|Émile Ltd|émile ltd"},
            {"Contains", "ÉMILE", "Bureau ÉMILE|Émile Ltd|émile ltd"},
            {"Contains", "emile", "EMILE & Co|Emile Ltd"},
            {"Contains", "Emile", "EMILE & Co|Emile Ltd"},
            {"Contains", "MILE L", "Emile Ltd|Émile Ltd|émile ltd"},
            {"Contains", "mile", "Bureau ÉMILE|EMILE & Co|Emile Ltd|Émile Ltd|émile ltd"},
        };
        // Each row is added three times, once per field, and named after the field, comparison and
        // value.
        for (const char* field : {"job ID", "contractor", "engineer"})
            for (const auto& r : rows)
                QTest::addRow("%s %s \"%s\"", field, r.how, r.value)
                    << field << r.how << QString::fromUtf8(r.value) << QString::fromUtf8(r.found);
    }
    void textCriteriaCaseAsideForEveryLetter() {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QString, value);
        QFETCH(QString, found);
        TestFixture fx(false);
        Connection cn(dbConnection("User"));
        // The last name begins with the Kelvin sign, which the "kelvin" rows expect no match to
        // fold into a plain K.
        for (const char* name :
             {"Émile Ltd", "émile ltd", "Emile Ltd", "Bureau ÉMILE", "EMILE & Co", "Öst Bau", "\u212Aelvin Works"})
            cn.exec("INSERT INTO tblJobHeader (JobID, Contractor, Engineer) VALUES (?, ?, ?)",
                    {QString::fromUtf8(name), QString::fromUtf8(name), QString::fromUtf8(name)});
        JobSearchCriteria c;
        // The comma operator sets both the comparison and the value in the one if statement.
        if (field == "job ID") c.jobCompare = how, c.jobId = value;
        if (field == "contractor") c.contractorCompare = how, c.contractor = value;
        if (field == "engineer") c.engineerCompare = how, c.engineer = value;
        QCOMPARE(ids(jobs::findJobs(jobs::buildJobSearch(c))).join('|'), found);
    }

    // The job list's order, by sort keys, is the order of the user's collator comparing the
    // names one pair at a time; names it calls the same keep their order.
    void listOrderIsTheCollatorsOrder() {
        // The names include the empty string, names equal but for case, digits, blanks and
        // hyphens, ß against "ss", Greek, and a character outside the basic plane.
        const QStringList names{"b", "", "É1", "e1", "E1", "Zeta", "zeta", "ZETA", "10", "9", "a-b", "ab", "a b",
                                "Öst", "Ost", "oz", "straße", "strasse", "ΣΟΦΊΑ", "σοφία", "😀", "A", "a", "á", "Á"};
        QList<jobs::FoundJob> rows;
        // The contractor field holds each row's starting position, so the "name#position" text
        // compared below shows whether names the collator calls equal kept their order.
        for (const QString& n : names) rows.push_back({n, QString::number(rows.size()), {}, {}});
        QList<jobs::FoundJob> expected = rows;
        const QCollator collator = jobs::nameCollator();
        // stable_sort with the collator gives the reference order, with ties left as they came in.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return collator.compare(a.jobId, b.jobId) < 0;
        });
        // sortByName takes a key extractor; here the key is the job ID.
        jobs::sortByName<jobs::FoundJob>(rows, [](const jobs::FoundJob& f) { return f.jobId; });
        const auto listed = [](const QList<jobs::FoundJob>& l) {
            QStringList out;
            for (const auto& f : l) out << f.jobId + "#" + f.contractor;
            return out.join(' ');
        };
        QCOMPARE(listed(rows), listed(expected));
    }

    // SQL sets rows aside before the program's own rule runs: it must never set aside a row
    // the rule keeps. Every comparison of every value on each field, against the rule
    // applied to every job on file: case beyond A to Z, accents, letters outside the basic
    // plane, the Kelvin sign and long s (which fold to ASCII letters), and LIKE's own
    // characters.
    void narrowedSearchKeepsWhatTheRuleFinds() {
        TestFixture fx(false);
        // The pairs differ by case, by folding letters (Kelvin sign, long s, ß, dotted İ) or by
        // LIKE's own characters, "%", "_" and a backslash. "50x off" would match "0%_" only if
        // those characters acted as wildcards.
        const QStringList names{
            "Émile Ltd",    "émile ltd",    "EMILE & Co", "Bureau ÉMILE", "Öst Bau",   "ÖST BAUT", "\u212Aelvin Works",
            "kelvin works", "Mi\u017Fs Co", "Miss Co",    "Straße 5",     "STRASSE 5", "ΣΟΦΊΑ",    "σοφίας",
            "Tank 😀 9",     "TANK 😀 90",    "tank x 9",   "50%_off",      "50\\off",   "50x off",  "İzmir",
            "i̇zmir"};
        {
            Connection cn(dbConnection("User"));
            for (const QString& name : names)
                cn.exec("INSERT INTO tblJobHeader (JobID, Contractor, Engineer) VALUES (?, ?, ?)", {name, name, name});
        }
        const QStringList values{"émile", "ÉMILE LTD", "EMILE",  "mile l", "öst", "ÖST BAU", "kelvin", "\u212Aelvin",
                                 "mis",   "MI\u017FS", "straße", "ss",     "σοφ", "ΣΟΦΊΑΣ",  "😀",      "TANK 😀",
                                 " 9",    "%",         "_",      "\\",     "0%_", "50\\o",   "i̇z",     "İZ"};
        QStringList mismatches;
        // Every comparison textComparisons offers is tried with every value on every field.
        for (const QString& how : jobs::textComparisons()) {
            for (const QString& value : values) {
                for (int field = 0; field < 3; ++field) {
                    JobSearchCriteria c;
                    (field == 0 ? c.jobCompare : field == 1 ? c.contractorCompare : c.engineerCompare) = how;
                    (field == 0 ? c.jobId : field == 1 ? c.contractor : c.engineer) = value;
                    const auto q = jobs::buildJobSearch(c);
                    QStringList expected;
                    for (const QString& name : names)
                        if (jobs::meetsTextCriteria(q, name, name, name)) expected << name;
                    expected.sort();
                    const QStringList found = ids(jobs::findJobs(q));
                    // Mismatches are collected rather than failing at once, so a single run
                    // reports every one.
                    if (found != expected)
                        mismatches << QString("%1 %2 \"%3\": %4 against %5")
                                          .arg(field)
                                          .arg(how, value, found.join('|'), expected.join('|'));
                }
            }
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    }

    // A stored date is listed as the day written before its time, whatever form the time
    // takes; what is no date lists nothing.
    void listDateForms_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        QTest::newRow("date and time") << "2024-03-04T23:59:00"
                                       << "03/04/24";
        QTest::newRow("milliseconds") << "2024-03-04T00:00:00.000"
                                      << "03/04/24";
        QTest::newRow("day alone") << "2024-03-04"
                                   << "03/04/24";
        QTest::newRow("space before the time") << "2024-03-04 23:59:00"
                                               << "03/04/24";
        QTest::newRow("UTC") << "2024-03-04T23:59:00Z"
                             << "03/04/24";
        QTest::newRow("offset") << "2024-03-04T23:59:00+05:00"
                                << "03/04/24";
        // "24:00:00" is the end of the day, so it lists as the next day, 03/05/24.
        QTest::newRow("end of the day") << "2024-03-04T24:00:00"
                                        << "03/05/24";
        // Only the day before the time is read, so a truncated time still lists the day.
        QTest::newRow("time cut short") << "2024-03-04T2"
                                        << "03/04/24";
        QTest::newRow("year 2000") << "2000-12-31T08:00:00"
                                   << "12/31/00";
        // February 30 is no day, so nothing is listed rather than a rolled-over date.
        QTest::newRow("no such day") << "2024-02-30T10:00:00"
                                     << "";
        QTest::newRow("no such month") << "2024-13-01"
                                       << "";
        QTest::newRow("not a date") << "soon"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void listDateForms() {
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        // listDate works on text alone, so this test needs no database fixture.
        QCOMPARE(jobs::listDate(stored), listed);
    }

    // The same day typed in other locales finds the same jobs.
    void datesInTheUsersLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        // German order is day.month.year with dots; the rows below vary the digit counts and the
        // year's length.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "05.03.2024";
        QTest::newRow("German, short year") << QLocale(QLocale::German, QLocale::Germany) << "05.03.24";
        QTest::newRow("German, one-digit day and month") << QLocale(QLocale::German, QLocale::Germany) << "5.3.2024";
        QTest::newRow("German, one digit and short year") << QLocale(QLocale::German, QLocale::Germany) << "5.3.24";
        QTest::newRow("German, one-digit day") << QLocale(QLocale::German, QLocale::Germany) << "5.03.24";
        // In British order "05/03/2024" is day first, the same March 5 as the American "3/5/2024".
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "05/03/2024";
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/5/2024";
    }
    void datesInTheUsersLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        // readUserDate returns an optional, and each form is expected to yield March 5, 2024.
        QCOMPARE(jobs::readUserDate(typed, locale), std::optional<QDate>(QDate(2024, 3, 5)));
        // What the calendar writes reads back as the same day.
        QCOMPARE(jobs::readUserDate(jobs::userDateText(QDate(2031, 12, 9), locale), locale),
                 std::optional<QDate>(QDate(2031, 12, 9)));
    }

    void listsShowMonthDayYear() {
        TestFixture fx(false);
        addJobs();
        JobSearchCriteria c;
        c.jobCompare = "Starts With";
        // "Starts With 50" finds both "50%_off" and "500 off".
        c.jobId = "50";
        const auto found = jobs::findJobs(jobs::buildJobSearch(c));
        QCOMPARE(found.size(), 2);
        // The list shows the created day as MM/DD/YY, so 2025-01-01 becomes "01/01/25"; the NULL
        // date shows as an empty string.
        for (const auto& f : found) QCOMPARE(f.dateCreated, f.jobId == "500 off" ? QString() : QString("01/01/25"));
        QCOMPARE(found.front().contractor, QString("Cut Co"));
    }
};

BRONTAVIK_TEST_MAIN(JobSearchTest)
#include "jobsearch_test.moc"
