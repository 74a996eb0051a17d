#pragma once
// Reading the data file of a prior version of the program. That file is a Jet 4.0
// database; JetReader reads it with libmdb, and SqliteTableReader offers the same
// reading over a SQLite file so that code built on TableReader can be tested
// without a Jet file. Readers only read: nothing is ever written to the file.
#include "platform/connection.h"
#include "platform/error.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Error numbers of the data engine that a reader raises besides kErrFileNotFound
// and kErrPathNotFound (a missing file or folder).
inline constexpr qint32 kErrTableNotFound = 3078;         // no table of that name
inline constexpr qint32 kErrFieldNotFound = 3265;         // no field of that name in the record
inline constexpr qint32 kErrUnrecognizedDbFormat = 3343;  // the file is not a database the reader knows

// One row: its fields in the table's column order. Names are looked up without
// regard to letter case. Null is an invalid QVariant; whole numbers are qlonglong,
// other numbers double, texts and memos QString, dates QDateTime (local time),
// yes/no fields bool.
class TableRecord {
public:
    void append(const QString& name, const QVariant& value) { fields_.append({name, value}); }
    int count() const { return int(fields_.size()); }
    QStringList names() const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // Throws Error(kErrFieldNotFound) when the record has no such field.
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }

private:
    int indexOf(const QString& name) const;
    QList<QPair<QString, QVariant>> fields_;
};

class TableReader {
public:
    virtual ~TableReader() = default;
    // The user tables of the file (no system tables), in the file's catalog order.
    virtual QStringList tableNames() = 0;
    // Table names below are matched without regard to letter case; an unknown
    // table throws Error(kErrTableNotFound).
    virtual QStringList columnNames(const QString& table) = 0;
    // Every row, in table order.
    virtual QList<TableRecord> readAll(const QString& table) = 0;

    bool hasTable(const QString& table);

protected:
    // The table's name as the file spells it; throws Error(kErrTableNotFound).
    QString storedTableName(const QString& table);
};

// Jet keeps a date as days since 30 December 1899; the fraction is the time of day,
// counted forward from midnight also before that day (-1.25 is 29 Dec 1899 06:00).
// Read to the second, as local time; nothing for a value outside Jet's range
// (1 Jan 100 to 31 Dec 9999).
std::optional<QDateTime> jetDateTime(double days);

// Throws kErrFileNotFound for a missing file, kErrPathNotFound when its folder is missing
// too; nothing for a path that is there (whatever it is).
void requirePriorFile(const QString& path);

// Opens a prior data file; throws Error as the readers' constructors do.
using TableReaderFactory = std::function<std::unique_ptr<TableReader>(const QString& path)>;

// A Jet database file opened read-only through libmdb. The constructor throws
// Error(kErrFileNotFound) for a missing file (kErrPathNotFound when its folder is
// missing too) and Error(kErrUnrecognizedDbFormat) for a file that is not a Jet 3
// or Jet 4 database. Long binary (OLE object) fields are read as Null.
class JetReader : public TableReader {
public:
    explicit JetReader(const QString& path);
    ~JetReader() override;
    JetReader(const JetReader&) = delete;
    JetReader& operator=(const JetReader&) = delete;

    QStringList tableNames() override;
    QStringList columnNames(const QString& table) override;
    QList<TableRecord> readAll(const QString& table) override;

    static std::unique_ptr<TableReader> open(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A SQLite file read through a read-only Connection, with the same errors as
// JetReader. Columns declared DATE, TIME or DATETIME (ISO-8601 text) are read as
// QDateTime, columns declared BIT, BOOLEAN or YESNO as bool.
class SqliteTableReader : public TableReader {
public:
    explicit SqliteTableReader(const DbDescription& description);

    QStringList tableNames() override;
    QStringList columnNames(const QString& table) override;
    QList<TableRecord> readAll(const QString& table) override;

    static std::unique_ptr<TableReader> open(const QString& path);

private:
    QList<QPair<QString, QString>> columns(const QString& storedTable);  // name, declared type
    Connection cn_;
};

}  // namespace platform
