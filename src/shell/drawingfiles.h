#pragma once
// Where a tank drawing's file is: the rule that the windows and the sheets share, so a
// catalog key can never lead out of the drawings folder.
#include <QString>

// The picture file of a drawing: Drawings/<key>.<ext> in the program folder. Empty when
// the key or the extension would leave the drawings folder (a path separator or "..").
QString tankDrawingFile(const QString& drawingKey, const QString& ext);
