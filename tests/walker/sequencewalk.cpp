// The sequence walker: random roads over the real windows, each from a fresh start, with
// the rules that must always hold checked after every step (walker/walksequence.h).
//
//   sequencewalk --seed N --sequences K --steps M   sequences N, N+1, ... of M steps each
//   sequencewalk --seeds-file F                     the sequences listed there ("seed steps")
//   sequencewalk --replay FILE [--replay FILE...]   lists of steps, as a failure prints them
//   sequencewalk --kept DIR [...]                   every DIR/*.steps replayed first (each must pass)
//
// The program itself only watches: it runs the sequences in a child process of its own
// (a crash or a sanitizer's report ends the child, not the watch) and reads each step as
// it is taken. A sequence that breaks a rule is cut down by replaying shorter ones from a
// fresh start (in the child; when the child crashed or hung, each replay in a child of
// its own) until the shortest that still breaks the same rule; then the seed, those steps
// and the rule are printed, and the program exits 1. With none broken it prints
// "sequences K, steps S, broken 0" and exits 0.
#include "walker/walksequence.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using walker::Failure;
using walker::Step;

namespace {

struct Job {
    quint64 seed;
    int steps;
};

struct Settings {
    quint64 seed = 1;
    int sequences = 1;
    int steps = 50;
    QString seedsFile;
    QStringList replays;
    QString keptDir;
    bool worker = false;
    bool keepGoing = false;
    bool noShrink = false;
    bool reachTable = false;
    walker::Options options;
    int timeout = 300;  // seconds without a step before a child counts as hung
    QString trace;      // a file that gets every line the children write
};

void out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void usage() {
    std::fputs(
        "usage: sequencewalk [--seed N] [--sequences K] [--steps M] [--seeds-file F] [--keep-going]\n"
        "                    [--real-boxes] [--verbose] [--no-shrink] [--reach] [--timeout S] [--trace FILE]\n"
        "       sequencewalk --replay FILE [--replay FILE...] [--real-boxes] [--verbose]\n"
        "       sequencewalk --kept DIR [--seeds-file F] [--seed N --sequences K --steps M]\n",
        stderr);
}

// ---- the child: runs sequences, or replays one --------------------------------------------

QString failureLine(const Failure& f) {
    return QStringLiteral("%1 %2\t%3").arg(f.check).arg(f.kind, f.what);
}

// What a replay ends with, and what it did: "step" and "answer" lines.
struct Outcome {
    std::optional<Failure> failure;
    QStringList lines;
};
using Oracle = std::function<Outcome(const std::vector<Step>&)>;

// Replays the steps from a fresh start in this process; a step that does not apply is skipped.
Outcome replayHere(const Settings& s, quint64 seed, const std::vector<Step>& steps) {
    Outcome o;
    walker::Sequence sequence(seed, s.options);
    for (const Step& step : steps) {
        if (!sequence.apply(step)) {
            o.lines << QStringLiteral("skipped ") + walker::stepText(step);
            continue;
        }
        o.lines << QStringLiteral("step ") + walker::stepText(step);
        for (const QString& a : sequence.lastAnswers()) o.lines << QStringLiteral("answer ") + a;
        if (s.options.verbose) o.lines << QStringLiteral("state ") + sequence.describe();
        if ((o.failure = sequence.check())) return o;
    }
    o.failure = sequence.finish();
    return o;
}

bool same(const std::optional<Failure>& a, const Failure& b) {
    return a && a->check == b.check && a->kind == b.kind;
}

// Delta debugging: chunks of steps left out, then single steps, each candidate replayed
// from a fresh start, keeping every cut after which the same rule still breaks.
std::vector<Step> shrink(const Oracle& replay, std::vector<Step> steps, const Failure& failure) {
    size_t n = 2;
    while (steps.size() >= 2) {
        const size_t chunk = (steps.size() + n - 1) / n;
        bool cut = false;
        for (size_t start = 0; start < steps.size(); start += chunk) {
            std::vector<Step> rest(steps.begin(), steps.begin() + qsizetype(start));
            rest.insert(rest.end(), steps.begin() + qsizetype(qMin(start + chunk, steps.size())), steps.end());
            if (same(replay(rest).failure, failure)) {
                steps = rest;
                n = qMax<size_t>(n - 1, 2);
                cut = true;
                break;
            }
        }
        if (cut) continue;
        if (n >= steps.size()) break;
        n = qMin(n * 2, steps.size());
    }
    if (steps.size() == 1 && same(replay({}).failure, failure)) steps.clear();
    return steps;
}

// The broken sequence cut down: whether the whole one broke again, and the shortest replay.
struct Cut {
    bool complete = false;  // read whole from a child
    bool tried = false;     // cutting down was tried
    bool replays = false;
    std::vector<Step> steps;
    Outcome last;
};

Cut cutDown(const Settings& s, const Oracle& replay, const std::vector<Step>& drawn, const Failure& failure) {
    Cut c;
    c.steps = drawn;
    if (!s.noShrink && failure.check != 0) {
        c.tried = true;
        c.replays = same(replay(drawn).failure, failure);
        if (c.replays) c.steps = shrink(replay, drawn, failure);
    }
    c.last = replay(c.steps);
    return c;
}

int runWorker(const Settings& s, const std::vector<Job>& jobs) {
    for (const Job& job : jobs) {
        out(QStringLiteral("seq %1 %2").arg(job.seed).arg(job.steps));
        std::optional<Failure> failure;
        std::vector<Step> drawn;
        {
            walker::Sequence sequence(job.seed, s.options);
            const auto reached = [&] {
                QStringList names(sequence.reached().cbegin(), sequence.reached().cend());
                names.sort();
                out(QStringLiteral("reached %1 %2")
                        .arg(walker::startName(sequence.start()), names.join(QLatin1Char(' '))));
            };
            for (int i = 0; i < job.steps && !failure; ++i) {
                const Step step = sequence.draw();
                drawn.push_back(step);
                out(QStringLiteral("step ") + walker::stepText(step));
                if (s.options.verbose) std::fprintf(stderr, "%d: %s\n", i + 1, qPrintable(walker::stepText(step)));
                if (!sequence.apply(step)) {
                    failure = Failure{0, QStringLiteral("walker"), QStringLiteral("a drawn step did not apply")};
                    break;
                }
                for (const QString& a : sequence.lastAnswers()) {
                    out(QStringLiteral("answer ") + a);
                    if (s.options.verbose) std::fprintf(stderr, "     %s\n", qPrintable(a));
                }
                if (s.options.verbose) std::fprintf(stderr, "     %s\n", qPrintable(sequence.describe()));
                failure = sequence.check();
            }
            if (!failure) failure = sequence.finish();
            reached();
        }
        if (!failure) {
            out(QStringLiteral("ok"));
            continue;
        }
        out(QStringLiteral("fail ") + failureLine(*failure));
        // Cut down here, each replay from a fresh start in this process; should a replay
        // crash, the watch cuts down with children of its own instead.
        const Cut c = cutDown(
            s, [&](const std::vector<Step>& steps) { return replayHere(s, job.seed, steps); }, drawn, *failure);
        out(QStringLiteral("cut %1 %2").arg(c.replays ? 1 : 0).arg(c.tried ? 1 : 0));
        for (const QString& line : c.last.lines) out(QStringLiteral("cut-") + line);
        out(QStringLiteral("cut-result ") + (c.last.failure ? failureLine(*c.last.failure) : QStringLiteral("0")));
        return 0;
    }
    return 0;
}

// Replays a step list as a failure prints it: "seed N", "start worked|empty|first-run",
// then one step a line ("#" lines are comments).
int runReplay(Settings s, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return 2;
    }
    quint64 seed = 0;
    std::vector<Step> steps;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1String("seed "))) {
            seed = line.mid(5).toULongLong();
            continue;
        }
        if (line.startsWith(QLatin1String("start "))) {
            s.options.start = walker::parseStart(line.mid(6));
            if (!s.options.start) {
                std::fprintf(stderr, "not a start: %s\n", qPrintable(line));
                return 2;
            }
            continue;
        }
        const auto step = walker::parseStep(line);
        if (!step) {
            std::fprintf(stderr, "not a step: %s\n", qPrintable(line));
            return 2;
        }
        steps.push_back(*step);
    }
    const Outcome o = replayHere(s, seed, steps);
    for (const QString& line : o.lines) out(line);
    out(o.failure ? QStringLiteral("result ") + failureLine(*o.failure) : QStringLiteral("result 0"));
    return 0;
}

