// Hostile typing in every numeric entry box of every window. A fixed-seed set of 10,000
// strings (empty, huge digit runs, signs, separators, exponents, NaN and infinity, other
// scripts' digits, control characters, quotes, SQL, very long texts) goes through the
// window-free checks and conversions behind the boxes. Each registered window is opened in
// the layouts that show different boxes, and every box that takes a number gets the fixed
// strings and a spread of the random ones (all of them with BRONTAVIK_ALL_HOSTILE=1), typed
// or set, then left with Tab so its leave check runs. A sample is then stored through the
// window's own save or Next (dialogs: OK). Nothing may crash, no error window may appear
// (messages about bad input are expected), and no column of the user file that holds
// numbers may end up holding anything else.
//
// Boxes are found from the windows themselves: every editable line box a loaded window
// shows counts as numeric unless it is listed below as taking free text, so a new window
// or a new box is covered without a change here.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "jobs/tanknumbering.h"
#include "jobs/usersetuprules.h"
#include "platform/error.h"
#include "platform/connection.h"
#include "platform/ui/form.h"
#include "platform/vbnumbers.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/validation.h"
#include "sizing/estimates.h"
#include "sizing/jobconditionszqtrules.h"
#include "sizing/metriccalcrules.h"
#include "sizing/metricentryrules.h"
#include "sizing/ui/frmmetric.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QTimer>
#include <cmath>
#include <functional>

using platform::Form;
using platform::Forms;

