/*
 * Reads the tables of a prior data file through TableReader: JetReader decodes Jet rows with
 * libmdb, and SqliteTableReader reads a SQLite file through a read-only Connection. Both
 * constructors first call requireFile, so a missing file or folder gets the file errors, and then
 * reject anything they cannot open as an unrecognized format. Callers' table names are first
 * resolved case-insensitively to the file's own spelling by storedTableName. readAll then returns
 * each row as a TableRecord of name and value pairs in column order. A JetReader keeps its libmdb
 * handle open for its whole life.
 */
#include "platform/priordata.h"

#include "platform/logging.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>
#include <QtEndian>

#include <mdbtools.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The source given to every Error raised in this file.
const QString kSource = QStringLiteral("Prior data file");

// Text values are copied through a buffer of this size; a memo typed in a window
// (at most 65,535 characters) fits whole in UTF-8.
constexpr size_t kTextBufferSize = 256 * 1024;

// A missing file is reported as the program's file errors, before any engine sees it.
void requireFile(const QString& path) {
    // exists() is also true for a folder, so a folder path passes here; JetReader then rejects it
    // with isFile and SqliteTableReader leaves it to the connection.
    const QFileInfo fi(path);
    if (fi.exists()) return;
    // "/nope/data.mdb" with /nope missing gives path not found; with the folder present it gives
    // file not found. An empty path skips the folder test and gives file not found.
    if (!path.isEmpty() && !fi.absoluteDir().exists())
        throw Error(kErrPathNotFound, QStringLiteral("Path not found: '%1'.").arg(path), kSource);
    throw Error(kErrFileNotFound, QStringLiteral("File not found: '%1'.").arg(path), kSource);
}

Error unrecognized(const QString& path) {
    return Error(kErrUnrecognizedDbFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path),
                 kSource);
}

Error damaged(const QString& path, const QString& table) {
    return Error(kErrDbGeneric, QStringLiteral("Table '%1' of '%2' cannot be read; the file may be damaged.")
                                    .arg(table, path),
                 kSource);
}

struct HandleCloser {
    // Used as a unique_ptr deleter, so the handle is closed on every exit, thrown errors included.
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFreer {
    // Frees a table definition from mdb_read_table when its TablePtr goes out of scope, also when
    // an error is thrown mid-read.
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using HandlePtr = std::unique_ptr<MdbHandle, HandleCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

}  // namespace

std::optional<QDateTime> jetDateTime(double value) {
    // Jet's own range: 1 Jan 100 to 31 Dec 9999.
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0) return std::nullopt;
    // trunc rounds toward zero and the fraction is taken unsigned: -1.25 gives day -1 and 0.25 of
    // a day, 21600 s, so 29 Dec 1899 06:00.
    const double day = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - day) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(day));
    // 0.9999999999 gives llround(86399.99999) = 86400, which becomes 31 Dec 1899 00:00 rather than
    // an invalid 24:00.
    if (seconds >= 86400) {  // rounded up to the next midnight
        date = date.addDays(1);
        seconds -= 86400;
    }
    // A QDateTime built from a date and time alone is local time.
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

namespace {

// A single keeps about seven digits: read it as the shortest decimal that gives the
// same single back (0.1, not 0.100000001490116).
double singleToDouble(float f) {
    char buf[32];
    // to_chars without a precision writes the shortest text that reads back to the same float;
    // from_chars then reads that text as a double.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // d starts as the plain widened value, which stays if parsing fails.
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Decimal: a sign byte, then a 128-bit whole number as four little-endian 32-bit
// words, most significant first, scaled by 10^scale.
double jetDecimal(const unsigned char* p, int scale) {
    double v = 0;
    // Each step shifts by 2^32 and adds the next word: words 0, 0, 0, 12345 with scale 2 give
    // 12345, then 123.45.
    for (int word = 0; word < 4; ++word) v = v * 4294967296.0 + qFromLittleEndian<quint32>(p + 1 + 4 * word);
    v /= std::pow(10.0, scale);
    // Only the top bit of the sign byte gives the sign.
    return (p[0] & 0x80) ? -v : v;
}

QString takeText(char* s) {
    // The string from libmdb is copied, then released with g_free; a null pointer gives an empty
    // text.
    QString t = QString::fromUtf8(s ? s : "");
    g_free(s);
    return t;
}

}  // namespace

// Exposes the file check so that callers raise the same errors as the readers.
void requirePriorFile(const QString& path) { requireFile(path); }

// ---------------------------------------------------------------- TableRecord

QStringList TableRecord::names() const {
    QStringList out;
    for (const auto& f : fields_) out << f.first;
    return out;
}

int TableRecord::indexOf(const QString& name) const {
    // A linear scan; with two fields of the same name, the first one found is used.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TableRecord::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw Error(kErrFieldNotFound,
                    QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                   "name or ordinal ('%1').")
                        .arg(name),
                    kSource);
    return fields_[i].second;
}