int runReplays(const Settings& s) {
    for (const QString& file : s.replays) {
        out(QStringLiteral("file ") + file);
        if (const int status = runReplay(s, file); status != 0) return status;
    }
    return 0;
}

// ---- the watch: children, their lines, their end -------------------------------------------

struct ChildRun {
    QStringList lines;   // what the child wrote on its standard output
    QString errorTail;   // the end of what it wrote on its standard error
    bool ended = false;  // it ended by itself
    int status = 0;      // its exit status (when ended)
    bool hung = false;   // stopped after the timeout
};

QString selfPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QStringLiteral("sequencewalk");
    buf[n] = 0;
    return QString::fromLocal8Bit(buf);
}

// Runs this program with the arguments; onLine sees each line as it comes.
ChildRun runChild(const QStringList& arguments, int timeout, const std::function<void(const QString&)>& onLine = {}) {
    ChildRun run;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return run;
    char errName[] = "/tmp/sequencewalk-err-XXXXXX";
    const int errFd = mkstemp(errName);
    const std::string exe = selfPath().toStdString();
    std::vector<std::string> args{exe};
    for (const QString& a : arguments) args.push_back(a.toStdString());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    std::string pending;
    char buf[65536];
    for (;;) {
        pollfd p{pipeFd[0], POLLIN, 0};
        const int r = poll(&p, 1, timeout * 1000);
        if (r == 0) {
            run.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const ssize_t n = read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, size_t(n));
        size_t at;
        while ((at = pending.find('\n')) != std::string::npos) {
            const QString line = QString::fromUtf8(pending.data(), qsizetype(at));
            pending.erase(0, at + 1);
            run.lines << line;
            if (onLine) onLine(line);
        }
    }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ended = !run.hung;
    run.status = status;
    if (errFd >= 0) {
        QFile err(QString::fromLocal8Bit(errName));
        if (err.open(QIODevice::ReadOnly)) {
            // A sanitizer's report from its start, else the end of what was written.
            const QStringList all = QString::fromUtf8(err.readAll()).split(QLatin1Char('\n'));
            qsizetype from = qMax<qsizetype>(0, all.size() - 40);
            for (qsizetype i = 0; i < all.size(); ++i)
                if (all[i].contains(QLatin1String("ERROR: AddressSanitizer")) ||
                    all[i].contains(QLatin1String("runtime error:"))) {
                    from = i;
                    break;
                }
            QStringList keep;
            for (qsizetype i = from; i < all.size() && keep.size() < 60; ++i)
                if (!all[i].contains(QLatin1String("Shadow")) && !all[i].startsWith(QLatin1String("  0x")) &&
                    !all[i].startsWith(QLatin1String("=>0x")))
                    keep << all[i];
            run.errorTail = keep.join(QLatin1Char('\n'));
        }
        close(errFd);
        unlink(errName);
    }
    return run;
}

