#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>

// benchmarks/run_all.sh on a build folder of stand-in timing programs, which print where
// they ran as their table lines: each runs offscreen and then on a fresh X11 display with a
// window manager, and their lines come out as one table, a row per figure. Then on the
// build's own programs that measure the real program and the plain baselines.
namespace {

const QString kScript = QStringLiteral(BRONTAVIK_SOURCE_DIR "/benchmarks/run_all.sh");

bool writeProgram(const QString& path, const QString& body) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(("#!/usr/bin/env bash\n" + body).toUtf8());
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct Run {
    int exitCode = -1;
    QString out, err;
};

// The script in a process group of its own, so that a run that hangs is ended with all it
// started (its X server included).
Run runScript(const QStringList& args, const QString& only = QString(), int timeoutMs = 200000) {
    QProcess p;
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    if (!only.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ONLY"), only);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral("bash"), QStringList{kScript} + args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        ::kill(-pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        r.err = QString::fromUtf8(p.readAllStandardError());
        qWarning("the script hung: %s", qPrintable(r.err));
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The table's row of that figure: its offscreen and X11 cells.
QStringList row(const QString& table, const QString& what) {
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() == 3 && cells[0] == "| " + what) return {cells[1], cells[2].chopped(2)};
    }
    return {};
}

}  // namespace

