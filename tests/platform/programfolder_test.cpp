/*
 * Checks that platform::programFolderFor, given a program's bin folder, picks the folder holding
 * the data. It returns bin when a brontaviksysdata.db file sits there, or else share/brontavik
 * beside it when that folder exists, or else bin again. Each row builds its files under a fresh
 * temporary prefix and names the expected folder relative to that prefix.
 */
#include "support/testmain.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The program finds its folder beside itself in the build tree and in share/brontavik
// once installed; a tree of folders stands in for both.
class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void foundBesideTheProgramOrInstalled_data() {
        QTest::addColumn<QStringList>("files");  // made under the temporary prefix
        QTest::addColumn<QString>("expected");   // relative to it
        QTest::newRow("build tree") << QStringList{"bin/brontaviksysdata.db"} << "bin";
        QTest::newRow("installed") << QStringList{"share/brontavik/brontaviksysdata.db"} << "share/brontavik";
        // The trailing slash makes only the folder, so an empty share/brontavik still wins over a
        // bin that has no catalog.
        QTest::newRow("installed, program folder still empty") << QStringList{"share/brontavik/"} << "share/brontavik";
        QTest::newRow("copied with its files beside an installed one")
            << QStringList{"bin/brontaviksysdata.db", "share/brontavik/brontaviksysdata.db"} << "bin";
        // Here brontaviksysdata.db is a folder, and only a file of that name keeps bin.
        QTest::newRow("a folder of the catalog's name is no catalog")
            << QStringList{"bin/brontaviksysdata.db/", "share/brontavik/"} << "share/brontavik";
        QTest::newRow("neither") << QStringList{} << "bin";
    }
    void foundBesideTheProgramOrInstalled() {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        QDir root(tmp.path());
        QVERIFY(root.mkpath("bin"));
        for (const QString& f : files) {
            if (f.endsWith('/')) {
                QVERIFY(root.mkpath(f));
                continue;
            }
            // QFileInfo(f).path() is the parent, e.g. "share/brontavik" for
            // "share/brontavik/brontaviksysdata.db", and it must exist before the file is made.
            QVERIFY(root.mkpath(QFileInfo(f).path()));
            QFile file(root.filePath(f));
            // Opening for writing creates an empty file; only its existence matters.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(platform::programFolderFor(root.filePath("bin")), root.filePath(expected));
    }
};

BRONTAVIK_TEST_MAIN(ProgramFolderTest)
#include "programfolder_test.moc"
