/*
 * Finds a cut in UTF-16 units that splits neither a grapheme nor a surrogate pair.
 * leftWholeCharacters uses it only when the text is longer than the limit.
 */
#include "platform/wholecharacters.h"

#include <QTextBoundaryFinder>

namespace platform {

qsizetype wholeCharacterCut(const QString& text, qsizetype at, qsizetype from) {
    at = qBound(qsizetype(0), at, text.size());
    if (at == 0 || at == text.size()) return at;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(at);
    if (graphemes.isAtBoundary()) return at;
    const qsizetype previous = graphemes.toPreviousBoundary();
    if (previous >= from) return previous;
    // With no grapheme boundary at or after `from`, the cut only avoids splitting a surrogate
    // pair.
    return text[at].isLowSurrogate() && text[at - 1].isHighSurrogate() ? at - 1 : at;
}

QString leftWholeCharacters(const QString& text, qsizetype length) {
    return text.size() <= length ? text : text.left(wholeCharacterCut(text, length));
}

}  // namespace platform
