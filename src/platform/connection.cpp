#include "platform/connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <algorithm>
#include <atomic>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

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

// One open SQLite connection of a file, mode and thread, lent to the Connection objects
// of that file in turn (several at once when procedures nest).
struct KeptConnection {
    QString name;  // the QSqlDatabase connection name
    QString path;
    bool readOnly = false;
    dev_t device = 0;  // which file it has open: a file replaced under the same path is
    ino_t inode = 0;   // another file, and gets a connection of its own
    bool writable = false;
    int busyTimeoutMs = 0;
    int users = 0;
    bool retired = false;  // out of the table; closed when its last user closes
    qint64 schemaVersion = -1;
    QStringList tablesChecked;  // required tables found at that schema version
    int transactions = 0;       // open transactions, the outer one and its savepoints
    int savepoints = 0;         // savepoint names handed out
};

namespace {
using KeptKey = std::pair<QString, bool>;

void removeConnection(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A thread's kept connections, closed when the thread ends.
struct KeptTable : std::map<KeptKey, std::shared_ptr<KeptConnection>> {
    ~KeptTable() {
        for (auto& [key, kept] : *this)
            if (kept->users == 0) removeConnection(kept->name);
    }
};
thread_local KeptTable t_kept;

void retire(const std::shared_ptr<KeptConnection>& k) {
    k->retired = true;
    if (k->users == 0) removeConnection(k->name);
}

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

bool writableFile(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// The kept connections go with the application object: the database driver must not
// outlive it.
void closeKeptAtExit() { closeKeptConnections(); }
}  // namespace

void closeKeptConnections(const QString& filePath) {
    for (auto it = t_kept.begin(); it != t_kept.end();) {
        if (filePath.isEmpty() || it->first.first == filePath) {
            retire(it->second);
            it = t_kept.erase(it);
        } else {
            ++it;
        }
    }
}

int keptConnectionCount() { return int(t_kept.size()); }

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
    if (borrowKept(d)) return;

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
    auto kept = std::make_shared<KeptConnection>();
    kept->name = name;
    kept->path = d.filePath;
    kept->readOnly = d.readOnly;
    kept->writable = !d.readOnly && writableFile(d.filePath);
    kept->busyTimeoutMs = busyTimeout();
    kept->users = 1;
    if (const auto id = identityOf(d.filePath)) {
        kept->device = id->device;
        kept->inode = id->inode;
    }
    name_ = name;
    kept_ = kept;
    verifyTables(d);  // closes (and so drops the connection) when it throws
    static std::atomic<bool> atExit{false};
    if (!atExit.exchange(true)) qAddPostRoutine(closeKeptAtExit);
    auto& slot = t_kept[KeptKey{d.filePath, d.readOnly}];
    if (slot) retire(slot);
    slot = kept;
}

// Takes this thread's kept connection of the file when it is still the same file in the same
// mode; false when there is none (or it no longer serves), so the caller opens one.
bool Connection::borrowKept(const DbDescription& d) {
    const auto it = t_kept.find(KeptKey{d.filePath, d.readOnly});
    if (it == t_kept.end()) return false;
    const std::shared_ptr<KeptConnection> kept = it->second;
    const auto id = identityOf(d.filePath);
    const bool writable = !d.readOnly && writableFile(d.filePath);
    if (!id || id->device != kept->device || id->inode != kept->inode || writable != kept->writable) {
        // Replaced, or its permissions changed: a fresh open sees the file as it is now.
        t_kept.erase(it);
        retire(kept);
        return false;
    }
    name_ = kept->name;
    kept_ = kept;
    ++kept->users;
    if (kept->busyTimeoutMs != busyTimeout()) {
        QSqlQuery q(database());
        if (q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout()))) kept->busyTimeoutMs = busyTimeout();
    }
    verifyTables(d);
    return true;
}

// A file that is not a database, or not the expected one, fails here; so does one that
// another program holds locked (after the busy timeout).
void Connection::verifyTables(const DbDescription& d) {
    QStringList have;
    qint64 version = -1;
    try {
        version = scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
        const bool known = version == kept_->schemaVersion &&
                           std::all_of(d.requiredTables.begin(), d.requiredTables.end(), [&](const QString& t) {
                               return kept_->tablesChecked.contains(t, Qt::CaseInsensitive);
                           });
        if (known) return;
        have = tables();
    } catch (const Error& e) {
        logPassedOver(lcDb(), QStringLiteral("Connection::open"), describeError(e));
        const std::shared_ptr<KeptConnection> kept = kept_;
        close();
        if (e.number() == kErrDbInUse) throw;
        // Whatever the file has become, its next open starts afresh.
        closeKeptConnections(kept->path);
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
    if (version != kept_->schemaVersion) kept_->tablesChecked.clear();
    kept_->schemaVersion = version;
    for (const QString& t : d.requiredTables)
        if (!kept_->tablesChecked.contains(t, Qt::CaseInsensitive)) kept_->tablesChecked << t;
}

void Connection::close() {
    if (name_.isEmpty()) return;
    if (inTransaction_) rollback();
    const std::shared_ptr<KeptConnection> kept = std::move(kept_);
    kept_.reset();
    name_.clear();
    savepoint_.clear();
    inTransaction_ = false;
    if (!kept) return;
    --kept->users;
    // Not yet in the table (its first open failed) or taken out of it: nobody else gets it.
    const auto it = t_kept.find(KeptKey{kept->path, kept->readOnly});
    const bool listed = it != t_kept.end() && it->second == kept;
    if (kept->users == 0 && (kept->retired || !listed)) removeConnection(kept->name);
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
    if (name_.isEmpty()) throw Error(3704, QStringLiteral("Operation is not allowed when the object is closed."), kDbSource);
    if (kept_->transactions == 0) {
        if (!database().transaction()) throw failure(database().lastError());
    } else {
        // Another Connection of this file has a transaction open: this one nests in it.
        const QString name = QStringLiteral("brontavik_%1").arg(++kept_->savepoints);
        exec(QStringLiteral("SAVEPOINT ") + name);
        savepoint_ = name;
    }
    ++kept_->transactions;
    inTransaction_ = true;
}
void Connection::commit() {
    countWrite();
    if (!inTransaction_) {
        if (!database().commit()) throw failure(database().lastError());
        return;
    }
    if (savepoint_.isEmpty()) {
        if (!database().commit()) throw failure(database().lastError());
    } else {
        exec(QStringLiteral("RELEASE ") + savepoint_);
        savepoint_.clear();
    }
    --kept_->transactions;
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
    if (!inTransaction_) return;
    if (savepoint_.isEmpty()) {
        if (!database().rollback())
            logPassedOver(lcDb(), QStringLiteral("Connection::rollback"), database().lastError().text());
    } else {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("ROLLBACK TO ") + savepoint_) || !q.exec(QStringLiteral("RELEASE ") + savepoint_))
            logPassedOver(lcDb(), QStringLiteral("Connection::rollback"), q.lastError().text());
        savepoint_.clear();
    }
    --kept_->transactions;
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
