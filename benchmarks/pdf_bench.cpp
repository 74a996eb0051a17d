// Times two long reports to PDF as the user waits for them, each against a plain program
// written apart from this one (plainpdf.h) doing the same whole job, the two in turn in one
// run so that both meet the same load of the machine: wall and CPU time, and the files'
// sizes. Not a test; prints medians.
//
//  - a 500-row list report (benchlistreport.h): the report runs (reads its rows, formats,
//    pages, lays out and shapes every text) and prints to PDF;
//  - the schedule of a 500-tank job (rptSchedule) as Reports > Schedule makes it: the fill
//    of its table, then the report's run and its PDF.
//
// Each file is written whole and synced on both sides. Where pdftotext is found, the texts
// of both PDFs are compared, page by page, so that the plain side is known to print the
// same table.
//
//   pdf_bench [--runs N] [--keep folder] [--png folder]
//   (--keep leaves the PDFs there; --png saves their first pages at 150 dpi)
#include "benchdata.h"
#include "benchlistreport.h"
#include "outputfolder.h"
#include "plainpdf.h"

#include "platform/connection.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "platform/ui/application.h"
#include "reportkit/export.h"
#include "reportkit/painter.h"
#include "reportkit/report.h"
#include "reports/reportregistry.h"
#include "selection/schedulestore.h"
#include "shell/appstate.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace reportkit;

namespace {

const QString kBigJob = QStringLiteral("Big Job");

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The 500-tank job, each tank one unit of the schedule; and 500 rows in 25 jobs for the list.
void storeJobs() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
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
            "INSERT INTO tblJobData (TankID, JobID, TankNo, TankClass, ModelNo, TotSysVolume, SOPMin, SOPMax, "
            "SOTMin, SOTMax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {QString("LIST%1.%2").arg((i - 1) / 20).arg((i - 1) % 20 + 1), QString("LIST%1").arg((i - 1) / 20),
             (i - 1) % 20 + 1, "RX", QString("RX-%1").arg(15 * (i % 9 + 1)), 1000.0 + i * 17.5, 12.0, 125.0, 40.0,
             240.0});
    }
    t.commit();
}

// The words of each page of a PDF as pdftotext reads them, sorted (the two sides draw in
// different orders); empty when pdftotext is not there.
QList<QStringList> pageWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        QStringList words = page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        words.sort();
        pages << words;
    }
    return pages;
}

QString sameText(const QString& a, const QString& b) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return QStringLiteral("not compared");
    const QList<QStringList> x = pageWords(a), y = pageWords(b);
    if (x.isEmpty() || x != y) {
        std::fprintf(stderr, "%s and %s differ in their texts\n", qPrintable(a), qPrintable(b));
        return QStringLiteral("texts differ");
    }
    return QStringLiteral("same text, %1 pages").arg(x.size());
}

// The report to PDF as the user waits for it (prepare, e.g. the schedule's fill; run;
// export) against the plain program, in turn.
void comparePdf(const char* what, const char* row, int runs, const std::function<void()>& prepare,
                const std::function<std::unique_ptr<Report>()>& make, const std::function<void(const QString&)>& plain,
                const QString& dir, const QString& png) {
    const QString file = dir + QStringLiteral("/%1.pdf").arg(QLatin1String(what));
    const QString plainFile = dir + QStringLiteral("/%1-plain.pdf").arg(QLatin1String(what));
    qsizetype pageCount = 0;
    std::vector<double> prepareMs, runMs;  // where the program's time goes
    auto whole = [&] {
        QElapsedTimer t;
        t.start();
        prepare();
        prepareMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        std::unique_ptr<Report> report = make();
        const Document& doc = report->run();
        runMs.push_back(t.nsecsElapsed() / 1e6);
        pageCount = doc.pages.size();
        exportPdf(doc.pages, file, report->name());
    };
    whole();  // once before timing on both sides: the fonts and the files are warm
    plain(plainFile);
    const QString same = sameText(file, plainFile);
    if (!png.isEmpty()) {
        prepare();
        renderPage(make()->run().pages.first(), 150).save(png + QStringLiteral("/%1.png").arg(QLatin1String(what)));
    }
    std::vector<double> wall, cpu, plainWall, plainCpu;
    prepareMs.clear();
    runMs.clear();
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
    }
    const double ms = median(wall), plainMs = median(plainWall), c = median(cpu), pc = median(plainCpu);
    const double size = double(QFileInfo(file).size()), plainSize = double(QFileInfo(plainFile).size());
    std::printf(
        "%-12s %3lld pages: as the user waits %6.1f ms (CPU %6.1f) %8.0f bytes; plain program %6.1f ms (CPU %6.1f) "
        "%8.0f bytes; ratio time %.2f (CPU %.2f) size %.2f; %s\n",
        what, qlonglong(pageCount), ms, c, size, plainMs, pc, plainSize, ms / plainMs, c / pc, size / plainSize,
        qPrintable(same));
    std::printf("  of which the table's fill %.1f ms, the report's run %.1f ms, the rest the PDF\n", median(prepareMs),
                median(runMs));
    std::printf("table | %s | %.1f against %.1f ms: %.2fx (CPU %.2fx); size %.2fx; %s\n", row, ms, plainMs,
                ms / plainMs, c / pc, size / plainSize, qPrintable(same));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);  // the program's own, with what it asks of the display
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
    installErrorTrap();
    storeJobs();
    const QString dir = keep.isEmpty() ? tmp.path() : keep;
    const QString userFile = data + "/" + UserFileName(), catalogFile = data + "/" + CatalogFileName();

    try {
        comparePdf(
            "list500", "500-row list to PDF, against an independent plain program", runs, [] {},
            [] { return benchListReport(dbConnection(QStringLiteral("User")), QStringLiteral("LIST%")); },
            [&](const QString& pdf) { plainpdf::listPdf(userFile, QStringLiteral("LIST%"), pdf); }, dir, png);
        // Reports > Schedule fills the schedule's table each time before the report runs.
        ctx::JobID.write(kBigJob);
        comparePdf(
            "schedule500", "500-tank schedule, its table filled, to PDF, against an independent plain program", runs,
            [] { selection::fillScheduleTable(kBigJob); }, [] { return createReport(QStringLiteral("rptSchedule")); },
            [&](const QString& pdf) { plainpdf::schedulePdf(userFile, catalogFile, kBigJob, pdf); }, dir, png);
    } catch (const std::exception& e) {
        return failed(e);
    }
    return 0;
}
