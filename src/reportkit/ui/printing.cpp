/*
 * Prints a document's pages through QPrinter. The paper comes from the page setup in inches, with
 * zero margins and the full page used. Each page in the chosen range is painted scaled from twips
 * to the printer's dots. The two entry points prepare the printer, ask through the dialog when
 * needed, then print, and CursorState restores the caller's cursor on every way out, a thrown
 * printer error included.
 */
#include "reportkit/ui/printing.h"

#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/prompter.h"
#include "reportkit/painter.h"
#include "reportkit/report.h"

#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace reportkit {

void preparePrinter(QPrinter& printer, const PageSetup& setup) {
    const QSizeF paper(setup.paperWidth / kTwipsPerInch, setup.paperHeight / kTwipsPerInch);
    printer.setPageSize(QPageSize(paper, QPageSize::Inch));
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);  // the layout's own margins place everything
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void printDocument(const Document& doc, QPrinter& printer) {
    if (doc.pages.isEmpty()) return;
    if (printer.docName().isEmpty()) printer.setDocName(doc.reportName);
    int from = 1, to = doc.pageCount();
    // The range applies only when the user chose a page range; a toPage of 0 means to the end, so
    // 3 to 99 on a 10-page document prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    // A range starting past the last page prints nothing and never starts the painter.
    if (from > to) return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Error(482, QStringLiteral("Printer error: the printer could not be started."),
                              QStringLiteral("reportkit"));
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    for (int n = from; n <= to; ++n) {
        // Page breaks come only between pages, since begin() already opened the first one.
        if (n > from) printer.newPage();
        const Page& page = doc.pages[n - 1];
        // The target is in device dots: at 600 dpi, a page 12240 twips wide (1440 per inch) is 8.5
        // inches, which is 5100 dots.
        const QRectF target(0, 0, page.size.width() / kTwipsPerInch * dpiX, page.size.height() / kTwipsPerInch * dpiY);
        paintPage(painter, page, target);
    }
    painter.end();
}

namespace {

// The dialog shows with the normal cursor; the work after it with the hourglass. The
// cursor is left as the caller had it.
class CursorState {
public:
    CursorState() : busy_(platform::isBusyCursor()) {}
    ~CursorState() { busy_ ? platform::setBusyCursor() : platform::setDefaultCursor(); }
    CursorState(const CursorState&) = delete;
    CursorState& operator=(const CursorState&) = delete;

private:
    bool busy_;
};

bool askPrinter(QPrinter& printer) {
    platform::setDefaultCursor();
    const bool ok = platform::Prompter::instance().printDialog(printer);
    if (ok) platform::setBusyCursor();
    return ok;
}

}  // namespace

bool printReport(Report& report, bool prompt) {
    CursorState keep;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, report.pageSetup());
    printer.setDocName(report.name());
    // A cancelled dialog returns false before the report is run.
    if (prompt && !askPrinter(printer)) return false;
    // run() builds the pages on its first call only, after the dialog and under the busy cursor.
    printDocument(report.run(), printer);
    return true;
}

bool printDocumentWithDialog(const Document& doc) {
    CursorState keep;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc.pageSetup);
    printer.setDocName(doc.reportName);
    if (!askPrinter(printer)) return false;
    printDocument(doc, printer);
    return true;
}

}  // namespace reportkit
