#pragma once
// Storing the option the user picked in the job tank row.
#include "selection/catalogsearch.h"

namespace selection {

// Writes Qty and ModelNo (and, for a shock arrestor search, the leak load and pump
// start-up delay as the list shows them) into the tblJobData row of the tank ID.
// False when that row does not exist (nothing is written); a database failure throws.
bool storeOption(const QString& tankId, const OptionRow& option, bool shockArrestor);

}  // namespace selection
