/*
 * Tests the one-page tank submittal sheet rptSubmittal1. Most cases write job, tank and
 * representative rows into the fixture's user database through storeJob, storeTank and storeRep,
 * and sometimes copy a catalog model with changed fields. They then name the tank in ctx::TankID
 * and build a Run, which runs the sheet at once, and check the texts, positions and images on its
 * page. Other cases check the design layout without running it, how null catalog values print,
 * placeholder filling in the specification, one error report for a missing drawing, catalog or
 * user file, and the preview and print paths through the results window. The rows and TankID must
 * be written before the Run is constructed.
 */
#include "support/fixture.h"
#include "support/sheetjob.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/ui/form.h"
#include "reportkit/document.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/reportregistry.h"
#include "reports/rptsubmittal1.h"
#include "reports/ui/submittal.h"
#include "selection/ui/frmresults.h"
#include "shell/aboutrules.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/version.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>

using namespace reportkit;

namespace {

// The apostrophe in the job name is bound as a parameter, and txtJob must still print it
// unchanged.
const char* const kJob = "O'Hare Terminal";

// The default tank row behind most expected texts: volume 1500 prints as "1,500 gal" in txtTSFC,
// and sopMin 12 prints as "Min 12 psi". qty and fluid are QVariant so that a case can store null
// in them.
struct Tank {
    QString tankId = "O'Hare Terminal.1";
    QString model = "RME 200";
    QVariant qty = 2;
    double volume = 1500;
    QVariant fluid = "Water";
    double sopMin = 12, sopMax = 30, sotMin = 40, sotMax = 200;
    QVariantList tags;  // TagID01 ...
};

void storeJob(const QString& jobId = kJob) { sheetjob::storeJob(jobId); }

// Inserts one tblJobData row with TankNo fixed at 1, then writes each tag into its own column. The
// column number is padded to two digits, so tag index 0 goes to TagID01 and index 9 to TagID10.
void storeTank(const Tank& t, const QString& jobId = kJob) {
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, TotSysVolume, SysFluidType, SOPMin, SOPMax, "
            "SOTMin, SOTMax) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
            {t.tankId, jobId, t.model, t.qty, t.volume, t.fluid, t.sopMin, t.sopMax, t.sotMin, t.sotMax});
    // The tags go in as updates after the insert, so the length of the list decides which TagIDnn
    // columns are written; a null QVariant tag is bound as null.
    for (int i = 0; i < t.tags.size(); ++i)
        cn.exec(QString("UPDATE tblJobData SET TagID%1 = ? WHERE TankID = ?").arg(i + 1, 2, 10, QChar('0')),
                {t.tags[i], t.tankId});
}

using sheetjob::catalogExec;
using sheetjob::storeRep;

// Runs a new sheet and returns its one page.
struct Run {
    // The sheet is declared before doc, so it is built first. doc refers to the Document that
    // run() returns, so it is valid only while sheet lives.
    std::unique_ptr<rptSubmittal1> sheet = std::make_unique<rptSubmittal1>();
    const Document& doc = sheet->run();
    const Page& page() const { return doc.pages.first(); }
    // An item missing from the page gives "<not shown>", never an empty string, so a blank item
    // and a hidden one compare differently and a failed check prints a readable value.
    QString text(const QString& name) const {
        const DisplayItem* d = page().find(name);
        return d ? d->text : QStringLiteral("<not shown>");
    }
    bool shows(const QString& name) const { return page().find(name) != nullptr; }
    // The raw text of an item, line breaks as set.
    QString raw(const QString& name) const { return sheet->item(name).text; }
};

// Runs pdftotext with -layout and writes the result to standard output ("-"), waiting at most 20
// seconds. If the tool fails or does not finish, the text is empty and the callers' contains
// checks fail.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class Submittal1Test : public QObject {
    Q_OBJECT