class BenchmarkScriptTest : public QObject {
    Q_OBJECT
private slots:
    void eachProgramRunsOffscreenAndOnAFreshDisplayIntoOneTable() {
        QTemporaryDir build;
        QVERIFY(QDir().mkpath(build.filePath("bin")));
        // Where it ran, whether a window manager looked after the display, and the runs asked for.
        QVERIFY(writeProgram(
            build.filePath("bin/startup_bench"),
            "echo \"table | platform | ${QT_QPA_PLATFORM:-none}\"\n"
            "echo \"table | display | ${DISPLAY:-none}\"\n"
            "if [ -n \"${DISPLAY:-}\" ] && timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'\n"
            "then echo 'table | window manager | yes'; else echo 'table | window manager | no'; fi\n"
            "echo \"table | arguments | $*\"\n"
            "echo 'not a table line | x | y'\n"));
        // A figure only one side gives, and a program that fails on the display.
        QVERIFY(writeProgram(build.filePath("bin/sheet_bench"),
                             "if [ \"$QT_QPA_PLATFORM\" = offscreen ]; then echo 'table | only offscreen | 3.0 ms'; "
                             "else exit 1; fi\n"));
        const Run r = runScript({build.path(), "--runs", "3"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("| what | offscreen | X11 (Xvfb, openbox) |"), qPrintable(r.out));
        QCOMPARE(row(r.out, "platform"), QStringList({"offscreen", "xcb"}));
        const QStringList display = row(r.out, "display");
        QCOMPARE(display.value(0), QString("none"));
        QVERIFY2(QRegularExpression("^:\\d+$").match(display.value(1)).hasMatch(), qPrintable(r.out));
        QCOMPARE(row(r.out, "window manager"), QStringList({"no", "yes"}));
        QCOMPARE(row(r.out, "arguments"), QStringList({"--runs 3", "--runs 3"}));
        QCOMPARE(row(r.out, "only offscreen"), QStringList({"3.0 ms", "-"}));
        QVERIFY(!r.out.contains("not a table line"));
        QVERIFY2(r.err.contains("sheet_bench failed on X11"), qPrintable(r.err));
        QVERIFY2(r.err.contains("window_bench not built"), qPrintable(r.err));
        // The display is gone with the run.
        QVERIFY(!QFile::exists("/tmp/.X" + display.value(1).mid(1) + "-lock"));
    }

    // The build's own programs: the real program walked from Tasks > New to a sheet's
    // preview on each display, its peak memory in MiB; the long reports beside plain programs
    // written apart from it, which print the same texts.
    void theRealProgramsRoadAndTheIndependentPlainProgramsGiveTheirRows() {
        const QString build = QFileInfo(QStringLiteral(BRONTAVIK_BUILD_BIN)).absolutePath();
        for (const char* program : {"realpath_bench", "pdf_bench", "brontavik", "libbrontavik_benchwalk.so"})
            if (!QFileInfo::exists(build + "/bin/" + program)) QSKIP("the benchmark programs are not built");
        QTemporaryDir kept;
        const Run r = runScript({build, "--runs", "1", "--keep", kept.path()}, "realpath_bench pdf_bench", 900000);
        QString said = r.err;
        for (const QString& f : QDir(kept.path()).entryList({"*.err"})) {
            QFile err(kept.filePath(f));
            if (err.open(QIODevice::ReadOnly)) said += "\n" + f + ":\n" + QString::fromUtf8(err.readAll().right(3000));
        }
        QVERIFY2(r.exitCode == 0 && !r.err.contains("failed"), qPrintable(said));
        const QRegularExpression mib("^\\d+\\.\\d MiB \\(\\d+\\.\\d to \\d+\\.\\d, 1 run\\)$");
        const QStringList peak =
            row(r.out, "real program, Tasks > New to File > Preview: peak memory (VmHWM) after the preview");
        QCOMPARE(peak.size(), 2);
        for (const QString& cell : peak) QVERIFY2(mib.match(cell).hasMatch(), qPrintable(r.out));
        QCOMPARE(row(r.out, "real program, the same road: VmHWM with the main window shown; at the results").size(), 2);
        const QRegularExpression ratio(
            "^[\\d.]+ against [\\d.]+ ms: [\\d.]+x \\(CPU [\\d.]+x\\); size [\\d.]+x; "
            "same text, \\d+ pages$");
        for (const char* what : {"500-tank schedule, its table filled, to PDF, against an independent plain program",
                                 "500-row list to PDF, against an independent plain program"}) {
            const QStringList cells = row(r.out, what);
            QCOMPARE(cells.size(), 2);
            for (const QString& cell : cells) QVERIFY2(ratio.match(cell).hasMatch(), qPrintable(r.out));
        }
    }

    void aFolderWithoutProgramsIsRefused() {
        QTemporaryDir build;
        Run r = runScript({build.filePath("nothing")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("build the programs first"), qPrintable(r.err));
        QVERIFY(QDir().mkpath(build.filePath("bin")));
        r = runScript({build.path()});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("no benchmark programs"), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // A folder named for a program's files that is not there: the program says so and
    // fails, at once, rather than ending in a crash or an uncaught error after its runs.
    void aBenchmarkToldOfAMissingFolderSaysSoAndFails_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        const QString missing = QStringLiteral("/nonexistent-bench-folder");
        QTest::newRow("sheet_bench --keep") << "sheet_bench" << QStringList{"--runs", "1", "--keep", missing}
                                            << "--keep " + missing + ": no such folder";
        QTest::newRow("sheet_bench --png")
            << "sheet_bench" << QStringList{"--runs", "1", "--png", missing} << "--png " + missing + ": no such folder";
        QTest::newRow("pdf_bench --keep")
            << "pdf_bench" << QStringList{"--runs", "1", "--keep", missing} << "--keep " + missing + ": no such folder";
        QTest::newRow("report_bench --export")
            << "report_bench" << QStringList{"--export", missing} << "--export " + missing + ": no such folder";
    }
    void aBenchmarkToldOfAMissingFolderSaysSoAndFails() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const QString path = QStringLiteral(BRONTAVIK_BUILD_BIN "/") + program;
        if (!QFileInfo::exists(path)) QSKIP("the benchmark programs are not built");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(path, arguments);
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() != 0, qPrintable(err));
        QVERIFY2(err.contains(program + ": " + said), qPrintable(err));
    }
};

BRONTAVIK_TEST_MAIN(BenchmarkScriptTest)
#include "benchmarkscript_test.moc"
