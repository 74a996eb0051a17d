/*
 * Tests rptSubmittal2, the sheet for plain steel tanks, using the sheetjob helpers. storePlainTank
 * writes the job and one tank from a map of column values, then names the tank in ctx::TankID.
 * Sheet, sheetjob's Run for this class, runs the sheet when it is built. The cases check the
 * filled texts and which items the design lacks, plain volumes against the grouped @TankGal@, null
 * catalog fields, a hydropneumatic model keeping its designed rows, the layout and data source
 * query, and a preview of every catalog model routed to this sheet.
 */
#include "support/fixture.h"
#include "support/sheetjob.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "reports/rptsubmittal2.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/ui/submittal.h"
#include "shell/registrycontext.h"
#include "shell/version.h"

using namespace reportkit;
using namespace sheetjob;

namespace {

const char* const kJob = "O'Hare Terminal";
const char* const kTank = "O'Hare Terminal.1";

// The job and a tank of the given model, named by the registry.
void storePlainTank(const QString& model, const QVariantMap& more = {}) {
    // The default columns match the rptSubmittal1 tests' tank: quantity 2, volume 1500, water,
    // pressure 12–30, temperature 40–200.
    storeJob(kJob);
    QVariantMap t{{"TankID", kTank}, {"JobID", kJob}, {"TankNo", 1}, {"ModelNo", model}, {"Qty", 2},
                  {"TotSysVolume", 1500}, {"SysFluidType", "Water"}, {"SOPMin", 12}, {"SOPMax", 30},
                  {"SOTMin", 40}, {"SOTMax", 200}};
    // Keys in more replace defaults or add columns such as TagID01, before the single insert.
    for (auto it = more.begin(); it != more.end(); ++it) t[it.key()] = it.value();
    storeTank(t);
    // TankID is written last, so a Sheet built afterwards finds the tank.
    ctx::TankID.write(kTank);
}

using Sheet = Run<rptSubmittal2>;

}  // namespace

class Submittal2Test : public QObject {
    Q_OBJECT
private slots:
    void plainTankFillsEveryItem() {
        TestFixture fx(false);
        // The tags "-" and "CT-1" print as just "CT-1".
        storePlainTank("24RE60", {{"TagID01", "-"}, {"TagID02", "CT-1"}});
        storeRep();
        Sheet r;
        QCOMPARE(r.doc.pageCount(), 1);
        const QList<QPair<QString, QString>> expected = {
            {"txtJob", kJob},
            {"txtEngineer", "Lindqvist Engineering"},
            {"txtContractor", "Moreau Mechanical"},
            {"txtRepName", "Brandt & Sons Hydronics"},
            {"txtRepPhone", "(617) 555-0123"},
            {"txtUnitTagNo", "CT-1"},
            {"txtModelNo", "24RE60"},
            {"txtQty", "2"},
            {"txtShell", "Carbon Steel, ASME Section VIII Div. 1"},
            {"txtFinish", "Red Oxide Primer"},
            {"txtMaxTemp", "300°F"},
            {"txtMaxPressure", "125 psi"},
            {"txtTankVol", "105.3 gal"},
            {"txtAccVol", "105.3 gal"},
            {"txtDia", "24"},
            {"txtHeight", "60"},
            {"txtSysConnSize", "1-1/4\""},
            {"txtWeight", "302 lbs"},
            {"lblHeight", "Height/Length"},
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
        };
        // The failure message names the item and its actual text.
        for (const auto& [name, text] : expected) QVERIFY2(r.text(name) == text, qPrintable(name + ": " + r.text(name)));

        QVERIFY(r.text("txtDescription").startsWith("Tolmere RE series tanks are ASME rated plain steel"));
        const QString spec = r.raw("txtTypSpecs");
        QVERIFY2(spec.startsWith("Furnish and install 2 Tolmere Company Model 24RE60 plain steel"), qPrintable(spec));
        // "@SysConn@" takes the connection as the catalog displays it, not the number 1.25.
        for (const char* part : {"working pressure of 125 psig", "Tank volume (US gallons): 105.",
                                 "24 inches in diameter and 60 inches", "System connection: 1-1/4\", bottom"})
            QVERIFY2(spec.contains(part), part);
        // Joined to the last line with "\n\r", as on rptSubmittal1.
        QVERIFY(spec.endsWith("red oxide primer.\n\rTank(s) shall be as manufactured by Tolmere Company and supplied "
                              "through Brandt & Sons Hydronics."));

        // No bladder, connection type, precharge or listing marks on this sheet.
        for (const char* absent : {"txtBladder", "txtSysConnType", "txtPrecharge", "imgNSF", "imgIAPMO"})
            QVERIFY2(!r.report->findItem(absent), absent);
        const DisplayItem* drawing = r.page().find("imgDrawing");
        QVERIFY(drawing && !drawing->vectorImage.isEmpty());
        // The frame in page coordinates: 725 + 1440 across and 725 + 7380 down, 7830 × 4050 in
        // size.
        QVERIFY(QRectF(725 + 1440, 725 + 7380, 7830, 4050).contains(drawing->imageRect));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The volume rows keep the catalog's plain number; "@TankGal@" is grouped.
    void volumesInTheirPlainForm_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("acceptance");
        QTest::addColumn<QString>("tankVol");
        QTest::addColumn<QString>("accVol");
        QTest::addColumn<QString>("tankGal");
        // The volume rows print the plain number (1500 → "1500 gal"), but @TankGal@ groups it
        // ("1,500"). For 14.5, the rows keep "14.5" while @TankGal@ rounds to "15"; 7.25 stays
        // "7.25 gal".
        QTest::newRow("thousands") << 1500.0 << 1250.0 << "1500 gal" << "1250 gal" << "1,500";
        QTest::newRow("decimals") << 14.5 << 7.25 << "14.5 gal" << "7.25 gal" << "15";
    }
    void volumesInTheirPlainForm() {
        QFETCH(double, volume);
        QFETCH(double, acceptance);
        QFETCH(QString, tankVol);
        QFETCH(QString, accVol);
        QFETCH(QString, tankGal);
        TestFixture fx(false);
        copyModel(fx, "24RE60", "PL 1", {{"TankVolume", volume}, {"AcceptanceVolume", acceptance}, {"Submittal", "PL1"}});
        // An empty LastLine leaves the raw text ending in the "\n\r" separator.
        catalogExec(fx, "INSERT INTO tblSpecMaster (Submittal, Spec1, LastLine, Report) VALUES ('PL1', ?, '', "
                        "'rptSubmittal2')",
                    {"@TankGal@|@SysConn@|@TankOD@"});
        storePlainTank("PL 1");
        Sheet r;
        QCOMPARE(r.text("txtTankVol"), tankVol);
        QCOMPARE(r.text("txtAccVol"), accVol);
        // The connection 1-1/4" and the diameter 24 come from the copied 24RE60 row.
        QCOMPARE(r.raw("txtTypSpecs"), tankGal + "|1-1/4\"|24\n\r");
        QVERIFY(fx.errorReports().isEmpty());
    }

