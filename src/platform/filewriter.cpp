#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Fault {
    bool active = false;
    qint64 bytes = 0;
    int error = ENOSPC;
    std::function<void()> atCut;
    bool alsoPuttingBack = false;
};
Fault g_fault;

QString systemReason(int error) {
    return qt_error_string(error);
}

FileWriteResult failed(const QString& reason) {
    return FileWriteResult{false, reason};
}

// The file a write lands in, as its folder and its name in that folder: a symbolic link is
// followed to the file it names, link by link, and a dangling one to where it points. A link
// is followed only where the kernel's protection of shared folders (fs.protected_symlinks)
// would follow it, whatever the kernel is set to: in a folder that everyone may write to and
// that has the sticky bit (as /tmp), only a link of this user's or of the folder's owner.
// Another user's link there may have been laid to make this process write over a file of its
// own; it is refused. The folders on the way are the kernel's to resolve when they are opened.
struct Target {
    QString folder;
    QByteArray name;
    QString refusal;  // why the path is not followed; empty when it is
};

Target resolvedTarget(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash <= 0 ? QStringLiteral("/") : current.left(slash);
        const QByteArray name = QFile::encodeName(current.mid(slash + 1));
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return {folder, name, {}};
        struct stat dir {};
        if (::stat(QFile::encodeName(folder).constData(), &dir) != 0) return {{}, {}, systemReason(errno)};
        const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return {{},
                    {},
                    QStringLiteral("it is a symbolic link of another user in a folder that everyone may write to, "
                                   "and such a link is not followed")};
        QByteArray to(qsizetype(link.st_size > 0 ? link.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(current).constData(), to.data(), size_t(to.size()));
        if (n < 0) return {{}, {}, systemReason(errno)};
        if (n >= to.size()) return {{}, {}, systemReason(ENAMETOOLONG)};  // changed while read
        const QString points = QFile::decodeName(to.left(n));
        // A relative link names a file from the link's own folder, as the kernel reads it.
        current = points.startsWith(QLatin1Char('/')) ? points : folder + QLatin1Char('/') + points;
    }
    return {{}, {}, systemReason(ELOOP)};
}

// What a write is: new content, or earlier content put back into the blocks it had, which a
// full disk does not refuse (a failing one may).
enum class Writing { NewContent, PutBack };

// write(2) until everything is out; the test fault cuts it short as a full disk would.
bool writeAll(int fd, const char* data, qint64 size, qint64& written, Writing what = Writing::NewContent) {
    while (written < size) {
        qint64 chunk = size - written;
        if (g_fault.active && (what == Writing::NewContent || g_fault.alsoPuttingBack)) {
            const qint64 room = g_fault.bytes - written;
            if (room <= 0) {
                if (g_fault.atCut) g_fault.atCut();
                errno = g_fault.error;
                return false;
            }
            chunk = std::min(chunk, room);
        }
        const ssize_t n = ::write(fd, data + written, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

}  // namespace

QString unwritableTargetReason(const QString& path) {
    if (path.trimmed().isEmpty()) return QStringLiteral("no file name was given");
    const Target target = resolvedTarget(path);
    if (!target.refusal.isEmpty()) return target.refusal;
    const QByteArray native = QFile::encodeName(target.folder) + '/' + target.name;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return QString();  // not there yet (or a dangling link)
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file (a device or a named pipe)");
    // A write-protected file is kept, as the rename would otherwise go over it. A file
    // without any write permission counts as protected also for root, who may write
    // anything; the immutable flag and a read-only file system show in access().
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return QStringLiteral("it is write-protected");
    if (::access(native.constData(), W_OK) != 0) {
        if (errno == EROFS) return systemReason(EROFS);
        if (errno == EACCES || errno == EPERM) return QStringLiteral("it is write-protected");
    }
    return QString();
}

namespace {

// A short hidden name beside the target, free at the time of asking. It fits in every
// folder whatever the length of the target's own name.
QByteArray shortTemporaryName() {
    return QStringLiteral(".bvk%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toLatin1();
}

// The new content's file: unnamed (O_TMPFILE) where the file system allows it, so that a
// crash while writing leaves nothing behind; otherwise under a short temporary name.
struct NewFile {
    int fd = -1;
    QByteArray name;  // empty while the file has no name

    ~NewFile() { discard(); }
    void discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

int openNewFile(int dirFd, NewFile& f) {
    f.fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (f.fd >= 0) return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        f.name = shortTemporaryName();
        f.fd = ::openat(dirFd, f.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd >= 0) return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    f.name.clear();
    return error;
}

// Gives the unnamed file the name `name` in the folder; fails with EEXIST when taken.
int linkUnnamed(int fd, int dirFd, const QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    // No /proc: the same by the descriptor itself (allowed to privileged processes).
    if (::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH) == 0) return 0;
    return errno;
}

// The new file takes the old one's owner and group where this process may give them
// (root may; a user may give a group he belongs to), then its mode, which a change of
// owner may have cut.
int keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// Reads the first `size` bytes of the file; 0, or the reason they could not all be read.
int readHead(int fd, QByteArray& into, qint64 size) {
    into.resize(qsizetype(size));
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into.data() + got, size_t(size - got), off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // shorter than it was a moment ago
        got += n;
    }
    return 0;
}

FileWriteResult mayBeDamaged(int error, const char* what) {
    return failed(QStringLiteral("%1; %2, so the file may be damaged").arg(systemReason(error), QLatin1String(what)));
}

// Replaces the content of the file itself, for a folder that takes no new file (nor the
// rename over a file of another user, in a folder with the sticky bit) while the file
// may be written: the owner, group and mode stay as they are. The content is complete
// before a byte is written, and the part of the earlier content it goes over is kept
// first: a write that fails puts it back, and what lies beyond the new content's end is
// cut off only once the new content is on disk. A file whose content cannot be kept (one
// the user may write but not read) is refused and left alone.
FileWriteResult writeInPlace(int dirFd, const QByteArray& name, const QByteArray& data) {
    const int fd = ::openat(dirFd, name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES && ::faccessat(dirFd, name.constData(), W_OK, AT_EACCESS) == 0)
        return failed(
            QStringLiteral("the folder takes no new file, and the file itself may not be read, so its "
                           "content could not be put back should the write fail"));
    if (fd < 0) return failed(systemReason(errno));
    const auto closeFile = qScopeGuard([&] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(systemReason(errno));
    if (!S_ISREG(st.st_mode)) return failed(QStringLiteral("it is not a regular file (a device or a named pipe)"));

    QByteArray earlier;  // what the new content goes over: never more than the new content
    if (const int error = readHead(fd, earlier, std::min<qint64>(st.st_size, data.size())); error != 0)
        return failed(QStringLiteral("the file's content could not be read to keep it (%1)").arg(systemReason(error)));

    qint64 written = 0;
    int error = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, data.constData(), data.size(), written) || ::fsync(fd) != 0) {
        error = errno;
    } else if (st.st_size > data.size()) {
        // The new content is on disk: only now does the rest of the earlier one go.
        if (::ftruncate(fd, off_t(data.size())) != 0)
            error = errno;
        else if (::fsync(fd) != 0)
            return mayBeDamaged(errno, "the rest of the earlier content is cut off");
    }
    if (error == 0) return FileWriteResult{true, QString()};

    qint64 back = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, earlier.constData(), earlier.size(), back, Writing::PutBack) ||
        ::ftruncate(fd, st.st_size) != 0 || ::fsync(fd) != 0)
        return mayBeDamaged(error, "the earlier content could not be put back");
    return failed(systemReason(error));
}

}  // namespace

