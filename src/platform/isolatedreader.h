#pragma once
// Reading a prior data file in a child process. libmdb can loop for good, crash or eat all
// memory on a damaged file (a file cut short makes it loop inside its catalog reading), and
// the program cannot mend the library, so it contains it: a small helper program of our
// own, brontavik-priorreader, reads the whole file with JetReader and writes every table's
// columns and rows to its standard output in a simple serialized form (writePriorSnapshot).
// The program runs it with a time and a memory limit, keeps processing its events while it
// waits (no user input, so nothing starts underneath), and reads the result back into a
// TableReader that holds the rows in memory. A helper that runs out of time or memory,
// crashes or breaks off is reported as a damaged file (kErrDbGeneric naming the file); the
// errors JetReader raises in the helper (not a Jet file, a damaged table) come back as they
// were raised.
#include "platform/priordata.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace platform {

struct PriorReadLimits {
    qint64 milliseconds = 0;  // of processor time (and three times as long on the clock)
    qint64 memoryBytes = 0;   // resident memory, and the size of the result
    // What the program allows for a file: ten seconds and a gigabyte, and more for a
    // larger file (a second and 16 MB per megabyte).
    static PriorReadLimits forFile(const QString& path);
};

// The helper's part: reads the file with JetReader and writes the result to `out`.
// Errors of the reader go into the result; returns false only when `out` fails.
bool writePriorSnapshot(const QString& path, QIODevice& out);

// The program's part: reads the file through the helper within the limits. A missing
// file or folder throws kErrFileNotFound / kErrPathNotFound before the helper is started.
std::unique_ptr<TableReader> readPriorFileInChild(const QString& path, const PriorReadLimits& limits);

// A TableReaderFactory: readPriorFileInChild with the limits for the file.
std::unique_ptr<TableReader> openPriorFileInChild(const QString& path);

// The helper program: beside the running program (the build tree), else in the installed
// library folder. Tests may name another program ("" goes back to the default).
QString priorReaderProgram();
// The rule alone, for a program in the given folder.
QString priorReaderProgramFor(const QString& executableFolder);
void setPriorReaderProgram(const QString& program);

}  // namespace platform
