#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/isolatedreader.h"
#include "platform/registry.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/ui/appidentity.h"
#include "shell/version.h"

#include <QDate>
#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// Installs this build tree with cmake --install into a fresh home's ~/.local, the prefix
// where the program folder (share/brontavik) and the user's data folder meet, checks the
// installed files, lets the desktop's validators read them and starts the installed
// program there as a user would on a first start.
namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// The files under a folder, relative to it, sorted.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    bool inMain = false;
    for (const QString& line : QString::fromUtf8(bytesOf(path)).split('\n')) {
        if (line.startsWith('[')) inMain = line == QLatin1String("[Desktop Entry]");
        const qsizetype eq = line.indexOf('=');
        if (inMain && eq > 0) keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

struct Metainfo {
    QString id, launchable, binary, releaseVersion, releaseDate;
};

Metainfo metainfo(const QString& path) {
    Metainfo m;
    QXmlStreamReader xml(bytesOf(path));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("release")) {
            m.releaseVersion = xml.attributes().value("version").toString();
            m.releaseDate = xml.attributes().value("date").toString();
        } else if (name == QLatin1String("id")) {
            m.id = xml.readElementText();
        } else if (name == QLatin1String("launchable")) {
            m.launchable = xml.readElementText();
        } else if (name == QLatin1String("binary")) {
            m.binary = xml.readElementText();
        }
    }
    if (xml.hasError()) m.id = QStringLiteral("unreadable: ") + xml.errorString();
    return m;
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString home_, prefix_, programFolder_;

    QString desktopFile() const {
        return prefix_ + "/share/applications/" + QGuiApplication::desktopFileName() + ".desktop";
    }
    QString metainfoFile() const { return prefix_ + "/share/metainfo/" + desktopEntryId() + ".metainfo.xml"; }

