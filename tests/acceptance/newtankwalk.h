#pragma once
// The steps of a new tank as a user walks them, shared by the acceptance tests of the
// new-tank roads, the steel conversion and the exports: a new job from the main window's
// toolbar with its header typed, the application picked, the conditions typed, and the
// way on to the results; a stored tank opened again for editing; then what the user file
// holds and what the sheet shows.
#include "support/fixture.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "reportkit/document.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/database.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace newtank {

// A box typed into ("cmbo..." boxes are drop-down lists: the entry is chosen).
struct Entry {
    QString box;
    QString text;
};

// Tasks > New from the toolbar, the job ID and engineer typed, Enter on Next: the
// application choice opens for the job. An engineer not on file is added (the scripted
// prompter answers OK to the question).
inline bool startJob(const QString& jobId, const QString& engineer) {
    if (!walk::toolbar("NewJob")) return false;
    if (!walk::type("frmJobHeader", "txtJobID", jobId)) return false;
    if (!walk::type("frmJobHeader", "txtEng", engineer)) return false;
    if (!walk::enter("frmJobHeader", "cmdNext")) return false;
    return walk::isOpen("frmClassSelect");
}

inline bool typeEntries(const QString& window, const QList<Entry>& entries) {
    for (const Entry& e : entries) {
        const bool ok = e.box.startsWith(QLatin1String("cmbo")) ? walk::choose(window, e.box, e.text)
                                                                : walk::type(window, e.box, e.text);
        if (!ok) return false;
    }
    return true;
}

// The user reads the options' headings whole.
inline bool optionHeadingsWhole() {
    auto* options = walk::control<QTreeWidget>("frmtankselection", "lvOptions");
    for (int i = 0; options && i < options->columnCount(); ++i)
        if (options->header()->sectionSize(i) < options->header()->sectionSizeHint(i)) {
            qWarning("the heading \"%s\" is cut", qPrintable(options->headerItem()->text(i)));
            return false;
        }
    return true;
}

// From the series window to the results: the series chosen, Next, the first option of the
// selection and Next.
inline bool seriesToResults(const QString& series, const QString& results) {
    if (!walk::activate("frmTankSeries")) return false;
    if (!walk::click("frmTankSeries", series) || !walk::enter("frmTankSeries", "cmdNext")) return false;
    if (!walk::isOpen("frmtankselection")) {
        qWarning("the tank selection did not open");
        return false;
    }
    if (!optionHeadingsWhole()) return false;
    if (!walk::pick("frmtankselection", "lvOptions", 0) || !walk::enter("frmtankselection", "cmdNext")) return false;
    return walk::isOpen(results);
}

// From a conditions window to the results: Next, the series (when the road has one) and on.
inline bool conditionsToResults(const QString& conditions, const QString& series, const QString& results) {
    if (!walk::activate(conditions) || !walk::enter(conditions, "cmdNext")) return false;
    if (!series.isEmpty()) return seriesToResults(series, results);
    if (!walk::isOpen("frmtankselection")) {
        qWarning("the tank selection did not open");
        return false;
    }
    if (!optionHeadingsWhole()) return false;
    if (!walk::pick("frmtankselection", "lvOptions", 0) || !walk::enter("frmtankselection", "cmdNext")) return false;
    return walk::isOpen(results);
}

// A task of the job search (the menu command, e.g. "mnuEditJob") with every job listed and
// one of them picked.
inline bool searchAndPick(const QString& task, const QString& job) {
    return walk::menu(task) && walk::press("frmjobsearchdialog", "bttnFind") &&
           walk::pick("frmjobsearchdialog", "lvOptions", job);
}

// The job's header opened for editing from the search, then its list of tanks.
inline bool editToTankList(const QString& job) {
    return searchAndPick("mnuEditJob", job) && walk::press("frmjobsearchdialog", "bttnOK") &&
           walk::click("frmJobHeader", "cmdNext") && walk::isOpen("frmTankIDSearch");
}

// Tasks > Edit, the job (its header's Next; the conversion job has none to edit), its tank
// picked and Next: the tank's input window opens.
inline bool editTank(const QString& job, const QString& tank, const QString& input) {
    if (!searchAndPick("mnuEditJob", job) || !walk::press("frmjobsearchdialog", "bttnOK")) return false;
    if (walk::activeWindow() == QLatin1String("frmJobHeader") && !walk::click("frmJobHeader", "cmdNext")) return false;
    return walk::pick("frmTankIDSearch", "lvOptions", tank) && walk::click("frmTankIDSearch", "cmdNext") &&
           walk::isOpen(input);
}

inline std::optional<QSqlRecord> storedTank(const QString& tankId) {
    platform::Connection cn(dbConnection("User"));
    return cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId});
}

inline int tankCount(const QString& jobId) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar("SELECT COUNT(*) FROM tblJobData WHERE JobID = ?", {jobId}).toInt();
}

// What the viewer shows on its first page: the report's name, then the texts of the job,
// model and quantity fields ("<no viewer>" when nothing is shown).
inline QStringList sheetShown() {
    const reportkit::Document* doc = ReportViewerDocument();
    if (!doc || doc->pages.isEmpty()) return {QStringLiteral("<no viewer>")};
    const reportkit::Page& page = doc->pages.first();
    QStringList out{doc->reportName};
    for (const char* name : {"txtJob", "txtModelNo", "txtQty"}) out << page.texts(QLatin1String(name)).join('|');
    return out;
}

}  // namespace newtank
