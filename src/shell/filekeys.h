#pragma once
// Whether two texts are one key of the user file: a job ID, a tank ID, an engineer's or a
// contractor's name. The file's text columns compare with SQLite's NOCASE: the letters A to
// Z are the same in either case, every other character only as itself ("école" and "ÉCOLE"
// are two jobs, and so are "straße" and "STRASSE"), in every language of the user's
// (the Turkish capital I is the small i here, as in the file). Every place that asks
// whether two IDs or names are one asks this, so a window, a list and the file agree: the
// file refuses a second row of one key, and a deletion takes the rows of that key only.
#include <QString>

bool sameKey(const QString& a, const QString& b);
