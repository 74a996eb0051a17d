/*
 * Checks the unit conversions and the inch-fraction text against worked values, and checks that
 * bad input yields zero or empty text along with one error report naming the function. Each test
 * builds a TestFixture, calls the function under test, and then inspects the fixture's recorded
 * prompts and error reports. A small lookup picks each conversion by name, so one data table
 * drives them all. The fraction tests first add a row to the fixture's catalog copy and run each
 * case under two locales, with the default locale reset after every test.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/units.h"

#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Conversion = std::function<double(double)>;

// Maps a data-row name to its conversion; any name not matched above falls back to
// CelsiusToFahrenHeit, so a misspelt row silently tests the Celsius conversion.
Conversion conversionNamed(const QString& name) {
    if (name == "kPaToPSI") return kPaToPSI;
    if (name == "LitersToGallons") return LitersToGallons;
    if (name == "MetersToFeet") return MetersToFeet;
    if (name == "MetricTonsToTons") return MetricTonsToTons;
    return CelsiusToFahrenHeit;
}

// True only when exactly one report was shown and it names the given code source; a second report,
// even a matching one, makes it false.
bool errorReported(TestFixture& fx, const QString& codeSource) {
    const QStringList shown = fx.errorReports();
    return shown.size() == 1 && shown[0].contains("Code Source: " + codeSource);
}

// The second locale writes a comma as the decimal point, which shows that the fraction text does
// not follow the user's number format.
const QStringList kLocales = {"en_US", "de_DE"};

}  // namespace

class UnitsTest : public QObject {
    Q_OBJECT
private slots:
    // Puts the default locale back to C so a locale set by the fraction test does not leak into
    // later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void conversions_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // 100 / 6.895 is 14.503..., shown to one decimal as 14.5.
        QTest::newRow("kPa 100") << "kPaToPSI" << 100.0 << 14.5;
        QTest::newRow("kPa to 2.5") << "kPaToPSI" << 17.2375 << 2.5;
        // The trailing comments give the unrounded result: here 0.25 becomes 0.2 and 0.35 below
        // becomes 0.4, so halves go to the even neighbour rather than always up.
        QTest::newRow("kPa half down") << "kPaToPSI" << 1.72375 << 0.2;  // 0.25
        QTest::newRow("kPa half up") << "kPaToPSI" << 2.41325 << 0.4;    // 0.35
        QTest::newRow("kPa negative") << "kPaToPSI" << -100.0 << -14.5;
        QTest::newRow("kPa zero") << "kPaToPSI" << 0.0 << 0.0;
        // Litres, metres and tons round to whole numbers by the same rule: 660.5 goes down to 660,
        // 1981.5 up to 1982.
        QTest::newRow("litres 100") << "LitersToGallons" << 100.0 << 26.0;
        QTest::newRow("litres half down") << "LitersToGallons" << 2500.0 << 660.0;  // 660.5
        QTest::newRow("litres half up") << "LitersToGallons" << 7500.0 << 1982.0;   // 1981.5
        QTest::newRow("metres 10") << "MetersToFeet" << 10.0 << 33.0;
        QTest::newRow("metres half down") << "MetersToFeet" << 625.0 << 2050.0;  // 2050.5
        QTest::newRow("tons 100") << "MetricTonsToTons" << 100.0 << 110.0;
        QTest::newRow("tons half up") << "MetricTonsToTons" << 5000.0 << 5512.0;  // 5511.5
        QTest::newRow("celsius 100") << "CelsiusToFahrenHeit" << 100.0 << 212.0;
        // Rounding to one decimal would need 1.5e308 times ten, which is past the double range, so
        // the expectation is the plain quotient, unrounded.
        QTest::newRow("kPa huge") << "kPaToPSI" << 1.5e308 << 1.5e308 / 6.895;  // no room to scale
        QTest::newRow("celsius -40") << "CelsiusToFahrenHeit" << -40.0 << -40.0;
        QTest::newRow("celsius half down") << "CelsiusToFahrenHeit" << 2.5 << 36.0;   // 36.5
        QTest::newRow("celsius half up") << "CelsiusToFahrenHeit" << 7.5 << 46.0;     // 45.5
        // -17.5 * 1.8 + 32 gives 0.5, which rounds down to the even 0.
        QTest::newRow("celsius to 0.5") << "CelsiusToFahrenHeit" << -17.5 << 0.0;     // 0.5
        QTest::newRow("celsius to -0.5") << "CelsiusToFahrenHeit" << -18.05 << 0.0;  // -0.49, no -0
    }
    void conversions() {
        QFETCH(QString, function);
        QFETCH(double, value);
        QFETCH(double, expected);
        TestFixture fx(false);
        const double got = conversionNamed(function)(value);
        QCOMPARE(got, expected);
        // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is checked on its own: a negative
        // zero fails unless a negative result was expected.
        QVERIFY(!std::signbit(got) || expected < 0);
        // A conversion that succeeds shows no prompt and files no error report.
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }

    void conversionErrorsAreReported_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("value");
        QTest::newRow("kPa nan") << "kPaToPSI" << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("litres overflow") << "LitersToGallons" << std::numeric_limits<double>::infinity();
        // 1e308 times the feet factor passes the largest double, as do the tons and Fahrenheit
        // rows below; NaN and infinity cover the other non-finite inputs.
        QTest::newRow("metres overflow") << "MetersToFeet" << 1e308;
        QTest::newRow("tons overflow") << "MetricTonsToTons" << 1.7e308;
        QTest::newRow("celsius overflow") << "CelsiusToFahrenHeit" << 1e308;
    }
    void conversionErrorsAreReported() {
        QFETCH(QString, function);
        QFETCH(double, value);
        TestFixture fx(false);
        // On failure the conversion returns 0, and its report carries the function's own name as
        // code source.
        QCOMPARE(conversionNamed(function)(value), 0.0);
        QVERIFY(errorReported(fx, function));
    }

    void fractionText_data() {
        QTest::addColumn<double>("inches");
        QTest::addColumn<QString>("text");
        // 2.375 splits into the whole part 2 and the fraction 0.375, which the catalog's table
        // turns into 3/8.
        QTest::newRow("2.375") << 2.375 << "2-3/8\"";
        QTest::newRow("0.75") << 0.75 << "0-3/4\"";
        QTest::newRow("whole") << 2.0 << "2\"";
        QTest::newRow("zero") << 0.0 << "0\"";
        QTest::newRow("half") << 0.5 << "0-1/2\"";
        QTest::newRow("sixteenth") << 10.0625 << "10-1/16\"";
        QTest::newRow("fifteen sixteenths") << 12.9375 << "12-15/16\"";
        // No row: the dash stays; the whole part is the digits before the point.
        QTest::newRow("no row") << 2.3 << "2-\"";
        QTest::newRow("no row, big") << 1234.3 << "1234-\"";
        // Computed values carry binary noise; their text is what counts.
        QTest::newRow("computed 2.375") << 1.1 + 1.275 << "2-3/8\"";
        QTest::newRow("computed 2.3") << 2.0 + 0.1 + 0.2 << "2-\"";
        // A stored value a hair off still matches.
        QTest::newRow("stored inexactly") << 1.046875 << "1-3/64\"";
        // 0.000015 is not treated as whole: the dash stays, with no fraction after it.
        QTest::newRow("tiny") << 0.000015 << "0-\"";
    }
    void fractionText() {
        QFETCH(double, inches);
        QFETCH(QString, text);
        TestFixture fx(false);
        {
            // The inner block ends the database handle before removeDatabase, which Qt expects to
            // find no live handle using the connection name.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fractionRows");
            db.setDatabaseName(fx.catalogDb());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Stores 3/64 slightly above 0.046875, so the stored-inexactly row matches only if the
            // lookup tolerates that difference.
            QVERIFY2(q.exec("INSERT INTO tblFractionConversion VALUES (0.0468750000004, '3/64')"),
                     qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase("fractionRows");
        for (const QString& locale : kLocales) {
            QLocale::setDefault(QLocale(locale));
            // Each case must give the same text under every locale in kLocales.
            QCOMPARE(FractionConversion(inches), text);
        }
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }

    void fractionErrorsAreReported() {
        TestFixture fx(false);
        QCOMPARE(FractionConversion(std::numeric_limits<double>::quiet_NaN()), QString());
        QVERIFY(errorReported(fx, "FractionConversion"));
        // Clearing the prompter leaves the earlier report counted, as the check for two reports
        // below shows.
        fx.prompter().clear();

        // With the catalog file gone, a value with a fractional part cannot be looked up: it
        // yields empty text and a second report.
        QVERIFY(QFile::remove(fx.catalogDb()));
        QCOMPARE(FractionConversion(2.375), QString());
        QCOMPARE(fx.errorReports().size(), 2);
        QVERIFY(fx.errorReports()[1].contains("Code Source: FractionConversion"));
        fx.prompter().clear();
        // A whole number needs no catalog.
        QCOMPARE(FractionConversion(4), QString("4\""));
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QCOMPARE(fx.errorReports().size(), 2);
    }
};

BRONTAVIK_TEST_MAIN(UnitsTest)
#include "units_test.moc"
