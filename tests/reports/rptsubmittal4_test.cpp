/*
 * Checks the shock arrestor sheet rptSubmittal4 item by item. storeShockTank writes the job and
 * one tank through the sheetjob helpers and points ctx::TankID at that tank. Sheet then builds and
 * runs the report, and its text and raw lookups are compared with expected strings. Further cases
 * cover the number formats of the water-hammer figures, a model stripped of most catalog values,
 * and the fixed layout and data source. The last case follows the full preview path through
 * PreviewSubmittal and frmReportViewer for each shock arrestor model in the catalog.
 */
#include "support/fixture.h"
#include "support/sheetjob.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "reports/rptsubmittal4.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/ui/submittal.h"
#include "shell/registrycontext.h"
#include "shell/version.h"

using namespace reportkit;
using namespace sheetjob;

namespace {

// Tank IDs here are the job name, a dot and the tank number, as kTank and the IDs built in the
// catalog case show.
const char* const kJob = "Pump Station 4";
const char* const kTank = "Pump Station 4.1";

// The job and a shock arrestor tank of the given model, as the shock arrestor windows
// store it, named by the registry.
void storeShockTank(const QString& model, const QVariantMap& more = {}) {
    storeJob(kJob);
    QVariantMap t{{"TankID", kTank},      {"JobID", kJob},           {"TankNo", 1},          {"TankClass", "ZQT"},
                  {"ModelNo", model},     {"Qty", 2},                {"FlowRate", 1250},     {"FlowPressure", 65},
                  {"StaticPressure", 50}, {"ShockPressure", 150},    {"WaterVelocity", 7.4}, {"LeakLoad", 0.125},
                  {"PumpRunTime", 3},     {"PipeIndex", "4\" Sch 40"}, {"PipeLength", 800}};
    // Keys in more overwrite the defaults, so a Null QVariant replaces a figure rather than being
    // skipped.
    for (auto it = more.begin(); it != more.end(); ++it) t[it.key()] = it.value();
    storeTank(t);
    ctx::TankID.write(kTank);
}

using Sheet = Run<rptSubmittal4>;

}  // namespace

