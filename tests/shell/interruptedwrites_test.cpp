// A write of several rows that fails half-way leaves the user file as it was, and the
// user is told. Each step below is run with its first write failing, then its second,
// and so on, until a run reaches no failure (that run must complete and change the
// file); after every failed run the whole user file must read as before the step.
#include "selection/selectiondata.h"
#include "support/dbdump.h"
#include "support/fixture.h"
#include "support/priorfile.h"
#include "support/testmain.h"

#include "jobs/ui/frmdelete.h"
#include "jobs/ui/frmuserinput.h"
#include "jobs/ui/frmvalidaterep.h"
#include "platform/connection.h"
#include "platform/priordata.h"
#include "platform/programfolder.h"
#include "selection/schedulestore.h"
#include "selection/ui/frmunittagdata.h"
#include "shell/errorguard.h"
#include "shell/priorconversion.h"
#include "sizing/convertsteelrules.h"
#include "shell/registrycontext.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

using platform::Forms;
using platform::MsgResult;

namespace {

void userExec(const TestFixture& fx, const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
    cn.exec(sql, binds);
}

// Two jobs of several tanks and units, with names and a user row.
void addJobs(const TestFixture& fx) {
    for (const char* job : {"J1", "J2"})
        userExec(fx,
                 "INSERT INTO tblJobHeader (JobID, Engineer, Contractor, DateCreated) VALUES (?, 'E', 'C', "
                 "'2024-03-05T10:00:00')",
                 {job});
    testdata::addTank(fx, "J1.1", {{"TankNo", 1}, {"Qty", 2}, {"TagID01", "AB-1"}});
    testdata::addTank(fx, "J1.2", {{"TankNo", 2}, {"Qty", 3}});
    testdata::addTank(fx, "J1.3", {{"TankNo", 3}, {"Qty", 1}});
    testdata::addTank(fx, "J2.1", {{"TankNo", 1}, {"Qty", 1}});
}

template <class W>
W& freshWindow() {
    auto& w = Forms::get<W>();
    w.Show();
    return w;
}

// A prior version's data file (as SQLite) with names, a user row, a job and two tanks.
bool makeTwoTankPrior(const QString& path) {
    return makePrior(path, {{"P1", "R 8", "T1", 10}, {"P1", QVariant(), "T2", 20}}, 13.9);
}

// One user step that writes several rows: what it needs on file, and the step as the
// user takes it, true when the program went on as after a completed step.
struct WriteStep {
    const char* name;
    std::function<void(TestFixture&)> setup;
    std::function<bool(TestFixture&)> run;
};

const QList<WriteStep>& writeSteps() {
    static const QList<WriteStep> steps{
        {"job deletion", addJobs,
         [](TestFixture& fx) {
             ctx::JobID.write("J1");
             auto& d = freshWindow<frmDelete>();
             d.optJob->setChecked(true);
             fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
             d.DeleteRecords();
             return !d.isLoaded();
         }},
        {"tank deletion", addJobs,
         [](TestFixture& fx) {
             ctx::JobID.write("J1");
             auto& d = freshWindow<frmDelete>();
             d.lvOptions->topLevelItem(0)->setCheckState(0, Qt::Checked);
             d.lvOptions->topLevelItem(2)->setCheckState(0, Qt::Checked);
             fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
             d.DeleteRecords();
             return d.lvOptions->topLevelItemCount() == 1;
         }},
        {"schedule fill",
         [](TestFixture& fx) {
             addJobs(fx);
             ctx::JobID.write("J2");
             FillScheduleTable();  // the last complete fill, another job's
             ctx::JobID.write("J1");
         },
         [](TestFixture&) { return FillScheduleTable(); }},
        {"unit tags",
         [](TestFixture& fx) {
             testdata::addTank(fx, "J1.1", {{"Qty", 3}, {"TagID01", "AB-1"}});
         },
         [](TestFixture&) {
             ctx::TankID.write("J1.1");
             auto& w = freshWindow<frmUnitTagData>();
             w.findChild<QLineEdit*>("txtPrefix1_0")->setText("CD");
             w.findChild<QLineEdit*>("txtSuffix1_1")->setText("7");
             w.findChild<QLineEdit*>("txtPrefix1_2")->setText("EF");
             w.cmdOK_Click();
             return !w.isLoaded();
         }},
        {"prior data conversion", [](TestFixture& fx) { QVERIFY(makeTwoTankPrior(fx.path("Data.mdb"))); },
         [](TestFixture& fx) {
             fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
             fx.prompter().fileAnswers.enqueue(fx.path("Data.mdb"));
             return shell::ConvertPriorData(platform::SqliteTableReader::open).converted;
         }},
        {"steel conversion", [](TestFixture&) {},
         [](TestFixture&) {
             // The reserved job's header and its first tank.
             const sizing::ConversionContext context{ctx::ModeValue(ctx::TaskMode::New), std::nullopt, false};
             return trapErrors("saveConversion", [&] {
                 const auto saved = sizing::saveConversion(context, {"100", "14.7", "12"},
                                                           [] { return std::optional<qint16>(1); });
                 if (!saved.saved) throw platform::Error(platform::kErrDbGeneric, "not saved");
             });
         }},
        {"user setup",
         [](TestFixture& fx) {
             userExec(fx, "DELETE FROM tblUser");
             userExec(fx,
                      "INSERT INTO tblUser (PostalCode, DefaultEngineer, DefaultContractor, DefaultPSIa) "
                      "VALUES ('11111', 'E', 'C', 14.7)");
         },
         [](TestFixture&) {
             auto& w = freshWindow<frmUserInput>();
             w.txtPostalCode->setText("22222");
             w.txtEng->setText("Engineer 2");
             w.txtDefaultPSIa->setText("13.5");
             return w.SaveRecord();
         }},
        {"representative",
         [](TestFixture& fx) {
             userExec(fx, "DELETE FROM tblRepMaster");
             userExec(fx, "INSERT INTO tblRepMaster (UserPostalCode, CompanyName) VALUES ('11111', 'Old')");
         },
         [](TestFixture&) {
             auto& w = freshWindow<frmValidateRep>();
             w.txtPostalCode->setText("33333");
             w.txtCompanyName->setText("New Rep");
             return w.cmdSave_Click();
         }},
    };
    return steps;
}

}  // namespace

