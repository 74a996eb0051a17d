// The roads of the jobs already on file, walked from the main window as a user walks them:
// the search, editing a tank's conditions through to its results, deleting tanks and a whole
// job, and a job's schedule with its report. Each road runs while another job is left open
// half-way in a window of its own, and both must come out right: the stored rows in the user
// file, and what the windows and the sheet show.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlRecord>

using platform::Connection;
using platform::MsgResult;

namespace {

// Every stored tank, field by field, so a road can show that it changed only its own row.
QMap<QString, QVariantMap> tanks() {
    Connection cn(dbConnection("User"));
    QMap<QString, QVariantMap> out;
    for (const QSqlRecord& r : cn.rows("SELECT * FROM tblJobData")) {
        QVariantMap fields;
        for (int i = 0; i < r.count(); ++i) fields.insert(r.fieldName(i), r.value(i));
        out.insert(r.value("TankID").toString(), fields);
    }
    return out;
}

QStringList jobs() {
    Connection cn(dbConnection("User"));
    QStringList out;
    for (const QSqlRecord& r : cn.rows("SELECT JobID FROM tblJobHeader ORDER BY JobID")) out << r.value(0).toString();
    return out;
}

QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return "<not open>";
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* label = f->findChild<QLabel*>(control)) return label->text();
    return "<no " + control + ">";
}

// An expansion tank of water typed into its conditions (not sent on).
bool typeConditions(const QString& volume, const QString& sopMin = "12") {
    return walk::choose("frmJobConditions", "cmboFluidType", "Water") &&
           walk::type("frmJobConditions", "txtTotSysFluid", volume) &&
           walk::type("frmJobConditions", "txtSOTMin", "40") && walk::type("frmJobConditions", "txtSOTMax", "180") &&
           walk::type("frmJobConditions", "txtSOPMin", sopMin) && walk::type("frmJobConditions", "txtSOPMax", "30");
}

// From the application choice of a job: an expansion tank of water, typed into its
// conditions, the first series and the first option: the results window of the tank.
bool expansionTank(const QString& volume, const QString& sopMin = "12") {
    return walk::click("frmClassSelect", "cmdEXP") && typeConditions(volume, sopMin) &&
           walk::click("frmJobConditions", "cmdNext") && walk::click("frmTankSeries", "OptRME") &&
           walk::click("frmTankSeries", "cmdNext") && walk::click("frmtankselection", "cmdNext") &&
           walk::isOpen("frmResults");
}

// Tasks > Spec a new job: the header typed and Next, to the application choice. Names not
// on file are added to their lists when the program asks.
bool newJob(TestFixture& fx, const QString& job, const QString& engineer = {}, const QString& contractor = {}) {
    if (!walk::menu("mnuNewJob") || !walk::type("frmJobHeader", "txtJobID", job)) return false;
    if (!engineer.isEmpty()) {
        fx.prompter().msgAnswers.enqueue(MsgResult::OK);
        if (!walk::type("frmJobHeader", "txtEng", engineer)) return false;
    }
    if (!contractor.isEmpty()) {
        fx.prompter().msgAnswers.enqueue(MsgResult::OK);
        if (!walk::type("frmJobHeader", "txtCont", contractor)) return false;
    }
    const bool on = walk::click("frmJobHeader", "cmdNext") && walk::isOpen("frmClassSelect");
    fx.prompter().msgAnswers.clear();  // a name already on file asks nothing
    return on;
}

// A new job of expansion tanks, one per volume, each added from the results of the one before.
bool jobOfTanks(TestFixture& fx, const QString& job, const QStringList& volumes, const QString& engineer = {},
                const QString& contractor = {}) {
    if (!newJob(fx, job, engineer, contractor)) return false;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        if (i > 0 && !walk::press("frmResults", "bttnAddMore")) return false;
        if (!expansionTank(volumes[i])) return false;
    }
    return true;
}

// Tasks > Edit (or Delete): the search window, a job found by part of its ID and chosen.
bool openJob(const QString& task, const QString& idPart, const QString& job) {
    return walk::menu(task) && walk::choose("frmjobsearchdialog", "cmboCriteriaJob", "Contains") &&
           walk::type("frmjobsearchdialog", "txtJobID", idPart) && walk::press("frmjobsearchdialog", "bttnFind") &&
           walk::pick("frmjobsearchdialog", "lvOptions", job) && walk::press("frmjobsearchdialog", "bttnOK");
}

