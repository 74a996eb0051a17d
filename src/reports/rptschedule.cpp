/*
 * Lays out the schedule report as a letter page with a job heading, grouped column headings and
 * one detail line per scheduled unit, and registers it under "rptSchedule". The constructor builds
 * the sections and items from the columns table. reportStart then replaces the design query with
 * one filtered by the registry's job ID and binds that ID, or empties the rows when no job is set.
 * format runs per section and blanks, on each detail line, the bound fields that
 * selection::tankLimits says the unit's application and job do not have.
 */
#include "reports/rptschedule.h"

#include "reports/reportregistry.h"
#include "shell/database.h"
#include "selection/tanklimits.h"
#include "shell/registrycontext.h"

using reportkit::HAlign;
using reportkit::Item;
using reportkit::SectionKind;

namespace {
const ReportRegistration reg(QStringLiteral("rptSchedule"), [] { return std::make_unique<rptSchedule>(); });

// One column of the layout: its left edge and width in twips, the page-header label's name and
// text, and the detail field's name, data column and display format (empty for none).
struct Column {
    double left, width;
    const char* heading;
    const char* headingText;
    const char* field;
    const char* dataField;
    const char* format;
};
}  // namespace

rptSchedule::rptSchedule() : Report(QStringLiteral("rptSchedule")) {
    setCaption(QStringLiteral("Schedule"));
    reportkit::PageSetup& page = pageSetup();
    // 12240 x 15840 twips is an 8.5 x 11 inch letter page, set here with 725-twip margins.
    page.paperWidth = 12240;
    page.paperHeight = 15840;
    page.setMargins(725);
    defaultFont() = reportkit::FontSpec();  // Arial 10 pt

    addSection(SectionKind::ReportHeader, 435);
    addSection(SectionKind::PageHeader, 660);
    addSection(SectionKind::Detail, 315);
    addSection(SectionKind::PageFooter, 60);
    addSection(SectionKind::ReportFooter, 0);

    const SectionKind rh = SectionKind::ReportHeader;
    addLabel(rh, QStringLiteral("lblJobHeader"), 90, 0, 2250, 270, QStringLiteral("Tank Schedule for Job:")).font.bold =
        true;
    Item& job = addField(rh, QStringLiteral("txtJobID"), 2340, 0, 1710, 270, QStringLiteral("JobID"));
    job.font.bold = true;
    job.text.clear();
    job.shrinkToFit = true;  // a long job ID prints whole, smaller
    Item& maker = addLabel(rh, QStringLiteral("lblBrontavik"), 9000, 0, 1530, 270, QStringLiteral("Brontavik\u00AE"));
    maker.font.bold = true;
    maker.alignment = HAlign::Right;
    addLine(rh, QStringLiteral("Line1"), 90, 360, 10530, 360, 3);

    const SectionKind ph = SectionKind::PageHeader;
    // Every page-header label is bold, centered, boxed and 270 twips high. The three group
    // headings sit at top 90, and the column headings sit below them at 360.
    auto heading = [&](const char* name, double left, double top, double width, const char* text) {
        Item& h = addLabel(ph, QString::fromLatin1(name), left, top, width, 270, QString::fromUtf8(text));
        h.font.bold = true;
        h.alignment = HAlign::Center;
        h.border = reportkit::Border::all();
    };
    // A group heading spans the columns under it: Dimensions runs from 5220 to 6840 (5220 + 1620),
    // covering Dia (5220, 810) and Ht/Len (6030, 810).
    heading("lblDimensions", 5220, 90, 1620, "Dimensions");
    heading("lblSOP", 6840, 90, 1440, "Pressures");
    heading("lblSOT", 8280, 90, 1440, "Temperatures");

    // clang-format off
    const Column columns[] = {
        {90,   1440, "lblTagID",       "Tag ID",      "txtTagID",   "TagID",   ""},
        {1530, 1620, "lblModelNo",     "Model No.",   "txtModelNo", "ModelNo", ""},
        {3150, 1170, "lblApplication", "Application", "txtApp",     "App",     ""},
        {4320, 900,  "lblVolume",      "Volume",      "txtVol",     "TankVol", "#,##0 gal"},
        {5220, 810,  "lblDia",         "Dia",         "txtDia",     "TankOD",  ""},
        {6030, 810,  "lblHt",          "Ht/Len",      "txtOAL",     "OAL",     ""},
        {6840, 810,  "lblSOPMin",      "Min",         "txtSOPMin",  "SOPMin",  "#,##0 psi"},
        {7650, 810,  "lblSOPMax",      "Max",         "txtSOPMax",  "SOPMax",  "#,##0 psi"},
        {8460, 810,  "lblSOTMin",      "Min",         "txtSOTMin",  "SOTMin",  "#,##0\u00B0F"},
        {9270, 810,  "lblSOTMax",      "Max",         "txtSOTMax",  "SOTMax",  "#,##0\u00B0F"},
    };
    // clang-format on
    for (const Column& c : columns) {
        // Each column heading takes the same left and width as the detail field beneath it, so
        // heading and value line up.
        heading(c.heading, c.left, 360, c.width, c.headingText);
        Item& f = addField(SectionKind::Detail, QString::fromLatin1(c.field), c.left, 0, c.width, 270,
                           QString::fromLatin1(c.dataField), QString::fromUtf8(c.format));
        f.alignment = HAlign::Center;
        // One line per unit: a value a little wider than its column ("1,250 psi") runs
        // past its edges rather than into the next unit's line.
        f.wordWrap = false;
        // A value too wide even for that (a long tag or model number) prints smaller,
        // every character inside its column.
        f.shrinkToFit = true;
        f.text.clear();
    }
    // The design query stands only until reportStart replaces it.
    dataSource().sql = designSql();
}

