#include "reportkit/datasource.h"

#include <QSqlField>

namespace reportkit {

int Row::indexOf(const QString& name) const {
    // Layouts mostly spell a field as the table does: an exact match is found without
    // folding case. Names are unique without regard to case, so the first match is the one.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return i;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Row::set(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i >= 0) {
        values_[i] = value;
        return;
    }
    names_.append(name);
    values_.append(value);
}

QVariant Row::value(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? QVariant() : values_[i];
}

void DataSource::addComputedColumn(const QString& name, Compute compute) {
    computed_.append({name, std::move(compute)});
}

QList<Row> DataSource::fetch() const {
    QList<Row> rows;
    if (rows_) {
        rows = *rows_;
    } else if (hasQuery()) {
        if (!connection_)
            throw platform::Error(platform::kErrDbGeneric, QStringLiteral("The report has no database connection."),
                                  QStringLiteral("reportkit"));
        platform::Connection cn(*connection_);
        QSqlQuery q = cn.exec(sql, binds);
        // The columns' names are the same for every row: each column's place in a row is
        // found once (a name given twice keeps its first place and its last value, as set()
        // does), and every row shares the one list of names.
        const QSqlRecord rec = q.record();
        Row shape;
        QList<int> slot;
        slot.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            shape.set(rec.fieldName(i), QVariant());
            slot.append(shape.indexOf(rec.fieldName(i)));
        }
        while (q.next()) {
            Row row = shape;
            for (int i = 0; i < slot.size(); ++i) row.values_[slot[i]] = q.value(i);
            rows.append(std::move(row));
        }
    } else {
        rows.append(Row());  // no data source: the Detail prints once
    }
    if (!computed_.isEmpty())
        for (Row& row : rows)
            for (const auto& [name, compute] : computed_) row.set(name, compute(row));
    return rows;
}

}  // namespace reportkit