namespace {

// ---- the strings -------------------------------------------------------------------------

QStringList fixedHostileStrings() {
    QStringList s = {
        "",
        " ",
        "0",
        "-0",
        "+0",
        "00000",
        "1",
        "-1",
        "+1",
        "--1",
        "+-1",
        "1-",
        "1+",
        "12.5",
        "1..5",
        ".5",
        "5.",
        ".",
        "-",
        "+",
        ",",
        "1,000",
        "1,000,000.25",
        "1,00",
        ",1",
        "1,,0",
        "1.000,5",
        "1 000",
        "1e3",
        "1E3",
        "1e",
        "e3",
        "1e-3",
        "1e+3",
        "1e308",
        "1e309",
        "-1e309",
        "1e-400",
        "2.2e-308",
        "4.9e-324",
        "1.7976931348623157e308",
        "-1.7976931348623157e308",
        "9007199254740993",
        "NaN",
        "nan",
        "-nan",
        "Inf",
        "inf",
        "-inf",
        "+inf",
        "Infinity",
        "-Infinity",
        "0x1F",
        "0b101",
        "1_000",
        "1e3e3",
        "1.5.5",
        "١٢٣",
        "-١٢٣",
        "۱۲۳٫۵",
        "１２３",
        "－１２３．５",
        "1\u00A0000",
        "½",
        "²",
        "Ⅻ",
        "\t1",
        "1\n",
        "\r\n",
        "\x01",
        "\x7f",
        "1\x1b",
        QString(QChar(0)) + "1",
        "1" + QString(QChar(0)),
        "'",
        "''",
        "\"",
        "1'",
        "1\"",
        "1'); DROP TABLE tblJobData;--",
        "'; DELETE FROM tblUser; --",
        "1; DROP TABLE tblUser",
        "1 OR 1=1",
        "%",
        "_",
        "\\",
        "*",
        "?",
        "99999999999999999999999",
        "2147483648",
        "-2147483649",
        "32768",
        "-32769",
        "1.0000000000000000000001",
        "\u200B1",
        "1\u200E",
        "\uFEFF1",
        "\U0001F600",
        "12345678901234567890.12345678901234567890",
    };
    s << QString(400, '9') << QString(5000, '9') << "0." + QString(500, '0') + "1"
      << "-" + QString(310, '9') << QString(40000, '1') << "1" + QString(32767, '0') << QString(2000, '\'')
      << QString(3000, ',') << QString(1000, '-') + "1" << QString(QChar(0xD800)) + "1";  // a lone surrogate
    return s;
}

// The fixed strings, then random ones put together from hostile pieces, 10,000 in all.
const QStringList& hostileStrings() {
    static const QStringList all = [] {
        QStringList out = fixedHostileStrings();
        const QStringList pieces = {
            "0",        "1",      "7",
            "9",        "12",     "250",
            "14.7",     "999999", "-",
            "+",        ".",      ",",
            " ",        "e",      "E",
            "e-",       "e+",     "308",
            "400",      "NaN",    "inf",
            "Infinity", "١",      "٥",
            "٫",        "۹",      "１",
            "９",       "．",     "\t",
            "\n",       "\x01",   "\x1f",
            "\x7f",     "'",      "\"",
            ";",        "--",     "DROP TABLE tblJobData",
            ")",        "(",      "%",
            "\u00A0",   "x",      "0x",
            "\u2212",   "₂",      "①",
        };
        QRandomGenerator rng(271213);
        while (out.size() < 10000) {
            const int n = int(rng.bounded(1, 12));
            QString s;
            for (int i = 0; i < n; ++i) s += pieces[int(rng.bounded(qsizetype(pieces.size())))];
            if (rng.bounded(50) == 0) s = s.repeated(int(rng.bounded(20, 400)));
            out << s;
        }
        return out;
    }();
    return all;
}

// What goes through the windows themselves. A line box lays its text out at every change,
// which under the sanitizers costs about a millisecond, so by default each box gets every
// fixed string and an even spread of the random ones; BRONTAVIK_ALL_HOSTILE=1 sends all
// 10,000 through every box (some minutes). The window-free checks behind the boxes get all
// of them in every run (checksTakeEveryString).
QStringList typedInWindows() {
    const QStringList& all = hostileStrings();
    if (qEnvironmentVariableIntValue("BRONTAVIK_ALL_HOSTILE") == 1) return all;
    const qsizetype fixed = fixedHostileStrings().size();
    QStringList out = all.mid(0, fixed);
    for (qsizetype i = fixed; i < all.size(); i += 150) out << all[i];
    return out;
}

// ---- which boxes take numbers ------------------------------------------------------------

// Boxes that take free text (names, codes, dates, pipe size labels, paths): every other
// editable line box counts as numeric.
bool takesFreeText(const QString& window, const QString& box) {
    static const QStringList anywhere = {
        "txtJobID",       "txtEng",       "txtCont",
        "txtContractor",  "txtEngineer",  "txtDate1",
        "txtDate2",       "txtInput",     "txtPostalCode",
        "txtCompanyName", "txtAddress1",  "txtAddress2",
        "txtPhoneNo",     "txtFAXNo",     "txtPath",
        "txtDrawing",     "txtModelNo",   "PipeIndex",
        "PipeIndexCom",   "txtPipeIndex", "txtPipeSizeItemized",
    };
    if (anywhere.contains(box)) return true;
    if (box.startsWith(QLatin1String("cmboCriteria"))) return true;  // the job search's comparisons
    if (window == QLatin1String("frmUnitTagData")) return true;      // tag prefixes and suffixes
    if (window == QLatin1String("frmBrowser")) return true;          // the address
    if (window == QLatin1String("frmCalcExpTSF") && box == QLatin1String("cmboFixtureItem")) return true;
    return false;
}

QList<QLineEdit*> numericBoxes(Form& f) {
    QList<QLineEdit*> out;
    for (QLineEdit* e : f.body()->findChildren<QLineEdit*>()) {
        QWidget* named = e;
        if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()); combo && combo->lineEdit() == e) named = combo;
        if (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
        if (takesFreeText(f.objectName(), named->objectName())) continue;
        out << e;
    }
    return out;
}

QString nameOf(QLineEdit* e) {
    if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()); combo && combo->lineEdit() == e)
        return combo->objectName();
    return e->objectName();
}

// ---- the windows in their layouts --------------------------------------------------------

void newTankOf(const QString& jobId, const QString& tankClass) {
    {
        platform::Connection cn(dbConnection("User"));
        cn.exec("INSERT OR IGNORE INTO tblJobHeader (JobID, DateCreated) VALUES (?, '2024-01-01T00:00:00')", {jobId});
    }
    noteNewJobHeader(jobId);
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::JobID.write(jobId);
    ctx::TankID.write("");
    ctx::TankClass.write(tankClass);
    ctx::TankType.write(tankClass);
}

