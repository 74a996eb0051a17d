/*
 * Tests the two standard-model list reports: how a stored tank class picks a catalog application,
 * how joined dimension texts format their numbers, and how models are grouped, ordered and laid
 * out on the pages. Most report tests follow the same order. They build a TestFixture, may add
 * catalog rows with copyModel, write ctx::TankClass, then run the report and read texts by field
 * name from its pages. The expected model lists come straight from tblModelMaster through
 * catalogModels, so the checks follow whatever the catalog holds. The last test drives the Reports
 * menu and checks each list as the viewer shows it.
 */
#include "support/fixture.h"
#include "support/sheetjob.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "reports/modellists.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QAction>

using namespace reportkit;
using namespace sheetjob;

namespace {

// The catalog's models of an application, in its own order.
QStringList catalogModels(const QString& app) {
    // tblModelMaster lives in the "Sys" database. Ordering by rowid gives insertion order, so
    // models added by copyModel in a test come last.
    platform::Connection cn(dbConnection("Sys"));
    QSqlQuery q = cn.exec("SELECT ModelDscrptn FROM tblModelMaster WHERE App = ? ORDER BY rowid", {app});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// One listed model's texts, by the detail field's name.
template <class R>
QString cell(const Run<R>& r, const QString& model, const QString& field) {
    // texts("txtModel") and texts(field) are parallel lists with one entry per detail row, so the
    // model's index picks its row in the other field. A missing model yields "<not listed>", so a
    // failing QCOMPARE shows the model is absent rather than showing an empty text.
    const int i = r.texts("txtModel").indexOf(model);
    return i < 0 ? QStringLiteral("<not listed>") : r.texts(field).value(i);
}

}  // namespace

class ModelListsTest : public QObject {
    Q_OBJECT
private slots:
    // A class matches only exactly and only within its own list kind. A different letter case, a
    // trailing blank or an empty class gives no application. "Glycol Make-up Package" gives GMP on
    // the package list but nothing on the tank list, and the reverse holds for a tank class.
    void applicationOfEachList_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<QString>("app");  // "-": none
        const int tanks = int(ModelListKind::Tanks), packages = int(ModelListKind::Packages);
        QTest::newRow("expansion") << tanks << "Expansion Tank" << "EXP";
        QTest::newRow("thermal") << tanks << "Thermal Expansion Tank" << "THM";
        QTest::newRow("hydropneumatic") << tanks << "Hydropneumatic Tank" << "HYD";
        QTest::newRow("shock arrestor") << tanks << "Shock Arrestor Tank" << "ZQT";
        QTest::newRow("packages") << packages << "Glycol Make-up Package" << "GMP";
        QTest::newRow("other letter case") << tanks << "expansion tank" << "-";
        QTest::newRow("trailing blank") << tanks << "Expansion Tank " << "-";
        QTest::newRow("packages on the tank list") << tanks << "Glycol Make-up Package" << "-";
        QTest::newRow("tanks on the package list") << packages << "Expansion Tank" << "-";
        QTest::newRow("empty") << tanks << "" << "-";
    }
    void applicationOfEachList() {
        QFETCH(int, kind);
        QFETCH(QString, tankClass);
        QFETCH(QString, app);
        // value_or("-") folds an empty optional into the data's "-" marker, so one comparison
        // covers both outcomes.
        const std::optional<QString> got = modelListApp(ModelListKind(kind), tankClass);
        QCOMPARE(got.value_or("-"), app);
    }

    // Numbers join in general form, so 24.0 prints as "24" and 50.5 as "50.5". A Null QVariant
    // prints as nothing, which gives " X 60". The text "24" and the int 60 come out the same as
    // the doubles.
    void joinedTextsUseTheGeneralNumberForm_data() {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("joined");
        QTest::newRow("whole numbers") << QVariant(24.0) << QVariant(60.0) << "24 X 60";
        QTest::newRow("decimals") << QVariant(20.0) << QVariant(50.5) << "20 X 50.5";
        QTest::newRow("a Null") << QVariant() << QVariant(60.0) << " X 60";
        QTest::newRow("a text") << QVariant("24") << QVariant(60) << "24 X 60";
    }
    void joinedTextsUseTheGeneralNumberForm() {
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(QString, joined);
        QCOMPARE(joinedValues(first, " X ", second), joined);
    }

