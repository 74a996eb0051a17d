#pragma once
// The window-free part of the window services: the version text of the title and the
// status bar, where a child window goes in the main window, and how a drawing is fitted
// into its box. All in twips, so that tests check them without widgets.
#include "platform/geometry.h"

#include <QPointF>
#include <QString>

// "Tolmere Company Brontavik Version " & major & "." & minor
QString VersionText();

// Where CenterInMainWindow puts a child window, in twips within the main window's client
// area: on half the main window's outer width, and in the middle of the area above the
// status bar unless the window is at least that tall (then at the top).
QPointF centeredChildPosition(double mainOuterWidth, double statusBarTop, double width, double height);

// The picture's size when a drawing of proportions x : y is fitted into a box w x h
// (twips), and along which side it is then centred.
struct DrawingFit {
    double width = 0;
    double height = 0;
    bool centreVertically = false;  // full width: moved down; otherwise full height: moved right
};
DrawingFit fitDrawingSize(double boxWidth, double boxHeight, int x, int y);
// The whole placement, the box's corner at (left, top).
platform::TwipsRect fitDrawing(double left, double top, double boxWidth, double boxHeight, int x, int y);
