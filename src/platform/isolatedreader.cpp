#include "platform/isolatedreader.h"

#include "platform/cursor.h"
#include "platform/logging.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef BRONTAVIK_LIBRARIES_FROM_BIN
#define BRONTAVIK_LIBRARIES_FROM_BIN "../lib/brontavik"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BRONTAVIK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRONTAVIK_ASAN 1
#endif
#endif

namespace platform {
namespace {

const QString kSource = QStringLiteral("Prior data file");
const char* const kHelperName = "brontavik-priorreader";
const QByteArray kMagic = QByteArrayLiteral("BVKPRIOR");
constexpr quint32 kFormatVersion = 1;
constexpr quint32 kEndMark = 0x454e4421;  // "END!"
constexpr qint64 kMiB = 1024 * 1024;
// The ceilings for any file, however large: a Jet file holds at most 2 GB.
constexpr qint64 kJetFileMax = 2048 * kMiB;
constexpr qint64 kCeilingMilliseconds = 120 * 1000;
constexpr qint64 kCeilingClockMilliseconds = 300 * 1000;
constexpr qint64 kCeilingMemory = 2048 * kMiB;
constexpr qint64 kCeilingOutput = 512 * kMiB;
constexpr qsizetype kStderrKept = 64 * 1024;

QString g_program;  // set by tests

// ---------------------------------------------------------------- the serialized form
//
// magic, version, opened (quint8); not opened: the error; opened: the table names, then
// per table its name, columns (ok flag, then the names or the error) and rows (ok flag,
// then the count and each row's values, or the error); last the end mark. A stream that
// stops before the end mark is a helper that broke off.

void writeError(QDataStream& s, const Error& e) { s << e.number() << e.description() << e.source(); }

Error readError(QDataStream& s) {
    qint32 number = 0;
    QString description, source;
    s >> number >> description >> source;
    return Error(number, description, source);
}

struct TableSnapshot {
    QString name;
    std::optional<Error> columnsError;
    QStringList columns;
    std::optional<Error> rowsError;
    QList<TableRecord> rows;
};

// The rows read by the helper, held in memory; the errors the helper met are raised
// where JetReader raised them.
class SnapshotReader : public TableReader {
public:
    QStringList names;
    QList<TableSnapshot> tables;