QString rptSchedule::designSql() {
    return QStringLiteral(
        "SELECT * FROM tblJobData INNER JOIN tblSchedule ON tblSchedule.TankID = tblJobData.TankID\r\n");
}

void rptSchedule::reportStart() {
    // Both joined tables are read from the User database.
    dataSource().setConnection(dbConnection(QStringLiteral("User")));
    const std::optional<QString> jobId = ctx::JobID.read();
    // With no job ID in the registry, the report prints no lines rather than every unit left in
    // tblSchedule.
    if (!jobId) {
        dataSource().setRows({});
        return;
    }
    // The columns the layout shows, named once (both tables have a TankID), in the order
    // of the fill, which keeps a tank's units together.
    dataSource().sql = QStringLiteral(
        "SELECT tblJobData.JobID, tblJobData.ModelNo, tblJobData.SOPMin, tblJobData.SOPMax, tblJobData.SOTMin, "
        "tblJobData.SOTMax, tblSchedule.TagID, tblSchedule.App, tblSchedule.TankVol, tblSchedule.TankOD, "
        "tblSchedule.OAL, tblSchedule.TankID FROM tblJobData INNER JOIN tblSchedule "
        "ON tblSchedule.TankID = tblJobData.TankID WHERE tblJobData.JobID = ? ORDER BY tblSchedule.rowid");
    // The job ID fills the single placeholder in the WHERE clause.
    dataSource().binds = {*jobId};
}

void rptSchedule::format(reportkit::Section& section) {
    const reportkit::Row* row = currentRow();
    // Headers, footers and a detail section without a current row print as laid out.
    if (section.kind != SectionKind::Detail || !row) return;
    // Limits depend on the unit's application and job, so they are looked up again for every
    // detail line.
    const selection::TankLimits has = selection::tankLimits(row->value(QStringLiteral("App")).toString(),
                                                            row->value(QStringLiteral("JobID")).toString());
    for (const auto& it : section.items)
        if (!it->dataField.isEmpty() && !has.has(it->dataField)) it->text.clear();
}
