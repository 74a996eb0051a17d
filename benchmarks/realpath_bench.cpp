// The peak memory of the real program on the user's road to a submittal sheet's preview.
// Starts build/bin/brontavik (its own main(), nothing set aside) as a user starts it, with a
// home of its own whose user file is past the first-run window and knows the engineer,
// and has it walked by libbrontavik_benchwalk.so (loaded with LD_PRELOAD): Tasks > New,
// the job header, the application, the conditions, the series, the selection, the
// results, File > Preview. Once the viewer has drawn the page, reads the process's peak
// resident memory (VmHWM) from /proc/<pid>/status, then lets the walk end it with
// File > Exit. A new process each run; prints the median and the spread, in MiB.
// Not a test.
//
//   realpath_bench [--runs N]
//   (set QT_QPA_PLATFORM, or DISPLAY for an X11 display, as for the program)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const kEngineer = "Lindqvist Engineering";  // as the walk types it
const char* const kWalkKind = "the walking library";

long statusKb(qint64 pid, const char* key) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

double mib(double kb) {
    return kb / 1024.0;
}

// What the process holds resident, by kind of mapping (kB), from /proc/<pid>/smaps.
QMap<QString, long> residentByKind(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    QMap<QString, long> kinds;
    if (!f.open(QIODevice::ReadOnly)) return kinds;
    static const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    QString kind;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (const QRegularExpressionMatch m = mapping.match(line); m.hasMatch()) {
            const QString name = m.captured(1);
            const QString file = name.section(QLatin1Char('/'), -1);
            if (name.isEmpty() || name == QLatin1String("[heap]"))
                kind = QStringLiteral("heap and other anonymous");
            else if (name.startsWith(QLatin1String("/memfd:")) || name.startsWith(QLatin1String("/SYSV")))
                kind = QStringLiteral("shared with the X server (window pictures)");
            else if (file.startsWith(QLatin1String("libbrontavik_benchwalk")))
                kind = QLatin1String(kWalkKind);
            else if (file.startsWith(QLatin1String("libQt6")))
                kind = QStringLiteral("Qt libraries");
            else if (file.startsWith(QLatin1String("libbrontavik")) || file == QLatin1String("brontavik"))
                kind = QStringLiteral("the program's own code");
            else if (name.contains(QLatin1String("/fonts/")) || name.contains(QLatin1String("fontconfig")))
                kind = QStringLiteral("fonts and font caches");
            else if (name.contains(QLatin1String(".so")))
                kind = QStringLiteral("other libraries and plugins");
            else
                kind = QStringLiteral("other (stacks, locale, data files)");
        } else if (raw.startsWith("Rss:")) {
            kinds[kind] += raw.mid(4).trimmed().split(' ').first().toLong();
        }
    }
    return kinds;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The data folder as a user's second start finds it: first-run window and conversion
// question done, the engineer on file.
bool prepareHome(const QString& home, const QString& bin) {
    const QString data = home + "/data/brontavik";
    if (!QDir().mkpath(data) || !QDir().mkpath(home + "/config") || !QDir().mkpath(home + "/runtime")) return false;
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* f : {"brontavikuserdata.db", "brontaviksysdata.db"}) {
        if (!QFile::copy(bin + "/" + f, data + "/" + f)) return false;
        QFile::setPermissions(data + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("home"));
        db.setDatabaseName(data + "/brontavikuserdata.db");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("UPDATE tblFirstTime SET FirstTime = 1, Convert = 1")) &&
                 q.prepare(QStringLiteral("INSERT INTO tblEngineer (fldName) VALUES (?)"));
            q.addBindValue(QString::fromLatin1(kEngineer));
            ok = ok && q.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("home"));
    return ok;
}

struct Run {
    bool ok = false;
    long mainWindowKb = -1, resultsKb = -1, shownKb = -1;  // as the walk read them
    long peakKb = -1;                                      // read from outside
    long walkOwnKb = -1;
    QMap<QString, long> kinds;  // resident after the preview
    QString failure;
};

