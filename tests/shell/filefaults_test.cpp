// A data file that goes bad while the program runs: the user file missing, overwritten
// with random bytes, cut short, read-only (the file or its folder) or locked by another
// program, or the catalog missing or damaged. Every later step - opening a task, saving
// a job, a search, a sheet, the schedule - either works (a read-only file still reads)
// or tells the user in plain words; none crashes, none says it did what it did not, and
// the user file keeps its bytes.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/readonlypath.h"
#include "support/testmain.h"

#include "jobs/ui/frmjobheader.h"
#include "jobs/ui/frmjobsearchdialog.h"
#include "platform/cursor.h"
#include "reports/ui/frmreportviewer.h"
#include "selection/ui/frmresults.h"
#include "selection/ui/frmschedule.h"
#include "selection/ui/frmtankselection.h"
#include "shell/registrycontext.h"
#include "shell/ui/startup.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <functional>
#include <memory>

using platform::Forms;

namespace {

enum class Fault {
    Missing,
    RandomBytes,
    CutShort,
    ReadOnlyFile,
    ReadOnlyFolder,
    Locked,
    CatalogMissing,
    CatalogDamaged
};

// What a step does to the files: reads the user file only, writes it, or also reads the catalog.
struct Uses {
    bool writesUser = false;
    bool readsCatalog = false;
};

// Words of SQLite or of its Qt driver that a message for the user must not carry.
const char* const kRawWords[] = {"Unable to fetch row",
                                 "Unable to execute",
                                 "readonly database",
                                 "file is not a database",
                                 "malformed",
                                 "unable to open database file",
                                 "Error opening database",
                                 "disk I/O error",
                                 "no such table",
                                 "QSQLITE"};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray randomBytes(qsizetype size) {
    QRandomGenerator gen(27);
    QByteArray b(size, '\0');
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

// Applies the fault; what it holds (a lock, a read-only mark) lasts as long as the result.
std::shared_ptr<void> applyFault(TestFixture& fx, Fault f) {
    switch (f) {
        case Fault::Missing:
            QFile::remove(fx.userDb());
            return {};
        case Fault::RandomBytes:
            overwrite(fx.userDb(), randomBytes(QFileInfo(fx.userDb()).size()));
            return {};
        case Fault::CutShort: {
            const QByteArray bytes = readAll(fx.userDb());
            overwrite(fx.userDb(), bytes.left(bytes.size() / 3));
            return {};
        }
        case Fault::ReadOnlyFile:
            return std::make_shared<ReadOnlyPath>(fx.userDb());
        case Fault::ReadOnlyFolder:
            return std::make_shared<ReadOnlyPath>(fx.dataDir());
        case Fault::Locked:
            return std::make_shared<ExclusiveLock>(fx.userDb());
        case Fault::CatalogMissing:
            QFile::remove(fx.catalogDb());
            return {};
        case Fault::CatalogDamaged:
            overwrite(fx.catalogDb(), randomBytes(QFileInfo(fx.catalogDb()).size()));
            return {};
    }
    return {};
}

bool readOnly(Fault f) {
    return f == Fault::ReadOnlyFile || f == Fault::ReadOnlyFolder;
}
bool catalogFault(Fault f) {
    return f == Fault::CatalogMissing || f == Fault::CatalogDamaged;
}

// Whether the step cannot succeed with this fault.
bool breaks(Fault f, Uses u) {
    if (catalogFault(f)) return u.readsCatalog;
    if (readOnly(f)) return u.writesUser;
    return true;
}

struct Step {
    const char* name;
    Uses uses;
    // Runs the step; true when the program went on as after a completed step.
    std::function<bool(TestFixture&)> run;
};

// A job J1 with a tank of a catalog model, the job the registry names.
void addJob(TestFixture& fx) {
    testdata::insertRow(fx.userDb(), "tblJobHeader",
                        {{"JobID", "J1"}, {"JobDscrptn", "first"}, {"DateCreated", "2024-03-05T10:00:00"}});
    platform::Connection cat(platform::DbDescription{fx.catalogDb(), true, {}});
    const QString model = cat.scalar("SELECT ModelDscrptn FROM tblModelMaster ORDER BY rowid LIMIT 1").toString();
    testdata::addTank(fx, "J1.1", {{"TankNo", 1}, {"Qty", 2}, {"ModelNo", model}, {"DateCreated", "2024-03-05"}});
    // A sized tank, ready for the catalog search.
    testdata::addExampleSeries(fx);
    testdata::addTank(fx, "J1.2",
                      {{"TankNo", 2}, {"TankClass", "QX"}, {"RequiredAcceptance", 10.5}, {"RequiredVolume", 25.25}});
    ctx::JobID.write("J1");
    ctx::TankID.write("J1.1");
}

frmtankselection& openTankSelection() {
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::TankID.write("J1.2");
    ctx::TankClass.write(AppNameExpansion());
    auto& w = Forms::get<frmtankselection>();
    w.Load();
    if (w.isLoaded()) w.Show();
    return w;
}

const QList<Step>& steps() {
    static const QList<Step> list{
        {"opening a job",
         {false, false},
         [](TestFixture&) {
             ctx::Mode.write(ctx::TaskMode::Edit);
             auto& f = Forms::get<frmJobHeader>();
             f.Show();
             return f.isLoaded() && f.txtJobID->text() == "J1";
         }},
        {"saving a job",
         {true, false},
         [](TestFixture&) {
             ctx::Mode.write(ctx::TaskMode::Edit);
             auto& f = Forms::get<frmJobHeader>();
             f.Show();
             f.txtJobDscrptn->setPlainText("changed");
             return f.SaveRecord();
         }},
        {"searching the jobs",
         {false, false},
         [](TestFixture&) {
             ctx::Mode.write(ctx::TaskMode::Edit);
             auto& s = Forms::get<frmjobsearchdialog>();
             s.Show();
             s.bttnFind->trigger();
             return s.lvOptions->topLevelItemCount() == 1;
         }},
        {"searching the catalog",
         {false, true},
         [](TestFixture&) {
             auto& w = openTankSelection();
             return w.isLoaded() && w.findChild<QTreeWidget*>("lvOptions")->topLevelItemCount() == 3;
         }},
        {"choosing a tank",
         {true, true},
         [](TestFixture&) {
             auto& w = openTankSelection();
             if (!w.isLoaded()) return false;
             w.findChild<QPushButton*>("cmdNext")->click();
             return !w.isLoaded() && Forms::get<frmResults>().isLoaded();
         }},
        {"the schedule",
         {true, true},
         [](TestFixture&) {
             BrontavikMain::instance()->mnuSchedule_Click();
             auto& viewer = Forms::get<frmReportViewer>();
             return viewer.isLoaded() && viewer.frame()->isVisible();
         }},
        {"a sheet of the schedule window",
         {true, true},
         [](TestFixture&) {
             auto& w = Forms::get<frmSchedule>();
             w.Show();
             w.tbToolbar_ButtonClick("bttnPreview");
             auto& viewer = Forms::get<frmReportViewer>();
             return viewer.isLoaded() && viewer.frame()->isVisible();
         }},
    };
    return list;
}

}  // namespace

class FileFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void laterStepsSayWhatWentWrongAndKeepTheFile_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("step");
        const QList<QPair<Fault, const char*>> faults{{Fault::Missing, "missing"},
                                                      {Fault::RandomBytes, "random bytes"},
                                                      {Fault::CutShort, "cut short"},
                                                      {Fault::ReadOnlyFile, "read-only file"},
                                                      {Fault::ReadOnlyFolder, "read-only folder"},
                                                      {Fault::Locked, "locked"},
                                                      {Fault::CatalogMissing, "catalog missing"},
                                                      {Fault::CatalogDamaged, "catalog damaged"}};
        for (const auto& [fault, faultName] : faults)
            for (int s = 0; s < steps().size(); ++s)
                QTest::addRow("%s, %s", faultName, steps()[s].name) << int(fault) << s;
    }
    void laterStepsSayWhatWentWrongAndKeepTheFile() {
        QFETCH(int, fault);
        QFETCH(int, step);
        const Fault f = Fault(fault);
        const Step& s = steps()[step];
        TestFixture fx;
        addJob(fx);
        const auto held = applyFault(fx, f);
        if (readOnly(f) && !static_cast<ReadOnlyPath*>(held.get())->effective())
            QSKIP("this system cannot make the path read-only");
        const QByteArray before = readAll(fx.userDb());

        const bool done = s.run(fx);

        const bool broken = breaks(f, s.uses);
        QStringList said = fx.errorReports();
        said << fx.prompter().messages();
        if (qEnvironmentVariableIsSet("SHOW_SAID")) qInfo() << said;
        QCOMPARE(done, !broken);
        if (broken)
            QVERIFY2(!said.isEmpty(), "the user is told");
        else
            QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
        for (const QString& text : said)
            for (const char* raw : kRawWords) QVERIFY2(!text.contains(raw, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(fx.endCalls(), 0);
        QVERIFY(!platform::isBusyCursor());
        if (f == Fault::Locked) static_cast<ExclusiveLock*>(held.get())->release();
        if (broken) QVERIFY2(readAll(fx.userDb()) == before, "the user file keeps its bytes");
    }

    // Start-up with a catalog that cannot be used says so once, plainly, and goes on to the
    // main window: the user's jobs stay at hand.
    void startUpNamesAnUnusableCatalog_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("catalog missing") << int(Fault::CatalogMissing);
        QTest::newRow("catalog damaged") << int(Fault::CatalogDamaged);
    }
    void startUpNamesAnUnusableCatalog() {
        QFETCH(int, fault);
        TestFixture fx(false);
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec("UPDATE tblFirstTime SET FirstTime = 1");
        }
        applyFault(fx, Fault(fault));
        frmSplash& s = Forms::get<frmSplash>();
        s.Load();
        s.Timer1_Timer();
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        QVERIFY(fx.errorReports().isEmpty());
        QCOMPARE(fx.endCalls(), 0);
        const QStringList said = fx.prompter().messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(fx.catalogDb()), qPrintable(said[0]));
        for (const char* raw : kRawWords) QVERIFY2(!said[0].contains(raw, Qt::CaseInsensitive), qPrintable(said[0]));
        QVERIFY(!platform::isBusyCursor());
    }

    // A read-only user file or folder still starts: start-up only reads.
    void startUpReadsAReadOnlyUserFile_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void startUpReadsAReadOnlyUserFile() {
        QFETCH(bool, folder);
        TestFixture fx(false);
        testdata::insertRow(fx.userDb(), "tblJobHeader", {{"JobID", "J1"}});
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec("UPDATE tblFirstTime SET FirstTime = 1");
        }
        const QByteArray before = readAll(fx.userDb());
        ReadOnlyPath ro(folder ? fx.dataDir() : fx.userDb());
        if (!ro.effective()) QSKIP("this system cannot make the path read-only");
        frmSplash& s = Forms::get<frmSplash>();
        s.Load();
        s.Timer1_Timer();
        QVERIFY(!s.isLoaded());
        QVERIFY(BrontavikMain::instance() && BrontavikMain::instance()->isVisible());
        QVERIFY(Forms::loadedForms().isEmpty());  // neither the path window nor an error window
        QVERIFY(fx.errorReports().isEmpty());
        QVERIFY(fx.prompter().prompts.isEmpty());
        QCOMPARE(readAll(fx.userDb()), before);
    }
};

BRONTAVIK_TEST_MAIN(FileFaultsTest)
#include "filefaults_test.moc"
