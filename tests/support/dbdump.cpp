#include "support/dbdump.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

QString dumpDatabase(const QString& file) {
    // A fresh connection name on each call keeps repeated dumps from clashing with a connection
    // that is still registered.
    static int counter = 0;
    const QString name = QStringLiteral("dbdump-%1").arg(++counter);
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) return QStringLiteral("<cannot open: %1>").arg(db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA user_version"));
        if (q.next()) out += QStringLiteral("user_version %1\n").arg(q.value(0).toString());
        QStringList tables;
        q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (q.next()) {
            tables << q.value(0).toString();
            out += q.value(1).toString() + QLatin1Char('\n');
        }
        for (const QString& t : tables) {
            out += QStringLiteral("== %1\n").arg(t);
            // Table names come from the file itself.
            QSqlQuery rows(db);
            // A table that cannot be read is noted in the dump and skipped, so the other tables
            // still appear.
            if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t))) {
                out += QStringLiteral("<unreadable: %1>\n").arg(rows.lastError().text());
                continue;
            }
            while (rows.next()) {
                const QSqlRecord r = rows.record();
                QStringList cells;
                for (int i = 0; i < r.count(); ++i) {
                    const QVariant v = r.value(i);
                    cells << (v.isNull()
                                  ? QStringLiteral("NULL")
                                  : QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString()));
                }
                out += cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}
