/*
 * Looks up one drawing key in the catalog's tblTankDrawMaster and gives back its proportions and
 * picture extension, or nothing when no row matches.
 */
#include "shell/tankdrawingstore.h"

#include "platform/connection.h"
#include "shell/database.h"

std::optional<TankDrawingEntry> findTankDrawing(const QString& drawingKey) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    // Only the first row returned is used.
    const auto row = cn.first(QStringLiteral("SELECT * FROM tblTankDrawMaster WHERE TankDraw = ?"), {drawingKey});
    if (!row) return std::nullopt;
    return TankDrawingEntry{platform::numberOf(*row, QStringLiteral("X")),
                            platform::numberOf(*row, QStringLiteral("Y")),
                            platform::textOf(*row, QStringLiteral("Ext"))};
}
