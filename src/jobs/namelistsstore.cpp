#include "jobs/namelistsstore.h"

#include "jobs/namelistrules.h"
#include "jobs/nameorder.h"
#include "shell/database.h"

namespace jobs {

std::optional<qint64> firstRowOfName(platform::Connection& cn, NameList list, const QString& name) {
    // A row holding the very text is the name (the common case: a name picked from the list
    // or typed as it was saved), found without the collator, whose tables are large; else
    // the first row that is the same name in the user's language. The column folds A to Z
    // only, so the names are matched here, not in SQL.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT rowid, fldName FROM %1 ORDER BY rowid").arg(listTableName(list)));
    QList<std::pair<qint64, QString>> rows;
    while (q.next()) {
        const QString stored = q.value(1).toString();
        if (stored == name) return q.value(0).toLongLong();
        rows.append({q.value(0).toLongLong(), stored});
    }
    if (rows.isEmpty()) return std::nullopt;
    const QCollator collator = nameCollator();
    for (const auto& [row, stored] : rows)
        if (collator.compare(stored, name) == 0) return row;
    return std::nullopt;
}

NameListStore::NameListStore() : cn_(dbConnection(QStringLiteral("User"))) {}

QStringList NameListStore::names(NameList list) {
    QStringList out;
    QSqlQuery q = cn_.exec(QStringLiteral("SELECT fldName FROM %1 ORDER BY rowid").arg(listTableName(list)));
    while (q.next()) out << q.value(0).toString();
    sortNames(out);
    return out;
}

int NameListStore::nameSize(NameList list) {
    return cn_.definedSize(listTableName(list), QStringLiteral("fldName"));
}

bool NameListStore::contains(NameList list, const QString& name) {
    return firstRowOfName(cn_, list, name).has_value();
}

bool NameListStore::add(NameList list, const QString& name) {
    if (contains(list, name)) return false;
    cn_.exec(QStringLiteral("INSERT INTO %1 (fldName) VALUES (?)").arg(listTableName(list)), {name});
    return true;
}

bool NameListStore::remove(NameList list, const QString& name) {
    const auto row = firstRowOfName(cn_, list, name);
    if (!row) return false;
    const QSqlQuery q = cn_.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(listTableName(list)), {*row});
    return q.numRowsAffected() > 0;
}

}  // namespace jobs
