// The user's own data walked as a user walks it: the name lists of engineers and
// contractors, the user setup and the representative window beside it. A name typed for one
// list never lands in the other, and the setup shows the ZIP code and representative on
// file now, whichever window stored them, and never writes an older one back.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "shell/database.h"

#include <QLabel>
#include <QLineEdit>

using platform::MsgResult;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}

QVariant scalar(const QString& sql) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}

// What a box or label of an open window shows.
QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return "<not open>";
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* label = f->findChild<QLabel*>(control)) return label->text();
    return "<no " + control + ">";
}

}  // namespace

class MasterDataRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // A contractor typed, then Engineers: Yes to "Save?" and the file is locked by another
    // program. The switch stops as Cancel stops it: the window stays on Contractors with the
    // name unsaved, and a later Save stores it as a contractor.
    void failedSaveStopsTheSwitchOfLists() {
        TestFixture fx;
        QVERIFY(walk::menu("mnuContractors"));
        QVERIFY(walk::type("frmEngContMaster", "txtInput", "Typed Contractor"));
        {
            ExclusiveLock lock(fx.userDb());
            QVERIFY(lock.held());
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
            QVERIFY(walk::menu("mnuEngineers"));
            QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
            QCOMPARE(text("frmEngContMaster", "lblHeader"), QString("Contractors"));
            QCOMPARE(fx.errorReports().size(), 1);
        }
        QCOMPARE(walk::window("frmEngContMaster")->caption(), QString("Maintain Contractors"));
        QCOMPARE(text("frmEngContMaster", "txtInput"), QString("Typed Contractor"));
        QVERIFY(walk::activate("frmEngContMaster"));
        QVERIFY(walk::press("frmEngContMaster", "bttnSave"));
        QCOMPARE(scalar("SELECT group_concat(fldName) FROM tblContractor").toString(), QString("Typed Contractor"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);

        // Closing it with a name whose save fails keeps the window and the name as well.
        QVERIFY(walk::type("frmEngContMaster", "txtInput", "Second Contractor"));
        {
            ExclusiveLock lock(fx.userDb());
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
            QVERIFY(!walk::window("frmEngContMaster")->Unload(platform::UnloadMode::ControlMenu));
        }
        QCOMPARE(text("frmEngContMaster", "txtInput"), QString("Second Contractor"));
        QCOMPARE(fx.errorReports().size(), 2);
    }

    // Change Rep Info closes the setup; opened again, it stands beside the representative
    // window, where a new ZIP code and representative are saved. The setup in front shows
    // them, its own Save keeps them, and reopened it shows them again.
    void setupShowsTheRepresentativeJustStored() {
        TestFixture fx;
        exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('02134', 14.7)");
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName, \"Default\") VALUES ('02134', 'Old Rep', 1)");
        QVERIFY(walk::menu("mnuSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QVERIFY(!walk::isOpen("frmUserInput"));
        QVERIFY(walk::menu("mnuSetup"));
        QCOMPARE(text("frmUserInput", "lblRepCompanyNameVal"), QString("Old Rep"));
        QVERIFY(walk::activate("frmValidateRep"));
        QVERIFY(walk::type("frmValidateRep", "txtPostalCode", "90210"));
        QVERIFY(walk::type("frmValidateRep", "txtCompanyName", "New Rep"));
        QVERIFY(walk::click("frmValidateRep", "cmdSave"));
        QCOMPARE(scalar("SELECT PostalCode FROM tblUser").toString(), QString("90210"));
        QCOMPARE(walk::activeWindow(), QString("frmUserInput"));
        QCOMPARE(text("frmUserInput", "txtPostalCode"), QString("90210"));
        QCOMPARE(text("frmUserInput", "lblRepCompanyNameVal"), QString("New Rep"));
        QVERIFY(walk::control("frmUserInput", "lblName"));

        QVERIFY(walk::type("frmUserInput", "txtDefaultPSIa", "14.5"));
        QVERIFY(walk::press("frmUserInput", "bttnSave"));
        QCOMPARE(scalar("SELECT PostalCode || ' ' || DefaultPSIa FROM tblUser").toString(), QString("90210 14.5"));
        QCOMPARE(scalar("SELECT UserPostalCode || ' ' || CompanyName FROM tblRepMaster").toString(),
                 QString("90210 New Rep"));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(walk::menu("mnuSetup"));
        QCOMPARE(text("frmUserInput", "txtPostalCode"), QString("90210"));
        QCOMPARE(text("frmUserInput", "lblRepCompanyNameVal"), QString("New Rep"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // On the first run: the setup from the first-run window, Change Rep Info, then Continue
    // with a ZIP code, whose representative is confirmed. The setup open again shows it, keeps
    // the pressure typed in it, and its Change Rep Info hands on the representative on file.
    void setupOfTheFirstRunShowsTheConfirmedRepresentative() {
        TestFixture fx;
        exec("UPDATE tblFirstTime SET \"Convert\" = 1");
        platform::Forms::byName("frmFirstTime")->Show();
        QVERIFY(walk::click("frmFirstTime", "cmdSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QVERIFY(walk::activate("frmFirstTime"));
        fx.prompter().inputAnswers.enqueue(QString("01801"));
        QVERIFY(walk::click("frmFirstTime", "cmdContinue"));
        QVERIFY(walk::isOpen("frmUserInput"));
        QCOMPARE(text("frmUserInput", "txtPostalCode"), QString(""));
        QVERIFY(walk::activate("frmUserInput"));
        QVERIFY(walk::type("frmUserInput", "txtDefaultPSIa", "13.9"));
        QVERIFY(walk::activate("frmValidateRep"));
        const QString company = text("frmValidateRep", "txtCompanyName");
        QVERIFY(!company.isEmpty());
        QVERIFY(walk::click("frmValidateRep", "cmdOK"));

        QCOMPARE(text("frmUserInput", "txtPostalCode"), QString("01801"));
        QCOMPARE(text("frmUserInput", "lblRepCompanyNameVal"), company);
        QVERIFY(walk::control<QLabel>("frmUserInput", "lblName"));
        QVERIFY(walk::window("frmUserInput")->findChild<QLabel*>("lblMessage")->isHidden());
        QCOMPARE(text("frmUserInput", "txtDefaultPSIa"), QString("13.9"));
        QVERIFY(walk::activate("frmUserInput"));
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QCOMPARE(scalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 13.9);
        QCOMPARE(text("frmValidateRep", "txtPostalCode"), QString("01801"));
        QCOMPARE(text("frmValidateRep", "txtCompanyName"), company);
    }

    // The setup opened again while its representative window is open, and Change Rep Info
    // once more: the earlier opening ends (storing its boxes) without bringing the setup
    // back, and the window opened afresh brings it back when it closes.
    void changeRepInfoAgainClosesTheSetup() {
        TestFixture fx;
        exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('02134', 14.7)");
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName, \"Default\") VALUES ('02134', 'Old Rep', 1)");
        QVERIFY(walk::menu("mnuSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QVERIFY(walk::type("frmValidateRep", "txtPhoneNo", "555-0100"));
        QVERIFY(walk::menu("mnuSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QVERIFY(!walk::isOpen("frmUserInput"));
        QCOMPARE(walk::activeWindow(), QString("frmValidateRep"));
        QCOMPARE(walk::window("frmValidateRep")->Tag(), QString("UserInput"));
        QCOMPARE(text("frmValidateRep", "txtCompanyName"), QString("Old Rep"));
        QCOMPARE(text("frmValidateRep", "txtPhoneNo"), QString("555-0100"));
        QVERIFY(walk::click("frmValidateRep", "cmdSave"));
        QVERIFY(walk::isOpen("frmUserInput"));
        QCOMPARE(text("frmUserInput", "lblPhoneNoVal"), QString("555-0100"));
    }

    // Another program changes the ZIP code and representative while the setup is open: its
    // Save writes back none of what it showed, and Change Rep Info hands on what is on file.
    void setupWritesNoOlderZipCode() {
        TestFixture fx;
        exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('02134', 14.7)");
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName, \"Default\") VALUES ('02134', 'Old Rep', 1)");
        QVERIFY(walk::menu("mnuSetup"));
        exec("UPDATE tblUser SET PostalCode = '90210'");
        exec("UPDATE tblRepMaster SET UserPostalCode = '90210', CompanyName = 'New Rep'");
        QVERIFY(walk::type("frmUserInput", "txtDefaultPSIa", "14.5"));
        QVERIFY(walk::press("frmUserInput", "bttnSave"));
        QCOMPARE(scalar("SELECT PostalCode || ' ' || DefaultPSIa FROM tblUser").toString(), QString("90210 14.5"));
        QCOMPARE(text("frmUserInput", "lblRepCompanyNameVal"), QString("New Rep"));

        exec("UPDATE tblRepMaster SET CompanyName = 'Newer Rep'");
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QCOMPARE(text("frmValidateRep", "txtPostalCode"), QString("90210"));
        QCOMPARE(text("frmValidateRep", "txtCompanyName"), QString("Newer Rep"));
    }
};

BRONTAVIK_TEST_MAIN(MasterDataRoadsTest)
#include "masterdataroads_test.moc"
