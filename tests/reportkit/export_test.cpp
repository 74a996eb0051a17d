#include "support/fixture.h"
#include "support/readonlypath.h"
#include "support/testmain.h"

#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/filewriter.h"
#include "reportkit/export.h"
#include "reportkit/report.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/ui/reportexport.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <sys/stat.h>
#include <tiffio.h>

using namespace reportkit;

namespace {

const QString kTitle = QStringLiteral("Schedule for O'Hare & Sons <Main>");
const QString kFooter = QStringLiteral("Brontavik schedule {1\\2}");

Row rowOf(std::initializer_list<std::pair<QString, QVariant>> fields) {
    Row r;
    for (const auto& [k, v] : fields) r.set(k, v);
    return r;
}

// Two pages, one tank each: a colour logo in the report header (page 1 only), a title
// with the characters every format must escape, a drawing, a box, a check box, a
// right-aligned number with a degree sign and a text of several lines.
std::unique_ptr<Report> twoPageReport() {
    auto r = std::make_unique<Report>("rptExport");
    r->setCaption("Tank Schedule");
    r->pageSetup().setMargins(720);
    r->addSection(SectionKind::ReportHeader, 900);
    r->addSection(SectionKind::PageHeader, 600);
    r->addSection(SectionKind::Detail, 9000);
    r->addSection(SectionKind::PageFooter, 300);
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 140));
    r->addImage(SectionKind::ReportHeader, "imgLogo", 0, 0, 2400, 800, SizeMode::Stretch).setPicture(logo);
    Item& title = r->addLabel(SectionKind::PageHeader, "lblTitle", 0, 0, 10800, 400, kTitle);
    title.font.bold = true;
    title.font.pointSize = 14;
    title.alignment = HAlign::Center;
    r->addLine(SectionKind::PageHeader, "Line1", 0, 480, 10800, 480, 3);
    r->addShape(SectionKind::Detail, "Shape1", 0, 0, 10800, 8800);
    r->addLabel(SectionKind::Detail, "lblModel", 180, 180, 1800, 270, "Model");
    r->addField(SectionKind::Detail, "txtModel", 2100, 180, 2400, 270, "ModelNo");
    r->addCheckBox(SectionKind::Detail, "chkASME", 5000, 180, 1500, 270, "ASME", "ASME");
    r->addLabel(SectionKind::Detail, "lblTemp", 180, 540, 1800, 270, "Max temperature");
    r->addField(SectionKind::Detail, "txtTemp", 2100, 540, 2400, 270, "Temp", "#,##0°F").alignment = HAlign::Right;
    r->addImage(SectionKind::Detail, "imgDrawing", 6600, 540, 3000, 4000, SizeMode::Zoom)
        .loadPicture(QStringLiteral(BRONTAVIK_BUILD_BIN) + "/Drawings/VertTank.svg");
    r->addField(SectionKind::Detail, "txtSpec", 180, 5000, 6000, 1500, "Spec");
    r->addLabel(SectionKind::PageFooter, "lblFoot", 0, 0, 10800, 270, kFooter).alignment = HAlign::Center;
    const QString spec = QStringLiteral(
        "Furnish and install where shown on the plans a diaphragm expansion tank, model %1, rated for %2 "
        "and a working pressure of 125 psi.\n\rThe tank shall be precharged at the factory.");
    r->dataSource().setRows(
        {rowOf({{"ModelNo", "RX-30"}, {"Temp", 240.0}, {"ASME", qlonglong(-1)}, {"Spec", spec.arg("RX-30", "240°F")}}),
         rowOf({{"ModelNo", "WT-90"}, {"Temp", 200.0}, {"ASME", qlonglong(0)}, {"Spec", spec.arg("WT-90", "200°F")}})});
    return r;
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of the first sheet of a workbook, by cell reference ("B3").
QHash<QString, QString> workbookCells(const QString& xlsx) {
    QStringList shared;
    QXmlStreamReader ss(run("unzip", {"-p", xlsx, "xl/sharedStrings.xml"}));
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) shared << QString();
        if (ss.isStartElement() && ss.name() == QLatin1String("t")) shared.last() += ss.readElementText();
    }
    QHash<QString, QString> cells;
    QXmlStreamReader sheet(run("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"}));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v") && type == QLatin1String("s")) {
            cells.insert(ref, shared.value(sheet.readElementText().toInt()));
        } else if (sheet.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells.insert(ref, sheet.readElementText());
        }
    }
    return cells;
}

