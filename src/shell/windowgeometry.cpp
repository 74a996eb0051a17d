/*
 * Plain twips arithmetic behind the window services: the version caption, where a child window
 * sits, and how a drawing is scaled and centred in its box. No function here touches a widget.
 */
#include "shell/windowgeometry.h"

#include "platform/vbnumbers.h"
#include "shell/version.h"

QString VersionText() {
    return QStringLiteral("Tolmere Company Brontavik Version %1.%2").arg(kVersionMajor).arg(kVersionMinor);
}

// Example: main width 12000, status bar top 8000, child 6000 by 4000 gives (3000, 2000). A child
// 9000 tall goes to top 0. A child wider than the main window gets a negative left.
QPointF centeredChildPosition(double mainOuterWidth, double statusBarTop, double width, double height) {
    // Whole twips first, then halved.
    const double mainW = platform::roundHalfEven(mainOuterWidth);
    const double sbTop = platform::roundHalfEven(statusBarTop);
    const double w = platform::roundHalfEven(width);
    const double h = platform::roundHalfEven(height);
    const double left = mainW / 2 - w / 2;
    const double top = h >= sbTop ? 0 : sbTop / 2 - h / 2;
    return {left, top};
}

// Example: box 3000 by 2000, proportions 4:3. Full width would need height 2250, more than 2000,
// so the result is 2666.67 by 2000, centred horizontally.
DrawingFit fitDrawingSize(double boxWidth, double boxHeight, int x, int y) {
    const double X = x, Y = y;
    if (X >= Y) {
        const double h = Y / X * boxWidth;
        if (h <= boxHeight) return {boxWidth, h, true};
        return {X / Y * boxHeight, boxHeight, false};
    }
    const double w = X / Y * boxHeight;
    if (w <= boxWidth) return {w, boxHeight, false};
    return {boxWidth, Y / X * boxWidth, true};
}

platform::TwipsRect fitDrawing(double left, double top, double boxWidth, double boxHeight, int x, int y) {
    const DrawingFit f = fitDrawingSize(boxWidth, boxHeight, x, y);
    platform::TwipsRect r{left, top, f.width, f.height};
    // The drawing is centred along the side it does not fill, and the other side keeps the box's
    // corner.
    if (f.centreVertically) r.top = top + boxHeight / 2 - f.height / 2;
    else r.left = left + boxWidth / 2 - f.width / 2;
    return r;
}