    QStringList tableNames() override { return names; }
    QStringList columnNames(const QString& table) override {
        const TableSnapshot& t = find(table);
        if (t.columnsError) throw *t.columnsError;
        return t.columns;
    }
    QList<TableRecord> readAll(const QString& table) override {
        const TableSnapshot& t = find(table);
        if (t.rowsError) throw *t.rowsError;
        return t.rows;
    }

private:
    const TableSnapshot& find(const QString& table) {
        const QString stored = storedTableName(table);
        for (const TableSnapshot& t : tables)
            if (t.name == stored) return t;
        throw Error(kErrTableNotFound, QStringLiteral("Cannot find the input table or query '%1'.").arg(table), kSource);
    }
};

Error damaged(const QString& path, const QString& why) {
    return Error(kErrDbGeneric,
                 QStringLiteral("The prior data file '%1' cannot be read; it may be damaged (%2).").arg(path, why),
                 kSource);
}

// Reads the helper's output; nothing when it is not whole.
std::unique_ptr<TableReader> parseSnapshot(const QByteArray& bytes, std::optional<Error>& openError) {
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    QByteArray magic(kMagic.size(), '\0');
    if (s.readRawData(magic.data(), int(magic.size())) != magic.size() || magic != kMagic) return nullptr;
    quint32 version = 0;
    quint8 opened = 0;
    s >> version >> opened;
    if (s.status() != QDataStream::Ok || version != kFormatVersion) return nullptr;
    auto reader = std::make_unique<SnapshotReader>();
    if (!opened) {
        openError = readError(s);
    } else {
        s >> reader->names;
        for (qsizetype i = 0; i < reader->names.size() && s.status() == QDataStream::Ok; ++i) {
            TableSnapshot t;
            quint8 ok = 0;
            s >> t.name >> ok;
            if (ok) s >> t.columns;
            else t.columnsError = readError(s);
            s >> ok;
            if (ok) {
                quint32 count = 0;
                s >> count;
                // A row takes at least a few bytes: a count beyond what is left is no count.
                if (count > quint32(bytes.size())) return nullptr;
                for (quint32 r = 0; r < count && s.status() == QDataStream::Ok; ++r) {
                    QVariantList values;
                    s >> values;
                    if (values.size() != t.columns.size()) return nullptr;
                    TableRecord rec;
                    for (qsizetype c = 0; c < values.size(); ++c) rec.append(t.columns[c], values[c]);
                    t.rows << rec;
                }
            } else {
                t.rowsError = readError(s);
            }
            reader->tables << t;
        }
    }
    quint32 end = 0;
    s >> end;
    if (s.status() != QDataStream::Ok || end != kEndMark || !s.atEnd()) return nullptr;
    return reader;
}

qint64 residentBytes(qint64 pid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// The processor time the process has used: what a loop uses up, whatever else the
// machine is busy with.
qint64 processorMilliseconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // After the name in parentheses: state, then utime and stime as fields 12 and 13.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

bool inMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

PriorReadLimits PriorReadLimits::forBytes(qint64 bytesHeld) {
    const qint64 mib = qBound(qint64(0), bytesHeld, kJetFileMax) / kMiB;
    PriorReadLimits l;
    l.milliseconds = qMin(10000 + 1000 * mib, kCeilingMilliseconds);
    l.clockMilliseconds = qMin(3 * l.milliseconds, kCeilingClockMilliseconds);
    l.memoryBytes = qMin(1024 * kMiB + 16 * mib * kMiB, kCeilingMemory);
    l.outputBytes = qMin(64 * kMiB + 4 * mib * kMiB, kCeilingOutput);
    return l;
}

PriorReadLimits PriorReadLimits::forFile(const QString& path) {
    return forBytes(bytesHeldOnDisk(path));
}

qint64 bytesHeldOnDisk(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_size <= 0) return 0;
    // A sparse file holds fewer blocks than its size claims; blocks beyond the size (a file
    // that was grown ahead) hold nothing either.
    return qMin(qint64(st.st_blocks) * 512, qint64(st.st_size));
}

bool writePriorSnapshot(const QString& path, QIODevice& out) {
    QByteArray head;
    {
        QDataStream s(&head, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s.writeRawData(kMagic.constData(), int(kMagic.size()));
        s << kFormatVersion;
    }
    std::unique_ptr<JetReader> reader;
    std::optional<Error> openError;
    try {
        reader = std::make_unique<JetReader>(path);
    } catch (const Error& e) {
        openError = e;
    }
    {
        QDataStream s(&head, QIODevice::Append);
        s.setVersion(QDataStream::Qt_6_0);
        s << quint8(reader ? 1 : 0);
        if (openError) writeError(s, *openError);
        else s << reader->tableNames();
    }
    if (out.write(head) != head.size()) return false;

    // Table by table, so that a large file never lies in memory twice.
    for (const QString& name : reader ? reader->tableNames() : QStringList()) {
        QByteArray chunk;
        QDataStream s(&chunk, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << name;
        QList<TableRecord> rows;
        std::optional<Error> rowsError;
        try {
            const QStringList columns = reader->columnNames(name);
            s << quint8(1) << columns;
        } catch (const Error& e) {
            s << quint8(0);
            writeError(s, e);
            rowsError = e;  // a table whose columns cannot be read has no rows either
        }
        if (!rowsError) {
            try {
                rows = reader->readAll(name);
            } catch (const Error& e) {
                rowsError = e;
            }
        }
        if (rowsError) {
            s << quint8(0);
            writeError(s, *rowsError);
        } else {
            s << quint8(1) << quint32(rows.size());
            for (const TableRecord& r : rows) {
                QVariantList values;
                for (const QString& c : r.names()) values << r.value(c);
                s << values;
            }
        }
        if (out.write(chunk) != chunk.size()) return false;
    }
    QByteArray end;
    {
        QDataStream s(&end, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << kEndMark;
    }
    return out.write(end) == end.size();
}

std::unique_ptr<TableReader> readPriorFileInChild(const QString& path, const PriorReadLimits& limits) {
    requirePriorFile(path);
    const QString program = priorReaderProgram();
    if (!QFileInfo(program).isExecutable())
        throw Error(kErrDbGeneric,
                    QStringLiteral("The prior data file '%1' cannot be read: the program that reads it (%2) is "
                                   "missing.")
                        .arg(path, QDir::toNativeSeparators(program)),
                    kSource);

    // In the program's own thread: the hourglass while the helper works (unless the caller
    // has set it already), and the events processed meanwhile.
    const bool events = inMainThread();
    const bool setCursor = events && !isBusyCursor();
    if (setCursor) setBusyCursor();
    const auto restoreCursor = qScopeGuard([&] {
        if (setCursor) setDefaultCursor();
    });

    const qint64 outputBytes = limits.outputBytes > 0 ? limits.outputBytes : limits.memoryBytes;
    const qint64 clockMilliseconds = limits.clockMilliseconds > 0 ? limits.clockMilliseconds : 3 * limits.milliseconds;
    const QString outOfTime =
        QStringLiteral("reading it did not end in time (allowed: %1 s of processor time, %2 s on the clock)")
            .arg((limits.milliseconds + 999) / 1000)
            .arg((clockMilliseconds + 999) / 1000);

    QProcess p;
    p.setProgram(program);
    p.setArguments({path});
    p.setStandardInputFile(QProcess::nullDevice());
    // Limits the helper holds itself to, should this program be gone or slow to look: the
    // processor time (SIGXCPU a little after this program's own limit, SIGKILL two seconds
    // later), the address space (not under AddressSanitizer, which reserves terabytes of
    // it), and an end when this program ends.
    const rlim_t cpuSeconds = rlim_t(limits.milliseconds / 1000 + 2);
    [[maybe_unused]] const rlim_t addressSpace = rlim_t(limits.memoryBytes) * 2 + rlim_t(512 * kMiB);
    p.setChildProcessModifier([cpuSeconds, addressSpace] {
        const rlimit cpu{cpuSeconds, cpuSeconds + 2};
        ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef BRONTAVIK_ASAN
        const rlimit as{addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &as);
#endif
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    p.start();
    if (!p.waitForStarted(10000))
        throw Error(kErrDbGeneric,
                    QStringLiteral("The prior data file '%1' cannot be read: the program that reads it (%2) did not "
                                   "start: %3")
                        .arg(path, QDir::toNativeSeparators(program), p.errorString()),
                    kSource);

    QByteArray out, err;
    QString stopped;  // why the helper was stopped
    QElapsedTimer clock;
    clock.start();
    // Reads what the helper wrote, no more than the program keeps: false when it wrote more.
    const auto take = [&] {
        const qint64 room = outputBytes - out.size();
        const qint64 waiting = p.bytesAvailable();
        if (waiting > 0) out += p.read(qMin(waiting, room + 1));
        return out.size() <= outputBytes;
    };
    for (;;) {
        const bool finished = p.waitForFinished(20);
        const bool taken = take();
        const QByteArray e = p.readAllStandardError();
        if (err.size() < kStderrKept) err += e.left(kStderrKept - err.size());
        if (!taken) {
            stopped =
                QStringLiteral("reading it gave more than %1 MB of data to hold in memory").arg(outputBytes / kMiB);
            break;
        }
        if (finished || p.state() == QProcess::NotRunning) break;
        if (residentBytes(p.processId()) > limits.memoryBytes) {
            stopped = QStringLiteral("reading it took more than %1 MB of memory").arg(limits.memoryBytes / kMiB);
            break;
        }
        // The processor time counts, so that a busy machine does not cut a sound reading
        // short; the time on the clock too, for a helper that waits on something for good.
        if (processorMilliseconds(p.processId()) > limits.milliseconds || clock.elapsed() > clockMilliseconds) {
            stopped = outOfTime;
            break;
        }
        // The windows keep painting and timers run; typing and clicks wait until the end.
        if (events) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!stopped.isEmpty()) {
        p.kill();
        p.waitForFinished(10000);
    } else if (p.exitStatus() == QProcess::CrashExit && (p.exitCode() == SIGXCPU || p.exitCode() == SIGKILL)) {
        // Ended by its processor-time limit (SIGXCPU, then SIGKILL at the hard limit): this
        // program was not quick enough to stop it itself.
        stopped = outOfTime;
    } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        stopped = QStringLiteral("reading it broke off");
    } else if (!take()) {
        stopped = QStringLiteral("reading it gave more than %1 MB of data to hold in memory").arg(outputBytes / kMiB);
    }
    std::optional<Error> openError;
    std::unique_ptr<TableReader> reader;
    if (stopped.isEmpty()) {
        reader = parseSnapshot(out, openError);
        if (!reader) stopped = QStringLiteral("reading it broke off");
    }
    if (!stopped.isEmpty()) {
        if (!err.isEmpty())
            logPassedOver(lcDb(), QStringLiteral("readPriorFileInChild"), QString::fromLocal8Bit(err).trimmed());
        throw damaged(path, stopped);
    }
    if (openError) throw *openError;
    return reader;
}

std::unique_ptr<TableReader> openPriorFileInChild(const QString& path) {
    return readPriorFileInChild(path, PriorReadLimits::forFile(path));
}

QString priorReaderProgram() {
    if (!g_program.isEmpty()) return g_program;
    return priorReaderProgramFor(QCoreApplication::applicationDirPath());
}

QString priorReaderProgramFor(const QString& executableFolder) {
    const QDir dir(executableFolder);
    const QString beside = dir.filePath(QLatin1String(kHelperName));
    if (QFileInfo(beside).isExecutable()) return beside;
    return QDir::cleanPath(dir.filePath(QStringLiteral(BRONTAVIK_LIBRARIES_FROM_BIN "/") + QLatin1String(kHelperName)));
}

void setPriorReaderProgram(const QString& program) { g_program = program; }

}  // namespace platform
