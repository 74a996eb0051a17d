#pragma once
// The estimators' one read: the catalog's figures of a pipe size (tblPipeMaster). The
// catalog opens read-only for the call, the size is bound, and a database failure
// throws platform::Error.
#include "sizing/estimates.h"

namespace sizing {

// The inside diameter and the TransArea figure of the size; nothing when the catalog
// does not list it (or lists it without its figures).
std::optional<PipeFigures> catalogPipeFigures(const QString& size);

}  // namespace sizing
