// Times the sheets as the user meets them, each against what it is compared with in the
// same run. Not a test; prints its figures (medians of several runs).
//
//  - File > Preview of a submittal sheet (rptSubmittal1) on a stored job: from the command
//    until the viewer has drawn its first page, then the peak memory of the process;
//  - File > Export of that sheet in each format, through the export command;
//  - a 500-row list report and the schedule of a 500-tank job (rptSchedule) to PDF, each
//    against the same pages drawn with plain QPainter calls onto a QPdfWriter (the same
//    texts at the same places in the same fonts, the same lines and frames): time and size.
//
//   sheet_bench [--runs N] [--keep folder] [--png folder]
//   (--keep leaves the exported files there; --png saves the first page of the sheet, the
//   list and the schedule as pictures at 150 dpi, to compare the drawing before and after a change)
#include "benchlistreport.h"
#include "platform/connection.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/ui/form.h"
#include "reportkit/export.h"
#include "reportkit/painter.h"
#include "reportkit/report.h"
#include "reportkit/textlayout.h"
#include "reports/reportregistry.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace reportkit;

namespace {

const QString kJob = QStringLiteral("Demo Job");
const QString kBigJob = QStringLiteral("Big Job");

// Answers every question with its first button and every save dialog with the name set
// here; counts what it was asked, so a run that met a message says so.
class BenchPrompter : public platform::Prompter {
public:
    QString saveName;
    int messages = 0;
    platform::MsgResult msgBox(const QString& text, platform::MsgButtons, platform::MsgIcon, const QString&) override {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return platform::MsgResult::OK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override { ++messages; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return saveName; }
    bool printDialog(QPrinter&) override { return false; }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return QString(); }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Runs fn `runs` times; the median in milliseconds.
double timeMedian(int runs, const std::function<void()>& fn) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        fn();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    return median(t);
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// Sees the viewer's page canvas paint.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("pageCanvas")) painted = true;
        return false;
    }
};

void storeJobs() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES (?, ?)",
            {"Brandt && Sons Hydronics", "(617) 555-0123"});
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)",
            {kJob, "Lindqvist Engineering", "Moreau Mechanical"});
    cn.exec(
        "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SysFluidType, SOPMin, SOPMax, "
        "SOTMin, SOTMax, TagID01, TagID02) VALUES (?, ?, 1, 'RME 200', 2, 1500, 'Water', 12, 30, 40, 200, "
        "'ET-1', 'ET-2')",
        {kJob + ".1", kJob});
    // The 500-tank job, each tank one unit of the schedule; and 500 rows for the list.
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES (?, ?, ?)",
            {kBigJob, "Lindqvist Engineering", "Moreau Mechanical"});
    for (int i = 1; i <= 500; ++i) {
        const QString tank = QStringLiteral("%1.%2").arg(kBigJob).arg(i);
        const QString model = QStringLiteral("RME %1").arg(i % 2 ? 200 : 2000);
        cn.exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SOPMin, SOPMax, SOTMin, "
            "SOTMax) VALUES (?, ?, ?, ?, 1, ?, 12, 125, 40, 240)",
            {tank, kBigJob, i, model, 1000.0 + i * 17.5});
        cn.exec(
            "INSERT INTO tblSchedule (TagID, TankID, TankOD, OAL, TankVol, App) VALUES (?, ?, ?, ?, ?, 'EXP')",
            {QStringLiteral("ET-%1").arg(i), tank, i % 2 ? "20" : "42", i % 2 ? "50.5" : "106", i % 2 ? 52.8 : 528.3});
        cn.exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, TankClass, ModelNo, TotSysVolume, SOPMin, SOPMax, "
            "SOTMin, SOTMax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {QString("LIST%1.%2").arg((i - 1) / 20).arg((i - 1) % 20 + 1), QString("LIST%1").arg((i - 1) / 20),
             (i - 1) % 20 + 1, "RX", QString("RX-%1").arg(15 * (i % 9 + 1)), 1000.0 + i * 17.5, 12.0, 125.0, 40.0,
             240.0});
    }
    t.commit();
}

