// Times the program's start-up, from starting the process to the first paint of its main
// window, against an empty Qt main window with an MDI area (startup_bench_empty) started
// the same way, alternately in one run. The start-up window's half-second wait is set
// aside: the child starts its one tick at once. Each start is a new process with a home of
// the benchmark's own (data folder, settings, runtime folder), the data folder made at the
// first start as the program makes it, the first-run window already done; the runtime
// folder lies in memory (/dev/shm), as a desktop session's does.
// Both children stamp their steps (the window's expose among them), so the parent shows
// where the time goes.
// Not a test; prints medians.
//
//   startup_bench [--runs N]
//   (set QT_QPA_PLATFORM, or run under xvfb-run, as for the program)
#include "firstframe.h"
#include "platform/connection.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/provisioning.h"
#include "shell/singleinstance.h"
#include "shell/ui/appidentity.h"
#include "shell/ui/bringtofront.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 nowNs() { return monotonicNs(); }
void stamp(const char* step) { stampStep(step); }

// The program's start as main() does it, the splash wait set aside.
int runProgram(int argc, char** argv) {
    stamp("main() entered");  // the libraries loaded
    platform::Application app(argc, argv);
    stamp("application");
    FirstFrame painted([] { QTimer::singleShot(0, qApp, [] { platform::Forms::end(); }); });
    app.installEventFilter(&painted);
    platform::Forms::setEndHandler([](int) { QCoreApplication::exit(0); });
    applyProgramIdentity();
    stamp("identity");
    SingleInstance instance;
    if (!startAsOnlyInstance(instance, bringMainWindowToFront)) return 2;
    stamp("single instance");
    provisionDataFolder();
    stamp("data folder");
    platform::Forms::setUncaughtHandler(
        [](const std::exception& e, const QString& source) { ReportError(e, source); });
    installErrorTrap();
    auto& splash = platform::Forms::get<frmSplash>();
    splash.Load();
    QObject::connect(splash.timer(), &QTimer::timeout, [] { stamp("main window built"); });
    splash.timer()->start(0);
    stamp("start-up window");
    const int rc = QApplication::exec();
    platform::Forms::destroyAll();
    BrontavikMain::destroy();
    return rc;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Start {
    bool ok = false;
    double totalMs = 0;
    QList<std::pair<QString, double>> steps;  // ms since the process was started
    QString size;
};

Start startChild(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 begin = nowNs();
    p.start(program, args);
    Start s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3 && parts[0] == "size") s.size = parts[1] + "x" + parts[2];
        if (parts.size() >= 3 && parts[0] == "step") {
            const double ms = (parts.last().toLongLong() - begin) / 1e6;
            s.steps << std::pair{QString::fromUtf8(parts.mid(1, parts.size() - 2).join(' ')), ms};
            if (parts[1] == "painted") {
                s.totalMs = ms;
                s.ok = true;
            }
        }
    }
    return s;
}

// The data folder as the first start leaves it, with the first-run window done.
bool prepareHome(const QString& home, const QString& bin) {
    const QString data = home + "/data/brontavik";
    if (!QDir().mkpath(data) || !QDir().mkpath(home + "/config") || !QDir().mkpath(home + "/runtime")) return false;
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& f : {UserFileName(), CatalogFileName()}) {
        if (!QFile::copy(bin + "/" + f, data + "/" + f)) return false;
        QFile::setPermissions(data + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::Connection cn(platform::DbDescription{data + "/" + UserFileName(), false, {}});
    cn.exec("UPDATE tblFirstTime SET FirstTime = 1, Convert = 1");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--program") == 0) return runProgram(argc, argv);

    QCoreApplication app(argc, argv);
    int runs = 15;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size()) runs = std::max(1, args[i + 1].toInt());
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir home;
    if (!prepareHome(home.path(), bin)) {
        std::fprintf(stderr, "cannot prepare the data folder\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    // The runtime folder lies in memory, as a desktop session's does (/run/user/<uid>).
    QTemporaryDir memoryRuntime(QStringLiteral("/dev/shm/brontavik-bench-XXXXXX"));
    env.insert("XDG_RUNTIME_DIR", memoryRuntime.isValid() ? memoryRuntime.path() : home.path() + "/runtime");
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");

    const QString self = QCoreApplication::applicationFilePath();
    const QString empty = bin + "/startup_bench_empty";
    // A first start of each, not counted: it makes the settings and warms the file cache.
    const Start first = startChild(self, {"--program"}, env);
    if (!first.ok) {
        std::fprintf(stderr, "the program did not reach its main window\n");
        return 1;
    }
    const QStringList emptyArgs{"--size", first.size};
    if (!startChild(empty, emptyArgs, env).ok) {
        std::fprintf(stderr, "%s did not show its window\n", qPrintable(empty));
        return 1;
    }
    std::vector<double> program, baseline, baselineMain;
    QMap<QString, std::vector<double>> steps, emptySteps;
    QStringList order, emptyOrder;
    for (int i = 0; i < runs; ++i) {
        const Start a = startChild(self, {"--program"}, env);
        const Start b = startChild(empty, emptyArgs, env);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        program.push_back(a.totalMs);
        baseline.push_back(b.totalMs);
        for (const auto& [step, ms] : b.steps) {
            if (step == QLatin1String("main() entered")) baselineMain.push_back(ms);
            if (!emptyOrder.contains(step)) emptyOrder << step;
            emptySteps[step].push_back(ms);
        }
        for (const auto& [step, ms] : a.steps) {
            if (!order.contains(step)) order << step;
            steps[step].push_back(ms);
        }
    }
    const double p = median(program), e = median(baseline);
    std::printf("start-up to the first paint of the main window (%s), median of %d starts\n", qPrintable(first.size),
                runs);
    std::printf("  empty QMainWindow with a QMdiArea  %7.1f ms  (main() entered at %.1f ms)\n", e,
                median(baselineMain));
    std::printf("  Brontavik (splash wait set aside)  %7.1f ms  = %.2fx the empty window\n", p, p / e);
    std::printf("table | start-up to the main window's first paint, against the empty MDI window | %.1f ms against "
                "%.1f ms: %.2fx\n",
                p, e, p / e);
    std::printf("  Brontavik's steps (ms since the process started, median):\n");
    for (const QString& s : order) std::printf("    %-20s %7.1f\n", qPrintable(s), median(steps[s]));
    std::printf("  the empty window's steps (ms since the process started, median):\n");
    for (const QString& s : emptyOrder) std::printf("    %-20s %7.1f\n", qPrintable(s), median(emptySteps[s]));
    return 0;
}
