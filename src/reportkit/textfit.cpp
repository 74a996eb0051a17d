#include "reportkit/textfit.h"

#include "reportkit/textlayout.h"

#include <cmath>

namespace reportkit {

namespace {

qsizetype visibleChars(const QString& s) {
    qsizetype n = 0;
    for (const QChar c : s)
        if (!c.isSpace()) ++n;
    return n;
}

// What a line covers on the page: the ink of its glyphs, or its box when it kept none.
QRectF covered(const TextLine& l) { return l.ink.isNull() ? l.rect : l.ink; }

// A break after these is one between words, as after a blank.
bool breaksAfter(QChar c) { return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('/'); }

}  // namespace

bool showsWholeText(const QString& text, const QList<TextLine>& lines, const QRectF& frame, double slack) {
    const QRectF inside = frame.adjusted(-slack, -slack, slack, slack);
    qsizetype shown = 0;
    for (const TextLine& l : lines) {
        const qsizetype n = visibleChars(l.text);
        if (n == 0) continue;
        if (!inside.contains(covered(l))) return false;
        shown += n;
    }
    return shown == visibleChars(normalizeLineEnds(text));
}

bool breaksInsideWord(const QString& text, const QList<TextLine>& lines) {
    // The lines are the text's pieces in order, less the blanks and line ends between them.
    const QString all = normalizeLineEnds(text);
    qsizetype pos = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const qsizetype start = all.indexOf(lines[i].text, pos);
        if (start < 0) return false;
        const qsizetype end = start + lines[i].text.size();
        pos = end;
        const QString& next = lines[i + 1].text;
        if (end == 0 || end >= all.size() || next.isEmpty()) continue;
        if (all.indexOf(next, end) == end && !breaksAfter(all[end - 1]) && !all[end].isSpace()) return true;
    }
    return false;
}

FontSpec fittedFont(const QString& text, const FontSpec& font, const QRectF& frame, HAlign align, bool wordWrap) {
    // Sizes in quarter points.
    const int design = int(std::floor(font.pointSize * 4 + 1e-6));
    const int least = int(kMinFittedPointSize * 4);
    if (design <= least) return font;
    // Laid out without a bottom, so that a line below the frame is seen, not left out.
    const QRectF open(frame.left(), frame.top(), frame.width(), 1e9);
    auto sized = [&](int quarters) {
        FontSpec f = font;
        f.pointSize = quarters / 4.0;
        return f;
    };
    auto fits = [&](int quarters, bool wholeWords) {
        const QList<TextLine> lines = layoutText(text, sized(quarters), open, align, wordWrap);
        return showsWholeText(text, lines, frame, 0.5) && !(wholeWords && breaksInsideWord(text, lines));
    };
    // The largest size that fits, 0 when even the least does not.
    auto largest = [&](bool wholeWords) {
        int lo = least, hi = design;
        if (!fits(lo, wholeWords)) return 0;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid, wholeWords)) lo = mid;
            else hi = mid - 1;
        }
        return lo;
    };
    const int whole = largest(true);
    const int anywhere = wordWrap ? largest(false) : whole;
    // Whole words, unless keeping them costs more than a fifth of the size.
    int chosen = whole > 0 && whole * 5 >= anywhere * 4 ? whole : anywhere;
    if (chosen == 0) chosen = least;
    return sized(chosen);
}

}  // namespace reportkit