// The baseline: the same pages with plain QPainter calls, no clipping, no text layout,
// one state change only where the font or pen differs from the last.
QByteArray plainPdf(const QList<Page>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    const double scale = writer.resolution() / kTwipsPerInch;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        p.resetTransform();
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        for (const DisplayItem& d : pages[i].items) {
            switch (d.kind) {
                case ItemKind::Label:
                case ItemKind::Field:
                case ItemKind::CheckBox:
                    p.setFont(twipsFont(d.font));
                    p.setPen(d.foreColor);
                    for (const TextLine& l : d.lines) p.drawText(QPointF(l.rect.left(), l.baseline), l.text);
                    if (d.border.any()) {
                        p.setPen(QPen(d.border.color, d.border.weight * kTwipsPerLineWeight));
                        p.drawRect(d.rect);
                    }
                    break;
                case ItemKind::Line:
                    p.setPen(QPen(d.lineColor, d.lineWeight * kTwipsPerLineWeight));
                    p.drawLine(d.line);
                    break;
                case ItemKind::Shape:
                    p.setPen(QPen(d.lineColor, d.lineWeight * kTwipsPerLineWeight));
                    p.drawRect(d.rect);
                    break;
                case ItemKind::Image:
                    break;
            }
        }
    }
    p.end();
    return bytes;
}