    void tankListGroupsBySeriesAndRisingVolume() {
        TestFixture fx(false);
        // Added after every other model: a smaller R tank that leads its series (and gives
        // the series header its bladder and ASME build), and a large one at the end.
        copyModel(fx, "R 8", "R 1", {{"TankVolume", 1}, {"Bladder", "Test Diaphragm"}, {"ASME", 1}});
        copyModel(fx, "R 140", "R 1500", {{"TankVolume", 1500}, {"AcceptanceVolume", 750}, {"TankOD", 24}, {"OAL", 60}});
        copyModel(fx, "KQ 80", "HYD ONLY 1");
        // The class must be in the registry before Run is built, since r.doc is read right after.
        ctx::TankClass.write(AppNameExpansion());
        Run<rptExpTankList> r;
        QVERIFY(fx.errorReports().isEmpty());
        // At least two pages, so the per-page heading checks below also cover a page break.
        QVERIFY(r.doc.pageCount() >= 2);

        // Only the expansion models, each once.
        QStringList listed = r.texts("txtModel");
        QStringList expected = catalogModels("EXP");
        // The size check comes first so that a duplicated or dropped model shows up as a count.
        // The sort follows because the report orders by series and volume, not by rowid.
        QCOMPARE(listed.size(), expected.size());
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(listed, expected);

        // A header per series, in series order, and rising volumes within the series.
        QStringList classes;
        {
            platform::Connection cn(dbConnection("Sys"));
            // One header per distinct Class, in sorted order, is what the report's group break on
            // Class should produce for the EXP models.
            QSqlQuery q = cn.exec("SELECT DISTINCT Class FROM tblModelMaster WHERE App = 'EXP' ORDER BY Class");
            while (q.next()) classes << q.value(0).toString();
        }
        QCOMPARE(r.texts("txtClass"), classes);
        const QStringList models = r.texts("txtModel");
        // Takes twelve names starting at R 1. R 1 (volume 1) must lead, R 1500 must end, and the
        // catalog's R models sit between them by volume.
        const QStringList rSeries = models.mid(models.indexOf("R 1"), 12);
        QCOMPARE(rSeries, (QStringList{"R 1", "R 8", "R 12", "R 18", "R 24", "R 35", "R 50", "R 60", "R 80", "R 100",
                                       "R 140", "R 1500"}));

        // The series header shows its first model's bladder and ASME build.
        const QStringList bladders = r.texts("txtBladder");
        // txtBladder has one entry per group header, so a class's index in classes finds its
        // header's text.
        QCOMPARE(bladders.value(classes.indexOf("R")), QString("Test Diaphragm"));
        QCOMPARE(bladders.value(classes.indexOf("RE")), QString("None (Plain Steel)"));
        // The checkboxes are gathered over every page, one per header, so their count must equal
        // the number of classes.
        QList<bool> asme;
        for (const Page& p : r.doc.pages)
            for (const DisplayItem* d : p.findAll("chkASME")) asme << d->checked;
        QCOMPARE(asme.size(), classes.size());
        QVERIFY(asme.value(classes.indexOf("R")));
        QVERIFY(asme.value(classes.indexOf("RE")));
        QVERIFY(!asme.value(classes.indexOf("RM")));
        // The checkbox's caption, trailing blanks included, is compared exactly.
        QCOMPARE(r.texts("chkASME").value(0), QString("ASME?  "));

        // The row texts: volumes with one decimal and grouping, dimensions from numbers.
        QCOMPARE(cell(r, "R 1500", "txtTankVol"), QString("1,500.0 gal"));
        QCOMPARE(cell(r, "R 1500", "txtAcceptanceVol"), QString("750.0 gal"));
        QCOMPARE(cell(r, "R 1500", "txtDimensions"), QString("24 X 60"));
        // The dimensions come from the numeric TankOD and OAL through joinedValues, so 32.5 keeps
        // its decimal and a whole 12 loses it.
        QCOMPARE(cell(r, "RM 50", "txtDimensions"), QString("12 X 32.5"));
        QCOMPARE(cell(r, "RM 50", "txtTankVol"), QString("13.2 gal"));
        QCOMPARE(cell(r, "RM 50", "txtSysConn"), QString("1\""));
        QCOMPARE(cell(r, "RM 50", "txtWkPressure"), QString("100 psi"));
        QCOMPARE(cell(r, "RM 50", "txtShipWeight"), QString("41 lbs"));

        // The title once, the column headings on every page.
        QCOMPARE(r.texts("lblRptHeader"), QStringList{"List of Standard Models"});
        QCOMPARE(r.texts("txtApp"), QStringList{"Expansion Tanks"});
        for (const Page& p : r.doc.pages) {
            for (const auto& [name, caption] : QList<QPair<QString, QString>>{{"lblModelNo", "Model Number"},
                                                                               {"Label4", "Dimensions"},
                                                                               {"lblWidth", "Diameter"},
                                                                               {"lblHeight", "Height"},
                                                                               {"lblAccVolume", "Accept. Volume"},
                                                                               {"lblSysConn", "System Cnnctn"},
                                                                               {"lblWkPressure", "Working Pressure"}}) {
                const DisplayItem* d = p.find(name);
                // Each heading must exist on every page with its caption and a drawn border. The
                // item name goes into the failure message.
                QVERIFY2(d && d->text == caption && d->border.any(), qPrintable(name));
            }
        }
        // The icon at its own size (32 pixels), centred in its frame.
        const DisplayItem* logo = r.page().find("imgLogo");
        QVERIFY(logo && !logo->vectorImage.isEmpty());
        // 480 twips is 32 pixels at 15 twips per pixel. The image keeps that size and shares its
        // centre with the item's frame.
        QCOMPARE(logo->imageRect.size(), QSizeF(480, 480));
        QCOMPARE(logo->imageRect.center(), logo->rect.center());
    }