struct Opening {
    QString window;
    QString name;
    std::function<void(TestFixture&)> prepare;
    std::function<void(Form&)> open;
    // Entries that let the window's save or Next go through, so the box under test is the
    // only doubtful one.
    QList<QPair<QString, QString>> goodEntries;
};

void show(Form& f) {
    f.Show();
}

std::function<void(Form&)> estimateMode(const char* key) {
    return [key](Form& f) {
        f.Show();
        if (auto* mode = f.findChild<QAction*>(key)) mode->trigger();
    };
}

QList<Opening> knownOpenings() {
    const auto task = [](const QString& tankClass) {
        return [tankClass](TestFixture&) { newTankOf("J1", tankClass); };
    };
    const QList<QPair<QString, QString>> conditions = {{"txtTotSysFluid", "500"}, {"txtSOTMin", "50"},
                                                       {"txtSOTMax", "180"},      {"txtSOPMin", "12"},
                                                       {"txtSOPMax", "30"},       {"txtAtmPressure", "14.7"}};
    return {
        {"frmJobConditions", "expansion", task(AppNameExpansion()), show, conditions},
        {"frmJobConditions", "thermal", task(AppNameThermal()), show, conditions},
        {"frmJobConditions", "hydropneumatic", task(AppNameHydro()), show, conditions},
        {"frmJobConditions", "design",
         [](TestFixture&) {
             newTankOf("J1", "");
             ctx::TankClass.remove();
         },
         show, conditions},
        {"frmJobConditionsZQT",
         "new tank",
         task(AppNameShock()),
         show,
         {{"PipeIndex", "2\" Sch 40"},
          {"PipeLength", "100"},
          {"FlowRate", "50"},
          {"FlowPressure", "40"},
          {"StaticPressure", "60"},
          {"ShockPressure", "150"}}},
        {"frmConvertSteel",
         "new conversion",
         [](TestFixture&) { ctx::Mode.write(ctx::TaskMode::New); },
         show,
         {{"txtTotSysFluid", "100"}, {"txtAtmPressure", "14.7"}, {"txtSOPMin", "12"}}},
        {"frmGMPSelect",
         "new package",
         [](TestFixture&) { newTankOf("J1", AppNameGlycol()); },
         show,
         {{"txtModelNo", "GMPJ 100-70"}, {"txtQty", "1"}, {"txtSysPressure", "35"}}},
        {"frmUserInput", "user setup", [](TestFixture&) {}, show, {{"txtDefaultPSIa", "14.7"}}},
        {"frmCalcExpTSF", "building", task(AppNameExpansion()), estimateMode("bttnBldg"), {}},
        {"frmCalcExpTSF", "boiler", task(AppNameExpansion()), estimateMode("bttnBoiler"), {}},
        {"frmCalcExpTSF", "chiller", task(AppNameExpansion()), estimateMode("bttnChiller"), {}},
        {"frmCalcExpTSF", "components", task(AppNameExpansion()), estimateMode("bttnComponent"), {}},
        {"frmCalcExpTSF", "itemized", task(AppNameExpansion()), estimateMode("bttnDetail"), {}},
        {"frmMetricCalc",
         "itemized",
         task(AppNameExpansion()),
         [](Form&) { shell::runCommand("OpenMetricCalc", "frmCalcExpTSF-bttnDetail"); },
         {}},
        {"frmMetricCalc",
         "thermal",
         task(AppNameThermal()),
         [](Form&) { shell::runCommand("OpenMetricCalc", "frmcalcThmTSF"); },
         {}},
        {"frmMetric", "job conditions", [](TestFixture&) {}, show, {}},
        {"frmMetric",
         "steel conversion",
         [](TestFixture&) {},
         [](Form&) { Forms::get<frmMetric>().openFor(sizing::MetricTarget::SteelConversion); },
         {}},
    };
}