QStringList childOptions(const Settings& s) {
    QStringList a;
    if (s.noShrink) a << QStringLiteral("--no-shrink");
    if (s.options.realBoxes) a << QStringLiteral("--real-boxes");
    if (s.options.verbose) a << QStringLiteral("--verbose");
    return a;
}

// How a child's end reads as a failure when it wrote none itself.
std::optional<Failure> deathOf(const ChildRun& run) {
    if (run.hung) return Failure{1, QStringLiteral("hang"), QStringLiteral("no step for a long time")};
    if (WIFSIGNALED(run.status))
        return Failure{1, QStringLiteral("crash"), QStringLiteral("ended by signal %1").arg(WTERMSIG(run.status))};
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0)
        return Failure{1, QStringLiteral("crash"),
                       QStringLiteral("exit status %1 (a sanitizer's report?)").arg(WEXITSTATUS(run.status))};
    return std::nullopt;
}

std::optional<Failure> parseFailure(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString head = text.left(tab);
    const qsizetype space = head.indexOf(QLatin1Char(' '));
    Failure f;
    f.check = head.left(space).toInt();
    if (f.check == 0) return std::nullopt;
    f.kind = head.mid(space + 1);
    f.what = tab >= 0 ? text.mid(tab + 1) : QString();
    return f;
}