// ---------------------------------------------------------------- TableReader

bool TableReader::hasTable(const QString& table) { return tableNames().contains(table, Qt::CaseInsensitive); }

QString TableReader::storedTableName(const QString& table) {
    // Returns the catalog's spelling, which JetReader's exact lookup in Impl::entry needs.
    for (const QString& t : tableNames())
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    throw Error(kErrTableNotFound,
                QStringLiteral("Cannot find the input table or query '%1'. Make sure it exists and that its "
                               "name is spelled correctly.")
                    .arg(table),
                kSource);
}

// ---------------------------------------------------------------- JetReader

struct JetReader::Impl {
    QString path;
    // The open libmdb handle; the catalog entries in tables live only as long as it does.
    HandlePtr mdb;
    QList<MdbCatalogEntry*> tables;  // owned by the handle's catalog

    MdbCatalogEntry* entry(const QString& stored) const {
        // The comparison is exact, so callers pass the stored name from storedTableName.
        for (MdbCatalogEntry* e : tables)
            if (QString::fromUtf8(e->object_name) == stored) return e;
        return nullptr;
    }

    TablePtr openTable(const QString& stored) const {
        MdbCatalogEntry* e = entry(stored);
        // A missing entry, a table that cannot be read and columns that cannot be read all end in
        // the same damaged-table error.
        TablePtr t(e ? mdb_read_table(e) : nullptr);
        if (!t || !mdb_read_columns(t.get())) throw damaged(path, stored);
        return t;
    }

    // Reads the value straight from the handle's page buffer, which holds the page of the row just
    // cracked, so it must run before the next fetch.
    QVariant fieldValue(const MdbColumn* col, const MdbField& f, const QString& table) const {
        MdbHandle* h = mdb.get();
        // A yes/no field keeps its value in the null mask: it is never Null.
        if (col->col_type == MDB_BOOL) return bool(!f.is_null);
        if (f.is_null) return {};
        const int start = f.start;
        const int size = f.siz;
        // Every value, memo and OLE references included, lies within the row's page.
        if (start < 0 || size < 0 || start + size > int(sizeof h->pg_buf)) throw damaged(path, table);
        // Guards each fixed-width read: a double field with siz 4 throws damaged rather than
        // reading past the value.
        auto need = [&](int n) {
            if (size < n) throw damaged(path, table);
        };
        const unsigned char* p = h->pg_buf + start;
        switch (col->col_type) {
        case MDB_BYTE:
            need(1);
            return qlonglong(p[0]);
        case MDB_INT:
            need(2);
            return qlonglong(qFromLittleEndian<qint16>(p));
        case MDB_LONGINT:
        case MDB_COMPLEX:
            need(4);
            return qlonglong(qFromLittleEndian<qint32>(p));
        case MDB_FLOAT: {
            need(4);
            float v;
            std::memcpy(&v, p, 4);
            return singleToDouble(v);
        }
        case MDB_DOUBLE: {
            need(8);
            double v;
            std::memcpy(&v, p, 8);
            return v;
        }
        case MDB_MONEY:
            need(8);
            // Currency is a 64-bit count of ten-thousandths: 12345678 gives 1234.5678.
            return double(qFromLittleEndian<qint64>(p)) / 10000.0;
        case MDB_NUMERIC:
            // One sign byte plus the four 32-bit words that jetDecimal reads.
            need(17);
            return jetDecimal(p, col->col_scale);
        case MDB_DATETIME: {
            need(8);
            double v;
            std::memcpy(&v, p, 8);
            const auto dt = jetDateTime(v);
            // A stored date outside Jet's range is treated as a damaged table, not as Null.
            if (!dt) throw damaged(path, table);
            return *dt;
        }
        case MDB_TEXT:
        case MDB_MEMO:
            // libmdb converts the stored text, compressed or not, and the result is freed by
            // takeText.
            return takeText(mdb_col_to_string(h, h->pg_buf, start, col->col_type, size));
        case MDB_REPID:
            need(16);
            // A replication id is 16 bytes, read as libmdb's GUID text.
            return takeText(mdb_uuid_to_string(h->pg_buf, start));
        case MDB_BINARY:
            return QByteArray(reinterpret_cast<const char*>(p), size);
        default:  // long binary data: not read
            return {};
        }
    }
};

