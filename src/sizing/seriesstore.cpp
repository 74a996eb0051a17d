/*
 * Opens the User or Sys connection for one call each and hands it to the functions of
 * requiredvolume or to one query, so the window never holds a connection.
 */
#include "sizing/seriesstore.h"

#include "platform/connection.h"
#include "shell/database.h"

namespace sizing {

QString storedSeriesCode(const QString& tankId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const auto row = cn.first(QStringLiteral("SELECT TankClass FROM tblJobData WHERE TankID = ?"), {tankId});
    // A tank with no row gives an empty text.
    return row ? platform::textOf(*row, QStringLiteral("TankClass")) : QString();
}

std::optional<SizingInputs> loadSizingInputs(const QString& tankId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    return readSizingInputs(cn, tankId);
}

std::optional<double> catalogWaterNetExpansion(double tMin, double tMax) {
    platform::Connection catalog(dbConnection(QStringLiteral("Sys")));
    return waterNetExpansion(catalog, tMin, tMax);
}

bool saveRequiredVolumes(const QString& tankId, const QString& seriesCode, const SizingResult& result) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    return storeRequiredVolumes(cn, tankId, seriesCode, result);
}

}  // namespace sizing
