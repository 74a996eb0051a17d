// The glycol make-up package sheet: its model rows, its paragraphs, its heading and
// description, and that the report choice creates it for a package.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "reportkit/document.h"
#include "reports/rptsubmittal3.h"
#include "reports/ui/submittal.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

using namespace reportkit;

namespace {

// A job with one package tank of the model, and the representative.
void storePackage(const QString& model, int qty = 2, const QVariantList& tags = {}) {
    // The tank ID "J1.1" is the job ID plus the tank number. The sheet reads the tank named by
    // ctx::TankID, which the last line sets.
    platform::Connection cn(dbConnection("User"));
    cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor) VALUES ('J1', 'Lindqvist Engineering', 'Moreau')");
    cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, Qty, SOPMax, TankClass) "
            "VALUES ('J1.1', 'J1', 1, ?, ?, 35, 'GMP')",
            {model, qty});
    // Tags go to TagID01, TagID02 and so on, because i + 1 is padded to two digits with '0'. The
    // fourth tag therefore lands in TagID04.
    for (int i = 0; i < tags.size(); ++i)
        cn.exec(QString("UPDATE tblJobData SET TagID%1 = ? WHERE TankID = 'J1.1'").arg(i + 1, 2, 10, QChar('0')),
                {tags[i]});
    // The name is stored with "&&" and the sheet prints it with a single "&", as the placeholder
    // case expects in "via Brandt & Sons".
    cn.exec("INSERT INTO tblRepMaster (CompanyName, PhoneNo) VALUES ('Brandt && Sons', '(617) 555-0123')");
    ctx::TankID.write("J1.1");
}

// A specification row whose pieces are single letters, so its paragraphs show.
void addLetterSpec(TestFixture& fx, const QString& code, const QVariantMap& changes = {}) {
    // LastLine becomes the sixth paragraph. The description pieces carry placeholders that the
    // sheet leaves as written.
    QVariantMap row{{"Submittal", code},
                    {"LastLine", "Z"},
                    {"Description1", "Pumps @Qty@ "},
                    {"Description2", "packages."},
                    {"Description3", "MAKE-UP @ModelNo@"},
                    {"Report", "rptSubmittal3"}};
    // Spec1 to Spec10 get "A" to "J", so the way pieces are grouped into paragraphs can be read
    // straight from the output.
    for (int i = 0; i < 10; ++i) row.insert(QString("Spec%1").arg(i + 1), QString(QChar('A' + i)));
    // Changes replace defaults by key, so a Null QVariant or "" blanks a piece.
    for (auto it = changes.begin(); it != changes.end(); ++it) row.insert(it.key(), it.value());
    testdata::insertRow(fx.catalogDb(), "tblSpecMaster", row);
}

// A package model; fields given as a Null QVariant stay Null.
void addPackageModel(TestFixture& fx, const QString& name, const QVariantMap& changes = {}) {
    QVariantMap row{{"ModelDscrptn", name}, {"App", "GMP"},        {"Class", "GMP"},
                    {"MakeUpCapacity", 4.5}, {"TankWkPressure", 35}, {"MinSysPressure", 10},
                    {"PumpHp", 0.5},         {"TankVolume", 1500},   {"TankOD", 22},
                    {"OAL", 36.5},           {"ShipWeight", 104},    {"SysConnStd", "1/2\""},
                    {"Precharge", 12},       {"TankDraw", "GMP1"},   {"Submittal", "TST1"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) row.insert(it.key(), it.value());
    testdata::insertRow(fx.catalogDb(), "tblModelMaster", row);
}

// Builds and runs the sheet at construction. doc is a reference bound from sheet->run(), so sheet
// must be declared first, since members are initialized in declaration order. raw reads the report
// item's own text, while page checks go through doc's display items.
struct Run {
    std::unique_ptr<rptSubmittal3> sheet = std::make_unique<rptSubmittal3>();
    const Document& doc = sheet->run();
    QString raw(const QString& name) const { return sheet->item(name).text; }
};

}  // namespace

