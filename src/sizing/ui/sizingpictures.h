#pragma once
// The pictures the sizing windows show on their picture buttons and toolbars: the
// calculator of the estimation utility, the rule of the metric entry, the estimate modes,
// the pipe finder, and the building outline behind the building dimensions.
#include <QIcon>
#include <QPixmap>

namespace sizing {

QIcon calculatorPicture();
QIcon metricPicture();
QIcon buildingPicture();
QIcon boilerPicture();
QIcon chillerPicture();
QIcon componentsPicture();
QIcon itemizedPicture();
QIcon findPipePicture();
QIcon cancelPicture();
QIcon returnPicture();
// A building in perspective with height, width and depth marks, w x h pixels.
QPixmap buildingDrawing(int width, int height);

}  // namespace sizing
