// Whether two job IDs, tank IDs or names are one key of the user file: the program's
// answer, in the user's language and in Turkish, against the answer of the file itself
// (a row of the one text looked up by the other in the job and name tables).
#include "support/defaultlocale.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/database.h"
#include "shell/filekeys.h"

using platform::Connection;

class FileKeysTest : public QObject {
    Q_OBJECT
private slots:
    void sameKeyIsTheFilesRule_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        for (const char* locale : {"en_US", "tr_TR"}) {
            auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(QString("%1: %2").arg(locale, name)));
            };
            // clang-format off
            *row("the very text") << locale << "J1.1" << "J1.1" << true;
            *row("A to Z in another case") << locale << "j1.1" << "J1.1" << true;
            *row("capital I and small i") << locale << "EMILE LTD" << "Emile Ltd" << true;
            *row("accented small and capital") << locale << "école" << "ÉCOLE" << false;
            *row("same accented capital, A to Z aside") << locale << "École" << "ÉCOLE" << true;
            *row("tank of an accented job") << locale << "été.1" << "ÉTÉ.1" << false;
            *row("dotted capital I") << locale << "İzmir" << "izmir" << false;
            *row("dotless small i") << locale << "ıspir" << "Ispir" << false;
            *row("Kelvin sign") << locale << "\u212A7" << "k7" << false;
            *row("long s") << locale << "\u017Fmith" << "smith" << false;
            *row("sharp s") << locale << "STRAßE" << "STRASSE" << false;
            *row("a blank at the end") << locale << "J1 " << "J1" << false;
            *row("another ID") << locale << "J1" << "J2" << false;
            // clang-format on
        }
    }
    void sameKeyIsTheFilesRule() {
        QFETCH(QString, locale);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        const DefaultLocale inLocale(locale);
        TestFixture fx(false);
        QCOMPARE(sameKey(a, b), same);
        QCOMPARE(sameKey(b, a), same);
        Connection cn(dbConnection("User"));
        cn.exec("INSERT INTO tblJobHeader (JobID) VALUES (?)", {a});
        cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {a});
        QCOMPARE(cn.first("SELECT JobID FROM tblJobHeader WHERE JobID = ?", {b}).has_value(), same);
        QCOMPARE(cn.first("SELECT fldName FROM tblEngineer WHERE fldName = ?", {b}).has_value(), same);
    }
};

BRONTAVIK_TEST_MAIN(FileKeysTest)
#include "filekeys_test.moc"