// A replay of the steps in a fresh child: for a sequence that crashes or hangs.
Outcome replayInChild(const Settings& s, quint64 seed, const std::vector<Step>& steps) {
    char name[] = "/tmp/sequencewalk-steps-XXXXXX";
    const int fd = mkstemp(name);
    QFile f;
    f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    QTextStream ts(&f);
    ts << "seed " << seed << "\n";
    for (const Step& step : steps) ts << walker::stepText(step) << "\n";
    ts.flush();
    f.close();
    const ChildRun run =
        runChild(QStringList{QStringLiteral("--replay"), QString::fromLocal8Bit(name)} + childOptions(s), s.timeout);
    unlink(name);
    Outcome o;
    for (const QString& line : run.lines) {
        if (line.startsWith(QLatin1String("result "))) {
            o.failure = parseFailure(line.mid(7));
            return o;
        }
        o.lines << line;
    }
    o.failure = deathOf(run);
    if (!o.failure) o.failure = Failure{1, QStringLiteral("crash"), QStringLiteral("ended without a result")};
    o.lines << QStringLiteral("stderr ") + run.errorTail;
    return o;
}

// Prints a broken sequence: its seed, the rule, and the steps of the shortest replay.
void report(const Job& job, const QString& start, const Failure& failure, const std::vector<Step>& drawn,
            const Cut& c) {
    const Failure shown = same(c.last.failure, failure) ? *c.last.failure : failure;
    out(QStringLiteral("broken: seed %1, check %2 (%3)").arg(job.seed).arg(shown.check).arg(shown.kind));
    out(QStringLiteral("  ") + shown.what);
    if (!c.tried)
        out(QStringLiteral("  (not cut down)"));
    else if (!c.replays)
        out(QStringLiteral("  (not cut down: the whole sequence did not break the same way again when replayed)"));
    out(QStringLiteral("  steps (%1 of the %2 drawn; all of them: sequencewalk --seed %3 --sequences 1 --steps %4):")
            .arg(c.steps.size())
            .arg(drawn.size())
            .arg(job.seed)
            .arg(job.steps));
    out(QStringLiteral("  seed %1").arg(job.seed));
    if (!start.isEmpty()) out(QStringLiteral("  start %1").arg(start));
    for (const QString& line : c.last.lines) {
        if (line.startsWith(QLatin1String("step "))) out(QStringLiteral("  ") + line.mid(5));
        if (line.startsWith(QLatin1String("answer "))) out(QStringLiteral("  #   ") + line.mid(7));
        if (line.startsWith(QLatin1String("stderr "))) {
            out(QStringLiteral("  the end of its standard error:"));
            for (const QString& e : line.mid(7).split(QLatin1Char('\n'))) out(QStringLiteral("  | ") + e);
        }
    }
}

std::vector<Job> readSeedsFile(const QString& path, int defaultSteps, bool* ok) {
    std::vector<Job> jobs;
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*ok) return jobs;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty()) continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        jobs.push_back({parts[0].toULongLong(), parts.size() > 1 ? parts[1].toInt() : defaultSteps});
    }
    return jobs;
}

// The share of sequences that reached each window a user's step can open (the error,
// start-up, database-path and browser windows are not opened by a step of the walk), and
// what they started from.
void printReach(const QHash<QString, int>& reach, int sequences) {
    if (sequences == 0) return;
    static const QStringList notByAStep = {"frmError", "frmSplash", "frmDatabasePath", "frmBrowser"};
    QStringList names = platform::Forms::registeredNames();
    names.removeIf([](const QString& n) { return notByAStep.contains(n); });
    names << QStringLiteral("help");
    for (auto it = reach.cbegin(); it != reach.cend(); ++it)
        if (!names.contains(it.key())) names << it.key();
    names.sort();
    out(QStringLiteral("reach (share of %1 sequences that had the window open):").arg(sequences));
    QStringList never;
    for (const QString& n : names) {
        const int k = reach.value(n);
        if (k == 0 && !n.startsWith(QLatin1Char('('))) never << n;
        out(QStringLiteral("  %1 %2 %").arg(n, -24).arg(100.0 * k / sequences, 5, 'f', 1));
    }
    out(QStringLiteral("  never reached: %1")
            .arg(never.isEmpty() ? QStringLiteral("none") : never.join(QStringLiteral(", "))));
}

