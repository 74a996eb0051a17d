#pragma once
// How the program presents itself to the desktop: its name and its own icon on the main
// window, every child window and every message. No display name is set, because Qt
// would append it to every window title ("Duplicate Entry! — Brontavik").
#include <QIcon>

// The program's icon (a tank, drawn for this program).
QIcon programIcon();
// The name of the installed desktop entry, metainfo and icon (data/desktop/).
QString desktopEntryId();
// Sets the application name, the window icon, the desktop entry's name and the title of
// untitled messages.
void applyProgramIdentity();
