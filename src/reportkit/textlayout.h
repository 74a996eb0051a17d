#pragma once
// Fonts and line breaking for reports. Text is laid out once, in twips, with the
// fonts' design metrics and no hinting, so a page breaks its lines the same way on
// screen, on paper and in a PDF whatever the scale.
#include "reportkit/document.h"

#include <QFont>
#include <QHash>

namespace reportkit {

// The family that stands in for a layout's font ("Arial" -> "Liberation Sans").
QString mappedFamily(const QString& family);
// The font in twips units: its pixel size is the point size times 20.
QFont twipsFont(const FontSpec& spec);

// Every line end (LF+CR, CR+LF, LF, CR) made one "\n".
QString normalizeLineEnds(const QString& text);

// Lays text out in box (twips on the page): hard breaks at "\n", word wrap when asked
// (a word longer than the box breaks anywhere), aligned, top down. Lines that start
// below the box are left out; the last one may be cut by the box. With glyphs, each line
// keeps its shaped glyphs for the painter (measuring alone needs none).
QList<TextLine> layoutText(const QString& text, const FontSpec& font, const QRectF& box, HAlign align,
                           bool wordWrap, bool withGlyphs = true);

// One line of a text as shaped for a frame's width, before it is placed in the frame.
struct ShapedLine {
    QString text;
    double width = 0, height = 0, ascent = 0;
    QList<QGlyphRun> glyphs;
    QRectF ink;  // from the line's left end on its baseline
    bool hasInk = false;
};

// Lays texts out as layoutText does (with glyphs), shaping each text once for each font,
// frame width and wrapping it meets: a report prints the same values and headings on row
// after row and page after page, where only the frames' places differ. Meant for one run
// of a report, whose texts it keeps.
class TextLayoutCache {
public:
    QList<TextLine> layout(const QString& text, const FontSpec& font, const QRectF& box, HAlign align,
                           bool wordWrap);

    struct Key {
        QString text;
        FontSpec font;
        double width;
        bool wordWrap;
        bool operator==(const Key&) const = default;
    };

private:
    const QFont& fontFor(const FontSpec& spec);
    QHash<Key, QList<ShapedLine>> shaped_;
    QList<std::pair<FontSpec, QFont>> fonts_;
};
size_t qHash(const TextLayoutCache::Key& key, size_t seed = 0) noexcept;

}  // namespace reportkit
