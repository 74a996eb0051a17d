#include "reportkit/textlayout.h"

#include "platform/prompter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

namespace reportkit {

namespace {

// Keeps the glyphs of the line's first `length` characters, placed from the line's left
// end on its baseline, and the page area their ink covers. An underlined line keeps none:
// glyphs drawn on their own place the underline a pixel apart from a laid-out line, so the
// painter lays such a line out as it draws it.
void keepGlyphs(TextLine& out, const QTextLine& line, int length, bool underline) {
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
    out.ink = ink.translated(out.rect.left(), out.baseline);
}

}  // namespace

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

QList<TextLine> layoutText(const QString& text, const FontSpec& spec, const QRectF& box, HAlign align,
                           bool wordWrap, bool withGlyphs) {
    QList<TextLine> out;
    if (text.isEmpty()) return out;
    const QFont font = twipsFont(spec);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    double y = box.top();
    const QStringList paragraphs = normalizeLineEnds(text).split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (y >= box.bottom()) break;
        QTextLayout layout(para, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLeadingIncluded(true);
            line.setLineWidth(qMax(1.0, box.width()));
        }
        layout.endLayout();
        const int count = layout.lineCount();
        for (int i = 0; i < count && y < box.bottom(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const bool last = i == count - 1;
            QString lineText = para.mid(line.textStart(), line.textLength());
            // A wrapped line ends at its last word; the paragraph's last line keeps its blanks.
            double width = last ? line.horizontalAdvance() : line.naturalTextWidth();
            if (!last) {
                while (lineText.endsWith(QLatin1Char(' '))) lineText.chop(1);
            }
            double x = box.left();
            if (align == HAlign::Center) x += (box.width() - width) / 2.0;
            else if (align == HAlign::Right) x += box.width() - width;
            TextLine laid{lineText, QRectF(x, y, width, line.height()), y + line.ascent()};
            if (withGlyphs) keepGlyphs(laid, line, int(lineText.size()), spec.underline);
            out.append(laid);
            y += line.height();
        }
    }
    return out;
}

}  // namespace reportkit