// The known layouts, and every other registered window opened plainly on a new tank.
QList<Opening> openings() {
    QList<Opening> out = knownOpenings();
    QStringList known;
    for (const Opening& o : out) known << o.window;
    for (const QString& name : Forms::registeredNames()) {
        if (known.contains(name)) continue;
        out.append({name,
                    "as opened",
                    [](TestFixture& fx) {
                        platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
                        if (cn.first("SELECT TankID FROM tblJobData WHERE TankID = 'J1.1'")) return;
                        testdata::addExampleSeries(fx);
                        testdata::addTank(fx, "J1.1",
                                          {{"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 21}});
                        ctx::Mode.write(ctx::TaskMode::New);
                        ctx::JobID.write("J1");
                        ctx::TankID.write("J1.1");
                        ctx::TankClass.write(AppNameExpansion());
                        ctx::TankType.write(AppNameExpansion());
                    },
                    [](Form& f) {
                        f.Load();
                        for (QTimer* t : f.findChildren<QTimer*>()) t->stop();
                        f.Show();
                        for (QTimer* t : f.findChildren<QTimer*>()) t->stop();
                    },
                    {}});
    }
    return out;
}

// ---- typing and leaving -------------------------------------------------------------------

// The control that takes the focus and the keys: the box, or the editable list it edits.
QWidget* keyTarget(QLineEdit* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box) return combo;
    return box;
}

bool focusOn(QLineEdit* box) {
    QWidget* target = keyTarget(box);
    if (QApplication::focusWidget() == target || QApplication::focusWidget() == box) return true;
    box->window()->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == target || QApplication::focusWidget() == box;
}

// Types the text key by key, as a keyboard or an input method would, whatever its script:
// printable ASCII with its key, anything else as the text of an unnamed key.
void typeText(const QString& text) {
    for (const QChar c : text) {
        const bool plain = c.unicode() > 0x20 && c.unicode() < 0x7f;
        const auto key = plain ? Qt::Key(QTest::asciiToKey(char(c.unicode()))) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
    }
}

// Puts the text into the box and leaves it with Tab: typed key by key when it is short (a
// long text costs a key event per character under the sanitizers), else set as a paste would.
bool enterAndLeave(QLineEdit* box, const QString& text, bool typed) {
    if (!focusOn(box)) return false;
    if (typed && text.size() <= 40) {
        box->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        typeText(text);
    } else {
        box->setText(text);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return true;
}

// The user file's columns declared to hold numbers, each with every value that is not a
// finite number of SQLite's own number types.
QStringList nonNumbersStored(const QString& userDb) {
    QStringList out;
    platform::Connection cn(platform::DbDescription{userDb, false, {}});
    for (const QSqlRecord& t : cn.rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const QString table = t.value(0).toString();
        for (const QSqlRecord& c :
             cn.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table))) {
            const QString type = c.value(1).toString().toUpper();
            if (!(type.contains("INT") || type.contains("REAL") || type.contains("DOUB") || type.contains("NUM") ||
                  type.contains("FLOA")))
                continue;
            const QString column = c.value(0).toString();
            const QString sql = QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM \"%2\"").arg(column, table);
            for (const QSqlRecord& v : cn.rows(sql)) {
                const QString kind = v.value(0).toString();
                const bool number = kind == "integer" || kind == "real";
                if (kind == "null") continue;
                if (!number || !std::isfinite(v.value(1).toDouble()))
                    out << QStringLiteral("%1.%2 holds %3 '%4'")
                               .arg(table, column, kind, v.value(1).toString().left(60));
            }
        }
    }
    return out;
}

// The window's save: its toolbar's Save, else its Next, else its OK.
bool pressSave(Form& f) {
    if (auto* a = f.findChild<QAction*>("bttnSave"); a && a->isEnabled()) {
        a->trigger();
        return true;
    }
    for (const char* name : {"cmdNext", "cmdOK", "cmdSave"}) {
        auto* b = f.findChild<QAbstractButton*>(name);
        if (b && b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
            return true;
        }
    }
    return false;
}

// A sample to store: the edge cases the number parser reads (they pass the checks and
// reach the save), a spread of other strings it reads, and one it refuses.
QStringList storedSample() {
    QStringList read, refused;
    for (const QString& s : hostileStrings()) {
        if (s.size() > 300) continue;
        (platform::parseNumber(s) ? read : refused) << s;
    }
    QStringList out = {"1e308", "-0", "1,000", "4.9e-324", ""};
    for (int i = 1; i <= 2; ++i) out << read[i * read.size() / 3];
    out << refused[refused.size() / 2];
    out.removeDuplicates();
    return out;
}

