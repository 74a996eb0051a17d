#pragma once
// What the results window of a shock arrestor tank shows: the water hammer figures and
// the entered conditions of the tank row, the leak load and pump start-up delay of the
// chosen option, and the chosen model's data and drawing key. Boxes start empty: a box
// that no row fills, or whose field is Null, shows nothing. No window here.
#include "selection/resultsview.h"

namespace selection {

// The boxes of the shock arrestor results window, in the order they are filled.
const QStringList& resultZQTBoxes();

// "1,250" and an inch mark; "30" a space and an inch mark for the diameter. Empty for Null.
QString inchesText(const QVariant& value, bool spaceBeforeMark);

// The texts from rows already read (either may be missing).
ResultsView resultZQTView(const std::optional<QSqlRecord>& tank, const std::optional<QSqlRecord>& model,
                          const std::optional<QString>& jobId);

// Reads the tank row of the tank ID (none when tankId is missing) and its model from the
// catalog. A database failure throws platform::Error.
ResultsView loadResultZQTView(const std::optional<QString>& tankId, const std::optional<QString>& jobId);

}  // namespace selection
