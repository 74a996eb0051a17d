#pragma once
// The unit tags of one job tank in tblJobData: read for the tags window, and written
// back field by field, so that a tag the user left alone keeps its stored text.
#include "selection/unittagrules.h"

#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace selection {

struct StoredUnitTags {
    QString jobId;                            // the job the tank belongs to
    int qty = 0;                              // a Null quantity counts as no unit
    std::array<QVariant, kTaggedUnits> tags;  // TagID01 .. TagID10 as stored (Null kept)
};

// Nothing when the tank has no row. Throws platform::Error on a database failure.
std::optional<StoredUnitTags> readUnitTags(const QString& tankId);

// Writes the given units' tags (unit -> stored text) into that tank's row and no other
// field; false when the tank has no row. Nothing to write writes nothing. Throws
// platform::Error on a database failure.
bool writeUnitTags(const QString& tankId, const QMap<int, QString>& tags);

}  // namespace selection
