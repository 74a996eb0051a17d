#pragma once
// Writing a file whole or not at all. Every file the program writes (exports, the
// registry hives) goes through here: the content goes into a temporary file beside the
// target, every write is checked, the file is synced to disk and only then renamed over
// the target, so the target is either the complete new file or the earlier one as it
// was. A failure gives the system's own reason ("No space left on device").
//
// A target that exists and is not a regular file (a folder, a device, a named pipe) is
// refused and left alone; a symbolic link is followed to the file it names.
//
// Tests make writes fail through FileWriteFault, the way a full disk does.
#include <QByteArray>
#include <QString>

namespace platform {

struct FileWriteResult {
    bool ok = false;
    QString reason;  // empty when ok
    explicit operator bool() const { return ok; }
};

// The reason a path cannot take a file, or "" when it can: it does not exist yet or it
// is a regular file (symbolic links followed).
QString unwritableTargetReason(const QString& path);

FileWriteResult writeWholeFile(const QString& path, const QByteArray& data);

// Test seam: while one exists, each file written accepts `bytes` bytes and then every
// further write fails with `error` (ENOSPC unless told), as on a disk that is full.
class FileWriteFault {
public:
    explicit FileWriteFault(qint64 bytes, int error = 28 /* ENOSPC */);
    ~FileWriteFault();
    FileWriteFault(const FileWriteFault&) = delete;
    FileWriteFault& operator=(const FileWriteFault&) = delete;
};

}  // namespace platform
