#include "support/anotheruser.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileWriteFault;
using platform::writeWholeFile;

namespace {
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}
// What went wrong, for a check made where QTest cannot report it.
QString expect(bool ok, const QString& what) {
    return ok ? QString() : what + QStringLiteral("; ");
}
}  // namespace

class FileWriterTest : public QObject {
    Q_OBJECT
private slots:
    // A write cut short anywhere (at once, midway, at its last byte) leaves the earlier
    // file as it was, no temporary file behind, and names the system's reason.
    void aWriteCutShortLeavesTheEarlierFile_data() {
        QTest::addColumn<qint64>("cut");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("at once") << qint64(0) << ENOSPC << "No space left on device";
        QTest::newRow("midway") << qint64(50000) << ENOSPC << "No space left on device";
        QTest::newRow("last byte") << qint64(99999) << ENOSPC << "No space left on device";
        QTest::newRow("quota") << qint64(4096) << EDQUOT << "Disk quota exceeded";
    }
    void aWriteCutShortLeavesTheEarlierFile() {
        QFETCH(qint64, cut);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath("out.txt");
        put(file, "earlier");
        const QByteArray data(100000, 'x');
        {
            FileWriteFault fault(cut, error);
            const platform::FileWriteResult r = writeWholeFile(file, data);
            QVERIFY(!r.ok);
            QCOMPARE(r.reason, reason);
        }
        QCOMPARE(bytesOf(file), QByteArray("earlier"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
        // Without the fault the same write goes through whole.
        QVERIFY(writeWholeFile(file, data).ok);
        QCOMPARE(bytesOf(file), data);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    }

    // What a crash in the middle of a write would leave: the folder holds nothing but the
    // earlier file (or nothing, for a new one) while the new content is being written.
    void aCrashWhileWritingLeavesNoPartialFile_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("new file") << false;
        QTest::newRow("replacing a file") << true;
    }
    void aCrashWhileWritingLeavesNoPartialFile() {
        QFETCH(bool, replacing);
        QTemporaryDir dir;
        const QString file = dir.filePath("out.txt");
        if (replacing) put(file, "earlier");
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList atCrash{"<not cut>"};
        {
            FileWriteFault fault(5000, ENOSPC, [&] { atCrash = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); });
            QVERIFY(!writeWholeFile(file, QByteArray(10000, 'x')).ok);
        }
        QCOMPARE(atCrash, before);
        QVERIFY(writeWholeFile(file, "new").ok);
        QCOMPARE(bytesOf(file), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    }

    // A replaced file keeps its permissions; a symbolic link keeps pointing at the file,
    // which gets the new content.
    void permissionsAndLinksAreKept() {
        QTemporaryDir dir;
        const QString file = dir.filePath("target.txt");
        put(file, "old");
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QString link = dir.filePath("link.txt");
        QVERIFY(QFile::link(file, link));
        QVERIFY(writeWholeFile(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytesOf(file), QByteArray("new"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // A shared folder the user may not write to (no new file can be made there) holding a
    // file the user may write: the file is replaced in place, whole, keeping its owner and
    // mode; a write cut short puts the earlier content back; a write-protected file and a
    // new name are refused as before, and nothing is left beside them. As root the writer
    // is the user nobody in a child process, as any other user the test's own user.
    void aFolderThatTakesNoNewFileStillLetsItsFilesBeWritten() {
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString shared = dir.filePath("shared");
        QVERIFY(QDir().mkdir(shared));
        const QString open = shared + "/open.txt", kept = shared + "/kept.txt", added = shared + "/new.txt";
        put(open, "earlier content");
        put(kept, "kept");
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0555), 0);
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(shared).constData(), 0755); });
        const struct stat before = statOf(open);

        const std::optional<QString> wrong = asAnotherUser([&] {
            QString w;
            platform::FileWriteResult r = writeWholeFile(open, "new");
            w += expect(r.ok && bytesOf(open) == "new",
                        "in place: " + r.reason + " " + QString::fromUtf8(bytesOf(open)));
            r = writeWholeFile(open, "a longer new content");
            w += expect(r.ok && bytesOf(open) == "a longer new content", "longer: " + r.reason);
            for (const qint64 cut : {qint64(0), qint64(5), qint64(99999)}) {
                FileWriteFault full(cut);
                r = writeWholeFile(open, QByteArray(100000, 'x'));
                w += expect(!r.ok && r.reason == "No space left on device", QString("cut %1: ").arg(cut) + r.reason);
                w += expect(bytesOf(open) == "a longer new content",
                            QString("cut %1 left: ").arg(cut) + QString::fromUtf8(bytesOf(open)));
            }
            r = writeWholeFile(kept, "x");
            w += expect(!r.ok && r.reason == "it is write-protected" && bytesOf(kept) == "kept", "kept: " + r.reason);
            r = writeWholeFile(added, "x");
            w += expect(!r.ok && r.reason == "Permission denied", "new name: " + r.reason);
            w += expect(filesIn(shared) == QStringList{"kept.txt", "open.txt"}, "left: " + filesIn(shared).join(','));
            return w;
        });
        if (!wrong) QSKIP("No other user to write as (root without the right to change its user).");
        QCOMPARE(*wrong, QString());
        const struct stat after = statOf(open);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // Written in place, a file is never left damaged: a write cut short puts back what it
    // went over, also of a file far larger than the new content (the rest is never read), and
    // one the user may write but not read, whose content could not be put back, is refused.
    // Where the putting back fails too, the reason says the file may be damaged.
    void aFileWrittenInPlaceIsNeverLeftDamaged_data() {
        QTest::addColumn<qint64>("earlierSize");  // beyond "earlier content", a hole
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<qint64>("cut");  // -1: not cut
        QTest::addColumn<bool>("putBackFails");
        QTest::addColumn<QString>("reason");  // "": written
        QTest::addColumn<QString>("left");    // earlier, new, or "" (no telling)
        const qint64 big = 256LL * 1024 * 1024 + 1;
        const QString full = "No space left on device";
        const QString unreadable =
            "the folder takes no new file, and the file itself may not be read, so its "
            "content could not be put back should the write fail";
        QTest::newRow("cut at once") << qint64(15) << 0666 << qint64(100000) << qint64(0) << false << full << "earlier";
        QTest::newRow("cut within the earlier length")
            << qint64(300000) << 0666 << qint64(100000) << qint64(50000) << false << full << "earlier";
        QTest::newRow("cut beyond the earlier length")
            << qint64(15) << 0666 << qint64(100000) << qint64(50000) << false << full << "earlier";
        QTest::newRow("cut, a file of over 256 MB")
            << big << 0666 << qint64(1000) << qint64(10) << false << full << "earlier";
        QTest::newRow("shorter over a longer file") << qint64(300000) << 0666 << qint64(3) << qint64(-1) << false << ""
                                                    << "new";
        QTest::newRow("over a file of over 256 MB") << big << 0666 << qint64(1000) << qint64(-1) << false << ""
                                                    << "new";
        QTest::newRow("write-only file") << qint64(15) << 0222 << qint64(100) << qint64(-1) << false << unreadable
                                         << "earlier";
        QTest::newRow("write-only file, disk full")
            << qint64(15) << 0222 << qint64(100000) << qint64(5) << false << unreadable << "earlier";
        QTest::newRow("putting back fails too")
            << qint64(15) << 0666 << qint64(100000) << qint64(5) << true
            << full + "; the earlier content could not be put back, so the file may be damaged"
            << "";
    }
    void aFileWrittenInPlaceIsNeverLeftDamaged() {
        QFETCH(qint64, earlierSize);
        QFETCH(int, mode);
        QFETCH(qint64, newSize);
        QFETCH(qint64, cut);
        QFETCH(bool, putBackFails);
        QFETCH(QString, reason);
        QFETCH(QString, left);
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString shared = dir.filePath("shared");
        QVERIFY(QDir().mkdir(shared));
        const QString file = shared + "/out.txt";
        const QByteArray earlier = "earlier content";
        put(file, earlier);
        QVERIFY(QFile::resize(file, earlierSize));
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0555), 0);
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(shared).constData(), 0755); });
        const QByteArray data(newSize, 'n');

        const std::optional<QString> wrong = asAnotherUser([&] {
            std::optional<FileWriteFault> fault;
            if (cut >= 0) fault.emplace(cut);
            if (putBackFails) fault->alsoWhenPuttingBack();
            const platform::FileWriteResult r = writeWholeFile(file, data);
            return expect(r.ok == reason.isEmpty() && r.reason == reason, "result: " + r.reason) +
                   expect(filesIn(shared) == QStringList{"out.txt"}, "left: " + filesIn(shared).join(','));
        });
        if (!wrong) QSKIP("No other user to write as (root without the right to change its user).");
        QCOMPARE(*wrong, QString());
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        if (left == "earlier") {
            QCOMPARE(f.size(), earlierSize);
            QCOMPARE(f.read(std::min<qint64>(earlierSize, 400000)),
                     earlier + QByteArray(std::min<qint64>(earlierSize, 400000) - earlier.size(), '\0'));
        } else if (left == "new") {
            QCOMPARE(f.readAll(), data);
        }
    }

    // A folder with the sticky bit (as /tmp) takes new files but lets only a file's owner
    // rename over it: another user's file that the user may write is written in place.
    void aStickyFolderLetsAnotherUsersFileBeWritten() {
        if (!runsInAChild()) QSKIP("Needs a file of another user: run as root.");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString sticky = dir.filePath("sticky");
        QVERIFY(QDir().mkdir(sticky));
        QCOMPARE(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
        const QString file = sticky + "/theirs.txt";
        put(file, "earlier");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        const std::optional<QString> wrong = asAnotherUser([&] {
            const platform::FileWriteResult r = writeWholeFile(file, "new");
            return expect(r.ok && bytesOf(file) == "new", "sticky: " + r.reason) +
                   expect(filesIn(sticky) == QStringList{"theirs.txt"}, "left: " + filesIn(sticky).join(','));
        });
        if (!wrong) QSKIP("No other user to write as (root without the right to change its user).");
        QCOMPARE(*wrong, QString());
        QCOMPARE(statOf(file).st_uid, uid_t(0));
    }

    // Root writing over another user's file leaves it that user's, with its group and mode.
    void anotherUsersFileStaysTheirs() {
        if (::geteuid() != 0) QSKIP("Only root may give a file to another user.");
        QTemporaryDir dir;
        const QString file = dir.filePath("theirs.txt");
        put(file, "earlier");
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        QVERIFY(writeWholeFile(file, "new").ok);
        QCOMPARE(bytesOf(file), QByteArray("new"));
        const struct stat st = statOf(file);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    // In a sticky folder that everyone may write to, another user's symbolic link is not
    // followed, as the kernel's protection of such folders would not follow it: root's file
    // behind it stays as it was and nothing is written, also when the link is reached
    // through a link of root's own. Root's own link there, a link of the folder's owner, and
    // another user's link in a folder that is not both sticky and world-writable are followed.
    void anotherUsersLinkInASharedFolderIsNotFollowed_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<uint>("linkOwner");
        QTest::addColumn<bool>("followed");
        QTest::newRow("nobody's link, sticky 1777") << 01777u << 0u << 65534u << false;
        QTest::newRow("own link, sticky 1777") << 01777u << 0u << 0u << true;
        QTest::newRow("the folder owner's link") << 01777u << 65534u << 65534u << true;
        QTest::newRow("nobody's link, 0777 not sticky") << 0777u << 0u << 65534u << true;
        QTest::newRow("nobody's link, 1775 not world-writable") << 01775u << 0u << 65534u << true;
    }
    void anotherUsersLinkInASharedFolderIsNotFollowed() {
        QFETCH(uint, folderMode);
        QFETCH(uint, folderOwner);
        QFETCH(uint, linkOwner);
        QFETCH(bool, followed);
        if (::geteuid() != 0) QSKIP("Needs links of another user: run as root.");
        QTemporaryDir dir;
        const QString rootFile = dir.filePath("root-only.txt");
        put(rootFile, "root's");
        QCOMPARE(::chmod(QFile::encodeName(rootFile).constData(), 0600), 0);
        const QString shared = dir.filePath("shared");
        QVERIFY(QDir().mkdir(shared));
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderOwner, 0), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), folderMode), 0);
        const QString link = shared + "/report.pdf";
        QVERIFY(QFile::link(rootFile, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwner, linkOwner), 0);
        const QString ownLink = dir.filePath("own-link.pdf");
        QVERIFY(QFile::link(link, ownLink));

        for (const QString& path : {link, ownLink}) {
            put(rootFile, "root's");
            const platform::FileWriteResult r = writeWholeFile(path, "%PDF");
            QCOMPARE(r.ok, followed);
            QCOMPARE(bytesOf(rootFile), followed ? QByteArray("%PDF") : QByteArray("root's"));
            QVERIFY(QFileInfo(link).isSymLink());
            QCOMPARE(filesIn(shared), QStringList{"report.pdf"});
            if (!followed) {
                QVERIFY2(r.reason.contains("symbolic link of another user"), qPrintable(r.reason));
                QCOMPARE(platform::unwritableTargetReason(path), r.reason);
            }
        }
    }

    // A folder, a named pipe or a device is not a file to replace: it stays what it was.
    void specialFilesAreRefused() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString pipeLink = dir.filePath("pipe-link");
        QVERIFY(QFile::link(fifo, pipeLink));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        for (const QString& path : {fifo, pipeLink, dir.filePath("folder")}) {
            const platform::FileWriteResult r = writeWholeFile(path, "data");
            QVERIFY(!r.ok);
            QVERIFY2(!r.reason.isEmpty(), qPrintable(path));
        }
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(pipeLink).isSymLink());
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        // Devices are only looked at, never written in a test.
        QVERIFY(platform::unwritableTargetReason("/dev/null").contains("not a regular file"));
        QCOMPARE(platform::unwritableTargetReason(dir.filePath("folder")), QString("it is a folder"));
        QVERIFY(platform::unwritableTargetReason(dir.filePath("new.txt")).isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(FileWriterTest)
#include "filewriter_test.moc"
