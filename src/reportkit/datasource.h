#pragma once
// Where a report's rows come from: an SQL text with bound values on one of the two
// database files, plus columns computed from each row. Without an SQL text the report
// prints its Detail once (a report whose code fills every item).
#include "platform/connection.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace reportkit {

// One row of the data source. Field names compare without regard to case.
class Row {
public:
    void set(const QString& name, const QVariant& value);
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // An invalid QVariant when the row has no such field; a null one for Null.
    QVariant value(const QString& name) const;
    const QStringList& names() const { return names_; }

private:
    friend class DataSource;
    int indexOf(const QString& name) const;
    QStringList names_;
    QVariantList values_;
};

class DataSource {
public:
    using Compute = std::function<QVariant(const Row&)>;

    // The file to read, as dbConnection("User") or dbConnection("Sys") describes it.
    void setConnection(const platform::DbDescription& description) { connection_ = description; }
    const std::optional<platform::DbDescription>& connection() const { return connection_; }
    QString connectionString() const { return connection_ ? connection_->connectionString() : QString(); }

    QString sql;           // with '?' for each bound value
    QVariantList binds;

    // Adds a column computed from the row's other fields (and earlier computed ones).
    void addComputedColumn(const QString& name, Compute compute);
    // Rows given by code in place of a query (reports without a database).
    void setRows(QList<Row> rows) { rows_ = std::move(rows); }
    // Drops the rows given by code, so that the SQL text is read again.
    void clearRows() { rows_.reset(); }

    bool hasQuery() const { return !sql.trimmed().isEmpty(); }
    bool hasRows() const { return rows_.has_value(); }
    // Opens the connection, reads every row and closes it again. Throws platform::Error.
    QList<Row> fetch() const;

private:
    std::optional<platform::DbDescription> connection_;
    std::optional<QList<Row>> rows_;
    QList<QPair<QString, Compute>> computed_;
};

}  // namespace reportkit
