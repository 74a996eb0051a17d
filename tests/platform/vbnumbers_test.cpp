/*
 * Tests the platform number helpers: roundHalfEven for stored rounding, vbFormat for patterns, and
 * shortestNumber and localeNumber for display text. It also tests parseNumber for typed input, and
 * qtFilterFromVb and displayText. parseNumber, localeNumber and vbFormat follow QLocale's default,
 * which several tests change; cleanup resets it to C after each test so no test sees another's
 * locale. Most tests take their rows from the matching _data table.
 */
#include "support/testmain.h"

#include "platform/prompter.h"
#include "platform/vbnumbers.h"

#include <QLocale>

using namespace platform;

class VbNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // Without this reset, a German default left by one test would change the commas and points the
    // next test expects.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void roundsHalfToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Ties go to the even digit: 2.5 to 2, 3.5 to 4, -2.5 to -2 and 36.5 to 36.
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("0.25") << 0.25 << 1 << 0.2;
        QTest::newRow("0.35") << 0.35 << 1 << 0.4;
        QTest::newRow("36.5") << 36.5 << 0 << 36.0;
        QTest::newRow("2.4999") << 2.4999 << 0 << 2.0;
        QTest::newRow("24.72 stays") << 24.72 << 2 << 24.72;
        // At four places the dropped 5 is a tie after an odd 5, so it rounds up to 61.3856.
        QTest::newRow("61.38555") << 61.38555 << 4 << 61.3856;
        QTest::newRow("0.1 at 1") << 0.1 << 1 << 0.1;
        // A value with no fraction to round comes back unchanged.
        QTest::newRow("huge stays") << 1.5e308 << 1 << 1.5e308;
    }
    void roundsHalfToEven() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(roundHalfEven(value, decimals), expected);
    }

    // Both roundings read the number as its shortest decimal text: a tie is a 5 at the
    // first dropped place with nothing after it, however large the value. The stored
    // rounding goes to the even digit, Format's away from zero.
    void roundsAsTheNumberReads_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        // The first dropped digit is 7, so both roundings go up.
        QTest::newRow("shock arrestor energy") << 11138.0213532276757 << 8 << 11138.02135323 << 11138.02135323;
        QTest::newRow("4 dropped") << 5000.123456774 << 8 << 5000.12345677 << 5000.12345677;
        QTest::newRow("1 dropped") << 98765.432109871 << 8 << 98765.43210987 << 98765.43210987;
        QTest::newRow("6 dropped, large") << 98765.432109876 << 8 << 98765.43210988 << 98765.43210988;
        QTest::newRow("5 and more") << 98765.4321098751 << 8 << 98765.43210988 << 98765.43210988;
        // 0.125 keeps the 2, already even, while away gives 0.13; in 0.375 the 7 is odd, so both
        // give 0.38.
        QTest::newRow("tie 0.125") << 0.125 << 2 << 0.12 << 0.13;
        QTest::newRow("tie 0.375") << 0.375 << 2 << 0.38 << 0.38;
        QTest::newRow("tie 2.5") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("tie 1250.5") << 1250.5 << 0 << 1250.0 << 1251.0;
        QTest::newRow("tie -0.125") << -0.125 << 2 << -0.12 << -0.13;
        QTest::newRow("tie 333.33335") << 333.33335 << 4 << 333.3334 << 333.3334;
        // As a double, 1.005 sits just below 1.005, yet its text reads as a tie, so even gives
        // 1.00 and away gives 1.01.
        QTest::newRow("tie as it reads, 1.005") << 1.005 << 2 << 1.0 << 1.01;
        // The eighth place holds an even 8, so even keeps it and away makes it 9.
        QTest::newRow("tie at 8, large") << 12345.123456785 << 8 << 12345.12345678 << 12345.12345679;
        QTest::newRow("below a tie by a digit") << 0.1249999 << 2 << 0.12 << 0.12;
        QTest::newRow("all dropped") << 0.004 << 2 << 0.0 << 0.0;
        // Rounding 9.9996 up at three places carries through every 9 to 10.
        QTest::newRow("carries") << 9.9996 << 3 << 10.0 << 10.0;
        QTest::newRow("nothing to drop") << 24.72 << 2 << 24.72 << 24.72;
        // A double this large holds no fraction, since above 2^53 neighbouring doubles are at
        // least 2 apart.
        QTest::newRow("no fraction held") << 1.5e17 << 2 << 1.5e17 << 1.5e17;
    }
    void roundsAsTheNumberReads() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, even);
        QFETCH(double, away);
        // Every digit counts: compared as the double's own text, not within a tolerance.
        QCOMPARE(QString::number(roundHalfEven(value, decimals), 'g', 17), QString::number(even, 'g', 17));
        // Format rounds away from zero: its text shows the rounding.
        const QString pattern = decimals > 0 ? "0." + QString(decimals, '0') : QString("0");
        QCOMPARE(vbFormat(value, pattern), QString::number(away, 'f', decimals));
    }

    void shortestText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 40.0 << "40";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("negative") << -12.25 << "-12.25";
        // Negative zero shows no sign.
        QTest::newRow("zero") << -0.0 << "0";
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet its text is 0.3.
        QTest::newRow("sum") << 0.1 + 0.2 << "0.3";
        QTest::newRow("big") << 1234567.0 << "1234567";
    }
    void shortestText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortestNumber(value), text);
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(shortestNumber(value), text);  // never depends on the locale
        // localeNumber follows the German default: a comma replaces the point and no grouping is
        // added, e.g. "1234567" stays as it is.
        QCOMPARE(localeNumber(value), QString(text).replace('.', ','));
    }

    void parsesTheUsersNumbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("en plain") << "en_US" << "12.5" << true << 12.5;
        // The English locale accepts group separators and blanks around the number.
        QTest::newRow("en grouped") << "en_US" << "1,250" << true << 1250.0;
        QTest::newRow("en blanks") << "en_US" << "  7 " << true << 7.0;
        QTest::newRow("en negative") << "en_US" << "-20" << true << -20.0;
        QTest::newRow("en exponent") << "en_US" << "1e3" << true << 1000.0;
        QTest::newRow("de comma") << "de_DE" << "12,5" << true << 12.5;
        // Under German a point is taken as a decimal point in 12.5, yet 1.250 reads as 1250.
        QTest::newRow("de point") << "de_DE" << "12.5" << true << 12.5;
        QTest::newRow("de grouped") << "de_DE" << "1.250" << true << 1250.0;
        QTest::newRow("empty") << "en_US" << "" << false << 0.0;
        QTest::newRow("letters") << "en_US" << "12a" << false << 0.0;
        QTest::newRow("apostrophe") << "en_US" << "1'2" << false << 0.0;
        // Values out of double range, nan and inf are refused like malformed text.
        QTest::newRow("overflow") << "en_US" << "1e400" << false << 0.0;
        QTest::newRow("nan") << "en_US" << "nan" << false << 0.0;
        QTest::newRow("inf") << "en_US" << "inf" << false << 0.0;
        QTest::newRow("two points") << "en_US" << "1.2.3" << false << 0.0;
    }
    void parsesTheUsersNumbers() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // parseNumber reads the default locale, so the default is set first.
        QLocale::setDefault(QLocale(locale));
        const auto v = parseNumber(text);
        QCOMPARE(v.has_value(), ok);
        // The value is compared only when parsing succeeded.
        if (ok) QCOMPARE(*v, value);
    }

    void formatsPatterns_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // 1234.5 rounds away from zero, to 1,235.
        QTest::newRow("grouped") << 1234.5 << "#,##0" << "1,235";
        QTest::newRow("gal") << 61.3856 << "#,##0 gal" << "61 gal";
        QTest::newRow("big gal") << 100000.0 << "#,##0 gal" << "100,000 gal";
        // 12.25 gives 12.3, not the even 12.2.
        QTest::newRow("psi") << 12.25 << "#,##0.0 psi" << "12.3 psi";
        QTest::newRow("deg") << 40.0 << "#,##0°F" << "40°F";
        // A percent sign multiplies by 100: 0.189 shows as 18.9%.
        QTest::newRow("percent") << 0.189 << "0.0%" << "18.9%";
        QTest::newRow("grouped percent") << 12.3456 << "#,##0.0%" << "1,234.6%";
        // Quoted text, like backslashed characters below, appears as written.
        QTest::newRow("quoted min") << 12.0 << "\"Min\" #,##0 psi" << "Min 12 psi";
        QTest::newRow("quoted max") << 30.4 << "\"Max\" #,##0 psi" << "Max 30 psi";
        QTest::newRow("escaped") << 5.0 << "0\\ \\s\\e\\c" << "5 sec";
        // With no 0 in the pattern, zero shows no digits at all.
        QTest::newRow("zero hash") << 0.0 << "#,##" << "";
        QTest::newRow("hash gal") << 1500.0 << "#,## gal" << "1,500 gal";
        QTest::newRow("half away") << 2.5 << "0" << "3";
        QTest::newRow("negative") << -1234.0 << "#,##0" << "-1,234";
        // Sections are positive;negative;zero, and the negative one supplies its own brackets
        // without a minus sign.
        QTest::newRow("sections") << -3.0 << "0;(0);\"nil\"" << "(3)";
        QTest::newRow("zero section") << 0.0 << "0;(0);\"nil\"" << "nil";
        QTest::newRow("velocity") << 4.04 << "#,##0.0 ft/sec" << "4.0 ft/sec";
    }
    void formatsPatterns() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(vbFormat(value, pattern), text);
    }

    void formatsNumbersOnly() {
        // Strings are returned as given, even one holding a number; an empty variant gives empty
        // text, and an int is formatted.
        QCOMPARE(vbFormat(QVariant("RME 35"), "#,##0 gal"), QString("RME 35"));
        QCOMPARE(vbFormat(QVariant("12"), "#,##0 gal"), QString("12"));
        QCOMPARE(vbFormat(QVariant(), "#,##0 gal"), QString());
        QCOMPARE(vbFormat(QVariant(12), "#,##0 gal"), QString("12 gal"));
        QLocale::setDefault(QLocale(QLocale::German));
        // Under the German default a point groups digits and a comma marks the decimals.
        QCOMPARE(vbFormat(1234.5, "#,##0.0"), QString("1.234,5"));
    }

    void filtersAndLineEnds() {
        // Each "description|pattern" pair becomes "description (pattern)", with pairs joined by
        // ";;".
        QCOMPARE(qtFilterFromVb("MDB Files|*.mdb"), QString("MDB Files (*.mdb)"));
        QCOMPARE(qtFilterFromVb("Excel|*.xlsx|All|*.*"), QString("Excel (*.xlsx);;All (*.*)"));
        // "\n\r", "\r\n" and a lone "\r" each become one "\n".
        QCOMPARE(displayText("one\n\rtwo\r\nthree\rfour"), QString("one\ntwo\nthree\nfour"));
    }
};

BRONTAVIK_TEST_MAIN(VbNumbersTest)
#include "vbnumbers_test.moc"
