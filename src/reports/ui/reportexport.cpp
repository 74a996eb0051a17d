/*
 * Turns a File > Export command into a saved file. ExportReport maps the format name to a
 * reportkit format, checks that the viewer has pages, asks for a name through the save dialog
 * using ExportDialogFilter and the name kept by exportDialogFileName, then hands the viewer's
 * pages to an export filter. The kept name is one static string shared by every format, and it
 * changes only when the dialog returns a non-empty name.
 */
#include "reports/ui/reportexport.h"

#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/prompter.h"
#include "reportkit/export.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/errorguard.h"

using reportkit::ExportFormat;

namespace {

// The menu command's name, for the error reporter.
QString menuName(ExportFormat format) {
    return QStringLiteral("mnuExport") + reportkit::exportFormatName(format);
}

}  // namespace

QString ExportDialogFilter(const QString& format) {
    const auto f = reportkit::exportFormatFromName(format);
    if (!f) return QString();
    switch (*f) {
    case ExportFormat::Pdf: return QStringLiteral("PDF|*.pdf");
    case ExportFormat::Tiff: return QStringLiteral("Tiff|*.tif");
    case ExportFormat::Html: return QStringLiteral("HTML|*.htm");
    case ExportFormat::Excel: return QStringLiteral("Excel|*.xlsx");  // the workbook is the current format
    case ExportFormat::Rtf: return QStringLiteral("RTF|*.rtf");
    case ExportFormat::Text: return QStringLiteral("Text Files|*.txt");
    }
    return QString();
}

QString& exportDialogFileName() {
    // The main window has one save dialog for all six commands: it keeps the last name.
    static QString name;
    return name;
}

void ExportReport(const QString& format) {
    const auto f = reportkit::exportFormatFromName(format);
    const QString source = QStringLiteral("BrontavikMain.") +
                           (f ? menuName(*f) : QStringLiteral("mnuExport")) + QStringLiteral("_Click");
    trapErrors(source, [&] {
        if (!f)
            throw platform::Error(platform::kErrInvalidUse, QStringLiteral("Unknown export format: %1").arg(format));
        reportkit::ExportFilter filter(*f);
        // Checked before the dialog, so with the viewer unloaded or empty no dialog opens.
        if (ReportViewerPages().isEmpty()) return;  // nothing shown, nothing to save

        const std::optional<QString> name =
            platform::Prompter::instance().saveFileName(QString(), ExportDialogFilter(format), exportDialogFileName());
        if (!name || name->isEmpty()) {
            platform::Prompter::instance().beep();
            return;
        }
        // Kept only after a name is accepted; a cancel leaves the previous one for next time.
        exportDialogFileName() = *name;
        platform::BusyCursor busy;
        filter.fileName = *name;  // as given: no extension is added
        if (const reportkit::Document* doc = ReportViewerDocument()) filter.title = doc->title();
        filter.exportPages(ReportViewerPages());
    });
}
