#pragma once
// What start-up reads from the user file, apart from the start-up window: the first-run
// flag. The window hands in the connection it opened (and upgraded) for its one tick.
#include "platform/connection.h"

// tblFirstTime.FirstTime as a whole number; 2 when the table has no row. A Null throws
// Error 94, a text that is no number 13 and one beyond a 16-bit whole number 6.
int readFirstTimeFlag(platform::Connection& userDb);
