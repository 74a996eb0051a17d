#pragma once
// What the running copy does when a second start knocks (shell/singleinstance.h): its
// main window, or while it starts its start-up window, comes to the front.

void bringMainWindowToFront();
