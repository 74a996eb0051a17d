#include "reportkit/textlayout.h"

#include "platform/prompter.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

namespace reportkit {

QString mappedFamily(const QString& family) {
    // Metric-compatible stand-ins, so texts measure as they were designed.
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial black"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return map.value(family.trimmed().toLower(), family);
}

QFont twipsFont(const FontSpec& spec) {
    QFont f(mappedFamily(spec.family));
    f.setPixelSize(qMax(1, qRound(spec.pointSize * kTwipsPerPoint)));
    const bool black = spec.family.trimmed().compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
    f.setWeight(black ? QFont::Black : spec.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QString normalizeLineEnds(const QString& text) { return platform::displayText(text); }


namespace {

// Keeps the glyphs of the line's first `length` characters, placed from the line's left
// end on its baseline, and the area their ink covers from there. An underlined line keeps
// none: glyphs drawn on their own place the underline a pixel apart from a laid-out line, so
// the painter lays such a line out as it draws it.
void keepGlyphs(ShapedLine& out, const QTextLine& line, int length, bool underline) {
    if (length <= 0 || underline) return;
    const QPointF origin(line.x(), line.y() + line.ascent());
    QRectF ink;
    for (QGlyphRun run : line.glyphRuns(line.textStart(), length)) {
        QList<QPointF> positions = run.positions();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            positions[i] -= origin;
            if (i < glyphs.size()) ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
        }
        run.setPositions(positions);
        run.setBoundingRect(run.boundingRect().translated(-origin));
        out.glyphs.append(run);
    }
    out.ink = ink;
    out.hasInk = true;
}

// The text's lines broken for a frame `width` wide, top down, with their sizes and glyphs,
// not yet placed in a frame.
QList<ShapedLine> shapeLines(const QString& text, const FontSpec& spec, const QFont& font, double width,
                             bool wordWrap, bool withGlyphs) {
    QList<ShapedLine> out;
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    const QStringList paragraphs = normalizeLineEnds(text).split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        QTextLayout layout(para, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLeadingIncluded(true);
            line.setLineWidth(qMax(1.0, width));
        }
        layout.endLayout();
        const int count = layout.lineCount();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = layout.lineAt(i);
            const bool last = i == count - 1;
            ShapedLine shaped;
            shaped.text = para.mid(line.textStart(), line.textLength());
            // A wrapped line ends at its last word; the paragraph's last line keeps its blanks.
            shaped.width = last ? line.horizontalAdvance() : line.naturalTextWidth();
            if (!last) {
                while (shaped.text.endsWith(QLatin1Char(' '))) shaped.text.chop(1);
            }
            shaped.height = line.height();
            shaped.ascent = line.ascent();
            if (withGlyphs) keepGlyphs(shaped, line, int(shaped.text.size()), spec.underline);
            out.append(shaped);
        }
    }
    return out;
}

// The shaped lines placed in the frame, aligned, top down; lines that start below the
// frame are left out (the last one may be cut by it).
QList<TextLine> placeLines(const QList<ShapedLine>& lines, const QRectF& box, HAlign align) {
    QList<TextLine> out;
    double y = box.top();
    for (const ShapedLine& l : lines) {
        if (y >= box.bottom()) break;
        double x = box.left();
        if (align == HAlign::Center) x += (box.width() - l.width) / 2.0;
        else if (align == HAlign::Right) x += box.width() - l.width;
        TextLine laid{l.text, QRectF(x, y, l.width, l.height), y + l.ascent};
        laid.glyphs = l.glyphs;
        if (l.hasInk) laid.ink = l.ink.translated(laid.rect.left(), laid.baseline);
        out.append(laid);
        y += l.height;
    }
    return out;
}

}  // namespace

QList<TextLine> layoutText(const QString& text, const FontSpec& spec, const QRectF& box, HAlign align,
                           bool wordWrap, bool withGlyphs) {
    if (text.isEmpty() || box.top() >= box.bottom()) return {};
    return placeLines(shapeLines(text, spec, twipsFont(spec), box.width(), wordWrap, withGlyphs), box, align);
}

size_t qHash(const TextLayoutCache::Key& k, size_t seed) noexcept {
    return qHashMulti(seed, k.text, k.font.family, k.font.pointSize, k.font.bold, k.font.italic, k.font.underline,
                      k.width, k.wordWrap);
}

QList<TextLine> TextLayoutCache::layout(const QString& text, const FontSpec& font, const QRectF& box, HAlign align,
                                        bool wordWrap) {
    if (text.isEmpty() || box.top() >= box.bottom()) return {};
    const Key key{text, font, box.width(), wordWrap};
    auto it = shaped_.constFind(key);
    if (it == shaped_.constEnd())
        it = shaped_.insert(key, shapeLines(text, font, fontFor(font), box.width(), wordWrap, true));
    return placeLines(*it, box, align);
}

const QFont& TextLayoutCache::fontFor(const FontSpec& spec) {
    // A report uses a handful of fonts for thousands of texts. Copies of one QFont per
    // setting also keep the font engine found for the first text, which a new QFont would
    // look up again for every text.
    for (const auto& [kept, font] : fonts_)
        if (kept == spec) return font;
    fonts_.append({spec, twipsFont(spec)});
    return fonts_.last().second;
}

}  // namespace reportkit