    void packageListKeepsTheCatalogOrder() {
        TestFixture fx(false);
        // The copy is appended after the HMU rows, so it ends the list and its class reappears
        // there.
        copyModel(fx, "GMP 6-35", "GMP 1500", {{"TankVolume", 1500}});  // a GMP package after the HMU ones
        ctx::TankClass.write(AppNameGlycol());
        Run<rptGMPTankList> r;
        QVERIFY(fx.errorReports().isEmpty());
        QCOMPARE(r.texts("txtModel"), catalogModels("GMP"));
        QCOMPARE(r.texts("txtModel").last(), QString("GMP 1500"));
        // A series whose models are apart gets a header for each run of them.
        QCOMPARE(r.texts("txtClass"), (QStringList{"GMP", "GMPJ", "GMPV", "HMU", "GMP"}));
        QCOMPARE(r.texts("txtApp"), QStringList{"Glycol Make-up Packages"});

        const QList<QPair<QString, QString>> row = {
            {"txtMakeUpCapacity", "1.5 @ 35"}, {"txtPumpHp", "0.5"},         {"txtTankVol", "6"},
            {"txtPressureRange", "10 - 35"},   {"txtDimensions", "18 X 30"}, {"txtSysConn", "1/2\""},
            {"txtShipWeight", "78 lbs"}};
        for (const auto& [field, text] : row) QCOMPARE(cell(r, "GMP 6-35", field), text);
        // Package volumes print without a decimal or unit, unlike the tank list's "gal" texts.
        QCOMPARE(cell(r, "GMP 1500", "txtTankVol"), QString("1,500"));
        QCOMPARE(r.page().find("lblMUCapacity")->text, QString("Make-up Capacity (gpm @ psi)"));
        // The sub-headings under "Dimensions" name its figures in their order: TankOD (the
        // package's width, 18) X OAL (its height, 30).
        const DisplayItem* dims = r.page().find("Label4");
        QStringList subHeadings;
        // The sub-headings are found by position: page-header items below Label4 whose left edge
        // equals Label4's left edge, then its centre x. Scanning the left edge first yields Width
        // before Height.
        for (double left : {dims->rect.left(), dims->rect.center().x()})
            for (const DisplayItem& d : r.page().items)
                if (d.section == SectionKind::PageHeader && d.rect.top() > dims->rect.top() && d.rect.left() == left)
                    subHeadings << d.text;
        QCOMPARE(subHeadings, (QStringList{"Width", "Height"}));
        // The package list's report definition has no ASME checkbox at all.
        QVERIFY(!r.report->findItem("chkASME"));
    }