Form* openFresh(TestFixture& fx, const Opening& o) {
    Forms::unloadAll();
    walk::settle();
    o.prepare(fx);
    Form* f = Forms::byName(o.window);
    if (!f) return nullptr;
    o.open(*f);
    walk::settle();
    return f->isLoaded() ? f : nullptr;
}

}  // namespace

class NumericEntryTest : public QObject {
    Q_OBJECT
private slots:
    void theStringsAreFixedAndHostile() {
        const QStringList& all = hostileStrings();
        QCOMPARE(all.size(), 10000);
        QVERIFY(all.contains("1'); DROP TABLE tblJobData;--"));
        QVERIFY(all.contains(QString()));
    }

    // The checks and conversions behind the boxes, without a window: every string. A check
    // that lets a text pass, or a text a conversion or an estimate writes into a box, must
    // read back as a finite number.
    void checksTakeEveryString() {
        using namespace sizing;
        TestFixture fx(false);  // records any error window
        const auto readable = [](const QString& t) { return platform::parseNumber(t).has_value(); };
        const PipeLookup pipes = [](const QString& size) -> std::optional<PipeFigures> {
            if (size == QLatin1String("2\" Sch 40")) return PipeFigures{2.067, 0.17};
            return std::nullopt;
        };
        const ShockLookups shock{[] { return std::optional<double>(14.7); }, [](const QString&) { return 2.067; },
                                 [](double, double) { return std::optional<double>(1.5); }};
        QStringList faults;
        auto fault = [&faults](const QString& what, const QString& s) {
            if (faults.size() < 20) faults << what + " \"" + s.left(60) + "\"";
        };
        auto checkOutcome = [&](const QString& what, const QString& s, const validation::CheckOutcome& o) {
            if (o.newText && !readable(*o.newText)) fault(what + " writes " + *o.newText + " for", s);
            if (o.passed && !s.trimmed().isEmpty() && !readable(s)) fault(what + " lets pass", s);
        };
        auto estimate = [&](const QString& what, const QString& s, const EstimateOutcome& o) {
            if (o.kind == EstimateOutcome::Kind::Done && (!std::isfinite(o.gallons) || !readable(o.text)))
                fault(what + " shows " + o.text.left(40) + " for", s);
        };

        for (const QString& s : hostileStrings()) {
            checkOutcome("checkNumeric", s, validation::checkNumeric(s, true));
            checkOutcome("checkNumeric (no message)", s, validation::checkNumeric(s, false));
            checkOutcome("checkMinMax", s, validation::checkMinMax(s, 40, 240));
            checkOutcome("checkValueRange", s, validation::checkValueRange(s, "100"));
            checkOutcome("checkAtmosphericPressure", s, jobs::checkAtmosphericPressure(s));
            for (MetricQuantity q : {MetricQuantity::Pressure, MetricQuantity::Volume, MetricQuantity::Temperature,
                                     MetricQuantity::Length}) {
                checkOutcome("checkMetricEntry", s, checkMetricEntry(s, q));
                if (const auto t = metricTransferText(s, q); t && !readable(*t))
                    fault("metricTransferText writes " + *t + " for", s);
            }
            for (MetricConversion c : {MetricConversion::MetersToFeet, MetricConversion::LitersToGallons,
                                       MetricConversion::MetricTonsToTons}) {
                const validation::CheckOutcome check = checkMetricCalcEntry(s);
                checkOutcome("checkMetricCalcEntry", s, check);
                if (!check.passed || s.isEmpty()) continue;
                try {
                    if (const auto t = convertedMetricText(s, c); t && !readable(*t))
                        fault("convertedMetricText writes " + *t + " for", s);
                } catch (const platform::Error& e) {
                    fault("convertedMetricText throws " + e.description() + " for", s);
                }
            }
            ExpansionEntries building;
            building.bldgHeight = s;
            building.bldgWidth = building.bldgDepth = "100";
            building.pipeIndex = "2\" Sch 40";
            estimate("building estimate", s, estimateExpansion(building, pipes));
            ExpansionEntries chiller;
            chiller.mode = EstimateMode::Chiller;
            chiller.chillerTons = s;
            estimate("chiller estimate", s, estimateExpansion(chiller, pipes));
            ExpansionEntries components;
            components.mode = EstimateMode::Components;
            components.boilerCapacity = s;
            components.pipeIndexCom = "2\" Sch 40";
            components.pipeCapacity = components.additionalCapacity = s;
            estimate("components estimate", s, estimateExpansion(components, pipes));
            ExpansionEntries itemized;
            itemized.mode = EstimateMode::Itemized;
            itemized.rows = {{"2\" Sch 40", s, kPipeRowUnit}, {"Boiler", s, kEquipmentRowUnit}};
            estimate("itemized estimate", s, estimateExpansion(itemized, pipes));
            estimate("thermal estimate", s, estimateThermal(s, "2\" Sch 40", s, pipes));
            estimate("drawdown estimate", s, estimateDrawdown(s, s));

            for (int box = 0; box < 5; ++box) {
                ShockEntryTexts e{"2\" Sch 40", "100", "50", "40", "60", "150"};
                QString* fields[] = {&e.pipeLength, &e.flowRate, &e.flowPressure, &e.staticPressure, &e.shockPressure};
                *fields[box] = s;
                const ShockRun run = runShockSizing(e, shock);
                if (run.outcome != ShockRun::Sized) continue;
                const ShockRecord r = shockRecord(e, 14.7, run.figures);
                for (double v :
                     {r.pipeLength, r.flowRate, r.flowPressure, r.staticPressure, r.shockPressure, r.waterVelocity,
                      r.kineticEnergy, r.totalKineticEnergy, r.requiredVolume, r.requiredAcceptance})
                    if (!std::isfinite(v)) fault("the shock arrestor sizing stores a non-number for", s);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().value(0)));
    }

