#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "jobs/ui/frmuserinput.h"
#include "jobs/ui/frmvalidaterep.h"
#include "platform/connection.h"
#include "platform/programfolder.h"
#include "shell/database.h"
#include "shell/ui/frmfirsttime.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using platform::Connection;
using platform::Forms;
using platform::UnloadMode;

namespace {
void userExec(const QString& sql) {
    Connection cn(dbConnection("User"));
    cn.exec(sql);
}
QVariant userScalar(const QString& sql) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}
int inputBoxes(const ScriptedPrompter& p) {
    int n = 0;
    for (const RecordedPrompt& r : p.prompts) n += r.kind == "inputBox";
    return n;
}
}  // namespace

// The first-run window: Continue's ZIP code question, the close box and Exit, the box.
class FirstTimeTest : public QObject {
    Q_OBJECT
private slots:

    // A known ZIP code fills the representative window and shows OK instead of Save.
    void continueFindsRepresentative() {
        TestFixture fx;
        userExec("UPDATE tblFirstTime SET \"Convert\" = 1");
        auto& w = Forms::get<frmFirstTime>();
        w.Show();
        fx.prompter().inputAnswers.enqueue(QString("018011234"));
        w.cmdContinue_Click();
        QVERIFY(!w.isLoaded());
        auto& v = Forms::get<frmValidateRep>();
        QVERIFY(v.isLoaded());
        QCOMPARE(v.txtPostalCode->text(), QString("01801"));
        QCOMPARE(v.txtAddress2->text(), QString("Boston, MA  02110"));
        QVERIFY(!v.cmdOK->isHidden());
        QVERIFY(v.cmdSave->isHidden());
        v.Unload();
    }

    // An invalid answer is asked once more; the second answer is used as it stands.
    void secondAnswerUnchecked() {
        TestFixture fx;
        userExec("UPDATE tblFirstTime SET \"Convert\" = 1");
        auto& w = Forms::get<frmFirstTime>();
        w.Show();
        fx.prompter().inputAnswers.enqueue(QString("home"));
        fx.prompter().inputAnswers.enqueue(QString("ABC"));
        w.cmdContinue_Click();
        QCOMPARE(inputBoxes(fx.prompter()), 2);
        QVERIFY(fx.prompter().prompts.last().text.startsWith("Invalid Response"));
        auto& v = Forms::get<frmValidateRep>();
        QCOMPARE(v.lblHeader->text(), QString("Your ZIP Code input did not result in a match."));
        v.Unload();
    }

    // The representative window serves one opening at a time. Opened from the user setup's
    // Change Rep Info with a company typed, then asked for by Continue: the setup's opening
    // closes as its close box closes it (what was typed is stored, the setup comes back) and
    // the ZIP code's representative opens afresh, no longer bringing the setup back. The
    // other way round, the representative Continue found is stored as the setup's Change
    // opens the window afresh with the setup's own.
    void representativeWindowServesOneOpening() {
        TestFixture fx;
        userExec("UPDATE tblFirstTime SET \"Convert\" = 1");
        auto& v = Forms::get<frmValidateRep>();
        Forms::get<frmFirstTime>().Show();
        QVERIFY(walk::click("frmFirstTime", "cmdSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QVERIFY(!walk::isOpen("frmUserInput"));
        QVERIFY(walk::type("frmValidateRep", "txtCompanyName", "Acme Sales"));
        fx.prompter().inputAnswers.enqueue(QString("01801"));
        QVERIFY(walk::click("frmFirstTime", "cmdContinue"));
        QCOMPARE(userScalar("SELECT CompanyName FROM tblRepMaster").toString(), QString("Acme Sales"));
        QVERIFY(walk::isOpen("frmUserInput"));
        QCOMPARE(v.txtPostalCode->text(), QString("01801"));
        QVERIFY(v.txtCompanyName->text() != QString("Acme Sales"));
        QVERIFY(v.cmdSave_Click());
        QCOMPARE(userScalar("SELECT UserPostalCode FROM tblRepMaster").toString(), QString("01801"));
        QVERIFY(Forms::get<frmUserInput>().Unload());

        // Continue's representative first, then Change Rep Info in the user setup.
        userExec("DELETE FROM tblRepMaster");
        userExec("DELETE FROM tblUser");
        Forms::get<frmFirstTime>().Show();
        fx.prompter().inputAnswers.enqueue(QString("01801"));
        QVERIFY(walk::click("frmFirstTime", "cmdContinue"));
        const QString found = v.txtCompanyName->text();
        QVERIFY(!found.isEmpty());
        QVERIFY(walk::menu("mnuSetup"));
        QVERIFY(walk::press("frmUserInput", "bttnChange"));
        QCOMPARE(userScalar("SELECT CompanyName FROM tblRepMaster").toString(), found);
        QCOMPARE(v.Tag(), QString("UserInput"));
        QVERIFY(v.cmdSave->isVisibleTo(&v) && !v.cmdOK->isVisibleTo(&v));
        QVERIFY(v.Unload());
        QVERIFY(walk::isOpen("frmUserInput"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The close box asks as Continue does; a program exit asks nothing; a stored ZIP code
    // asks nothing either.
    void closeBoxAsksExitDoesNot() {
        TestFixture fx;
        userExec("UPDATE tblFirstTime SET \"Convert\" = 1");
        auto& w = Forms::get<frmFirstTime>();
        w.Show();
        fx.prompter().inputAnswers.enqueue(std::nullopt);
        QVERIFY(w.Unload(UnloadMode::ControlMenu));
        QCOMPARE(inputBoxes(fx.prompter()), 1);
        QVERIFY(!Forms::get<frmValidateRep>().isLoaded());

        w.Show();
        Forms::unloadAll();
        QCOMPARE(inputBoxes(fx.prompter()), 1);

        userExec("INSERT INTO tblUser (PostalCode) VALUES ('01801')");
        w.Show();
        w.cmdContinue_Click();
        QVERIFY(!w.isLoaded());
        QCOMPARE(inputBoxes(fx.prompter()), 1);
    }

    // The box writes FirstTime; Load converts once and deletes only the file converted.
    void loadConvertsAndBoxWrites() {
        TestFixture fx;
        QTemporaryDir folder;
        const QString previous = platform::programFolder();
        platform::setProgramFolder(folder.path());
        auto& w = Forms::get<frmFirstTime>();
        fx.prompter().msgAnswers.enqueue(platform::MsgResult::No);  // no datasource.ini: no prior data
        w.Show();
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts.first().title, QString("Convert Data?"));
        QCOMPARE(userScalar("SELECT \"Convert\" FROM tblFirstTime").toInt(), 0);
        w.cmdCheck->setChecked(true);
        w.cmdCheck_Click();
        QCOMPARE(userScalar("SELECT FirstTime FROM tblFirstTime").toInt(), 1);
        Forms::unloadAll();
        platform::setProgramFolder(previous);
    }
};

BRONTAVIK_TEST_MAIN(FirstTimeTest)
#include "firsttime_test.moc"
