// The shipped demonstration catalog: its own rules, its physical tables, and that the
// common job of each application finds tanks in it.
#include "support/fixture.h"
#include "support/testmain.h"

#include "sizing/requiredvolume.h"

#include "platform/programfolder.h"
#include "shell/database.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <cmath>

using platform::Connection;
using platform::isNull;
using platform::numberOf;
using platform::textOf;

namespace {

// Every model row must hold a non-null value in each of these columns, whatever its application;
// modelsArePhysicallySound checks them one by one and names the model and column that fails.
const QStringList kModelFields = {
    "ModelDscrptn", "App", "Class", "TankVolume", "AcceptanceVolume", "TankOD", "OAL", "TankSysConn",
    "SysConnStd", "SysConnType", "Shell", "Bladder", "ASME", "Finish", "MaxTemp", "TankWkPressure",
    "MinSysPressure", "Precharge", "MakeUpCapacity", "PumpHp", "ShipWeight", "Clearance", "NSF",
    "IAPMO", "TankDraw", "Submittal"};

// The only at-sign tokens a submittal sheet may carry; any other @Word@ in the joined spec text
// fails submittalCodesChooseTheirSheet.
const QStringList kPlaceholders = {"@TankGal@", "@Qty@", "@TankOD@", "@TankOAL@", "@SysConn@", "@ModelNo@",
                                   "@WkPressure@", "@Precharge@", "@Rep@", "@MakeUpCapacity@", "@Hp@"};

// Checks the shock table's 200 row within 2%. Example, shock 200 and static 60: d = 140, (37.95 -
// 3.374) x 140 = 4840.64, minus 434.4 and 234.1 gives 4172.14.
double pressureFormula(double shock, double stat) {
    const double d = shock - stat;
    return (37.95 - 0.0241 * d) * d - 7.24 * stat - 234.1;
}

// The smallest acceptance volume that q tanks of the series reach, as the search asks it.
std::optional<double> minimumFor(Connection& cn, const QString& series, int q, double acc, double vol) {
    // The placeholders bind in order q, acc, q, vol, series. A model passes when q of them
    // together reach both the acceptance and the total volume. The class is matched with the
    // connection's default collation.
    const QVariant v = cn.scalar(
        "SELECT MIN(AcceptanceVolume) FROM tblModelMaster "
        "WHERE AcceptanceVolume * ? >= ? AND TankVolume * ? >= ? AND Class = ?",
        {q, acc, q, vol, series});
    // MIN over no matching rows yields NULL, so an empty match becomes nullopt rather than 0.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toDouble();
}

// Shock arrestors: volume, and a connection of at least 0.47 x the pipe's inside diameter / sqrt(q).
std::optional<double> zqtMinimumFor(Connection& cn, int q, double vol, double pipeId) {
    // The connection floor shrinks as tanks are added, since each carries part of the flow. For a
    // 2.067 in pipe it is 0.971 for one tank and 0.687 for two.
    const QVariant v = cn.scalar(
        "SELECT MIN(AcceptanceVolume) FROM tblModelMaster "
        "WHERE TankVolume * ? >= ? AND TankSysConn >= ? AND Class = 'ZQT'",
        {q, vol, pipeId * 0.47 / std::sqrt(double(q))});
    // As in minimumFor, a NULL minimum means no arrestor fits at this count.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toDouble();
}

// Tries 1, 2, ... maxQty tanks and stops at the first count with any fitting model. Only whether a
// minimum exists matters, not its value.
int firstQuantity(Connection& cn, const QString& series, double acc, double vol, int maxQty) {
    for (int q = 1; q <= maxQty; ++q)
        if (minimumFor(cn, series, q, acc, vol)) return q;
    // Zero means nothing fits up to maxQty; it is never a real count. A maxQty below 1 also
    // returns 0.
    return 0;
}

// The net expansion of water as the sizing code reads it from the catalog.
double waterExpansion(Connection& cn, double tFill, double tmax) {
    // A missing lookup reads as no expansion, which would make the acceptance volume 0 in
    // commonJobsFindTanks.
    return sizing::waterNetExpansion(cn, tFill, tmax).value_or(0.0);
}

}  // namespace

