#pragma once
// The installer's part on first start: when neither hive names a database folder,
// make a per-user data folder, copy the empty user file and the catalog from the
// program folder into it and record it as DatabaseDirectory. A later start keeps the
// user's data and refreshes only the catalog: when the program ships a newer one, and
// whatever the dates when the copy is damaged or lacks a table of the shipped one. The
// damage check reads the whole copy, so it runs only when the copy changed (size or times)
// since its last good check.
#include <QString>

// The user's data folder: brontavik in the XDG data folder, or brontavik-data there when
// brontavik is the program folder itself (a program installed under ~/.local).
QString defaultDataFolder();
// Returns the folder now in use ("" when nothing could be set up).
QString provisionDataFolder(const QString& dataFolder = defaultDataFolder());
