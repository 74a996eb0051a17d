/*
 * Drives the job windows the way a user does: through the main window's Edit and Delete menu
 * items, the job search dialog, the tank ID list, the delete window and the job header. Each slot
 * starts a TestFixture, seeds tblJobHeader and tblJobData with the helpers, then sets or triggers
 * controls. It checks the listed rows, the context values the windows write, and the fixture's
 * prompter (its beeps, messages and queued answers) and error reports. The input windows that a
 * tank or "Add New..." opens are Probe forms registered under those window names. Each probe
 * records into lastOpened what it loaded with, so a slot clears lastOpened, acts, then reads it.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "jobs/jobsearchrules.h"
#include "jobs/ui/frmdelete.h"
#include "jobs/ui/frmjobheader.h"
#include "jobs/ui/frmjobsearchdialog.h"
#include "jobs/ui/frmtankidsearch.h"
#include "shell/database.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using platform::Connection;
using platform::Forms;
using platform::MsgResult;

namespace {
// Probes for the input windows a tank reopens in: they note the context they load with.
struct Opened {
    // Holds the probe's registered name and the TankClass, Mode and TankID context texts at load.
    // mode is empty when no Mode is set.
    QString window, tankClass, mode, tankId;
};
// Shared by every probe and every slot. Slots reset it to {} before acting, so a record left by an
// earlier window cannot make a check pass.
Opened lastOpened;
// The non-type template parameter needs a char array with linkage, which is why the window names
// below are namespace-scope constexpr arrays. Each array gives a distinct Probe class.
template <const char* Name>
class Probe : public platform::Form {
public:
    Probe() : Form(Name) {}

protected:
    void onLoad() override {
        lastOpened = {Name, ctx::TankClass.text(), ctx::Mode.read() ? ctx::Mode.read()->text() : QString(),
                      ctx::TankID.text()};
    }
};
constexpr char kConditions[] = "frmJobConditions";
constexpr char kShock[] = "frmJobConditionsZQT";
constexpr char kGlycol[] = "frmGMPSelect";
constexpr char kConvert[] = "frmConvertSteel";
constexpr char kClassSelect[] = "frmClassSelect";
// These namespace-scope registrars run when the test program starts, so the five probe windows
// exist under their names before any slot opens a form.
const platform::FormRegistrar<Probe<kConditions>> r1(kConditions);
const platform::FormRegistrar<Probe<kShock>> r2(kShock);
const platform::FormRegistrar<Probe<kGlycol>> r3(kGlycol);
const platform::FormRegistrar<Probe<kConvert>> r4(kConvert);
const platform::FormRegistrar<Probe<kClassSelect>> r5(kClassSelect);

// Opens its own User connection per call and closes it on return, so no helper connection stays
// open while the windows work.
void exec(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}
int count(const QString& sql, const QVariantList& binds = {}) {
    Connection cn(dbConnection("User"));
    return cn.scalar(sql, binds).toInt();
}
// False both when no form of that name was ever created and when it exists but is not loaded.
bool isOpen(const char* name) {
    auto* f = Forms::find(name);
    return f && f->isLoaded();
}
// The engineer defaults to a null QString, and the contractor is always 'Cont'.
void addJob(const QString& id, const QString& engineer = QString(), const QString& created = "2024-03-05T10:00:00") {
    exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor, DateCreated) VALUES (?, ?, 'Cont', ?)",
         {id, engineer, created});
}
void addTank(const QString& job, const QString& tank, const QVariant& model, const QVariant& series) {
    exec(
        "INSERT INTO tblJobData (TankID, JobID, TankNo, ModelNo, TankClass, Qty, DateCreated) "
        "VALUES (?, ?, 1, ?, ?, 1, '2024-03-05T10:00:00')",
        {tank, job, model, series});
}
// Collects the column-0 texts of the top-level rows, in display order.
QStringList rowTexts(const QTreeWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(0);
    return out;
}
// QVERIFY inside a void helper returns only from the helper. The test is marked failed, but the
// calling slot goes on.
void select(QTreeWidget* lv, const QString& text) {
    const auto items = lv->findItems(text, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    lv->setCurrentItem(items.front());
}
// Returns the first catalog model with that App code, or an empty string when there is none.
QString catalogModel(const char* app) {
    Connection cat(dbConnection("Catalog"));
    return cat.scalar("SELECT ModelDscrptn FROM tblModelMaster WHERE App = ?", {QString::fromLatin1(app)}).toString();
}
// Any mode other than Edit goes through the Delete menu item. The dialog is taken from Forms after
// the click has opened it.
frmjobsearchdialog& openSearch(ctx::TaskMode mode) {
    if (mode == ctx::TaskMode::Edit)
        BrontavikMain::instance()->mnuEditJob_Click();
    else
        BrontavikMain::instance()->mnuDeleteJob_Click();
    return Forms::get<frmjobsearchdialog>();
}
}  // namespace

class JobWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Tasks > Edit: find by part of the ID, by engineer, by date; the job opens in its header.
    void searchAndEdit() {
        TestFixture fx;
        addJob("Tower A1", "Eng O'Neil");
        addJob("Tower B2", "Eng Smith", "2024-04-01T10:00:00");
        addJob("Depot", "Eng Smith");
        auto& s = openSearch(ctx::TaskMode::Edit);
        QVERIFY(s.isLoaded());
        QCOMPARE(s.caption(), QString("Select job..."));
        // Both criteria must hold and neither depends on case. Tower B2 starts with "tower" too,
        // but only Tower A1's engineer contains "o'n", apostrophe included.
        s.cmboCriteriaJob->setCurrentText("Starts With");
        s.txtJobID->setText("tower");
        s.cmboCriteriaEngineer->setCurrentText("Contains");
        s.txtEngineer->setText("o'n");
        s.bttnFind->trigger();
        QCOMPARE(rowTexts(s.lvOptions), QStringList{"Tower A1"});
        // Column 3 shows the creation date in short form.
        QCOMPARE(s.lvOptions->topLevelItem(0)->text(3), QString("03/05/24"));

        // A search that finds nothing beeps and leaves the empty list with its columns.
        s.txtEngineer->setText("nobody");
        s.bttnFind->trigger();
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(s.lvOptions->topLevelItemCount(), 0);
        QCOMPARE(s.lvOptions->columnCount(), 4);
        // Handing on with an empty list beeps, nothing else.
        s.bttnOK->trigger();
        QCOMPARE(fx.prompter().beeps, 2);
        QVERIFY(fx.prompter().messages().isEmpty());

        // Blanking the job criterion and clearing the engineer leave the date as the only filter.
        // It is set to the day Tower B2 was made, which keeps Tower B2 and leaves out the two
        // older jobs.
        s.cmboCriteriaJob->setCurrentText("");
        s.txtEngineer->clear();
        s.cmboCriteriaDateCreated->setCurrentText("Later than");
        s.txtDate1->setText(QLocale().toString(QDate(2024, 4, 1), QLocale::ShortFormat));
        s.bttnFind->trigger();
        QCOMPARE(rowTexts(s.lvOptions), QStringList{"Tower B2"});
        select(s.lvOptions, "Tower B2");
        // OK closes the dialog, writes the chosen ID to the JobID context and opens that job's
        // header.
        s.bttnOK->trigger();
        QVERIFY(!s.isLoaded());
        QCOMPARE(ctx::JobID.text(), QString("Tower B2"));
        QVERIFY(isOpen("frmJobHeader"));
        QCOMPARE(Forms::get<frmJobHeader>().txtJobID->text(), QString("Tower B2"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Texts longer than the searched fields hold are cut to the field's size as they are
    // typed or pasted: the search runs, and no database error reaches the user.
    void longTextsAreCutToTheirFields_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // '%' and '_' are SQL LIKE wildcards, and the euro sign is one UTF-16 unit, so each row
        // puts far more than 50 units in one box.
        QTest::newRow("30,000 %") << "txtContractor" << QString(30000, QChar(u'%'));
        QTest::newRow("25,000 _") << "txtEngineer" << QString(25000, QChar(u'_'));
        QTest::newRow("17,000 euro signs") << "txtContractor" << QString(17000, QChar(0x20AC));
        QTest::newRow("job ID") << "txtJobID" << QString(40000, QChar(u'%'));
    }
    void longTextsAreCutToTheirFields() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        TestFixture fx;
        addJob("Tower", "Eng");
        // The contractor is set to the first 50 units, so a Contains search with the cut
        // contractor text finds Tower. The job-ID and engineer rows expect an empty list: their 50
        // wildcard characters must be matched as plain text, not as patterns.
        exec("UPDATE tblJobHeader SET Contractor = ?", {text.left(50)});
        auto& s = openSearch(ctx::TaskMode::Edit);
        for (QComboBox* c : {s.cmboCriteriaJob, s.cmboCriteriaContractor, s.cmboCriteriaEngineer})
            c->setCurrentText("Contains");
        auto* edit = s.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(text);
        QCOMPARE(edit->text(), text.left(50));
        s.bttnFind->trigger();
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().value(0)));
        QCOMPARE(rowTexts(s.lvOptions), box == "txtContractor" ? QStringList{"Tower"} : QStringList{});
    }

    // A text typed or pasted past a box's 50 units is cut at a whole character: an emoji
    // whose second half would be the 51st unit stays out whole, never half of it (which
    // reads as nothing and finds nothing), and so does a letter's accent; what the box held
    // before is kept. The search then finds the job.
    void cutAtAWholeCharacter_data() {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("before");  // in the box, the cursor at its end
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("boxText");
        // The emoji takes two UTF-16 units. After 49 letters its second unit would be the 51st.
        const QString a49(49, u'a'), emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("emoji at the 50th unit, typed") << false << a49 << emoji << a49;
        QTest::newRow("emoji at the 50th unit, pasted") << true << QString() << a49 + emoji << a49;
        // Once the emoji does not fit, the "b" pasted after it is dropped as well, and the box
        // keeps only the 49 letters.
        QTest::newRow("emoji pasted after the text") << true << a49 << emoji + "b" << a49;
        // With 48 letters the two units of the emoji end exactly at 50, so it is kept.
        QTest::newRow("emoji that fits, pasted") << true << QString(48, u'a') << emoji << QString(48, u'a') + emoji;
        // The plain "e" would be the 50th unit and its accent the 51st, so the whole accented
        // letter is left out.
        QTest::newRow("accent at the 51st unit, pasted")
            << true << QString() << a49 + QString::fromUtf8("e\xCC\x81") << a49;
    }
    void cutAtAWholeCharacter() {
        QFETCH(bool, paste);
        QFETCH(QString, before);
        QFETCH(QString, entered);
        QFETCH(QString, boxText);
        TestFixture fx;
        addJob("Tower", "Eng");
        addJob("Depot", "Eng");
        // Tower's contractor holds the full text, so a Starts With search on whatever the box kept
        // finds Tower but not Depot, whose contractor is 'Cont'.
        exec("UPDATE tblJobHeader SET Contractor = ? WHERE JobID = 'Tower'", {before + entered});
        auto& s = openSearch(ctx::TaskMode::Edit);
        s.cmboCriteriaContractor->setCurrentText("Starts With");
        s.txtContractor->setFocus();
        // Types the earlier text key by key, which leaves the cursor at its end.
        QTest::keyClicks(s.txtContractor, before);
        if (paste) {
            QApplication::clipboard()->setText(entered);
            QTest::keySequence(s.txtContractor, QKeySequence::Paste);
        } else {
            // The whole entered string is delivered as the text of one key event, so the emoji
            // arrives as a single typed character.
            QTest::sendKeyEvent(QTest::Click, s.txtContractor, Qt::Key_unknown, entered, Qt::NoModifier);
        }
        QCOMPARE(s.txtContractor->text(), boxText);
        s.bttnFind->trigger();
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().value(0)));
        QCOMPARE(rowTexts(s.lvOptions), QStringList{"Tower"});
    }

    void badDates() {
        TestFixture fx;
        addJob("Tower");
        auto& s = openSearch(ctx::TaskMode::Edit);
        // At search time: a beep and an empty list.
        s.cmboCriteriaDateCreated->setCurrentText("Range");
        s.txtDate1->setText(QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat));
        s.bttnFind->trigger();
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(s.lvOptions->topLevelItemCount(), 0);
        QVERIFY(fx.prompter().messages().isEmpty());
        // When the box is left: the message, and the focus stays.
        s.txtDate2->setText("not a date");
        // ValidateDate is the check run when the box is left. It returns false and shows the
        // message titled "Error".
        QVERIFY(!s.ValidateDate(s.txtDate2));
        QCOMPARE(fx.prompter().messages(), QStringList{"Please select a valid date!"});
        QCOMPARE(fx.prompter().prompts.last().title, QString("Error"));
        // An empty date box counts as valid.
        s.txtDate2->clear();
        QVERIFY(s.ValidateDate(s.txtDate2));
    }

    // The calendar drops below the date box that has the focus and fills it.
    void calendar() {
        TestFixture fx;
        auto& s = openSearch(ctx::TaskMode::Edit);
        // The form must be shown for focus changes to reach it. processEvents lets each focus
        // change be handled before the checks.
        s.Show();
        s.txtDate2->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(s.Calendar1->isVisible());
        s.Calendar1->setSelectedDate(QDate(2024, 2, 29));
        // setSelectedDate does not emit clicked, so the click is emitted by hand. The calendar
        // then hides and fills only the box with the focus, txtDate2.
        emit s.Calendar1->clicked(QDate(2024, 2, 29));
        QVERIFY(!s.Calendar1->isVisible());
        QCOMPARE(jobs::readUserDate(s.txtDate2->text()), std::optional<QDate>(QDate(2024, 2, 29)));
        QVERIFY(s.txtDate1->text().isEmpty());
        s.txtDate1->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(s.Calendar1->isVisible());
        // Moving the focus to a box that is not a date box hides the calendar.
        s.txtJobID->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!s.Calendar1->isVisible());
    }

    // The conversion job skips its header: its tanks and "Add New..." open the conversion input.
    void conversionJob() {
        TestFixture fx;
        addJob("CONVERT");
        addTank("CONVERT", "CONVERT-1", catalogModel("HYD"), "KQ");
        auto& s = openSearch(ctx::TaskMode::Edit);
        s.bttnFind->trigger();
        select(s.lvOptions, "CONVERT");
        s.bttnOK->trigger();
        // Choosing the conversion job skips its header and opens the tank ID list directly.
        QVERIFY(!isOpen("frmJobHeader"));
        auto& t = Forms::get<frmTankIDSearch>();
        QVERIFY(t.isLoaded());
        // The job's tanks come first and "Add New..." is always the last row.
        QCOMPARE(rowTexts(t.lvOptions), (QStringList{"CONVERT-1", "Add New..."}));
        select(t.lvOptions, "Add New...");
        lastOpened = {};
        t.cmdNext_Click();
        QCOMPARE(lastOpened.window, QString(kConvert));
        QCOMPARE(lastOpened.mode, QString("New"));
        // In New mode the TankID context holds the "Add New..." text itself.
        QCOMPARE(lastOpened.tankId, QString("Add New..."));
    }

    // Each tank reopens in its own application, whatever the task before it left behind.
    void tankRouting_data() {
        QTest::addColumn<QString>("modelApp");  // "" no model, "?" a model the catalog lacks
        QTest::addColumn<QVariant>("series");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tankClass");
        QTest::newRow("thermal model") << "THM" << QVariant("R") << kConditions << AppNameThermal();
        QTest::newRow("shock model") << "ZQT" << QVariant() << kShock << AppNameShock();
        QTest::newRow("glycol model") << "GMP" << QVariant() << kGlycol << AppNameGlycol();
        QTest::newRow("no model: hydro series") << "" << QVariant("KQE") << kConditions << AppNameHydro();
        QTest::newRow("unknown model: shock series") << "?" << QVariant("ZQT") << kShock << AppNameShock();
        QTest::newRow("no model, no series") << "" << QVariant() << kConditions << AppNameExpansion();
    }
    void tankRouting() {
        QFETCH(QString, modelApp);
        QFETCH(QVariant, series);
        QFETCH(QString, window);
        QFETCH(QString, tankClass);
        TestFixture fx;
        addJob("Tower");
        // "" stores no model, "?" stores a model name the catalog lacks, and any other code stores
        // a catalog model with that App.
        const QVariant model = modelApp.isEmpty() ? QVariant()
                               : modelApp == "?"  ? QVariant("GONE-1")
                                                  : QVariant(catalogModel(modelApp.toLatin1().constData()));
        addTank("Tower", "Tower-1", model, series);
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("Tower");
        // The context starts with a tank class other than the expected one. A window that merely
        // kept the class left behind would fail the class check.
        ctx::TankClass.write(AppNameGlycol() == tankClass ? AppNameShock() : AppNameGlycol());
        auto& t = Forms::get<frmTankIDSearch>();
        t.Show();
        QCOMPARE(rowTexts(t.lvOptions), (QStringList{"Tower-1", "Add New..."}));
        select(t.lvOptions, "Tower-1");
        lastOpened = {};
        // A double-click does what Next does.
        emit t.lvOptions->itemDoubleClicked(t.lvOptions->currentItem(), 0);
        QVERIFY(!t.isLoaded());
        QCOMPARE(lastOpened.window, window);
        QCOMPARE(lastOpened.tankClass, tankClass);
        QCOMPARE(lastOpened.tankId, QString("Tower-1"));
        QCOMPARE(lastOpened.mode, QString("Edit"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Next without a choice asks for one; a job without tanks lists only "Add New...".
    void tankChoiceWithoutSelection() {
        TestFixture fx;
        addJob("Empty");
        ctx::JobID.write("Empty");
        ctx::Mode.write(ctx::TaskMode::Edit);
        auto& t = Forms::get<frmTankIDSearch>();
        t.Show();
        QCOMPARE(rowTexts(t.lvOptions), QStringList{"Add New..."});
        // Clearing the current row leaves nothing chosen. A real mouse click on Next then raises
        // the error message, and the window stays open.
        t.lvOptions->setCurrentItem(nullptr);
        QTest::mouseClick(t.cmdNext, Qt::LeftButton);
        QCOMPARE(fx.prompter().messages(), QStringList{"Please select an item from the list!"});
        QCOMPARE(fx.prompter().prompts.last().title, QString("Error"));
        QVERIFY(fx.errorReports().isEmpty());
        QVERIFY(t.isLoaded());
        select(t.lvOptions, "Add New...");
        lastOpened = {};
        t.cmdNext_Click();
        // On an ordinary job, "Add New..." opens the class selection in New mode.
        QCOMPARE(lastOpened.window, QString(kClassSelect));
        QCOMPARE(lastOpened.mode, QString("New"));
        // Previous goes back to the header of the same job.
        ctx::Mode.write(ctx::TaskMode::Edit);
        t.Show();
        t.cmdPrevious_Click();
        QVERIFY(isOpen("frmJobHeader"));
        QCOMPARE(Forms::get<frmJobHeader>().txtJobID->text(), QString("Empty"));
    }

    // Tasks > Delete: a tank, then the whole job; a job abandoned without tanks is found too.
    void deleteTanksThenJob() {
        TestFixture fx;
        addJob("O'Neil");
        addTank("O'Neil", "O'Neil-1", catalogModel("EXP"), "R");
        addTank("O'Neil", "O'Neil-2", QVariant(), "R");  // cancelled before the selection
        addTank("O'Neil", "O'Neil-3", QVariant(), QVariant());
        // Abandoned has no tanks, yet the Delete search lists it beside O'Neil.
        addJob("Abandoned");
        auto& s = openSearch(ctx::TaskMode::Delete);
        s.bttnFind->trigger();
        QCOMPARE(rowTexts(s.lvOptions).size(), 2);
        select(s.lvOptions, "O'Neil");
        s.bttnOK->trigger();
        auto& d = Forms::get<frmDelete>();
        QVERIFY(d.isLoaded());
        QCOMPARE(d.lblJobID->text(), QString("O'Neil"));
        QCOMPARE(rowTexts(d.lvOptions), (QStringList{"O'Neil-1", "O'Neil-2", "O'Neil-3"}));
        // Column 2 shows the series and column 3 the creation date.
        QCOMPARE(d.lvOptions->topLevelItem(0)->text(2), QString("R"));
        QCOMPARE(d.lvOptions->topLevelItem(0)->text(3), QString("03/05/24"));
        QVERIFY(d.bttnDelete->isEnabled());

        // No, the default answer (Enter), deletes nothing.
        d.lvOptions->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d.bttnDelete->trigger();
        QCOMPARE(fx.prompter().prompts.last().title, QString("Delete?"));
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 3);
        // With neither option chosen, the checked tanks go (first and last here).
        d.lvOptions->topLevelItem(2)->setCheckState(0, Qt::Checked);
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        d.bttnDelete->trigger();
        QCOMPARE(rowTexts(d.lvOptions), QStringList{"O'Neil-2"});
        QCOMPARE(d.lvOptions->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {"O'Neil"}), 1);

        // With optJob chosen, all the job's tanks and its header go and the delete window closes.
        d.optJob->setChecked(true);
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        d.bttnDelete->trigger();
        QVERIFY(!d.isLoaded());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobData"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {"O'Neil"}), 0);

        // The abandoned job, found again through the search button's way back.
        ctx::JobID.write("Abandoned");
        d.Show();
        d.bttnSearch->trigger();
        QVERIFY(!d.isLoaded());
        auto& again = Forms::get<frmjobsearchdialog>();
        QVERIFY(again.isLoaded());
        again.bttnFind->trigger();
        select(again.lvOptions, "Abandoned");
        again.bttnOK->trigger();
        QVERIFY(d.isLoaded());
        QCOMPARE(d.lvOptions->topLevelItemCount(), 0);
        d.optJob->setChecked(true);
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        d.bttnDelete->trigger();
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Without a job named, the window shows its design text and cannot delete.
    void deleteWithoutJob() {
        TestFixture fx;
        // A job is stored under the same ID as the label's design text. The final count shows that
        // this job survives even with optJob set and Yes queued.
        addJob("XXXXXXXXXXXX");
        ctx::JobID.remove();
        auto& d = Forms::get<frmDelete>();
        d.Show();
        QCOMPARE(d.lblJobID->text(), QString("XXXXXXXXXXXX"));
        QCOMPARE(d.lvOptions->topLevelItemCount(), 0);
        QVERIFY(!d.bttnDelete->isEnabled());
        d.optJob->setChecked(true);
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        // DeleteRecords is called directly on a window whose button is disabled. It asks nothing
        // and deletes nothing.
        d.DeleteRecords();
        QVERIFY(fx.prompter().prompts.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tblJobHeader"), 1);
    }
};

BRONTAVIK_TEST_MAIN(JobWindowsTest)
#include "jobwindows_test.moc"
