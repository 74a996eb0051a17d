#pragma once
// The program folder: the drawings, demo and help pages, the shipped database files and
// the installer's hand-off files lie here. It is the folder beside the program when the
// shipped catalog lies there (the build tree, or a program copied with its files), and
// otherwise the installed data folder (bin/../share/brontavik), so the same program runs
// from the build tree and installed. Tests point it elsewhere with setProgramFolder.
#include <QString>

namespace platform {
QString programFolder();
void setProgramFolder(const QString& folder);

// The program folder of a program that lies in executableFolder.
QString programFolderFor(const QString& executableFolder);
}  // namespace platform
