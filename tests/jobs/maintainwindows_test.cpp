#include "support/defaultlocale.h"
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "jobs/ui/frmengcontmaster.h"
#include "jobs/ui/frmjobheader.h"
#include "jobs/ui/frmonecolumnlookup.h"
#include "jobs/ui/frmuserinput.h"
#include "jobs/ui/frmvalidaterep.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using platform::Connection;
using platform::Forms;
using platform::MsgResult;

namespace {
QVariant scalar(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql, binds);
}
void exec(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}
// A table name cannot be bound, so only these fixed statements are ever run.
int count(const QString& table) {
    static const QHash<QString, QString> kCountOf{
        {"tblContractor", "SELECT COUNT(*) FROM tblContractor"},
        {"tblEngineer", "SELECT COUNT(*) FROM tblEngineer"},
        {"tblRepMaster", "SELECT COUNT(*) FROM tblRepMaster"},
    };
    const auto sql = kCountOf.find(table);
    if (sql == kCountOf.end()) qFatal("count: no statement for table %s", qPrintable(table));
    return scalar(*sql).toInt();
}
bool isOpen(const char* name) {
    auto* f = Forms::find(name);
    return f && f->isLoaded();
}
QStringList listed(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}
void saveName(frmEngContMaster& f, const QString& name) {
    f.txtInput->setText(name);
    f.tbToolbar_ButtonClick("bttnSave");
}
// Types the name into the box and leaves it with a click on another control: its check runs.
void typeAndLeave(QLineEdit* box, const QString& name, QWidget* to) {
    box->setFocus();
    box->setText(name);
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(5, 5));
}
}  // namespace

class MaintainWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void listWindowAddsAndDeletesNames() {
        TestFixture fx;
        BrontavikMain::instance()->mnuContractors_Click();
        auto& f = Forms::get<frmEngContMaster>();
        QCOMPARE(f.caption(), QString("Maintain Contractors"));
        saveName(f, "O'Brien Mechanical");
        saveName(f, "o'brien MECHANICAL");  // the same name in another case
        saveName(f, "   ");                 // a blank entry is no name
        saveName(f, "");
        QCOMPARE(count("tblContractor"), 1);
        QCOMPARE(listed(f.lstBox), QStringList{"O'Brien Mechanical"});
        // An edited name is added beside the old one.
        saveName(f, "O'Brien Mechanical Inc");
        QCOMPARE(count("tblContractor"), 2);
        f.txtInput->setText("Nobody");
        f.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(count("tblContractor"), 2);
        QVERIFY(f.txtInput->text().isEmpty());
        f.txtInput->setText("O'BRIEN MECHANICAL");
        f.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(listed(f.lstBox), QStringList{"O'Brien Mechanical Inc"});
        QCOMPARE(count("tblEngineer"), 0);
    }

    // The list shown and the table written stay the same when the other list is named.
    void switchingListsWritesTheListShown() {
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES ('Existing Engineer')");
        auto* m = BrontavikMain::instance();
        m->mnuContractors_Click();
        auto& f = Forms::get<frmEngContMaster>();
        m->mnuEngineers_Click();
        QCOMPARE(f.lblHeader->text(), QString("Engineers"));
        QCOMPARE(listed(f.lstBox), QStringList{"Existing Engineer"});
        f.txtInput->setText("Typed Name");
        f.tbToolbar_ButtonClick("bttnSave");
        QCOMPARE(count("tblEngineer"), 2);
        QCOMPARE(count("tblContractor"), 0);
        QCOMPARE(listed(f.lstBox).size(), 2);
        QVERIFY(fx.prompter().prompts.isEmpty());  // nothing typed, nothing asked
    }

    // A name typed under Maintain > Contractors and not saved, then Maintain > Engineers:
    // the window asks "Save?" for the contractor list it was typed in. Yes stores it
    // there, No drops it, Cancel keeps the contractors on show with the name as typed.
    // No answer carries it into the engineer list.
    void switchingListsAsksAboutTheTypedName_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("contractors");  // rows after the answer
        QTest::newRow("Yes") << int(MsgResult::Yes) << "Engineers" << 1;
        QTest::newRow("No") << int(MsgResult::No) << "Engineers" << 0;
        QTest::newRow("Cancel") << int(MsgResult::Cancel) << "Contractors" << 0;
    }
    void switchingListsAsksAboutTheTypedName() {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, contractors);
        TestFixture fx;
        QVERIFY(walk::toolbar("Contractors"));
        QVERIFY(walk::type("frmEngContMaster", "txtInput", "Typed Name"));
        fx.prompter().msgAnswers << MsgResult(answer);
        QVERIFY(walk::toolbar("Engineers"));
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));

        auto& f = Forms::get<frmEngContMaster>();
        QCOMPARE(f.lblHeader->text(), shown);
        QCOMPARE(f.caption(), "Maintain " + shown);
        QCOMPARE(count("tblContractor"), contractors);
        QCOMPARE(count("tblEngineer"), 0);
        const bool kept = MsgResult(answer) == MsgResult::Cancel;
        QCOMPARE(f.txtInput->text(), kept ? QString("Typed Name") : QString());
        QCOMPARE(f.changed(), kept);
        // The task is the list on show.
        QCOMPARE(ctx::Mode.read()->text(), kept ? QString("Contractors") : QString("Engineers"));
        // Save now writes the list on show, and only what its box holds.
        QVERIFY(walk::press("frmEngContMaster", "bttnSave"));
        QCOMPARE(count("tblEngineer"), 0);
        QCOMPARE(count("tblContractor"), kept ? 1 : contractors);
        QVERIFY(f.Unload());
        QCOMPARE(fx.prompter().prompts.size(), 1);
    }

    void closingAsksAboutATypedName() {
        TestFixture fx;
        BrontavikMain::instance()->mnuEngineers_Click();
        auto& f = Forms::get<frmEngContMaster>();
        f.txtInput->setText("Keep Me");
        fx.prompter().msgAnswers << MsgResult::Cancel << MsgResult::Yes;
        QVERIFY(!f.Unload());
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
        QVERIFY(f.Unload());
        QCOMPARE(scalar("SELECT fldName FROM tblEngineer").toString(), QString("Keep Me"));
        // An empty box closes without a question.
        BrontavikMain::instance()->mnuEngineers_Click();
        f.txtInput->setText("x");
        f.txtInput->clear();
        fx.prompter().prompts.clear();
        QVERIFY(f.Unload());
        QVERIFY(fx.prompter().prompts.isEmpty());
    }

    // Both lists order their names alphabetically, without regard to case.
    void namesListWithoutRegardToCase() {
        TestFixture fx;
        for (const char* name : {"Zeta Engineering", "alpha engineers", "beta Design", "Alpha Consulting"})
            exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString(name)});
        const QStringList order = {"Alpha Consulting", "alpha engineers", "beta Design", "Zeta Engineering"};
        BrontavikMain::instance()->mnuEngineers_Click();
        auto& f = Forms::get<frmEngContMaster>();
        QCOMPARE(listed(f.lstBox), order);
        saveName(f, "Bravo Partners");  // a new name takes its place in the order
        QCOMPARE(listed(f.lstBox).indexOf("Bravo Partners"), 3);
        QVERIFY(f.Unload());
        shell::runCommand("FillListView", "tblEngineer|frmUserInputEngineer");
        auto& pick = Forms::get<frmOneColumnLookup>();
        QStringList picked;
        for (int i = 0; i < pick.lvSearch->topLevelItemCount(); ++i) picked << pick.lvSearch->topLevelItem(i)->text(0);
        QCOMPARE(picked, QStringList({"Alpha Consulting", "alpha engineers", "beta Design", "Bravo Partners",
                                      "Zeta Engineering"}));
    }

    // Names in the order of the user's language, case aside: an accented capital sorts
    // with its letter, not after "Zeta" as the file's column, which folds A to Z only,
    // would put it; Swedish readers look for "Ö" after "Z". Without a language (the C
    // locale), English order.
    void namesInTheOrderOfTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("English") << "en_US"
                                 << QStringList{"Eagle Works", "Émile Ltd",  "émile Partners", "Fox",
                                                "Olsen",       "Östberg AB", "zeta",           "Zeta Engineering"};
        QTest::newRow("no language") << "C"
                                     << QStringList{"Eagle Works", "Émile Ltd",  "émile Partners", "Fox",
                                                    "Olsen",       "Östberg AB", "zeta",           "Zeta Engineering"};
        QTest::newRow("Swedish") << "sv_SE"
                                 << QStringList{"Eagle Works", "Émile Ltd", "émile Partners",   "Fox",
                                                "Olsen",       "zeta",      "Zeta Engineering", "Östberg AB"};
    }
    void namesInTheOrderOfTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, order);
        const DefaultLocale inLocale(locale);
        TestFixture fx;
        for (const char* name :
             {"Zeta Engineering", "Émile Ltd", "Östberg AB", "zeta", "Fox", "émile Partners", "Olsen", "Eagle Works"})
            exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString::fromUtf8(name)});
        BrontavikMain::instance()->mnuEngineers_Click();
        auto& f = Forms::get<frmEngContMaster>();
        QCOMPARE(listed(f.lstBox), order);
        QVERIFY(f.Unload());
        shell::runCommand("FillListView", "tblEngineer|frmUserInputEngineer");
        auto& pick = Forms::get<frmOneColumnLookup>();
        QStringList picked;
        for (int i = 0; i < pick.lvSearch->topLevelItemCount(); ++i) picked << pick.lvSearch->topLevelItem(i)->text(0);
        QCOMPARE(picked, order);
    }

    // A name is on file as the file's key compares it, whatever the user's language: A to Z
    // in either case, every other letter as itself. The job header and the user setup do
    // not offer a name on file for the list, the list window neither adds it again (the
    // file would refuse it) nor misses it when deleting; a name the file tells apart
    // ("émile ltd" beside "Émile Ltd") is another name, offered and added.
    void aNameIsOnFileAsTheFileComparesIt_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("onFile");
        for (const char* locale : {"en_US", "tr_TR"}) {
            auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(QString("%1: %2").arg(locale, name)));
            };
            // clang-format off
            *row("as stored") << locale << "Émile Ltd" << "Émile Ltd" << true;
            *row("capitals") << locale << "Émile Ltd" << "ÉMILE LTD" << true;
            *row("capital I") << locale << "Emile Ltd" << "EMILE LTD" << true;
            *row("small accented letter") << locale << "Émile Ltd" << "émile ltd" << false;
            *row("dotted capital I") << locale << "Emile Ltd" << "EMİLE LTD" << false;
            *row("without the accent") << locale << "Émile Ltd" << "Emile Ltd" << false;
            *row("another name") << locale << "Émile Ltd" << "Émile" << false;
            // clang-format on
        }
    }
    void aNameIsOnFileAsTheFileComparesIt() {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, onFile);
        const DefaultLocale inLocale(locale);
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {stored});
        const QStringList question =
            onFile ? QStringList() : QStringList{"This engineer is not on file!\n\rAdd it to the Engineer list?"};
        BrontavikMain::instance()->mnuNewJob_Click();
        auto& header = Forms::get<frmJobHeader>();
        if (!onFile) fx.prompter().msgAnswers << MsgResult::Cancel;
        typeAndLeave(header.txtEng, typed, header.txtJobInfo);
        QCOMPARE(fx.prompter().messages(), question);
        header.setTag("1");
        QVERIFY(header.Unload());

        fx.prompter().clear();
        BrontavikMain::instance()->mnuSetup_Click();
        auto& setup = Forms::get<frmUserInput>();
        if (!onFile) fx.prompter().msgAnswers << MsgResult::Cancel;
        typeAndLeave(setup.txtEng, typed, setup.txtDefaultPSIa);
        QCOMPARE(fx.prompter().messages(),
                 onFile ? QStringList() : QStringList{"This name is not on file!\n\rAdd it to the list?"});
        fx.prompter().msgAnswers << MsgResult::No;  // to the save question, when it comes
        QVERIFY(setup.Unload());

        BrontavikMain::instance()->mnuEngineers_Click();
        auto& list = Forms::get<frmEngContMaster>();
        saveName(list, typed);
        QCOMPARE(count("tblEngineer"), onFile ? 1 : 2);
        list.txtInput->setText(typed);
        list.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(listed(list.lstBox), onFile ? QStringList() : QStringList{stored});
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Two names the file tells apart only by an accented letter's case, as it holds them:
    // each is deleted by its own text, and a text in another case of A to Z finds its own.
    void deletingANameTakesTheRowOfThatName() {
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString("émile ltd")});
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString("Émile Ltd")});
        BrontavikMain::instance()->mnuEngineers_Click();
        auto& list = Forms::get<frmEngContMaster>();
        list.txtInput->setText("ÉMILE LTD");
        list.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(listed(list.lstBox), QStringList{"émile ltd"});
        list.txtInput->setText("éMILE LTD");
        list.tbToolbar_ButtonClick("bttnDelete");
        QCOMPARE(count("tblEngineer"), 0);
    }

    void pickListWritesIntoAnOpenCallerOnly() {
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"D'Angelo Engineering"});
        BrontavikMain::instance()->mnuNewJob_Click();
        auto& header = Forms::get<frmJobHeader>();
        header.cmdFindEng->click();
        auto& pick = Forms::get<frmOneColumnLookup>();
        QVERIFY(pick.isLoaded());
        QCOMPARE(pick.Tag(), QString("frmJobHeaderEngineer"));
        QCOMPARE(pick.lvSearch->topLevelItemCount(), 1);
        // OK without a selected row says so and stays open.
        pick.cmdOK_Click();
        QCOMPARE(fx.prompter().messages().last(), QString("Please select a value from the list."));
        QVERIFY(pick.isLoaded());
        pick.lvSearch->setCurrentItem(pick.lvSearch->topLevelItem(0));
        pick.cmdOK_Click();
        QVERIFY(!pick.isLoaded());
        QCOMPARE(header.txtEng->text(), QString("D'Angelo Engineering"));

        // The caller closed before OK: nothing is written and it is not opened again.
        header.cmdFindEng->click();
        header.setTag("1");
        QVERIFY(header.Unload());
        pick.lvSearch->setCurrentItem(pick.lvSearch->topLevelItem(0));
        pick.cmdOK_Click();
        QVERIFY(!pick.isLoaded());
        QVERIFY(!isOpen("frmJobHeader"));
        // A table other than the two lists lists nothing.
        shell::runCommand("FillListView", "tblUser|frmUserInputEngineer");
        QCOMPARE(pick.lvSearch->topLevelItemCount(), 0);
    }

    // The pick list opened from one job header, that header closed (Cancel, or Tasks >
    // New over it) and a new header open: the list went with the header it was opened
    // for, and no pick of it lands in the new one.
    void pickListServesTheHeaderItWasOpenedFor_data() {
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("header cancelled, then Tasks > New") << true;
        QTest::newRow("Tasks > New over the header") << false;
    }
    void pickListServesTheHeaderItWasOpenedFor() {
        QFETCH(bool, cancelFirst);
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {"D'Angelo Engineering"});
        QVERIFY(walk::toolbar("NewJob"));
        QVERIFY(walk::click("frmJobHeader", "cmdFindEng"));
        QVERIFY(walk::isOpen("frmOneColumnLookup"));
        if (cancelFirst) QVERIFY(walk::click("frmJobHeader", "cmdCancel"));
        QVERIFY(walk::toolbar("NewJob"));
        QVERIFY(walk::type("frmJobHeader", "txtJobID", "B1"));
        for (int i = 0; i < 3; ++i) QTest::qWait(1), walk::settle();

        const bool stayed = walk::isOpen("frmOneColumnLookup");
        if (stayed) {
            QVERIFY(walk::pick("frmOneColumnLookup", "lvSearch", "D'Angelo Engineering"));
            QVERIFY(walk::click("frmOneColumnLookup", "cmdOK"));
        }
        QCOMPARE(Forms::get<frmJobHeader>().txtEng->text(), QString());
        QVERIFY(!stayed);
        // Opened from the new header, it serves that one.
        QVERIFY(walk::click("frmJobHeader", "cmdFindEng"));
        QVERIFY(walk::pick("frmOneColumnLookup", "lvSearch", "D'Angelo Engineering"));
        QVERIFY(walk::click("frmOneColumnLookup", "cmdOK"));
        QCOMPARE(Forms::get<frmJobHeader>().txtEng->text(), QString("D'Angelo Engineering"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    void userSetupSavesDefaultsForNewJobs() {
        TestFixture fx;
        exec("INSERT INTO tblEngineer (fldName) VALUES ('Eng A')");
        exec("INSERT INTO tblContractor (fldName) VALUES ('Cont B')");
        BrontavikMain::instance()->mnuSetup_Click();
        auto& f = Forms::get<frmUserInput>();
        QCOMPARE(f.txtDefaultPSIa->text(), QString("14.7"));
        QVERIFY(!f.lblMessage->isHidden());
        f.txtEng->setText("Eng A");
        f.txtCont->setText("Cont B");
        f.txtDefaultPSIa->setText("12.5");
        // No representative on file, yet closing after a change asks.
        fx.prompter().msgAnswers << MsgResult::Yes;
        QVERIFY(f.Unload());
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
        QCOMPARE(scalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 12.5);
        BrontavikMain::instance()->mnuNewJob_Click();
        auto& header = Forms::get<frmJobHeader>();
        QCOMPARE(header.txtEng->text(), QString("Eng A"));
        QCOMPARE(header.txtCont->text(), QString("Cont B"));
    }

    void refusedPressureStoresNothing_data() {
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0"
                              << "Please enter a positive number!";
        QTest::newRow("empty") << ""
                               << "Please enter a positive number!";
        QTest::newRow("negative") << "-3"
                                  << "Please enter a positive number!";
        QTest::newRow("text") << "abc"
                              << "Please enter a valid numeric value!";
    }
    void refusedPressureStoresNothing() {
        QFETCH(QString, pressure);
        QFETCH(QString, message);
        TestFixture fx;
        exec("INSERT INTO tblUser (DefaultEngineer, DefaultPSIa) VALUES ('Old', 14.7)");
        BrontavikMain::instance()->mnuSetup_Click();
        auto& f = Forms::get<frmUserInput>();
        f.txtEng->setText("New");
        f.txtDefaultPSIa->setText(pressure);
        f.tbToolbar_ButtonClick("bttnSave");
        QCOMPARE(fx.prompter().messages().last(), message);
        QCOMPARE(scalar("SELECT DefaultEngineer FROM tblUser").toString(), QString("Old"));
        QCOMPARE(scalar("SELECT DefaultPSIa FROM tblUser").toDouble(), 14.7);
        // Closing with Yes refuses the same way and keeps the window open.
        fx.prompter().msgAnswers << MsgResult::Yes;
        QVERIFY(!f.Unload());
        fx.prompter().msgAnswers << MsgResult::No;
        QVERIFY(f.Unload());
        QCOMPARE(scalar("SELECT DefaultEngineer FROM tblUser").toString(), QString("Old"));
    }

    void userSetupKeepsOddZipAndShowsNullsEmpty() {
        TestFixture fx;
        exec("INSERT INTO tblUser (PostalCode, DefaultEngineer, DefaultPSIa) VALUES ('CAN', NULL, NULL)");
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName, PhoneNo) VALUES ('CAN', 'Rep Co', NULL)");
        BrontavikMain::instance()->mnuSetup_Click();
        auto& f = Forms::get<frmUserInput>();
        QCOMPARE(f.txtPostalCode->text(), QString("CAN"));
        QVERIFY(f.txtEng->text().isEmpty());
        QCOMPARE(f.txtDefaultPSIa->text(), QString("14.7"));
        QVERIFY(!f.lblName->isHidden());
        QCOMPARE(f.lblRepCompanyNameVal->text(), QString("Rep Co"));
        QVERIFY(f.lblPhoneNoVal->text().isEmpty());
        f.tbToolbar_ButtonClick("bttnSave");
        QCOMPARE(scalar("SELECT PostalCode FROM tblUser").toString(), QString("CAN"));
        QVERIFY(f.Unload());
    }

    // Change Rep Info, confirmation, and the sheets' representative.
    void confirmedRepresentativeIsStored() {
        TestFixture fx;
        exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('11111', 14.7)");
        exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName) VALUES ('11111', 'Old Rep')");
        BrontavikMain::instance()->mnuSetup_Click();
        auto& setup = Forms::get<frmUserInput>();
        setup.tbToolbar_ButtonClick("bttnChange");
        QVERIFY(!setup.isLoaded());
        auto& rep = Forms::get<frmValidateRep>();
        QVERIFY(rep.isLoaded());
        QCOMPARE(rep.txtCompanyName->text(), QString("Old Rep"));
        rep.txtPostalCode->setText("22222");
        rep.txtCompanyName->setText("O'Malley Sales");
        rep.txtPhoneNo->setText("555-0100");
        QVERIFY(rep.cmdSave_Click());
        QVERIFY(!rep.isLoaded());
        QCOMPARE(count("tblRepMaster"), 1);
        QCOMPARE(scalar("SELECT CompanyName FROM tblRepMaster").toString(), QString("O'Malley Sales"));
        // The user setup opens again with the new ZIP code and representative.
        QVERIFY(setup.isLoaded());
        QCOMPARE(setup.txtPostalCode->text(), QString("22222"));
        QCOMPARE(setup.lblRepCompanyNameVal->text(), QString("O'Malley Sales"));
        QVERIFY(setup.Unload());

        // An empty ZIP code is stored as "." with the representative.
        rep.Load();
        rep.txtCompanyName->setText("No Zip Rep");
        QVERIFY(rep.cmdSave_Click());
        QCOMPARE(scalar("SELECT UserPostalCode FROM tblRepMaster").toString(), QString("."));
        QCOMPARE(count("tblRepMaster"), 1);
        // Six empty boxes: a beep, nothing stored, the window closes.
        rep.Load();
        QVERIFY(rep.cmdSave_Click());
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(scalar("SELECT CompanyName FROM tblRepMaster").toString(), QString("No Zip Rep"));
    }

    // A failing save on close asks once whether to close without saving.
    void failingSaveOnCloseAsksInsteadOfLooping() {
        TestFixture fx;
        exec("CREATE TRIGGER noUser BEFORE INSERT ON tblUser BEGIN SELECT RAISE(ABORT, 'refused'); END");
        auto& rep = Forms::get<frmValidateRep>();
        rep.Load();
        rep.txtCompanyName->setText("Rep Co");
        QVERIFY(!rep.cmdSave_Click());
        QVERIFY(rep.isLoaded() && rep.changed());
        QCOMPARE(fx.errorReports().size(), 1);
        QCOMPARE(count("tblRepMaster"), 0);  // rolled back with the failed user row
        fx.prompter().msgAnswers << MsgResult::No;
        QVERIFY(!rep.Unload());
        QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
        fx.prompter().msgAnswers << MsgResult::Yes;
        QVERIFY(rep.Unload());
        QCOMPARE(count("tblRepMaster"), 0);
    }
};

BRONTAVIK_TEST_MAIN(MaintainWindowsTest)
#include "maintainwindows_test.moc"
