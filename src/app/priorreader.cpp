// brontavik-priorreader: reads a prior version's data file and writes its tables to the
// standard output for the program (platform/isolatedreader.h), which runs it as a child
// process with a time and a memory limit, so that a damaged file that makes the reading
// library loop, crash or eat memory ends here and not in the program.
#include "platform/isolatedreader.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: brontavik-priorreader FILE\n", stderr);
        return 2;
    }
    // The library prints its own notes on the standard output: they go to the error output,
    // and the result to the pipe the program reads.
    const int result = ::dup(STDOUT_FILENO);
    if (result < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 3;
    QFile out;
    if (!out.open(result, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return 3;
    if (!platform::writePriorSnapshot(QFile::decodeName(argv[1]), out)) return 4;
    return out.flush() ? 0 : 4;
}
