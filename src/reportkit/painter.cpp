#include "reportkit/painter.h"

#include "reportkit/textlayout.h"

#include "reportkit/svgcache.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <cmath>
#include <optional>

namespace reportkit {

namespace {

// A pen never thinner than one device pixel, so thin rules stay visible when zoomed out.
QPen linePen(const QColor& color, double weight, Qt::PenStyle style, double minWidth) {
    QPen pen(color, qMax(weight * kTwipsPerLineWeight, minWidth), style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A line without glyphs of its own (a page made by hand rather than by a run) is laid out here.
void layoutAndDraw(QPainter& p, const TextLine& l, const QFont& font) {
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(l.text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    layout.draw(&p, QPointF(l.rect.left(), l.baseline - line.ascent()));
}

void drawTextLines(QPainter& p, const DisplayItem& d) {
    if (d.lines.isEmpty()) return;
    p.setPen(d.foreColor);
    std::optional<QFont> font;
    for (const TextLine& l : d.lines) {
        if (l.text.isEmpty()) continue;
        if (l.glyphs.isEmpty()) {
            if (!font) font = twipsFont(d.font);
            layoutAndDraw(p, l, *font);
            continue;
        }
        const QPointF origin(l.rect.left(), l.baseline);
        for (const QGlyphRun& run : l.glyphs) p.drawGlyphRun(origin, run);
    }
}

// Whether some of the text may reach past its frame (by more than the soft edge of a
// device pixel), so that it must be cut there. Only such items set a clip: each clip is a
// state change of the device, and in a PDF a clip path and a saved state per item.
bool textMaySpill(const DisplayItem& d, double devicePixel) {
    const QRectF frame = d.rect.adjusted(devicePixel, devicePixel, -devicePixel, -devicePixel);
    for (const TextLine& l : d.lines) {
        if (l.text.isEmpty()) continue;
        if (l.glyphs.isEmpty() || !frame.contains(l.ink)) return true;
    }
    return false;
}

void drawBorder(QPainter& p, const DisplayItem& d, double minWidth) {
    const Border& b = d.border;
    if (!b.any()) return;
    p.setPen(linePen(b.color, b.weight, Qt::SolidLine, minWidth));
    const QRectF r = d.rect;
    if (b.top) p.drawLine(r.topLeft(), r.topRight());
    if (b.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (b.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (b.right) p.drawLine(r.topRight(), r.bottomRight());
}

void drawItem(QPainter& p, const DisplayItem& d, double minWidth) {
    switch (d.kind) {
    case ItemKind::Label:
    case ItemKind::Field:
    case ItemKind::CheckBox:
        if (d.backColor.isValid()) p.fillRect(d.rect, d.backColor);
        if (d.kind == ItemKind::CheckBox) {
            p.setPen(linePen(Qt::black, 1, Qt::SolidLine, minWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(d.boxRect);
            if (d.checked) {
                const QRectF b = d.boxRect.adjusted(d.boxRect.width() * 0.2, d.boxRect.height() * 0.2,
                                                    -d.boxRect.width() * 0.2, -d.boxRect.height() * 0.2);
                p.setPen(linePen(Qt::black, 2, Qt::SolidLine, minWidth));
                p.drawLine(QPointF(b.left(), b.center().y()), QPointF(b.left() + b.width() * 0.4, b.bottom()));
                p.drawLine(QPointF(b.left() + b.width() * 0.4, b.bottom()), b.topRight());
            }
        }
        if (textMaySpill(d, minWidth)) {
            p.save();
            p.setClipRect(d.rect, Qt::IntersectClip);  // text never spills out of its frame
            drawTextLines(p, d);
            p.restore();
        } else {
            drawTextLines(p, d);
        }
        drawBorder(p, d, minWidth);
        break;
    case ItemKind::Line:
        p.setPen(linePen(d.lineColor, d.lineWeight, d.lineStyle, minWidth));
        p.drawLine(d.line);
        break;
    case ItemKind::Shape:
        p.setPen(linePen(d.lineColor, d.lineWeight, d.lineStyle, minWidth));
        p.setBrush(d.backColor.isValid() ? QBrush(d.backColor) : QBrush(Qt::NoBrush));
        p.drawRect(d.rect);
        p.setBrush(Qt::NoBrush);
        break;
    case ItemKind::Image:
        if (d.backColor.isValid()) p.fillRect(d.rect, d.backColor);
        if ((!d.image.isNull() || !d.vectorImage.isEmpty()) && !d.imageRect.isEmpty()) {
            p.save();
            p.setClipRect(d.rect, Qt::IntersectClip);
            const std::shared_ptr<QSvgRenderer> svg = d.vectorImage.isEmpty() ? nullptr : parsedSvg(d.vectorImage);
            if (svg) svg->render(&p, d.imageRect);
            else p.drawImage(d.imageRect, d.image);
            p.restore();
        }
        drawBorder(p, d, minWidth);
        break;
    }
}

}  // namespace

void paintPage(QPainter& p, const Page& page, const QRectF& target, bool fillPaper) {
    if (page.size.isEmpty() || target.isEmpty()) return;
    p.save();
    if (fillPaper) p.fillRect(target, Qt::white);
    p.setClipRect(target, Qt::IntersectClip);
    p.translate(target.topLeft());
    const double sx = target.width() / page.size.width(), sy = target.height() / page.size.height();
    p.scale(sx, sy);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // One device pixel in twips, as the painter's device counts them.
    const double minWidth = 1.0 / qMax(1e-9, std::min(sx, sy));
    for (const DisplayItem& d : page.items) drawItem(p, d, minWidth);
    p.restore();
}

QImage renderPage(const Page& page, double dpi) {
    const QSize size(qMax(1, int(std::lround(page.size.width() / kTwipsPerInch * dpi))),
                     qMax(1, int(std::lround(page.size.height() / kTwipsPerInch * dpi))));
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

}  // namespace reportkit