void comparePdf(const char* what, int runs, const std::function<std::unique_ptr<Report>()>& make, const QString& dir,
                const QString& png) {
    std::unique_ptr<Report> report = make();
    const QList<Page> pages = report->run().pages;
    if (!png.isEmpty()) renderPage(pages.first(), 150).save(png + QStringLiteral("/%1.png").arg(QLatin1String(what)));
    const QString file = dir + QStringLiteral("/%1.pdf").arg(QLatin1String(what));
    const double runMs = timeMedian(runs, [&] { make()->run(); });
    // The two in turn, so that both meet the same load of the machine; wall and CPU time.
    std::vector<double> pdfWall, pdfCpu, plainWall, plainCpu;
    QByteArray plain;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        double c = cpuMs();
        t.start();
        exportPdf(pages, file, report->name());
        pdfWall.push_back(t.nsecsElapsed() / 1e6);
        pdfCpu.push_back(cpuMs() - c);
        c = cpuMs();
        t.restart();
        plain = plainPdf(pages);
        plainWall.push_back(t.nsecsElapsed() / 1e6);
        plainCpu.push_back(cpuMs() - c);
    }
    const double pdfMs = median(pdfWall), plainMs = median(plainWall);
    const qint64 size = QFileInfo(file).size();
    std::printf(
        "%-12s %3lld pages: run %6.1f ms; PDF %6.1f ms (CPU %6.1f) %8lld bytes; plain QPainter %6.1f ms "
        "(CPU %6.1f) %8lld bytes; ratio time %.2f (CPU %.2f) size %.2f; run + PDF %6.1f ms\n",
        what, qlonglong(pages.size()), runMs, pdfMs, median(pdfCpu), size, plainMs, median(plainCpu),
        qlonglong(plain.size()), pdfMs / plainMs, median(pdfCpu) / median(plainCpu),
        double(size) / double(plain.size()), runMs + pdfMs);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long rssAtStart = statusKb("VmRSS:");
    const QStringList args = app.arguments();
    int runs = 15;
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size()) runs = qMax(1, args[i + 1].toInt());
    QString keep, png;
    if (const int i = int(args.indexOf("--keep")); i > 0 && i + 1 < args.size()) keep = args[i + 1];
    if (const int i = int(args.indexOf("--png")); i > 0 && i + 1 < args.size()) png = args[i + 1];

    // A data folder, registry hives and settings of the run's own, as the tests have them.
    QTemporaryDir tmp;
    platform::setProgramFolder(QCoreApplication::applicationDirPath());
    const QString data = tmp.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    for (const QString& f : {UserFileName(), CatalogFileName()}) {
        const QString to = data + "/" + f;
        if (!QFile::copy(QCoreApplication::applicationDirPath() + "/" + f, to)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(f));
            return 1;
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::Registry::setHiveFile(platform::Hive::CurrentUser, tmp.filePath(QStringLiteral("hkcu.ini")));
    platform::Registry::setHiveFile(platform::Hive::LocalMachine, tmp.filePath(QStringLiteral("hklm.ini")));
    setRuntimeSettingsFile(tmp.filePath(QStringLiteral("settings.ini")));
    ctx::DatabaseDirectory.write(data);
    auto owned = std::make_unique<BenchPrompter>();
    BenchPrompter* prompter = owned.get();
    platform::Prompter::install(std::move(owned));
    installErrorTrap();
    storeJobs();
    const QString dir = keep.isEmpty() ? tmp.path() : keep;

    BrontavikMain& main = BrontavikMain::load();
    main.resize(1280, 960);
    main.show();
    QApplication::processEvents();
    ctx::JobID.write(kJob);
    ctx::TankID.write(kJob + ".1");

    // File > Preview: the first time in the process (fonts, the viewer's code, the SVG
    // renderer load), then as the user repeats it after closing the viewer.
    PaintWatch watch;
    app.installEventFilter(&watch);
    std::vector<double> cpu;  // the process's own time, which other work on the machine does not stretch
    auto preview = [&] {
        watch.painted = false;
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        shell::runCommand(QStringLiteral("PreviewSubmittal"), QStringLiteral("frmResults"));
        while (!watch.painted && t.elapsed() < 5000) QApplication::processEvents();
        cpu.push_back(cpuMs() - c0);
        return t.nsecsElapsed() / 1e6;
    };
    auto closeViewer = [] {
        platform::Forms::get<frmReportViewer>().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const long rssBefore = statusKb("VmRSS:");
    const double firstMs = preview();
    if (!watch.painted) std::fprintf(stderr, "the viewer drew no page\n");
    const long hwmFirst = statusKb("VmHWM:");
    std::vector<double> again;
    for (int i = 0; i < runs; ++i) {
        closeViewer();
        again.push_back(preview());
    }
    const long hwm = statusKb("VmHWM:");
    std::printf("preview rptSubmittal1: first %.1f ms (CPU %.1f ms), then median %.1f ms (CPU %.1f ms; %d runs)\n",
                firstMs, cpu.front(), median(again), median({cpu.begin() + 1, cpu.end()}), runs);
    // Where the time goes: the sheet's run alone, and its page drawn at the viewer's size.
    {
        const double runMs = timeMedian(runs, [] { createReport(QStringLiteral("rptSubmittal1"))->run(); });
        auto r = createReport(QStringLiteral("rptSubmittal1"));
        const Page page = r->run().pages.first();
        if (!png.isEmpty()) renderPage(page, 150).save(png + QStringLiteral("/sheet.png"));
        QImage img(1200, 1553, QImage::Format_ARGB32_Premultiplied);  // made once: fresh memory is slow here
        const double paintMs = timeMedian(runs, [&] {
            img.fill(Qt::white);
            QPainter p(&img);
            paintPage(p, page, QRectF(0, 0, img.width(), img.height()));
        });
        std::printf("  of which: sheet run %.2f ms, page paint at 1200 px wide %.2f ms\n", runMs, paintMs);
    }
    std::printf(
        "peak memory (VmHWM): %.1f MB after the first preview, %.1f MB after %d more; resident %.1f MB once "
        "the application object stood, %.1f MB with the main window, before the preview\n",
        hwmFirst / 1024.0, hwm / 1024.0, runs, rssAtStart / 1024.0, rssBefore / 1024.0);

    // File > Export of the sheet in the viewer, through the command.
    const char* formats[] = {"PDF", "TIFF", "HTML", "Excel", "RTF", "Text"};
    const char* extensions[] = {"pdf", "tif", "htm", "xlsx", "rtf", "txt"};
    for (int f = 0; f < 6; ++f) {
        prompter->saveName = dir + QStringLiteral("/sheet.") + QLatin1String(extensions[f]);
        const double ms =
            timeMedian(runs, [&] { shell::runCommand(QStringLiteral("Export"), QLatin1String(formats[f])); });
        std::printf("export sheet %-5s %7.1f ms %9lld bytes\n", formats[f], ms, QFileInfo(prompter->saveName).size());
    }
    closeViewer();

    comparePdf(
        "list500", runs, [] { return benchListReport(dbConnection(QStringLiteral("User")), QStringLiteral("LIST%")); }, dir, png);
    ctx::JobID.write(kBigJob);
    comparePdf(
        "schedule500", runs, [] { return createReport(QStringLiteral("rptSchedule")); }, dir, png);

    if (prompter->messages) std::fprintf(stderr, "%d messages or beeps during the run\n", prompter->messages);
    BrontavikMain::destroy();
    return 0;
}