// The path is stored first so that every error below can name it.
JetReader::JetReader(const QString& path) : d_(std::make_unique<Impl>()) {
    d_->path = path;
    requireFile(path);
    // A path that exists but is not a file, such as a folder, is reported as an unrecognized
    // format.
    if (!QFileInfo(path).isFile()) throw unrecognized(path);
    // MDB_NOFLAGS: the file is opened for reading only.
    d_->mdb.reset(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!d_->mdb) throw unrecognized(path);
    // Files of later engines are not Jet 4.0 files.
    if (d_->mdb->f->jet_version > MDB_VER_JET4) throw unrecognized(path);
    // The bind size is set to kTextBufferSize, which the comment above it sizes for a whole memo.
    mdb_set_bind_size(d_->mdb.get(), kTextBufferSize);
    GPtrArray* catalog = mdb_read_catalog(d_->mdb.get(), MDB_TABLE);
    if (!catalog) throw unrecognized(path);
    for (guint i = 0; i < catalog->len; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        // Only user tables are kept, in catalog order, which tableNames and storedTableName then
        // rely on.
        if (e->object_type == MDB_TABLE && !mdb_is_system_table(e)) d_->tables << e;
    }
}

// Defined here, where Impl is complete, so that the unique_ptr can delete it.
JetReader::~JetReader() = default;

std::unique_ptr<TableReader> JetReader::open(const QString& path) { return std::make_unique<JetReader>(path); }

QStringList JetReader::tableNames() {
    QStringList out;
    for (MdbCatalogEntry* e : d_->tables) out << QString::fromUtf8(e->object_name);
    return out;
}

QStringList JetReader::columnNames(const QString& table) {
    const QString stored = storedTableName(table);
    TablePtr t = d_->openTable(stored);
    QStringList out;
    // The names come in the table definition's column order, the same order readAll uses for its
    // records.
    for (guint i = 0; i < t->num_cols; ++i)
        out << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
    return out;
}

QList<TableRecord> JetReader::readAll(const QString& table) {
    const QString stored = storedTableName(table);
    TablePtr t = d_->openTable(stored);
    MdbHandle* h = d_->mdb.get();
    const guint n = t->num_cols;
    QStringList names;
    for (guint i = 0; i < n; ++i)
        names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);

    // No column is bound: libmdb then only locates the row, and the values are
    // taken from the row itself, where Null and an empty text can be told apart.
    std::vector<MdbField> fields(n);
    QList<TableRecord> rows;
    // Rewinding starts every readAll at the first row, whatever an earlier scan left.
    mdb_rewind_table(t.get());
    while (mdb_fetch_row(t.get())) {
        // The row just fetched is the one before cur_row on the current page.
        int start = 0;
        size_t size = 0;
        // fetch_row has already moved cur_row past the row it read; a cur_row of 0 or a row that
        // cannot be located counts as damage.
        if (t->cur_row == 0 || mdb_find_row(h, int(t->cur_row - 1), &start, &size) != 0)
            throw damaged(d_->path, stored);
        start &= 0x1fff;  // strip the row flags
        // Cracking splits the row into one MdbField per column, each with its column number,
        // start, size and null flag.
        if (mdb_crack_row(t.get(), start, size, fields.data()) < 0) throw damaged(d_->path, stored);
        QVariantList values(n);
        for (guint i = 0; i < n; ++i) {
            const MdbField& f = fields[i];
            // Fields are placed by their colnum, so values stays in column order even if the
            // cracked order differs; a colnum outside 0..n-1 is damage.
            if (f.colnum < 0 || guint(f.colnum) >= n) throw damaged(d_->path, stored);
            const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(t->columns, f.colnum));
            values[f.colnum] = d_->fieldValue(col, f, stored);
        }
        TableRecord rec;
        // Each record pairs the column names with the values in the same column order.
        for (guint i = 0; i < n; ++i) rec.append(names[i], values[i]);
        rows << rec;
    }
    // libmdb ends the scan quietly when a page cannot be read; the table's own row
    // count tells a short read from the whole table.
    if (rows.size() < qsizetype(t->num_rows)) throw damaged(d_->path, stored);
    return rows;
}

