#pragma once
// The pages a report run produces: one display list per page. Every entry remembers the
// layout item it came from and carries everything needed to draw or export it, in twips
// from the page's top-left corner, so the painter, the printer and the export filters
// all work from the same lists and need no layout.
#include "reportkit/layout.h"

#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace reportkit {

// One laid-out line of a text: its text and where it stands on the page.
struct TextLine {
    QString text;
    QRectF rect;      // twips on the page; rect.width() is the text's own width
    double baseline;  // twips on the page
    // The line's glyphs as the run shaped them, placed from (rect.left(), baseline), so
    // that no paint lays the text out again; and the page area their ink covers. A line
    // made without them (by hand) is laid out when it is drawn.
    QList<QGlyphRun> glyphs = {};
    QRectF ink = {};
};

struct DisplayItem {
    QString name;  // the layout item's name
    ItemKind kind = ItemKind::Label;
    SectionKind section = SectionKind::Detail;
    QRectF rect;  // the item's frame on the page, twips

    // Label, Field, CheckBox: the text as shown (every line end made one "\n").
    QString text;
    QRectF textRect;          // where the text goes (a check box's caption leaves room for the box)
    QList<TextLine> lines;    // the text as laid out: wrapped, aligned, cut below the frame
    FontSpec font;
    HAlign alignment = HAlign::Left;
    bool wordWrap = true;
    QColor foreColor = Qt::black;
    QColor backColor;  // invalid: transparent
    Border border;

    bool checked = false;  // CheckBox
    QRectF boxRect;        // CheckBox: the box itself

    QLineF line;  // Line, twips on the page
    double lineWeight = 1.0;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;

    QImage image;          // Image
    QByteArray vectorImage;  // Image loaded from SVG: the same picture as vectors (drawn in its place)
    SizeMode sizeMode = SizeMode::Clip;
    QRectF imageRect;  // where the whole picture lands; drawn cut to rect
};

struct Page {
    int number = 0;  // 1-based
    QSizeF size;     // twips
    QList<DisplayItem> items;

    // The first entry made from that layout item, or nullptr.
    const DisplayItem* find(const QString& name) const;
    QList<const DisplayItem*> findAll(const QString& name) const;
    // Texts of the entries of that name, in page order.
    QStringList texts(const QString& name) const;
};

struct Document {
    QString reportName;
    QString caption;  // the report's caption, when it has one
    // What exported files carry as their title: the caption, else the report's name.
    QString title() const { return caption.isEmpty() ? reportName : caption; }
    PageSetup pageSetup;
    QList<Page> pages;
    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
};

}  // namespace reportkit
