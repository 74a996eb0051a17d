#pragma once
// Where the two database files are and how each procedure reaches them.
#include "platform/connection.h"

#include <QString>

inline QString UserFileName() { return QStringLiteral("brontavikuserdata.db"); }
inline QString CatalogFileName() { return QStringLiteral("brontaviksysdata.db"); }

// The description of the user file (name exactly "User") or of the catalog (any other
// name, read-only), in the folder of DatabaseDirectory (current user first, then the
// local machine), read anew at every call. No folder: an empty path, whose open fails.
platform::DbDescription dbConnection(const QString& name);
// The same for a given folder. The file is found there without regard to the case of
// its name; a folder without it gives the exact name, whose open then fails.
platform::DbDescription dbDescriptionIn(const QString& folder, const QString& name);

// The path of the file of that name in the folder, its name matched without regard
// to case ("" when there is none).
QString findFileNoCase(const QString& folder, const QString& fileName);

// Every apostrophe doubled. Statements bind their values, so this is only for texts
// that must look the way the program always wrote them.
QString SqlQuote(const QString& text);

// The configured database folder ("" when neither hive names one).
QString databaseDirectory();
