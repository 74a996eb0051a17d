// The page view programs and the browser engine's processes under them end with the program,
// however it ends (File > Exit, the main window's close box, SIGTERM, kill -9), and a page
// view ends at once when its window closes, so closing and opening a window again never runs
// two engines. Checked on a real X11 display (an Xvfb of the test's own), where the page view
// goes inside the program's window: this test program starts a copy of itself as the program
// (--host), with the demonstration and browser windows showing local pages on the real page
// view, ends it each way and looks in /proc for anything of it that is left. Every process of
// a run carries a mark in its environment, so nothing left can hide from the check.
#include "support/fixture.h"
#include "support/xvfbdisplay.h"

#include "platform/programfolder.h"
#include "platform/ui/application.h"
#include "shell/ui/frmbrowser.h"
#include "shell/ui/frmdemo.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/pageview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const kMark = "BRONTAVIK_PAGEVIEW_RUN";

QString demoPage(const QString& name) {
    return QDir(platform::programFolder()).filePath("Demo/" + name);
}

// ---- the program's side (--host) ----------------------------------------------------------

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Says "ready" once both windows show their pages (and, should that take long, where each is).
void sayWhenShown() {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::destroyed, [clock] { delete clock; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock] {
        auto shown = [](PageView* p, const char* title) { return p && !p->busy() && p->pageName() == title; };
        PageView* demo = platform::Forms::get<frmDemo>().page();
        PageView* browser = platform::Forms::get<frmBrowser>().page();
        if (!shown(demo, "Brontavik Demo") || !shown(browser, "Brontavik Demo: sending an error report")) {
            if (clock->elapsed() > 60000) {
                for (PageView* p : {demo, browser})
                    if (p) qWarning("page: busy %d, name '%s'", p->busy(), qPrintable(p->pageName()));
                clock->restart();
            }
            return;
        }
        poll->deleteLater();
        say("ready");
    });
    poll->start(50);
}

// The demonstration and browser windows on the real page view; then the commands of the test
// on the standard input: exit (File > Exit), close (the main window's close box), closedemo
// (the demonstration window's close box), showdemo.
int runHost() {
    TestFixture fx;
    setPageViewFactory({});
    platform::Forms::setEndHandler(nullptr);  // Exit ends this program, as it ends the program
    ShowDemo(demoPage("BrontavikDemo.htm"));
    frmBrowser& browser = platform::Forms::get<frmBrowser>();
    browser.StartingAddress = demoPage("ErrorDemo.htm");
    browser.Show();
    sayWhenShown();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            input.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(line).trimmed();
        BrontavikMain* main = BrontavikMain::instance();
        if (command == "exit") {
            main->mnuExit_Click();
        } else if (command == "close") {
            main->windowHandle()->close();
        } else if (command == "closedemo") {
            platform::Forms::get<frmDemo>().window()->windowHandle()->close();
            say(platform::Forms::get<frmDemo>().isLoaded() ? "still open" : "closed");
        } else if (command == "showdemo") {
            ShowDemo(demoPage("BrontavikDemo.htm"));
            sayWhenShown();
        }
    });
    return QApplication::exec();
}

// ---- the test's side -------------------------------------------------------------------------

// A process, told apart from a later one of the same number by its start time.
struct Proc {
    pid_t pid = 0;
    QByteArray start;
    QString name;
};

// The fields of /proc/<pid>/stat after the name: state, parent, ... (start time is the 20th).
QList<QByteArray> statFields(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray s = f.readAll();
    return s.mid(s.lastIndexOf(')') + 2).split(' ');
}

QString exeName(pid_t pid) {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
}

bool alive(const Proc& p) {
    const QList<QByteArray> f = statFields(p.pid);
    return f.size() > 19 && f[0] != "Z" && f[19] == p.start;
}

QList<pid_t> allPids() {
    QList<pid_t> pids;
    for (const QString& e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const int pid = e.toInt(&ok);
        if (ok) pids << pid_t(pid);
    }
    return pids;
}

// The living processes under a process, children first.
QList<Proc> descendantsOf(pid_t root) {
    QList<Proc> found;
    QList<pid_t> parents{root};
    while (!parents.isEmpty()) {
        const pid_t parent = parents.takeFirst();
        for (pid_t pid : allPids()) {
            const QList<QByteArray> f = statFields(pid);
            if (f.size() > 19 && f[0] != "Z" && f[1].toInt() == parent) {
                found << Proc{pid, f[19], exeName(pid)};
                parents << pid;
            }
        }
    }
    return found;
}

QList<Proc> named(const QList<Proc>& procs, const QString& name) {
    QList<Proc> out;
    for (const Proc& p : procs)
        if (p.name == name) out << p;
    return out;
}

// The living processes whose environment carries the run's mark.
QStringList marked(const QByteArray& mark) {
    QStringList out;
    for (pid_t pid : allPids()) {
        QFile env(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!env.open(QIODevice::ReadOnly) || !env.readAll().split('\0').contains(kMark + ("=" + mark))) continue;
        const QList<QByteArray> f = statFields(pid);
        if (f.size() > 1 && f[0] != "Z") out << QStringLiteral("%1 %2").arg(pid).arg(exeName(pid));
    }
    return out;
}