    // Entries near the largest number a double holds: the figures they lead to overflow.
    void overflowingEntriesAreRefused() {
        using namespace sizing;
        TestFixture fx(false);
        const EstimateOutcome drawdown = estimateDrawdown("1e308", "10");
        QCOMPARE(drawdown.kind, EstimateOutcome::Kind::Refused);
        QCOMPARE(drawdown.message->text, estimateTooLargeMessage().text);
        QCOMPARE(estimateDrawdown("1e150", "10").kind, EstimateOutcome::Kind::Done);

        bool unreadable = false;
        QVERIFY(!metricTransferText("1e308", MetricQuantity::Temperature, &unreadable));
        QVERIFY(unreadable);
        QVERIFY(!metricTransferText("-1e301", MetricQuantity::Length, &unreadable));
        QVERIFY(unreadable);
        QVERIFY(metricTransferText("1e300", MetricQuantity::Pressure, &unreadable));
        QVERIFY(!unreadable);
        for (const QString& text : {QString("1e308"), QString("-1e301")}) {
            const validation::CheckOutcome entry = checkMetricEntry(text, MetricQuantity::Temperature);
            QVERIFY(!entry.passed);
            QCOMPARE(entry.message->text, validation::notNumericMessage());
            const validation::CheckOutcome calc = checkMetricCalcEntry(text);
            QVERIFY(!calc.passed);
            QCOMPARE(calc.message->text, validation::notNumericMessage());
        }
        QVERIFY(checkMetricCalcEntry("1e300").passed);
        QVERIFY_THROWS_EXCEPTION(platform::Error, convertedMetricText("1e308", MetricConversion::MetersToFeet));
        QCOMPARE(fx.errorReports(), QStringList());
    }

