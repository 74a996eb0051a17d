#pragma once
// What the export filters share: writing a file all or nothing, and reading the texts
// and pictures of the display lists.
#include "reportkit/document.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace reportkit::exportsupport {

// Throws platform::Error 76 when the file's folder does not exist, 75 when the name is
// empty or names something other than a regular file (a folder, a device, a pipe).
void checkFolder(const QString& fileName);
[[noreturn]] void throwWriteError(const QString& fileName, const QString& reason);

// The whole content written at once through platform::writeWholeFile: the file is the
// new one in full or the earlier one untouched; throws 75 with the system's reason.
void writeFile(const QString& fileName, const QByteArray& data);

// Items that show text: labels, fields and check boxes.
bool isTextItem(const DisplayItem& d);
// The text as it shows on the page: its laid-out lines (cut lines left out) joined by "\n".
QString visibleText(const DisplayItem& d);

// The item's frame as drawn (picture cut to it, border included), as a picture at dpi.
QImage renderItem(const DisplayItem& d, double dpi);
QByteArray pngBytes(const QImage& image);

// A page size or position in points (twips / 20), as short text: "612", "37.5".
QString points(double twips);

}  // namespace reportkit::exportsupport