private slots:
    // The tags are null, "-", "ET-1", "" and "ET-2", and txtUnitTagNo expects "ET-1, ET-2": null,
    // dash and empty tags are dropped and the rest are joined with ", ".
    void expansionTankFillsEveryItem() {
        TestFixture fx(false);
        storeJob();
        Tank t;
        t.tags = {QVariant(), "-", "ET-1", "", "ET-2"};
        storeTank(t);
        // With its defaults, storeRep supplies the representative name and phone expected below;
        // hydropneumaticTankShowsTheDrawdown skips it and gets empty texts.
        storeRep();
        // The sheet reads TankID when it runs, so it must be written before the Run is built.
        ctx::TankID.write(t.tankId);
        Run r;
        QCOMPARE(r.doc.pageCount(), 1);
        // Expected texts as printed: txtBladder keeps its trailing blank, and txtTSFC groups the
        // stored 1500 as "1,500 gal".
        const QList<QPair<QString, QString>> expected = {
            {"txtJob", kJob},
            {"txtEngineer", "Lindqvist Engineering"},
            {"txtContractor", "Moreau Mechanical"},
            {"txtRepName", "Brandt & Sons Hydronics"},
            {"txtRepPhone", "(617) 555-0123"},
            {"txtUnitTagNo", "ET-1, ET-2"},
            {"txtModelNo", "RME 200"},
            {"txtQty", "2"},
            {"txtShell", "Carbon Steel, ASME Section VIII Div. 1"},
            {"txtBladder", "Replaceable Heavy Duty Butyl "},
            {"txtFinish", "Red Oxide Primer"},
            {"txtSysConnType", "Top and Bottom, Female NPT"},
            {"txtMaxTemp", "240°F"},
            {"txtMaxPressure", "125 psi"},
            {"txtPrecharge", "12 psi"},
            {"txtTankVol", "53 gal"},
            {"txtAccVol", "53 gal"},
            {"txtDia", "20"},
            {"txtHeight", "50.5"},
            {"txtSysConnSize", "1-1/4\""},
            {"txtWeight", "192 lbs"},
            {"lblTSFC", "System Fluid Content"},
            {"txtTSFC", "1,500 gal"},
            {"txtFluid", "Water"},
            {"txtSOPMin", "Min 12 psi"},
            {"txtSOPMax", "Max 30 psi"},
            {"txtSOTMin", "Min 40°F"},
            {"txtSOTMax", "Max 200°F"},
            {"lblSubmittal", "Brontavik Submittal"},
            {"lblVersion", "Version " + VersionNumber()},
            {"lblReleaseDate", ReleaseDate()},
            {"lblRep", "Tolmere Representative"},
        };
        // The failure message names the item and its actual text, "<not shown>" included.
        for (const auto& [name, text] : expected) QVERIFY2(r.text(name) == text, qPrintable(name + ": " + r.text(name)));
        // VersionNumber joins major, minor and revision with dots.
        QCOMPARE(VersionNumber(), QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));

        // The description as the catalog has it; the specification filled for this tank,
        // its last line after a line feed and a carriage return.
        QVERIFY(r.text("txtDescription").startsWith("Tolmere RME series tanks are pre-pressurized"));
        // raw gives the design item's text, so the line break can be checked before display.
        const QString spec = r.raw("txtTypSpecs");
        QVERIFY2(spec.startsWith("Furnish and install 2 Tolmere Company Model RME 200 pre-pressurized"), qPrintable(spec));
        for (const char* part : {"maximum working pressure of 125 psig", "Tank volume (US gallons): 53.",
                                 "20 inches in diameter and 50.5 inches", "System connection: 1.25,",
                                 "precharged to 12 psig"})
            QVERIFY2(spec.contains(part), part);
        // The representative name from storeRep ends the last line.
        QVERIFY(spec.endsWith("finished with a red oxide primer.\n\rTank(s) shall be as manufactured by Tolmere "
                              "Company and supplied through Brandt & Sons Hydronics."));
        // No '@' left means every placeholder in this specification was replaced.
        QVERIFY(!spec.contains('@'));

        // The drawing, and no listing mark for this series.
        const DisplayItem* drawing = r.page().find("imgDrawing");
        QVERIFY(drawing && !drawing->vectorImage.isEmpty());
        // Page coordinates add the 725 margins to the design position: left 725 + 5310 = 6035, top
        // 725 + 6210 = 6935. The frame is 5130 × 5220, as in layoutMatchesTheSheet.
        QVERIFY(QRectF(725 + 5310, 725 + 6210, 5130, 5220).contains(drawing->imageRect));
        QVERIFY(!r.shows("imgNSF") && !r.shows("imgIAPMO"));
        // The logo is drawn from vector data.
        QVERIFY(r.shows("imgLogo") && r.page().find("imgLogo")->vectorImage.size() > 0);
        // The footer names the maker's address as the About box shows it.
        const QString footer = r.text("lblTolmereInfo");
        // The address is checked line by line, so the test does not depend on how the footer
        // separates the lines.
        for (const QString& line : aboutTexts().makerAddress.split('\n'))
            QVERIFY2(footer.contains(line), qPrintable(line + " | " + footer));
        // A full fill must raise no error report.
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Checks the design alone: no rows are stored and the sheet is never run.
    void layoutMatchesTheSheet() {
        TestFixture fx(false);
        rptSubmittal1 sheet;
        const PageSetup& p = sheet.pageSetup();
        QCOMPARE(QList<double>({p.paperWidth, p.paperHeight, p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
                 QList<double>({12240, 15840, 725, 725, 725, 725}));
        // The detail height equals Shape1's height, 13860, so the frame fills the section.
        QCOMPARE(sheet.section(SectionKind::Detail).height, 13860.0);
        QCOMPARE(sheet.section(SectionKind::PageFooter).height, 390.0);
        QCOMPARE(sheet.section(SectionKind::PageHeader).height, 0.0);
        struct Place {
            const char* name;
            double l, t, w, h;
        };
        // Positions are relative to the item's section, with no margin added; lblWebSite, at top
        // 180, sits in a different section from the detail items.
        const Place places[] = {{"Shape1", 0, 0, 10620, 13860},     {"imgLogo", 90, 90, 4680, 1350},
                                {"lblSubmittal", 6030, 180, 3600, 990}, {"lblVersion", 4950, 1170, 1440, 180},
                                {"lblReleaseDate", 8370, 1170, 2160, 180}, {"Shape2", 90, 1530, 10440, 1980},
                                {"txtJob", 180, 1800, 4500, 450},     {"txtUnitTagNo", 1440, 2340, 3060, 450},
                                {"txtDescription", 90, 3870, 4500, 2250}, {"txtSysConnType", 6840, 4680, 3690, 270},
                                {"txtMaxPressure", 7830, 5580, 1530, 270}, {"imgDrawing", 5310, 6210, 5130, 5220},
                                {"txtAccVol", 1980, 7110, 2520, 270}, {"txtSOPMax", 3330, 9360, 1170, 270},
                                {"imgNSF", 1080, 10170, 1170, 1080},  {"imgIAPMO", 2340, 10170, 1170, 1080},
                                {"txtTypSpecs", 90, 11880, 10440, 1710}, {"lblWebSite", 0, 180, 10530, 180}};
        for (const Place& pl : places) {
            // The failure message names the item whose left, top, width or height differ.
            const Item& it = sheet.item(pl.name);
            QVERIFY2(QList<double>({it.left, it.top, it.width, it.height}) == QList<double>({pl.l, pl.t, pl.w, pl.h}),
                     pl.name);
        }
        QCOMPARE(sheet.item("lblSubmittal").font.family, QString("Arial Black"));
        QCOMPARE(sheet.item("lblSubmittal").font.pointSize, 18.0);
        QVERIFY(sheet.item("txtModelNo").font.bold && sheet.item("lblModelNo").font.bold);
        // The format puts the literal "Min" before a grouped integer, so 40 prints as "Min 40°F".
        QCOMPARE(sheet.item("txtSOTMin").outputFormat, QString("\"Min\" #,##0°F"));
        // Without a format, a stored 2 prints as "2".
        QCOMPARE(sheet.item("txtQty").outputFormat, QString());  // the quantity as stored
        // These size modes decide how the marks are fitted in listingMarksOnlyForExactlyY:
        // stretched to the frame or zoomed with proportions kept.
        QCOMPARE(sheet.item("imgNSF").sizeMode, SizeMode::Stretch);
        QCOMPARE(sheet.item("imgIAPMO").sizeMode, SizeMode::Zoom);
        QCOMPARE(sheet.item("Line1").lineWeight, 3.0);
        QCOMPARE(sheet.item("lblTolmereInfo").font.pointSize, 8.0);
    }

    // For KQ 80 the fluid content label becomes "Drawdown", and txtTSFC shows the stored volume of
    // 25 as "25 gal".
    void hydropneumaticTankShowsTheDrawdown() {
        TestFixture fx(false);
        storeJob();
        Tank t;
        t.model = "KQ 80";
        t.qty = 3;
        t.volume = 25;
        t.sopMin = 40;
        t.sopMax = 60;
        // No representative is stored, which is why the rep texts come out empty further down.
        storeTank(t);
        ctx::TankID.write(t.tankId);
        Run r;
        QCOMPARE(r.text("lblTSFC"), QString("Drawdown"));
        QCOMPARE(r.text("txtTSFC"), QString("25 gal"));
        QCOMPARE(r.text("txtQty"), QString("3"));
        for (const char* hidden : {"lblFluid", "txtFluid", "lblSOT", "txtSOTMin", "txtSOTMax"})
            QVERIFY2(!r.shows(hidden), hidden);
        // The pressure row takes the place of the fluid row.
        const double fluidTop = 725 + 9090;
        // The new top is the fluid row's design top plus the margin: 725 + 9090.
        for (const char* moved : {"lblSOP", "txtSOPMin", "txtSOPMax"}) QCOMPARE(r.page().find(moved)->rect.top(), fluidTop);
        QCOMPARE(r.text("txtSOPMin"), QString("Min 40 psi"));
        QCOMPARE(r.text("txtSOPMax"), QString("Max 60 psi"));
        // Only the top changes; the left stays at the design 3330 plus the 725 margin.
        QCOMPARE(r.page().find("txtSOPMax")->rect.left(), 725 + 3330.0);
        // KQ tanks carry the NSF listing only; no representative stored: empty lines.
        QVERIFY(r.shows("imgNSF"));
        QVERIFY(!r.shows("imgIAPMO"));
        QCOMPARE(r.text("txtRepName"), QString());
        // An empty representative leaves the closing sentence ending "through .".
        QVERIFY(r.raw("txtTypSpecs").endsWith("supplied through ."));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The limits a tank does not have print blank: the steel conversion enters only the
    // minimum pressure (the others are stored as 0), and a hydropneumatic tank on the
    // plain sheet, which keeps its temperature row, has no temperatures.
    void limitsATankDoesNotHavePrintBlank_data() {
        // The sheet name is passed to createReport, so one case covers both sheets.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("limits");  // txtSOPMin, txtSOPMax, txtSOTMin, txtSOTMax
        // sotMin 0 still prints "Min 0°F" here, so a zero alone does not blank a limit; blanking
        // follows the CONVERT job or the plain sheet's hydropneumatic model.
        QTest::newRow("expansion tank") << "rptSubmittal1" << "RME 200" << kJob
                                        << QStringList{"Min 12 psi", "Max 30 psi", "Min 0\u00B0F", "Max 1\u00B0F"};
        // Under the CONVERT job, sopMax, sotMin and sotMax are all stored as 0 and print empty,
        // while sopMin 12 still shows.
        QTest::newRow("steel conversion") << "rptSubmittal1" << "RME 200" << "CONVERT"
                                          << QStringList{"Min 12 psi", "", "", ""};
        QTest::newRow("hydropneumatic, plain sheet") << "rptSubmittal2" << "24RE60 HYD" << kJob
                                                     << QStringList{"Min 12 psi", "Max 30 psi", "", ""};
    }
    void limitsATankDoesNotHavePrintBlank() {
        QFETCH(QString, sheet);
        QFETCH(QString, model);
        QFETCH(QString, job);
        QFETCH(QStringList, limits);
        TestFixture fx(false);
        // Runs for every row, but only the third row's model uses the HYD copy of 24RE60.
        sheetjob::copyModel(fx, "24RE60", "24RE60 HYD", {{"App", "HYD"}});
        storeJob(job);
        Tank t;
        // The tank id is built from the row's job, so each tank belongs to the job under test.
        t.tankId = job + ".1";
        t.model = model;
        t.sotMin = 0;
        t.sotMax = job == "CONVERT" ? 0 : 1;
        t.sopMax = job == "CONVERT" ? 0 : 30;
        storeTank(t, job);
        ctx::TankID.write(t.tankId);
        // Builds the report by name, so rows can target either sheet.
        std::unique_ptr<Report> report = createReport(sheet);
        const Page& page = report->run().pages.first();
        QVERIFY(fx.errorReports().isEmpty());
        // The four limit texts are compared as one list, in the order of the limits column.
        QCOMPARE(page.texts("txtSOPMin") + page.texts("txtSOPMax") + page.texts("txtSOTMin") + page.texts("txtSOTMax"),
                 limits);
        // The fluid content prints "1,500 gal" in every row, whatever happens to the limits.
        QCOMPARE(page.texts("txtTSFC"), QStringList{"1,500 gal"});
    }

    // Only the exact value "Y" shows a mark: lower case, a trailing blank, an empty string and
    // null all hide it.
    void listingMarksOnlyForExactlyY_data() {
        QTest::addColumn<QVariant>("nsf");
        QTest::addColumn<QVariant>("iapmo");
        QTest::addColumn<bool>("nsfShown");
        QTest::addColumn<bool>("iapmoShown");
        QTest::newRow("both") << QVariant("Y") << QVariant("Y") << true << true;
        QTest::newRow("NSF only") << QVariant("Y") << QVariant("N") << true << false;
        QTest::newRow("lower-case y") << QVariant("y") << QVariant("Y") << false << true;
        QTest::newRow("blank after Y") << QVariant("Y ") << QVariant("") << false << false;
        QTest::newRow("Null") << QVariant() << QVariant() << false << false;
    }
    void listingMarksOnlyForExactlyY() {
        QFETCH(QVariant, nsf);
        QFETCH(QVariant, iapmo);
        QFETCH(bool, nsfShown);
        QFETCH(bool, iapmoShown);
        TestFixture fx(false);
        // A copy of RME 200 with only the two listing fields changed, so nothing else affects the
        // marks.
        sheetjob::copyModel(fx, "RME 200", "MARK 1", {{"NSF", nsf}, {"IAPMO", iapmo}});
        storeJob();
        Tank t;
        t.model = "MARK 1";
        storeTank(t);
        ctx::TankID.write(t.tankId);
        Run r;
        QCOMPARE(r.shows("imgNSF"), nsfShown);
        QCOMPARE(r.shows("imgIAPMO"), iapmoShown);
        if (nsfShown) {
            const DisplayItem* m = r.page().find("imgNSF");
            // In Stretch mode the image fills its frame exactly.
            QCOMPARE(m->imageRect, m->rect);  // stretched to its frame
        }
        if (iapmoShown) {
            const DisplayItem* m = r.page().find("imgIAPMO");
            QVERIFY(m->rect.contains(m->imageRect));  // zoomed, proportions kept, centred
            QVERIFY(qAbs(m->imageRect.width() / m->imageRect.height() - 113.0 / 97.0) < 0.01);
            // In Zoom mode the image is centred horizontally, to within one unit.
            QVERIFY(qAbs(m->imageRect.center().x() - m->rect.center().x()) < 1);
        }
        QVERIFY(fx.errorReports().isEmpty());
    }

    void nullCatalogValuesAreEmptyTexts() {
        TestFixture fx(false);
        // Every listed catalog field is set to null, and Submittal points to the spec row NUL1
        // inserted below.
        QVariantMap nulls{{"Submittal", "NUL1"}};
        for (const char* field : {"App", "TankVolume", "AcceptanceVolume", "TankOD", "OAL", "TankSysConn", "SysConnStd",
                                  "SysConnType", "Shell", "Bladder", "Finish", "MaxTemp", "TankWkPressure", "Precharge",
                                  "MakeUpCapacity", "PumpHp", "ShipWeight", "NSF", "IAPMO", "TankDraw"})
            nulls.insert(field, QVariant());
        sheetjob::copyModel(fx, "RME 200", "EMPTY 1", nulls);
        // This spec row names the report but has no spec, last-line or description text.
        catalogExec(fx, "INSERT INTO tblSpecMaster (Submittal, Report) VALUES ('NUL1', 'rptSubmittal1')");
        storeJob();
        Tank t;
        t.model = "EMPTY 1";
        t.qty = QVariant();
        t.fluid = QVariant();
        storeTank(t);
        // Stores a representative whose first two values are null.
        storeRep(QVariant(), QVariant());
        ctx::TankID.write(t.tankId);
        Run r;
        QVERIFY(fx.errorReports().isEmpty());
        for (const char* empty : {"txtShell", "txtBladder", "txtFinish", "txtSysConnType", "txtTankVol", "txtAccVol",
                                  "txtDia", "txtHeight", "txtSysConnSize", "txtQty", "txtFluid", "txtRepName",
                                  "txtRepPhone", "txtDescription", "txtUnitTagNo"})
            QVERIFY2(r.text(empty).isEmpty(), qPrintable(QString(empty) + ": " + r.text(empty)));
        // Joined to a unit, a missing value leaves the unit alone.
        QCOMPARE(r.text("txtMaxTemp"), QString("°F"));
        // A unit carries its own spacing: " psi" and " lbs" keep their leading blank, while "°F"
        // has none.
        QCOMPARE(r.text("txtPrecharge"), QString(" psi"));
        QCOMPARE(r.text("txtWeight"), QString(" lbs"));
        // With no spec and no last line, only the "\n\r" separator remains.
        QCOMPARE(r.raw("txtTypSpecs"), QString("\n\r"));
        QVERIFY(!r.page().find("imgDrawing")->vectorImage.size());
        // No item ever shows its own name or design text.
        for (const DisplayItem& d : r.page().items) QVERIFY2(d.text != d.name, qPrintable(d.name));
        // With NSF and IAPMO null, neither mark shows.
        QVERIFY(!r.shows("imgNSF") && !r.shows("imgIAPMO"));
    }

    void placeholdersTakeTheSheetValues() {
        TestFixture fx(false);
        // TankVolume 1500, MakeUpCapacity 4.5 and PumpHp 0.5 feed the @TankGal@, @MakeUpCapacity@
        // and @Hp@ placeholders.
        sheetjob::copyModel(fx, "RME 200", "PH 1",
                            {{"TankVolume", 1500}, {"MakeUpCapacity", 4.5}, {"PumpHp", 0.5}, {"Submittal", "PH1"}});
        // Spec1 and Spec2 are joined directly, then "\n\r" and LastLine follow. "@Tank" at the end
        // of Spec2 and "Gal@" at the start of LastLine are split by the break, so they stay
        // literal.
        catalogExec(fx,
                    "INSERT INTO tblSpecMaster (Submittal, Spec1, Spec2, LastLine, Description1, Description2, "
                    "Report) VALUES ('PH1', ?, ?, ?, ?, ?, 'rptSubmittal1')",
                    {"@TankGal@|@Qty@|@TankOD@|@TankOAL@|@SysConn@|@ModelNo@|", "@WkPressure@|@Precharge@|@Rep@|"
                     "@MakeUpCapacity@|@Hp@|@Tank", "Gal@ by @Rep@", "Holds @TankGal@ ", "gallons."});
        storeJob();
        Tank t;
        t.model = "PH 1";
        t.qty = 3;
        storeTank(t);
        // The name "A && B @Hp@" prints "A & B" in both places, but only inside the specification
        // is the nested @Hp@ replaced, by 0.5.
        storeRep("A && B @Hp@");
        ctx::TankID.write(t.tankId);
        Run r;
        // Traced: @TankGal@ → "1,500", @Qty@ → 3, @TankOD@ → 20, @TankOAL@ → 50.5, @SysConn@ →
        // 1.25, @ModelNo@ → PH 1, @WkPressure@ → 125, @Precharge@ → 12, @Rep@ → "A & B 0.5",
        // @MakeUpCapacity@ → 4.5, @Hp@ → 0.5.
        QCOMPARE(r.raw("txtTypSpecs"),
                 QString("1,500|3|20|50.5|1.25|PH 1|125|12|A & B 0.5|4.5|0.5|@Tank\n\rGal@ by A & B 0.5"));
        // Description1 and Description2 are joined without any placeholder filling.
        QCOMPARE(r.text("txtDescription"), QString("Holds @TankGal@ gallons."));
        QCOMPARE(r.text("txtTankVol"), QString("1,500 gal"));
        QCOMPARE(r.text("txtRepName"), QString("A & B @Hp@"));
    }

    void missingDrawingIsReportedOnceAndTheSheetGoesOn_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("ext");  // "-": no tblTankDrawMaster row
        // "-" leaves the key without a tblTankDrawMaster row. The other rows have a row whose file
        // does not exist, or whose key or extension holds path parts; each must end in one error
        // report.
        QTest::newRow("no drawing row") << "NoSuchDrawing" << "-";
        QTest::newRow("row without file") << "Ghost" << "svg";
        QTest::newRow("key leaving the folder") << "../Drawings/VertTank" << "svg";
        QTest::newRow("key with a folder") << "sub/VertTank" << "svg";
        QTest::newRow("extension leaving the folder") << "VertTank" << "svg/../../Drawings/VertTank.svg";
    }
    void missingDrawingIsReportedOnceAndTheSheetGoesOn() {
        QFETCH(QString, key);
        QFETCH(QString, ext);
        TestFixture fx(false);
        if (ext != "-") {
            // Deleting first leaves the key with exactly the inserted row.
            catalogExec(fx, "DELETE FROM tblTankDrawMaster WHERE TankDraw = ?", {key});
            catalogExec(fx, "INSERT INTO tblTankDrawMaster (TankDraw, X, Y, Ext) VALUES (?, 240, 400, ?)", {key, ext});
        }
        // HYD and the mark values make the later steps visible, so the test can show they still
        // ran after the drawing failed.
        sheetjob::copyModel(fx, "RME 200", "NODRAW 1",
                            {{"App", "HYD"}, {"NSF", "N"}, {"IAPMO", "Y"}, {"TankDraw", key}});
        storeJob();
        Tank t;
        t.model = "NODRAW 1";
        storeTank(t);
        storeRep();
        ctx::TankID.write(t.tankId);
        Run r;
        // Exactly one report; the sheet must not report again for later steps.
        QCOMPARE(fx.errorReports().size(), 1);
        const QString report = fx.errorReports().first();
        QVERIFY2(report.contains("Error No. 53"), qPrintable(report));
        QVERIFY(report.contains("Code Source: rptSubmittal1.ActiveReport_ReportStart"));
        // The report text must not include connection string parts.
        QVERIFY(!report.contains("Provider=") && !report.contains("Data Source="));
        // The drawing item stays on the page with no image.
        QVERIFY(r.page().find("imgDrawing")->image.isNull());
        // The steps after it still ran: the drawdown layout and the marks.
        QCOMPARE(r.text("lblTSFC"), QString("Drawdown"));
        QVERIFY(!r.shows("imgNSF"));
        QVERIFY(r.shows("imgIAPMO"));
        QVERIFY(r.raw("txtTypSpecs").contains("Brandt & Sons Hydronics"));
    }

    void missingCatalogIsReportedOnce() {
        TestFixture fx(false);
        storeJob();
        Tank t;
        t.tags = {"ET-1"};
        storeTank(t);
        storeRep();
        ctx::TankID.write(t.tankId);
        // The catalog file is removed after the rows are stored and before the sheet runs.
        QVERIFY(QFile::remove(fx.catalogDb()));
        Run r;
        QCOMPARE(fx.errorReports().size(), 1);
        QVERIFY(fx.errorReports()[0].contains("Code Source: rptSubmittal1.ActiveReport_ReportStart"));
        QVERIFY(!fx.errorReports()[0].contains("Provider="));
        // What the user file holds still shows.
        QCOMPARE(r.doc.pageCount(), 1);
        QCOMPARE(r.text("txtModelNo"), QString("RME 200"));
        QCOMPARE(r.text("txtUnitTagNo"), QString("ET-1"));
        QCOMPARE(r.text("txtRepName"), QString("Brandt & Sons Hydronics"));
        QCOMPARE(r.text("lblVersion"), "Version " + VersionNumber());
        // Catalog-only texts come out empty.
        QCOMPARE(r.text("txtShell"), QString());
    }

    void missingUserFileIsReportedOnce() {
        TestFixture fx(false);
        // TankID names a tank for which no rows are stored.
        ctx::TankID.write("J.1");
        QVERIFY(QFile::remove(fx.userDb()));
        Run r;
        // The existing comment's point: one report, even though the sheet reads the representative
        // and the rows again.
        QCOMPARE(fx.errorReports().size(), 1);  // not again for the representative or the rows
        QVERIFY(fx.errorReports()[0].contains("Code Source: rptSubmittal1.ActiveReport_ReportStart"));
        QCOMPARE(r.doc.pageCount(), 1);
        // With no user rows, the tank's items are not shown.
        QVERIFY(!r.shows("txtModelNo"));
    }

    void withoutTankIdNoTankIsListed() {
        TestFixture fx(false);
        storeJob();
        storeJob("Second Job");
        Tank a;
        storeTank(a);
        Tank b;
        b.tankId = "Second Job.1";
        storeTank(b, "Second Job");
        // TankID is never written in this fixture, so although two tanks are stored, the sheet
        // lists neither.
        Run r;
        QCOMPARE(r.doc.pageCount(), 1);
        QVERIFY(!r.shows("txtModelNo"));
        QVERIFY(!r.shows("txtJob"));
        QVERIFY(fx.errorReports().isEmpty());

        // Named, the sheet shows that tank alone.
        ctx::TankID.write("second job.1");
        Run named;
        QCOMPARE(named.doc.pageCount(), 1);
        // Only the named tank's job shows.
        QCOMPARE(named.page().texts("txtJob"), QStringList({"Second Job"}));
    }

    void previewFromTheResultsRoadShowsTheSheet() {
        TestFixture fx;
        storeJob();
        Tank exp;
        // Two tanks of one job: an expansion tank (.1) and a KQ 80 tank (.2) with volume 25.
        storeTank(exp);
        Tank hyd;
        hyd.tankId = "O'Hare Terminal.2";
        hyd.model = "KQ 80";
        hyd.volume = 25;
        storeTank(hyd);
        storeRep();

        // The results window is closed: the model comes from the job tank of TankID.
        ctx::TankID.write(exp.tankId);
        // Previews from the results road with the results window closed; the sheet follows TankID.
        PreviewSubmittal("frmResults");
        auto& viewer = platform::Forms::get<frmReportViewer>();
        QVERIFY(viewer.isLoaded() && viewer.frame()->isVisible());
        QCOMPARE(viewer.ARViewer21()->report()->name(), QString("rptSubmittal1"));
        QCOMPARE(ReportViewerPages().size(), 1);
        const Page& page = ReportViewerPages()[0];
        QCOMPARE(page.find("txtJob")->text, QString(kJob));
        QCOMPARE(page.find("txtModelNo")->text, QString("RME 200"));
        QCOMPARE(page.find("txtTankVol")->text, QString("53 gal"));
        QCOMPARE(page.find("lblTSFC")->text, QString("System Fluid Content"));
        QVERIFY(page.find("txtTypSpecs")->text.contains("Model RME 200"));
        QVERIFY(!page.find("imgDrawing")->vectorImage.isEmpty());

        // A second preview reuses the viewer and shows the newly named tank.
        ctx::TankID.write(hyd.tankId);
        PreviewSubmittal("frmResults");
        const Page& hydPage = ReportViewerPages()[0];
        QCOMPARE(hydPage.find("txtModelNo")->text, QString("KQ 80"));
        QCOMPARE(hydPage.find("lblTSFC")->text, QString("Drawdown"));
        QVERIFY(!hydPage.find("txtFluid"));
        // Neither preview beeps.
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(fx.errorReports().isEmpty());

        // On paper (a PDF printer): the same sheet.
        const QString pdf = fx.path("sheet.pdf");
        // The print dialog callback sends the output to a PDF file, and the queued true answers
        // the print prompt.
        fx.prompter().onPrintDialog = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        fx.prompter().printAnswers.enqueue(true);
        // Prints the tank TankID names now, the KQ 80 one, so its model and "Drawdown" appear in
        // the PDF text.
        PrintSubmittal("frmResults");
        const QString text = pdfText(pdf);
        for (const char* part : {"Brontavik Submittal", "KQ 80", "Drawdown", "Min 12 psi", "Brandt & Sons Hydronics",
                                 "Tolmere Representative", "www.tolmere.example"})
            QVERIFY2(text.contains(part), qPrintable(QString(part) + "\n" + text));

        // The results window's own Preview button shows the sheet of the tank it shows.
        ctx::Mode.write(ctx::TaskMode::Edit);
        // Context the results window reads when it shows an expansion tank in edit mode.
        ctx::JobID.write(kJob);
        ctx::TankClass.write(AppNameExpansion());
        ctx::TankID.write(exp.tankId);
        auto& results = platform::Forms::get<frmResults>();
        // Showing the window loads RME 200 from TankID, which still names the expansion tank at
        // this point.
        results.Show();
        QCOMPARE(results.findChild<QLineEdit*>("txtModelNo")->text(), QString("RME 200"));
        // TankID now names the KQ 80 tank, but Preview must still use the tank the window shows.
        ctx::TankID.write(hyd.tankId);  // another task moved on meanwhile
        results.tbToolbar_ButtonClick("bttnPreview");
        // Preview brings the viewer to the front.
        QCOMPARE(platform::Forms::activeForm(), &viewer);
        QCOMPARE(ReportViewerPages()[0].find("txtModelNo")->text, QString("RME 200"));
        QCOMPARE(ReportViewerPages()[0].find("lblTSFC")->text, QString("System Fluid Content"));
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(Submittal1Test)
#include "rptsubmittal1_test.moc"
