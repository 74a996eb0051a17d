#pragma once
// The start-up's checks, without its windows (the first-run flag is read by the start-up
// store, shell/startupstore.h): which errors mean that the user file cannot be used where it is configured, and whether a
// folder chosen in the database-path window holds a user file that opens.
#include "platform/connection.h"
#include "shell/startupstore.h"

// Whether an error of the start-up's database step means that the user file cannot be
// used where it is configured (missing, not a database, unreadable): then the
// database-path window opens instead of the error window.
bool isUserFileFailure(const platform::Error& e);

// The folder that the database-path window stores for the text of txtPath (a path to
// the user file, its name in any letter case, or a folder), or the reason it is refused.
struct DatabasePathCheck {
    QString folder;
    QString message;  // empty when the folder holds a user file that opens
    bool ok() const { return message.isEmpty(); }
};
DatabasePathCheck checkDatabasePath(const QString& path);

// Why the catalog of the database folder cannot be used (missing, not a database, a table
// missing, locked), in words for the user, or "" when it opens. Start-up says so once and
// goes on: the user's jobs stay at hand, and each later step that needs the catalog names
// the file again.
QString catalogProblem();

// The user file's name as the start-up windows show it.
QString shownUserFileName();
