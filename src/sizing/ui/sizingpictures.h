#pragma once
// The pictures the sizing windows show on their picture buttons and toolbars: the
// calculator of the estimation utility, the rule of the metric entry, the estimate modes,
// the pipe finder, the building outline behind the building dimensions, and the pipe of the
// shock arrestor conditions, drawn at the size of its box.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace sizing {

QIcon calculatorPicture();
QIcon metricPicture();
QPixmap pipePicture(QSize size);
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
