// Times the sheets as the user meets them. Not a test; prints its figures (medians of
// several runs).
//
//  - File > Preview of a submittal sheet (rptSubmittal1) on a stored job: from the command
//    until the viewer has drawn its first page, then the peak memory of the process;
//  - File > Export of that sheet in each format, through the export command.
//
// (The long reports against plain programs: pdf_bench; the real program's peak memory on
// the user's whole road: realpath_bench.)
//
//   sheet_bench [--runs N] [--keep folder] [--png folder]
//   (--keep leaves the exported files there; --png saves the first page of the sheet as a
//   picture at 150 dpi, to compare the drawing before and after a change)
#include "benchdata.h"
#include "outputfolder.h"
#include "procstatus.h"

#include "platform/connection.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "reportkit/export.h"
#include "reportkit/painter.h"
#include "reportkit/report.h"
#include "reports/reportregistry.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace reportkit;

namespace {

const QString kJob = QStringLiteral("Demo Job");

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
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);  // the program's own, with what it asks of the display
    const long rssAtStart = statusKb("VmRSS:");
    const QStringList args = app.arguments();
    int runs = 15;
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size()) runs = qMax(1, args[i + 1].toInt());
    QString keep, png;
    if (const int i = int(args.indexOf("--keep")); i > 0 && i + 1 < args.size()) keep = args[i + 1];
    if (const int i = int(args.indexOf("--png")); i > 0 && i + 1 < args.size()) png = args[i + 1];
    if (!usableFolder("--keep", keep) || !usableFolder("--png", png)) return 1;

    // A data folder, registry hives and settings of the run's own.
    QTemporaryDir tmp;
    const QString data = useOwnData(tmp);
    if (data.isEmpty()) return 1;
    auto owned = std::make_unique<BenchPrompter>();
    BenchPrompter* prompter = owned.get();
    platform::Prompter::install(std::move(owned));
    installErrorTrap();
    // The commands report their errors in the error window, which nobody reads here: each
    // is said, and the run fails.
    int errors = 0;
    setErrorReportListener([&errors](const QString& report) {
        ++errors;
        const QString said = report.section(QStringLiteral("Desc: "), 1).section(QStringLiteral("\r\n"), 0, 0);
        std::fprintf(stderr, "%s: error: %s\n", benchName().constData(), qPrintable(said));
    });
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
    const long hwmAtRest = statusKb("VmHWM:");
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
    std::printf("table | sheet preview (first in the process; then) | %.1f ms; %.1f ms\n", firstMs, median(again));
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
    // This process's memory, on a road shorter than the user's and with the benchmark's own
    // code: realpath_bench measures the real program on the user's road.
    std::printf(
        "peak memory of this process (VmHWM): %.1f MiB with the main window, %.1f MiB after the first preview, "
        "%.1f MiB after %d more; resident %.1f MiB once the application object stood, %.1f MiB before the "
        "preview\n",
        hwmAtRest / 1024.0, hwmFirst / 1024.0, hwm / 1024.0, runs, rssAtStart / 1024.0, rssBefore / 1024.0);

    // File > Export of the sheet in the viewer, through the command.
    const char* formats[] = {"PDF", "TIFF", "HTML", "Excel", "RTF", "Text"};
    const char* extensions[] = {"pdf", "tif", "htm", "xlsx", "rtf", "txt"};
    QStringList exportMs;
    for (int f = 0; f < 6; ++f) {
        prompter->saveName = dir + QStringLiteral("/sheet.") + QLatin1String(extensions[f]);
        const double ms =
            timeMedian(runs, [&] { shell::runCommand(QStringLiteral("Export"), QLatin1String(formats[f])); });
        std::printf("export sheet %-5s %7.1f ms %9lld bytes\n", formats[f], ms, QFileInfo(prompter->saveName).size());
        exportMs << QString::number(ms, 'f', 1);
    }
    std::printf("table | sheet exports: PDF, TIFF, HTML, Excel, RTF, text | %s ms\n", qPrintable(exportMs.join(", ")));
    closeViewer();

    if (prompter->messages) std::fprintf(stderr, "%d messages or beeps during the run\n", prompter->messages);
    BrontavikMain::destroy();
    setErrorReportListener(nullptr);
    return errors ? 1 : 0;
}