// ---------------------------------------------------------------- SqliteTableReader

SqliteTableReader::SqliteTableReader(const DbDescription& description) {
    // Checked before opening so that a missing file gets the file errors rather than whatever the
    // connection would report.
    requireFile(description.filePath);
    DbDescription d = description;
    // Forced to read-only, whatever the caller's description asks for.
    d.readOnly = true;
    try {
        cn_.open(d);
    } catch (const Error& e) {
        // The connection's own error is logged at info level, and the caller gets the same
        // unrecognized-format error as JetReader.
        logPassedOver(lcDb(), QStringLiteral("SqliteTableReader"), describeError(e));
        throw unrecognized(description.filePath);
    }
}

std::unique_ptr<TableReader> SqliteTableReader::open(const QString& path) {
    return std::make_unique<SqliteTableReader>(DbDescription{path, true, {}});
}

QStringList SqliteTableReader::tableNames() {
    QStringList out;
    // sqlite_ internal tables are left out; the underscore is escaped because LIKE treats "_" as
    // any one character. Rowid order gives the catalog order.
    for (const QSqlRecord& r : cn_.rows(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY rowid")))
        out << r.value(0).toString();
    return out;
}

QList<QPair<QString, QString>> SqliteTableReader::columns(const QString& storedTable) {
    QList<QPair<QString, QString>> out;
    for (const QSqlRecord& r :
         cn_.rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {storedTable}))
        out.append({r.value(0).toString(), r.value(1).toString().trimmed().toUpper()});
    return out;
}

QStringList SqliteTableReader::columnNames(const QString& table) {
    QStringList out;
    for (const auto& c : columns(storedTableName(table))) out << c.first;
    return out;
}

QList<TableRecord> SqliteTableReader::readAll(const QString& table) {
    const QString stored = storedTableName(table);  // a name from the file's own catalog
    const auto cols = columns(stored);
    QString quoted = stored;
    // Inner double quotes are doubled so that the name stays one quoted identifier: a"b becomes
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QList<TableRecord> rows;
    for (const QSqlRecord& r : cn_.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted))) {
        TableRecord rec;
        for (int i = 0; i < r.count() && i < cols.size(); ++i) {
            QVariant v = r.value(i);
            const QString& type = cols[i].second;
            if (v.isNull()) {
                // Any null becomes an invalid QVariant, the Null that TableRecord documents.
                v = QVariant();
            } else if (type == QLatin1String("DATE") || type == QLatin1String("TIME") ||
                       type == QLatin1String("DATETIME")) {
                const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
                // Text that does not parse as ISO 8601 is kept as it was read.
                if (dt.isValid()) v = dt;
            } else if (type == QLatin1String("BIT") || type == QLatin1String("BOOLEAN") ||
                       type == QLatin1String("YESNO")) {
                // Stored 1 gives true and 0 gives false; any nonzero value is true.
                v = v.toLongLong() != 0;
            }
            rec.append(cols[i].first, v);
        }
        rows << rec;
    }
    return rows;
}

}  // namespace platform
