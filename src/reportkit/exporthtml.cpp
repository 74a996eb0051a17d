// HTML: one file that needs nothing else. Each page is a block of its paper's size in
// which every item stands where the painter puts it; texts keep the lines they were laid
// out in, so the page reads as printed. Pictures are data URIs (drawings stay SVG).
#include "reportkit/export.h"
#include "reportkit/exportsupport.h"
#include "reportkit/textlayout.h"

namespace reportkit {

namespace {

using exportsupport::points;

// Replaces the five markup characters with entities, so the result can stand in element content
// and in both double- and single-quoted attributes; for example "a<b & 'c'" becomes "a&lt;b &amp;
// &#39;c&#39;".
QString escaped(const QString& text) {
    QString out;
    // Leaves room for a few entities beyond the input: 80 characters reserve 90.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        // Tab, newline and carriage return are kept because the lines are shown with
        // white-space:pre.
        case '\t':
        case '\n':
        case '\r': out += c; break;
        default:
            // Control characters and non-characters have no place in HTML or XML text.
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.unicode() >= 0xFFFE) break;
            out += c;
        }
    }
    return out;
}

// Opaque colours become #rrggbb. Translucent ones become rgba() with alpha to three significant
// digits: alpha 128 gives alphaF 0.50196, written as 0.502.
QString cssColor(const QColor& c) {
    if (c.alpha() < 255)
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'g', 3);
    return c.name(QColor::HexRgb);
}

// A family name inside a style attribute: quoted with single quotes, nothing that ends it.
QString cssFamily(const QString& family) {
    QString f = family;
    // Quotes, semicolons and backslashes are removed so the name cannot close its quotes or the
    // style attribute; escaped() then takes care of & < and >. For example, Times "New" becomes
    // 'Times New'.
    f.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';')).remove(QLatin1Char('\\'));
    return QLatin1Char('\'') + escaped(f) + QLatin1Char('\'');
}

// Absolute CSS offsets and size of a rectangle, each value passed through points(). The .page>*
// rule makes every item positioned against its page.
QString box(const QRectF& r) {
    return QStringLiteral("left:%1pt;top:%2pt;width:%3pt;height:%4pt")
        .arg(points(r.left()), points(r.top()), points(r.width()), points(r.height()));
}

// CSS borders have no dash-dot patterns, so those styles, and any other unlisted style, draw
// solid.
QString cssDash(Qt::PenStyle style) {
    switch (style) {
    case Qt::DashLine: return QStringLiteral("dashed");
    case Qt::DotLine: return QStringLiteral("dotted");
    default: return QStringLiteral("solid");
    }
}

// The dash pattern the painter's pen uses, in pen widths.
QString svgDash(Qt::PenStyle style, double width) {
    QList<double> pattern;
    switch (style) {
    case Qt::DashLine: pattern = {4, 2}; break;
    case Qt::DotLine: pattern = {1, 2}; break;
    case Qt::DashDotLine: pattern = {4, 2, 1, 2}; break;
    case Qt::DashDotDotLine: pattern = {4, 2, 1, 2, 1, 2}; break;
    default: return QString();
    }
    QStringList parts;
    for (double p : pattern) parts << QString::number(p * width, 'f', 1);
    return QStringLiteral(" stroke-dasharray=\"%1\"").arg(parts.join(QLatin1Char(',')));
}

// Weight times kTwipsPerLineWeight, never below 1, so a zero weight still draws a visible line.
double penWidth(double weight) { return qMax(weight * kTwipsPerLineWeight, 1.0); }

// The border lines of a text or picture item, drawn over it as the painter does.
void writeBorder(QString& out, const DisplayItem& d) {
    const Border& b = d.border;
    if (!b.any()) return;
    const double w = penWidth(b.weight);
    const QString side = points(w) + QStringLiteral("pt solid ") + cssColor(b.color);
    // The box grows by half the pen width on every side because with border-box the CSS border
    // lies inside the box. With w = 20 the border spans 10 units on either side of the frame edge,
    // centred as a pen stroke is.
    out += QStringLiteral("<div style=\"%1").arg(box(d.rect.adjusted(-w / 2, -w / 2, w / 2, w / 2)));
    if (b.left) out += QStringLiteral(";border-left:") + side;
    if (b.top) out += QStringLiteral(";border-top:") + side;
    if (b.right) out += QStringLiteral(";border-right:") + side;
    if (b.bottom) out += QStringLiteral(";border-bottom:") + side;
    out += QStringLiteral("\"></div>\n");
}

