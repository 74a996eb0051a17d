#pragma once
// What the two metric entry dialogs share: the check of their boxes and their pictures.
// Each follows the opening of the window it writes into (shell/ui/targetwindow.h).
#include "sizing/metricentryrules.h"
#include "shell/ui/targetwindow.h"

#include <QIcon>
#include <QString>

class QLineEdit;
class QWidget;

namespace platform {
class Form;
}

namespace sizing {

// Makes a box of a metric dialog select its text on entry and checks it when it is left
// (checkMetricEntry: an empty box stays empty).
void setMetricBox(platform::Form& form, QLineEdit* box, MetricQuantity quantity);

// The picture of the dialogs' OK button and of the pipe size picker's button.
QIcon okPicture();
QIcon pipePicture();

}  // namespace sizing
