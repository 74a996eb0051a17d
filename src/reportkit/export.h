#pragma once
// The export filters: the pages a report run produced (the display lists the viewer
// shows) written as PDF, TIFF, HTML, Excel, RTF or plain text. Nothing runs again.
//
// Every filter writes the whole file first and only then puts it in place, so a failed
// export leaves no half-written file and an earlier file of that name as it was.
// Failures throw platform::Error (75 for a file that cannot be written, 76 for a
// folder that does not exist).
#include "reportkit/document.h"

#include <QString>
#include <optional>

namespace reportkit {

enum class ExportFormat { Pdf, Tiff, Html, Excel, Rtf, Text };

// "PDF", "TIFF", "HTML", "Excel", "RTF", "Text" (case ignored); nullopt for any other.
std::optional<ExportFormat> exportFormatFromName(const QString& name);
QString exportFormatName(ExportFormat format);

// The resolution of TIFF pages, dots per inch.
inline constexpr int kTiffDpi = 200;

// One page per report page at its paper size, real text with embedded fonts, title in
// the document information.
void exportPdf(const QList<Page>& pages, const QString& fileName, const QString& title = QString());
// One image per page in one file, page numbers set, LZW-compressed (grey when the page
// has no colour).
void exportTiff(const QList<Page>& pages, const QString& fileName, int dpi = kTiffDpi);
// One self-contained UTF-8 file: each page a block of the paper's size holding its
// items where they stand, pictures as data URIs, a page break between pages.
void exportHtml(const QList<Page>& pages, const QString& fileName, const QString& title = QString());
// A workbook with one sheet: the texts of each page in a grid of cells made from their
// positions, with their fonts and alignment; the pages one under the other.
void exportExcel(const QList<Page>& pages, const QString& fileName, const QString& title = QString());
// Positioned frames with the texts' fonts and alignment, pictures, lines and boxes, a
// page break between pages.
void exportRtf(const QList<Page>& pages, const QString& fileName, const QString& title = QString());
// UTF-8 text: the lines of each page in reading order, a form feed between pages.
void exportText(const QList<Page>& pages, const QString& fileName);

// The filter of one format: given a file name, writes a page collection to it.
class ExportFilter {
public:
    explicit ExportFilter(ExportFormat format) : format_(format) {}
    ExportFormat format() const { return format_; }
    QString fileName;
    QString title;  // PDF, HTML, Excel and RTF carry it
    void exportPages(const QList<Page>& pages) const;

private:
    ExportFormat format_;
};

// The text lines of a page in reading order (top to bottom, then left to right), each
// line of texts standing side by side spaced by their positions. What exportText writes
// for one page.
QStringList pageTextLines(const Page& page);

}  // namespace reportkit
