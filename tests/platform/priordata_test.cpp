/*
 * Exercises the readers of prior data files: a direct Jet reader, a SQLite reader, and a reader
 * run in a separate helper process under time, memory and output limits. Helpers at the top build
 * the files the tests need, including a fixture copy with chosen cells made Null, a SQLite file, a
 * cut file on which catalog reading never ends, and randomly damaged copies. Most tests open a
 * file, read every table and compare values, types or error numbers. Helper scripts swapped in
 * through HelperProgram show how crashes, loops and floods of output come back as a damaged-file
 * error. The fixture's hash is taken before all tests and checked after them.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/cursor.h"
#include "platform/isolatedreader.h"
#include "platform/priordata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <mdbtools.h>

using namespace platform;

namespace {

QString jetFixture() { return fixturesDir() + QStringLiteral("/jet4-datetest.mdb"); }

// An unreadable file hashes to an empty array, so a vanished fixture still fails the final
// comparison.
QByteArray sha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Returns the error number thrown while opening, or 0 if the open succeeds; the reader that is
// returned is discarded at once.
qint32 openError(const TableReaderFactory& open, const QString& path) {
    try {
        open(path);
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// Same as openError for any callable, so a test can assert which Error a single call throws.
template <typename F>
qint32 errorOf(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// Builds a local-time QDateTime; the time defaults to midnight, which is how date-only values are
// compared below.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

// Succeeds only if every byte was written. An empty array gives an empty file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Clears the "not null" bits of the named columns in the first row of DateTest,
// in a copy of the fixture: the offsets are found with libmdb, the bytes patched
// with plain file writes.
bool nullFirstRow(const QString& copy, const QStringList& columns) {
    // One file offset and one bit mask per requested column, kept in step by index.
    QList<qint64> offsets;
    QList<unsigned char> masks;
    {
        MdbHandle* mdb = mdb_open(QFile::encodeName(copy).constData(), MDB_NOFLAGS);
        if (!mdb) return false;
        MdbTableDef* t = nullptr;
        GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
        for (guint i = 0; catalog && i < catalog->len && !t; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
            if (qstrcmp(e->object_name, "DateTest") == 0) t = mdb_read_table(e);
        }
        // The comma operator rewinds the table first, then fetches the first row, so the row found
        // below is always row one.
        bool ok = t && mdb_read_columns(t) && (mdb_rewind_table(t), mdb_fetch_row(t));
        int start = 0;
        size_t size = 0;
        // The fetch moves cur_row past the row it returned, so cur_row - 1 names the row just
        // read.
        ok = ok && mdb_find_row(mdb, int(t->cur_row - 1), &start, &size) == 0;
        if (ok) {
            // The masked value is used below as an offset into the current page buffer.
            start &= 0x1fff;
            const int rowEnd = start + int(size) - 1;
            // The row starts with a column count, and its null bitmap takes one bit per column,
            // rounded up to bytes. With 6 columns that is (6+7)/8 = 1 byte at the end of the row.
            const int bitmask = (mdb_get_int16(mdb->pg_buf, start) + 7) / 8;
            const qint64 page = qint64(t->cur_phys_pg) * mdb->fmt->pg_size;
            for (guint i = 0; i < t->num_cols; ++i) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
                if (!columns.contains(QString::fromUtf8(col->name))) continue;
                // The bitmap occupies the last bytes of the row. With a 1-byte bitmap the offset
                // is page start + rowEnd, the row's last byte; column number 9 would fall one byte
                // further on.
                offsets << page + rowEnd - bitmask + 1 + col->col_num / 8;
                // For example, col_num 3 gives mask 0x08 in its bitmap byte.
                masks << (unsigned char)(1u << (col->col_num % 8));
            }
        }
        // libmdb's handle is closed inside this block, before the file is opened again for
        // patching.
        if (t) mdb_free_tabledef(t);
        mdb_close(mdb);
        // A misspelled or duplicated column name leaves the counts unequal and fails the helper
        // rather than patching too little.
        if (!ok || offsets.size() != columns.size()) return false;
    }
    QFile f(copy);
    if (!f.open(QIODevice::ReadWrite)) return false;
    for (int i = 0; i < offsets.size(); ++i) {
        char b = 0;
        if (!f.seek(offsets[i]) || !f.getChar(&b)) return false;
        // A set bit means the cell holds a value; a clear one here shows the offset is off, so
        // nothing is changed.
        if (!(b & masks[i])) return false;  // was not set: wrong place
        b = char(b & ~masks[i]);
        if (!f.seek(offsets[i]) || !f.putChar(b)) return false;
    }
    return true;
}

// A SQLite stand-in for a prior file, made with a connection of its own.
bool makeSqlitePrior(const QString& path) {
    bool ok = true;
    {
        // A named connection keeps this setup apart from the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prior-maker"));
        db.setDatabaseName(path);
        ok = db.open();
        // db and q live in this inner scope so that both are destroyed before removeDatabase runs.
        QSqlQuery q(db);
        // The doubled quote stores the text A'1, and the second row leaves every nullable column
        // NULL except Printed, which is 0.
        const char* sql[] = {
            "CREATE TABLE tblJobHeader (JobID TEXT, DateCreated DATETIME, Qty INTEGER, FlowRate REAL, "
            "Printed BIT, JobInfo TEXT)",
            "CREATE TABLE tblEngineer (ID INTEGER PRIMARY KEY AUTOINCREMENT, Engineer TEXT)",
            "INSERT INTO tblJobHeader VALUES ('A''1', '2003-04-05T06:07:08', 12, 40.5, 1, 'Hello')",
            "INSERT INTO tblJobHeader VALUES ('B', NULL, NULL, NULL, 0, NULL)",
            "INSERT INTO tblEngineer (Engineer) VALUES ('Smith')",
        };
        // Once a statement fails, ok stays false and the statements after it are skipped.
        for (const char* s : sql) ok = ok && q.exec(QString::fromUtf8(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prior-maker"));
    return ok;
}

// The fixture cut where libmdb's catalog reading loops for good, as it is and padded
// with zeros to a whole page.
constexpr qint64 kLoopingCut = 150408;
QByteArray loopingCut(bool padded) {
    QFile f(jetFixture());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.read(kLoopingCut);
    // The outer % 4096 adds nothing when the size is already a whole number of pages. For 150408
    // bytes the remainder is 2952, so 1144 zeros are added, giving 37 pages.
    if (padded) bytes.append(QByteArray((4096 - bytes.size() % 4096) % 4096, '\0'));
    return bytes;
}

// Every table of a reader as text, errors included, to compare two readers.
QString dump(TableReader& r) {
    // One header line per table, then one line per row with each value's type name and text, so a
    // change of type shows up as well as a change of value.
    QStringList out;
    for (const QString& t : r.tableNames()) {
        out << t + ": " + r.columnNames(t).join(',');
        try {
            for (const TableRecord& rec : r.readAll(t)) {
                QStringList values;
                for (const QString& c : rec.names()) {
                    const QVariant v = rec.value(c);
                    values << (v.isValid() ? QString("%1:%2").arg(v.typeName(), v.toString()) : QString("Null"));
                }
                out << values.join('|');
            }
        } catch (const Error& e) {
            out << QString("error %1").arg(e.number());
        }
    }
    return out.join('\n');
}

// The reader's outcome for a file, with the time it took: "ok", or the error number.
struct ChildOutcome {
    qint32 error = 0;
    qint64 ms = 0;
    QString description;
};
// Times the open and the reading of every table together. An error stops the reading and is kept,
// with its description, instead of being thrown.
ChildOutcome readInChild(const QString& path, const PriorReadLimits& limits) {
    ChildOutcome out;
    QElapsedTimer clock;
    clock.start();
    try {
        std::unique_ptr<TableReader> r = readPriorFileInChild(path, limits);
        for (const QString& t : r->tableNames()) r->readAll(t);
    } catch (const Error& e) {
        out.error = e.number();
        out.description = e.description();
    }
    out.ms = clock.elapsed();
    return out;
}

// Processor time, clock, memory and output of a set of limits.
QList<qint64> figures(const PriorReadLimits& l) {
    // The order is fixed so that a test can compare all four limits against one list.
    return {l.milliseconds, l.clockMilliseconds, l.memoryBytes, l.outputBytes};
}

// Points the reader at another helper program while it lives.
struct HelperProgram {
    explicit HelperProgram(const QString& program) { setPriorReaderProgram(program); }
    ~HelperProgram() { setPriorReaderProgram(QString()); }
};

}  // namespace

// Tests the Jet and SQLite readers directly, then the child-process reader and the limits it runs
// under. fixtureHash_ links the first and last slots.
class PriorDataTest : public QObject {
    Q_OBJECT
    QByteArray fixtureHash_;

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(jetFixture()));
        fixtureHash_ = sha256(jetFixture());
    }
    // Reading never writes to the file.
    void cleanupTestCase() { QCOMPARE(sha256(jetFixture()), fixtureHash_); }

    void discoversTablesAndColumns() {
        JetReader r(jetFixture());
        // Only user tables are listed, and the lookups below ignore case.
        QCOMPARE(r.tableNames(), QStringList{"DateTest"});  // system tables are left out
        QVERIFY(r.hasTable("datetest"));
        QVERIFY(!r.hasTable("MSysObjects"));
        const QStringList cols{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"};
        QCOMPARE(r.columnNames("DATETEST"), cols);
        // Both asking for columns and reading rows of an unknown table throw the same error
        // number.
        QCOMPARE(errorOf([&] { r.columnNames("tblJobData"); }), kErrTableNotFound);
        QCOMPARE(errorOf([&] { r.readAll("tblJobData"); }), kErrTableNotFound);
    }

    // Each row picks one fixture record by position and gives its expected values.
    void readsEveryRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<qlonglong>("id");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("shortText");
        const QDateTime dec2 = at(2021, 12, 2);
        QTest::newRow("first") << 0 << 1LL << dec2 << dec2 << dec2 << "Hello" << "Hello";
        // The fixture's short text in this row really reads 1999 while the long text reads 9999.
        QTest::newRow("year 9999") << 1 << 2LL << at(9999, 1, 1) << at(9999, 1, 1) << at(9999, 1, 1)
                                   << "Year 9999" << "Year 1999";
        QTest::newRow("before 1900") << 2 << 3LL << at(1898, 1, 1) << at(1899, 1, 1) << at(1900, 1, 1)
                                     << "Pre-1900 years" << "Pre-1900 years";
        QTest::newRow("before 1000") << 3 << 4LL << at(632, 1, 1) << at(633, 1, 1) << at(634, 1, 1)
                                     << "Pre-1000 years" << "Pre-1000 years";
        // The backslash escapes stay as literal characters; they are not turned into a line break.
        QTest::newRow("backslashes kept") << 4 << 5LL << dec2 << dec2 << dec2 << "Escaped new line \\r\\n in field"
                                          << "Escaped new line \\r\\n in field";
        QTest::newRow("line break in memo") << 5 << 6LL << dec2 << dec2 << dec2 << "New line\r\nin field"
                                            << "No new line";
    }
    void readsEveryRow() {
        QFETCH(int, row);
        QFETCH(qlonglong, id);
        QFETCH(QDateTime, dateTime);
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, time);
        QFETCH(QString, longText);
        QFETCH(QString, shortText);
        JetReader r(jetFixture());
        const QList<TableRecord> rows = r.readAll("DateTest");
        QCOMPARE(rows.size(), 6);
        const TableRecord& rec = rows.at(row);
        // A record's fields come in the table's column order.
        QCOMPARE(rec.names(), r.columnNames("DateTest"));
        QCOMPARE(rec.value("IDCol").metaType().id(), QMetaType::LongLong);
        QCOMPARE(rec.value("IDCol").toLongLong(), id);
        QCOMPARE(rec.value("DateTimeCol").metaType().id(), QMetaType::QDateTime);
        QCOMPARE(rec.value("DateTimeCol").toDateTime(), dateTime);
        // Date-only and time-only columns are also compared as QDateTime values.
        QCOMPARE(rec.value("DateCol").toDateTime(), date);
        QCOMPARE(rec.value("TimeCol").toDateTime(), time);
        QCOMPARE(rec.value("LongTextCol").metaType().id(), QMetaType::QString);
        QCOMPARE(rec.value("LongTextCol").toString(), longText);
        QCOMPARE(rec.value("ShortTextCol").toString(), shortText);
    }

    void fieldsAreFoundWithoutRegardToCase() {
        JetReader r(jetFixture());
        const TableRecord rec = r.readAll("datetest").first();
        QCOMPARE(rec.count(), 6);
        QCOMPARE(rec.value("shorttextcol").toString(), QString("Hello"));
        QCOMPARE(rec.value("IDCOL"), QVariant(1LL));
        QVERIFY(rec.contains("longTextCol"));
        QVERIFY(!rec.isNull("DateCol"));
        QCOMPARE(errorOf([&] { rec.value("JobID"); }), kErrFieldNotFound);
    }

    void nullsAreReadAsNull() {
        QTemporaryDir tmp;
        const QString copy = tmp.filePath("prior.mdb");
        // The copy gets owner write permission because nullFirstRow patches it in place.
        QVERIFY(QFile::copy(jetFixture(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        // DateTimeCol is left out, so the same row shows one column untouched beside the nulled
        // ones.
        const QStringList nulled{"IDCol", "DateCol", "LongTextCol", "ShortTextCol"};
        QVERIFY(nullFirstRow(copy, nulled));

        JetReader r(copy);
        const QList<TableRecord> rows = r.readAll("DateTest");
        QCOMPARE(rows.size(), 6);
        for (const QString& c : nulled) {
            QVERIFY2(rows[0].isNull(c), qPrintable(c));
            // A Null reads as an invalid QVariant, not as zero or an empty string.
            QVERIFY2(!rows[0].value(c).isValid(), qPrintable(c));
        }
        QCOMPARE(rows[0].value("DateTimeCol").toDateTime(), at(2021, 12, 2));
        QCOMPARE(rows[1].value("ShortTextCol").toString(), QString("Year 1999"));  // other rows untouched
    }

    // A file cut short after its catalog: rows are missing, and reading says so.
    void fileCutShortIsNotReadAsWhole() {
        QTemporaryDir tmp;
        QFile whole(jetFixture());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QString cut = tmp.filePath("cut.mdb");
        // Twenty 4096-byte pages keep the catalog, so the table name is still found, while the row
        // data is lost.
        QVERIFY(writeFile(cut, whole.read(20 * 4096)));
        JetReader r(cut);
        QCOMPARE(r.tableNames(), QStringList{"DateTest"});
        QCOMPARE(errorOf([&] { r.readAll("DateTest"); }), kErrDbGeneric);
    }

    void jetDatesConvert_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("expected");
        // Day zero is 1899-12-30, and the fraction is the part of a day: 2.5 is noon two days
        // later.
        QTest::newRow("day zero") << 0.0 << at(1899, 12, 30);
        QTest::newRow("noon") << 2.5 << at(1900, 1, 1, 12);
        // For negative values the whole days count back, while the fraction still counts forward:
        // -1.25 is the day before day zero at 06:00, not at 18:00.
        QTest::newRow("time before 1899 counts forward") << -1.25 << at(1899, 12, 29, 6);
        // 0.5208333333 of a day is 12.5 hours, giving 12:30.
        QTest::newRow("half past twelve") << 36526.5208333333 << at(2000, 1, 1, 12, 30);
        QTest::newRow("one second") << 36526.0 + 1.0 / 86400 << at(2000, 1, 1, 0, 0, 1);
        // A value a hair short of the next whole day rounds to that midnight instead of 23:59:59.
        QTest::newRow("rounds up to midnight") << 44532.9999999999 << at(2021, 12, 3);
        // Day 2958465 and day -657434 are the inclusive ends of the accepted range. One day past
        // either end, or NaN, gives no value.
        QTest::newRow("last day") << 2958465.0 << at(9999, 12, 31);
        QTest::newRow("first day") << -657434.0 << at(100, 1, 1);
        QTest::newRow("after 9999") << 2958466.0 << QDateTime();
        QTest::newRow("before 100") << -657435.0 << QDateTime();
        QTest::newRow("not a number") << std::nan("") << QDateTime();
    }
    void jetDatesConvert() {
        QFETCH(double, days);
        QFETCH(QDateTime, expected);
        const auto got = jetDateTime(days);
        QCOMPARE(got.has_value(), expected.isValid());
        if (got) QCOMPARE(*got, expected);
    }

    void openFailures_data() {
        QTest::addColumn<bool>("jet");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("number");
        // The first four cases run against both readers; the cases after the loop concern one
        // format only.
        for (const bool jet : {true, false}) {
            const char* tag = jet ? "jet" : "sqlite";
            QTest::addRow("%s: missing file", tag) << jet << "missing.mdb" << kErrFileNotFound;
            QTest::addRow("%s: missing folder", tag) << jet << "nowhere/prior.mdb" << kErrPathNotFound;
            QTest::addRow("%s: text file", tag) << jet << "text.mdb" << kErrUnrecognizedDbFormat;
            QTest::addRow("%s: folder", tag) << jet << "folder" << kErrUnrecognizedDbFormat;
        }
        QTest::newRow("jet: empty file") << true << "empty.mdb" << kErrUnrecognizedDbFormat;
        QTest::newRow("jet: a SQLite file") << true << "prior.db" << kErrUnrecognizedDbFormat;
        QTest::newRow("jet: first page only") << true << "cut.mdb" << kErrUnrecognizedDbFormat;
        QTest::newRow("sqlite: a Jet file") << false << "jet.mdb" << kErrUnrecognizedDbFormat;
    }
    void openFailures() {
        QFETCH(bool, jet);
        QFETCH(QString, file);
        QFETCH(int, number);
        QTemporaryDir tmp;
        // Every data row's file is built afresh in its own temporary folder, and missing.mdb and
        // nowhere are deliberately never created.
        QVERIFY(writeFile(tmp.filePath("text.mdb"), "Standard Jet DB? not really\n"));
        QVERIFY(writeFile(tmp.filePath("empty.mdb"), {}));
        QVERIFY(QDir(tmp.path()).mkdir("folder"));
        QVERIFY(makeSqlitePrior(tmp.filePath("prior.db")));
        QVERIFY(QFile::copy(jetFixture(), tmp.filePath("jet.mdb")));
        QFile whole(jetFixture());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Only the first page of the fixture.
        QVERIFY(writeFile(tmp.filePath("cut.mdb"), whole.read(4096)));

        const TableReaderFactory open = jet ? TableReaderFactory(&JetReader::open)
                                            : TableReaderFactory(&SqliteTableReader::open);
        QCOMPARE(openError(open, tmp.filePath(file)), number);
        // A failed open must not leave behind a file or a folder.
        QVERIFY(!QFile::exists(tmp.filePath("missing.mdb")));  // never created
        QVERIFY(!QFile::exists(tmp.filePath("nowhere")));
    }

    // ---- the reader in a child process ----

    // The helper reads what JetReader reads, types and Nulls included, and the errors of
    // the file come back with their numbers.
    void childReadsWhatJetReaderReads() {
        QTemporaryDir tmp;
        const QString nulled = tmp.filePath("nulled.mdb");
        QVERIFY(QFile::copy(jetFixture(), nulled));
        QFile::setPermissions(nulled, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(nullFirstRow(nulled, {"IDCol", "DateCol", "LongTextCol"}));
        // The same comparison is made for the intact fixture and for a copy with three cells
        // nulled in its first row.
        for (const QString& file : {jetFixture(), nulled}) {
            JetReader direct(file);
            std::unique_ptr<TableReader> child = openPriorFileInChild(file);
            QCOMPARE(dump(*child), dump(direct));
            // Only the nulled copy may show Null, which proves the comparison checks Nulls and not
            // only the absence of errors.
            QCOMPARE(dump(*child).contains("Null"), file == nulled);
            QCOMPARE(errorOf([&] { child->readAll("tblJobData"); }), kErrTableNotFound);
        }
        // After the child readers have finished, the busy cursor must be off again.
        QVERIFY(!isBusyCursor());

        QVERIFY(writeFile(tmp.filePath("text.mdb"), "Standard Jet DB? not really\n"));
        QFile whole(jetFixture());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(tmp.filePath("cut.mdb"), whole.read(20 * 4096)));
        // openError accepts openPriorFileInChild as a factory, so the child reader's errors are
        // checked with the same helper as the direct ones.
        QCOMPARE(openError(&openPriorFileInChild, tmp.filePath("missing.mdb")), kErrFileNotFound);
        QCOMPARE(openError(&openPriorFileInChild, tmp.filePath("nowhere/x.mdb")), kErrPathNotFound);
        QCOMPARE(openError(&openPriorFileInChild, tmp.filePath("text.mdb")), kErrUnrecognizedDbFormat);
        // A table cut short: its name is read, its rows are not.
        std::unique_ptr<TableReader> cut = openPriorFileInChild(tmp.filePath("cut.mdb"));
        QCOMPARE(cut->tableNames(), QStringList{"DateTest"});
        QCOMPARE(errorOf([&] { cut->readAll("DateTest"); }), kErrDbGeneric);
    }

    // A file on which the library loops is reported as damaged when the time is up, and
    // the program's events go on meanwhile, under the hourglass.
    void loopingFileIsStoppedAndReportedAsDamaged_data() {
        QTest::addColumn<bool>("padded");
        QTest::newRow("cut") << false;
        QTest::newRow("cut, padded to a page") << true;
    }
    void loopingFileIsStoppedAndReportedAsDamaged() {
        QFETCH(bool, padded);
        QTemporaryDir tmp;
        const QString file = tmp.filePath("Data.mdb");
        // The padded form checks that whole-page alignment does not get libmdb past the loop.
        QVERIFY(writeFile(file, loopingCut(padded)));
        int ticks = 0;
        bool busyMeanwhile = false;
        QTimer timer;
        // The 100 ms timer only fires if the event loop keeps running during the read. It also
        // records whether the busy cursor was on at that moment.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            busyMeanwhile = isBusyCursor();
        });
        timer.start(100);
        // A 3000 ms limit on processor time and 1 GiB of memory; the catalog loop does not end on
        // its own, so the time limit has to end it.
        const ChildOutcome out = readInChild(file, PriorReadLimits{3000, 1024LL << 20});
        QCOMPARE(out.error, kErrDbGeneric);
        QVERIFY2(out.description.contains(file) && out.description.contains("damaged") &&
                     out.description.contains("did not end in time"),
                 qPrintable(out.description));
        // The read must last at least the limit and end well before 15 s.
        QVERIFY2(out.ms >= 3000 && out.ms < 15000, qPrintable(QString::number(out.ms)));
        // Ten ticks of 100 ms mean events were handled for at least a second during the read.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(busyMeanwhile);
        // The cursor has been restored once the read returned.
        QVERIFY(!isBusyCursor());
    }

    // Whatever ends the helper badly is a damaged file, never a crash or a wait without
    // end here: a crash, a failure, output that is not the reader's, too much memory.
    void helperGoneWrongIsADamagedFile_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("why");
        // Each script stands in for the helper program. The second column is the word the error
        // description must contain.
        QTest::newRow("crash") << "kill -SEGV $$" << "broke off";
        QTest::newRow("exit code") << "exit 1" << "broke off";
        QTest::newRow("not the reader's output") << "echo hello" << "broke off";
        QTest::newRow("output cut short") << "printf BVKPRIOR" << "broke off";
        // dd with a 256M block size asks for far more than the 16 MiB limit set below.
        QTest::newRow("memory") << "exec dd if=/dev/zero of=/dev/null bs=256M count=1000" << "memory";
        // Endless output is reported as memory too, because the program's buffer would grow
        // without end.
        QTest::newRow("output without end") << "exec cat /dev/zero" << "memory";
    }
    void helperGoneWrongIsADamagedFile() {
        QFETCH(QString, script);
        QFETCH(QString, why);
        QTemporaryDir tmp;
        const QString helper = tmp.filePath("helper.sh");
        QVERIFY(writeFile(helper, ("#!/bin/sh\n" + script + "\n").toUtf8()));
        // Execute permission is needed, since the script is run as the helper program.
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        HelperProgram program(helper);
        // Every failure must come back before the 20000 ms processor-time limit runs out.
        const ChildOutcome out = readInChild(jetFixture(), PriorReadLimits{20000, 16LL << 20});
        QCOMPARE(out.error, kErrDbGeneric);
        QVERIFY2(out.description.contains(why), qPrintable(out.description));
        QVERIFY2(out.ms < 20000, qPrintable(QString::number(out.ms)));
    }

    // The limits follow the bytes a file holds on disk, not the size it claims, and stay
    // under one ceiling for any file: the damaged cut made to look 2 GB large (truncate -s
    // 2G) is a small file.
    void limitsFollowTheBytesHeld_data() {
        QTest::addColumn<qint64>("held");
        // resize past the written bytes leaves a hole, so the file claims more than it holds.
        QTest::addColumn<qint64>("claimed");  // the size after growing it, holes and all
        QTest::addColumn<qint64>("cpu");
        QTest::addColumn<qint64>("clock");
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<qint64>("output");
        constexpr qint64 KiB = 1024, MiB = 1024 * KiB, GiB = 1024 * MiB;
        // The expected limits for 268 KiB held are the same as for an empty file, whatever size it
        // claims.
        QTest::newRow("268 KB made 2 GB") << 268 * KiB << 2 * GiB << 10000LL << 30000LL << GiB << 64 * MiB;
        QTest::newRow("empty") << 0LL << 0LL << 10000LL << 30000LL << GiB << 64 * MiB;
        // A 3 MiB file gets the same limits whether it is whole or grown to 1 GiB.
        QTest::newRow("3 MB, whole") << 3 * MiB << 3 * MiB << 13000LL << 39000LL << GiB + 48 * MiB << 76 * MiB;
        QTest::newRow("3 MB made 1 GB") << 3 * MiB << GiB << 13000LL << 39000LL << GiB + 48 * MiB << 76 * MiB;
    }
    void limitsFollowTheBytesHeld() {
        QFETCH(qint64, held);
        QFETCH(qint64, claimed);
        QFETCH(qint64, cpu);
        QFETCH(qint64, clock);
        QFETCH(qint64, memory);
        QFETCH(qint64, output);
        QTemporaryDir tmp;
        const QString file = tmp.filePath("Data.mdb");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(held, 'x')), held);
            QVERIFY(f.resize(claimed));
        }
        // The size reported by the file system is the claimed one, holes included.
        QCOMPARE(QFileInfo(file).size(), claimed);
        const qint64 onDisk = bytesHeldOnDisk(file);
        // Allocation may round up, so up to 256 KiB above the bytes written is accepted.
        QVERIFY2(onDisk >= held && onDisk < held + 256 * 1024, qPrintable(QString::number(onDisk)));
        QCOMPARE(figures(PriorReadLimits::forFile(file)), (QList<qint64>{cpu, clock, memory, output}));
    }

    void limitsHaveACeiling_data() {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("cpu");
        QTest::addColumn<qint64>("clock");
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<qint64>("output");
        constexpr qint64 MiB = 1024 * 1024, GiB = 1024 * MiB;
        // From the rows, each MiB held adds 1000 ms of processor time, 3000 ms of clock time, 16
        // MiB of memory and 4 MiB of output. For 30 MiB that is 10000 + 30000 = 40000 ms and 64 +
        // 120 = 184 MiB.
        QTest::newRow("nothing") << 0LL << 10000LL << 30000LL << GiB << 64 * MiB;
        QTest::newRow("30 MB") << 30 * MiB << 40000LL << 120000LL << GiB + 480 * MiB << 184 * MiB;
        // At 100 MiB the clock limit (30000 + 300000 = 330000 ms) is held at 300000 ms and the
        // memory limit at 2 GiB, while processor time and output still grow.
        QTest::newRow("100 MB") << 100 * MiB << 110000LL << 300000LL << 2 * GiB << 464 * MiB;
        // From 2 GiB on, every figure sits at its ceiling, and 1 TB gets the same limits.
        QTest::newRow("2 GB, the most a Jet file holds") << 2 * GiB << 120000LL << 300000LL << 2 * GiB << 512 * MiB;
        QTest::newRow("1 TB") << 1024 * GiB << 120000LL << 300000LL << 2 * GiB << 512 * MiB;
    }
    void limitsHaveACeiling() {
        QFETCH(qint64, held);
        QFETCH(qint64, cpu);
        QFETCH(qint64, clock);
        QFETCH(qint64, memory);
        QFETCH(qint64, output);
        QCOMPARE(figures(PriorReadLimits::forBytes(held)), (QList<qint64>{cpu, clock, memory, output}));
    }

    // A reader stopped by a time limit did not end in time, whoever stopped it: this
    // program's watch (a reader that only sleeps), or the processor-time limit the reader
    // holds itself to, which ends it with SIGXCPU or, at the hard limit, SIGKILL.
    void readerOutOfTimeIsReportedSo_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("cpu");
        QTest::addColumn<qint64>("clock");
        // With a 20000 ms processor limit on this side, the script's own ulimit ends it first: the
        // soft form ends with SIGXCPU, the plain form also sets the hard limit.
        QTest::newRow("loops, own soft limit (SIGXCPU)") << "ulimit -S -t 1; while :; do :; done" << 20000LL << 0LL;
        QTest::newRow("loops, own hard limit (SIGKILL)") << "ulimit -t 1; while :; do :; done" << 20000LL << 0LL;
        // With no ulimit the 1000 ms processor limit set here stops the loop.
        QTest::newRow("loops, stopped here") << "while :; do :; done" << 1000LL << 0LL;
        // sleep uses no processor time, so only the 1500 ms clock limit can end it.
        QTest::newRow("sleeps, stopped by the clock") << "exec sleep 60" << 1000LL << 1500LL;
    }
    void readerOutOfTimeIsReportedSo() {
        QFETCH(QString, script);
        QFETCH(qint64, cpu);
        QFETCH(qint64, clock);
        QTemporaryDir tmp;
        const QString helper = tmp.filePath("helper.sh");
        QVERIFY(writeFile(helper, ("#!/bin/sh\n" + script + "\n").toUtf8()));
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        HelperProgram program(helper);
        // The row's processor time comes first and its clock time last, with 1 GiB of memory
        // between them.
        const ChildOutcome out = readInChild(jetFixture(), PriorReadLimits{cpu, 1LL << 30, 0, clock});
        QCOMPARE(out.error, kErrDbGeneric);
        // Being ended by a signal must still read as out of time, not as a reader that broke off.
        QVERIFY2(out.description.contains("did not end in time") && !out.description.contains("broke off"),
                 qPrintable(out.description));
        QVERIFY2(out.ms < 15000, qPrintable(QString::number(out.ms)));
    }

    // What the program holds of the reader's output is capped too: a reader that writes
    // more than the cap is stopped there and reported, for a sparse file as for any.
    void readerOutputIsCapped() {
        QTemporaryDir tmp;
        const QString file = tmp.filePath("Data.mdb");
        QVERIFY(writeFile(file, loopingCut(false)));
        // The cut is grown with a hole to 2 GiB, but the limits it gets follow the bytes it
        // actually holds.
        QVERIFY(QFile(file).resize(2LL << 30));
        const QString helper = tmp.filePath("helper.sh");
        // The helper writes 200,000,000 bytes, more than the 64 MiB output cap that forFile gives
        // a file holding so few bytes.
        QVERIFY(writeFile(helper, "#!/bin/sh\nexec head -c 200000000 /dev/zero\n"));
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        HelperProgram program(helper);
        const ChildOutcome out = readInChild(file, PriorReadLimits::forFile(file));
        QCOMPARE(out.error, kErrDbGeneric);
        QVERIFY2(out.description.contains("more than 64 MB of data"), qPrintable(out.description));
    }

    // A few hundred damaged copies of the fixture (bytes changed, runs overwritten, cut
    // short; a fixed seed): each is read or refused with an error, none takes the program
    // down, and the whole run ends in bounded time. Six copies are read at a time.
    void randomlyDamagedFilesEndInBoundedTime() {
        QFile f(jetFixture());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        QTemporaryDir tmp;
        // A fixed seed produces the same 200 damaged copies on every run.
        QRandomGenerator rng(20261214);
        constexpr int kCopies = 200;
        QStringList files;
        for (int i = 0; i < kCopies; ++i) {
            QByteArray bytes = whole;
            const int size = int(bytes.size());
            // Copies are split by index: i % 3 == 0 changes 1 to 19 scattered bytes, 1 overwrites
            // a run of 1 to 63 bytes, 2 truncates to a random length. That makes 67, 67 and 66
            // copies.
            switch (i % 3) {
                case 0:
                    for (int n = rng.bounded(1, 20); n > 0; --n) bytes[rng.bounded(size)] = char(rng.bounded(256));
                    break;
                case 1: {
                    const int at = rng.bounded(size);
                    // The run is clipped at the end of the file.
                    const int end = qMin(size, at + rng.bounded(1, 64));
                    for (int k = at; k < end; ++k) bytes[k] = char(rng.bounded(256));
                    break;
                }
                default:
                    bytes.truncate(rng.bounded(size));
            }
            files << tmp.filePath(QString("m%1.mdb").arg(i));
            QVERIFY(writeFile(files.last(), bytes));
        }
        // Each slot is sized in advance and written by only one worker, since the atomic counter
        // hands out each index once.
        QList<ChildOutcome> outcomes(kCopies);
        std::atomic<int> next{0};
        QElapsedTimer clock;
        clock.start();
        QList<QThread*> workers;
        for (int w = 0; w < 6; ++w) {
            workers << QThread::create([&] {
                // next++ is atomic, so six workers share the queue without taking the same copy
                // twice.
                for (int i = next++; i < kCopies; i = next++)
                    outcomes[i] = readInChild(files[i], PriorReadLimits{5000, 512LL << 20});
            });
            workers.last()->start();
        }
        for (QThread* t : workers) {
            // A worker that has not finished after ten minutes fails the test.
            QVERIFY(t->wait(QDeadlineTimer(600000)));
            delete t;
        }
        int read = 0, refused = 0;
        for (int i = 0; i < kCopies; ++i) {
            const ChildOutcome& out = outcomes[i];
            // Besides the overall bound, each copy must finish within 25 s under its 5000 ms
            // limit.
            QVERIFY2(out.ms < 25000, qPrintable(QString("copy %1: %2 ms").arg(i).arg(out.ms)));
            QVERIFY2(out.error == 0 || out.error == kErrDbGeneric || out.error == kErrUnrecognizedDbFormat ||
                         out.error == kErrTableNotFound,
                     qPrintable(QString("copy %1: %2 %3").arg(i).arg(out.error).arg(out.description)));
            (out.error == 0 ? read : refused)++;
        }
        // Both outcomes must occur, so the damage neither leaves every copy readable nor makes
        // every one unreadable.
        QVERIFY(read > 0);
        QVERIFY(refused > 0);
        QVERIFY2(clock.elapsed() < 400000, qPrintable(QString::number(clock.elapsed())));
    }

    void sqliteOffersTheSameView() {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("prior.db");
        QVERIFY(makeSqlitePrior(path));
        // Hashed before the reader opens the file, to show that reading leaves it unchanged.
        const QByteArray before = sha256(path);

        std::unique_ptr<TableReader> r = SqliteTableReader::open(path);
        // The sqlite_sequence table that AUTOINCREMENT creates is hidden, and tables come in
        // creation order.
        QCOMPARE(r->tableNames(), (QStringList{"tblJobHeader", "tblEngineer"}));  // no sqlite_sequence
        QCOMPARE(r->columnNames("TBLJOBHEADER"),
                 (QStringList{"JobID", "DateCreated", "Qty", "FlowRate", "Printed", "JobInfo"}));
        QCOMPARE(errorOf([&] { r->readAll("tblJobData"); }), kErrTableNotFound);

        const QList<TableRecord> rows = r->readAll("tbljobheader");
        QCOMPARE(rows.size(), 2);
        const TableRecord& a = rows[0];
        QCOMPARE(a.value("jobid"), QVariant(QString("A'1")));
        // The stored text timestamp comes back as a QDateTime, INTEGER as a qlonglong and BIT as a
        // bool.
        QCOMPARE(a.value("DateCreated"), QVariant(at(2003, 4, 5, 6, 7, 8)));
        QCOMPARE(a.value("Qty"), QVariant(12LL));
        QCOMPARE(a.value("FlowRate"), QVariant(40.5));
        QCOMPARE(a.value("Printed"), QVariant(true));
        QCOMPARE(a.value("JobInfo"), QVariant(QString("Hello")));
        const TableRecord& b = rows[1];
        for (const char* c : {"DateCreated", "Qty", "FlowRate", "JobInfo"}) {
            QVERIFY2(b.isNull(c), c);
            QVERIFY2(!b.value(c).isValid(), c);
        }
        // Printed was 0, not NULL, so it reads as false.
        QCOMPARE(b.value("Printed"), QVariant(false));
        QCOMPARE(errorOf([&] { b.value("Contractor"); }), kErrFieldNotFound);
        QCOMPARE(r->readAll("tblEngineer").first().value("ENGINEER").toString(), QString("Smith"));

        // The reader is closed before the file is hashed again.
        r.reset();
        QCOMPARE(sha256(path), before);  // opened read-only
    }
};

BRONTAVIK_TEST_MAIN(PriorDataTest)
#include "priordata_test.moc"