FileWriteResult writeWholeFile(const QString& path, const QByteArray& data) {
    if (const QString why = unwritableTargetReason(path); !why.isEmpty()) return failed(why);
    const Target target = resolvedTarget(path);
    if (!target.refusal.isEmpty()) return failed(target.refusal);
    const QString& folder = target.folder;
    if (!QFileInfo(folder).isDir()) return failed(systemReason(ENOENT));
    const QByteArray& targetName = target.name;

    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return failed(systemReason(errno));
    const auto closeDir = qScopeGuard([&] { ::close(dirFd); });

    struct stat old {};
    const bool replacing = ::fstatat(dirFd, targetName.constData(), &old, 0) == 0;
    // The new file lies in the target's folder, so that the rename stays on one file system.
    NewFile f;
    if (const int error = openNewFile(dirFd, f); error != 0) {
        // A folder the user may not write to still holds files the user may: such a file
        // is written in place.
        if (replacing && (error == EACCES || error == EPERM)) return writeInPlace(dirFd, targetName, data);
        return failed(systemReason(error));
    }
    const auto abandon = [&](int error) {
        f.discard();
        if (!f.name.isEmpty()) ::unlinkat(dirFd, f.name.constData(), 0);
        return failed(systemReason(error));
    };
    // A replaced file keeps its owner, group and permissions.
    if (replacing) {
        if (const int error = keepOwnerAndMode(f.fd, old); error != 0) return abandon(error);
    }
    qint64 written = 0;
    if (!writeAll(f.fd, data.constData(), data.size(), written)) return abandon(errno);
    if (::fsync(f.fd) != 0) return abandon(errno);

    if (f.name.isEmpty()) {
        // Complete and on disk: a new target takes the name at once; an existing one is
        // replaced by a rename from a short name, which is taken only now.
        if (!replacing) {
            const int error = linkUnnamed(f.fd, dirFd, targetName);
            if (error == 0) {
                f.discard();
                ::fsync(dirFd);
                return FileWriteResult{true, QString()};
            }
            if (error != EEXIST) return abandon(error);
        }
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            f.name = shortTemporaryName();
            error = linkUnnamed(f.fd, dirFd, f.name);
        }
        if (error != 0) {
            f.name.clear();
            return abandon(error);
        }
    }
    if (::close(f.fd) != 0) {
        f.fd = -1;
        return abandon(errno);
    }
    f.fd = -1;
    if (::renameat(dirFd, f.name.constData(), dirFd, targetName.constData()) != 0) {
        const int error = errno;
        // A folder with the sticky bit lets only a file's owner replace it.
        if (replacing && (error == EPERM || error == EACCES)) {
            abandon(error);
            return writeInPlace(dirFd, targetName, data);
        }
        return abandon(error);
    }
    // The rename itself reaches the disk with the folder.
    ::fsync(dirFd);
    return FileWriteResult{true, QString()};
}

FileWriteFault::FileWriteFault(qint64 bytes, int error, std::function<void()> atCut) {
    g_fault = Fault{true, bytes, error, std::move(atCut)};
}
FileWriteFault::~FileWriteFault() {
    g_fault = Fault{};
}
void FileWriteFault::alsoWhenPuttingBack() {
    g_fault.alsoPuttingBack = true;
}

}  // namespace platform
