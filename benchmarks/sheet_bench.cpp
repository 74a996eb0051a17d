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
#include "platform/filewriter.h"
#include "platform/vbnumbers.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "reportkit/export.h"
#include "reportkit/painter.h"
#include "reportkit/report.h"
#include "reportkit/textlayout.h"
#include "reports/reportregistry.h"
#include "reports/ui/frmreportviewer.h"
#include "selection/schedulestore.h"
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
#include <QSqlQuery>
#include <QSqlRecord>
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

// The baseline: a plain program that prints the same list with QPainter calls onto a
// QPdfWriter. It reads its rows, formats their values, pages them and draws each text with
// drawText (which lays the text out and shapes it), the same texts at the same places in
// the same fonts, the same lines and frames; it sets a font or pen only when it changes.
class PlainPrinter {
public:
    PlainPrinter() : buffer_(&bytes_) {
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setResolution(1200);
        writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        p_.begin(writer_.get());
        startPage();
    }
    // Ends the document and writes it to the file as the program writes its files.
    void finish(const QString& file) {
        p_.end();
        writer_.reset();
        buffer_.close();
        if (!platform::writeWholeFile(file, bytes_)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
    void newPage() {
        writer_->newPage();
        startPage();
    }
    // A text in its frame (twips on the page), top down, aligned, optionally framed.
    void text(const QRectF& frame, const QString& s, bool bold, Qt::Alignment align, bool framed = false) {
        const QFont& f = bold ? bold_ : normal_;
        if (font_ != &f) {
            p_.setFont(f);
            font_ = &f;
        }
        setPen(textPen_);
        p_.drawText(frame, int(align | Qt::AlignTop), s);
        if (framed) {
            setPen(framePen_);
            p_.drawRect(frame);
        }
    }
    void line(const QLineF& l) {
        setPen(rulePen_);
        p_.drawLine(l);
    }

private:
    void startPage() {
        p_.resetTransform();
        p_.scale(writer_->resolution() / kTwipsPerInch, writer_->resolution() / kTwipsPerInch);
        p_.setRenderHint(QPainter::Antialiasing);
    }
    void setPen(const QPen& pen) {
        if (pen_ == &pen) return;
        p_.setPen(pen);
        pen_ = &pen;
    }
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter p_;
    const QFont normal_ = twipsFont(FontSpec());
    const QFont bold_ = twipsFont(FontSpec{QStringLiteral("Arial"), 10, true});
    const QPen textPen_{Qt::black};
    const QPen framePen_{Qt::black, kTwipsPerLineWeight};
    const QPen rulePen_{Qt::black, 3 * kTwipsPerLineWeight};
    const QFont* font_ = nullptr;
    const QPen* pen_ = nullptr;
};

// Where the plain program's list goes: letter paper with half-inch margins, a report
// header, a page header of framed column headings, a line per row (and a heading per
// group), and a page footer.
struct PlainLayout {
    double margin = 725, pageHeight = 15840;
    double reportHeader = 435, pageHeader = 660, groupHeader = 300, detail = 315, pageFooter = 300;
    std::function<void(PlainPrinter&, double top)> drawReportHeader, drawPageHeader, drawPageFooter;
    std::function<void(PlainPrinter&, double top, const QStringList& row)> drawGroup, drawRow;
    int groupColumn = -1;  // the column whose change starts a group; -1 for none
};

void plainPrint(const PlainLayout& l, const QList<QStringList>& rows, const QString& file) {
    PlainPrinter out;
    const double limit = l.pageHeight - l.margin - l.pageFooter;
    double y = l.margin;
    bool body = false;
    auto footer = [&] {
        if (l.drawPageFooter) l.drawPageFooter(out, l.pageHeight - l.margin - l.pageFooter);
    };
    auto section = [&](double height, const auto& draw) {
        if (body && y + height > limit + 0.5) {
            footer();
            out.newPage();
            y = l.margin;
            l.drawPageHeader(out, y);
            y += l.pageHeader;
        }
        draw(y);
        y += height;
        body = true;
    };
    l.drawReportHeader(out, y);
    y += l.reportHeader;
    l.drawPageHeader(out, y);
    y += l.pageHeader;
    const QString* group = nullptr;
    for (const QStringList& row : rows) {
        if (l.groupColumn >= 0 && (!group || *group != row[l.groupColumn])) {
            section(l.groupHeader, [&](double top) { l.drawGroup(out, top, row); });
            group = &row[l.groupColumn];
        }
        section(l.detail, [&](double top) { l.drawRow(out, top, row); });
    }
    footer();
    out.finish(file);
}

// The framed, bold, centred heading over a column.
void heading(PlainPrinter& out, double left, double top, double width, const QString& s) {
    out.text(QRectF(left, top, width, 270), s, true, Qt::AlignHCenter, true);
}

// The 500-row list as the plain program prints it: its own query, values formatted as the
// report formats them.
void plainList(const QString& file) {
    static const QStringList heads = {"Tag ID", "Model No.", "Application", "Volume", "Min", "Max", "Min", "Max"};
    static const QStringList fields = {"TankID", "ModelNo", "TankClass", "TotSysVolume",
                                       "SOPMin", "SOPMax",  "SOTMin",    "SOTMax"};
    static const QStringList formats = {"", "", "", "#,##0 gal", "#,##0 psi", "#,##0 psi", "#,##0°F", "#,##0°F"};
    QList<QStringList> rows;
    {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        QSqlQuery q = cn.exec("SELECT * FROM tblJobData WHERE JobID LIKE ? ORDER BY JobID, TankNo", {"LIST%"});
        QList<int> at;
        for (const QString& f : fields) at << q.record().indexOf(f);
        const int job = q.record().indexOf("JobID");
        while (q.next()) {
            QStringList row;
            for (qsizetype i = 0; i < fields.size(); ++i) row << platform::vbFormat(q.value(at[i]), formats[i]);
            row << q.value(job).toString();
            rows << row;
        }
    }
    const double x0 = 725;
    PlainLayout l;
    l.groupColumn = 8;
    l.drawReportHeader = [x0](PlainPrinter& out, double top) {
        out.text(QRectF(x0 + 90, top, 2250, 270), "Tank List:", true, Qt::AlignLeft);
        out.line(QLineF(x0 + 90, top + 360, x0 + 10530, top + 360));
    };
    l.drawPageHeader = [x0](PlainPrinter& out, double top) {
        for (qsizetype i = 0; i < heads.size(); ++i) heading(out, x0 + 90 + i * 1260, top + 360, 1260, heads[i]);
    };
    l.drawGroup = [x0](PlainPrinter& out, double top, const QStringList& row) {
        out.text(QRectF(x0 + 90, top, 4000, 270), row[8], true, Qt::AlignLeft);
    };
    l.drawRow = [x0](PlainPrinter& out, double top, const QStringList& row) {
        for (qsizetype i = 0; i < 8; ++i) out.text(QRectF(x0 + 90 + i * 1260, top, 1260, 270), row[i], false, Qt::AlignHCenter);
    };
    l.drawPageFooter = [x0](PlainPrinter& out, double top) {
        out.text(QRectF(x0, top, 10530, 180), "Brontavik list", false, Qt::AlignHCenter);
    };
    plainPrint(l, rows, file);
}

// The schedule of the 500-tank job as the plain program prints it: it reads the job's
// tanks and their models from the catalog (each model once), as the schedule's fill does,
// but keeps its units in memory where the report reads them back from tblSchedule.
void plainSchedule(const QString& file) {
    QList<QStringList> rows;
    selection::ScheduleModels models;
    for (const selection::ScheduleTank& t : selection::scheduleTanks(kBigJob)) {
        const selection::ScheduleModel m = models.find(t.modelNo);
        for (const QString& tag : t.unitTags())
            rows << QStringList{tag,
                                t.modelNo,
                                m.app,
                                platform::vbFormat(m.volume, "#,##0 gal"),
                                m.tankOD,
                                m.oal,
                                platform::vbFormat(t.sopMin, "#,##0 psi"),
                                platform::vbFormat(t.sopMax, "#,##0 psi"),
                                platform::vbFormat(t.sotMin, "#,##0°F"),
                                platform::vbFormat(t.sotMax, "#,##0°F")};
    }
    struct Column {
        double left, width;
        const char* heading;
    };
    static const Column columns[] = {{90, 1440, "Tag ID"}, {1530, 1620, "Model No."}, {3150, 1170, "Application"},
                                     {4320, 900, "Volume"}, {5220, 810, "Dia"},       {6030, 810, "Ht/Len"},
                                     {6840, 810, "Min"},    {7650, 810, "Max"},       {8460, 810, "Min"},
                                     {9270, 810, "Max"}};
    const double x0 = 725;
    PlainLayout l;
    l.pageFooter = 60;
    l.drawReportHeader = [x0](PlainPrinter& out, double top) {
        out.text(QRectF(x0 + 90, top, 2250, 270), "Tank Schedule for Job:", true, Qt::AlignLeft);
        out.text(QRectF(x0 + 2340, top, 1710, 270), kBigJob, true, Qt::AlignLeft);
        out.text(QRectF(x0 + 9000, top, 1530, 270), QStringLiteral("Brontavik\u00AE"), true, Qt::AlignRight);
        out.line(QLineF(x0 + 90, top + 360, x0 + 10530, top + 360));
    };
    l.drawPageHeader = [x0](PlainPrinter& out, double top) {
        heading(out, x0 + 5220, top + 90, 1620, "Dimensions");
        heading(out, x0 + 6840, top + 90, 1440, "Pressures");
        heading(out, x0 + 8280, top + 90, 1440, "Temperatures");
        for (const Column& c : columns) heading(out, x0 + c.left, top + 360, c.width, c.heading);
    };
    l.drawRow = [x0](PlainPrinter& out, double top, const QStringList& row) {
        for (qsizetype i = 0; i < row.size(); ++i)
            out.text(QRectF(x0 + columns[i].left, top, columns[i].width, 270), row[i], false, Qt::AlignHCenter);
    };
    plainPrint(l, rows, file);
}

// A report printed to PDF as the user waits for it (prepare, e.g. the schedule's fill;
// run; export), against the plain program doing the same, the two in turn so that both
// meet the same load of the machine: wall and CPU time, and the files' sizes.
void comparePdf(const char* what, int runs, const std::function<void()>& prepare,
                const std::function<std::unique_ptr<Report>()>& make, const std::function<void(const QString&)>& plain,
                const QString& dir, const QString& png) {
    const QString file = dir + QStringLiteral("/%1.pdf").arg(QLatin1String(what));
    const QString plainFile = dir + QStringLiteral("/%1-plain.pdf").arg(QLatin1String(what));
    qsizetype pageCount = 0;
    auto whole = [&] {
        prepare();
        std::unique_ptr<Report> report = make();
        const Document& doc = report->run();
        pageCount = doc.pages.size();
        exportPdf(doc.pages, file, report->name());
    };
    whole();  // once before timing, as the other figures: the fonts and the query are warm
    plain(plainFile);
    if (!png.isEmpty()) {
        prepare();
        renderPage(make()->run().pages.first(), 150).save(png + QStringLiteral("/%1.png").arg(QLatin1String(what)));
    }
    std::vector<double> wall, cpu, plainWall, plainCpu, runOnly;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        double c = cpuMs();
        t.start();
        whole();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c);
        c = cpuMs();
        t.restart();
        plain(plainFile);
        plainWall.push_back(t.nsecsElapsed() / 1e6);
        plainCpu.push_back(cpuMs() - c);
        prepare();
        t.restart();
        make()->run();
        runOnly.push_back(t.nsecsElapsed() / 1e6);
    }
    const double ms = median(wall), plainMs = median(plainWall), c = median(cpu), pc = median(plainCpu);
    const double size = double(QFileInfo(file).size()), plainSize = double(QFileInfo(plainFile).size());
    std::printf(
        "%-12s %3lld pages: as the user waits %6.1f ms (CPU %6.1f; of which the run %.1f ms) %8.0f bytes; plain "
        "QPainter %6.1f ms (CPU %6.1f) %8.0f bytes; ratio time %.2f (CPU %.2f) size %.2f\n",
        what, qlonglong(pageCount), ms, c, median(runOnly), size, plainMs, pc, plainSize, ms / plainMs, c / pc,
        size / plainSize);
    std::printf("table | %s to PDF, against plain QPainter | %.1f ms against %.1f ms: %.2fx (CPU %.2fx); size %.2fx\n",
                what, ms, plainMs, ms / plainMs, c / pc, size / plainSize);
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
    std::printf(
        "peak memory (VmHWM): %.1f MB after the first preview, %.1f MB after %d more; resident %.1f MB once "
        "the application object stood, %.1f MB with the main window, before the preview\n",
        hwmFirst / 1024.0, hwm / 1024.0, runs, rssAtStart / 1024.0, rssBefore / 1024.0);
    std::printf("table | peak memory (VmHWM): main window shown; after a preview | %.1f MB; %.1f MB\n",
                hwmAtRest / 1024.0, hwmFirst / 1024.0);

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

    comparePdf(
        "list500", runs, [] {},
        [] { return benchListReport(dbConnection(QStringLiteral("User")), QStringLiteral("LIST%")); }, plainList, dir,
        png);
    // Reports > Schedule fills the schedule's table each time before the report runs.
    ctx::JobID.write(kBigJob);
    comparePdf(
        "schedule500", runs, [] { selection::fillScheduleTable(kBigJob); },
        [] { return createReport(QStringLiteral("rptSchedule")); }, plainSchedule, dir, png);

    if (prompter->messages) std::fprintf(stderr, "%d messages or beeps during the run\n", prompter->messages);
    BrontavikMain::destroy();
    return 0;
}
