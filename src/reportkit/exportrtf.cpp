// RTF: every item a drawing shape placed on the page where it stands, in the painter's
// order: each text in a text box with its font, size, style, colour and alignment and the
// line breaks it was laid out with (and, for readers without drawing shapes, the same text
// in a positioned frame); boxes, lines and pictures as shapes. Each page's shapes hang on
// one small paragraph of that page; a page break ends every page but the last.
#include "reportkit/export.h"
#include "reportkit/exportsupport.h"

#include <QHash>
#include <cmath>

namespace reportkit {

namespace {

// Word wraps a line again when it measures it a hair wider than its frame: the frames get
// this much room to spare.
constexpr double kSlack = 40;
constexpr double kPictureDpi = 200;
constexpr int kEmuPerTwip = 635;

int tw(double twips) { return int(std::lround(twips)); }

// Text in RTF: the three special characters escaped, anything beyond ASCII as \uN?.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') out += '\\', out += char(u);
        else if (u == '\n') out += "\\line ";
        else if (u == '\t') out += "\\tab ";
        else if (u < 0x20) continue;
        else if (u < 0x80) out += char(u);
        else out += "\\u" + QByteArray::number(qint16(u)) + '?';  // signed 16 bits, then the fallback
    }
    return out;
}

int colorValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

int lineDashing(Qt::PenStyle style) {
    switch (style) {
    case Qt::DashLine: return 1;
    case Qt::DotLine: return 2;
    case Qt::DashDotLine: return 3;
    case Qt::DashDotDotLine: return 4;
    default: return 0;
    }
}

