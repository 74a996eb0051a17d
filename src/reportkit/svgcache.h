#pragma once
// Drawings parsed once. A sheet carries its drawings as SVG text; parsing one costs more
// than drawing the rest of a page, and the same drawings come back at every build of a
// sheet (the maker's marks) and at every paint (each zoom and scroll of the viewer, each
// export). The few last ones parsed are kept, found by their text.
#include <QByteArray>
#include <memory>

class QSvgRenderer;

namespace reportkit {

// The drawing parsed, or nullptr when the text is no SVG picture. It draws stretched to
// the rect it is given (callers keep the proportions). Shared: not to be changed. For the
// thread that paints (the application's).
std::shared_ptr<QSvgRenderer> parsedSvg(const QByteArray& svg);

}  // namespace reportkit