void writeText(QString& out, const DisplayItem& d) {
    if (d.kind == ItemKind::CheckBox) {
        // The empty square is drawn at boxRect with a 0.75pt black border; the text frame follows
        // separately.
        out += QStringLiteral("<div style=\"%1;border:0.75pt solid #000\"></div>\n").arg(box(d.boxRect));
        if (d.checked) {
            const QRectF b = d.boxRect;
            const QRectF m = b.adjusted(b.width() * 0.2, b.height() * 0.2, -b.width() * 0.2, -b.height() * 0.2);
            // The viewBox equals boxRect in page units, so the tick's points are used as they are.
            // The tick runs from the middle of the left side of the inner 60% to 40% across its
            // bottom, then to its top right corner.
            out += QStringLiteral("<svg style=\"%1;overflow:visible\" viewBox=\"%2 %3 %4 %5\">"
                                  "<polyline points=\"%6,%7 %8,%9 %10,%11\" fill=\"none\" stroke=\"#000\" "
                                  "stroke-width=\"30\" stroke-linecap=\"square\"/></svg>\n")
                       .arg(box(b))
                       .arg(b.left())
                       .arg(b.top())
                       .arg(b.width())
                       .arg(b.height())
                       .arg(m.left())
                       .arg(m.center().y())
                       .arg(m.left() + m.width() * 0.4)
                       .arg(m.bottom())
                       .arg(m.right())
                       .arg(m.top());
        }
    }
    // Class t clips the text to its frame and is the positioning box for the lines inside it.
    out += QStringLiteral("<div class=\"t\" style=\"%1").arg(box(d.rect));
    // Font fallback order is the item's own family, then mappedFamily's substitute, then
    // sans-serif.
    out += QStringLiteral(";font-size:%1pt;font-family:%2,%3,sans-serif")
               .arg(points(d.font.pointSize * kTwipsPerPoint), cssFamily(d.font.family),
                    cssFamily(mappedFamily(d.font.family)));
    // Arial Black gets weight 900 whether or not it is bold, so a substitute face is drawn at its
    // heaviest; other families are bold only when set.
    const bool black = d.font.family.trimmed().compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
    if (black) out += QStringLiteral(";font-weight:900");
    else if (d.font.bold) out += QStringLiteral(";font-weight:bold");
    if (d.font.italic) out += QStringLiteral(";font-style:italic");
    if (d.font.underline) out += QStringLiteral(";text-decoration:underline");
    // Black is left out because the page sets no other text colour.
    if (d.foreColor != Qt::black) out += QStringLiteral(";color:") + cssColor(d.foreColor);
    if (d.backColor.isValid()) out += QStringLiteral(";background:") + cssColor(d.backColor);
    out += QStringLiteral("\">");
    // Each laid-out line is placed at its offset inside the frame with its own line height, so
    // breaks and spacing match the layout; empty lines draw nothing and are skipped.
    for (const TextLine& l : d.lines) {
        if (l.text.isEmpty()) continue;
        out += QStringLiteral("<div style=\"left:%1pt;top:%2pt;line-height:%3pt\">%4</div>")
                   .arg(points(l.rect.left() - d.rect.left()), points(l.rect.top() - d.rect.top()),
                        points(l.rect.height()), escaped(l.text));
    }
    out += QStringLiteral("</div>\n");
    // The border is written after the text so it lies over it.
    writeBorder(out, d);
}

void writeLine(QString& out, const DisplayItem& d) {
    const double w = penWidth(d.lineWeight);
    // For a line from (0,0) to (1000,0) with w = 20, the bounds are -10,-10 with size 1020×20. The
    // viewBox equals these bounds, so the endpoints map one to one and the square caps fit.
    const QRectF bounds = QRectF(d.line.p1(), d.line.p2()).normalized().adjusted(-w / 2, -w / 2, w / 2, w / 2);
    out += QStringLiteral("<svg style=\"%1;overflow:visible\" viewBox=\"%2 %3 %4 %5\">"
                          "<line x1=\"%6\" y1=\"%7\" x2=\"%8\" y2=\"%9\" stroke=\"%10\" stroke-width=\"%11\" "
                          "stroke-linecap=\"square\"%12/></svg>\n")
               .arg(box(bounds))
               .arg(bounds.left())
               .arg(bounds.top())
               .arg(bounds.width())
               .arg(bounds.height())
               .arg(d.line.x1())
               .arg(d.line.y1())
               .arg(d.line.x2())
               .arg(d.line.y2())
               .arg(cssColor(d.lineColor))
               .arg(w)
               .arg(svgDash(d.lineStyle, w));
}