    // A list that is not told an application it serves lists no model at all.
    void listWithoutItsApplicationListsNothing_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("tankClass");  // "-": none stored
        QTest::newRow("tanks, none") << "rptExpTankList" << "-";
        QTest::newRow("tanks, other case") << "rptExpTankList" << "expansion tank";
        QTest::newRow("tanks, packages") << "rptExpTankList" << "Glycol Make-up Package";
        QTest::newRow("packages, none") << "rptGMPTankList" << "-";
        QTest::newRow("packages, a tank") << "rptGMPTankList" << "Shock Arrestor Tank";
        QTest::newRow("packages, empty") << "rptGMPTankList" << "";
    }
    void listWithoutItsApplicationListsNothing() {
        QFETCH(QString, list);
        QFETCH(QString, tankClass);
        TestFixture fx(false);
        // "-" writes nothing, so no TankClass value exists. This differs from the "" row, which
        // stores an empty class.
        if (tankClass != "-") ctx::TankClass.write(tankClass);
        std::unique_ptr<Report> report;
        if (list == "rptExpTankList") report = std::make_unique<rptExpTankList>();
        else report = std::make_unique<rptGMPTankList>();
        // The Document is owned by the report, which stays alive for the rest of the test.
        const Document& doc = report->run();
        QVERIFY(fx.errorReports().isEmpty());
        // Without an application there is one page carrying the titles and headings only, no rows
        // and no group headers, and txtApp is blank.
        QCOMPARE(doc.pageCount(), 1);
        const Page& page = doc.pages.first();
        QVERIFY(page.findAll("txtModel").isEmpty());
        QVERIFY(page.findAll("txtClass").isEmpty());
        QCOMPARE(page.find("lblRptHeader")->text, QString("List of Standard Models"));
        QCOMPARE(page.find("txtApp")->text, QString());
        QCOMPARE(page.find("lblModelNo")->text, QString("Model Number"));
    }

    void layoutOfTheLists() {
        TestFixture fx(false);
        rptExpTankList tanks;
        const PageSetup& t = tanks.pageSetup();
        // Sizes are in twips (1440 per inch). A 12240-twip letter-width page less two 1440 margins
        // leaves 9360.
        QCOMPARE(QList<double>({t.leftMargin, t.rightMargin, t.topMargin, t.bottomMargin, t.printableWidth()}),
                 QList<double>({1440, 1440, 725, 725, 9360}));
        QCOMPARE(tanks.section(SectionKind::ReportHeader).height, 660.0);
        QCOMPARE(tanks.section(SectionKind::PageHeader).height, 480.0);
        QCOMPARE(tanks.section(SectionKind::GroupHeader).groupField, QString("Class"));
        // Each detail field stands under its heading.
        for (const auto& [field, head] : QList<QPair<QString, QString>>{{"txtModel", "lblModelNo"},
                                                                        {"txtDimensions", "Label4"},
                                                                        {"txtTankVol", "lblTankVol"},
                                                                        {"txtAcceptanceVol", "lblAccVolume"},
                                                                        {"txtShipWeight", "lblShipWeight"}}) {
            // A field with the same left edge and width as its heading lines up as one column.
            QCOMPARE(tanks.item(field).left, tanks.item(head).left);
            QCOMPARE(tanks.item(field).width, tanks.item(head).width);
        }
        rptGMPTankList packages;
        const PageSetup& g = packages.pageSetup();
        // The package list swaps the margins: 725 at the sides, 1440 at top and bottom.
        QCOMPARE(QList<double>({g.leftMargin, g.rightMargin, g.topMargin, g.bottomMargin}),
                 QList<double>({725, 725, 1440, 1440}));
        QCOMPARE(packages.section(SectionKind::PageHeader).height, 750.0);
        QCOMPARE(packages.item("imgLogo").left, 180.0);
        QCOMPARE(packages.item("txtShipWeight").alignment, HAlign::Right);
        QCOMPARE(packages.item("txtModel").alignment, HAlign::Left);
    }

    // The five Reports menu commands each show their list in the viewer.
    void reportsMenuShowsEachList() {
        TestFixture fx;
        // Each entry gives the menu action name, the report the viewer must hold, the txtApp text
        // and the catalog App code. The four tank commands share one report and differ in what
        // they list.
        const QList<std::tuple<const char*, const char*, const char*, const char*>> items = {
            {"mnuRptEXP", "rptExpTankList", "Expansion Tanks", "EXP"},
            {"mnuTHM", "rptExpTankList", "Thermal Expansion Tanks", "THM"},
            {"mnuRptHYD", "rptExpTankList", "Hydropneumatic Tanks", "HYD"},
            {"mnuRptZQT", "rptExpTankList", "Shock Arrestor Tanks", "ZQT"},
            {"mnuRptGMP", "rptGMPTankList", "Glycol Make-up Packages", "GMP"}};
        auto& viewer = platform::Forms::get<frmReportViewer>();
        for (const auto& [menu, list, description, app] : items) {
            BrontavikMain::instance()->menuAction(QLatin1String(menu))->trigger();
            QVERIFY2(viewer.isLoaded() && viewer.frame()->isVisible(), menu);
            QCOMPARE(platform::Forms::activeForm(), &viewer);
            QCOMPARE(viewer.ARViewer21()->report()->name(), QString(list));
            QStringList models;
            // Rows are collected from every page the viewer shows and sorted, because the report
            // orders by series, not by rowid.
            for (const Page& p : ReportViewerPages()) models << p.texts("txtModel");
            QStringList expected = catalogModels(app);
            std::sort(models.begin(), models.end());
            std::sort(expected.begin(), expected.end());
            // The non-empty check keeps an empty catalog from passing as an empty list equal to an
            // empty list.
            QVERIFY2(!models.isEmpty() && models == expected, menu);
            QCOMPARE(ReportViewerPages().first().find("txtApp")->text, QString(description));
        }
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(ModelListsTest)
#include "modellists_test.moc"