// A job the user leaves half-way, in a window the road walked beside it does not use: a new
// job at its application choice, with its conditions (or a shock arrestor's) typed but not
// sent on, or a job on file opened for editing and left at its list of tanks.
enum class LeftAt { ApplicationChoice, Conditions, ShockConditions, TankList };

bool typeShockConditions() {
    const std::pair<const char*, const char*> entries[] = {{"PipeIndex", "4\" Sch 40"}, {"PipeLength", "500"},
                                                           {"FlowRate", "400"},         {"FlowPressure", "50"},
                                                           {"StaticPressure", "80"},    {"ShockPressure", "180"}};
    for (const auto& [name, value] : entries)
        if (!walk::type("frmJobConditionsZQT", name, value)) return false;
    return true;
}

bool jobLeftHalfWay(TestFixture& fx, const QString& job, LeftAt at) {
    if (at == LeftAt::TankList)
        return openJob("mnuEditJob", job, job) && walk::click("frmJobHeader", "cmdNext") &&
               walk::isOpen("frmTankIDSearch");
    if (!newJob(fx, job)) return false;
    if (at == LeftAt::ShockConditions) return walk::click("frmClassSelect", "cmdZQT") && typeShockConditions();
    return at == LeftAt::ApplicationChoice || (walk::click("frmClassSelect", "cmdEXP") && typeConditions("800"));
}

QStringList tanksOf(const QString& job) {
    QStringList out;
    for (const QVariantMap& t : tanks())
        if (t.value("JobID") == job) out << t.value("TankID").toString();
    return out;
}

// The job left half-way goes on where it was left and comes out as its own job: one tank
// more, sized for 800 gallons, its results shown for it.
void finishJobLeftHalfWay(const QString& job, LeftAt at) {
    const QStringList had = tanksOf(job);
    if (at == LeftAt::ShockConditions) {
        QVERIFY(walk::activate("frmJobConditionsZQT"));
        QVERIFY(walk::click("frmJobConditionsZQT", "cmdNext"));
        QCOMPARE(text("frmtankselection", "lblJobID"), job);
        const QStringList models = walk::rows("frmtankselection", "lvOptions", 1);
        QVERIFY(!models.isEmpty() && models.first().startsWith("ZQT "));
        QVERIFY(walk::click("frmtankselection", "cmdNext"));
        QVERIFY(walk::isOpen("frmResultZQT"));
        QCOMPARE(walk::window("frmResultZQT")->caption(), "Results for Job: " + job);
        const QStringList own = tanksOf(job);
        QCOMPARE(own.size(), had.size() + 1);
        QCOMPARE(tanks().value(own.last()).value("ModelNo").toString(), models.first());
        return;
    }
    if (at == LeftAt::TankList) {
        QVERIFY(walk::activate("frmTankIDSearch"));
        QCOMPARE(walk::rows("frmTankIDSearch", "lvOptions"), had + QStringList{"Add New..."});
        QVERIFY(walk::pick("frmTankIDSearch", "lvOptions", "Add New..."));
        QVERIFY(walk::click("frmTankIDSearch", "cmdNext"));
    }
    if (at != LeftAt::Conditions) {
        QVERIFY(walk::activate("frmClassSelect"));
        QCOMPARE(text("frmClassSelect", "lblJobID"), job);
        QVERIFY(walk::click("frmClassSelect", "cmdEXP"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString());
        QVERIFY(typeConditions("800"));
    }
    QVERIFY(walk::activate("frmJobConditions"));
    QCOMPARE(text("frmJobConditions", "lblJobID"), job);
    QVERIFY(walk::click("frmJobConditions", "cmdNext"));
    QCOMPARE(text("frmTankSeries", "lblJobID"), job);
    QVERIFY(walk::click("frmTankSeries", "OptRME"));
    QVERIFY(walk::click("frmTankSeries", "cmdNext"));
    QVERIFY(walk::click("frmtankselection", "cmdNext"));
    QVERIFY(walk::isOpen("frmResults"));
    QCOMPARE(walk::window("frmResults")->caption(), "Results for Job: " + job);
    QStringList added = tanksOf(job);
    for (const QString& id : had) added.removeOne(id);
    QCOMPARE(added.size(), 1);
    QCOMPARE(tanksOf(job).size(), had.size() + 1);
    const QVariantMap t = tanks().value(added.first());
    QCOMPARE(t.value("TotSysVolume").toDouble(), 800.0);
    QVERIFY(!t.value("ModelNo").toString().isEmpty());
    QCOMPARE(text("frmResults", "txtModelNo"), t.value("ModelNo").toString());
}

}  // namespace

class JobRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // By part of the ID, by contractor, by engineer, both, and a search that finds nothing;
    // the job found opens in its header.
    void search() {
        TestFixture fx;
        QVERIFY(jobOfTanks(fx, "Tower A1", {"500"}, "Eng O'Neil", "Acme Mech"));
        QVERIFY(jobOfTanks(fx, "Tower B2", {"500"}, "Eng Smith", "Bolt Bros"));
        QVERIFY(jobOfTanks(fx, "Depot", {"500"}, "Eng Smith", "Acme Mech"));
        QVERIFY(jobLeftHalfWay(fx, "Beside", LeftAt::Conditions));
        const int beepsBefore = fx.prompter().beeps;

        QVERIFY(walk::toolbar("EditJob"));
        const QString s = "frmjobsearchdialog";
        QVERIFY(walk::isOpen(s));
        struct Case {
            const char *what, *job, *contractor, *engineer;
            QStringList found;
        };
        const Case cases[] = {
            {"part of the ID", "ower", "", "", {"Tower A1", "Tower B2"}},
            {"contractor", "", "acme", "", {"Depot", "Tower A1"}},
            {"engineer with an apostrophe", "", "", "o'n", {"Tower A1"}},
            {"engineer and ID", "tow", "", "smith", {"Tower B2"}},
            {"no match", "tow", "", "nobody", {}},
        };
        for (const Case& c : cases) {
            const QList<std::pair<const char*, const char*>> criteria{
                {"Job", c.job}, {"Contractor", c.contractor}, {"Engineer", c.engineer}};
            for (const auto& [field, value] : criteria) {
                const QString v = QString::fromUtf8(value);
                // A comparison without a value is left out of the search.
                QVERIFY(walk::choose(s, QStringLiteral("cmboCriteria") + field, "Contains"));
                QVERIFY(walk::type(s, QStringLiteral("txt") + (QString(field) == "Job" ? "JobID" : field), v));
            }
            QVERIFY(walk::press(s, "bttnFind"));
            QStringList shown = walk::rows(s, "lvOptions");
            shown.sort();
            QVERIFY2(shown == c.found, qPrintable(QString(c.what) + ": " + shown.join(", ")));
        }
        // Nothing found: a beep, no message, and OK on the empty list only beeps again.
        QCOMPARE(fx.prompter().beeps, beepsBefore + 1);
        QVERIFY(walk::press(s, "bttnOK"));
        QCOMPARE(fx.prompter().beeps, beepsBefore + 2);
        QVERIFY(walk::isOpen(s));

        QVERIFY(walk::type(s, "txtEngineer", ""));
        QVERIFY(walk::press(s, "bttnFind"));
        QVERIFY(walk::pick(s, "lvOptions", "Tower B2", true));  // a double-click chooses
        QVERIFY(!walk::isOpen(s));
        QCOMPARE(text("frmJobHeader", "txtJobID"), QString("Tower B2"));
        QCOMPARE(text("frmJobHeader", "txtEng"), QString("Eng Smith"));
        QCOMPARE(text("frmJobHeader", "txtCont"), QString("Bolt Bros"));

        finishJobLeftHalfWay("Beside", LeftAt::Conditions);
        QCOMPARE(jobs(), (QStringList{"Beside", "Depot", "Tower A1", "Tower B2"}));
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT group_concat(fldName, '|') FROM (SELECT fldName FROM tblEngineer ORDER BY 1)"),
                 QVariant("Eng O'Neil|Eng Smith"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // A tank's conditions changed: only its row changes, and its results show the new sizing.
    void edit() {
        TestFixture fx;
        QVERIFY(jobOfTanks(fx, "Mill 7", {"500", "2000"}));
        QVERIFY(jobOfTanks(fx, "Mill 8", {"500"}));
        QVERIFY(jobLeftHalfWay(fx, "Beside", LeftAt::ApplicationChoice));
        const auto before = tanks();

        QVERIFY(openJob("mnuEditJob", "ll 7", "Mill 7"));
        QCOMPARE(text("frmJobHeader", "txtJobID"), QString("Mill 7"));
        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QCOMPARE(walk::rows("frmTankIDSearch", "lvOptions"), (QStringList{"Mill 7.1", "Mill 7.2", "Add New..."}));
        QVERIFY(walk::pick("frmTankIDSearch", "lvOptions", "Mill 7.1"));
        QVERIFY(walk::click("frmTankIDSearch", "cmdNext"));
        // The stored conditions come back into the boxes.
        QCOMPARE(text("frmJobConditions", "lblJobID"), QString("Mill 7"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString("500"));
        QCOMPARE(text("frmJobConditions", "txtSOPMin"), QString("12"));
        QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "1500"));
        QVERIFY(walk::type("frmJobConditions", "txtSOPMin", "20"));
        QVERIFY(walk::click("frmJobConditions", "cmdNext"));
        QVERIFY(walk::click("frmTankSeries", "cmdNext"));
        QVERIFY(walk::click("frmtankselection", "cmdNext"));
        QVERIFY(walk::isOpen("frmResults"));
        QCOMPARE(walk::window("frmResults")->caption(), QString("Results for Job: Mill 7"));

        const auto after = tanks();
        QCOMPARE(after.keys(), before.keys());
        for (const QString& id : before.keys())
            if (id != "Mill 7.1") QCOMPARE(after[id], before[id]);
        const QVariantMap& edited = after["Mill 7.1"];
        QCOMPARE(edited.value("TotSysVolume").toDouble(), 1500.0);
        QCOMPARE(edited.value("SOPMin").toDouble(), 20.0);
        QCOMPARE(edited.value("JobID").toString(), QString("Mill 7"));
        QVERIFY(edited.value("RequiredVolume").toDouble() > before["Mill 7.1"].value("RequiredVolume").toDouble());
        QCOMPARE(text("frmResults", "txtModelNo"), edited.value("ModelNo").toString());
        QCOMPARE(text("frmResults", "txtRequiredVolume"),
                 QString::number(qRound(edited.value("RequiredVolume").toDouble())) + " gal");

        // Its sheet, from the results' toolbar, is the edited tank's.
        QVERIFY(walk::press("frmResults", "bttnPreview"));
        QVERIFY(walk::isOpen("frmReportViewer"));
        QCOMPARE(ReportViewerPages().value(0).texts("txtModelNo"), QStringList{edited.value("ModelNo").toString()});

        finishJobLeftHalfWay("Beside", LeftAt::ApplicationChoice);
        QCOMPARE(tanks().size(), before.size() + 1);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // A tank, then the whole job: No keeps everything, Yes takes only what was chosen.
    void deleteTankThenJob() {
        TestFixture fx;
        QVERIFY(jobOfTanks(fx, "Yard 1", {"500", "2000", "800"}));
        QVERIFY(jobOfTanks(fx, "Yard 2", {"500"}));
        QVERIFY(jobLeftHalfWay(fx, "Yard 2", LeftAt::TankList));
        const auto before = tanks();
        const QStringList jobsBefore = jobs();

        QVERIFY(walk::toolbar("DeleteJob"));
        QVERIFY(walk::choose("frmjobsearchdialog", "cmboCriteriaJob", "Starts With"));
        QVERIFY(walk::type("frmjobsearchdialog", "txtJobID", "yard"));
        QVERIFY(walk::press("frmjobsearchdialog", "bttnFind"));
        QCOMPARE(walk::rows("frmjobsearchdialog", "lvOptions"), (QStringList{"Yard 1", "Yard 2"}));
        QVERIFY(walk::pick("frmjobsearchdialog", "lvOptions", "Yard 1"));
        QVERIFY(walk::press("frmjobsearchdialog", "bttnOK"));
        const QString d = "frmDelete";
        QCOMPARE(text(d, "lblJobID"), QString("Yard 1"));
        QCOMPARE(walk::rows(d, "lvOptions"), (QStringList{"Yard 1.1", "Yard 1.2", "Yard 1.3"}));

        QVERIFY(walk::tick(d, "lvOptions", "Yard 1.2"));
        QCOMPARE(walk::row(d, "lvOptions", "Yard 1.2")->checkState(0), Qt::Checked);
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        QVERIFY(walk::press(d, "bttnDelete"));
        QCOMPARE(fx.prompter().prompts.last().title, QString("Delete?"));
        QCOMPARE(tanks(), before);
        QCOMPARE(walk::rows(d, "lvOptions").size(), 3);

        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(walk::press(d, "bttnDelete"));
        QCOMPARE(walk::rows(d, "lvOptions"), (QStringList{"Yard 1.1", "Yard 1.3"}));
        auto expected = before;
        expected.remove("Yard 1.2");
        QCOMPARE(tanks(), expected);
        QCOMPARE(jobs(), jobsBefore);

        // The whole job: No, then Yes.
        QVERIFY(walk::click(d, "optJob"));
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        QVERIFY(walk::press(d, "bttnDelete"));
        QCOMPARE(tanks(), expected);
        QCOMPARE(jobs(), jobsBefore);
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        QVERIFY(walk::press(d, "bttnDelete"));
        QVERIFY(!walk::isOpen(d));
        expected.remove("Yard 1.1");
        expected.remove("Yard 1.3");
        QCOMPARE(tanks(), expected);
        QCOMPARE(jobs(), QStringList{"Yard 2"});

        finishJobLeftHalfWay("Yard 2", LeftAt::TankList);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // A job of three tanks: its schedule window and its report list every unit, in tank order.
    void schedule() {
        TestFixture fx;
        QVERIFY(jobOfTanks(fx, "Plant", {"500", "2000", "800"}));
        QVERIFY(jobOfTanks(fx, "Other", {"300"}));
        QVERIFY(jobLeftHalfWay(fx, "Beside", LeftAt::ShockConditions));
        const auto stored = tanks();
        QStringList models, units;
        for (const char* id : {"Plant.1", "Plant.2", "Plant.3"}) {
            const QVariantMap& t = stored.value(id);
            for (int u = 1; u <= t.value("Qty").toInt(); ++u) {
                units << QString("%1.%2").arg(id).arg(u);
                models << t.value("ModelNo").toString();
            }
        }
        QVERIFY(units.size() >= 3);

        // The schedule of the Plant job, from the results of its last tank.
        QVERIFY(openJob("mnuEditJob", "plan", "Plant"));
        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QVERIFY(walk::pick("frmTankIDSearch", "lvOptions", "Plant.3"));
        QVERIFY(walk::click("frmTankIDSearch", "cmdNext"));
        QVERIFY(walk::click("frmJobConditions", "cmdNext"));
        QVERIFY(walk::click("frmTankSeries", "cmdNext"));
        QVERIFY(walk::click("frmtankselection", "cmdNext"));
        QVERIFY(walk::press("frmResults", "bttnSchedule"));
        const QString s = "frmSchedule";
        QCOMPARE(text(s, "lblJobID"), QString("Plant"));
        QCOMPARE(walk::rows(s, "lvOptions"), units);
        QCOMPARE(walk::rows(s, "lvOptions", 1), models);
        QCOMPARE(walk::rows(s, "lvOptions", 2).first(), QString("Expansion Tanks"));

        // Its report in the viewer: the same units in the same order, for the Plant job.
        QVERIFY(walk::press(s, "bttnPreview"));
        QVERIFY(walk::isOpen("frmReportViewer"));
        QStringList tags, sheetModels;
        for (const reportkit::Page& p : ReportViewerPages()) {
            tags << p.texts("txtTagID");
            sheetModels << p.texts("txtModelNo");
        }
        QCOMPARE(tags, units);
        QCOMPARE(sheetModels, models);
        QCOMPARE(ReportViewerPages().value(0).texts("txtJobID"), QStringList{"Plant"});

        // Reports > Schedule for the results window shows the same.
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::menu("mnuSchedule"));
        QStringList again;
        for (const reportkit::Page& p : ReportViewerPages()) again << p.texts("txtTagID");
        QCOMPARE(again, units);

        QCOMPARE(tanks(), stored);
        finishJobLeftHalfWay("Beside", LeftAt::ShockConditions);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(JobRoadsTest)
#include "jobroads_test.moc"
