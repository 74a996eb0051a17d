#pragma once
// Reading a prior data file in a child process. libmdb can loop for good, crash or eat all
// memory on a damaged file (a file cut short makes it loop inside its catalog reading), and
// the program cannot mend the library, so it contains it: a small helper program of our
// own, brontavik-priorreader, reads the whole file with JetReader and writes every table's
// columns and rows to its standard output in a simple serialized form (writePriorSnapshot).
// The program runs it with limits of time, memory and output, keeps processing its events
// while it waits (no user input, so nothing starts underneath), and reads the result back
// into a TableReader that holds the rows in memory. A helper that runs out of time (the
// program's own watch or the processor-time limit the helper holds itself to), memory or
// output, crashes or breaks off is reported as a damaged file (kErrDbGeneric naming the
// file and why); the errors JetReader raises in the helper (not a Jet file, a damaged
// table) come back as they were raised.
#include "platform/priordata.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace platform {

// What the helper may use. The figures follow the bytes the file really holds on disk
// (a sparse file that claims 2 GB but holds 300 KB is a small file) and stay under a fixed
// ceiling for any file: a Jet file holds at most 2 GB, and the user waits under the
// hourglass meanwhile.
struct PriorReadLimits {
    qint64 milliseconds = 0;       // of processor time
    qint64 memoryBytes = 0;        // the helper's resident memory
    qint64 outputBytes = 0;        // its output, which this program holds; 0: as memoryBytes
    qint64 clockMilliseconds = 0;  // on the clock; 0: three times the processor time

    // Ten seconds of processor time and a second more per megabyte held, at most two
    // minutes; three times that on the clock, at most five minutes; 1 GB of memory and
    // 16 MB more per megabyte held, at most 2 GB; 64 MB of output and 4 MB more per
    // megabyte held, at most 512 MB.
    static PriorReadLimits forBytes(qint64 bytesHeld);
    static PriorReadLimits forFile(const QString& path);
};

// The bytes a file holds on disk: its allocated blocks, at most its size (0 when it
// cannot be read).
qint64 bytesHeldOnDisk(const QString& path);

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
