// PDF: the pages drawn by the one painter onto a QPdfWriter, so the text stays real
// text (with its fonts embedded) and lines and drawings stay vectors.
#include "reportkit/export.h"
#include "reportkit/exportsupport.h"
#include "reportkit/painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace reportkit {

namespace {

QPageLayout pageLayoutOf(const Page& page) {
    const double w = page.size.width() / kTwipsPerInch, h = page.size.height() / kTwipsPerInch;
    // A page wider than high is the portrait paper turned, as a printer would see it.
    if (w > h)
        return QPageLayout(QPageSize(QSizeF(h, w), QPageSize::Inch), QPageLayout::Landscape, QMarginsF(),
                           QPageLayout::Inch);
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Inch);
}

}  // namespace

void exportPdf(const QList<Page>& pages, const QString& fileName, const QString& title) {
    exportsupport::checkFolder(fileName);
    // The document is made in memory and written whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Brontavik"));
        writer.setResolution(1200);
        if (!pages.isEmpty()) writer.setPageLayout(pageLayoutOf(pages.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            exportsupport::throwWriteError(fileName, QStringLiteral("the PDF could not be started"));
        const double dpi = writer.resolution();
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const Page& page = pages[i];
            if (i > 0) {
                writer.setPageLayout(pageLayoutOf(page));  // applies to the page begun next
                writer.newPage();
            }
            const QRectF target(0, 0, page.size.width() / kTwipsPerInch * dpi,
                                page.size.height() / kTwipsPerInch * dpi);
            paintPage(painter, page, target);
        }
        painter.end();
    }
    buffer.close();
    exportsupport::writeFile(fileName, bytes);
}

}  // namespace reportkit
