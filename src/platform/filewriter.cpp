#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    if (S_ISREG(st.st_mode)) return QString();
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file (a device or a named pipe)");
}

FileWriteResult writeWholeFile(const QString& path, const QByteArray& data) {
    if (const QString why = unwritableTargetReason(path); !why.isEmpty()) return failed(why);
    const QString target = resolvedTarget(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir()) return failed(systemReason(ENOENT));

    // The temporary file beside the target, so the rename stays on one file system.
    QByteArray tmpName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmpName = QFile::encodeName(
            QDir(folder).filePath(QStringLiteral(".%1.%2.tmp")
                                      .arg(targetInfo.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failed(systemReason(errno));
    }
    if (fd < 0) return failed(systemReason(EEXIST));

    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(tmpName.constData());
        return failed(systemReason(error));
    };
    // A replaced file keeps its permissions.
    struct stat old {};
    const QByteArray nativeTarget = QFile::encodeName(target);
    if (::stat(nativeTarget.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon(errno);
    qint64 written = 0;
    if (!writeAll(fd, data.constData(), data.size(), written)) return abandon(errno);
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmpName.constData());
        return failed(systemReason(error));
    }
    if (::rename(tmpName.constData(), nativeTarget.constData()) != 0) {
        const int error = errno;
        ::unlink(tmpName.constData());
        return failed(systemReason(error));
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return FileWriteResult{true, QString()};
}

FileWriteFault::FileWriteFault(qint64 bytes, int error) {
    g_fault = Fault{true, bytes, error};
}
FileWriteFault::~FileWriteFault() {
    g_fault = Fault{};
}

}  // namespace platform