private slots:
    void initTestCase() {
        applyProgramIdentity();
        QVERIFY(tmp_.isValid());
        home_ = tmp_.filePath("home");
        prefix_ = home_ + "/.local";
        programFolder_ = prefix_ + "/share/brontavik";
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(BRONTAVIK_CMAKE_COMMAND, {"--install", BRONTAVIK_BUILD_DIR, "--prefix", prefix_});
        QVERIFY(install.waitForFinished(240000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    // The program alone in bin/; the program folder holds what the build tree holds beside
    // the program, whatever lies in the drawings, demo and help folders.
    void programAndProgramFolderAreInstalled() {
        QCOMPARE(QDir(prefix_ + "/bin").entryList(QDir::Files | QDir::Hidden), QStringList{"brontavik"});
        QVERIFY(QFileInfo(prefix_ + "/bin/brontavik").isExecutable());
        for (const QString sub : {"Drawings", "Demo", "Help"}) {
            QVERIFY2(QFileInfo(programFolder_ + "/" + sub).isDir(), qPrintable(sub));
            QCOMPARE(filesUnder(programFolder_ + "/" + sub), filesUnder(BRONTAVIK_SOURCE_DIR "/data/" + sub));
        }
        QVERIFY(!filesUnder(programFolder_ + "/Drawings").isEmpty());
        for (const QString& f : {UserFileName(), CatalogFileName()}) {
            const QByteArray shipped = bytesOf(BRONTAVIK_BUILD_DIR "/bin/" + f);
            QVERIFY(!shipped.isEmpty());
            QVERIFY2(bytesOf(programFolder_ + "/" + f) == shipped, qPrintable(f));
        }
    }

    // The package's copyright file stands where Debian's policy looks for it, in the
    // machine-readable format, with a copyright and a license for every file.
    void copyrightFileIsInstalled() {
        const QString text = QString::fromUtf8(bytesOf(prefix_ + "/share/doc/brontavik/copyright"));
        QVERIFY2(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
                 qPrintable(text.left(80)));
        for (const char* field : {"\nUpstream-Name: Brontavik\n", "\nFiles: *\n", "\nCopyright: ", "\nLicense: "})
            QVERIFY2(text.contains(QLatin1String(field)), field);
    }

    // The package's changelog stands where Debian's policy looks for it, compressed at the
    // highest level with neither a file name nor a time in it, and its newest entry is
    // this version, in the changelog's format.
    void changelogIsInstalled() {
        const QString path = prefix_ + "/share/doc/brontavik/changelog.Debian.gz";
        const QByteArray gz = bytesOf(path);
        QVERIFY2(gz.size() > 18, qPrintable(path));
        QCOMPARE(gz.left(3), QByteArray("\x1f\x8b\x08"));
        QCOMPARE(gz[3] & 0x08, 0);                    // no file name
        QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));  // no time
        QCOMPARE(int(gz[8]), 2);                      // the highest compression
        QProcess gunzip;
        gunzip.start("gzip", {"-dc", path});
        QVERIFY(gunzip.waitForFinished(10000));
        QCOMPARE(gunzip.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(gunzip.readAllStandardOutput()).split('\n');
        const QRegularExpression head("^brontavik \\(" + QRegularExpression::escape(VersionNumber()) +
                                      "-\\d+\\) \\w+; urgency=\\w+$");
        QVERIFY2(head.match(lines.value(0)).hasMatch(), qPrintable(lines.value(0)));
        const QRegularExpression trailer(
            "^ -- .+ <.+@.+>  \\w{3}, \\d{1,2} \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$");
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return trailer.match(l).hasMatch(); }),
                 qPrintable(lines.join('|')));
    }

    // The desktop entry, its icon and the metainfo name each other and the program, and
    // the metainfo's release is this version.
    void desktopFilesNameEachOther() {
        const QMap<QString, QString> entry = desktopEntry(desktopFile());
        QVERIFY2(!entry.isEmpty(), qPrintable(desktopFile()));
        QCOMPARE(entry.value("Exec").section(' ', 0, 0), QString("brontavik"));
        QCOMPARE(entry.value("StartupWMClass"), QCoreApplication::applicationName());
        const QString icon = prefix_ + "/share/icons/hicolor/scalable/apps/" + entry.value("Icon") + ".svg";
        QVERIFY2(QSvgRenderer(icon).isValid(), qPrintable(icon));

        const Metainfo m = metainfo(metainfoFile());
        QCOMPARE(m.id, desktopEntryId());
        QCOMPARE(m.launchable, QFileInfo(desktopFile()).fileName());
        QCOMPARE(m.binary, QString("brontavik"));
        QCOMPARE(m.releaseVersion, VersionNumber());
        QCOMPARE(m.releaseDate, QDate::fromString(ReleaseDate(), "MM/dd/yyyy").toString(Qt::ISODate));
    }

    // Under ~/.local the program folder is where a start of a build tree made the user's data
    // folder: a user file there that holds names stops the install before anything is written;
    // an empty one (an earlier install's) is replaced.
    void aUsersFileInThePlaceOfTheProgramFolderIsKept_data() {
        QTest::addColumn<bool>("withNames");
        QTest::newRow("names on file") << true;
        QTest::newRow("the empty file of an earlier install") << false;
    }
    void aUsersFileInThePlaceOfTheProgramFolderIsKept() {
        QFETCH(bool, withNames);
        QTemporaryDir home;
        const QString folder = home.filePath(".local/share/brontavik");
        const QString user = folder + "/" + UserFileName();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(BRONTAVIK_BUILD_DIR "/bin/" + UserFileName(), user));
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner);
        if (withNames)
            platform::Connection(platform::DbDescription{user, false, {}})
                .exec("INSERT INTO tblContractor (fldName) VALUES (?)", {"Mine"});
        const QByteArray before = bytesOf(user);

        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(BRONTAVIK_CMAKE_COMMAND, {"--install", BRONTAVIK_BUILD_DIR, "--prefix", home.filePath(".local")});
        QVERIFY(install.waitForFinished(240000));
        const QByteArray said = install.readAll();
        QCOMPARE(install.exitCode() == 0, !withNames);
        if (withNames) {
            QVERIFY2(QString::fromUtf8(said).simplified().contains("holds a user's jobs or names"), said.constData());
            QCOMPARE(bytesOf(user), before);
            QVERIFY(!QFileInfo::exists(home.filePath(".local/bin/brontavik")));
        } else {
            QCOMPARE(bytesOf(user), bytesOf(BRONTAVIK_BUILD_DIR "/bin/" + UserFileName()));
        }
    }

    void validatorsAcceptTheInstalledFiles_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");  // %prefix, %desktop, %metainfo
        QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{"%desktop"};
        QTest::newRow("metainfo") << "appstreamcli" << QStringList{"validate", "--no-net", "%metainfo"};
        QTest::newRow("installed tree") << "appstreamcli" << QStringList{"validate-tree", "--no-net", "%prefix"};
    }
    void validatorsAcceptTheInstalledFiles() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty()) QSKIP(qPrintable(tool + " is not installed"));
        for (QString& a : arguments) {
            a.replace("%prefix", prefix_);
            a.replace("%desktop", desktopFile());
            a.replace("%metainfo", metainfoFile());
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAll();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, said.constData());
        // desktop-file-validate passes a file with warnings; none is expected.
        QVERIFY2(!said.contains("warning:") && !said.contains("error:"), said.constData());
    }

    // The prior data reader is installed in the library folder, where the installed program
    // looks for it, and reads a Jet file there with the installed libraries.
    void priorDataReaderIsInstalled() {
        const QString helper = prefix_ + "/lib/brontavik/brontavik-priorreader";
        QVERIFY(QFileInfo(helper).isExecutable());
        QCOMPARE(platform::priorReaderProgramFor(prefix_ + "/bin"), helper);
        platform::setPriorReaderProgram(helper);
        const auto reset = qScopeGuard([] { platform::setPriorReaderProgram(QString()); });
        std::unique_ptr<platform::TableReader> r;
        try {
            r = platform::openPriorFileInChild(fixturesDir() + "/jet4-datetest.mdb");
        } catch (const platform::Error& e) {
            QFAIL(qPrintable(e.description()));
        }
        QCOMPARE(r->tableNames(), QStringList{"DateTest"});
        QCOMPARE(r->readAll("DateTest").size(), 6);
    }

    // No installed program or library looks for libraries in the build tree: each run path
    // is relative to the file ($ORIGIN), so the installed tree stands on its own.
    void installedBinariesHaveNoRunPathIntoTheBuild() {
        int elfFiles = 0;
        QDirIterator it(prefix_, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!bytesOf(file).startsWith("\177ELF")) continue;
            ++elfFiles;
            QProcess readelf;
            readelf.start("readelf", {"-d", file});
            QVERIFY(readelf.waitForFinished(30000));
            QCOMPARE(readelf.exitCode(), 0);
            for (const QByteArray& line : readelf.readAllStandardOutput().split('\n')) {
                if (!line.contains("(RPATH)") && !line.contains("(RUNPATH)")) continue;
                const QByteArray path = line.mid(line.indexOf('[') + 1).chopped(1);
                for (const QByteArray& entry : path.split(':'))
                    QVERIFY2(entry.startsWith("$ORIGIN"), qPrintable(file + ": " + QString::fromLatin1(line)));
            }
        }
        QVERIFY(elfFiles >= 4);  // the program, its two libraries and the prior data reader at least
    }

    // The installed program on a fresh home: it finds its program folder in share/brontavik
    // and its libraries in the prefix, provisions the user's data folder beside the program
    // folder, and reaches the first-run window, which deletes the demonstration file the
    // installer's hand-off file names (a prior data file that is missing ends the conversion).
    void installedProgramStartsOnAFreshHome() {
        const QString leftover = programFolder_ + "/Demo/installer-leftover.htm";
        QVERIFY(writeText(leftover, "<html></html>"));
        QVERIFY(writeText(programFolder_ + "/demosource.ini", leftover + "\r\n"));
        QVERIFY(writeText(programFolder_ + "/datasource.ini", tmp_.filePath("nowhere/Data.mdb") + "\r\n"));
        const QString runtime = tmp_.filePath("run");
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                "LD_LIBRARY_PATH", "QT_PLUGIN_PATH"})
            env.remove(v);
        env.insert("HOME", home_);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home_);
        program.setStandardOutputFile(tmp_.filePath("stdout.txt"));
        program.setStandardErrorFile(tmp_.filePath("stderr.txt"));
        program.start(prefix_ + "/bin/brontavik", {});
        QVERIFY(program.waitForStarted());
        const auto said = [&] { return bytesOf(tmp_.filePath("stderr.txt")); };

        QElapsedTimer clock;
        clock.start();
        while (QFileInfo::exists(leftover) && program.state() == QProcess::Running && clock.elapsed() < 120000)
            program.waitForFinished(200);
        QVERIFY2(program.state() == QProcess::Running, said().constData());
        QVERIFY2(!QFileInfo::exists(leftover), "the first-run window did not open");
        QVERIFY(!QFileInfo::exists(programFolder_ + "/demosource.ini"));

        // Its own libraries, not those of the build tree.
        QStringList libraries;
        for (const QByteArray& line : bytesOf(QString("/proc/%1/maps").arg(program.processId())).split('\n'))
            if (line.contains("libbrontavik_")) libraries << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        libraries.removeDuplicates();
        QCOMPARE(libraries.size(), 2);
        for (const QString& l : libraries) QVERIFY2(l.startsWith(prefix_ + "/lib/"), qPrintable(l));
        // The TIFF and Excel module, which the first such export loads from beside them.
        const QString exportModule = QFileInfo(libraries.first()).absolutePath() + "/libbrontavik_exportformats.so";
        QVERIFY2(QFileInfo(exportModule).isFile(), qPrintable(exportModule));

        // The user's data beside the program folder, recorded; the shipped files as installed.
        const QString data = home_ + "/.local/share/brontavik-data";
        QVERIFY(QFileInfo(data + "/" + UserFileName()).isFile());
        QVERIFY(QFileInfo(data + "/" + CatalogFileName()).isFile());
        platform::Registry::setHiveFile(platform::Hive::CurrentUser,
                                        home_ + "/.config/brontavik/registry-current-user.ini");
        const auto recorded = platform::Registry::value(platform::Hive::CurrentUser, RegKeyPath(), DbDirValueName());
        QVERIFY(recorded);
        QCOMPARE(recorded->text, data);
        QCOMPARE(bytesOf(programFolder_ + "/" + UserFileName()), bytesOf(BRONTAVIK_BUILD_DIR "/bin/" + UserFileName()));

        program.kill();
        program.waitForFinished();
    }
};

BRONTAVIK_TEST_MAIN(InstallTest)
#include "install_test.moc"
