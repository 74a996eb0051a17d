/*
 * Makes a file or folder read-only while the object lives: first with permission bits, then, if
 * the path is still writable, with the Linux immutable attribute through ioctl. The destructor
 * clears the attribute first and then restores the saved permissions.
 */
#include "support/readonlypath.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
bool setImmutable(const QString& path, bool on) {
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    // Reads the attribute flags and sets only the immutable bit, so the file's other flags are
    // kept.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
}  // namespace

ReadOnlyPath::ReadOnlyPath(const QString& path) : path_(path) {
    const QFileInfo fi(path);
    permissions_ = unsigned(QFile::permissions(path));
    QFile::Permissions ro = QFile::ReadOwner | QFile::ReadUser;
    // A folder keeps its execute bits so it can still be entered and listed.
    if (fi.isDir()) ro |= QFile::ExeOwner | QFile::ExeUser;
    QFile::setPermissions(path, ro);
    // The immutable flag is tried only when the permission bits did not stop writes, e.g. for
    // root.
    if (writable(path)) immutable_ = setImmutable(path, true);
    effective_ = !writable(path) || immutable_;
}

ReadOnlyPath::~ReadOnlyPath() {
    // The attribute is cleared first, because an immutable path's permissions cannot be changed.
    if (immutable_) setImmutable(path_, false);
    QFile::setPermissions(path_, QFile::Permissions(permissions_));
}
