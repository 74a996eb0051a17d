/*
 * Reads and changes the two name lists through one connection held by the store. Lookups go
 * through firstRowOfName, so contains, add and remove all match names by the file's key and not by
 * exact text.
 */
#include "jobs/namelistsstore.h"

#include "jobs/namelistrules.h"
#include "jobs/nameorder.h"
#include "shell/database.h"
#include "shell/filekeys.h"

namespace jobs {

// Reads the whole list in rowid order. With rows 1 "EMILE LTD" and 2 "Emile Ltd", "Emile Ltd"
// returns 2 (exact text), while "emile LTD" returns 1 (the first row with the same key).
std::optional<qint64> firstRowOfName(platform::Connection& cn, NameList list, const QString& name) {
    // A row holding the very text comes first (a name picked from the list, or typed as it
    // was saved); else the first row that is the same key of the file.
    QSqlQuery q = cn.exec(QStringLiteral("SELECT rowid, fldName FROM %1 ORDER BY rowid").arg(listTableName(list)));
    std::optional<qint64> same;
    while (q.next()) {
        const QString stored = q.value(1).toString();
        if (stored == name) return q.value(0).toLongLong();
        if (!same && sameKey(stored, name)) same = q.value(0).toLongLong();
    }
    return same;
}

NameListStore::NameListStore() : cn_(dbConnection(QStringLiteral("User"))) {}

QStringList NameListStore::names(NameList list) {
    QStringList out;
    // Reading in rowid order lets the stable sort keep duplicates in the order they were added.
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
    // Because contains matches by key, "EMILE LTD" is not added beside "Emile Ltd".
    if (contains(list, name)) return false;
    cn_.exec(QStringLiteral("INSERT INTO %1 (fldName) VALUES (?)").arg(listTableName(list)), {name});
    return true;
}

bool NameListStore::remove(NameList list, const QString& name) {
    const auto row = firstRowOfName(cn_, list, name);
    if (!row) return false;
    // Deleting by rowid removes only that one row, even when the list holds the same name twice.
    const QSqlQuery q = cn_.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(listTableName(list)), {*row});
    return q.numRowsAffected() > 0;
}

}  // namespace jobs