class RtfWriter {
public:
    QByteArray document(const QList<Page>& pages, const QString& title) {
        QByteArray body;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            shapes_.clear();
            for (const DisplayItem& d : pages[i].items) item(d);
            // The page's anchor: one tiny paragraph holding the shapes.
            body += "\\pard\\plain\\fs2 " + shapes_;
            if (i + 1 < pages.size()) body += "\\page";
            body += "\\par\n";
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype f = 0; f < fonts_.size(); ++f) {
            QString name = fonts_[f];
            name.remove(QLatin1Char(';')).remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('\\'));
            out += "{\\f" + QByteArray::number(f) + "\\fswiss\\fcharset0 " + rtfText(name) + ";}";
        }
        out += "}\n{\\colortbl;";
        for (const QColor& c : colors_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        out += "}\n{\\info{\\title " + rtfText(title) + "}}\n";
        const QSizeF paper = pages.isEmpty() ? QSizeF(12240, 15840) : pages.first().size;
        out += "\\paperw" + QByteArray::number(tw(paper.width())) + "\\paperh" + QByteArray::number(tw(paper.height())) +
               "\\margl360\\margr360\\margt360\\margb360";
        if (paper.width() > paper.height()) out += "\\landscape";
        out += "\\viewkind1\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    int font(const QString& family) {
        const qsizetype i = fonts_.indexOf(family);
        if (i >= 0) return int(i);
        fonts_ << family;
        return int(fonts_.size() - 1);
    }
    // Colour table index (0 is the default colour).
    int color(const QColor& c) {
        const QColor opaque(c.red(), c.green(), c.blue());
        qsizetype i = colors_.indexOf(opaque);
        if (i < 0) {
            colors_ << opaque;
            i = colors_.size() - 1;
        }
        return int(i + 1);
    }

    void item(const DisplayItem& d) {
        switch (d.kind) {
        case ItemKind::Label:
        case ItemKind::Field:
        case ItemKind::CheckBox:
            if (d.backColor.isValid() && d.backColor.alpha() > 0)
                rectangle(d.rect, QColor(), 0, Qt::NoPen, d.backColor);
            if (d.kind == ItemKind::CheckBox) checkBox(d);
            textBox(d);
            border(d);
            break;
        case ItemKind::Line: line(d.line, d.lineColor, d.lineWeight, d.lineStyle); break;
        case ItemKind::Shape: rectangle(d.rect, d.lineColor, d.lineWeight, d.lineStyle, d.backColor); break;
        case ItemKind::Image:
            picture(d);
            border(d);
            break;
        }
    }

    // The text with its font and alignment, as one paragraph whose lines break where the
    // layout broke them.
    QByteArray paragraph(const DisplayItem& d) {
        QByteArray p = d.alignment == HAlign::Center ? "\\qc" : d.alignment == HAlign::Right ? "\\qr" : "\\ql";
        p += "{\\f" + QByteArray::number(font(d.font.family)) + "\\fs" +
             QByteArray::number(qMax(1, int(std::lround(d.font.pointSize * 2))));
        if (d.font.bold || d.font.family.trimmed().compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
            p += "\\b";
        if (d.font.italic) p += "\\i";
        if (d.font.underline) p += "\\ul";
        if (d.foreColor != Qt::black) p += "\\cf" + QByteArray::number(color(d.foreColor));
        p += ' ' + rtfText(exportsupport::visibleText(d)) + "}\\par";
        return p;
    }

    void textBox(const DisplayItem& d) {
        if (d.lines.isEmpty()) return;
        QRectF r(d.textRect.isValid() ? d.textRect.left() : d.rect.left(), d.rect.top(),
                 d.textRect.isValid() ? d.textRect.width() : d.rect.width(), d.rect.height());
        if (d.alignment == HAlign::Center) r.adjust(-kSlack / 2, 0, kSlack / 2, 0);
        else if (d.alignment == HAlign::Right) r.adjust(-kSlack, 0, 0, 0);
        else r.adjust(0, 0, kSlack, 0);
        const QByteArray text = paragraph(d);
        const QByteArray frame = "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(tw(qMax(0.0, r.left()))) +
                                 "\\posy" + QByteArray::number(tw(qMax(0.0, r.top()))) + "\\absw" +
                                 QByteArray::number(qMax(1, tw(r.width()))) + "\\absh-" +
                                 QByteArray::number(qMax(1, tw(r.height()))) + "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0" + text;
        shape(r, 202,
              prop("fLine", "0") + prop("fFilled", "0") + prop("dxTextLeft", "0") + prop("dyTextTop", "0") +
                  prop("dxTextRight", "0") + prop("dyTextBottom", "0") + prop("fFitShapeToText", "0"),
              "{\\shptxt\\pard\\plain" + text + "}", "{\\shprslt" + frame + "}");
    }

    // The border lines of a text or picture, drawn over it as the painter does.
    void border(const DisplayItem& d) {
        const Border& b = d.border;
        const QRectF r = d.rect;
        if (b.top) line(QLineF(r.topLeft(), r.topRight()), b.color, b.weight, Qt::SolidLine);
        if (b.bottom) line(QLineF(r.bottomLeft(), r.bottomRight()), b.color, b.weight, Qt::SolidLine);
        if (b.left) line(QLineF(r.topLeft(), r.bottomLeft()), b.color, b.weight, Qt::SolidLine);
        if (b.right) line(QLineF(r.topRight(), r.bottomRight()), b.color, b.weight, Qt::SolidLine);
    }

    // One drawing shape placed on the page, over those placed before it.
    void shape(const QRectF& r, int type, const QByteArray& properties, const QByteArray& text = QByteArray(),
               const QByteArray& fallback = QByteArray()) {
        const QRectF n = r.normalized();
        const int z = ++z_;
        shapes_ += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(tw(n.left())) + "\\shptop" +
                   QByteArray::number(tw(n.top())) + "\\shpright" + QByteArray::number(tw(n.right())) + "\\shpbottom" +
                   QByteArray::number(tw(n.bottom())) +
                   "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" +
                   QByteArray::number(z) + "\\shplid" + QByteArray::number(1024 + z) + "\n{\\sp{\\sn shapeType}{\\sv " +
                   QByteArray::number(type) + "}}" + properties + text + "}" + fallback + "}\n";
    }

    static QByteArray prop(const char* name, const QByteArray& value) {
        return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
    }

    QByteArray pen(const QColor& c, double weight, Qt::PenStyle style) {
        return prop("fLine", "1") + prop("lineColor", QByteArray::number(colorValue(c))) +
               prop("lineWidth", QByteArray::number(qMax(1, tw(weight * kTwipsPerLineWeight)) * kEmuPerTwip)) +
               prop("lineDashing", QByteArray::number(lineDashing(style)));
    }

    void line(const QLineF& l, const QColor& c, double weight, Qt::PenStyle style) {
        // A line shape runs from its top-left to its bottom-right corner unless flipped.
        const bool rising = (l.x2() - l.x1()) * (l.y2() - l.y1()) < 0;
        shape(QRectF(l.p1(), l.p2()), 20, prop("fFlipV", rising ? "1" : "0") + pen(c, weight, style));
    }

    void rectangle(const QRectF& r, const QColor& c, double weight, Qt::PenStyle style, const QColor& fill) {
        QByteArray props = style == Qt::NoPen ? prop("fLine", "0") : pen(c, weight, style);
        if (fill.isValid() && fill.alpha() > 0)
            props += prop("fFilled", "1") + prop("fillColor", QByteArray::number(colorValue(fill)));
        else props += prop("fFilled", "0");
        shape(r, 1, props);
    }

    void checkBox(const DisplayItem& d) {
        rectangle(d.boxRect, Qt::black, 1, Qt::SolidLine, QColor());
        if (!d.checked) return;
        const QRectF b = d.boxRect;
        const QRectF m = b.adjusted(b.width() * 0.2, b.height() * 0.2, -b.width() * 0.2, -b.height() * 0.2);
        const QPointF low(m.left() + m.width() * 0.4, m.bottom());
        line(QLineF(QPointF(m.left(), m.center().y()), low), Qt::black, 2, Qt::SolidLine);
        line(QLineF(low, m.topRight()), Qt::black, 2, Qt::SolidLine);
    }

    void picture(const DisplayItem& d) {
        if (d.rect.isEmpty()) return;
        // The item as the painter draws it: the picture cut to its frame, drawings sharp.
        const QImage img = exportsupport::renderItem(d, kPictureDpi);
        QByteArray hex = exportsupport::pngBytes(img).toHex();
        QByteArray wrapped;
        wrapped.reserve(hex.size() + hex.size() / 128 + 1);
        for (qsizetype i = 0; i < hex.size(); i += 128) wrapped += hex.mid(i, 128) + '\n';
        const QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                                QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(tw(d.rect.width())) +
                                "\\pichgoal" + QByteArray::number(tw(d.rect.height())) + "\n" + wrapped + "}";
        shape(d.rect, 75, prop("fLine", "0") + prop("pib", pict));
    }

    QStringList fonts_{QStringLiteral("Arial")};  // font 0, the default
    QList<QColor> colors_;
    QByteArray shapes_;
    int z_ = 0;
};

}  // namespace

void exportRtf(const QList<Page>& pages, const QString& fileName, const QString& title) {
    exportsupport::checkFolder(fileName);
    RtfWriter writer;
    exportsupport::writeFile(fileName, writer.document(pages, title));
}

}  // namespace reportkit