    void nullCatalogFieldsPrintEmptyAndTheFillGoesOn() {
        TestFixture fx(false);
        QVariantMap bare;
        for (const char* field : {"Shell", "Finish", "MaxTemp", "TankWkPressure", "TankVolume", "AcceptanceVolume", "TankOD",
                                  "OAL", "SysConnStd", "ShipWeight", "Precharge", "MakeUpCapacity", "PumpHp", "App"})
            bare.insert(field, QVariant());
        // A copy of 24RE60 with all the listed fields null; TankDraw is kept.
        copyModel(fx, "24RE60", "BARE 1", bare);
        storePlainTank("BARE 1");
        storeRep();
        Sheet r;
        QVERIFY(fx.errorReports().isEmpty());
        for (const char* empty : {"txtShell", "txtFinish", "txtDia", "txtHeight", "txtSysConnSize"})
            QVERIFY2(r.text(empty).isEmpty(), qPrintable(QString(empty) + ": " + r.text(empty)));
        // A missing value leaves only its unit.
        QCOMPARE(r.text("txtMaxTemp"), QString("°F"));
        QCOMPARE(r.text("txtMaxPressure"), QString(" psi"));
        QCOMPARE(r.text("txtTankVol"), QString(" gal"));
        QCOMPARE(r.text("txtWeight"), QString(" lbs"));
        // The steps after the model step still ran.
        QVERIFY(r.raw("txtTypSpecs").startsWith("Furnish and install 2 Tolmere Company Model BARE 1"));
        // The empty OAL is filled in as nothing, which leaves two blanks around it.
        QVERIFY(r.raw("txtTypSpecs").contains("diameter and  inches in overall length"));
        QVERIFY(r.text("txtDescription").startsWith("Tolmere RE series"));
        QCOMPARE(r.text("lblVersion"), "Version " + VersionNumber());
        // The drawing still shows because TankDraw was not nulled.
        QVERIFY(!r.page().find("imgDrawing")->vectorImage.isEmpty());
        for (const DisplayItem& d : r.page().items) QVERIFY2(d.text != d.name, qPrintable(d.name));
    }

    void hydropneumaticTankKeepsTheDesignedRows() {
        TestFixture fx(false);
        copyModel(fx, "24RE60", "PLH 1", {{"App", "HYD"}});
        // A stored volume of 25 prints as "25 gal".
        storePlainTank("PLH 1", {{"TotSysVolume", 25}});
        Sheet r;
        // Unlike rptSubmittal1, this sheet keeps the fluid content label for a HYD model.
        QCOMPARE(r.text("lblTSFC"), QString("System Fluid Content"));
        QCOMPARE(r.text("txtTSFC"), QString("25 gal"));
        const QList<QPair<const char*, double>> rows = {{"lblFluid", 6480}, {"txtFluid", 6480}, {"lblSOP", 6750},
                                                        {"txtSOPMax", 6750}, {"lblSOT", 7020}, {"txtSOTMin", 7020}};
        for (const auto& [name, top] : rows) {
            QVERIFY2(r.shows(name), name);
            // Each row keeps its design top plus the 725 margin, and none is hidden or moved.
            QCOMPARE(r.page().find(name)->rect.top(), 725 + top);
        }
        QVERIFY(fx.errorReports().isEmpty());
    }

