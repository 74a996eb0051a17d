/*
 * Holds the helpers shared by the export filters, the mapping between format names and
 * ExportFormat, the dispatch of ExportFilter, and the plain-text export. The helpers cover
 * checking and writing files, the visible text of items, rendering one item to an image, and
 * numbers in points. The text export gathers each laid-out line as a Fragment and sorts the
 * fragments by baseline, then by x. It then groups fragments with close baselines into rows and
 * places each fragment at a column counted from the leftmost fragment of the page.
 */
#include "reportkit/export.h"

#include "platform/error.h"
#include "platform/filewriter.h"
#include "reportkit/exportsupport.h"
#include "reportkit/painter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace reportkit {

namespace exportsupport {

namespace {
constexpr qint32 kErrFileAccess = 75;  // Path/File access error
}

// Checks in order: an empty name gives error 75, a folder that does not exist gives
// kErrPathNotFound, and a target that cannot be written gives 75 through throwWriteError.
void checkFolder(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        throw platform::Error(kErrFileAccess, QStringLiteral("No file name was given for the export."),
                              QStringLiteral("reportkit"));
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        throw platform::Error(platform::kErrPathNotFound,
                              QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(info.absolutePath())),
                              QStringLiteral("reportkit"));
    // A folder, a device or a named pipe is never written to, nor replaced.
    if (const QString why = platform::unwritableTargetReason(fileName); !why.isEmpty()) throwWriteError(fileName, why);
}

void throwWriteError(const QString& fileName, const QString& reason) {
    throw platform::Error(kErrFileAccess,
                          QStringLiteral("The file %1 could not be written: %2")
                              .arg(QDir::toNativeSeparators(fileName), reason),
                          QStringLiteral("reportkit"));
}

// Checks the target again, then writes the whole data at once; a failed write reports its reason
// in error 75.
void writeFile(const QString& fileName, const QByteArray& data) {
    checkFolder(fileName);
    if (const platform::FileWriteResult r = platform::writeWholeFile(fileName, data); !r)
        throwWriteError(fileName, r.reason);
}

bool isTextItem(const DisplayItem& d) {
    return d.kind == ItemKind::Label || d.kind == ItemKind::Field || d.kind == ItemKind::CheckBox;
}

// Joins the laid-out lines, so text cut below the frame is left out, unlike d.text.
QString visibleText(const DisplayItem& d) {
    QStringList out;
    out.reserve(d.lines.size());
    for (const TextLine& l : d.lines) out << l.text;
    return out.join(QLatin1Char('\n'));
}

// The image is the frame's size in pixels, rounded up and at least 1 by 1. The page is made as
// large as the item's bottom-right corner. The target rectangle is shifted by the item's top-left,
// so the item lands at the image's origin.
QImage renderItem(const DisplayItem& d, double dpi) {
    const double s = dpi / kTwipsPerInch;  // pixels per twip
    const QSize size(qMax(1, int(std::ceil(d.rect.width() * s))), qMax(1, int(std::ceil(d.rect.height() * s))));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // One inch is 0.0254 m, so 200 dpi is stored as 7874 dots per meter.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    Page one;
    one.size = QSizeF(d.rect.right(), d.rect.bottom());
    one.items.append(d);
    QPainter p(&img);
    paintPage(p, one, QRectF(-d.rect.left() * s, -d.rect.top() * s, one.size.width() * s, one.size.height() * s));
    return img;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return bytes;
}

