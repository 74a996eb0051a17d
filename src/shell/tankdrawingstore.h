#pragma once
// The catalog's entry for a tank drawing (tblTankDrawMaster): its proportions and the
// extension of its picture file, read apart from the windows that show the drawing.
#include <QString>
#include <optional>

// X and Y are the drawing's proportions, Ext the picture file's extension; a field that
// is Null reads as 0 or empty.
struct TankDrawingEntry {
    double x = 0;
    double y = 0;
    QString ext;
};

// The entry of the drawing key (bound, matched without regard to case), or nothing.
// Opens the catalog read-only for the call; a database failure throws platform::Error.
std::optional<TankDrawingEntry> findTankDrawing(const QString& drawingKey);
