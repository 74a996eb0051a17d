#include "jobs/namelistsstore.h"

#include "jobs/namelistrules.h"
#include "shell/database.h"

namespace jobs {

NameListStore::NameListStore() : cn_(dbConnection(QStringLiteral("User"))) {}

QStringList NameListStore::names(NameList list) {
    QStringList out;
    // The column compares without regard to case, so "alpha" comes before "Zeta".
    QSqlQuery q =
        cn_.exec(QStringLiteral("SELECT fldName FROM %1 ORDER BY fldName, rowid").arg(listTableName(list)));
    while (q.next()) out << q.value(0).toString();
    return out;
}

int NameListStore::nameSize(NameList list) {
    return cn_.definedSize(listTableName(list), QStringLiteral("fldName"));
}

bool NameListStore::contains(NameList list, const QString& name) {
    return cn_.first(QStringLiteral("SELECT fldName FROM %1 WHERE fldName = ?").arg(listTableName(list)), {name})
        .has_value();
}

bool NameListStore::add(NameList list, const QString& name) {
    if (contains(list, name)) return false;
    cn_.exec(QStringLiteral("INSERT INTO %1 (fldName) VALUES (?)").arg(listTableName(list)), {name});
    return true;
}

bool NameListStore::remove(NameList list, const QString& name) {
    const QString table = listTableName(list);
    const QSqlQuery q = cn_.exec(
        QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE fldName = ? ORDER BY rowid LIMIT 1)")
            .arg(table),
        {name});
    return q.numRowsAffected() > 0;
}

}  // namespace jobs
