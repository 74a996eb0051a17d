#pragma once
// The catalog's pipe sizes (tblPipeMaster), read apart from the checks and windows that
// take a pipe size.
#include <QString>

// Whether the size is in the catalog's list: the metric list for the unit "Metric", the
// inch list for any other. The size is bound; the catalog opens read-only for the call
// and a database failure throws platform::Error.
bool pipeSizeOnFile(const QString& size, const QString& unit);