// Two decimals with trailing zeros and the point removed: "12.50" gives "12.5" and "12.00" gives
// "12". "-0.00" becomes "-0" and is returned as "0".
QString points(double twips) {
    QString s = QString::number(twips / kTwipsPerPoint, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

}  // namespace exportsupport

std::optional<ExportFormat> exportFormatFromName(const QString& name) {
    static const std::pair<const char*, ExportFormat> names[] = {
        {"PDF", ExportFormat::Pdf},     {"TIFF", ExportFormat::Tiff}, {"HTML", ExportFormat::Html},
        {"Excel", ExportFormat::Excel}, {"RTF", ExportFormat::Rtf},   {"Text", ExportFormat::Text}};
    for (const auto& [n, f] : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return f;
    return std::nullopt;
}

QString exportFormatName(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("PDF");
    case ExportFormat::Tiff: return QStringLiteral("TIFF");
    case ExportFormat::Html: return QStringLiteral("HTML");
    case ExportFormat::Excel: return QStringLiteral("Excel");
    case ExportFormat::Rtf: return QStringLiteral("RTF");
    case ExportFormat::Text: return QStringLiteral("Text");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

void ExportFilter::exportPages(const QList<Page>& pages) const {
    switch (format_) {
    case ExportFormat::Pdf: exportPdf(pages, fileName, title); break;
    case ExportFormat::Tiff: exportTiff(pages, fileName); break;
    case ExportFormat::Html: exportHtml(pages, fileName, title); break;
    case ExportFormat::Excel: exportExcel(pages, fileName, title); break;
    case ExportFormat::Rtf: exportRtf(pages, fileName, title); break;
    case ExportFormat::Text: exportText(pages, fileName); break;
    }
}

// ---- plain text ----

namespace {

// One laid-out line of text where it stands.
struct Fragment {
    // Left edge of the text in twips; for a check box's first line, the box's left edge if that
    // lies further left.
    double x;
    double baseline;
    // The line's height, used for the row tolerance and the gap test.
    double height;
    QString text;
};

// Roughly the width of one character of a 10-point text: one column of the text file.
constexpr double kTwipsPerColumn = 100;

}  // namespace

QStringList pageTextLines(const Page& page) {
    QList<Fragment> frags;
    for (const DisplayItem& d : page.items) {
        if (!exportsupport::isTextItem(d)) continue;
        bool first = true;
        for (const TextLine& l : d.lines) {
            QString text = l.text;
            double x = l.rect.left();
            // The marker goes on the box's first line only. The fragment starts at the box, so it
            // sits where the box is drawn.
            if (d.kind == ItemKind::CheckBox && first) {
                text.prepend(d.checked ? QStringLiteral("[X] ") : QStringLiteral("[ ] "));
                x = qMin(x, d.boxRect.left());
            }
            first = false;
            if (text.trimmed().isEmpty()) continue;
            frags.append({x, l.baseline, l.rect.height(), text});
        }
        // first is still true only when the item has no lines at all.
        if (d.kind == ItemKind::CheckBox && first)  // a box without caption
            frags.append({d.boxRect.left(), d.boxRect.bottom(), d.boxRect.height(),
                          d.checked ? QStringLiteral("[X]") : QStringLiteral("[ ]")});
    }
    if (frags.isEmpty()) return {};
    // The sort is stable, so fragments on the same spot keep their page order.
    std::stable_sort(frags.begin(), frags.end(), [](const Fragment& a, const Fragment& b) {
        return a.baseline < b.baseline || (a.baseline == b.baseline && a.x < b.x);
    });
    double minX = frags.first().x;
    for (const Fragment& f : frags) minX = std::min(minX, f.x);

    QStringList out;
    double previousBaseline = 0, previousHeight = 0;
    for (qsizetype i = 0; i < frags.size();) {
        // Texts whose baselines lie within a few points of the row's first stand on one line.
        const double rowBaseline = frags[i].baseline;
        // The tolerance is at least 40 twips, or 0.4 of the height of the row's first line (96 for
        // a 240-twip line). Each test measures from the row's first baseline, not from the
        // previous fragment.
        const double tolerance = std::max(40.0, 0.4 * frags[i].height);
        qsizetype end = i;
        while (end < frags.size() && frags[end].baseline - rowBaseline <= tolerance) ++end;
        QList<Fragment> row(frags.begin() + i, frags.begin() + end);
        // Baselines within a row may differ, so the row is sorted again by x alone.
        std::stable_sort(row.begin(), row.end(), [](const Fragment& a, const Fragment& b) { return a.x < b.x; });
        QString line;
        for (const Fragment& f : row) {
            // Example: 1250 twips from minX gives 12.5, which lround makes 13, so the line is
            // padded to 13 characters. A fragment whose column is already passed is set off by one
            // space.
            const int column = int(std::lround((f.x - minX) / kTwipsPerColumn));
            if (line.size() < column) line += QString(column - line.size(), QLatin1Char(' '));
            else if (!line.isEmpty() && !line.endsWith(QLatin1Char(' '))) line += QLatin1Char(' ');
            line += f.text;
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        // A gap of two lines or more shows as one empty line.
        if (!out.isEmpty() && rowBaseline - previousBaseline > 2 * previousHeight) out << QString();
        out << line;
        previousBaseline = rowBaseline;
        previousHeight = frags[i].height;
        i = end;
    }
    return out;
}

void exportText(const QList<Page>& pages, const QString& fileName) {
    exportsupport::checkFolder(fileName);
    QString text;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A form feed goes before every page but the first, even when a page has no text.
        if (i > 0) text += QLatin1Char('\f');
        for (const QString& line : pageTextLines(pages[i])) text += line + QLatin1Char('\n');
    }
    exportsupport::writeFile(fileName, text.toUtf8());
}

}  // namespace reportkit