class InterruptedWritesTest : public QObject {
    Q_OBJECT
private slots:
    void failedWriteLeavesTheUserFileAsItWas_data() {
        QTest::addColumn<int>("step");
        for (int i = 0; i < writeSteps().size(); ++i) QTest::newRow(writeSteps()[i].name) << i;
    }
    void failedWriteLeavesTheUserFileAsItWas() {
        QFETCH(int, step);
        const WriteStep& s = writeSteps()[step];
        for (int failAt = 1;; ++failAt) {
            // A fresh file and fresh windows for each position.
            TestFixture fx;
            s.setup(fx);
            const QString before = dumpDatabase(fx.userDb());
            bool done = false;
            bool fired = false;
            {
                platform::StatementFault fault(failAt);
                done = s.run(fx);
                fired = fault.fired();
            }
            const QByteArray where = QByteArray("write ") + QByteArray::number(failAt);
            if (!fired) {
                // Every write went through: the step is done and the file changed.
                QVERIFY2(failAt > 1, "the step writes");
                QVERIFY2(done, where);
                QVERIFY(fx.errorReports().isEmpty());
                QVERIFY(dumpDatabase(fx.userDb()) != before);
                break;
            }
            QVERIFY2(!done, where);
            QVERIFY2(fx.errorReports().size() == 1, where);
            QVERIFY2(fx.errorReports().last().contains("injected write failure"), where);
            QVERIFY2(dumpDatabase(fx.userDb()) == before, where);
        }
    }
};

BRONTAVIK_TEST_MAIN(InterruptedWritesTest)
#include "interruptedwrites_test.moc"
