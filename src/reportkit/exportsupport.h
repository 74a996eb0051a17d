#pragma once
// What the export filters share: writing a file all or nothing, and reading the texts
// and pictures of the display lists.
#include "reportkit/document.h"

#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>

namespace reportkit::exportsupport {

// Throws platform::Error 76 when the file's folder does not exist.
void checkFolder(const QString& fileName);
[[noreturn]] void throwWriteError(const QString& fileName, const QString& reason);

// Opens a QSaveFile for writing (the file appears only at commit); throws on failure.
void openForWriting(QSaveFile& file);
// Puts the written file in place; throws (and leaves the old file) when anything failed.
void commit(QSaveFile& file);
// The whole content written at once.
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
