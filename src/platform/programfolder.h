#pragma once
#include <QString>

namespace platform {
// The folder of the installed program: its drawings, demo and help pages and the
// shipped database files lie here. Tests point it at the build's output folder.
QString programFolder();
void setProgramFolder(const QString& folder);
}  // namespace platform
