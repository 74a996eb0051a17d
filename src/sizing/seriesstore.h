#pragma once
// The series window's reads and writes, apart from the window: the series stored in a
// tank row, the sizing inputs of the row, the catalog's water expansion and the storing
// of the required volumes. Each call opens the file it needs for itself (the catalog
// read-only) and closes it again; every value is bound and a database failure throws
// platform::Error.
#include "sizing/requiredvolume.h"

#include <QString>
#include <optional>

namespace sizing {

// The series code (TankClass) stored in the tank row; empty without a row or a code.
QString storedSeriesCode(const QString& tankId);
// readSizingInputs on the user file.
std::optional<SizingInputs> loadSizingInputs(const QString& tankId);
// waterNetExpansion on the catalog.
std::optional<double> catalogWaterNetExpansion(double tMin, double tMax);
// storeRequiredVolumes on the user file; false when the row is gone.
bool saveRequiredVolumes(const QString& tankId, const QString& seriesCode, const SizingResult& result);

}  // namespace sizing
