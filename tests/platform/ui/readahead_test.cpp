#include "support/testmain.h"

#include "platform/ui/readahead.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <dlfcn.h>

namespace {
bool loaded(const QString& file) {
    void* h = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}
}  // namespace

// The read-ahead must load the very files the toolkit loads next, or it only costs time: a
// plugin folder of copies stands in for the toolkit's (a copy is a library of its own, so
// only the read-ahead can have loaded it).
class ReadAheadTest : public QObject {
    Q_OBJECT
private slots:
    void loadsTheDriverAndEveryPictureFormat() {
        const QString gif = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats/libqgif.so";
        if (!QFile::exists(gif)) QSKIP("no GIF plugin to copy");
        QTemporaryDir tmp;
        const QDir root(tmp.path());
        QVERIFY(root.mkpath("sqldrivers") && root.mkpath("imageformats") && root.mkpath("iconengines"));
        const QString driver = root.filePath("sqldrivers/libqsqlite.so");
        const QString format = root.filePath("imageformats/libqgif.so");
        const QString notAPlugin = root.filePath("imageformats/libqgif.so.txt");
        const QString otherFolder = root.filePath("iconengines/libqgif.so");
        for (const QString& copy : {driver, format, notAPlugin, otherFolder}) QVERIFY(QFile::copy(gif, copy));
        { platform::ReadAhead reading(QFile::encodeName(tmp.path()).toStdString()); }
        QVERIFY(loaded(driver));
        QVERIFY(loaded(format));
        QVERIFY(!loaded(notAPlugin));
        QVERIFY(!loaded(otherFolder));
    }

    // A folder without plugins, or none at all, leaves the font configuration to read alone.
    void aMissingFolderIsNoError() {
        { platform::ReadAhead reading("/nonexistent/plugins"); }
        { platform::ReadAhead reading(""); }
        platform::ReadAhead::wait();  // the program's own, or none
    }
};

BRONTAVIK_TEST_MAIN(ReadAheadTest)
#include "readahead_test.moc"
