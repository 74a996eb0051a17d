#pragma once
// Rows that the sheet and list tests write straight into the test's own data files: a
// job header, a job tank with any columns, the user's representative, and catalog models
// copied from a shipped one with some fields changed. Also a run of a report with its
// first page at hand.
#include "support/fixture.h"

#include "platform/connection.h"
#include "reportkit/document.h"
#include "reportkit/report.h"
#include "shell/database.h"

#include <QRegularExpression>
#include <QVariantMap>
#include <memory>

namespace sheetjob {

// A column name as the tests write it into their statements: a plain name only, so a
// mistyped one fails loudly instead of changing the statement.
inline const QString& columnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch()) qFatal("not a column name: %s", qPrintable(name));
    return name;
}

inline void storeJob(const QString& jobId, const QVariant& engineer = "Lindqvist Engineering",
                     const QVariant& contractor = "Moreau Mechanical") {
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)", {jobId, engineer, contractor});
}

// A tblJobData row of the given columns (TankID and JobID among them).
inline void storeTank(const QVariantMap& columns) {
    QStringList names, marks;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << columnName(it.key());
        marks << "?";
        values << it.value();
    }
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobData (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
}

inline void storeRep(const QVariant& name = "Brandt && Sons Hydronics", const QVariant& phone = "(617) 555-0123") {
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES (?, ?)", {name, phone});
}

inline void catalogExec(TestFixture& fx, const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(platform::DbDescription{fx.catalogDb(), false, {}});
    cn.exec(sql, binds);
}

// Adds the catalog model `model`, a copy of `source` with the given fields set (a null
// QVariant sets NULL), after every model already there. The values are bound; the
// field names are the test's own.
inline void copyModel(TestFixture& fx, const QString& source, const QString& model, const QVariantMap& fields = {}) {
    platform::Connection cn(platform::DbDescription{fx.catalogDb(), false, {}});
    cn.exec("CREATE TEMP TABLE m AS SELECT * FROM tblModelMaster WHERE ModelDscrptn = ?", {source});
    cn.exec("UPDATE m SET ModelDscrptn = ?", {model});
    for (auto it = fields.begin(); it != fields.end(); ++it)
        cn.exec("UPDATE m SET " + columnName(it.key()) + " = ?", {it.value()});
    cn.exec("INSERT INTO tblModelMaster SELECT * FROM m");
    cn.exec("DROP TABLE m");  // a temporary table lives as long as the kept SQLite connection
}

// Runs a new report of type R once.
template <class R>
struct Run {
    std::unique_ptr<R> report = std::make_unique<R>();
    const reportkit::Document& doc = report->run();
    const reportkit::Page& page() const { return doc.pages.first(); }
    // The text an item shows on the first page, or "<not shown>".
    QString text(const QString& name) const {
        const reportkit::DisplayItem* d = page().find(name);
        return d ? d->text : QStringLiteral("<not shown>");
    }
    bool shows(const QString& name) const { return page().find(name) != nullptr; }
    // The item's text as set, line breaks included.
    QString raw(const QString& name) const { return report->item(name).text; }
    // Every text the item shows, page after page.
    QStringList texts(const QString& name) const {
        QStringList out;
        for (const reportkit::Page& p : doc.pages) out << p.texts(name);
        return out;
    }
};

}  // namespace sheetjob