QString columnOf(const QString& ref) { return ref.section(QRegularExpression("\\d"), 0, 0); }
int rowOf(const QString& ref) { return ref.mid(columnOf(ref).size()).toInt(); }
// The topmost cell holding exactly that text.
QString cellOf(const QHash<QString, QString>& cells, const QString& text) {
    QString found;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.value() == text && (found.isEmpty() || rowOf(it.key()) < rowOf(found))) found = it.key();
    return found;
}

// The simplified, non-empty lines of a text.
QStringList lines(const QString& text) {
    QStringList out;
    for (const QString& l : text.split('\n'))
        if (!l.trimmed().isEmpty()) out << l.simplified();
    return out;
}

// What a page of the report reads as, line by line, in order.
QStringList expectedLines(const Page& page, const QString& model, const QString& check, const QString& temp) {
    QStringList out = {kTitle, "Model " + model + " " + check + " ASME", "Max temperature " + temp};
    for (const TextLine& l : page.find("txtSpec")->lines) out << l.text.simplified();
    out << kFooter;
    return out;
}

void showInViewer(std::unique_ptr<Report> report) {
    auto& viewer = platform::Forms::get<frmReportViewer>();
    viewer.setReport(std::move(report));
    viewer.Show();
}

// File > Export > format, as the user picks it.
void exportMenu(const QString& format) {
    QAction* item = BrontavikMain::instance()->menuAction("mnuExport" + format);
    QVERIFY(item && item->isEnabled());
    item->trigger();
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void pdfHasThePagesTheirTextsAndEmbeddedFonts() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        QCOMPARE(doc.pageCount(), 2);
        const QString pdf = fx.path("sheet.pdf");
        exportPdf(doc.pages, pdf, doc.title());
        const QString info = run("pdfinfo", {pdf});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression("Title:\\s+Tank Schedule\\n")));
        QVERIFY(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")));
        const QString text = run("pdftotext", {"-layout", pdf, "-"});
        const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(lines(pages[0]).first(), kTitle);
        QVERIFY(pages[0].contains("RX-30") && pages[0].contains("240°F") && !pages[0].contains("WT-90"));
        QVERIFY(pages[1].contains("WT-90") && pages[1].contains("200°F"));
        QVERIFY(pages[1].contains("The tank shall be precharged at the factory."));
        // Every font is embedded.
        const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        // Columns "emb sub uni": embedded, and mapped to Unicode (the text can be copied).
        for (const QString& f : fonts)
            QVERIFY2(f.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+yes\\s")), qPrintable(f));
    }

    void tiffHasOnePicturePerPage() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        const QString file = fx.path("sheet.tif");
        exportTiff(doc.pages, file);
        TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
        QVERIFY(tif);
        QCOMPARE(int(TIFFNumberOfDirectories(tif)), 2);
        for (int n = 0; n < 2; ++n) {
            QVERIFY(TIFFSetDirectory(tif, tdir_t(n)));
            uint32_t width = 0, height = 0;
            uint16_t page = 99, pages = 0, compression = 0, samples = 0, unit = 0;
            float xres = 0;
            TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
            TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
            TIFFGetField(tif, TIFFTAG_PAGENUMBER, &page, &pages);
            TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
            TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
            TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
            TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
            QCOMPARE(width, 1700u);  // 8.5 x 11 inches at 200 dpi
            QCOMPARE(height, 2200u);
            QCOMPARE(page, uint16_t(n));
            QCOMPARE(pages, uint16_t(2));
            QCOMPARE(compression, uint16_t(COMPRESSION_LZW));
            QCOMPARE(xres, 200.0f);
            QCOMPARE(unit, uint16_t(RESUNIT_INCH));
            // The logo makes the first page colour; the second has none and is grey.
            QCOMPARE(samples, uint16_t(n == 0 ? 3 : 1));
        }
        // The first page decodes to what the painter drew: the logo half an inch in.
        QVERIFY(TIFFSetDirectory(tif, 0));
        std::vector<uint32_t> px(1700 * 2200);
        QVERIFY(TIFFReadRGBAImageOriented(tif, 1700, 2200, px.data(), ORIENTATION_TOPLEFT, 0));
        const uint32_t logo = px[150 * 1700 + 200];
        QCOMPARE(int(TIFFGetR(logo)), 30);
        QCOMPARE(int(TIFFGetB(logo)), 140);
        QCOMPARE(int(TIFFGetR(px[20 * 1700 + 20])), 255);  // the margin is white
        TIFFClose(tif);
    }

    void htmlIsOneSelfContainedFileWithEscapedTexts() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        const QString file = fx.path("sheet.htm");
        exportHtml(doc.pages, file, doc.title());
        const QString html = QString::fromUtf8(fileBytes(file));
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("<meta charset=\"utf-8\"/>"));
        QVERIFY(html.contains("<title>Tank Schedule</title>"));
        QCOMPARE(html.count("Schedule for O&#39;Hare &amp; Sons &lt;Main&gt;"), 2);
        QVERIFY(!html.contains("<Main>"));
        QVERIFY(html.contains(">240°F<") && html.contains(">WT-90<"));
        QCOMPARE(html.count("<div class=\"page\" style=\"width:612pt;height:792pt"), 2);
        QCOMPARE(html.count("page-break-before:always"), 1);
        // Pictures travel inside the file: the logo as PNG, the drawing as SVG.
        QCOMPARE(html.count("src=\"data:image/png;base64,"), 1);
        QCOMPARE(html.count("src=\"data:image/svg+xml;base64,"), 2);
        QCOMPARE(html.count("src="), 3);
        // Each item where it stands on the page (720 + 2100, 720 + 900 + 600 + 540 twips), its
        // lines where the layout put them: the number right-aligned in its frame.
        const QRegularExpression temp("class=\"t\" style=\"left:141pt;top:138pt;width:120pt;height:13.5pt[^>]*>"
                                      "<div style=\"left:([0-9.]+)pt;top:0pt;line-height:[0-9.]+pt\">240°F</div>");
        const QRegularExpressionMatch m = temp.match(html);
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toDouble() > 90);
    }

    void rtfHasFramesEscapesAndPageBreaks() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        const QString file = fx.path("sheet.rtf");
        exportRtf(doc.pages, file, doc.title());
        const QByteArray rtf = fileBytes(file);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));  // the rest is escaped
        int depth = 0;
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') ++i;  // \{ \} \\ are text
            else if (rtf[i] == '{') ++depth;
            else if (rtf[i] == '}') QVERIFY(--depth >= 0);
        }
        QCOMPARE(depth, 0);
        QVERIFY(rtf.contains("{\\info{\\title Tank Schedule}}"));
        QVERIFY(rtf.contains("\\paperw12240\\paperh15840"));
        const QString text = QString::fromLatin1(rtf);
        QCOMPARE(text.count(QRegularExpression("\\\\page(?![a-z])")), 1);
        // The title: centred, 14 points, bold, its characters as they are (RTF escapes only \ { }).
        QVERIFY(text.contains(QRegularExpression("\\\\qc\\{\\\\f\\d+\\\\fs28\\\\b Schedule for O'Hare & Sons <Main>\\}\\\\par")));
        QVERIFY(rtf.contains("\\qr{\\f0\\fs20 240\\u176?F}"));
        QVERIFY(rtf.contains(" Brontavik schedule \\{1\\\\2\\}}\\par"));
        QVERIFY(rtf.contains("125 psi.\\line The tank shall"));
        // Texts sit where the items stand (the model field 720 + 2100 twips from the left and
        // 720 + 900 + 600 + 180 from the top), in text boxes and, for readers without
        // drawing shapes, in frames.
        QVERIFY(rtf.contains("\\shpleft2820\\shptop2400\\shpright5260\\shpbottom2670"));
        QVERIFY(rtf.contains("\\shprslt\\pard\\plain\\pvpg\\phpg\\posx2820\\posy2400\\absw2440\\absh-270"));
        QCOMPARE(rtf.count("\\pngblip"), 3);  // logo, and the drawing on both pages
        QVERIFY(rtf.count("{\\sp{\\sn shapeType}{\\sv 20}}") >= 2);  // the rules, and the check mark
    }

    void excelPlacesTheTextsInAGrid() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        const QString file = fx.path("sheet.xlsx");
        exportExcel(doc.pages, file, doc.title());
        QVERIFY(fileBytes(file).startsWith("PK\x03\x04"));
        const QStringList entries = run("unzip", {"-Z1", file}).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(entries.contains("xl/worksheets/sheet1.xml"), qPrintable(entries.join(' ')));
        const QHash<QString, QString> cells = workbookCells(file);
        const QString title1 = cellOf(cells, kTitle), rx = cellOf(cells, "RX-30"), wt = cellOf(cells, "WT-90");
        const QString model = cellOf(cells, "Model"), temp = cellOf(cells, "240°F");
        QVERIFY2(!title1.isEmpty() && !rx.isEmpty() && !wt.isEmpty() && !model.isEmpty() && !temp.isEmpty(),
                 qPrintable(QStringList(cells.values()).join(" | ")));
        QCOMPARE(cellOf(cells, "☒ ASME").isEmpty(), false);
        QCOMPARE(cellOf(cells, "☐ ASME").isEmpty(), false);
        // Side by side on the page, side by side in the sheet; the second page below the first.
        QCOMPARE(rowOf(model), rowOf(rx));
        QVERIFY(columnOf(model) < columnOf(rx));
        QCOMPARE(columnOf(rx), columnOf(wt));
        QCOMPARE(columnOf(temp), columnOf(rx));
        QVERIFY(rowOf(temp) > rowOf(rx));
        QVERIFY(rowOf(wt) > rowOf(temp));
        QVERIFY(rowOf(title1) < rowOf(rx));
        const QString sheet = run("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
        QVERIFY(sheet.contains(QStringLiteral("<mergeCell ref=\"%1:").arg(title1)));  // the title spans the page
        QVERIFY(sheet.contains("<rowBreaks count=\"1\""));  // printed, the sheet breaks between the pages
        const QString styles = run("unzip", {"-p", file, "xl/styles.xml"});
        QVERIFY(styles.contains("<b/>") && styles.contains("<name val=\"Arial\"/>") && styles.contains("<sz val=\"14\"/>"));
        QVERIFY(styles.contains("horizontal=\"center\"") && styles.contains("horizontal=\"right\""));
        const QString props = run("unzip", {"-p", file, "docProps/core.xml"});
        QVERIFY(props.contains("<dc:title>Tank Schedule</dc:title>"));
    }

    void excelRowsStayWithinExcelsLimit() {
        TestFixture fx(false);
        Report r("rptGap");
        r.addSection(SectionKind::Detail, 14000);
        r.addLabel(SectionKind::Detail, "lblTop", 0, 0, 3000, 270, "Top");
        r.addLabel(SectionKind::Detail, "lblBottom", 0, 13500, 3000, 270, "Bottom");
        r.dataSource().setRows({Row()});
        const Document& doc = r.run();
        const QString file = fx.path("gap.xlsx");
        exportExcel(doc.pages, file, doc.title());
        const QString sheet = run("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
        static const QRegularExpression height(QStringLiteral("ht=\"([0-9.]+)\""));
        int rows = 0;
        for (auto it = height.globalMatch(sheet); it.hasNext(); ++rows)
            QVERIFY2(it.next().captured(1).toDouble() <= 409.0, qPrintable(sheet.left(2000)));
        QVERIFY(rows >= 2);
    }

    void textReadsEachPageInOrder() {
        TestFixture fx(false);
        auto r = twoPageReport();
        const Document& doc = r->run();
        const QString file = fx.path("sheet.txt");
        exportText(doc.pages, file);
        const QString text = QString::fromUtf8(fileBytes(file));
        QCOMPARE(text.count('\f'), 1);
        const QStringList pages = text.split('\f');
        QCOMPARE(lines(pages[0]), expectedLines(doc.pages[0], "RX-30", "[X]", "240°F"));
        QCOMPARE(lines(pages[1]), expectedLines(doc.pages[1], "WT-90", "[ ]", "200°F"));
        // Texts at the same place on the page stand in the same column.
        const auto column = [&](int page, const QString& word) {
            for (const QString& l : pages[page].split('\n'))
                if (l.contains(word)) return int(l.indexOf(word));
            return -1;
        };
        QVERIFY(column(0, "RX-30") > column(0, "Model"));
        QCOMPARE(column(0, "RX-30"), column(1, "WT-90"));
    }

    void failedExportLeavesTheEarlierFile_data() {
        QTest::addColumn<int>("format");
        for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Tiff, ExportFormat::Html, ExportFormat::Excel,
                               ExportFormat::Rtf, ExportFormat::Text})
            QTest::newRow(qPrintable(exportFormatName(f))) << int(f);
    }
    void failedExportLeavesTheEarlierFile() {
        QFETCH(int, format);
        TestFixture fx(false);
        auto r = twoPageReport();
        ExportFilter filter{ExportFormat(format)};
        const auto failsWith = [&](const QString& name) {
            filter.fileName = name;
            try {
                filter.exportPages(r->run().pages);
            } catch (const platform::Error& e) {
                return e.number();
            }
            return 0;
        };
        QCOMPARE(failsWith(fx.path("no such folder/out")), platform::kErrPathNotFound);
        QVERIFY(QDir().mkdir(fx.path("folder")));
        QCOMPARE(failsWith(fx.path("folder")), 75);
        QVERIFY(QFileInfo(fx.path("folder")).isDir());
        // A write-protected file (no write permission, which root would pass over, or also
        // the immutable flag) is refused and kept as it was.
        QVERIFY(QDir().mkdir(fx.path("kept")));
        const QString earlier = fx.path("kept/earlier.out");
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        f.close();
        QVERIFY(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(failsWith(earlier), 75);
        {
            ReadOnlyPath immutable(earlier);
            QCOMPARE(failsWith(earlier), 75);
        }
        QCOMPARE(fileBytes(earlier), QByteArray("earlier"));
        QCOMPARE(QDir(fx.path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.out"});
    }

    // Every name the file system takes is written, a new file and one replaced, nothing
    // else left beside it.
    void longestNamesExport_data() { failedExportLeavesTheEarlierFile_data(); }
    void longestNamesExport() {
        QFETCH(int, format);
        TestFixture fx(false);
        auto r = twoPageReport();
        const QList<Page> pages = r->run().pages;
        QVERIFY(QDir().mkdir(fx.path("long")));
        ExportFilter filter{ExportFormat(format)};
        for (const int length : {242, 255}) {
            filter.fileName = fx.path("long/" + QString(length - 4, QChar(u'x')) + ".out");
            QFile earlier(filter.fileName);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
            earlier.close();
            filter.exportPages(pages);
            QVERIFY(fileBytes(filter.fileName).size() > 10);
        }
        filter.fileName = fx.path("long/" + QString(255, QChar(u'n')));
        filter.exportPages(pages);
        QVERIFY(fileBytes(filter.fileName).size() > 10);
        QCOMPARE(QDir(fx.path("long")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // Texts holding control characters (a NUL, an escape, DEL, a C1 code) still make
    // well-formed XML text: the file parses, and no raw control character is in it.
    void htmlIsWellFormedWhateverTheTexts() {
        TestFixture fx(false);
        auto r = twoPageReport();
        QList<Page> pages = r->run().pages;
        for (DisplayItem& d : pages[0].items)
            for (TextLine& l : d.lines) l.text += QString(QChar(0)) + "\x1b[31m\x7f" + QChar(0x85) + QChar(0xFFFF) + "end";
        const QString file = fx.path("sheet.htm");
        exportHtml(pages, file, QString("Title") + QChar(0x1));
        const QByteArray bytes = fileBytes(file);
        for (char c : bytes) QVERIFY2(uchar(c) >= 0x20 || c == '\n', qPrintable(QString::number(uchar(c))));
        QVERIFY(!QString::fromUtf8(bytes).contains(QChar(0x85)));
        QXmlStreamReader xml(bytes);
        int texts = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::Characters && xml.text().contains(QLatin1String("[31mend"))) ++texts;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(texts > 5);
    }

    // A full disk at any point of the writing: the earlier file stays as it was, nothing
    // else is left in the folder, and the message gives the system's reason.
    void fullDiskLeavesTheEarlierFileAndSaysWhy_data() { failedExportLeavesTheEarlierFile_data(); }
    void fullDiskLeavesTheEarlierFileAndSaysWhy() {
        QFETCH(int, format);
        TestFixture fx(false);
        auto r = twoPageReport();
        const QList<Page> pages = r->run().pages;
        ExportFilter filter{ExportFormat(format)};
        QVERIFY(QDir().mkpath(fx.path("out")));
        filter.fileName = fx.path("out/whole");
        filter.exportPages(pages);
        const qint64 size = QFileInfo(filter.fileName).size();
        QVERIFY(size > 10);
        filter.fileName = fx.path("out/earlier");
        QFile earlier(filter.fileName);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        // Near the end rather than at the very last byte: a workbook carries its creation time,
        // so its compressed size can differ by a byte from one export to the next.
        for (qint64 cut : {qint64(0), size / 2, size - 8}) {
            platform::FileWriteFault full(cut);
            try {
                filter.exportPages(pages);
                QFAIL(qPrintable(QString("no failure at byte %1").arg(cut)));
            } catch (const platform::Error& e) {
                QCOMPARE(e.number(), 75);
                QVERIFY2(e.description().contains("No space left on device"), qPrintable(e.description()));
            }
            QCOMPARE(fileBytes(filter.fileName), QByteArray("earlier"));
            QCOMPARE(QDir(fx.path("out")).entryList(QDir::Files | QDir::Hidden), (QStringList{"earlier", "whole"}));
        }
    }

    // File > Export over a file the user may write, in a shared folder where the user may
    // make no new file: the file gets the export, in place, keeping its mode; a disk that
    // fills up while writing leaves the earlier content, and a new name there is refused.
    // The folder refuses new files by its permissions, or for root by the immutable flag;
    // filewriter_test writes as another user in such a folder.
    void exportOverAFileInAFolderThatTakesNoNewFile_data() { failedExportLeavesTheEarlierFile_data(); }
    void exportOverAFileInAFolderThatTakesNoNewFile() {
        QFETCH(int, format);
        TestFixture fx(false);
        auto r = twoPageReport();
        const QList<Page> pages = r->run().pages;
        ExportFilter filter{ExportFormat(format)};
        filter.fileName = fx.path("whole");
        filter.exportPages(pages);
        const QByteArray whole = fileBytes(filter.fileName);
        QVERIFY(whole.size() > 10);

        const QString shared = fx.path("shared");
        QVERIFY(QDir().mkdir(shared));
        filter.fileName = shared + "/sheet.out";
        QFile earlier(filter.fileName);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        QCOMPARE(::chmod(QFile::encodeName(filter.fileName).constData(), 0640), 0);
        const auto exportFails = [&](const QString& name) {
            ExportFilter f{ExportFormat(format)};
            f.fileName = name;
            try {
                f.exportPages(pages);
            } catch (const platform::Error& e) {
                return QString("%1 %2").arg(e.number()).arg(e.description());
            }
            return QString();
        };
        {
            ReadOnlyPath folder(shared);
            if (!folder.effective()) QSKIP("The folder cannot be made to refuse new files here.");
            {
                platform::FileWriteFault full(whole.size() / 2);
                const QString failed = exportFails(filter.fileName);
                QVERIFY2(failed.startsWith("75 ") && failed.contains("No space left on device"), qPrintable(failed));
                QCOMPARE(fileBytes(filter.fileName), QByteArray("earlier"));
            }
            const QString failed = exportFails(filter.fileName);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            QVERIFY(!exportFails(shared + "/new.out").isEmpty());
        }
        // The same export as in a folder of its own (a workbook or PDF carries its time).
        const QByteArray written = fileBytes(filter.fileName);
        QVERIFY2(qAbs(written.size() - whole.size()) < 64, qPrintable(QString::number(written.size())));
        QCOMPARE(written.left(4), whole.left(4));
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden), QStringList{"sheet.out"});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(filter.fileName).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    // A named pipe (also behind a link) or a folder is refused with a message and stays
    // what it was.
    void specialFilesAreRefused_data() { failedExportLeavesTheEarlierFile_data(); }
    void specialFilesAreRefused() {
        QFETCH(int, format);
        TestFixture fx(false);
        auto r = twoPageReport();
        const QList<Page> pages = r->run().pages;
        const QString fifo = fx.path("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, fx.path("pipe.lnk")));
        QVERIFY(QDir().mkdir(fx.path("folder")));
        ExportFilter filter{ExportFormat(format)};
        for (const QString& name : {fifo, fx.path("pipe.lnk"), fx.path("folder")}) {
            filter.fileName = name;
            try {
                filter.exportPages(pages);
                QFAIL(qPrintable(name));
            } catch (const platform::Error& e) {
                QCOMPARE(e.number(), 75);
                QVERIFY2(e.description().contains(QDir::toNativeSeparators(name)), qPrintable(e.description()));
            }
        }
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(fx.path("pipe.lnk")).isSymLink());
        QVERIFY(QFileInfo(fx.path("folder")).isDir());
        QCOMPARE(QDir(fx.path("folder")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
    }

    // ---- File > Export ----

    void exportWritesTheViewerPagesUnderTheNameTyped_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("PDF") << "PDF" << "PDF|*.pdf" << QByteArray("%PDF-");
        QTest::newRow("TIFF") << "TIFF" << "Tiff|*.tif" << QByteArray("II*\0", 4);
        QTest::newRow("HTML") << "HTML" << "HTML|*.htm" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("Excel") << "Excel" << "Excel|*.xlsx" << QByteArray("PK\x03\x04");
        QTest::newRow("RTF") << "RTF" << "RTF|*.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("Text") << "Text" << "Text Files|*.txt" << kTitle.toUtf8();
    }
    void exportWritesTheViewerPagesUnderTheNameTyped() {
        QFETCH(QString, format);
        QFETCH(QString, filter);
        QFETCH(QByteArray, start);
        TestFixture fx;
        exportDialogFileName().clear();
        int starts = 0;
        auto report = twoPageReport();
        report->startHook = [&](Report&) { ++starts; };
        showInViewer(std::move(report));
        QVERIFY(QDir().mkpath(fx.path("out")));
        const QString name = fx.path("out/sheet");  // no extension: none is added
        {
            QFile earlier(name);  // a file of that name is replaced (the dialog has asked)
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        QVERIFY(BrontavikMain::instance()->isMenuEnabled("mnuExport"));  // the viewer is active
        fx.prompter().fileAnswers.enqueue(name);
        exportMenu(format);
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts[0].kind, QString("save"));
        QCOMPARE(fx.prompter().prompts[0].text, filter + "|");  // the filter, no name yet
        QVERIFY(fileBytes(name).trimmed().startsWith(start));
        QCOMPARE(QDir(fx.path("out")).entryList(QDir::Files), QStringList{"sheet"});
        QCOMPARE(starts, 1);  // the pages shown, not a new run
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(fx.errorReports().isEmpty());
        QVERIFY(!platform::isBusyCursor());
        QCOMPARE(exportDialogFileName(), name);
    }

    void noPagesNoDialog() {
        TestFixture fx;
        ExportReport("PDF");  // no viewer
        platform::Forms::get<frmReportViewer>().Show();  // a viewer that shows nothing
        exportMenu("PDF");
        QVERIFY(fx.prompter().prompts.isEmpty());
        QCOMPARE(fx.prompter().beeps, 0);
    }

    void cancelBeepsAndLeavesTheEarlierFile() {
        TestFixture fx;
        exportDialogFileName().clear();
        showInViewer(twoPageReport());
        const QDir out(fx.path("out"));
        QVERIFY(out.mkpath("."));
        // Cancel at the first export: a beep, nothing written.
        fx.prompter().fileAnswers.enqueue(std::nullopt);
        exportMenu("PDF");
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(fx.prompter().prompts.last().text, QString("PDF|*.pdf|"));

        const QString pdf = out.filePath("first.pdf");
        fx.prompter().fileAnswers.enqueue(pdf);
        exportMenu("PDF");
        const QByteArray written = fileBytes(pdf);
        QVERIFY(written.startsWith("%PDF"));
        const QDateTime stamp = QFileInfo(pdf).lastModified();

        // The dialog opens with the name chosen last and the TIFF filter; Cancel (or an
        // empty name) beeps and leaves the earlier file alone.
        fx.prompter().fileAnswers.enqueue(std::nullopt);
        exportMenu("TIFF");
        QCOMPARE(fx.prompter().prompts.last().text, "Tiff|*.tif|" + pdf);
        fx.prompter().fileAnswers.enqueue(QString());
        exportMenu("PDF");
        QCOMPARE(fx.prompter().prompts.last().text, "PDF|*.pdf|" + pdf);
        QCOMPARE(fx.prompter().beeps, 3);
        QCOMPARE(fileBytes(pdf), written);
        QCOMPARE(QFileInfo(pdf).lastModified(), stamp);
        QCOMPARE(out.entryList(QDir::Files), QStringList{"first.pdf"});
        QVERIFY(fx.errorReports().isEmpty());
    }

    // File > Export over a write-protected file: error 75 naming the file, which stays.
    void writeProtectedFileIsRefusedByName() {
        TestFixture fx;
        exportDialogFileName().clear();
        showInViewer(twoPageReport());
        const QString name = fx.path("protected.pdf");
        QFile earlier(name);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        fx.prompter().fileAnswers.enqueue(name);
        exportMenu("PDF");
        QCOMPARE(fx.errorReports().size(), 1);
        const QString report = fx.errorReports()[0];
        QVERIFY2(report.contains("Error No. 75\r\n") && report.contains(name) && report.contains("write-protected"),
                 qPrintable(report));
        QCOMPARE(fileBytes(name), QByteArray("earlier"));
    }

    void errorsGoToTheErrorReporter() {
        TestFixture fx;
        exportDialogFileName().clear();
        showInViewer(twoPageReport());
        fx.prompter().fileAnswers.enqueue(fx.path("gone/sheet.xlsx"));
        exportMenu("Excel");
        QCOMPARE(fx.errorReports().size(), 1);
        const QString report = fx.errorReports()[0];
        QVERIFY2(report.contains("Code Source: BrontavikMain.mnuExportExcel_Click\r\n"), qPrintable(report));
        QVERIFY(report.contains("Error No. 76\r\n"));
        QVERIFY(!platform::isBusyCursor());
        QVERIFY(!QFile::exists(fx.path("gone")));
    }
};

BRONTAVIK_TEST_MAIN(ExportTest)
#include "export_test.moc"
