#pragma once
// The pictures the sizing windows show on their picture buttons: the calculator of the
// estimation utility and the rule of the metric entry.
#include <QIcon>

namespace sizing {

QIcon calculatorPicture();
QIcon metricPicture();

}  // namespace sizing