void writeShape(QString& out, const DisplayItem& d) {
    const double w = penWidth(d.lineWeight);
    // As with borders, the box grows by half the pen width so the CSS border is centred on the
    // shape's frame; the pen style goes through cssDash.
    out += QStringLiteral("<div style=\"%1;border:%2pt %3 %4")
               .arg(box(d.rect.adjusted(-w / 2, -w / 2, w / 2, w / 2)), points(w), cssDash(d.lineStyle),
                    cssColor(d.lineColor));
    if (d.backColor.isValid()) out += QStringLiteral(";background:") + cssColor(d.backColor);
    out += QStringLiteral("\"></div>\n");
}

void writeImage(QString& out, const DisplayItem& d) {
    // The frame hides any part of the picture outside it; the img is positioned against this
    // frame.
    out += QStringLiteral("<div style=\"%1;overflow:hidden").arg(box(d.rect));
    if (d.backColor.isValid()) out += QStringLiteral(";background:") + cssColor(d.backColor);
    out += QStringLiteral("\">");
    // Without a picture or with an empty imageRect, only the background and the border are
    // written.
    if ((!d.image.isNull() || !d.vectorImage.isEmpty()) && !d.imageRect.isEmpty()) {
        // An <img> never runs what a drawing might hold, so its SVG goes in as it is.
        const QByteArray uri = !d.vectorImage.isEmpty()
                                   ? "data:image/svg+xml;base64," + d.vectorImage.toBase64()
                                   : "data:image/png;base64," + exportsupport::pngBytes(d.image).toBase64();
        // imageRect is moved into the frame's coordinates because the img is positioned inside the
        // frame div.
        out += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\"/>")
                   .arg(box(d.imageRect.translated(-d.rect.topLeft())), QString::fromLatin1(uri));
    }
    out += QStringLiteral("</div>\n");
    writeBorder(out, d);
}

}  // namespace

// The whole document is built as one string and written once as UTF-8, after checkFolder has run.
void exportHtml(const QList<Page>& pages, const QString& fileName, const QString& title) {
    exportsupport::checkFolder(fileName);
    QString out;
    out += QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n"
               "body{margin:0;background:#808080}\n"
               ".page{position:relative;overflow:hidden;background:#fff;margin:12pt auto;"
               "box-shadow:0 0 6pt rgba(0,0,0,.5)}\n"
               ".page>*{position:absolute;box-sizing:border-box;margin:0}\n"
               ".t{overflow:hidden}\n"  // a text never spills out of its frame
               ".t div{position:absolute;white-space:pre;margin:0}\n"
               ".page img{position:absolute;display:block}\n"
               "@page{margin:0}\n"
               "@media print{body{background:none}.page{margin:0;box-shadow:none}}\n"
               "</style>\n</head>\n<body>\n")
               .arg(escaped(title));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        out += QStringLiteral("<div class=\"page\" style=\"width:%1pt;height:%2pt")
                   .arg(points(page.size.width()), points(page.size.height()));
        // Every page after the first starts a new printed page; both the current and the older
        // property names are given.
        if (i > 0) out += QStringLiteral(";break-before:page;page-break-before:always");
        out += QStringLiteral("\">\n");
        // Items are written in page order, so later items stack above earlier ones as the painter
        // draws them.
        for (const DisplayItem& d : page.items) {
            switch (d.kind) {
            case ItemKind::Label:
            case ItemKind::Field:
            case ItemKind::CheckBox: writeText(out, d); break;
            case ItemKind::Line: writeLine(out, d); break;
            case ItemKind::Shape: writeShape(out, d); break;
            case ItemKind::Image: writeImage(out, d); break;
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    exportsupport::writeFile(fileName, out.toUtf8());
}

}  // namespace reportkit
