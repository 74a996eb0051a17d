#pragma once
// Which report belongs to what a window shows, and printing or previewing it.
#include <QString>

// The report name of a catalog model (tblModelMaster.Submittal, then
// tblSpecMaster.Report); "" when the model, its code or the code's row is missing.
QString SetReport(const QString& modelNo);

// The model number the named window shows: the text of its model box while the window
// is loaded, otherwise the model of the job tank named by the registry TankID.
QString ModelNoShownIn(const QString& windowName);
// The report chosen for a calling window ("" when the window has none).
QString ReportNameForWindow(const QString& windowName);

// Prints the report of the calling window: printer dialog first, then the report runs
// and prints; a window without a report beeps. "frmReportViewer" prints the pages the
// viewer shows.
void PrintSubmittal(const QString& windowName);
// Shows a new instance of the calling window's report in frmReportViewer; a window
// without a report beeps (the viewer is then loaded but not shown).
void PreviewSubmittal(const QString& windowName);
