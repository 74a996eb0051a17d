#pragma once
// Controls the sizing windows build alike, placed in twips.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace sizing {

// A label; bold ones are the 14.25 pt headings.
QLabel* sizingLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
                    double height, bool heading = false);
// A right-aligned entry box of the standard size.
QLineEdit* sizingBox(QWidget* parent, const char* name, const QString& toolTip, double left, double top);
QPushButton* sizingButton(QWidget* parent, const char* name, const QString& caption, double left, double top);

enum class PictureKind { Calculator, Metric };
// A picture that acts as a button: it takes no focus.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& toolTip, PictureKind kind,
                           double left, double top);

}  // namespace sizing
