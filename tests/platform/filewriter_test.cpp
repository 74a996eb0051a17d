#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>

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
