#pragma once
// What the report choice reads from the two database files, apart from the windows it
// serves: the report that belongs to a catalog model and the model stored for a tank.
// Each call opens the file it needs and binds its values; a database failure throws
// platform::Error.
#include <QString>

// tblModelMaster.Submittal of the model, then tblSpecMaster.Report of that code; ""
// when the model, its code (Null or empty) or the code's row is missing.
QString reportOfModel(const QString& modelNo);
// tblJobData.ModelNo of the tank; "" without a row or a model.
QString storedModelNo(const QString& tankId);
