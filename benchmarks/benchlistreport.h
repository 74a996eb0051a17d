/*
 * Builds the list report in code rather than loading a stored one, so both timing programs run
 * exactly the same layout. It sets the sections' heights, a group on JobID, the labels, a rule and
 * fields at fixed positions, and a data source that binds the caller's pattern. The Report comes
 * back not yet run; the caller runs it and exports its pages. Its figures are the ones plainpdf's
 * listPdf draws in twips, which is what lets the two PDFs be compared word for word.
 */
#pragma once
// The list report both timing programs print: a group per job, eight framed headings and one
// line of eight fields a row, read from tblJobData for the jobs whose ID matches the pattern.
#include "platform/connection.h"
#include "reportkit/report.h"

#include <memory>

inline std::unique_ptr<reportkit::Report> benchListReport(const platform::DbDescription& db, const QString& jobPattern) {
    using namespace reportkit;
    auto r = std::make_unique<Report>("rptBenchList");
    r->pageSetup().setMargins(725);
    r->addSection(SectionKind::ReportHeader, 435);
    r->addSection(SectionKind::PageHeader, 660);
    r->addSection(SectionKind::Detail, 315);
    r->addSection(SectionKind::PageFooter, 300);
    r->setGroup("JobID", 300, 0);
    r->addLabel(SectionKind::ReportHeader, "lblJobHeader", 90, 0, 2250, 270, "Tank List:").font.bold = true;
    r->addLine(SectionKind::ReportHeader, "Line1", 90, 360, 10530, 360, 3);
    // The loop below reads heads, fields and formats by the same index. All three lists must
    // therefore keep the same length of eight.
    const QStringList heads = {"Tag ID", "Model No.", "Application", "Volume", "Min", "Max", "Min", "Max"};
    const QStringList fields = {"TankID", "ModelNo", "TankClass", "TotSysVolume",
                                "SOPMin", "SOPMax",  "SOTMin",    "SOTMax"};
    const QStringList formats = {"", "", "", "#,##0 gal", "#,##0 psi", "#,##0 psi", "#,##0°F", "#,##0°F"};
    // Each column is 1260 wide and starts at 90, so the eighth ends at 90 + 8 × 1260 = 10170,
    // inside the rule that runs to 10530.
    double left = 90;
    for (int i = 0; i < heads.size(); ++i) {
        Item& h = r->addLabel(SectionKind::PageHeader, QString("lblHead%1").arg(i), left, 360, 1260, 270, heads[i]);
        h.font.bold = true;
        h.alignment = HAlign::Center;
        h.border = Border::all();
        Item& f =
            r->addField(SectionKind::Detail, QString("txtField%1").arg(i), left, 0, 1260, 270, fields[i], formats[i]);
        f.alignment = HAlign::Center;
        left += 1260;
    }
    r->addField(SectionKind::GroupHeader, "txtJobID", 90, 0, 4000, 270, "JobID").font.bold = true;
    r->addLabel(SectionKind::PageFooter, "lblFooter", 0, 0, 10530, 180, "Brontavik list").alignment = HAlign::Center;
    r->dataSource().setConnection(db);
    r->dataSource().sql = "SELECT * FROM tblJobData WHERE JobID LIKE ? ORDER BY JobID, TankNo";
    r->dataSource().binds = {jobPattern};
    return r;
}
