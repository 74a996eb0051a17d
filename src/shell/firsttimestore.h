#pragma once
// The first-run window's reads and writes: the two flags of tblFirstTime, whether the user
// file already holds a ZIP code, and the catalog's representative for a ZIP code. Every
// value bound; a database failure throws platform::Error.
#include "jobs/usersetuprules.h"

#include <QString>
#include <optional>

namespace shell {

// tblFirstTime.Convert of the first row; 0 when there is no row or it is Null.
int convertFlag();
// Sets Convert of the first row to 1 (no row: nothing to set).
void writeConvertDone();
// Writes FirstTime of the first row (1 ticked, 0 clear); throws when the table has no row.
void writeFirstTime(bool dontShowAgain);
// True when tblUser has no row or the first row's ZIP code is empty or Null.
bool needsPostalCode();
// The catalog's representative for the ZIP code (Null fields as empty), or nothing.
std::optional<jobs::Representative> lookupRepresentative(const QString& zip);

}  // namespace shell
