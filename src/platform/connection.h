#pragma once
// One SQLite file opened for one procedure and closed on every path. A missing
// file is never created; a catalog description opens read-only. Every statement
// binds its values: no value is ever pasted into SQL text.
//
// Opening a file costs more than most searches, so the SQLite connection itself is kept
// open per file, mode and thread, and a Connection borrows it for its lifetime: it still
// scopes its statements and its transaction (one started while another Connection of the
// same file has one open is a savepoint inside it). Each open checks the file again
// (present, readable, the same file, not locked by another program, the required tables);
// code that replaces or switches a database file calls closeKeptConnections().
#include "platform/error.h"
#include "platform/logging.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlError;

namespace platform {

struct KeptConnection;

// Where and how to open a database file: what the connection factory hands out.
struct DbDescription {
    QString filePath;            // empty when no folder is known
    bool readOnly = false;
    QStringList requiredTables;  // a file without them is not the expected database
    // A text naming the file, safe to show (it carries no secret).
    QString connectionString() const;
};

class Connection {
public:
    Connection() = default;
    explicit Connection(const DbDescription& description) { open(description); }
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws Error(kErrDbOpen) when the file is missing, unreadable, not a database
    // or lacks the required tables, and Error(kErrDbInUse), naming the file, when
    // another program still holds it locked after the busy timeout.
    void open(const DbDescription& description);
    void close();
    bool isOpen() const { return !name_.isEmpty(); }
    const DbDescription& description() const { return description_; }

    // How long a statement waits for a file that another program has locked before it
    // gives up with Error(kErrDbInUse). Tests shorten it.
    static constexpr int kDefaultBusyTimeoutMs = 2500;
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // Runs one statement with positional ('?') bound values; throws Error(kErrDbGeneric),
    // or Error(kErrDbInUse) when the file stays locked by another program.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // The first row, or nothing.
    std::optional<QSqlRecord> first(const QString& sql, const QVariantList& binds = {});
    QList<QSqlRecord> rows(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row (an invalid QVariant when there is no row).
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // The declared size of a field: text length, 8 for a double, 4 for a whole number.
    int definedSize(const QString& table, const QString& field);
    QStringList tables();

    void beginTransaction();
    void commit();
    void rollback();

    QSqlDatabase database() const;

private:
    Error failure(const QSqlError& e) const;

    bool borrowKept(const DbDescription& d);
    void verifyTables(const DbDescription& d);

    QString name_;
    DbDescription description_;
    bool inTransaction_ = false;
    std::shared_ptr<KeptConnection> kept_;
    QString savepoint_;  // set while this connection's transaction is nested in another's
};

// Closes this thread's kept connections of the file (all files when empty). One still in
// use by a Connection is closed when that Connection closes; the next open starts afresh.
void closeKeptConnections(const QString& filePath = QString());
// How many connections this thread keeps open (tests check that files are let go).
int keptConnectionCount();

// Commits on commit(); rolls back when it goes out of scope otherwise.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.beginTransaction(); }
    ~Transaction() {
        if (!done_) {
            try {
                c_.rollback();
            } catch (...) {
                // Already on the way out of another failure: that one is what the caller sees.
                logPassedOver(lcDb(), QStringLiteral("Transaction rollback"), std::current_exception());
            }
        }
    }
    void commit() {
        c_.commit();
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

// Test seam: while one exists, the program's writes to a database file (each INSERT,
// UPDATE, DELETE or REPLACE run through Connection::exec, and each commit) are counted
// from 1, and the one numbered `failAt` fails with Error(kErrDbGeneric) as a write to a
// full or damaged file would. failAt 0 fails none: the count tells how many writes a
// step makes.
class StatementFault {
public:
    explicit StatementFault(int failAt);
    ~StatementFault();
    StatementFault(const StatementFault&) = delete;
    StatementFault& operator=(const StatementFault&) = delete;
    int writes() const;  // writes counted so far
    bool fired() const;  // the write numbered failAt was reached and failed
};

// Field access that treats Null as empty text or 0, as the program tests for it.
QString textOf(const QSqlRecord& r, const QString& field);
double numberOf(const QSqlRecord& r, const QString& field);
bool isNull(const QSqlRecord& r, const QString& field);

}  // namespace platform
