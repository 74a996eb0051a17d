#pragma once
// Writing a file whole or not at all, as far as the folder allows. Every file the program
// writes (exports, the registry hives) goes through here: the content goes into a new file
// in the target's folder, every write is checked, the file is synced to disk and only then
// put in the target's place, so the target is either the complete new file or the earlier
// one as it was. The new file has no name while it is written (O_TMPFILE), so a crash
// leaves no partial file behind; where the file system cannot do that, it has a short
// hidden name that is removed on failure. Names added beside the target are short, so
// every name the file system takes can be written. A failure gives the system's own reason
// ("No space left on device").
//
// A replaced file keeps its owner, group and mode only where this process may give them:
// root writing over another user's file leaves it that user's, but a user replacing
// another user's file (in a folder the user may write to) makes it the user's own, with
// its mode kept. Where the folder takes no new file (a shared folder the user may not
// write to, or one with the sticky bit that lets only the owner replace a file) but the
// file itself may be written, its content is replaced in place, from the complete new
// content, and the file stays whose it was. That write has no earlier file to fall back
// on: one that fails puts the earlier content back, and says the file may be damaged where
// that fails too, but a crash or power loss in the middle of it can leave a file that is
// neither the earlier one nor the new one. A file whose content cannot be kept so (the
// user may write it but not read it) is refused there.
//
// A target that exists and is not a regular file (a folder, a device, a named pipe) or is
// write-protected (no write permission, the immutable flag, a read-only file system) is
// refused and left alone. A symbolic link is followed to the file it names only where the
// kernel's protection of shared folders would follow it: in a folder with the sticky bit
// that everyone may write to (as /tmp), a link that another user made (who owns neither
// this process nor the folder) is refused, so no one can lay a link there that makes this
// process, root above all, write over a file of its own.
//
// Tests make writes fail through FileWriteFault, the way a full disk does.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

struct FileWriteResult {
    bool ok = false;
    QString reason;  // empty when ok
    explicit operator bool() const { return ok; }
};

// The reason a path cannot take a file, or "" when it can: it does not exist yet or it
// is a regular file that is not write-protected (symbolic links followed where they may be).
QString unwritableTargetReason(const QString& path);

FileWriteResult writeWholeFile(const QString& path, const QByteArray& data);

// Test seam: while one exists, each file written accepts `bytes` bytes and then every
// further write fails with `error` (ENOSPC unless told), as on a disk that is full.
// `atCut`, when given, runs at the moment the write is cut, while the half-written file
// is still open: what the folder holds then is what a crash at that moment would leave.
// Putting a file's earlier content back after a failed write in place goes through, as on
// a full disk (those blocks are the file's already), unless alsoWhenPuttingBack() is called.
class FileWriteFault {
public:
    explicit FileWriteFault(qint64 bytes, int error = 28 /* ENOSPC */, std::function<void()> atCut = {});
    ~FileWriteFault();
    // The putting back fails the same way, as on a failing disk.
    void alsoWhenPuttingBack();
    FileWriteFault(const FileWriteFault&) = delete;
    FileWriteFault& operator=(const FileWriteFault&) = delete;
};

}  // namespace platform
