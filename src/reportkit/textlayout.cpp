#include "reportkit/textlayout.h"

#include "platform/prompter.h"

#include <QFontMetricsF>
#include <QHash>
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

QList<TextLine> layoutText(const QString& text, const FontSpec& spec, const QRectF& box, HAlign align,
                           bool wordWrap) {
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
            out.append(TextLine{lineText, QRectF(x, y, width, line.height()), y + line.ascent()});
            y += line.height();
        }
    }
    return out;
}

}  // namespace reportkit
