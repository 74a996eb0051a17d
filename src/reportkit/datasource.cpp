#include "reportkit/datasource.h"

#include <QSqlField>

namespace reportkit {

int Row::indexOf(const QString& name) const {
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
        while (q.next()) {
            const QSqlRecord rec = q.record();
            Row row;
            for (int i = 0; i < rec.count(); ++i) row.set(rec.fieldName(i), rec.value(i));
            rows.append(row);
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
