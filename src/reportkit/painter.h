#pragma once
// The one painter of report pages: screen, printer, PDF and images all draw through it.
#include "reportkit/document.h"

#include <QImage>

class QPainter;

namespace reportkit {

// Draws the page so that it fills target (in the painter's coordinates). The page's
// white paper is filled when asked; the viewer draws its own paper and shadow.
void paintPage(QPainter& painter, const Page& page, const QRectF& target, bool fillPaper = false);

// The page as a picture at the given resolution (white paper).
QImage renderPage(const Page& page, double dpi = 96.0);

}  // namespace reportkit
