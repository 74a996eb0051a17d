// Times the report component: a 200-row list report run and printed to a PDF file, a
// one-page sheet run and painted at screen resolution, and both exported in each format.
// Not a test; prints its figures.
//
//   report_bench [--png page.png] [--export folder]
//   (--png also saves the sheet's page as a picture, --export keeps the exported files)
#include "benchlistreport.h"
#include "outputfolder.h"
#include "platform/connection.h"
#include "reportkit/export.h"
#include "reportkit/painter.h"
#include "reportkit/ui/printing.h"
#include "reportkit/report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

using namespace reportkit;

namespace {

// Divides the elapsed nanoseconds by 1e6 to give fractional milliseconds, so 2,500,000 ns gives
// 2.5; the timer keeps running, so each measurement below restarts it first.
double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }


// A sheet like the submittal sheets: frame, header, job box, blocks of rows, drawing, text.
std::unique_ptr<Report> sheetReport() {
    auto r = std::make_unique<Report>("rptBenchSheet");
    r->pageSetup().setMargins(725);
    r->addSection(SectionKind::PageHeader, 0);
    // The Detail section's height of 13860 equals the height of the Shape1 frame added next, so
    // the frame fills the whole section.
    r->addSection(SectionKind::Detail, 13860);
    r->addSection(SectionKind::PageFooter, 390);
    r->addShape(SectionKind::Detail, "Shape1", 0, 0, 10620, 13860);
    QImage logo(747, 236, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 140));
    // The temporary QPainter is destroyed at the end of this statement, so the white inner box is
    // painted before the logo is handed to the image item.
    QPainter(&logo).fillRect(40, 40, 660, 150, Qt::white);
    r->addImage(SectionKind::Detail, "imgLogo", 90, 90, 4680, 1350, SizeMode::Zoom).picture = logo;
    r->addLine(SectionKind::Detail, "Line1", 4860, 90, 4860, 1440, 3);
    r->addLine(SectionKind::Detail, "Line2", 90, 1440, 10530, 1440, 3);
    Item& title = r->addLabel(SectionKind::Detail, "lblSubmittal", 6030, 180, 3600, 990, "Brontavik Submittal");
    title.font = FontSpec{"Arial Black", 18, true};
    title.alignment = HAlign::Center;
    r->addShape(SectionKind::Detail, "Shape2", 90, 1530, 10440, 1980);
    r->addLabel(SectionKind::Detail, "lblJob", 180, 1530, 540, 270, "JOB").font.bold = true;
    r->addField(SectionKind::Detail, "txtJob", 180, 1800, 4500, 450, "JobID").alignment = HAlign::Center;
    for (int i = 0; i < 24; ++i) {
        // Lays the 24 rows out in two columns of twelve: i 0 to 11 sit at left 90 and i 12 to 23
        // at left 4860, with the top repeating; for example i = 13 gives top 3870 + 1 * 270 = 4140
        // and left 4860.
        const double top = 3870 + (i % 12) * 270, lleft = i < 12 ? 90 : 4860;
        r->addLabel(SectionKind::Detail, QString("lblRow%1").arg(i), lleft, top, 1890, 270, QString("Row caption %1").arg(i));
        // Each value field starts 1980 right of its 1890-wide caption, leaving a 90 gap between
        // the two.
        Item& f = r->addField(SectionKind::Detail, QString("txtRow%1").arg(i), lleft + 1980, top, 2520, 270);
        f.text = QString("%1 gal").arg(1500 + i);
        f.alignment = HAlign::Right;
    }
    QImage drawing(1200, 1200, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter p(&drawing);
        p.setPen(QPen(Qt::black, 6));
        p.drawEllipse(300, 100, 600, 300);
        p.drawRect(300, 250, 600, 800);
    }
    Item& img = r->addImage(SectionKind::Detail, "imgDrawing", 5310, 7200, 5130, 4220, SizeMode::Zoom);
    img.setPicture(drawing);
    const QString shipped = QCoreApplication::applicationDirPath() + "/Drawings/VertTank.svg";
    if (QFileInfo::exists(shipped)) img.loadPicture(shipped);
    r->addLabel(SectionKind::Detail, "lblTypSpecs", 90, 11610, 2610, 270, "Typical Specifications").font.bold = true;
    QString spec;
    for (int i = 0; i < 8; ++i)
        spec += "Furnish and install where shown on the plans a diaphragm expansion tank of the size and model shown. ";
    // Eight copies of the sentence give the field a long text, and an explicit break sequence
    // comes before the closing line.
    r->addField(SectionKind::Detail, "txtTypSpecs", 90, 11880, 10440, 1710).text = spec + "\n\rLast line.";
    Item& foot = r->addLabel(SectionKind::PageFooter, "lblWebSite", 0, 180, 10530, 180, "www.example.com");
    foot.font.pointSize = 8;
    foot.alignment = HAlign::Center;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when neither a platform nor an X display is set,
    // so the benchmark can run without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString png;
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent; i > 0 also rejects the program name, and i + 1 <
    // size demands a value after the flag.
    if (const int i = int(args.indexOf("--png")); i > 0 && i + 1 < args.size()) png = args[i + 1];
    QString exportDir;
    if (const int i = int(args.indexOf("--export")); i > 0 && i + 1 < args.size()) exportDir = args[i + 1];
    // On a false result the run ends with status 1 before any database or report work is done.
    if (!usableFolder("--export", exportDir)) return 1;

    QTemporaryDir tmp;
    const QString db = tmp.filePath("bench.db");
    const QString shipped = QCoreApplication::applicationDirPath() + "/brontavikuserdata.db";
    if (!QFile::copy(shipped, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(shipped));
        return 1;
    }
    // Gives the owner write access to the copy, because the inserts below need a writable file.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    // The same description is used for the inserts and for the list report, so the report reads
    // the rows added here.
    const platform::DbDescription desc{db, false, {}};
    {
        platform::Connection cn(desc);
        // The 200 inserts share one transaction, committed at the end, and the block closes the
        // connection before any timing begins.
        platform::Transaction t(cn);
        // For example, i = 47 inserts TankID "BENCH2.8", JobID "BENCH2", TankNo 8, ModelNo "RX-45"
        // (15 * (47 % 9 + 1)) and TotSysVolume 1000 + 47 * 17.5 = 1822.5.
        for (int i = 0; i < 200; ++i)
            cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, TankClass, ModelNo, TotSysVolume, SOPMin, SOPMax, "
                    "SOTMin, SOTMax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {QString("BENCH%1.%2").arg(i / 20).arg(i % 20 + 1), QString("BENCH%1").arg(i / 20), i % 20 + 1,
                     "RX", QString("RX-%1").arg(15 * (i % 9 + 1)), 1000.0 + i * 17.5, 12.0, 125.0, 40.0, 240.0});
        t.commit();
    }

    // Warm-up: fonts and the SQLite driver load once per process.
    sheetReport()->run();

    QElapsedTimer t;
    t.start();
    // Every JobID inserted above begins with BENCH, which is what this pattern is given to select.
    auto list = benchListReport(desc, QStringLiteral("BENCH%"));
    // doc refers to a document held through list, so list must stay alive until the exports at the
    // end have run.
    const Document& doc = list->run();
    const double runMs = ms(t);
    t.restart();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc.pageSetup);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.filePath("bench.pdf"));
    printDocument(doc, printer);
    const double pdfMs = ms(t);

    auto sheet = sheetReport();  // building the layout (and its pictures) is not timed
    t.restart();
    const Document& sdoc = sheet->run();
    const double sheetRunMs = ms(t);
    t.restart();
    // Only the first page is painted, since the sheet is laid out as a single page.
    const QImage page = renderPage(sdoc.pages[0], 96);
    const double sheetPaintMs = ms(t);
    if (!png.isEmpty()) page.save(png);

    std::printf("200-row report: %d pages; run %.1f ms, PDF %.1f ms (%lld bytes), total %.1f ms\n",
                doc.pageCount(), runMs, pdfMs, QFileInfo(tmp.filePath("bench.pdf")).size(), runMs + pdfMs);
    // Lines beginning "table |" repeat the main figure in a fixed form that is easy to collect.
    std::printf("table | 200-row list report, run and print to PDF (report_bench) | %.1f ms\n", runMs + pdfMs);
    std::printf("one-page sheet (%lld items): run %.1f ms, paint at 96 dpi %.1f ms, total %.1f ms\n",
                qlonglong(sdoc.pages[0].items.size()), sheetRunMs, sheetPaintMs, sheetRunMs + sheetPaintMs);

    // Each export filter on the pages already made.
    const QString dir = exportDir.isEmpty() ? tmp.path() : exportDir;
    // The loop casts 0 to 5 to ExportFormat, so this array's order pairs each index with that
    // format's extension.
    const char* extensions[] = {"pdf", "tif", "htm", "xlsx", "rtf", "txt"};
    for (int f = 0; f < 6; ++f) {
        ExportFilter filter{ExportFormat(f)};
        std::printf("export %-5s", qPrintable(exportFormatName(filter.format())));
        // Both documents are exported in each format, sheet first; one filter is reused, with only
        // its file name and title changed.
        for (const auto& [what, d] : {std::pair{"sheet", &sdoc}, std::pair{"list", &doc}}) {
            filter.fileName = QString("%1/%2.%3").arg(dir, what, extensions[f]);
            filter.title = d->title();
            t.restart();
            try {
                filter.exportPages(d->pages);
            } catch (const std::exception& e) {
                // Ends the partly printed line before main returns whatever failed(e) gives.
                std::printf("\n");
                return failed(e);
            }
            std::printf("  %s %6.1f ms (%7lld bytes)", what, ms(t), QFileInfo(filter.fileName).size());
        }
        std::printf("\n");
    }
    return 0;
}