    void layoutMatchesTheSheet() {
        TestFixture fx(false);
        rptSubmittal2 sheet;
        // The detail height is 13335, while Shape1 is 13320 high.
        QCOMPARE(sheet.section(SectionKind::Detail).height, 13335.0);
        QCOMPARE(sheet.section(SectionKind::PageFooter).height, 360.0);
        QCOMPARE(sheet.pageSetup().leftMargin, 725.0);
        struct Place {
            const char* name;
            double l, t, w, h;
        };
        const Place places[] = {{"Shape1", 0, 0, 10620, 13320},         {"lblSubmittal", 5310, 0, 5040, 1170},
                                {"lblReleaseDate", 8550, 1170, 1980, 180}, {"txtJob", 180, 1800, 4500, 450},
                                {"txtDescription", 90, 3780, 4500, 1260},  {"txtFinish", 5850, 4050, 3600, 270},
                                {"txtMaxPressure", 7830, 5220, 1530, 270}, {"txtModelNo", 1800, 5130, 2700, 270},
                                {"txtAccVol", 1980, 5940, 2520, 270},      {"txtTSFC", 6930, 6210, 2340, 270},
                                {"txtSOTMax", 8100, 7020, 1170, 270},      {"imgDrawing", 1440, 7380, 7830, 4050},
                                {"txtTypSpecs", 90, 11880, 10350, 1350},   {"lblWebSite", 0, 180, 10530, 180}};
        for (const Place& pl : places) {
            const Item& it = sheet.item(pl.name);
            QVERIFY2(QList<double>({it.left, it.top, it.width, it.height}) == QList<double>({pl.l, pl.t, pl.w, pl.h}),
                     pl.name);
        }
        QCOMPARE(sheet.item("lblSubmittal").font.family, QString("Arial Black"));
        // The title is 22 points here and 18 on rptSubmittal1.
        QCOMPARE(sheet.item("lblSubmittal").font.pointSize, 22.0);
        QCOMPARE(sheet.item("txtSOPMin").outputFormat, QString("\"Min\" #,##0 psi"));
        // Matches the query text, CRLF line break included.
        QVERIFY(sheet.dataSource().sql.contains("SOPMax\r\nFROM tblJobHeader"));
    }

    // Every model the demonstration catalog gives this sheet previews on it.
    void everyPlainModelOfTheCatalogPreviews() {
        TestFixture fx;
        QStringList models;
        {
            // Reads the catalog models whose spec row names rptSubmittal2, in catalog row order.
            platform::Connection cn(dbConnection("Sys"));
            QSqlQuery q = cn.exec(
                "SELECT ModelDscrptn FROM tblModelMaster INNER JOIN tblSpecMaster ON tblModelMaster.Submittal = "
                "tblSpecMaster.Submittal WHERE Report = 'rptSubmittal2' ORDER BY tblModelMaster.rowid");
            while (q.next()) models << q.value(0).toString();
        }
        // Guards against a near-empty query result that would pass the loop trivially.
        QVERIFY(models.size() >= 10);
        storeJob(kJob);
        storeRep();
        int n = 0;
        for (const QString& model : models) {
            // Each model gets its own tank, numbered 1, 2, and so on in the order of the list.
            const QString tankId = QString("%1.%2").arg(kJob).arg(++n);
            storeTank({{"TankID", tankId}, {"JobID", kJob}, {"TankNo", n}, {"ModelNo", model}, {"Qty", 1}});
            ctx::TankID.write(tankId);
            // Each preview runs through the same path the user takes.
            PreviewSubmittal("frmResults");
            auto& viewer = platform::Forms::get<frmReportViewer>();
            QCOMPARE(viewer.ARViewer21()->report()->name(), QString("rptSubmittal2"));
            const Page& page = ReportViewerPages().at(0);
            QCOMPARE(page.find("txtModelNo")->text, model);
            QVERIFY2(!page.find("txtShell")->text.isEmpty(), qPrintable(model));
            // The trailing blank keeps a model from matching just because its name begins another
            // model's name.
            QVERIFY2(page.find("txtTypSpecs")->text.contains("Model " + model + " "), qPrintable(model));
            QVERIFY2(!page.find("imgDrawing")->vectorImage.isEmpty(), qPrintable(model));
        }
        // No beeps or error reports across all the previews.
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(Submittal2Test)
#include "rptsubmittal2_test.moc"
