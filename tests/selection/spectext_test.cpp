/*
 * Tests that build catalog specification text: the fixed placeholder order, how specificationText
 * joins a SpecRow's pieces with "\n\r" before its last line and replaces placeholders, how
 * SpecRow::fromRecord reads a database record, the glycol layout with its extra breaks, and
 * filling with blanks. The helpers rowOf and namedValues build the inputs, and namedValues gives
 * each placeholder a value that names it, so an expected string shows which placeholder produced
 * each part. Case-sensitive matching, placeholders split across pieces and values that hold
 * placeholders are each covered by their own rows.
 */
#include "support/testmain.h"

#include "selection/spectext.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {

// Copies at most ten pieces, one per slot of SpecRow::pieces; any further entries are dropped and
// unset slots stay empty.
SpecRow rowOf(const QStringList& pieces, const QString& lastLine = QString()) {
    SpecRow row;
    for (int i = 0; i < pieces.size() && i < 10; ++i) row.pieces[size_t(i)] = pieces[i];
    row.lastLine = lastLine;
    return row;
}

// Every placeholder gets a value that names it: "@TankGal@" -> "<TankGal>".
PlaceholderValues namedValues() {
    PlaceholderValues v;
    for (int i = 0; i < kPlaceholderCount; ++i) {
        QString name = specPlaceholders()[i];
        // mid(1, size - 2) strips both at-signs; for "@TankGal@" (size 9) it takes 7 characters
        // from index 1, "TankGal", giving "<TankGal>".
        v.texts[size_t(i)] = QLatin1Char('<') + name.mid(1, name.size() - 2) + QLatin1Char('>');
    }
    return v;
}

}  // namespace

class SpecTextTest : public QObject {
    Q_OBJECT
private slots:
    // The list order is the index order of PlaceholderValues::texts, so Placeholder::Rep, ninth in
    // the list, writes texts[8].
    void placeholdersInTheirFixedOrder() {
        QCOMPARE(specPlaceholders(),
                 QStringList({"@TankGal@", "@Qty@", "@TankOD@", "@TankOAL@", "@SysConn@", "@ModelNo@", "@WkPressure@",
                              "@Precharge@", "@Rep@", "@MakeUpCapacity@", "@Hp@"}));
        PlaceholderValues v;
        v[Placeholder::Rep] = "Rep";
        QCOMPARE(v.texts[8], QString("Rep"));
    }

