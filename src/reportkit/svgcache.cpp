/*
 * Keeps the sixteen most recently used parsed drawings in a list guarded by one mutex, so a
 * repeated SVG text is parsed once. A hit moves its entry to the front; a miss parses the text,
 * stores the result, and drops the least recently used entry past the limit.
 */
#include "reportkit/svgcache.h"

#include <QHash>
#include <QMutex>
#include <QSvgRenderer>
#include <list>

namespace reportkit {

namespace {

constexpr size_t kKept = 16;

struct Entry {
    QByteArray svg;
    std::shared_ptr<QSvgRenderer> renderer;  // null: no picture
};

}  // namespace

std::shared_ptr<QSvgRenderer> parsedSvg(const QByteArray& svg) {
    static QMutex mutex;
    static std::list<Entry> kept;  // most recently used first
    QMutexLocker lock(&mutex);
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // Sizes are compared first, so most misses skip the full byte comparison.
        if (it->svg.size() != svg.size() || it->svg != svg) continue;
        kept.splice(kept.begin(), kept, it);
        return kept.front().renderer;
    }
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (renderer->isValid())
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);  // drawn into a rect with the proportions kept
    else
        renderer.reset();
    // A text that is no picture is kept too, with a null renderer, so it is not parsed again.
    kept.push_front(Entry{svg, renderer});
    if (kept.size() > kKept) kept.pop_back();
    return renderer;
}

}  // namespace reportkit
