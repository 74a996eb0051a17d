/*
 * Runs the report component end to end and checks the pages it lays out. Each test builds a
 * `Report` from sections and items, supplies rows in memory, from the `User` database or through
 * hooks, then calls `run()` and inspects the resulting `Document`. It checks the pages, the
 * display items and their rectangles in twips, text lines and glyphs, pictures, errors sent to the
 * fixture or the error trap, and rendered or printed output. Positions are absolute page twips, so
 * a top margin of 1440 puts the first section at 1440. Renders at 96 dpi turn 15 twips into one
 * pixel, which is why pixel rectangles divide by 15.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/errortrap.h"
#include "reportkit/painter.h"
#include "reportkit/ui/printing.h"
#include "reportkit/report.h"
#include "reportkit/textlayout.h"
#include "shell/database.h"

#include <QDir>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

using namespace reportkit;

namespace {

// Builds an in-memory row by setting each pair in turn, so a key given twice keeps the later
// value, as far as `Row::set` overwrites.
Row rowOf(std::initializer_list<std::pair<QString, QVariant>> fields) {
    Row r;
    for (const auto& [k, v] : fields) r.set(k, v);
    return r;
}

// Section order of a page as printed: one entry per section instance, by its first item.
QStringList sequence(const Document& doc, const QStringList& names) {
    // Walks every page in order and keeps only the named items, so the result interleaves sections
    // exactly as they were emitted across page breaks; a name appended with `:text` lets tests
    // tell group instances apart, and an empty text leaves the bare name.
    QStringList out;
    for (const Page& p : doc.pages)
        for (const DisplayItem& d : p.items)
            if (names.contains(d.name)) out << d.name + (d.text.isEmpty() ? QString() : ":" + d.text);
    return out;
}

// A list report: page header and footer, one text field per row.
std::unique_ptr<Report> listReport(int rows, double detailHeight = 270) {
    // Margins of 1440 on a page 15840 tall leave 12960 twips of body; header 500 and footer 400
    // leave 12060 for details, so 44 rows of 270 fit per page (44 × 270 = 11880, 45 × 270 =
    // 12150).
    auto r = std::make_unique<Report>("rptList");
    r->pageSetup().setMargins(1440);
    r->addSection(SectionKind::PageHeader, 500);
    r->addSection(SectionKind::Detail, detailHeight);
    r->addSection(SectionKind::PageFooter, 400);
    r->addLabel(SectionKind::PageHeader, "lblTitle", 0, 0, 5000, 300, "Tank list");
    r->addField(SectionKind::Detail, "txtName", 0, 0, 3000, 270, "Name");
    r->addLabel(SectionKind::PageFooter, "lblFoot", 0, 0, 5000, 270, "Footer");
    QList<Row> data;
    // Row numbers start at 1, so tests can compare `Row %1` against index + 1.
    for (int i = 1; i <= rows; ++i) data << rowOf({{"Name", QString("Row %1").arg(i)}});
    r->dataSource().setRows(data);
    return r;
}

// Returns false at the first pixel outside `keep` that is darker than near-white (gray below 250),
// so antialiased edges that stray one pixel outside still fail unless callers widen `keep`.
bool whiteOutside(const QImage& img, const QRect& keep) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!keep.contains(x, y) && qGray(img.pixel(x, y)) < 250) return false;
    return true;
}

// `area` is inclusive on both ends, following `QRect::bottom()` and `right()`; a gray below 200
// counts as ink, a stricter threshold than `whiteOutside` so faint antialiasing alone does not
// count.
bool anyInk(const QImage& img, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 200) return true;
    return false;
}

// Relies on the external `pdftotext` tool with `-layout` writing to standard output; if it does
// not finish within 20 seconds the text is empty and the callers' `contains` checks fail rather
// than hang.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each private slot is one QtTest case; slots ending in `_data` feed rows to the slot of the same
// name without the suffix.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void pageHeaderAndFooterOnEveryPage() {
        // 120 rows at 44 per page give pages of 44, 44 and 32 rows.
        auto r = listReport(120);
        const Document& doc = r->run();
        // 12960 twips of body less 500 + 400 for header and footer hold 44 rows of 270.
        QCOMPARE(doc.pageCount(), 3);
        QStringList names;
        for (const Page& p : doc.pages) {
            QVERIFY(p.find("lblTitle"));
            const DisplayItem* foot = p.find("lblFoot");
            QVERIFY(foot);
            // The footer is pinned to the page bottom: 15840 − 1440 margin − 400 footer height =
            // 14000, whatever the number of rows on the page.
            QCOMPARE(foot->rect.top(), 15840.0 - 1440 - 400);
            QCOMPARE(p.find("lblTitle")->rect.top(), 1440.0);
            for (const DisplayItem* d : p.findAll("txtName")) {
                // No detail may overlap the footer, which shows that the page break is decided
                // before a row would cross the footer's top.
                QVERIFY(d->rect.bottom() <= foot->rect.top());
                names << d->text;
            }
        }
        QCOMPARE(doc.pages[0].findAll("txtName").size(), 44);
        // The first detail starts right under the 500-twip page header.
        QCOMPARE(doc.pages[0].findAll("txtName").first()->rect.top(), 1440.0 + 500);
        QCOMPARE(names.size(), 120);
        // Checks that no row is lost or repeated at the page breaks and that the order is kept.
        for (int i = 0; i < 120; ++i) QCOMPARE(names[i], QString("Row %1").arg(i + 1));
        QCOMPARE(doc.pages[2].number, 3);
    }

    void reportHeaderAndFooterPrintOnce() {
        // With a 600-twip report header on page one, 12060 − 600 = 11460 holds 42 rows; page two
        // holds 44, leaving 14 rows plus the 300-twip report footer for page three.
        auto r = listReport(100);
        r->addSection(SectionKind::ReportHeader, 600);
        r->addSection(SectionKind::ReportFooter, 300);
        r->addLabel(SectionKind::ReportHeader, "lblReport", 0, 0, 5000, 300, "List of Standard Models");
        r->addLabel(SectionKind::ReportFooter, "lblEnd", 0, 0, 5000, 300, "End of list");
        const Document& doc = r->run();
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].find("lblReport")->rect.top(), 1440.0);
        // The report header comes above the page header on the first page only; later pages start
        // with the page header at the margin.
        QCOMPARE(doc.pages[0].find("lblTitle")->rect.top(), 1440.0 + 600);
        QCOMPARE(doc.pages[1].find("lblTitle")->rect.top(), 1440.0);
        QVERIFY(!doc.pages[1].find("lblReport") && !doc.pages[2].find("lblReport"));
        QVERIFY(!doc.pages[0].find("lblEnd") && !doc.pages[1].find("lblEnd"));
        const DisplayItem* end = doc.pages[2].find("lblEnd");
        QVERIFY(end);
        // The report footer follows the last detail directly instead of sitting at the page bottom
        // like the page footer.
        QCOMPARE(end->rect.top(), doc.pages[2].findAll("txtName").last()->rect.top() + 270);
    }

    void detailTallerThanHalfAPageGivesOnePagePerRow() {
        // The detail height is 7000: one fits in 12060 twips of body, two (14000) do not, so each
        // of the three rows gets its own page.
        auto r = listReport(3, 7000);  // two do not fit in 12060 twips
        const Document& doc = r->run();
        QCOMPARE(doc.pageCount(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(doc.pages[i].texts("txtName"), QStringList{QString("Row %1").arg(i + 1)});
        // A detail taller than the whole page still prints, one per page.
        auto big = listReport(2, 14000);
        // A 14000-twip detail exceeds the body entirely, yet each row still takes exactly one page
        // rather than looping or being dropped.
        QCOMPARE(big->run().pageCount(), 2);
    }

    void reportHeaderFooterAndGroupsInOrder() {
        Report r("rptGroups");
        r.addSection(SectionKind::ReportHeader, 400);
        r.addSection(SectionKind::ReportFooter, 300);
        // Groups on `Class` with a 270-twip group header and a 200-twip group footer.
        r.setGroup("Class", 270, 200);
        r.addSection(SectionKind::PageHeader, 300);
        r.addField(SectionKind::ReportHeader, "txtFirst", 0, 0, 2000, 270, "Model");
        r.addLabel(SectionKind::PageHeader, "lblHead", 0, 0, 2000, 270, "Model");
        r.addField(SectionKind::GroupHeader, "txtClass", 0, 0, 2000, 270, "Class");
        r.addField(SectionKind::Detail, "txtModel", 0, 0, 2000, 270, "Model");
        r.addField(SectionKind::GroupFooter, "txtEnd", 0, 0, 2000, 200, "Class");
        r.addField(SectionKind::ReportFooter, "txtLast", 0, 0, 2000, 270, "Model");
        // A series whose models are not adjacent gets a header for each run of them.
        r.dataSource().setRows({rowOf({{"Class", "RX"}, {"Model", "RX-15"}}),
                                rowOf({{"Class", "RX"}, {"Model", "RX-30"}}),
                                rowOf({{"Class", "WT"}, {"Model", "WT-5"}}),
                                rowOf({{"Class", "RX"}, {"Model", "RX-60"}})});
        // All four rows and every section fit on one page here, so the order checked below comes
        // only from section nesting, not from page breaks.
        const Document& doc = r.run();
        QCOMPARE(doc.pageCount(), 1);
        // The report header shows the first row's value and the report footer the last row's, so
        // both are evaluated against the current row at the moment they print; the group breaks
        // whenever `Class` differs from the previous row, without sorting.
        QCOMPARE(sequence(doc, {"txtFirst", "lblHead", "txtClass", "txtModel", "txtEnd", "txtLast"}),
                 QStringList({"txtFirst:RX-15", "lblHead:Model", "txtClass:RX", "txtModel:RX-15", "txtModel:RX-30", "txtEnd:RX",
                              "txtClass:WT", "txtModel:WT-5", "txtEnd:WT", "txtClass:RX", "txtModel:RX-60",
                              "txtEnd:RX", "txtLast:RX-60"}));
        // The report header opens the page, the page header follows it.
        QCOMPARE(doc.pages[0].find("txtFirst")->rect.top(), 1440.0);
        QCOMPARE(doc.pages[0].find("lblHead")->rect.top(), 1440.0 + 400);
        // 400 for the report header plus 300 for the page header puts the first group header at
        // 1440 + 700.
        QCOMPARE(doc.pages[0].find("txtClass")->rect.top(), 1440.0 + 700);
    }

    void zeroRowsGiveOnePageWithHeadersAndFooters() {
        // The fixture collects prompts and error reports so the test can assert that none
        // occurred.
        TestFixture fx(false);
        Report r("rptEmpty");
        r.addSection(SectionKind::ReportHeader, 400);
        r.addSection(SectionKind::PageHeader, 300);
        r.addSection(SectionKind::ReportFooter, 300);
        r.addSection(SectionKind::PageFooter, 300);
        // Here the group is given only a header height.
        r.setGroup("JobID", 270);
        r.addLabel(SectionKind::ReportHeader, "lblTitle", 0, 0, 3000, 270, "Tank Schedule for Job:");
        r.addField(SectionKind::ReportHeader, "txtJobID", 3000, 0, 2000, 270, "JobID");
        r.addLabel(SectionKind::PageHeader, "lblHead", 0, 0, 3000, 270, "Tag ID");
        r.addField(SectionKind::GroupHeader, "txtGroup", 0, 0, 3000, 270, "JobID");
        r.addField(SectionKind::Detail, "txtTank", 0, 0, 3000, 270, "TankID");
        r.addLabel(SectionKind::ReportFooter, "lblEnd", 0, 0, 3000, 270, "End");
        r.addLabel(SectionKind::PageFooter, "lblFoot", 0, 0, 3000, 270, "Footer");
        r.dataSource().setConnection(dbConnection("User"));
        r.dataSource().sql = "SELECT TankID, JobID FROM tblJobData WHERE JobID = ?";
        // The bound value matches no `JobID`, so the query returns zero rows without an error.
        r.dataSource().binds = {"nothing"};
        const Document& doc = r.run();
        // Even with no rows, the report header, page header, report footer and page footer all
        // print on a single page.
        QCOMPARE(doc.pageCount(), 1);
        const Page& p = doc.pages[0];
        for (const char* n : {"lblTitle", "txtJobID", "lblHead", "lblEnd", "lblFoot"}) QVERIFY2(p.find(n), n);
        QVERIFY(!p.find("txtTank"));
        // No group header is emitted when there is no row to start a group.
        QVERIFY(!p.find("txtGroup"));
        QCOMPARE(p.find("txtJobID")->text, QString());  // a bound field without a row is empty
        QVERIFY(fx.prompter().messages().isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void boundAndComputedFieldsFromTheUserFile() {
        // The rows inserted below are removed or kept per the fixture's setup; the inner scope
        // closes the connection before the report opens its own.
        TestFixture fx(false);
        {
            platform::Connection cn(dbConnection("User"));
            // Values with a quote and an ampersand travel through bound parameters, so the report
            // must show them unchanged.
            cn.exec("INSERT INTO tblJobHeader (JobID, Engineer) VALUES (?, ?)", {"O'Hare 7", "Smith & Sons"});
            cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SOPMin, SysFluidType) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {"O'Hare 7.1", "O'Hare 7", 1, "RX-60", 3, 1500.0, 12.0, QVariant()});
            // A second job that the `WHERE` clause added by the start hook must filter out, which
            // keeps the page to one row.
            cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume) VALUES (?, ?, ?, ?, ?, ?)",
                    {"Other.1", "Other", 1, "WT-5", 1, 20.0});
        }
        Report r("rptBound");
        r.addField(SectionKind::Detail, "txtJob", 0, 0, 3000, 270, "JobID");
        r.addField(SectionKind::Detail, "txtEngineer", 0, 270, 3000, 270, "Engineer");
        r.addField(SectionKind::Detail, "txtQty", 0, 540, 3000, 270, "Qty");
        r.addField(SectionKind::Detail, "txtTSFC", 0, 810, 3000, 270, "TotSysVolume", "#,##0 gal");
        // A quoted part of a format such as `"Min"` is printed literally and the number follows
        // it, giving `Min 12 psi` for 12.0.
        r.addField(SectionKind::Detail, "txtSOPMin", 0, 1080, 3000, 270, "SOPMin", "\"Min\" #,##0 psi");
        r.addField(SectionKind::Detail, "txtFluid", 0, 1350, 3000, 270, "SysFluidType", "#,##0");
        r.addField(SectionKind::Detail, "txtDimensions", 0, 1620, 3000, 270, "Dimensions");
        // An unbound field: its text comes only from the start hook.
        r.addField(SectionKind::Detail, "txtCode", 0, 1890, 3000, 270);  // set by code
        // The start hook runs inside `run()` before the query, so the SQL, binds and item texts it
        // sets here take effect for this run.
        r.startHook = [](Report& rpt) {
            // The start code restricts the query with a bound value and sets a text.
            rpt.dataSource().setConnection(dbConnection("User"));
            rpt.dataSource().sql =
                "SELECT TankID, tblJobHeader.JobID, Engineer, ModelNo, Qty, TotSysVolume, SOPMin, SysFluidType\r\n"
                "FROM tblJobHeader INNER JOIN tblJobData ON tblJobHeader.JobID = tblJobData.JobID";
            // The appended clause follows a CRLF inside the SQL, so the query text must accept
            // embedded line ends.
            rpt.dataSource().sql += " WHERE TankID = ?";
            rpt.dataSource().binds << "O'Hare 7.1";
            rpt.item("txtCode").text = "1500";
        };
        // A computed column is derived from each fetched row, here concatenating `ModelNo` and
        // `Qty` into `RX-60 X 3`.
        r.dataSource().addComputedColumn("Dimensions", [](const Row& row) {
            return QVariant(row.value("ModelNo").toString() + " X " + row.value("Qty").toString());
        });
        const Document& doc = r.run();
        QCOMPARE(doc.pageCount(), 1);
        const Page& p = doc.pages[0];
        QCOMPARE(p.find("txtJob")->text, QString("O'Hare 7"));
        QCOMPARE(p.find("txtEngineer")->text, QString("Smith & Sons"));
        QCOMPARE(p.find("txtQty")->text, QString("3"));
        QCOMPARE(p.find("txtTSFC")->text, QString("1,500 gal"));
        QCOMPARE(p.find("txtSOPMin")->text, QString("Min 12 psi"));
        QCOMPARE(p.find("txtFluid")->text, QString());  // Null prints nothing
        QCOMPARE(p.find("txtDimensions")->text, QString("RX-60 X 3"));
        QCOMPARE(p.find("txtCode")->text, QString("1500"));  // code-set text is shown as set
        QVERIFY(fx.prompter().messages().isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void aColumnNamedTwiceKeepsItsFirstPlaceAndLastValue() {
        TestFixture fx(false);
        {
            platform::Connection cn(dbConnection("User"));
            // Rows J.1 to J.3 have `Qty` 2, 4 and 6 and model numbers RX-15, RX-30 and RX-45.
            for (int i = 1; i <= 3; ++i)
                cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty) VALUES (?, 'J', ?, ?, ?)",
                        {QString("J.%1").arg(i), i, QString("RX-%1").arg(i * 15), i * 2});
        }
        Report r("rptTwice");
        r.dataSource().setConnection(dbConnection("User"));
        // "model" names the column a second time: the row keeps one field, with the later value.
        r.dataSource().sql = "SELECT TankID, ModelNo AS Model, Qty AS model FROM tblJobData ORDER BY TankNo";
        // Control sources are given in other cases than the column names, which checks that lookup
        // ignores case.
        r.addField(SectionKind::Detail, "txtTank", 0, 0, 3000, 270, "tankid");
        r.addField(SectionKind::Detail, "txtModel", 0, 270, 3000, 270, "MODEL");
        QStringList names;
        // Captures the row's field names on every format call; the last call decides what is
        // compared below.
        r.formatHook = [&](Report& rpt, Section&) {
            if (rpt.currentRow()) names = rpt.currentRow()->names();
        };
        const Page& p = r.run().pages[0];
        QCOMPARE(p.texts("txtTank"), QStringList({"J.1", "J.2", "J.3"}));
        // `MODEL` shows `Qty` (2, 4, 6), the later of the two same-named columns.
        QCOMPARE(p.texts("txtModel"), QStringList({"2", "4", "6"}));
        // Only two names remain, and the field keeps the spelling and position of its first
        // appearance.
        QCOMPARE(names, QStringList({"TankID", "Model"}));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void outputFormatsApplyToNumbersOnly_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // Each row gives a value, the format, and the expected text.
        QTest::newRow("gallons") << QVariant(1500.0) << "#,##0 gal" << "1,500 gal";
        QTest::newRow("whole number") << QVariant(qlonglong(1250)) << "#,##0 gpm" << "1,250 gpm";
        QTest::newRow("percent") << QVariant(0.125) << "0.0%" << "12.5%";
        QTest::newRow("quoted literal") << QVariant(12.0) << "\"Max\" #,##0°F" << "Max 12°F";
        QTest::newRow("one decimal") << QVariant(3.0) << "#,##0.0 sec" << "3.0 sec";
        // A string is never formatted, even when the format is numeric and the text looks like a
        // number.
        QTest::newRow("text stays") << QVariant("10 @ 125") << "#,##0 gal" << "10 @ 125";
        QTest::newRow("numeric text stays") << QVariant("1500") << "#,##0" << "1500";
        // A null of type double prints as empty text, not 0.
        QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << "#,##0 psi" << "";
        // An empty format prints the value as is, keeping 14.5 without rounding.
        QTest::newRow("no format") << QVariant(14.5) << "" << "14.5";
    }
    void outputFormatsApplyToNumbersOnly() {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        Report r("rptFormat");
        r.addField(SectionKind::Detail, "txtValue", 0, 0, 3000, 270, "Value", format);
        r.dataSource().setRows({rowOf({{"Value", value}})});
        QCOMPARE(r.run().pages[0].find("txtValue")->text, shown);
    }

    void everyLineEndIsOneBreak() {
        Report r("rptLines");
        // Mixes every line-end form: `\n\r` and `\r\n` each count as one break, as do a lone `\n`
        // and a lone `\r`.
        r.addField(SectionKind::Detail, "txtSpec", 0, 0, 6000, 3000).text = "A\n\rB\r\nC\nD\rE\n\r\n\rG";
        const DisplayItem* d = r.run().pages[0].find("txtSpec");
        // `E\n\r\n\rG` is E, two breaks, then G, which leaves one empty line between E and G.
        QCOMPARE(d->text, QString("A\nB\nC\nD\nE\n\nG"));
        QStringList lines;
        for (const TextLine& l : d->lines) lines << l.text;
        QCOMPARE(lines, QStringList({"A", "B", "C", "D", "E", "", "G"}));
        // Each line, including the empty one, takes its own vertical step.
        for (int i = 1; i < d->lines.size(); ++i) QVERIFY(d->lines[i].rect.top() > d->lines[i - 1].rect.top());
    }

    void textWrapsAlignsAndIsCutAtItsFrame() {
        const QString longText = "The tank shall be of welded steel construction, designed and stamped for a "
                                 "working pressure of 125 psi, with a replaceable heavy-duty butyl bladder.";
        Report r("rptWrap");
        // Zero margins make item coordinates equal page coordinates, so pixel boxes are simply
        // twips divided by 15.
        r.pageSetup().setMargins(0);
        // A 700-twip frame is too short for the whole wrapped paragraph, so later lines are
        // dropped.
        r.addField(SectionKind::Detail, "txtWrap", 1500, 1500, 2400, 700).text = longText;
        Item& right = r.addField(SectionKind::Detail, "txtRight", 1500, 3000, 2400, 270);
        right.text = "12 psi";
        right.alignment = HAlign::Right;
        Item& noWrap = r.addField(SectionKind::Detail, "txtNoWrap", 1500, 4500, 1500, 270);
        noWrap.text = longText;
        noWrap.wordWrap = false;
        // A single word wider than its 600-twip frame must break between letters.
        r.addField(SectionKind::Detail, "txtWord", 1500, 6000, 600, 900).text = "Supercalifragilistic";
        const Page& page = r.run().pages[0];

        const DisplayItem* wrap = page.find("txtWrap");
        QVERIFY(wrap->lines.size() >= 2);
        // Only lines that start inside the frame are kept; together they are a prefix of the text.
        QVERIFY(wrap->lines.last().rect.top() < wrap->rect.bottom());
        QString joined;
        for (const TextLine& l : wrap->lines) {
            QVERIFY(l.rect.width() <= wrap->rect.width() + 0.5);
            QCOMPARE(l.rect.left(), wrap->rect.left());
            // Rejoining the lines with single spaces must give the start of the original text,
            // which shows that wrapping only replaces the blanks it breaks at.
            joined += (joined.isEmpty() ? "" : " ") + l.text;
        }
        QVERIFY(longText.startsWith(joined));
        QVERIFY(joined.size() < longText.size());

        const DisplayItem* r1 = page.find("txtRight");
        QCOMPARE(r1->lines.size(), 1);
        // Right alignment puts the end of the line within half a twip of the frame's right edge.
        QVERIFY(qAbs(r1->lines[0].rect.right() - r1->rect.right()) < 0.5);

        QCOMPARE(page.find("txtNoWrap")->lines.size(), 1);
        // Without word wrap the whole text stays on one line that is wider than the 1500-twip
        // frame; the pixel checks below show that it is clipped.
        QVERIFY(page.find("txtNoWrap")->lines[0].rect.width() > 1500);
        // A word longer than the frame breaks anywhere rather than running out of it.
        const DisplayItem* word = page.find("txtWord");
        QVERIFY(word->lines.size() >= 2);
        QCOMPARE(QStringList([&] { QStringList s; for (auto& l : word->lines) s << l.text; return s; }()).join(""),
                 QString("Supercalifragilistic"));

        // Nothing is drawn outside the frames.
        const QImage img = renderPage(page, 96);
        // 1500/15 = 100 px, and 2400 × 700 twips become 160 × 46.7 px, aligned outward to whole
        // pixels.
        const QRect keepWrap = QRectF(1500 / 15.0, 1500 / 15.0, 2400 / 15.0, 700 / 15.0).toAlignedRect();
        const QRect keepNoWrap = QRectF(1500 / 15.0, 4500 / 15.0, 1500 / 15.0, 270 / 15.0).toAlignedRect();
        QVERIFY(anyInk(img, keepWrap));
        QVERIFY(anyInk(img, keepNoWrap));
        QImage only = img.copy();
        // Blanks everything from y = 180 down, which clears the other frames (the no-wrap frame
        // starts at 300 px) so only the wrapped field is tested.
        QPainter(&only).fillRect(QRect(0, 180, only.width(), only.height() - 180), Qt::white);
        // The one-pixel widening allows for antialiasing along the frame edges.
        QVERIFY(whiteOutside(only, keepWrap.adjusted(-1, -1, 1, 1)));
        only = img.copy();
        QPainter(&only).fillRect(QRect(0, 0, only.width(), 280), Qt::white);
        // Leaves only the band from 280 to 330 px, around the no-wrap frame's 300 to 318, so its
        // clipped overflow to the right would show as ink.
        QPainter(&only).fillRect(QRect(0, 330, only.width(), only.height() - 330), Qt::white);
        QVERIFY(whiteOutside(only, keepNoWrap.adjusted(-1, -1, 1, 1)));
    }

    // A frame that asks for it shows every character of a long text, smaller: no line
    // left out below the frame, no glyph past its edges; a text that fits is laid out as
    // it always was.
    void longTextShrinksIntoItsFrame_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("wholeWords");  // lines break only at blanks
        // Columns: text, frame size in twips, starting point size, word wrap, and whether line
        // breaks may fall only at blanks.
        QTest::newRow("short text keeps its size") << "J1" << QSizeF(4500, 450) << 12.0 << true << true;
        QTest::newRow("fifty characters without a blank")
            << QString("J").repeated(25) + QString("7").repeated(25) << QSizeF(4500, 450) << 12.0 << true << false;
        QTest::newRow("fifty characters of words") << "Consolidated Mechanical Contractors of Springfield"
                                                   << QSizeF(3150, 270) << 10.0 << true << true;
        QTest::newRow("one line, no wrapping") << "AHU-12345.NORTH-WING.ROOF.12" << QSizeF(1440, 270) << 10.0
                                               << false << true;
        QTest::newRow("a paragraph and a hard break")
            << "Furnish and install two tanks of welded steel, each tested to one and one half times its "
               "working pressure.\nShell and heads: SA-516-70.\nPrecharge: 12 psig, adjusted in the field."
            << QSizeF(2400, 700) << 10.0 << true << true;
    }
    void longTextShrinksIntoItsFrame() {
        QFETCH(QString, text);
        QFETCH(QSizeF, frame);
        QFETCH(double, points);
        QFETCH(bool, wordWrap);
        QFETCH(bool, wholeWords);
        Report r("rptFit");
        r.pageSetup().setMargins(0);
        for (const char* name : {"txtFit", "txtCut"}) {
            // Both items get the same settings, but `txtCut` (fourth character `C`) sits 1000
            // twips lower and does not shrink, while `txtFit` (fourth character `F`) shrinks; the
            // cut copy is the baseline the shrunk copy is compared with.
            Item& it = r.addField(SectionKind::Detail, name, 1500, 1500 + 1000 * (name[3] == 'C'), frame.width(),
                                  frame.height());
            it.text = text;
            it.font.pointSize = points;
            it.alignment = HAlign::Center;
            it.wordWrap = wordWrap;
            it.shrinkToFit = name[3] == 'F';
        }
        const Page& page = r.run().pages[0];
        const DisplayItem* fit = page.find("txtFit");
        const DisplayItem* cut = page.find("txtCut");
        QString shown;
        for (const TextLine& l : fit->lines) {
            // Each line's ink box must lie within the frame, with half a twip of tolerance, so no
            // glyph pokes out after shrinking.
            QVERIFY2(fit->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.ink), qPrintable(l.text));
            shown += l.text;
        }
        // Blanks and line ends are removed before comparing, so every other character must appear
        // once and in order, wherever the breaks fell.
        QCOMPARE(shown.remove(' ').remove('\n'), QString(text).remove(' ').remove('\n'));
        if (wholeWords) {
            QStringList lines;
            for (const TextLine& l : fit->lines) lines << l.text;
            // For texts that may break only at blanks, the lines joined with one space must equal
            // the text with its hard breaks turned to spaces.
            QCOMPARE(lines.join(' '), QString(text).replace('\n', ' '));
        }
        if (QString(QTest::currentDataTag()) == "short text keeps its size") {
            // Line for line as without the shrinking.
            QCOMPARE(fit->font, cut->font);
            QCOMPARE(fit->lines.size(), cut->lines.size());
            for (qsizetype i = 0; i < fit->lines.size(); ++i)
                QCOMPARE(fit->lines[i].rect, cut->lines[i].rect.translated(0, -1000));
        } else {
            QVERIFY(fit->font.pointSize < points);
            // Shrinking happens and stops at 4 points or more.
            QVERIFY(fit->font.pointSize >= 4);
        }
    }

    void arialIsLaidOutWithLiberationSans() {
        // Checks which family requested fonts map to, and that the bold flag survives the mapping.
        QCOMPARE(mappedFamily("Arial"), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(twipsFont(FontSpec{})).family(), QString("Liberation Sans"));
        FontSpec black{"Arial Black", 18, true};
        QCOMPARE(QFontInfo(twipsFont(black)).family(), QString("Liberation Sans"));
        QVERIFY(QFontInfo(twipsFont(black)).bold());
        // Metrics follow the point size exactly: twice the size, twice the width.
        const QRectF wide(0, 0, 1e6, 1e4);
        // A 1,000,000-twip-wide frame with wrap off keeps the text on one line, so `[0]` is the
        // whole width.
        const double w10 = layoutText("Brontavik Submittal", FontSpec{"Arial", 10}, wide, HAlign::Left, false)[0].rect.width();
        const double w20 = layoutText("Brontavik Submittal", FontSpec{"Arial", 20}, wide, HAlign::Left, false)[0].rect.width();
        // Doubling the point size must double the width within 2 twips, which rules out hinting
        // that rounds widths at small sizes.
        QVERIFY(qAbs(w20 - 2 * w10) < 2.0);
    }

    void imageModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("align");
        QTest::addColumn<QRectF>("expected");
        // A 100 x 50 pixel picture at 96 dpi is 1500 x 750 twips; the frame is 3000 x 3000 at (1000, 1000).
        QTest::newRow("natural size, centred") << int(SizeMode::Clip) << int(PictureAlign::Center)
                                              << QRectF(1750, 2125, 1500, 750);
        QTest::newRow("natural size, top left") << int(SizeMode::Clip) << int(PictureAlign::TopLeft)
                                               << QRectF(1000, 1000, 1500, 750);
        // Stretch fills the whole 3000 × 3000 frame and ignores proportions.
        QTest::newRow("stretch") << int(SizeMode::Stretch) << int(PictureAlign::Center) << QRectF(1000, 1000, 3000, 3000);
        // Zoom scales by min(3000/1500, 3000/750) = 2 to 3000 × 1500, centred vertically at 1000 +
        // 750 = 1750.
        QTest::newRow("zoom keeps proportions") << int(SizeMode::Zoom) << int(PictureAlign::Center)
                                               << QRectF(1000, 1750, 3000, 1500);
    }
    void imageModes() {
        QFETCH(int, mode);
        QFETCH(int, align);
        QFETCH(QRectF, expected);
        QImage pic(100, 50, QImage::Format_RGB32);
        pic.fill(Qt::black);
        // 3780 dots per meter is about 96 dpi, which makes one pixel 15 twips.
        pic.setDotsPerMeterX(3780);
        pic.setDotsPerMeterY(3780);
        Report r("rptImage");
        r.pageSetup().setMargins(0);
        Item& img = r.addImage(SectionKind::Detail, "imgDrawing", 1000, 1000, 3000, 3000, SizeMode(mode));
        img.pictureAlignment = PictureAlign(align);
        img.picture = pic;
        const DisplayItem* d = r.run().pages[0].find("imgDrawing");
        QCOMPARE(d->kind, ItemKind::Image);
        QCOMPARE(d->imageRect, expected);
        // The painted picture covers exactly that place.
        const QImage out = renderPage(r.document().pages[0], 96);
        const QRect px(int(expected.left() / 15), int(expected.top() / 15), int(expected.width() / 15),
                       int(expected.height() / 15));
        QVERIFY(whiteOutside(out, px.adjusted(-1, -1, 1, 1)));
        // The centre of the expected area must be fully black, so the picture is really painted
        // there and not only placed.
        QCOMPARE(qGray(out.pixel(px.center())), 0);
    }

    void pictureLargerThanItsFrameIsCut() {
        QImage pic(400, 400, QImage::Format_RGB32);
        pic.fill(Qt::black);
        Report r("rptClip");
        r.pageSetup().setMargins(0);
        r.addImage(SectionKind::Detail, "imgLogo", 1500, 1500, 900, 630, SizeMode::Clip).picture = pic;
        const QImage out = renderPage(r.run().pages[0], 96);
        // The frame 1500,1500,900,630 twips is 100,100,60,42 px; the 400-pixel picture must not
        // spill outside it.
        QVERIFY(whiteOutside(out, QRect(100, 100, 60, 42).adjusted(-1, -1, 1, 1)));
        QCOMPARE(qGray(out.pixel(130, 120)), 0);
    }

    void loadPictureFailsForMissingFilesAndFolders() {
        TestFixture fx(false);
        Item img(ItemKind::Image, "imgDrawing");
        const QString folder = QStringLiteral(BRONTAVIK_BUILD_BIN);
        QFile text(fx.path("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        // A path ending in a dot with no such file, and a folder instead of a file, both give the
        // platform's file-not-found number; a readable file that is not a picture gives 481.
        const QList<QPair<QString, int>> cases = {{folder + "/Drawings/nothing.", platform::kErrFileNotFound},
                                                  {folder + "/Drawings", platform::kErrFileNotFound},
                                                  {fx.path("notes.png"), 481}};
        for (const auto& [path, number] : cases) {
            try {
                img.loadPicture(path);
                // Reached only if `loadPicture` returns without throwing, which fails the test.
                QFAIL("no error");
            } catch (const platform::Error& e) {
                QCOMPARE(e.number(), number);
            }
        }
        // The failed loads leave the item without a picture.
        QVERIFY(img.picture.isNull());
    }

    void drawingsFromSvgStaySharp() {
        TestFixture fx(false);
        Report r("rptDrawing");
        r.pageSetup().setMargins(0);
        Item& img = r.addImage(SectionKind::Detail, "imgDrawing", 0, 0, 5130, 5220, SizeMode::Zoom);
        img.loadPicture(QStringLiteral(BRONTAVIK_BUILD_BIN) + "/Drawings/VertTank.svg");
        QVERIFY(!img.vectorPicture.isEmpty());
        const DisplayItem* d = r.run().pages[0].find("imgDrawing");
        // An SVG is kept as vectors, so the display item carries no raster image.
        QVERIFY(d->image.isNull());  // vectors only: no pixels rendered at every build
        // 240 x 400 at 96 dpi is 3600 x 6000 twips, zoomed to the frame's height.
        QCOMPARE(d->imageRect.height(), 5220.0);
        QVERIFY(qAbs(d->imageRect.width() - 5220 * 0.6) < 0.5);
        // Painted from its vectors at print resolution.
        const QImage big = renderPage(r.document().pages[0], 600);
        // At 600 dpi a pixel is 2.4 twips, so the 5130 × 5220 frame is about 2137 × 2175 px.
        QVERIFY(anyInk(big, QRect(0, 0, 2137, 2175)));
        // A picture set afterwards replaces the drawing, vectors included.
        img.setPicture(QImage(10, 10, QImage::Format_RGB32));
        QVERIFY(img.vectorPicture.isEmpty());
    }

    void keptGlyphsDrawAsTheTextLaidOutAgain() {
        // Texts of every kind: bold, italic, underlined, aligned, wrapped, cut below and beside
        // their frames, an accented capital at the frame's top, a check box caption.
        Report r("rptGlyphs");
        r.pageSetup().setMargins(360);
        // Helper that places a field 90 twips from the left edge of the body and sets its text.
        auto field = [&](const char* name, double top, double width, double height, const QString& text) -> Item& {
            Item& it = r.addField(SectionKind::Detail, name, 90, top, width, height);
            it.text = text;
            return it;
        };
        field("txtPlain", 0, 4000, 270, "Tank 1,500 gal; 12 psi / 240°F");
        field("txtBold", 300, 4000, 270, "Model Selected RME 200").font.bold = true;
        field("txtItalic", 600, 2000, 270, "Version 1.0.0 fits").font.italic = true;
        field("txtUnder", 900, 4000, 270, "Approved By").font.underline = true;
        field("txtRight", 1200, 4000, 270, "Right aligned").alignment = HAlign::Right;
        field("txtCentre", 1500, 4000, 270, "Centred").alignment = HAlign::Center;
        field("txtWrap", 1800, 2400, 500,
              "The tank shall be of welded steel construction, designed for a working pressure of 125 psi.");
        field("txtWide", 2400, 900, 270, "A text wider than its frame").wordWrap = false;
        // A 150-twip frame is shorter than a line, which checks accented capitals whose marks rise
        // above the frame's top.
        field("txtTop", 2800, 3000, 150, "ÀÉÎ Ångström");
        Item& big = field("txtBig", 3100, 5000, 600, "Brontavik Submittal");
        big.font = FontSpec{"Arial Black", 18, true};
        r.addCheckBox(SectionKind::Detail, "chkTagged", 90, 3800, 3000, 270, "Tagged units").checked = true;
        // Takes a copy of the page so the reference page is not changed when glyphs are cleared in
        // the second copy.
        const Page page = r.run().pages[0];
        Page laidOutAgain = page;
        int lines = 0;
        for (DisplayItem& d : laidOutAgain.items)
            for (TextLine& l : d.lines) {
                // Every line carries cached glyph runs except underlined text, which the painter
                // lays out at draw time.
                QVERIFY2(l.glyphs.isEmpty() == d.font.underline, qPrintable(d.name));  // underlined: laid out when drawn
                l.glyphs.clear();
                ++lines;
            }
        QVERIFY(lines >= 12);
        // Cleared glyphs force the painter to lay the text out again; pixel-identical images at
        // three resolutions show the cached glyphs match a fresh layout.
        for (double dpi : {72.0, 96.0, 150.0}) QCOMPARE(renderPage(page, dpi), renderPage(laidOutAgain, dpi));
        // Only the texts that reach past their frames are cut.
        const QImage img = renderPage(page, 96);
        QImage onlyWide = img.copy();
        // Keeps only the band from 183 to 208 px around `txtWide`, which spans (360 + 2400)/15 =
        // 184 to 202 px, so the other fields cannot mask a spill.
        QPainter(&onlyWide).fillRect(QRect(0, 0, onlyWide.width(), 183), Qt::white);
        QPainter(&onlyWide).fillRect(QRect(0, 208, onlyWide.width(), onlyWide.height() - 208), Qt::white);
        QVERIFY(whiteOutside(onlyWide, QRectF((360 + 90) / 15.0, (360 + 2400) / 15.0, 900 / 15.0, 270 / 15.0)
                                           .toAlignedRect()
                                           .adjusted(-1, -1, 1, 1)));
    }

    void aTextMetAgainLandsAsIfLaidOutAfresh() {
        // The same texts row after row and page after page, in frames of other widths,
        // heights, alignments, wrapping and fonts: each must stand where a layout of its own
        // puts it, glyph for glyph.
        const QString value = "Max 125 psi at 240°F";
        Report r("rptRepeat");
        r.pageSetup().setMargins(720);
        r.addSection(SectionKind::PageHeader, 300);
        r.addSection(SectionKind::Detail, 1300);
        r.addLabel(SectionKind::PageHeader, "lblHead", 0, 0, 2000, 270, value).alignment = HAlign::Center;
        r.addField(SectionKind::Detail, "txtWide", 0, 0, 4000, 270, "Value");
        r.addField(SectionKind::Detail, "txtNarrow", 0, 300, 900, 600, "Value");  // wraps
        Item& noWrap = r.addField(SectionKind::Detail, "txtNoWrap", 0, 900, 900, 270, "Value");
        noWrap.wordWrap = false;
        noWrap.alignment = HAlign::Right;
        r.addField(SectionKind::Detail, "txtCut", 2000, 300, 900, 150, "Value");  // one line of the wrapped text
        r.addField(SectionKind::Detail, "txtBold", 4000, 0, 4000, 270, "Value").font.bold = true;
        Item& centred = r.addField(SectionKind::Detail, "txtCentred", 4000, 300, 1500, 900, "Value");
        centred.alignment = HAlign::Center;
        QList<Row> rows;
        // Every third row (i % 3 == 0) carries a two-line text alternating between `Tank 0` and
        // `Tank 1`; the rest repeat `value`, so identical texts recur in many frames.
        for (int i = 0; i < 30; ++i) rows << rowOf({{"Value", i % 3 ? value : QString("Tank %1\nsecond line").arg(i % 2)}});
        r.dataSource().setRows(rows);
        const Document& doc = r.run();
        QVERIFY(doc.pageCount() > 2);

        int compared = 0;
        for (const Page& page : doc.pages) {
            Page afresh = page;
            for (DisplayItem& d : afresh.items) {
                if (d.lines.isEmpty()) continue;
                // Lays the text out again from the display item's own text, font, text rectangle,
                // alignment and wrap flag.
                d.lines = layoutText(d.text, d.font, d.textRect, d.alignment, d.wordWrap);
                // Finds the original item by its rectangle; each frame on a page has its own
                // rectangle, so the match is unique.
                const DisplayItem& met = *std::find_if(page.items.begin(), page.items.end(),
                                                        [&](const DisplayItem& x) { return x.rect == d.rect; });
                QCOMPARE(met.lines.size(), d.lines.size());
                for (qsizetype i = 0; i < d.lines.size(); ++i) {
                    const TextLine &a = met.lines[i], &b = d.lines[i];
                    QCOMPARE(a.text, b.text);
                    QCOMPARE(a.rect, b.rect);
                    QCOMPARE(a.baseline, b.baseline);
                    QCOMPARE(a.ink, b.ink);
                    QCOMPARE(a.glyphs.size(), b.glyphs.size());
                    for (qsizetype g = 0; g < a.glyphs.size(); ++g) {
                        // Glyph indexes and positions must match exactly, so text that is met
                        // again must not reuse a layout made for another frame or font.
                        QCOMPARE(a.glyphs[g].glyphIndexes(), b.glyphs[g].glyphIndexes());
                        QCOMPARE(a.glyphs[g].positions(), b.glyphs[g].positions());
                    }
                    ++compared;
                }
            }
            // Beyond the data, both pages must also paint to identical images.
            QCOMPARE(renderPage(page, 96), renderPage(afresh, 96));
        }
        // More than 150 lines compared shows that the loop really covered repeated texts over
        // several pages.
        QVERIFY(compared > 150);
        // The narrow frame wraps what the wide one keeps on a line, and the short one cuts it.
        const Page& first = doc.pages[0];
        // Index 1 is the second row on the page, which carries the single-line `value`.
        QCOMPARE(first.findAll("txtWide")[1]->lines.size(), 1);
        QVERIFY(first.findAll("txtNarrow")[1]->lines.size() >= 2);
        // The 150-twip frame keeps only the first line of the text the narrow frame wraps.
        QCOMPARE(first.findAll("txtCut")[1]->lines.size(), 1);
        QCOMPARE(first.findAll("txtNoWrap")[1]->lines.size(), 1);
    }

    void aChangedDrawingIsDrawnAnew() {
        // Drawings are parsed once and found again by their text: the same frame given
        // another drawing shows the new one, and a text that is no drawing is refused.
        auto svg = [](const char* colour) {
            return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                              "<rect width=\"40\" height=\"40\" fill=\"") +
                   colour + "\"/></svg>";
        };
        // Returns the colour at pixel (150, 150), the centre of the 1500..3000-twip frame
        // (100..200 px); an invalid colour means the SVG was refused.
        auto centre = [&](const QByteArray& drawing) {
            Report r("rptSvg");
            r.pageSetup().setMargins(0);
            Item& img = r.addImage(SectionKind::Detail, "imgMark", 1500, 1500, 1500, 1500, SizeMode::Stretch);
            if (!img.setSvgPicture(drawing)) return QColor();
            return QColor(renderPage(r.run().pages[0], 96).pixel(150, 150));
        };
        QCOMPARE(centre(svg("#ff0000")), QColor(Qt::red));
        QCOMPARE(centre(svg("#0000ff")), QColor(Qt::blue));
        // Going back to red after blue shows that the cache is found by the drawing's text and not
        // by the item or frame.
        QCOMPARE(centre(svg("#ff0000")), QColor(Qt::red));
        // Text that starts like SVG but does not parse is refused, so nothing is run or painted.
        QVERIFY(!centre("<svg>no picture").isValid());
        Item img(ItemKind::Image, "imgMark");
        QVERIFY(!img.setSvgPicture("not svg at all"));
        QVERIFY(img.vectorPicture.isEmpty());
    }

    void displayListCarriesWhatTheStartCodeSet() {
        TestFixture fx(false);
        Report r("rptSheet");
        r.pageSetup().setMargins(725);
        r.addSection(SectionKind::Detail, 4000);
        r.addShape(SectionKind::Detail, "Shape1", 0, 0, 10620, 3900);
        r.addLine(SectionKind::Detail, "Line2", 90, 1440, 10530, 1440, 3);
        Item& lbl = r.addLabel(SectionKind::Detail, "lblTSFC", 90, 880, 1980, 270, "System Fluid Content");
        lbl.font.bold = true;
        lbl.border = Border::all();
        r.addLabel(SectionKind::Detail, "lblFluid", 90, 1170, 1980, 270, "Fluid");
        r.addLabel(SectionKind::Detail, "lblSOP", 90, 1600, 1980, 270, "Pressures");
        // The check box's caption has trailing blanks and is bound to `ASME`.
        r.addCheckBox(SectionKind::Detail, "chkASME", 8100, 0, 1260, 270, "ASME?  ", "ASME").alignment = HAlign::Right;
        r.addImage(SectionKind::Detail, "imgNSF", 1080, 2000, 1170, 1080, SizeMode::Stretch);
        r.addField(SectionKind::Detail, "txtShell", 5850, 3000, 4680, 270);
        // The row's `ASME` value is −1, which the check box shows as checked.
        r.dataSource().setRows({rowOf({{"ASME", qlonglong(-1)}})});
        r.startHook = [](Report& rpt) {
            rpt.item("lblTSFC").text = "Drawdown";
            rpt.item("lblFluid").visible = false;
            // The item's `top` is read after `lblFluid` was hidden; hiding keeps its position, so
            // `lblSOP` moves to 1170.
            rpt.item("lblSOP").moveTo(90, rpt.item("lblFluid").top);
            rpt.item("imgNSF").visible = false;
        };
        const Page& p = r.run().pages[0];
        QCOMPARE(p.find("lblTSFC")->text, QString("Drawdown"));
        // Design rectangles are offset by the 725-twip margin: 725 + 90 and 725 + 880.
        QCOMPARE(p.find("lblTSFC")->rect, QRectF(725 + 90, 725 + 880, 1980, 270));
        QVERIFY(p.find("lblTSFC")->font.bold);
        QVERIFY(p.find("lblTSFC")->border.top);
        QVERIFY(!p.find("lblFluid"));
        QVERIFY(!p.find("imgNSF"));
        QCOMPARE(p.find("lblSOP")->rect.top(), 725.0 + 1170);
        QCOMPARE(p.find("Line2")->kind, ItemKind::Line);
        // A line's coordinates are given as two end points and are offset by the margin like
        // rectangles.
        QCOMPARE(p.find("Line2")->line, QLineF(725 + 90, 725 + 1440, 725 + 10530, 725 + 1440));
        QCOMPARE(p.find("Line2")->lineWeight, 3.0);
        QCOMPARE(p.find("Shape1")->kind, ItemKind::Shape);
        QCOMPARE(p.find("Shape1")->rect, QRectF(725, 725, 10620, 3900));
        const DisplayItem* chk = p.find("chkASME");
        QVERIFY(chk->checked);
        QCOMPARE(chk->text, QString("ASME?  "));
        // With right alignment the caption still starts after the box.
        QVERIFY(chk->textRect.left() > chk->boxRect.right());
        // The field nobody filled keeps its design text, its own name.
        QCOMPARE(p.find("txtShell")->text, QString("txtShell"));
        QCOMPARE(p.find("txtShell")->section, SectionKind::Detail);
        QCOMPARE(itemKindName(p.find("txtShell")->kind), QString("Field"));
    }

    void failingStartCodeIsReportedAndTheReportStillRuns() {
        TestFixture fx(false);
        Report r("rptFails");
        r.addField(SectionKind::Detail, "txtA", 0, 0, 2000, 270);
        r.addField(SectionKind::Detail, "txtB", 0, 270, 2000, 270);
        r.startHook = [](Report& rpt) {
            rpt.item("txtA").text = "filled";
            // `item()` throws for an unknown name, so the hook stops here and `txtB` keeps its
            // design text.
            rpt.item("txtMissing").text = "x";  // throws
            rpt.item("txtB").text = "never";
        };
        const Document& doc = r.run();
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.pages[0].find("txtA")->text, QString("filled"));
        QCOMPARE(doc.pages[0].find("txtB")->text, QString("txtB"));
        // The thrown error is reported once through the fixture and names the missing item; the
        // report then lays out as usual.
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY(fx.errorReports()[0].contains("txtMissing"));
        // A report runs once; running again gives the same pages.
        QCOMPARE(&r.run(), &doc);
        QCOMPARE(fx.errorReports().size(), 1);
    }

    // The report component stands on the platform layer alone: its errors go through the
    // platform's error trap, which the program points at its reporter.
    void reportComponentDependsOnThePlatformOnly() {
        // Reads the component's own sources from the source tree and collects any quoted include
        // outside `platform/` and `reportkit/`.
        const QDir dir(QStringLiteral(BRONTAVIK_SOURCE_DIR "/src/reportkit"));
        const QStringList files = dir.entryList({"*.h", "*.cpp"}, QDir::Files);
        QVERIFY(files.size() > 10);
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QStringList foreign;
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto it = include.globalMatch(text); it.hasNext();) {
                const QString path = it.next().captured(1);
                if (!path.startsWith("platform/") && !path.startsWith("reportkit/")) foreign << name + ": " + path;
            }
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join("; ")));

        // Without the shell: a failing start code and a failing format code reach the hook
        // installed here, each once, with the report's name.
        QList<std::pair<QString, QString>> trapped;
        // Installs a capture handler and keeps the previous one so it can be restored right after
        // the run.
        auto previous = platform::setErrorTrapHandler([&](const std::exception& e, const QString& source) {
            trapped.append({source, QString::fromUtf8(e.what())});
        });
        Report r("rptAlone");
        r.addField(SectionKind::Detail, "txtA", 0, 0, 2000, 270, "A");
        r.dataSource().setRows({rowOf({{"A", 1}}), rowOf({{"A", 2}})});
        // Error 3021 is thrown directly from the start hook.
        r.startHook = [](Report&) { throw platform::Error(3021, "no current record"); };
        // The lookup of an unknown item throws inside the format hook.
        r.formatHook = [](Report& rpt, Section&) { rpt.item("txtNowhere"); };
        const Document& doc = r.run();
        // The handler is restored before any assertion so that a failing check cannot leave the
        // capture handler installed for later tests.
        platform::setErrorTrapHandler(std::move(previous));
        // Both rows still print, one item each.
        QCOMPARE(doc.pages[0].items.size(), 2);
        // Only two errors arrive: the format hook fails on each of two rows, yet its error is
        // trapped only once.
        QCOMPARE(trapped.size(), 2);
        QCOMPARE(trapped[0].first, QString("rptAlone"));
        QCOMPARE(trapped[0].second, QString("no current record"));
        QCOMPARE(trapped[1].first, QString("rptAlone"));
        QVERIFY(trapped[1].second.contains("txtNowhere"));
    }

    void brokenQueryIsReportedAndGivesTheEmptyPage() {
        TestFixture fx(false);
        Report r("rptBadSql");
        r.addLabel(SectionKind::PageHeader, "lblHead", 0, 0, 2000, 270, "Head");
        r.addField(SectionKind::Detail, "txtA", 0, 0, 2000, 270, "A");
        r.dataSource().setConnection(dbConnection("User"));
        // The table does not exist, so the query fails at run time.
        r.dataSource().sql = "SELECT * FROM tblNoSuchTable";
        const Document& doc = r.run();
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.pages[0].find("lblHead"));
        // The page header still prints, with no details, and the failure produces exactly one
        // error report.
        QVERIFY(!doc.pages[0].find("txtA"));
        QCOMPARE(fx.errorReports().size(), 1);
    }

    void formatCodeSeesEachRow() {
        TestFixture fx(false);
        Report r("rptFormatHook");
        r.addField(SectionKind::Detail, "txtValue", 0, 0, 2000, 270, "Value", "#,##0");
        r.addLabel(SectionKind::Detail, "lblNegative", 2000, 0, 2000, 270, "below zero");
        r.dataSource().setRows({rowOf({{"Value", 5.0}}), rowOf({{"Value", -4.0}}), rowOf({{"Value", 7.0}})});
        // The group footer section is added before `setGroup`.
        r.addSection(SectionKind::GroupFooter, 270);
        r.addLabel(SectionKind::GroupFooter, "lblOdd", 0, 0, 2000, 270, "odd");
        // The format hook runs for each section instance with the current row; it reads `Value` in
        // the group footer too, so the row there is the group's last.
        r.formatHook = [](Report& rpt, Section& s) {
            const double v = rpt.currentRow()->value("Value").toDouble();
            if (s.kind == SectionKind::Detail) rpt.item("lblNegative").visible = v < 0;
            // A section hidden for one row shows again for the next.
            if (s.kind == SectionKind::GroupFooter) s.visible = int(v) % 2 != 0;
        };
        // A 0 group-header height and a 270 footer; each distinct value forms its own group, so
        // there is one footer per row.
        r.setGroup("Value", 0, 270);
        const Page& p = r.run().pages[0];
        QCOMPARE(p.texts("txtValue"), QStringList({"5", "-4", "7"}));
        QCOMPARE(p.findAll("lblOdd").size(), 2);
        QCOMPARE(p.findAll("lblNegative").size(), 1);
        // The label is visible only on the −4 row and sits on that detail's line.
        QCOMPARE(p.find("lblNegative")->rect.top(), p.findAll("txtValue")[1]->rect.top());
    }

    void printingAsksFirstAndWritesThePdf() {
        TestFixture fx(false);
        const QString pdf = fx.path("out.pdf");
        int starts = 0;
        bool dialogSeenBeforeStart = false;
        auto make = [&] {
            auto r = listReport(60);
            r->startHook = [&](Report&) {
                ++starts;
                // Records whether the print dialog was shown before the start hook ran.
                dialogSeenBeforeStart = !fx.prompter().prompts.isEmpty();
            };
            return r;
        };
        // Cancel runs nothing.
        auto cancelled = make();
        // The queued answer cancels the dialog, so `printReport` returns false before the report
        // runs.
        fx.prompter().printAnswers.enqueue(false);
        QVERIFY(!printReport(*cancelled, true));
        QVERIFY(!cancelled->hasRun());
        QCOMPARE(starts, 0);
        QVERIFY(!QFile::exists(pdf));

        auto r = make();
        fx.prompter().printAnswers.enqueue(true);
        fx.prompter().onPrintDialog = [&](QPrinter& printer) {
            // The printer reaches the dialog already set to Letter; the dialog hook redirects
            // output to a PDF file.
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        QVERIFY(printReport(*r, true));
        QCOMPARE(starts, 1);
        QVERIFY(dialogSeenBeforeStart);
        QCOMPARE(fx.prompter().prompts.last().kind, QString("print"));
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Tank list"), qPrintable(text.left(400)));
        // `pdftotext` may end the line or follow it with blanks, so either form is accepted.
        QVERIFY(text.contains("Row 1\n") || text.contains("Row 1 "));
        QVERIFY(text.contains("Row 60"));
        // 60 rows at 44 per page give two pages, so two footers and two form feeds, which
        // `pdftotext` puts at each page end.
        QCOMPARE(text.count("Footer"), 2);  // two pages, a footer on each
        QCOMPARE(text.count('\f'), 2);
    }

    void pdfKeepsTheLineBreaksOfTheDisplayList() {
        TestFixture fx(false);
        const QString pdf = fx.path("wrap.pdf");
        Report r("rptSpec");
        r.addField(SectionKind::Detail, "txtTypSpecs", 0, 0, 4000, 3000).text =
            "Furnish and install where shown on the plans a diaphragm expansion tank of the size and model "
            "shown, with a working pressure of 125 psi.\n\rThe tank shall be precharged at the factory.";
        const Document& doc = r.run();
        QPrinter printer(QPrinter::HighResolution);
        // The printer takes the document's page setup before output is sent to the PDF.
        preparePrinter(printer, doc.pageSetup);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printDocument(doc, printer);
        QStringList pdfLines;
        for (QString l : pdfText(pdf).split('\n')) {
            l = l.trimmed();
            // Blank lines and lines starting with a form feed are dropped, and runs of blanks are
            // collapsed, before comparing.
            if (!l.isEmpty() && !l.startsWith('\f')) pdfLines << l.simplified();
        }
        QStringList expected;
        for (const TextLine& l : doc.pages[0].find("txtTypSpecs")->lines) expected << l.text.simplified();
        QVERIFY(expected.size() >= 3);
        // The PDF must break lines exactly where the display list did, so printing must not lay
        // the text out again with other breaks.
        QCOMPARE(pdfLines, expected);
    }
};

// Expands to the test program's `main`.
BRONTAVIK_TEST_MAIN(ReportTest)
#include "report_test.moc"
