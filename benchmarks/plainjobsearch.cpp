// The plain job search (plainjobsearch.h): Qt alone.
#include "plainjobsearch.h"

#include <QCollator>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace plainjobsearch {
namespace {

// One job header as read, kept as text so that the filter, the sort and the list all work on the
// same strings.
struct Row {
    QString id, contractor, engineer, created;
};

// Every letter's case folded; a letter beyond ASCII that would fold into ASCII (the Kelvin
// sign, the long s) stays itself, so plain ASCII text matches as it always did.
QString folded(const QString& s) {
    QString out;
    out.reserve(s.size());
    // Works by code point through toUcs4, so a letter outside the 16-bit range is folded whole
    // rather than as two halves.
    for (char32_t c : s.toUcs4()) {
        char32_t f = QChar::toCaseFolded(c);
        // For example, U+212A folds to "k" but is kept as U+212A, so a typed "k" does not find it,
        // while "É" still folds to "é".
        if (c > 0x7f && f <= 0x7f) f = c;
        out += QString::fromUcs4(&f, 1);
    }
    return out;
}

}  // namespace

// The QSQLITE connection is registered under its own name so that it never shares the program's
// connections. If the file fails to open, each later find lists no rows.
Window::Window(const QString& userFile) : connection_(QStringLiteral("plainjobsearch")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(userFile);
    db.open();
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Job ID", "Contractor", "Engineer", "Date Created"});
    layout->addWidget(list_);
    resize(348, 378);
}

// The handle that database() returns is a temporary and is gone before removeDatabase runs, as Qt
// requires for a connection to be removed.
Window::~Window() {
    QSqlDatabase::database(connection_).close();
    delete list_;
    QSqlDatabase::removeDatabase(connection_);
}

int Window::find(Filter filter, const QString& idContains) {
    QSqlQuery q(QSqlDatabase::database(connection_));
    q.setForwardOnly(true);
    QString sql = "SELECT JobID, Contractor, Engineer, DateCreated FROM tblJobHeader";
    // With SqlLike, the typed text is escaped so that its own \, % and _ match literally. For
    // example, "9_9" is bound as "%9\_9%".
    if (filter == Filter::SqlLike) sql += " WHERE JobID LIKE ? ESCAPE '\\'";
    q.prepare(sql + " ORDER BY JobID");
    if (filter == Filter::SqlLike) {
        QString escaped = idContains;
        escaped.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
        q.addBindValue("%" + escaped + "%");
    }
    q.exec();
    const QString wanted = folded(idContains);
    std::vector<Row> rows;
    while (q.next()) {
        Row r{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        // Only InCode folds each ID and tests it here. None and SqlLike keep every row the query
        // returns.
        if (filter == Filter::InCode && !folded(r.id).contains(wanted)) continue;
        rows.push_back(std::move(r));
    }
    QLocale locale;
    // A C locale is replaced by US English so that the order follows a language's collation.
    // stable_sort keeps SQL's ORDER BY among IDs the collator counts equal, such as IDs that
    // differ only in case.
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return collator.compare(a.id, b.id) < 0; });

    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const Row& r : rows) {
        // Only the first ten characters are read as an ISO date, so "2015-01-01T08:00:00" is shown
        // as "01/01/15". A date that does not parse leaves the cell empty.
        const QDate day = QDate::fromString(r.created.left(10), Qt::ISODate);
        items << new QTreeWidgetItem(
            QStringList{r.id, r.contractor, r.engineer, day.isValid() ? day.toString("MM/dd/yy") : QString()});
    }
    list_->addTopLevelItems(items);
    // Each column is sized to its texts and then held to at least 67 pixels.
    for (int i = 0; i < 4; ++i) {
        list_->resizeColumnToContents(i);
        list_->setColumnWidth(i, std::max(list_->columnWidth(i), 67));
    }
    return int(rows.size());
}

}  // namespace plainjobsearch