// Replays every kept step list of the folder (each a sequence that once broke a rule, cut
// down) in one child; each must now pass. The number of those that broke.
int replayKept(const Settings& s, long long* steps) {
    QDir dir(s.keptDir);
    const QStringList files = dir.entryList({QStringLiteral("*.steps")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) return 0;
    QStringList args;
    for (const QString& f : files) args << QStringLiteral("--replay") << dir.filePath(f);
    QString current;
    QStringList lines;
    int broken = 0, done = 0;
    const ChildRun run = runChild(args + childOptions(s), s.timeout, [&](const QString& line) {
        if (line.startsWith(QLatin1String("file "))) {
            current = line.mid(5);
            lines.clear();
        } else if (line.startsWith(QLatin1String("result "))) {
            ++done;
            if (const auto f = parseFailure(line.mid(7))) {
                ++broken;
                out(QStringLiteral("broken: kept %1, check %2 (%3)").arg(current).arg(f->check).arg(f->kind));
                out(QStringLiteral("  ") + f->what);
                for (const QString& l : lines)
                    if (!l.startsWith(QLatin1String("state "))) out(QStringLiteral("  ") + l);
            }
        } else {
            if (line.startsWith(QLatin1String("step "))) ++*steps;
            lines << line;
        }
    });
    if (done < files.size()) {
        const auto death = deathOf(run);
        out(QStringLiteral("broken: kept %1, check 1 (%2)")
                .arg(current, death ? death->kind : QStringLiteral("ended without a result")));
        for (const QString& e : run.errorTail.split(QLatin1Char('\n'))) out(QStringLiteral("  | ") + e);
        broken += int(files.size()) - done;
    }
    out(QStringLiteral("kept step lists %1, broken %2").arg(files.size()).arg(broken));
    return broken;
}

// The watch over all the sequences asked for.
int watch(const Settings& s, std::vector<Job> jobs) {
    QFile trace(s.trace);
    if (!s.trace.isEmpty()) trace.open(QIODevice::WriteOnly | QIODevice::Truncate);
    int sequences = 0, broken = 0;
    long long steps = 0;
    QHash<QString, int> reach;  // window (or "start ...") -> sequences that reached it
    int reachSequences = 0;
    QString lastStart;
    if (!s.keptDir.isEmpty()) broken += replayKept(s, &steps);
    while (!jobs.empty()) {
        char name[] = "/tmp/sequencewalk-jobs-XXXXXX";
        const int fd = mkstemp(name);
        {
            QFile f;
            f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            QTextStream ts(&f);
            for (const Job& j : jobs) ts << j.seed << " " << j.steps << "\n";
        }
        size_t current = 0;
        bool inSequence = false;
        std::vector<Step> drawn;
        std::optional<Failure> failure;
        std::optional<Cut> cut;  // as the child cut it down
        const ChildRun run =
            runChild(QStringList{QStringLiteral("--worker"), QStringLiteral("--jobs"), QString::fromLocal8Bit(name)} +
                         childOptions(s),
                     s.timeout, [&](const QString& line) {
                         if (trace.isOpen()) trace.write((line + QLatin1Char('\n')).toUtf8());
                         if (line.startsWith(QLatin1String("seq "))) {
                             inSequence = true;
                             drawn.clear();
                         } else if (line.startsWith(QLatin1String("step "))) {
                             if (const auto step = walker::parseStep(line.mid(5))) drawn.push_back(*step);
                             ++steps;
                         } else if (line.startsWith(QLatin1String("reached "))) {
                             ++reachSequences;
                             const QStringList parts = line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                             if (!parts.isEmpty()) lastStart = parts.front();
                             for (qsizetype i = 0; i < parts.size(); ++i)
                                 ++reach[i == 0 ? QStringLiteral("(start: %1)").arg(parts[i]) : parts[i]];
                         } else if (line == QLatin1String("ok")) {
                             inSequence = false;
                             ++sequences;
                             ++current;
                         } else if (line.startsWith(QLatin1String("fail "))) {
                             inSequence = false;
                             failure = parseFailure(line.mid(5));
                             if (!failure) failure = Failure{0, QStringLiteral("walker"), line};
                         } else if (line.startsWith(QLatin1String("cut "))) {
                             cut = Cut{};
                             cut->tried = line.section(QLatin1Char(' '), 2, 2) == QLatin1String("1");
                             cut->replays = line.section(QLatin1Char(' '), 1, 1) == QLatin1String("1");
                         } else if (cut && line.startsWith(QLatin1String("cut-result "))) {
                             cut->last.failure = parseFailure(line.mid(11));
                             cut->complete = true;
                             for (const QString& l : cut->last.lines)
                                 if (l.startsWith(QLatin1String("step ")))
                                     if (const auto step = walker::parseStep(l.mid(5))) cut->steps.push_back(*step);
                         } else if (cut && line.startsWith(QLatin1String("cut-"))) {
                             cut->last.lines << line.mid(4);
                         }
                     });
        unlink(name);
        if (!failure && inSequence) failure = deathOf(run);
        if (!failure && inSequence)
            failure = Failure{1, QStringLiteral("crash"), QStringLiteral("ended without a result")};
        if (!failure && current < jobs.size()) failure = deathOf(run);
        if (!failure) break;  // every job done
        if (current >= jobs.size()) break;
        ++sequences;
        ++broken;
        const Job& job = jobs[current];
        // Cut down by the child, unless it died on the way (a crash, a hang): then here,
        // each replay in a child of its own.
        if (!cut || !cut->complete)
            cut = cutDown(
                s, [&](const std::vector<Step>& steps) { return replayInChild(s, job.seed, steps); }, drawn, *failure);
        report(job, lastStart, *failure, drawn, *cut);
        jobs.erase(jobs.begin(), jobs.begin() + qsizetype(current) + 1);
        if (!s.keepGoing) break;
    }
    if (s.reachTable) printReach(reach, reachSequences);
    out(QStringLiteral("sequences %1, steps %2, broken %3").arg(sequences).arg(steps).arg(broken));
    return broken == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    QString jobsFile;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        auto value = [&]() -> QString {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (a == QLatin1String("--seed"))
            s.seed = value().toULongLong();
        else if (a == QLatin1String("--sequences"))
            s.sequences = value().toInt();
        else if (a == QLatin1String("--steps"))
            s.steps = value().toInt();
        else if (a == QLatin1String("--seeds-file"))
            s.seedsFile = value();
        else if (a == QLatin1String("--replay"))
            s.replays << value();
        else if (a == QLatin1String("--kept"))
            s.keptDir = value();
        else if (a == QLatin1String("--jobs"))
            jobsFile = value();
        else if (a == QLatin1String("--worker"))
            s.worker = true;
        else if (a == QLatin1String("--keep-going"))
            s.keepGoing = true;
        else if (a == QLatin1String("--no-shrink"))
            s.noShrink = true;
        else if (a == QLatin1String("--reach"))
            s.reachTable = true;
        else if (a == QLatin1String("--real-boxes"))
            s.options.realBoxes = true;
        else if (a == QLatin1String("--verbose"))
            s.options.verbose = true;
        else if (a == QLatin1String("--timeout"))
            s.timeout = value().toInt();
        else if (a == QLatin1String("--trace"))
            s.trace = value();
        else {
            usage();
            return 2;
        }
    }

    if (s.worker || !s.replays.isEmpty()) {
        int qtArgc = 1;
        platform::Application app(qtArgc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        if (!s.replays.isEmpty()) return runReplays(s);
        bool ok = false;
        const std::vector<Job> jobs = readSeedsFile(jobsFile, s.steps, &ok);
        if (!ok) return 2;
        return runWorker(s, jobs);
    }

    std::vector<Job> jobs;
    bool explicitRange = false;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--seed") ||
            QString::fromLocal8Bit(argv[i]) == QLatin1String("--sequences"))
            explicitRange = true;
    if (!s.seedsFile.isEmpty()) {
        bool ok = false;
        jobs = readSeedsFile(s.seedsFile, s.steps, &ok);
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(s.seedsFile));
            return 2;
        }
    }
    if ((s.seedsFile.isEmpty() && s.keptDir.isEmpty()) || explicitRange)
        for (int i = 0; i < s.sequences; ++i) jobs.push_back({s.seed + quint64(i), s.steps});
    return watch(s, jobs);
}