QStringList living(const QList<Proc>& procs) {
    QStringList out;
    for (const Proc& p : procs)
        if (alive(p)) out << QStringLiteral("%1 %2").arg(p.pid).arg(p.name);
    return out;
}

// The program (this test program with --host) on the test's display. Whatever of it a failed
// check leaves is killed at the end.
class Host {
public:
    Host(const QString& display, const QByteArray& mark) : mark_(mark) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(kMark), QString::fromLatin1(mark));
        proc.setProcessEnvironment(env);
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host")});
    }
    ~Host() {
        for (const QString& left : marked(mark_)) ::kill(pid_t(left.section(QLatin1Char(' '), 0, 0).toInt()), SIGKILL);
        proc.waitForFinished(5000);
    }
    // Waits for a line of the program's.
    bool waitFor(const QByteArray& line, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            while (proc.canReadLine())
                if (proc.readLine().trimmed() == line) return true;
            if (proc.state() == QProcess::NotRunning) return false;
            proc.waitForReadyRead(100);
        }
        return false;
    }
    void send(const QByteArray& command) {
        proc.write(command + '\n');
        proc.waitForBytesWritten(1000);
    }
    pid_t pid() const { return pid_t(proc.processId()); }

    QProcess proc;

private:
    QByteArray mark_;
};

}  // namespace

class PageViewLifetimeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is missing (scripts/setup.sh installs it)");
        // A display of its own, clear of those people start by hand and of the benchmark script's.
        QVERIFY2(xvfb_.start(250, 300), "Xvfb did not start");
        display_ = xvfb_.name();
    }
    void cleanupTestCase() {
        xvfb_.stop();
    }

    void nothingOfTheProgramOutlivesIt_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("File > Exit") << "exit";
        QTest::newRow("close box") << "close";
        QTest::newRow("SIGTERM") << "term";
        QTest::newRow("kill -9") << "kill";
    }
    void nothingOfTheProgramOutlivesIt() {
        QFETCH(QString, way);
        const QByteArray mark = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        Host host(display_, mark);
        QVERIFY2(host.waitFor("ready", 120000), "the pages were not shown");
        const QList<Proc> all = descendantsOf(host.pid());
        QCOMPARE(named(all, "brontavik_pageview").size(), 2);
        QVERIFY2(!named(all, "QtWebEngineProcess").isEmpty(), "no engine process under the page views");

        if (way == "exit" || way == "close")
            host.send(way.toLatin1());
        else
            ::kill(host.pid(), way == "term" ? SIGTERM : SIGKILL);
        QVERIFY(host.proc.waitForFinished(20000));
        QElapsedTimer clock;
        clock.start();
        if (way == "exit" || way == "close") {
            QCOMPARE(host.proc.exitStatus(), QProcess::NormalExit);
            QCOMPARE(host.proc.exitCode(), 0);
        }
        // The page views go with the program; the engine's processes follow their page view
        // as soon as they are scheduled (a few seconds on a busy machine).
        QTRY_COMPARE_WITH_TIMEOUT(living(named(all, "brontavik_pageview")), QStringList(), 1000);
        const qint64 pageViews = clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(living(all), QStringList(), 10000);
        QCOMPARE(marked(mark), QStringList());
        qInfo("%s: the page views were gone %lld ms after the program, their engine processes %lld ms", qPrintable(way),
              pageViews, clock.elapsed());
    }

    void aClosedWindowsPageViewEndsAtOnce() {
        const QByteArray mark = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        Host host(display_, mark);
        QVERIFY2(host.waitFor("ready", 120000), "the pages were not shown");
        const QList<Proc> before = descendantsOf(host.pid());
        QCOMPARE(named(before, "brontavik_pageview").size(), 2);

        host.send("closedemo");
        QVERIFY(host.waitFor("closed", 10000));
        QElapsedTimer clock;
        clock.start();
        // One page view and its engine processes go; the browser window's stay.
        QTRY_COMPARE_WITH_TIMEOUT(living(named(before, "brontavik_pageview")).size(), 1, 1000);
        const qint64 ended = clock.elapsed();
        const QList<Proc> kept = descendantsOf(named(descendantsOf(host.pid()), "brontavik_pageview").value(0).pid);
        QTRY_COMPARE_WITH_TIMEOUT(living(before).size(), 1 + kept.size(), 10000);
        qInfo("the closed window's page view was gone %lld ms after the window", ended);

        // Opened again at once: two page views, not three.
        host.send("showdemo");
        QVERIFY2(host.waitFor("ready", 120000), "the page was not shown again");
        QCOMPARE(named(descendantsOf(host.pid()), "brontavik_pageview").size(), 2);

        host.send("exit");
        QVERIFY(host.proc.waitForFinished(20000));
        QTRY_COMPARE_WITH_TIMEOUT(marked(mark), QStringList(), 10000);
    }

private:
    XvfbDisplay xvfb_;
    QString display_;
};

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc > 1 && qstrcmp(argv[1], "--host") == 0) return runHost();
    PageViewLifetimeTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "pageviewlifetime_test.moc"