class Submittal3Test : public QObject {
    Q_OBJECT
private slots:
    void modelRows_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("texts");  // capacity, range, hp, volume, width, height, weight
        // Each row lists the seven texts in the order of the item names read in modelRows.
        QTest::newRow("catalog values")
            << QVariantMap{} << QStringList{"4.5 gpm @ 35 psi", "10 psi - 35 psi", "0.5 hp", "1,500 gal", "22", "36.5",
                                            "104 lbs"};
        // A missing catalog value prints as nothing; the unit texts stay.
        QTest::newRow("Null values")
            << QVariantMap{{"MakeUpCapacity", QVariant()}, {"MinSysPressure", QVariant()}, {"PumpHp", QVariant()},
                           {"TankVolume", QVariant()},     {"TankOD", QVariant()},         {"OAL", QVariant()},
                           {"ShipWeight", QVariant()}}
            << QStringList{" gpm @ 35 psi", " psi - 35 psi", " hp", "", "", "", " lbs"};
    }
    void modelRows() {
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, texts);
        TestFixture fx(false);
        addLetterSpec(fx, "TST1");
        addPackageModel(fx, "TST 4.5", changes);
        // TagID01 is "-", TagID02 "P-1", TagID03 Null and TagID04 "P-2". The "-" and the Null are
        // left out and the rest are joined with ", ", giving "P-1, P-2".
        storePackage("TST 4.5", 2, {"-", "P-1", QVariant(), "P-2"});
        Run r;
        QCOMPARE(r.doc.pageCount(), 1);
        QStringList shown;
        for (const char* name :
             {"txtMakeUpCap", "txtPressureRange", "txtHorsePower", "txtTankVol", "txtWidth", "txtHeight", "txtWeight"})
            shown << r.raw(name);
        QCOMPARE(shown, texts);
        const Page& page = r.doc.pages.first();
        QCOMPARE(page.find("txtModelNo")->text, QString("TST 4.5"));
        QCOMPARE(page.find("txtQty")->text, QString("2"));
        QCOMPARE(page.find("txtUnitTagNo")->text, QString("P-1, P-2"));
        QCOMPARE(page.find("txtJob")->text, QString("J1"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void specificationInParagraphs_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("typSpecs");
        // Pieces group as Spec1 | Spec2-3 | Spec4-7 | Spec8-9 | Spec10 | LastLine, joined by
        // "\n\r". That gives A, BC, DEFG, HI, J and Z.
        QTest::newRow("ten pieces") << QVariantMap{} << "A\n\rBC\n\rDEFG\n\rHI\n\rJ\n\rZ";
        // The breaks stand whether or not the pieces around them are empty.
        QTest::newRow("empty second paragraph")
            << QVariantMap{{"Spec2", QVariant()}, {"Spec3", ""}} << "A\n\r\n\rDEFG\n\rHI\n\rJ\n\rZ";
        // Placeholders take tank and model values: @Qty@ is 2, @ModelNo@ is TST 4.5,
        // @MakeUpCapacity@ is 4.5, and @SysConn@ is the model's SysConnStd 1/2". @Rep@ is the
        // representative, with "&&" printed as "&".
        QTest::newRow("placeholders filled")
            << QVariantMap{{"Spec1", "@Qty@ x @ModelNo@ "}, {"Spec10", "@MakeUpCapacity@ gpm, @SysConn@"},
                           {"LastLine", "via @Rep@"}}
            << "2 x TST 4.5 \n\rBC\n\rDEFG\n\rHI\n\r4.5 gpm, 1/2\"\n\rvia Brandt & Sons";
    }
    void specificationInParagraphs() {
        QFETCH(QVariantMap, changes);
        QFETCH(QString, typSpecs);
        TestFixture fx(false);
        addLetterSpec(fx, "TST1", changes);
        addPackageModel(fx, "TST 4.5");
        storePackage("TST 4.5");
        Run r;
        QCOMPARE(r.raw("txtTypSpecs"), typSpecs);
        // The heading is the third description piece, the description the first two;
        // neither is searched for placeholders.
        QCOMPARE(r.raw("lblDescription"), QString("MAKE-UP @ModelNo@"));
        QCOMPARE(r.raw("txtDescription"), QString("Pumps @Qty@ packages."));
        // Six lines on paper: each break is one line.
        if (changes.isEmpty()) {
            // Only the unchanged row is checked line by line; its six short paragraphs each take
            // one line.
            const DisplayItem* specs = r.doc.pages.first().find("txtTypSpecs");
            QStringList lines;
            for (const TextLine& l : specs->lines) lines << l.text;
            QCOMPARE(lines, QStringList({"A", "BC", "DEFG", "HI", "J", "Z"}));
        }
        QVERIFY(fx.errorReports().isEmpty());
    }

    void modelWithoutSpecificationPrintsEmptyTexts() {
        TestFixture fx(false);
        // An empty Submittal code matches no specification row, so the description and
        // specification texts come out empty.
        addPackageModel(fx, "TST 4.5", {{"Submittal", ""}});
        storePackage("TST 4.5");
        Run r;
        QCOMPARE(r.raw("lblDescription"), QString());  // "DESCRIPTION" is replaced too
        QCOMPARE(r.raw("txtDescription"), QString());
        // With no row at all the text is a single break, not the five breaks that a row with empty
        // pieces gives.
        QCOMPARE(r.raw("txtTypSpecs"), QString("\n\r"));
        QCOMPARE(r.raw("txtMakeUpCap"), QString("4.5 gpm @ 35 psi"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void shippedPackageFillsItsSheet() {
        TestFixture fx(false);
        // No model is added here. HMU 150 comes from the catalog the fixture provides, and the
        // quantity 1 feeds the specification's @Qty@.
        storePackage("HMU 150", 1);
        Run r;
        QCOMPARE(r.raw("lblDescription"), QString::fromUtf8("PELANDRO® HYDRONIC MAKE-UP UNIT"));
        QCOMPARE(r.raw("txtMakeUpCap"), QString("8 gpm @ 70 psi"));
        QCOMPARE(r.raw("txtPressureRange"), QString("15 psi - 70 psi"));
        const QString spec = r.raw("txtTypSpecs");
        QVERIFY2(spec.startsWith("Furnish and install 1 Tolmere Company Model HMU 150"), qPrintable(spec));
        // Five breaks mean six paragraphs. No '@' left means every placeholder in the shipped
        // pieces was filled.
        QCOMPARE(int(spec.count("\n\r")), 5);
        QVERIFY(!spec.contains('@'));
        const DisplayItem* drawing = r.doc.pages.first().find("imgDrawing");
        // The drawing item must carry vector image data.
        QVERIFY(drawing && !drawing->vectorImage.isEmpty());
        // Its image rectangle must fall inside this box.
        QVERIFY(QRectF(725 + 90, 725 + 6930, 4590, 6300).contains(drawing->imageRect));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void reportChoiceCreatesThePackageSheet() {
        TestFixture fx(false);
        // SetReport maps a model to the sheet that prints it. Both a GMPJ model and an HMU model
        // go to rptSubmittal3.
        QCOMPARE(SetReport("GMPJ 50-70"), QString("rptSubmittal3"));
        QCOMPARE(SetReport("HMU 50"), QString("rptSubmittal3"));
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(Submittal3Test)
#include "rptsubmittal3_test.moc"