// Each slot opens a fixture and queries the shipped "Sys" catalog directly. The checks cover table
// contents, not program windows.
class CatalogTest : public QObject {
    Q_OBJECT
private slots:
    void seriesHaveModels_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("submittals");
        QTest::addColumn<int>("minimumModels");
        // Each row is named after its series, so a failure names the series.
        const auto row = [](const char* s, const char* a, QStringList codes, int n) {
            QTest::newRow(s) << QString(s) << QString(a) << codes << n;
        };
        row("R", "EXP", {"R1"}, 6);
        row("RE", "EXP", {"RE1"}, 6);
        row("RM", "EXP", {"RM1"}, 6);
        row("RME", "EXP", {"RME1", "RME3"}, 6);
        row("RMEB", "EXP", {"RMEB1"}, 6);
        row("RVE", "EXP", {"RVE1"}, 6);
        row("RWE", "EXP", {"RWE1"}, 6);
        row("V", "THM", {"V1"}, 6);
        row("VQ", "THM", {"VQ1"}, 6);
        row("VQE", "THM", {"VQE1"}, 6);
        row("VVE", "THM", {"VVE1"}, 6);
        row("KQ", "HYD", {"KQ1"}, 6);
        row("KQE", "HYD", {"KQE1", "KQE3", "KQE4"}, 6);
        row("KQV", "HYD", {"KQV1"}, 6);
        row("ZQT", "ZQT", {"ZQT1"}, 6);
        // The package classes ship fewer models than the tank series, hence the lower minimum of
        // 3.
        row("GMP", "GMP", {"GMP1"}, 3);
        row("GMPJ", "GMP", {"GMP2"}, 3);
        row("GMPV", "GMP", {"GMP3"}, 3);
        row("HMU", "GMP", {"GMP4"}, 3);
    }
    void seriesHaveModels() {
        QFETCH(QString, series);
        QFETCH(QString, app);
        QFETCH(QStringList, submittals);
        QFETCH(int, minimumModels);
        // The fixture is built before the connection, so the catalog it provides is in place when
        // dbConnection opens it.
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // COLLATE BINARY keeps "R" from matching another case. The inner join drops models whose
        // App has no tblAppMaster row, so such models are not counted here.
        const auto models = cn.rows(
            "SELECT m.*, a.Description FROM tblModelMaster m INNER JOIN tblAppMaster a ON m.App = a.App "
            "WHERE m.Class = ? COLLATE BINARY",
            {series});
        QVERIFY2(models.size() >= minimumModels, qPrintable(QString::number(models.size())));
        QSet<QString> codes;
        for (const auto& m : models) {
            QCOMPARE(textOf(m, "App"), app);
            codes.insert(textOf(m, "Submittal"));
        }
        // Set equality: a series using a submittal code outside its list fails, and so does a
        // listed code that no model uses.
        QCOMPARE(codes, QSet<QString>(submittals.begin(), submittals.end()));
        // Counted on App alone, without the class filter, as a check that the application code is
        // in use in the model table.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblModelMaster WHERE App = ?", {app}).toInt() > 0, true);
    }

    void submittalCodesChooseTheirSheet_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("report");
        // Sixteen codes share the first sheet. RE1 alone takes the second, the four package codes
        // the third and ZQT1 the fourth.
        for (const char* c : {"RME1", "RME3", "RMEB1", "RWE1", "RVE1", "VVE1", "VQE1", "KQ1", "KQV1", "KQE1",
                              "KQE3", "KQE4", "R1", "RM1", "V1", "VQ1"})
            QTest::newRow(c) << QString(c) << "rptSubmittal1";
        QTest::newRow("RE1") << "RE1" << "rptSubmittal2";
        for (const char* c : {"GMP1", "GMP2", "GMP3", "GMP4"}) QTest::newRow(c) << QString(c) << "rptSubmittal3";
        QTest::newRow("ZQT1") << "ZQT1" << "rptSubmittal4";
    }
    void submittalCodesChooseTheirSheet() {
        QFETCH(QString, code);
        QFETCH(QString, report);
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // Matched with BINARY collation, as the program matches the code exactly.
        const auto r = cn.first("SELECT * FROM tblSpecMaster WHERE Submittal = ? COLLATE BINARY", {code});
        QVERIFY(r);
        QCOMPARE(textOf(*r, "Report"), report);  // compared exactly by the report choice

        QString body;
        bool anyPiece = false;
        // The sheet body is split over Spec1..Spec10. The pieces are joined with no separator, so
        // each piece must carry its own spacing.
        for (int i = 1; i <= 10; ++i) {
            const QString f = QStringLiteral("Spec%1").arg(i);
            anyPiece = anyPiece || !isNull(*r, f);
            body += textOf(*r, f);
        }
        // At least one piece must be non-null; all ten null would give an empty body.
        QVERIFY(anyPiece);
        for (const char* f : {"LastLine", "Description1", "Description2", "Description3"})
            QVERIFY2(!isNull(*r, f) && !textOf(*r, f).isEmpty(), f);

        // Every at-sign token is one of the program's placeholders, and the pieces join into words.
        const QString text = body + "\n" + textOf(*r, "LastLine");
        // Only letters between the at signs are matched. Each token found must be one of
        // kPlaceholders.
        static const QRegularExpression token("@[A-Za-z]+@");
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QString t = it.next().captured();
            QVERIFY2(kPlaceholders.contains(t), qPrintable(t));
        }
        // Punctuation directly followed by a letter or @, such as "psig.The", shows a piece that
        // ended without its trailing space before the next one.
        static const QRegularExpression glued("[.;:,][A-Za-z@]");
        QVERIFY2(!glued.match(body).hasMatch(), qPrintable(glued.match(body).captured()));
        // The tokens every sheet must carry, whatever its report.
        for (const char* p : {"@Qty@", "@ModelNo@", "@TankGal@", "@TankOD@", "@TankOAL@", "@WkPressure@", "@Rep@"})
            QVERIFY2(text.contains(p), p);
        // Package sheets describe pump and make-up capacity; the other sheets describe a
        // connection instead.
        if (report == "rptSubmittal3") {
            QVERIFY(text.contains("@MakeUpCapacity@") && text.contains("@Hp@"));
        } else {
            QVERIFY(text.contains("@SysConn@"));
            // The second sheet must lack @Precharge@ and every other non-package sheet must have
            // it.
            QCOMPARE(text.contains("@Precharge@"), report != "rptSubmittal2");  // plain steel has none
        }
        // Description fields are shown as they are, so they must hold no placeholder.
        for (const char* f : {"Description1", "Description2", "Description3"})
            QVERIFY(!textOf(*r, f).contains('@'));
    }

    // Checks that every model's foreign keys resolve and that every drawing file exists, is a
    // valid SVG and matches its stored size.
    void everyKeyResolvesAndEveryDrawingLoads() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // Keys compared exactly: the drawing key also names a file on a case-sensitive file system.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblModelMaster m WHERE NOT EXISTS (SELECT 1 FROM "
                           "tblTankDrawMaster d WHERE d.TankDraw = m.TankDraw COLLATE BINARY)")
                     .toInt(),
                 0);
        // A submittal code with no tblSpecMaster row would leave the model without a sheet.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblModelMaster m WHERE NOT EXISTS (SELECT 1 FROM "
                           "tblSpecMaster s WHERE s.Submittal = m.Submittal COLLATE BINARY)")
                     .toInt(),
                 0);
        // Each model's App must name a row in tblAppMaster, compared exactly.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblModelMaster m WHERE NOT EXISTS (SELECT 1 FROM "
                           "tblAppMaster a WHERE a.App = m.App COLLATE BINARY)")
                     .toInt(),
                 0);
        // Five applications: EXP, THM, HYD, ZQT and GMP, as used across these tests.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblAppMaster").toInt(), 5);

        // The keys listed below are required; other drawings may exist but must load too.
        const auto drawings = cn.rows("SELECT * FROM tblTankDrawMaster");
        QSet<QString> keys;
        for (const auto& d : drawings) keys.insert(textOf(d, "TankDraw"));
        for (const char* k : {"VertTank", "VertTankStand", "HorzTank", "HorzTankStand", "ZQTTank", "GMP1", "GMP2",
                              "GMP3", "GMP4"})
            QVERIFY2(keys.contains(k), k);
        for (const auto& d : drawings) {
            const QString key = textOf(d, "TankDraw");
            // The drawing path is the program folder's Drawings directory plus key and Ext from
            // the row.
            const QString file = platform::programFolder() + "/Drawings/" + key + "." + textOf(d, "Ext");
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QSvgRenderer svg(file);
            QVERIFY2(svg.isValid(), qPrintable(file));
            const QRectF box = svg.viewBoxF();
            // The SVG view box must equal the stored X and Y exactly.
            QCOMPARE(box.width(), numberOf(d, "X"));
            QCOMPARE(box.height(), numberOf(d, "Y"));
            QImageReader reader(file);
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            // The rendered image must keep the stored aspect ratio. The check cross-multiplies
            // rather than divides: X=400, Y=300 and an 800x600 image give 800x300 = 600x400.
            QCOMPARE(image.width() * numberOf(d, "Y"), image.height() * numberOf(d, "X"));
        }
    }

    // Checks each model row for complete fields, consistent volumes, a usable connection size and
    // weights that rise with volume within a class.
    void modelsArePhysicallySound() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // The order puts each class's models in rising volume, so lastOfClass always holds the
        // previous model of the same class.
        const auto models = cn.rows("SELECT * FROM tblModelMaster ORDER BY Class, TankVolume, ShipWeight");
        QVERIFY(models.size() > 150);
        QSet<QString> sixteenths;
        for (const auto& f : cn.rows("SELECT DecimalValue FROM tblFractionConversion"))
            sixteenths.insert(QString::number(numberOf(f, "DecimalValue"), 'g', 15));
        QMap<QString, QPair<double, double>> lastOfClass;  // volume, weight
        for (const auto& m : models) {
            const QString name = textOf(m, "ModelDscrptn");
            for (const QString& f : kModelFields) QVERIFY2(!isNull(m, f), qPrintable(name + " " + f));
            const double vol = numberOf(m, "TankVolume"), acc = numberOf(m, "AcceptanceVolume");
            // A tank cannot accept more than it holds; zero acceptance is allowed here, with the
            // non-package rule below tightening it.
            QVERIFY2(vol > 0 && acc >= 0 && acc <= vol, qPrintable(name));
            // The search writes the minimum back as text and compares with "=": it must come back exact.
            for (double v : {vol, acc}) QCOMPARE(QString::number(v, 'g', 15).toDouble(), v);
            if (textOf(m, "App") != "GMP") {
                // The cylinder bounded by TankOD and OAL, in gallons (231 cubic inches each), must
                // be at least the rated volume.
                const double envelope = M_PI / 4 * std::pow(numberOf(m, "TankOD"), 2) * numberOf(m, "OAL") / 231.0;
                QVERIFY2(envelope >= vol, qPrintable(name));
                QVERIFY2(acc > 0, qPrintable(name));
            } else {
                // Packages carry a pressure range and a pump instead of a shell that must hold the
                // volume.
                QVERIFY(numberOf(m, "MinSysPressure") < numberOf(m, "TankWkPressure"));
                QVERIFY(numberOf(m, "MakeUpCapacity") > 0 && numberOf(m, "PumpHp") > 0);
            }
            const double conn = numberOf(m, "TankSysConn");
            const double frac = conn - std::floor(conn);
            // A connection of 1.25 leaves 0.25, which must be one of the sixteenths in
            // tblFractionConversion.
            QVERIFY2(frac == 0 || sixteenths.contains(QString::number(frac, 'g', 15)), qPrintable(name));
            QVERIFY(textOf(m, "SysConnStd").contains('"'));
            QVERIFY(numberOf(m, "MaxTemp") > 0 && numberOf(m, "TankWkPressure") > 0);
            const QString cls = textOf(m, "Class");
            // Weight must rise strictly only when volume rises. Models of equal volume are not
            // compared with each other.
            if (lastOfClass.contains(cls) && vol > lastOfClass[cls].first)
                QVERIFY2(numberOf(m, "ShipWeight") > lastOfClass[cls].second, qPrintable(name));
            lastOfClass[cls] = {vol, numberOf(m, "ShipWeight")};
        }
        // The search lists every model of the minimal volume: the catalog holds such ties.
        const auto ties = cn.rows("SELECT ModelDscrptn FROM tblModelMaster WHERE Class = 'RME' AND AcceptanceVolume = "
                                  "(SELECT AcceptanceVolume FROM tblModelMaster WHERE ModelDscrptn = 'RME 800')");
        // RME 800 shares its acceptance volume with exactly one other RME model.
        QCOMPARE(ties.size(), 2);
        // Both approval flags must appear as Y and as N somewhere, so each branch of their display
        // has data.
        for (const char* f : {"NSF", "IAPMO"}) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM tblModelMaster WHERE %1 = ? COLLATE BINARY").arg(f);
            QVERIFY(cn.scalar(sql, {"Y"}).toInt() > 0);
            QVERIFY(cn.scalar(sql, {"N"}).toInt() > 0);
        }
    }

    // Checks the water expansion table: one lookup against a known value, then the shape of every
    // row.
    void expansionOfWater() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // 40 to 200 F must come within 1% of 0.0383.
        QVERIFY(qAbs(waterExpansion(cn, 40, 200) / 0.0383 - 1) < 0.01);
        QVERIFY(cn.scalar("SELECT MAX(SOTMax) FROM tblExpFactor").toDouble() >= 250);
        const QStringList columns = {"40", "45", "50", "55", "60", "65", "70", "75", "80", "85", "90", "95", "100"};
        const auto rows = cn.rows("SELECT * FROM tblExpFactor ORDER BY SOTMax");
        // Starting at 35 forces the first row to be 40, and each next row must be exactly 5
        // higher.
        double prevTemp = 35;
        // Zeros let the first positive cell of each column pass the rising check.
        QList<double> prevRow(columns.size(), 0.0);
        for (const auto& r : rows) {
            const double t = numberOf(r, "SOTMax");
            QCOMPARE(t, prevTemp + 5);  // 5 degree steps, no gaps
            prevTemp = t;
            for (int c = 0; c < columns.size(); ++c) {
                QVERIFY(!isNull(r, columns[c]));
                const double e = numberOf(r, columns[c]);
                // When the water never rises above its fill temperature there is no expansion. For
                // the row at 50, columns 50 through 100 must be 0.
                if (t <= columns[c].toDouble()) {
                    QCOMPARE(e, 0.0);
                    continue;
                }
                // Within a column, expansion must grow strictly with the maximum temperature.
                QVERIFY2(e > 0 && e > prevRow[c], qPrintable(QString("%1/%2").arg(t).arg(columns[c])));
                // Across a row, a warmer fill gives less expansion, but only against a neighbour
                // column that is itself above zero.
                if (c > 0 && t > columns[c - 1].toDouble()) QVERIFY(e < numberOf(r, columns[c - 1]));
                prevRow[c] = e;
            }
        }
    }

    // Checks the shock pressure factor table's keys, its trends in both directions and, for the
    // 200 row, its fit to pressureFormula.
    void shockPressureFactor() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        const QStringList columns = {"20", "30", "40", "50", "60", "70", "80", "90", "100", "110"};
        QMap<int, QList<double>> table;
        for (const auto& r : cn.rows("SELECT * FROM tblPressureFactor ORDER BY SOPMax")) {
            QList<double> cells;
            for (const QString& c : columns) cells << numberOf(r, c);
            // Rows are keyed by shock pressure. The keys are checked at once, so table[shock - 10]
            // below always exists.
            table[int(numberOf(r, "SOPMax"))] = cells;
        }
        QCOMPARE(table.keys(), (QList<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
        for (int shock : table.keys()) {
            for (int c = 0; c < columns.size(); ++c) {
                const int stat = columns[c].toInt();
                if (stat > shock) continue;  // static above shock never gets past the input checks
                const double p = table[shock][c];
                QVERIFY2(p > 0, qPrintable(QString("%1/%2").arg(shock).arg(stat)));
                // Against the lower static column in the same row.
                if (c > 0) QVERIFY(p < table[shock][c - 1]);             // falls with the static pressure
                // Against the same column one shock row down.
                if (shock > 100) QVERIFY(p > table[shock - 10][c]);      // rises with the shock pressure
                if (shock == 200) QVERIFY(qAbs(p / pressureFormula(shock, stat) - 1) < 0.02);
            }
        }
    }

    // Covers both schedules and copper, at the smallest and largest sizes shipped.
    void pipeSizes_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<double>("id");
        QTest::newRow("2 sch 40") << "2\" Sch 40" << "DN50 Sch 40" << "40" << 2.067;
        QTest::newRow("1/2 sch 40") << "1/2\" Sch 40" << "DN15 Sch 40" << "40" << 0.622;
        QTest::newRow("12 sch 40") << "12\" Sch 40" << "DN300 Sch 40" << "40" << 11.938;
        QTest::newRow("1 sch 80") << "1\" Sch 80" << "DN25 Sch 80" << "80" << 0.957;
        QTest::newRow("12 sch 80") << "12\" Sch 80" << "DN300 Sch 80" << "80" << 11.374;
        QTest::newRow("3/4 copper") << "3/4\" Type L" << "DN20 Type L" << "Cu" << 0.785;
        QTest::newRow("4 copper") << "4\" Type L" << "DN100 Type L" << "Cu" << 3.905;
    }
    void pipeSizes() {
        QFETCH(QString, label);
        QFETCH(QString, metric);
        QFETCH(QString, schedule);
        QFETCH(double, id);
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        const auto r = cn.first("SELECT * FROM tblPipeMaster WHERE PipeIndex = ?", {label});
        QVERIFY(r);
        QCOMPARE(textOf(*r, "MetricIndex"), metric);
        QCOMPARE(textOf(*r, "Schedule"), schedule);
        // Compared exactly, as stored inside diameters in inches.
        QCOMPARE(numberOf(*r, "ID"), id);
        // Labels find one row either way; TransArea x 0.0043 is gallons per foot.
        QCOMPARE(cn.rows("SELECT * FROM tblPipeMaster WHERE MetricIndex = ?", {metric}).size(), 1);
        // The expression yields 1 only when both label columns are unique over the whole table.
        QCOMPARE(cn.scalar("SELECT COUNT(DISTINCT PipeIndex) = COUNT(*) AND COUNT(DISTINCT MetricIndex) = COUNT(*) "
                           "FROM tblPipeMaster")
                     .toInt(),
                 1);
        const double gallonsPerFoot = numberOf(*r, "TransArea") * 0.0043;
        // For 2 in Sch 40, pi/4 x 2.067 x 2.067 x 12 / 231 is about 0.174 gallons per foot;
        // TransArea x 0.0043 must land within 1%.
        QVERIFY(qAbs(gallonsPerFoot / (M_PI / 4 * id * id * 12 / 231) - 1) < 0.01);
        // The doubled quote is a literal apostrophe in SQL, so this counts labels holding one;
        // inch marks must use a double quote.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblPipeMaster WHERE PipeIndex LIKE '%''%'").toInt(), 0);
    }

    // HOME and CAN are non-numeric codes that map to representatives of the same name.
    void representativesByZipCode_data() {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("repId");
        QTest::addColumn<bool>("repRow");
        QTest::newRow("HOME") << "HOME" << "HOME" << true;
        QTest::newRow("CAN") << "CAN" << "CAN" << true;
        QTest::newRow("Chicago") << "60601" << "R20" << true;
        QTest::newRow("Boston") << "02110" << "R01" << true;
        QTest::newRow("San Francisco") << "94103" << "R32" << true;
        // The code is listed, but R37 has no tblRepMaster row, so the join finds nothing.
        QTest::newRow("rep gone") << "99501" << "R37" << false;
        // No row gives an invalid QVariant, whose text is empty.
        QTest::newRow("not listed") << "99999" << "" << false;
    }
    void representativesByZipCode() {
        QFETCH(QString, zip);
        QFETCH(QString, repId);
        QFETCH(bool, repRow);
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        QCOMPARE(cn.scalar("SELECT RepID FROM tblPostalCodes WHERE PostalCode = ?", {zip}).toString(), repId);
        const auto joined = cn.first(
            "SELECT * FROM tblPostalCodes INNER JOIN tblRepMaster ON tblPostalCodes.RepID = tblRepMaster.RepID "
            "WHERE tblPostalCodes.PostalCode = ?",
            {zip});
        // The join yields a row only when the representative exists.
        QCOMPARE(bool(joined), repRow);
        if (joined)
            for (const char* f : {"CompanyName", "Address1", "City", "State", "PhoneNo", "FAXNo"})
                QVERIFY2(!textOf(*joined, f).isEmpty(), f);
    }

    // Checks that the representatives table is big enough, uses only 555-01xx phone numbers and
    // links to postal codes as expected.
    void representativesAreInvented() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        const auto reps = cn.rows("SELECT * FROM tblRepMaster");
        QVERIFY(reps.size() >= 30);
        // Every phone and fax number must be in the 555-0100 to 555-0199 block, in exactly this
        // layout.
        static const QRegularExpression phone(R"(^\(\d{3}\) 555-01\d\d$)");
        for (const auto& r : reps)
            for (const char* f : {"PhoneNo", "FAXNo"})
                QVERIFY2(phone.match(textOf(r, f)).hasMatch(), qPrintable(textOf(r, f)));
        // Exactly one listed code points at a representative who is not there.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblPostalCodes p WHERE NOT EXISTS "
                           "(SELECT 1 FROM tblRepMaster r WHERE r.RepID = p.RepID)")
                     .toInt(),
                 1);
        // Every representative is reachable from at least one postal code.
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblRepMaster r WHERE NOT EXISTS "
                           "(SELECT 1 FROM tblPostalCodes p WHERE p.RepID = r.RepID)")
                     .toInt(),
                 0);
    }

    // A common job of each application, sized as the program sizes it, finds one to three tanks
    // in every series; a very large one finds none.
    void commonJobsFindTanks_data() {
        // Each row lists the series a job of that application is sized against.
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QString>("job");
        QTest::newRow("expansion") << QStringList{"R", "RE", "RM", "RME", "RMEB", "RVE", "RWE"} << "EXP";
        QTest::newRow("thermal") << QStringList{"V", "VQ", "VQE", "VVE"} << "THM";
        QTest::newRow("hydropneumatic") << QStringList{"KQ", "KQE", "KQV"} << "HYD";
        // Conversion leaves out RE.
        QTest::newRow("conversion") << QStringList{"R", "RM", "RME", "RMEB", "RVE", "RWE"} << "CONVERT";
    }
    void commonJobsFindTanks() {
        QFETCH(QStringList, series);
        QFETCH(QString, job);
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        const double pa = 14.7;
        for (const QString& s : series) {
            double acc = 0, vol = 0;
            if (job == "EXP") {  // 500 gal of water filled at 50 F, run to 200 F, 12 to 30 psig
                const double e = waterExpansion(cn, 50, 200);
                // RE uses a different acceptance factor. At 12 to 30 psig with pa 14.7 it is
                // 0.2217, against 0.4027 for the others.
                const double af = s == "RE" ? pa / (pa + 12) - pa / (pa + 30) : 1 - (pa + 12) / (pa + 30);
                acc = 500 * e;
                vol = acc / af;
            } else if (job == "THM") {  // 80 gal water heater, 50 to 140 F, 50 to 125 psig
                acc = 80 * waterExpansion(cn, 50, 140);
                // 1 - 64.7/139.7 gives a factor of about 0.537.
                vol = acc / (1 - (pa + 50) / (pa + 125));
            } else if (job == "HYD") {  // 30 gal drawdown, pump 40 / 60 psig
                acc = 30;
                // 1 - 54.7/74.7 is about 0.268, so about 112 gallons in all.
                vol = 30 / (1 - (pa + 40) / (pa + 60));
            } else {  // 100 gal plain steel tank filled at 12 psig
                acc = 0;
                // Zero acceptance always passes the search's first condition. The volume is
                // round(55.06) = 55 gallons.
                vol = std::round(pa / (pa + 12) * 100);
            }
            // Up to three tanks must find a model in each listed series.
            const int q = firstQuantity(cn, s, acc, vol, 3);
            QVERIFY2(q >= 1 && q <= 3, qPrintable(QString("%1: %2 / %3 gal").arg(s).arg(acc).arg(vol)));
            // 30000 gallons, even across six tanks, must find nothing.
            QCOMPARE(firstQuantity(cn, s, 30000, 30000, 6), 0);
        }
    }

    // From a small booster line to a long main, all with the same pressures.
    void commonShockJobsFindTanks_data() {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("flow");
        QTest::newRow("2 in booster") << "2\" Sch 40" << 100.0 << 40.0;
        QTest::newRow("4 in riser") << "4\" Sch 40" << 300.0 << 250.0;
        QTest::newRow("8 in main") << "8\" Sch 40" << 1200.0 << 1200.0;
    }
    void commonShockJobsFindTanks() {
        QFETCH(QString, pipe);
        QFETCH(double, length);
        QFETCH(double, flow);
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // Flow 40, static 60, shock 150 psig: the table cell (150, 60) and the sizing of the program.
        const double pa = 14.7, pf = 40, ps = 60;
        // The brackets quote the numeric column name; this reads the cell for static 60 at shock
        // 150.
        const double p1 = cn.scalar("SELECT [60] FROM tblPressureFactor WHERE SOPMax = ?", {150}).toDouble();
        const double d = cn.scalar("SELECT ID FROM tblPipeMaster WHERE PipeIndex = ?", {pipe}).toDouble();
        QVERIFY(p1 > 0 && d > 0);
        // For 2 in Sch 40 at 40 gpm, 0.409 x 40 / 2.067² is about 3.83.
        const double v = 0.409 * flow / (d * d);
        const double ke = v * v * (d / 2) * (d / 2) * 22.0 / 7.0 / 144;
        // x is the energy over the pressure factor, scaled by 7.48.
        const double x = length * ke / p1 * 7.48;
        // The divisor is 1 - (36 + 14.7) / (60 + 14.7), about 0.321.
        const double y = x / (1 - (0.9 * pf + pa) / (ps + pa));
        bool found = false;
        // Stops at the first count from 1 to 3 that finds an arrestor.
        for (int q = 1; q <= 3 && !found; ++q) found = zqtMinimumFor(cn, q, y, d).has_value();
        QVERIFY2(found, qPrintable(QString("%1 gal").arg(y)));
        // 5000 gallons must find nothing at any count up to 6.
        for (int q = 1; q <= 6; ++q) QVERIFY(!zqtMinimumFor(cn, q, 5000, d));
    }

    void packagesCoverThePressureRange() {
        TestFixture fx(false);
        Connection cn(dbConnection("Sys"));
        // The package window offers 10 to 70 psi "depending on model".
        QCOMPARE(cn.scalar("SELECT MIN(MinSysPressure) FROM tblModelMaster WHERE App = 'GMP'").toDouble(), 10.0);
        QCOMPARE(cn.scalar("SELECT MAX(TankWkPressure) FROM tblModelMaster WHERE App = 'GMP'").toDouble(), 70.0);
        // Each package class has a model whose range covers 35 psi, near the middle of the 10 to
        // 70 span.
        for (const char* cls : {"GMP", "GMPJ", "GMPV", "HMU"})
            QVERIFY(cn.scalar("SELECT COUNT(*) FROM tblModelMaster WHERE Class = ? AND MinSysPressure <= 35 AND "
                              "TankWkPressure >= 35",
                              {QString(cls)})
                        .toInt() > 0);
    }
};

BRONTAVIK_TEST_MAIN(CatalogTest)
#include "catalog_test.moc"
