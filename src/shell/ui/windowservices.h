#pragma once
// Services every child window of the main window uses: placing itself, resetting the
// status text, the fixed dialog frame, and loading a scaled tank drawing. The geometry
// is worked out in twips by the plain functions of shell/windowgeometry.h, the drawing's
// file by shell/drawingfiles.h, so that both can be checked without widgets.
#include "platform/ui/form.h"
#include "platform/geometry.h"
#include "shell/drawingfiles.h"
#include "shell/windowgeometry.h"

#include <QString>

class QLabel;
class QObject;

// Places a child window as centeredChildPosition says; a step that fails is skipped.
void CenterInMainWindow(platform::Form& form);

// Panel 1 of the main window's status bar gets the version text (the main window is
// loaded first when it is not).
void SetStatusBarText();

// The windows' resize handlers call it with the controls that follow the window's edges:
// "BottomRight" keeps a control at its distance from the right and the bottom edge,
// "BottomLeft" at its distance from the bottom edge (its left stays). The distances are
// those of the window's first resize in the normal state, which is its size at Load;
// until then, and for any other anchor text, nothing moves.
void FormResize(QObject* first = nullptr, QObject* second = nullptr, const QString& text = QString());

// A fixed dialog frame for a child window: a close box but no minimise or maximise box,
// not resizable (call after the window's size is set).
void setFixedDialogFrame(platform::Form& form);

// Opens a window of its own (browser, demonstration) maximised as the desktop maximises
// windows, with its title bar and close box on the screen. Its normal place has the
// frame's corner at the screen's free area and the area's size, which is the whole screen
// where no window manager draws frames. The window stays maximised when its native window
// is made again (the page view does so when it first draws).
void showMaximisedOnScreen(QWidget& window);

// Looks the drawing key up in tblTankDrawMaster, loads Drawings/<key>.<Ext> from the
// program folder into the picture and fits it into the box of boxWidth x boxHeight twips
// whose corner is the picture's present position. True on success, with path set to the
// file. No row (or a drawing without proportions, or a key or extension that would
// leave the drawings folder): a beep and false, the picture unchanged. A picture that
// cannot be loaded: the error window says so and the result is false.
bool LoadTankDrawing(QLabel* picture, int boxWidth, int boxHeight, const QString& drawingKey, QString& path);
