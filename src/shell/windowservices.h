#pragma once
// Services every child window of the main window uses: placing itself, resetting the
// status text, the fixed dialog frame, and loading a scaled tank drawing. The geometry
// is worked out in twips by plain functions so that it can be checked without widgets.
#include "platform/ui/form.h"
#include "platform/geometry.h"

#include <QPointF>
#include <QString>

class QLabel;
class QObject;

// "Tolmere Company Brontavik Version " & major & "." & minor
QString VersionText();

// Where CenterInMainWindow puts a child window, in twips within the main window's client
// area: on half the main window's outer width, and in the middle of the area above the
// status bar unless the window is at least that tall (then at the top).
QPointF centeredChildPosition(double mainOuterWidth, double statusBarTop, double width, double height);
// Places a child window that way; a step that fails is skipped.
void CenterInMainWindow(platform::Form& form);

// Panel 1 of the main window's status bar gets the version text (the main window is
// loaded first when it is not).
void SetStatusBarText();

// The windows' resize handlers call it; it has nothing to do.
void FormResize(QObject* first = nullptr, QObject* second = nullptr, const QString& text = QString());

// A fixed dialog frame for a child window: no minimise or maximise box, not resizable
// (call after the window's size is set).
void setFixedDialogFrame(platform::Form& form);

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

// The picture file of a drawing: Drawings/<key>.<ext> in the program folder. Empty when
// the key or the extension would leave the drawings folder (a path separator or "..").
QString tankDrawingFile(const QString& drawingKey, const QString& ext);

// Looks the drawing key up in tblTankDrawMaster, loads Drawings/<key>.<Ext> from the
// program folder into the picture and fits it into the box of boxWidth x boxHeight twips
// whose corner is the picture's present position. True on success, with path set to the
// file. No row (or a drawing without proportions, or a key or extension that would
// leave the drawings folder): a beep and false, the picture unchanged. A picture that
// cannot be loaded: the error window says so and the result is false.
bool LoadTankDrawing(QLabel* picture, int boxWidth, int boxHeight, const QString& drawingKey, QString& path);
