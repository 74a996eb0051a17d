#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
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
};
Fault g_fault;

QString systemReason(int error) {
    return qt_error_string(error);
}

FileWriteResult failed(const QString& reason) {
    return FileWriteResult{false, reason};
}

// The file a write lands in: a symbolic link is followed to its target.
QString resolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty()) return target;
        return info.symLinkTarget();  // a dangling link: write where it points
    }
    return info.absoluteFilePath();
}

// write(2) until everything is out; the test fault cuts it short as a full disk would.
bool writeAll(int fd, const char* data, qint64 size, qint64& written) {
    while (written < size) {
        qint64 chunk = size - written;
        if (g_fault.active) {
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
    const QByteArray native = QFile::encodeName(path);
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

}  // namespace

FileWriteResult writeWholeFile(const QString& path, const QByteArray& data) {
    if (const QString why = unwritableTargetReason(path); !why.isEmpty()) return failed(why);
    const QString target = resolvedTarget(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir()) return failed(systemReason(ENOENT));
    const QByteArray targetName = QFile::encodeName(targetInfo.fileName());

    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return failed(systemReason(errno));
    const auto closeDir = qScopeGuard([&] { ::close(dirFd); });

    // The new file lies in the target's folder, so that the rename stays on one file system.
    NewFile f;
    if (const int error = openNewFile(dirFd, f); error != 0) return failed(systemReason(error));
    const auto abandon = [&](int error) {
        f.discard();
        if (!f.name.isEmpty()) ::unlinkat(dirFd, f.name.constData(), 0);
        return failed(systemReason(error));
    };
    // A replaced file keeps its permissions.
    struct stat old {};
    const bool replacing = ::fstatat(dirFd, targetName.constData(), &old, 0) == 0;
    if (replacing && ::fchmod(f.fd, old.st_mode & 07777) != 0) return abandon(errno);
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
    if (::renameat(dirFd, f.name.constData(), dirFd, targetName.constData()) != 0) return abandon(errno);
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

}  // namespace platform
