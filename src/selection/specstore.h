#pragma once
// The reads of the two specification windows: a submittal code's tblSpecMaster row, and
// the finished text of a stored job tank (its quantity and model, the model's catalog
// figures, the user's representative and the model's typical text, filled in).
#include "selection/spectext.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

namespace selection {

// The first tblSpecMaster row of the code; nothing when there is none. Throws
// platform::Error on a database failure.
std::optional<SpecRow> readSpecRow(const QString& submittal);

// What the tank's text is made of, read from both files.
struct TankSpecSource {
    std::optional<QSqlRecord> tank;   // the tblJobData row
    std::optional<QSqlRecord> model;  // its tblModelMaster row
    QString representative;           // company name, the bare RepID, or ""
    std::optional<SpecRow> spec;      // the model's typical text
};
TankSpecSource readTankSpecSource(const QString& tankId);
// The model stored with the tank ("" for none, or when there is no such row), from the
// row read.
QString modelOf(const TankSpecSource& source);

// The placeholder values of a tank: Null fields, a missing tank or model, and an empty
// connection size all give empty texts. The connection size becomes fraction text.
PlaceholderValues tankPlaceholderValues(const TankSpecSource& source);
// The tank's specification text: the filled body, line feed + carriage return, the
// filled last line; just that pair when the model has no text.
QString tankSpecificationText(const TankSpecSource& source);
// Both steps for a tank ID. Throws platform::Error on a database failure.
QString tankSpecificationText(const QString& tankId);

}  // namespace selection
