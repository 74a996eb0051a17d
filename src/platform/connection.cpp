#include "platform/connection.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <atomic>

namespace platform {
namespace {
std::atomic<int> g_counter{0};
std::atomic<int> g_busyTimeoutMs{Connection::kDefaultBusyTimeoutMs};
const QString kDbSource = QStringLiteral("Brontavik database");

// SQLITE_BUSY and SQLITE_LOCKED (with any extended code): another connection holds a lock
// that the busy timeout did not see released. That is a file in use, not a damaged one.
bool isLockError(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

// The armed StatementFault: how many writes it has counted and which one fails.
std::atomic<bool> g_faultArmed{false};
int g_faultFailAt = 0;
int g_faultWrites = 0;
bool g_faultFired = false;

bool isWrite(const QString& sql) {
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("INSERT") || head == QLatin1String("UPDATE") || head == QLatin1String("DELETE") ||
           head == QLatin1String("REPLACE");
}

// Called before each write; throws when the armed fault names it.
void countWrite() {
    if (!g_faultArmed) return;
    if (++g_faultWrites != g_faultFailAt) return;
    g_faultFired = true;
    throw Error(kErrDbGeneric, QStringLiteral("Disk I/O error (injected write failure)."), kDbSource);
}

Error inUse(const QString& filePath) {
    return Error(kErrDbInUse,
                 QStringLiteral("Could not use '%1'; file already in use by another program.").arg(filePath),
                 kDbSource);
}
}  // namespace

void Connection::setBusyTimeout(int ms) { g_busyTimeoutMs = ms < 0 ? 0 : ms; }
int Connection::busyTimeout() { return g_busyTimeoutMs; }

QString DbDescription::connectionString() const {
    return QStringLiteral("Provider=SQLite;Data Source=%1;Mode=%2")
        .arg(filePath, readOnly ? QStringLiteral("Read") : QStringLiteral("ReadWrite"));
}

Connection::~Connection() { close(); }

void Connection::open(const DbDescription& d) {
    close();
    description_ = d;
    if (d.filePath.isEmpty())
        throw Error(kErrDbOpen, QStringLiteral("No database folder is configured."), kDbSource);
    const QFileInfo fi(d.filePath);
    if (!fi.exists() || !fi.isFile())
        throw Error(kErrDbOpen, QStringLiteral("Could not find file '%1'.").arg(d.filePath), kDbSource);
    if (!fi.isReadable())
        throw Error(kErrDbOpen, QStringLiteral("Cannot read file '%1'.").arg(d.filePath), kDbSource);

    const QString name = QStringLiteral("brontavik-%1").arg(++g_counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(d.filePath);
        const QString timeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout());
        db.setConnectOptions(d.readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + timeout : timeout);
        if (!db.open()) {
            const QString why = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw Error(kErrDbOpen, QStringLiteral("Cannot open '%1': %2").arg(d.filePath, why), kDbSource);
        }
    }
    name_ = name;
    // A file that is not a database, or not the expected one, fails here.
    QStringList have;
    try {
        have = tables();
    } catch (const Error& e) {
        logPassedOver(lcDb(), QStringLiteral("Connection::open"), describeError(e));
        close();
        if (e.number() == kErrDbInUse) throw;
        throw Error(kErrDbOpen, QStringLiteral("Unrecognized database format '%1'.").arg(d.filePath), kDbSource);
    }
    for (const QString& t : d.requiredTables) {
        if (!have.contains(t, Qt::CaseInsensitive)) {
            close();
            throw Error(kErrDbOpen,
                        QStringLiteral("'%1' is not the expected database (no table %2).").arg(d.filePath, t),
                        kDbSource);
        }
    }
}

void Connection::close() {
    if (name_.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (inTransaction_ && !db.rollback())
                logPassedOver(lcDb(), QStringLiteral("Connection::close rollback"), db.lastError().text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    inTransaction_ = false;
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

QSqlQuery Connection::exec(const QString& sql, const QVariantList& binds) {
    if (name_.isEmpty()) throw Error(3704, QStringLiteral("Operation is not allowed when the object is closed."), kDbSource);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw failure(q.lastError());
    for (const QVariant& v : binds) q.addBindValue(v);
    if (g_faultArmed && isWrite(sql)) countWrite();
    if (!q.exec()) throw failure(q.lastError());
    return q;
}

std::optional<QSqlRecord> Connection::first(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = exec(sql, binds);
    if (q.next()) return q.record();
    return std::nullopt;
}

QList<QSqlRecord> Connection::rows(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = exec(sql, binds);
    QList<QSqlRecord> out;
    while (q.next()) out.append(q.record());
    return out;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = exec(sql, binds);
    if (q.next()) return q.value(0);
    return QVariant();
}

QStringList Connection::tables() {
    QStringList out;
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

int Connection::definedSize(const QString& table, const QString& field) {
    // table_info takes no bound parameter, so the table name is checked against the file's own.
    const QStringList known = tables();
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const QString& t) { return t.compare(table, Qt::CaseInsensitive) == 0; });
    if (it == known.end()) throw Error(kErrDbGeneric, QStringLiteral("No table %1.").arg(table), kDbSource);
    QSqlQuery q = exec(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                       {*it, field});
    if (!q.next()) throw Error(3265, QStringLiteral("Item cannot be found: %1.%2").arg(table, field), kDbSource);
    const QString type = q.value(0).toString().toUpper();
    static const QRegularExpression sized(QStringLiteral("\\((\\d+)\\)"));
    const auto m = sized.match(type);
    if (m.hasMatch()) return m.captured(1).toInt();
    if (type.contains("DOUBLE") || type.contains("REAL") || type.contains("FLOAT")) return 8;
    if (type.contains("INT")) return 4;
    if (type.contains("BIT") || type.contains("BOOL")) return 2;
    if (type.contains("DATE")) return 8;
    return 65535;  // long text
}

void Connection::beginTransaction() {
    if (!database().transaction()) throw failure(database().lastError());
    inTransaction_ = true;
}
void Connection::commit() {
    countWrite();
    if (!database().commit()) throw failure(database().lastError());
    inTransaction_ = false;
}

Error Connection::failure(const QSqlError& e) const {
    if (isLockError(e)) return inUse(description_.filePath);
    // A file that went bad under the program gets a plain message naming it; SQLite's own
    // words go to the log. Any other failure keeps the driver's text.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    const QString& file = description_.filePath;
    QString plain;
    if (ok && code == 8)  // SQLITE_READONLY
        plain = QStringLiteral("Cannot update '%1'; the file or its folder is read-only.").arg(file);
    else if (ok && code == 14)  // SQLITE_CANTOPEN: no journal beside it, or the file is gone
        plain = QStringLiteral("Cannot update '%1'; the file is gone or its folder is read-only.").arg(file);
    else if (ok && (code == 11 || code == 26))  // SQLITE_CORRUPT, SQLITE_NOTADB
        plain = QStringLiteral("'%1' is damaged and cannot be read.").arg(file);
    else if (ok && code == 13)  // SQLITE_FULL
        plain = QStringLiteral("Cannot update '%1'; the disk is full.").arg(file);
    else if (ok && code == 10)  // SQLITE_IOERR
        plain = QStringLiteral("Cannot read or write '%1'; the disk reported an error.").arg(file);
    if (plain.isEmpty()) return Error(kErrDbGeneric, e.text(), kDbSource);
    qCInfo(lcDb()) << plain << "SQLite:" << e.text();
    return Error(kErrDbGeneric, plain, kDbSource);
}
void Connection::rollback() {
    if (inTransaction_ && !database().rollback())
        logPassedOver(lcDb(), QStringLiteral("Connection::rollback"), database().lastError().text());
    inTransaction_ = false;
}

StatementFault::StatementFault(int failAt) {
    g_faultFailAt = failAt;
    g_faultWrites = 0;
    g_faultFired = false;
    g_faultArmed = true;
}
StatementFault::~StatementFault() { g_faultArmed = false; }
int StatementFault::writes() const { return g_faultWrites; }
bool StatementFault::fired() const { return g_faultFired; }

QString textOf(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    return v.isNull() ? QString() : v.toString();
}

double numberOf(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool isNull(const QSqlRecord& r, const QString& field) {
    const int i = r.indexOf(field);
    return i < 0 || r.isNull(i);
}

}  // namespace platform
