/*
 * Checks the name lists, the single user row and the representative record against the user file
 * that TestFixture(false) prepares for each slot. NameListStore keeps one name list per kind, and
 * free functions in jobs map tags, table names and window names, vet names and pressure text.
 * UserSetupStore loads and saves the one tblUser row and the one tblRepMaster row. The helpers
 * below open their own User connection, so they write and read the same file the stores use and
 * can seed or inspect rows outside the stores.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/namelistrules.h"
#include "jobs/namelistsstore.h"
#include "jobs/usersetuprules.h"
#include "jobs/usersetupstore.h"
#include "platform/error.h"
#include "shell/database.h"

using jobs::NameList;
using jobs::NameListStore;
using jobs::Representative;
using jobs::UserSetupStore;
using platform::Connection;

namespace {
// Runs a statement with bound values on the user file, used to seed or damage rows that a store
// then reads back.
void exec(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}
// Returns the first column of the first row of a query on the user file.
QVariant scalar(const QString& sql) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}
}  // namespace

// The lists, the user row and the representative as the windows store them.
class UserSetupStoreTest : public QObject {
    Q_OBJECT
private slots:
    void namesMatchWithoutCaseAndKeepApostrophes() {
        TestFixture fx(false);
        NameListStore s;
        QVERIFY(s.add(NameList::Engineer, "O'Hara & Sons"));
        QVERIFY(!s.add(NameList::Engineer, "o'hara & SONS"));   // the same name in another case
        QVERIFY(s.add(NameList::Contractor, "O'Hara & Sons"));  // the other list is apart
        QCOMPARE(s.names(NameList::Engineer), QStringList{"O'Hara & Sons"});
        QVERIFY(!s.remove(NameList::Engineer, "Nobody"));  // an unknown name: nothing happens
        QVERIFY(s.remove(NameList::Engineer, "O'HARA & sons"));
        QVERIFY(s.names(NameList::Engineer).isEmpty());
        QCOMPARE(s.names(NameList::Contractor).size(), 1);
        // An Engineer name may hold up to 50 characters, the size the store reports for that list.
        QCOMPARE(s.nameSize(NameList::Engineer), 50);
    }

    void listRules() {
        QCOMPARE(jobs::listOfTag("Contractors"), NameList::Contractor);
        QCOMPARE(jobs::listOfTag("Engineers"), NameList::Engineer);
        // An empty tag falls back to the Engineer list.
        QCOMPARE(jobs::listOfTag(""), NameList::Engineer);
        // Table names match without case, and a string that is no known table name yields no list
        // at all.
        QCOMPARE(jobs::listOfTable("TBLCONTRACTOR"), std::optional(NameList::Contractor));
        QVERIFY(!jobs::listOfTable("tblUser; DROP TABLE tblUser").has_value());
        QVERIFY(!jobs::nameToStore("").has_value());
        // A name of only blanks and tabs is refused, but a name with text keeps its leading blank
        // as given.
        QVERIFY(!jobs::nameToStore("   \t").has_value());
        QCOMPARE(jobs::nameToStore(" A. Smith"), std::optional<QString>(" A. Smith"));
        // pickTarget maps a window name to the window and box that receive the picked name, and
        // gives none for a window it does not know.
        QCOMPARE(jobs::pickTarget("frmUserInputContractor")->box, QString("txtCont"));
        QCOMPARE(jobs::pickTarget("frmJobHeaderEngineer")->window, QString("frmJobHeader"));
        QVERIFY(!jobs::pickTarget("frmElsewhere").has_value());
    }

    void pressureCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("message");
        // Empty text counts as zero, so it gets the positive-number message, while text that is no
        // number gets the numeric-value message.
        QTest::newRow("normal") << "14.7" << true << "";
        QTest::newRow("high altitude") << "12.2" << true << "";
        QTest::newRow("zero") << "0" << false << "Please enter a positive number!";
        QTest::newRow("empty becomes zero") << "" << false << "Please enter a positive number!";
        QTest::newRow("negative") << "-1" << false << "Please enter a positive number!";
        QTest::newRow("text") << "abc" << false << "Please enter a valid numeric value!";
    }
    void pressureCheck() {
        QFETCH(QString, text);
        QFETCH(bool, passed);
        QFETCH(QString, message);
        const auto o = jobs::checkAtmosphericPressure(text);
        QCOMPARE(o.passed, passed);
        QCOMPARE(o.message ? o.message->text : QString(), message);
        // Every failing row must also carry the title "Error".
        if (!passed) QCOMPARE(o.message->title, QString("Error"));
    }

    void userRowKeepsOddZipCodes() {
        TestFixture fx(false);
        UserSetupStore s;
        // With no tblUser row yet, load gives no user.
        QVERIFY(!s.load().has_value());
        // A new row without a five-character ZIP code gets none.
        s.save("Eng", "Cont", 14.2, jobs::postalCodeToStore("HOME"));
        auto u = s.load();
        QVERIFY(u && u->postalCode.isEmpty());
        QCOMPARE(*u->defaultPsia, 14.2);
        // The odd code is written straight into the row, so the next save has an existing
        // non-five-character code to keep.
        exec("UPDATE tblUser SET PostalCode = 'CAN'");
        s.save("E2", "C2", 13.0, jobs::postalCodeToStore("CAN"));
        QCOMPARE(s.load()->postalCode, QString("CAN"));
        s.save("E2", "C2", 13.0, jobs::postalCodeToStore("12345"));
        QCOMPARE(s.load()->postalCode, QString("12345"));
        // Every save updates the one row instead of adding another.
        QCOMPARE(scalar("SELECT COUNT(*) FROM tblUser").toInt(), 1);
        // Null fields read as empty; a Null pressure as none (the box then shows 14.7).
        exec("UPDATE tblUser SET DefaultEngineer = NULL, DefaultPSIa = NULL");
        u = s.load();
        QVERIFY(u->engineer.isEmpty());
        // A missing pressure is shown as 14.7, and a stored one is shown as its own number.
        QCOMPARE(jobs::pressureText(u->defaultPsia), QString("14.7"));
        QCOMPARE(jobs::pressureText(12.5), QString("12.5"));
    }

    void representativeStaysOneRow() {
        TestFixture fx(false);
        UserSetupStore s;
        // A representative with an empty ZIP code is stored under ".", and the user row it creates
        // gets pressure 14.7 and an empty ZIP code.
        s.saveRepresentative({"", "O'Neil Sales", "1 Main", "Town, ST 11111", "555", ""});
        QCOMPARE(scalar("SELECT UserPostalCode FROM tblRepMaster").toString(), QString("."));
        QCOMPARE(scalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 14.7);
        QCOMPARE(scalar("SELECT PostalCode FROM tblUser").toString(), QString(""));
        s.saveRepresentative({"54321", "Second Rep", "", "", "", ""});
        // The second save replaces the first representative, so there is still one row and it
        // stays the default.
        QCOMPARE(scalar("SELECT COUNT(*) FROM tblRepMaster").toInt(), 1);
        QCOMPARE(scalar("SELECT \"Default\" FROM tblRepMaster").toInt(), 1);
        QCOMPARE(s.representativeFor("54321")->companyName, QString("Second Rep"));
        QCOMPARE(scalar("SELECT PostalCode FROM tblUser").toString(), QString("54321"));
        // The "." key given to a blank ZIP code does not come back as a representative.
        QVERIFY(!s.representativeFor(".").has_value());
        // Null fields of a stored representative read as empty.
        exec("UPDATE tblRepMaster SET PhoneNo = NULL");
        QVERIFY(s.representativeFor("54321")->phoneNo.isEmpty());
        QVERIFY(jobs::isEmpty({}));
        // One filled field, even the last one, makes the record non-empty.
        QVERIFY(!jobs::isEmpty({"", "", "", "", "", "x"}));
    }

    // The representative and the ZIP code go in together or not at all.
    void failingRepresentativeSaveChangesNothing() {
        TestFixture fx(false);
        // An old representative and a user row with its ZIP code already exist, so the save below
        // has to update tblUser, not insert into it.
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName) VALUES ('11111', 'Old Rep')");
        exec("INSERT INTO tblUser (PostalCode) VALUES ('11111')");
        // The trigger aborts any update of tblUser, so the ZIP-code half of saveRepresentative
        // fails after the representative half.
        exec("CREATE TRIGGER noUser BEFORE UPDATE ON tblUser BEGIN SELECT RAISE(ABORT, 'refused'); END");
        UserSetupStore s;
        QVERIFY_THROWS_EXCEPTION(platform::Error, s.saveRepresentative({"22222", "New Rep", "", "", "", ""}));
        // Both old values are still there, so the representative write was rolled back together
        // with the failed ZIP-code update.
        QCOMPARE(scalar("SELECT CompanyName FROM tblRepMaster").toString(), QString("Old Rep"));
        QCOMPARE(scalar("SELECT UserPostalCode FROM tblRepMaster").toString(), QString("11111"));
    }
};

BRONTAVIK_TEST_MAIN(UserSetupStoreTest)
#include "usersetupstore_test.moc"