    void everyNumericBoxTakesHostileInput_data() {
        QTest::addColumn<int>("index");
        const QList<Opening> all = openings();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(qPrintable(all[i].window + ", " + all[i].name)) << i;
    }
    void everyNumericBoxTakesHostileInput() {
        QFETCH(int, index);
        const Opening o = openings().at(index);
        TestFixture fx;
        Form* f = openFresh(fx, o);
        if (!f) QSKIP("the window does not stay open on its own");
        const int reportsAtOpen = fx.errorReports().size();
        const QList<QLineEdit*> boxes = numericBoxes(*f);
        if (boxes.isEmpty()) QSKIP("no numeric entry box");

        const QStringList strings = typedInWindows();
        for (QLineEdit* b : boxes) {
            const QPointer<QLineEdit> box(b);
            const QString name = nameOf(b);
            QVERIFY2(focusOn(box), qPrintable(name + " takes no focus"));
            for (int i = 0; i < strings.size(); ++i) {
                if (!box || !box->isVisible())
                    QFAIL(qPrintable(name + " went away after \"" + strings.value(i - 1).left(40) + "\""));
                if (!enterAndLeave(box, strings[i], i % 10 == 0))
                    QFAIL(
                        qPrintable(name + " lost the focus for good after \"" + strings.value(i - 1).left(40) + "\""));
                if (fx.errorReports().size() > reportsAtOpen)
                    QFAIL(qPrintable(name + " \"" + strings[i].left(60) + "\": " + fx.errorReports().last()));
            }
            // Leave it holding a good number for the next box's checks.
            QVERIFY(enterAndLeave(box, "1", false));
            fx.prompter().clear();
        }

        // Dialogs that hand their figures on (metric entry, estimators): OK with the largest
        // numbers in each box. Windows that store are sampled in aSampleIsStoredAsNumbersOnly.
        if (o.goodEntries.isEmpty()) {
            QStringList names;
            for (QLineEdit* b : boxes) names << nameOf(b);
            for (const QString& name : names) {
                for (const QString& text : {QString("1e308"), QString("-1.7976931348623157e308")}) {
                    if (!f->isLoaded()) f = openFresh(fx, o);
                    QVERIFY(f);
                    QLineEdit* box = nullptr;
                    for (QLineEdit* e : f->body()->findChildren<QLineEdit*>())
                        if (nameOf(e) == name) box = e;
                    QVERIFY2(box, qPrintable(name));
                    QVERIFY2(enterAndLeave(box, text, true), qPrintable(name + " takes no focus"));
                    if (f->isLoaded()) pressSave(*f);
                    walk::settle();
                    if (fx.errorReports().size() > reportsAtOpen)
                        QFAIL(qPrintable(name + " \"" + text + "\", then OK: " + fx.errorReports().last()));
                }
            }
        }
        const QStringList stored = nonNumbersStored(fx.userDb());
        QVERIFY2(stored.isEmpty(), qPrintable(stored.join('\n')));
    }

    void aSampleIsStoredAsNumbersOnly_data() {
        QTest::addColumn<int>("index");
        const QList<Opening> all = openings();
        for (int i = 0; i < all.size(); ++i)
            if (!all[i].goodEntries.isEmpty()) QTest::newRow(qPrintable(all[i].window + ", " + all[i].name)) << i;
    }
    void aSampleIsStoredAsNumbersOnly() {
        QFETCH(int, index);
        const Opening o = openings().at(index);
        TestFixture fx;
        Form* f = openFresh(fx, o);
        QVERIFY(f);
        QStringList names;
        for (QLineEdit* b : numericBoxes(*f)) names << nameOf(b);
        const QStringList sample = storedSample();
        int saves = 0;
        for (const QString& name : names) {
            for (const QString& text : sample) {
                // A save that went through closes the window or moves on: open it afresh.
                if (!f || !f->isLoaded() || Forms::activeForm() != f) f = openFresh(fx, o);
                QVERIFY(f);
                for (const auto& [good, value] : o.goodEntries)
                    if (auto* e = f->findChild<QLineEdit*>(good)) e->setText(value);
                auto* box = f->findChild<QLineEdit*>(name);
                QVERIFY2(box, qPrintable(name));
                QVERIFY2(enterAndLeave(box, text, true), qPrintable(name + " takes no focus"));
                if (f->isLoaded() && pressSave(*f)) ++saves;
                walk::settle();
                QVERIFY2(fx.errorReports().isEmpty(),
                         qPrintable(name + " \"" + text.left(60) + "\": " + fx.errorReports().value(0)));
            }
        }
        QVERIFY(saves > 0);
        Forms::unloadAll();
        if (o.window != QLatin1String("frmUserInput")) {
            // The good entries reached the file: the sample went all the way to a save.
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            QVERIFY(cn.scalar("SELECT COUNT(*) FROM tblJobData").toInt() > 0);
        }
        const QStringList stored = nonNumbersStored(fx.userDb());
        QVERIFY2(stored.isEmpty(), qPrintable(stored.join('\n')));
    }
};

BRONTAVIK_TEST_MAIN(NumericEntryTest)
#include "numericentry_test.moc"