    void textIsBodyLineFeedCarriageReturnLastLine_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QString>("expected");
        // The separator is always present, so a row with no text at all still yields "\n\r".
        QTest::newRow("all empty") << QStringList() << "" << "\n\r";
        QTest::newRow("pieces joined without separator")
            << QStringList({"Furnish one tank", "s of steel. ", "", "Done."}) << "Last."
            << "Furnish one tanks of steel. Done.\n\rLast.";
        QTest::newRow("no placeholders") << QStringList({"Plain text, 50% @ 30 psi."}) << "By us."
                                         << "Plain text, 50% @ 30 psi.\n\rBy us.";
        // The pieces are joined before replacement, so "@Tank" + "Gal@" forms one placeholder and
        // is replaced.
        QTest::newRow("placeholder cut between two pieces") << QStringList({"Volume @Tank", "Gal@ gal"}) << ""
                                                            << "Volume <TankGal> gal\n\r";
        QTest::newRow("every placeholder")
            << QStringList({"@TankGal@ @Qty@ @TankOD@ @TankOAL@ @SysConn@ @ModelNo@ ",
                            "@WkPressure@ @Precharge@ @Rep@ @MakeUpCapacity@ @Hp@"})
            << "@Rep@"
            << "<TankGal> <Qty> <TankOD> <TankOAL> <SysConn> <ModelNo> <WkPressure> <Precharge> <Rep> "
               "<MakeUpCapacity> <Hp>\n\r<Rep>";
        QTest::newRow("twice, and in the last line too") << QStringList({"@Qty@ and @Qty@@Qty@"}) << "(@Qty@)"
                                                        << "<Qty> and <Qty><Qty>\n\r(<Qty>)";
        // Only exact-case names closed by an at-sign match; in "@@Qty@@" the inner "@Qty@" is
        // replaced and the outer at-signs stay.
        QTest::newRow("other case or no closing at-sign stays")
            << QStringList({"@tankgal@ @TankGal @TANKGAL@ @Other@ @@Qty@@"}) << ""
            << "@tankgal@ @TankGal @TANKGAL@ @Other@ @<Qty>@\n\r";
    }
    void textIsBodyLineFeedCarriageReturnLastLine() {
        QFETCH(QStringList, pieces);
        QFETCH(QString, lastLine);
        QFETCH(QString, expected);
        QCOMPARE(specificationText(rowOf(pieces, lastLine), namedValues()), expected);
    }

    // Placeholders are replaced one after another in list order. Rep (index 8) brings in @Hp@
    // (index 10), which is replaced later; @TankGal@ (index 0) and @Rep@ itself were already done
    // and stay.
    void valuesHoldingPlaceholders() {
        // A later placeholder inside a value is replaced in its turn; the same or an
        // earlier one stays.
        PlaceholderValues v = namedValues();
        v[Placeholder::Rep] = "Smith @Hp@ @TankGal@ @Rep@";
        v[Placeholder::Hp] = "2 hp";
        QCOMPARE(specificationText(rowOf({"by @Rep@"}, "@Rep@"), v),
                 QString("by Smith 2 hp @TankGal@ @Rep@\n\rSmith 2 hp @TankGal@ @Rep@"));
        // The line break between body and last line keeps a placeholder cut there apart.
        QCOMPARE(specificationText(rowOf({"@Tank"}, "Gal@"), v), QString("@Tank\n\rGal@"));
    }

    // A representative whose name ends in a full stop ends the catalog's sentence: one
    // full stop, not two. Anywhere else the value and the text stay as they are.
    void aValueEndingInAFullStopEndsTheSentence_data() {
        QTest::addColumn<QString>("rep");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QString>("expected");
        // Only the last line varies per row; the body is always "Body @Rep@." and is checked by
        // the expected value built at the comparison below.
        const QString line = "Tank(s) shall be supplied through @Rep@.";
        QTest::newRow("name with a full stop")
            << "Harbormist Hydronics, Inc." << line << "Tank(s) shall be supplied through Harbormist Hydronics, Inc.";
        QTest::newRow("name without") << "Harbormist Hydronics" << line
                                      << "Tank(s) shall be supplied through Harbormist Hydronics.";
        QTest::newRow("no full stop after the placeholder") << "Harbor Inc."
                                                            << "@Rep@, locally"
                                                            << "Harbor Inc., locally";
        QTest::newRow("every occurrence") << "A. B."
                                          << "@Rep@. Call @Rep@."
                                          << "A. B. Call A. B.";
        QTest::newRow("placeholder last in the text") << "Inc."
                                                      << "by @Rep@"
                                                      << "by Inc.";
        // An empty name does not end in a full stop, so the full stop after the placeholder stays:
        // "through ." with nothing before it.
        QTest::newRow("empty name") << "" << line << "Tank(s) shall be supplied through .";
    }
    void aValueEndingInAFullStopEndsTheSentence() {
        QFETCH(QString, rep);
        QFETCH(QString, lastLine);
        QFETCH(QString, expected);
        PlaceholderValues v = namedValues();
        v[Placeholder::Rep] = rep;
        // The body follows the same rule as the last line: a name ending in '.' takes the place of
        // the full stop after @Rep@, otherwise that full stop stays after the name.
        QCOMPARE(specificationText(rowOf({"Body @Rep@."}, lastLine), v),
                 "Body " + (rep.endsWith('.') ? rep : rep + ".") + "\n\r" + expected);
    }

    void nullFieldsAreEmptyTexts() {
        QSqlRecord r;
        r.append(QSqlField("Submittal", QMetaType(QMetaType::QString)));
        r.setValue("Submittal", "RME1");
        // Spec1 to Spec10 are appended with only Spec2 and Spec9 given values, so the other eight
        // stay null.
        for (int i = 1; i <= 10; ++i) r.append(QSqlField(QString("Spec%1").arg(i), QMetaType(QMetaType::QString)));
        r.setValue("Spec2", "two ");
        r.setValue("Spec9", "@Qty@");
        r.append(QSqlField("LastLine", QMetaType(QMetaType::QString)));
        r.append(QSqlField("Description1", QMetaType(QMetaType::QString)));
        r.append(QSqlField("Description3", QMetaType(QMetaType::QString)));
        r.setValue("Description3", "@Qty@ d3");
        r.append(QSqlField("Report", QMetaType(QMetaType::QString)));
        r.setValue("Report", "rptSubmittal1");
        // A field appended without a value is null, which fromRecord must turn into an empty text.
        QVERIFY(r.isNull("Spec1") && r.isNull("LastLine"));

        const SpecRow row = SpecRow::fromRecord(r);
        QCOMPARE(row.submittal, QString("RME1"));
        QCOMPARE(row.report, QString("rptSubmittal1"));
        QVERIFY(row.pieces[0].isEmpty() && row.lastLine.isEmpty());
        QCOMPARE(row.descriptions[0], QString());
        QCOMPARE(row.descriptions[1], QString());  // not in the record at all
        QCOMPARE(row.descriptions[2], QString("@Qty@ d3"));  // descriptions are never filled
        // Only Spec2 and Spec9 contribute, "two " then "@Qty@"; the null LastLine leaves nothing
        // after the separator.
        QCOMPARE(specificationText(row, namedValues()), QString("two <Qty>\n\r"));
        // A record with no fields at all still gives a row, and its text is just the separator.
        QCOMPARE(specificationText(SpecRow::fromRecord(QSqlRecord()), namedValues()), QString("\n\r"));
    }

    // With the glycol flag, breaks follow pieces 1, 3, 7 and 9 (counting from one), giving A | BC
    // | DEFG | HI | J, then the usual separator and last line; specBody joins all ten pieces with
    // no break.
    void glycolBodyBreaksAfterPieces1_3_7_9() {
        SpecRow row = rowOf({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, "Z");
        QCOMPARE(specificationText(row, namedValues(), true), QString("A\n\rBC\n\rDEFG\n\rHI\n\rJ\n\rZ"));
        QCOMPARE(specBody(row), QString("ABCDEFGHIJ"));
        // Empty pieces keep their breaks; a placeholder cut at a break is not found.
        row = rowOf({"@Tank", "Gal@", "", "@Qty@"});
        // The piece groups here are "@Tank", "Gal@" + "", "@Qty@" + three empty pieces, two empty
        // pieces and one empty piece, so three trailing breaks come from empty groups before the
        // empty last line.
        QCOMPARE(specificationText(row, namedValues(), true), QString("@Tank\n\rGal@\n\r<Qty>\n\r\n\r\n\r"));
        QCOMPARE(specificationText(row, namedValues(), false), QString("<TankGal><Qty>\n\r"));
    }

    void blanksForEveryPlaceholder() {
        // PlaceholderValues::all gives every placeholder the same text, so each of the three
        // placeholders becomes the same blank.
        const PlaceholderValues blanks = PlaceholderValues::all("______");
        QCOMPARE(fillPlaceholders("@Qty@ Model @ModelNo@, @Hp@ hp", blanks), QString("______ Model ______, ______ hp"));
    }
};

BRONTAVIK_TEST_MAIN(SpecTextTest)
#include "spectext_test.moc"