class Submittal4Test : public QObject {
    Q_OBJECT
private slots:
    void shockArrestorTankFillsEveryItem() {
        TestFixture fx(false);
        // Ten unset tags: the tag line stays empty (no default tag names here).
        QVariantMap tags;
        // TagID01 to TagID10 are set so that odd numbers are Null and even numbers are "-".
        // Neither kind prints, so the tag line stays empty.
        for (int i = 1; i <= 10; ++i) tags[QString("TagID%1").arg(i, 2, 10, QChar('0'))] = i % 2 ? QVariant() : "-";
        storeShockTank("ZQT 300", tags);
        storeRep();
        Sheet r;
        QCOMPARE(r.doc.pageCount(), 1);
        // LeakLoad 0.125 shows as 12.5% through the item's "0.0%" format. FlowRate 1250 gets a
        // thousands separator, and PumpRunTime 3 prints with one decimal. Volume, size and weight
        // come from the catalog row for ZQT 300, not from the tank. The representative, stored
        // with "&&", prints with a single "&".
        const QList<QPair<QString, QString>> expected = {
            {"txtJob", kJob},
            {"txtRepName", "Brandt & Sons Hydronics"},
            {"txtUnitTagNo", ""},
            {"txtModelNo", "ZQT 300"},
            {"txtQty", "2"},
            {"txtShell", "Carbon Steel, ASME Section VIII Div. 1"},
            {"txtBladder", "Replaceable Heavy Duty Butyl Bladder"},
            {"txtFinish", "Red Oxide Primer"},
            {"txtSysConnType", "Bottom, Female NPT"},
            {"txtMaxTemp", "200°F"},
            {"txtMaxPressure", "250 psi"},
            {"txtPrecharge", "40 psi"},
            {"txtTankVol", "79 gal"},
            {"txtDia", "24"},
            {"txtHeight", "48.5"},
            {"txtSysConnSize", "2-1/2\""},
            {"txtClearance", "24\""},
            {"txtWeight", "275 lbs"},
            {"Label1", "Clearance"},
            {"lblFlow", "Flow"},
            {"txtFlow", "1,250 gpm"},
            {"txtFlowPressure", "65 psi"},
            {"lblFluid", "Static Pressure"},
            {"txtStaticPressure", "50 psi"},
            {"txtShockPressure", "150 psi"},
            {"lblVelocity", "Velocity"},
            {"txtSOTMax", "7.4 fps"},
            {"lblLeakLoad", "LeakLoad"},
            {"txtLeakLoad", "12.5%"},
            {"lblPSD", "Pump Startup Delay"},
            {"txtPSD", "3.0 sec"},
            {"lblVersion", "Version " + VersionNumber()},
            {"lblReleaseDate", ReleaseDate()},
        };
        // QVERIFY2 is used instead of QCOMPARE so that a failure names the item and shows its
        // actual text.
        for (const auto& [name, text] : expected) QVERIFY2(r.text(name) == text, qPrintable(name + ": " + r.text(name)));
        // No acceptance volume, no fluid rows.
        for (const char* absent : {"txtAccVol", "txtTSFC", "txtFluid", "txtSOPMin", "imgNSF", "imgIAPMO"})
            QVERIFY2(!r.report->findItem(absent), absent);

        QVERIFY(r.text("txtDescription").startsWith("Tolmere ZQT series shock arrestor tanks"));
        const QString spec = r.raw("txtTypSpecs");
        // The specification writes the connection size as a decimal (2.5), while txtSysConnSize
        // shows 2-1/2".
        for (const char* part : {"Furnish and install 2 Tolmere Company Model ZQT 300 shock arrestor",
                                 "Tank volume (US gallons): 79.", "24 inches in diameter and 48.5 inches",
                                 "System connection: 2.5, at the bottom", "factory precharged to 40 psig"})
            QVERIFY2(spec.contains(part), part);
        // The last paragraph, after the final break, names the representative.
        QVERIFY(spec.endsWith("drinking water.\n\rTank(s) shall be as manufactured by Tolmere Company and supplied "
                              "through Brandt & Sons Hydronics."));
        const DisplayItem* drawing = r.page().find("imgDrawing");
        QVERIFY(drawing && !drawing->vectorImage.isEmpty());
        // This is the imgDrawing box from layoutMatchesTheSheet (4590, 6210, 5850, 5220) shifted
        // by 725 on each axis. The image must fall within it.
        QVERIFY(QRectF(725 + 4590, 725 + 6210, 5850, 5220).contains(drawing->imageRect));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The bound water-hammer figures through their formats.
    void conditionsFormats_data() {
        QTest::addColumn<QVariant>("leakLoad");
        QTest::addColumn<QVariant>("runTime");
        QTest::addColumn<QVariant>("velocity");
        QTest::addColumn<QString>("leakText");
        QTest::addColumn<QString>("runText");
        QTest::addColumn<QString>("velocityText");
        // Each value is rounded to one decimal: 0.0437 gives 4.4%, 12.26 gives 12.3 sec and 10.04
        // gives 10.0 fps.
        QTest::newRow("fractions") << QVariant(0.0437) << QVariant(12.26) << QVariant(10.04) << "4.4%" << "12.3 sec"
                                   << "10.0 fps";
        QTest::newRow("zero") << QVariant(0) << QVariant(0) << QVariant(0) << "0.0%" << "0.0 sec" << "0.0 fps";
        // A Null figure prints empty, unit text included. Missing catalog values behave
        // differently and keep their unit text.
        QTest::newRow("Null") << QVariant() << QVariant() << QVariant() << "" << "" << "";
    }
    void conditionsFormats() {
        QFETCH(QVariant, leakLoad);
        QFETCH(QVariant, runTime);
        QFETCH(QVariant, velocity);
        QFETCH(QString, leakText);
        QFETCH(QString, runText);
        QFETCH(QString, velocityText);
        TestFixture fx(false);
        storeShockTank("ZQT 35", {{"LeakLoad", leakLoad}, {"PumpRunTime", runTime}, {"WaterVelocity", velocity}});
        Sheet r;
        QCOMPARE(r.text("txtLeakLoad"), leakText);
        QCOMPARE(r.text("txtPSD"), runText);
        QCOMPARE(r.text("txtSOTMax"), velocityText);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Catalog values that are missing print empty and never stop the filling; a model
    // without a submittal code has no specification; a listing value shows no mark.
    void sparseModelStillFillsTheSheet() {
        TestFixture fx(false);
        // An empty Submittal matches no specification. NSF and IAPMO set to Y still put no listing
        // image on this sheet.
        QVariantMap sparse{{"Submittal", ""}, {"NSF", "Y"}, {"IAPMO", "Y"}};
        for (const char* field : {"Shell", "Bladder", "Finish", "SysConnType", "MaxTemp", "TankOD", "OAL", "SysConnStd",
                                  "Clearance", "ShipWeight", "PreCharge", "TankVolume"})
            sparse.insert(field, QVariant());
        // copyModel starts from ZQT 35 and applies sparse, so every field listed above comes out
        // Null.
        copyModel(fx, "ZQT 35", "ZQT X", sparse);
        storeShockTank("ZQT X");
        storeRep();
        Sheet r;
        QVERIFY(fx.errorReports().isEmpty());
        for (const char* empty : {"txtShell", "txtBladder", "txtFinish", "txtSysConnType", "txtDia", "txtHeight",
                                  "txtSysConnSize", "txtClearance", "txtTankVol", "txtDescription"})
            QVERIFY2(r.text(empty).isEmpty(), qPrintable(QString(empty) + ": " + r.text(empty)));
        // Unit text stays around a missing value, giving "°F", " psi" and " lbs".
        QCOMPARE(r.text("txtMaxTemp"), QString("°F"));
        QCOMPARE(r.text("txtPrecharge"), QString(" psi"));
        QCOMPARE(r.text("txtWeight"), QString(" lbs"));
        // With no specification row the text is a single break.
        QCOMPARE(r.raw("txtTypSpecs"), QString("\n\r"));
        // Later steps ran: the version and the drawing.
        QCOMPARE(r.text("lblVersion"), "Version " + VersionNumber());
        // Filling went on past the missing values: the drawing and the tank's own LeakLoad of
        // 0.125 still appear.
        QVERIFY(!r.page().find("imgDrawing")->vectorImage.isEmpty());
        QCOMPARE(r.text("txtLeakLoad"), QString("12.5%"));
        // An item whose text still equals its name was never filled, and none may be left.
        for (const DisplayItem& d : r.page().items) QVERIFY2(d.text != d.name, qPrintable(d.name));
    }

    void layoutMatchesTheSheet() {
        TestFixture fx(false);
        rptSubmittal4 sheet;
        // Section heights and item places are compared exactly against these fixed numbers.
        QCOMPARE(sheet.section(SectionKind::Detail).height, 13590.0);
        QCOMPARE(sheet.section(SectionKind::PageFooter).height, 390.0);
        struct Place {
            const char* name;
            double l, t, w, h;
        };
        const Place places[] = {{"Shape1", 0, 0, 10620, 13590},           {"lblSubmittal", 6030, 180, 3600, 990},
                                {"lblReleaseDate", 7830, 1170, 2700, 180},  {"txtDescription", 90, 3870, 4500, 2250},
                                {"txtPrecharge", 6840, 5850, 2520, 270},    {"txtClearance", 1980, 7920, 2520, 270},
                                {"imgDrawing", 4590, 6210, 5850, 5220},     {"lblSysConditions", 90, 8640, 1890, 270},
                                {"lblFlow", 90, 8910, 1890, 270},           {"txtFlow", 1980, 8910, 2520, 270},
                                {"lblFlowPressure", 90, 9180, 1980, 270},   {"txtStaticPressure", 2160, 9450, 2340, 270},
                                {"txtSOTMax", 2160, 9990, 2340, 270},       {"txtPSD", 2160, 10530, 2340, 270},
                                {"txtTypSpecs", 90, 11880, 10440, 1710}};
        for (const Place& pl : places) {
            const Item& it = sheet.item(pl.name);
            QVERIFY2(QList<double>({it.left, it.top, it.width, it.height}) == QList<double>({pl.l, pl.t, pl.w, pl.h}),
                     pl.name);
        }
        QCOMPARE(sheet.item("lblSubmittal").font.pointSize, 18.0);
        QCOMPARE(sheet.item("txtLeakLoad").outputFormat, QString("0.0%"));
        // The data source query must be a single line, with no carriage returns or line feeds, and
        // must select the water-hammer fields ahead of FROM tblJobHeader.
        QVERIFY(!sheet.dataSource().sql.contains('\r') && !sheet.dataSource().sql.contains('\n'));
        QVERIFY(sheet.dataSource().sql.contains("LeakLoad, PumpRunTime, FlowRate FROM tblJobHeader"));
    }

    // Every shock arrestor model of the demonstration catalog previews on this sheet.
    void everyShockArrestorModelOfTheCatalogPreviews() {
        TestFixture fx;
        QStringList models;
        {
            // Only models whose specification row names rptSubmittal4 are read, in catalog row
            // order, so any failure repeats in the same order.
            platform::Connection cn(dbConnection("Sys"));
            QSqlQuery q = cn.exec(
                "SELECT ModelDscrptn FROM tblModelMaster INNER JOIN tblSpecMaster ON tblModelMaster.Submittal = "
                "tblSpecMaster.Submittal WHERE Report = 'rptSubmittal4' ORDER BY tblModelMaster.rowid");
            while (q.next()) models << q.value(0).toString();
        }
        // This keeps an empty or shrunken catalog from letting the loop pass without checking
        // anything.
        QVERIFY(models.size() >= 10);
        storeJob(kJob);
        int n = 0;
        for (const QString& model : models) {
            // Each model gets its own tank under the one job: Pump Station 4.1, 4.2 and so on.
            const QString tankId = QString("%1.%2").arg(kJob).arg(++n);
            storeTank({{"TankID", tankId}, {"JobID", kJob}, {"TankNo", n}, {"ModelNo", model}, {"Qty", 1},
                       {"FlowRate", 300}, {"LeakLoad", 0.2}});
            ctx::TankID.write(tankId);
            // The check goes through the preview path for the shock arrestor result window instead
            // of running the report directly. The viewer must end up holding rptSubmittal4.
            PreviewSubmittal("frmResultZQT");
            auto& viewer = platform::Forms::get<frmReportViewer>();
            QCOMPARE(viewer.ARViewer21()->report()->name(), QString("rptSubmittal4"));
            const Page& page = ReportViewerPages().at(0);
            QCOMPARE(page.find("txtModelNo")->text, model);
            QCOMPARE(page.find("txtFlow")->text, QString("300 gpm"));
            // 0.2 passed through "0.0%" gives 20.0%.
            QCOMPARE(page.find("txtLeakLoad")->text, QString("20.0%"));
            QVERIFY2(!page.find("txtClearance")->text.isEmpty(), qPrintable(model));
            // The trailing space stops a model from matching as a prefix of a longer model name.
            QVERIFY2(page.find("txtTypSpecs")->text.contains("Model " + model + " "), qPrintable(model));
            QVERIFY2(!page.find("imgDrawing")->vectorImage.isEmpty(), qPrintable(model));
        }
        // No prompt may sound during any of the previews.
        QCOMPARE(fx.prompter().beeps, 0);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(Submittal4Test)
#include "rptsubmittal4_test.moc"