Run runOnce(const QString& bin) {
    Run r;
    QTemporaryDir home;
    if (!home.isValid() || !prepareHome(home.path(), bin)) {
        r.failure = QStringLiteral("cannot prepare a home");
        return r;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
    env.insert("LD_PRELOAD", bin + "/libbrontavik_benchwalk.so");
    // A build with the address sanitizer wants its runtime first; the walk comes before it.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(bin + "/brontavik", {});
    if (!p.waitForStarted(10000)) {
        r.failure = QStringLiteral("the program did not start");
        return r;
    }
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    while (r.peakKb < 0 && p.state() == QProcess::Running && clock.elapsed() < 180000) {
        p.waitForReadyRead(200);
        pending += p.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            const QList<QByteArray> w = line.split(' ');
            if (w.value(0) != "walk") continue;
            if (w.value(1) == "stage" && w.value(2) == "mainwindow") r.mainWindowKb = w.value(3).toLong();
            if (w.value(1) == "stage" && w.value(2) == "results") r.resultsKb = w.value(3).toLong();
            if (w.value(1) == "failed") r.failure = QString::fromUtf8(line.mid(5));
            if (w.value(1) == "shown") {
                r.peakKb = statusKb(p.processId(), "VmHWM:");
                r.kinds = residentByKind(p.processId());
                r.shownKb = w.value(2).toLong();
                r.walkOwnKb = r.kinds.value(QLatin1String(kWalkKind));
            }
        }
    }
    // File > Exit follows; a program that does not end is ended.
    if (!p.waitForFinished(30000)) {
        if (r.failure.isEmpty() && r.peakKb >= 0)
            r.failure = QStringLiteral("the program did not end after File > Exit");
        p.kill();
        p.waitForFinished();
    }
    if (r.peakKb < 0 && r.failure.isEmpty())
        r.failure = QStringLiteral("the walk did not reach the preview (exit %1)").arg(p.exitCode());
    if (!r.failure.isEmpty()) {
        const QByteArray err = p.readAllStandardError();
        std::fprintf(stderr, "%s\n%s\n", qPrintable(r.failure), err.right(4000).constData());
        return r;
    }
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok) std::fprintf(stderr, "the program ended with exit code %d\n", p.exitCode());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());
    const QString bin = QCoreApplication::applicationDirPath();
    std::vector<double> peak, mainWindow, results, own;
    QMap<QString, std::vector<double>> kinds;
    for (int i = 0; i < runs; ++i) {
        const Run r = runOnce(bin);
        if (!r.ok) return 1;
        std::printf(
            "run %d: VmHWM %ld kB after the preview (%ld kB as the walk read it), %ld kB with the main "
            "window, %ld kB at the results; the walking library holds %ld kB\n",
            i + 1, r.peakKb, r.shownKb, r.mainWindowKb, r.resultsKb, r.walkOwnKb);
        peak.push_back(r.peakKb);
        mainWindow.push_back(r.mainWindowKb);
        results.push_back(r.resultsKb);
        own.push_back(r.walkOwnKb);
        for (auto it = r.kinds.cbegin(); it != r.kinds.cend(); ++it) kinds[it.key()].push_back(it.value());
    }
    const auto [lo, hi] = std::minmax_element(peak.begin(), peak.end());
    std::printf(
        "peak memory of the real program, Tasks > New to File > Preview, median of %d runs: %.1f MiB "
        "(%.1f to %.1f); main window %.1f MiB, results %.1f MiB; of it the walking library %.0f KiB\n",
        runs, mib(median(peak)), mib(*lo), mib(*hi), mib(median(mainWindow)), mib(median(results)), median(own));
    std::printf("resident after the preview, by kind (median, MiB):");
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        std::printf("%s %s %.1f", it == kinds.cbegin() ? "" : ";", qPrintable(it.key()), mib(median(it.value())));
    std::printf("\n");
    std::printf(
        "table | real program, Tasks > New to File > Preview: peak memory (VmHWM) after the preview | "
        "%.1f MiB (%.1f to %.1f, %d run%s)\n",
        mib(median(peak)), mib(*lo), mib(*hi), runs, runs == 1 ? "" : "s");
    std::printf(
        "table | real program, the same road: VmHWM with the main window shown; at the results | "
        "%.1f MiB; %.1f MiB\n",
        mib(median(mainWindow)), mib(median(results)));
    return 0;
}
