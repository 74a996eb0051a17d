#pragma once
// The pictures the sizing windows show on their picture buttons: the calculator of the
// estimation utility and the rule of the metric entry; and the pipe of the shock
// arrestor conditions, drawn at the size of its box.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace sizing {

QIcon calculatorPicture();
QIcon metricPicture();
QPixmap pipePicture(QSize size);

}  // namespace sizing
