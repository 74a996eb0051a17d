// Walks of the sizing windows from the main window, as a user walks them: a shock arrestor
// tank whose static pressure arrives by the metric entry below and above the range of its
// box (with the drawing's labels and a catalog missing a factor column), the job
// conditions maximised, a thermal expansion tank of an older file stored without a fluid,
// F1 in the contractor and engineer lists, and the reserved job ID typed with a blank.
//
// With BRONTAVIK_WALK_SHOTS naming a folder and a real display (Xvfb with a window
// manager, QT_QPA_PLATFORM=xcb), every step marked below leaves a picture of the whole
// screen there, message boxes included (shown as the program shows them, then answered
// by the script).
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "platform/ui/qtprompter.h"
#include "shell/database.h"
#include "shell/ui/help.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlRecord>
#include <QComboBox>

using platform::Connection;
using platform::MsgResult;

namespace {

const QString kZqt = QStringLiteral("frmJobConditionsZQT");
const QString kMetric = QStringLiteral("frmMetricZQT");

// Pictures of the screen, numbered in the order taken, when a folder is named.
class Shots {
public:
    Shots(TestFixture& fx, const QString& walkName) : walk_(walkName) {
        dir_ = qEnvironmentVariable("BRONTAVIK_WALK_SHOTS");
        if (dir_.isEmpty()) return;
        QDir().mkpath(dir_);
        fx.prompter().onPrompt = [this, &fx](const RecordedPrompt& p) {
            if (p.kind != QLatin1String("msgBox")) return;
            std::unique_ptr<QMessageBox> box =
                platform::makeMessageBox(p.text, p.buttons, p.icon, p.title, fx.mainWindow());
            box->show();
            take(QStringLiteral("message ") + next_);
            box->close();
        };
    }
    // The name of the message box the next step may show.
    void expect(const QString& step) { next_ = step; }

    void take(const QString& step) {
        if (dir_.isEmpty()) return;
        walk::settle();
        QTest::qWait(400);
        QString name = QStringLiteral("%1-%2-%3.png").arg(walk_).arg(++count_, 2, 10, QLatin1Char('0')).arg(step);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("-"));
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), QDir(dir_).filePath(name)});
    }

private:
    QString walk_, dir_, next_;
    int count_ = 0;
};

QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return QStringLiteral("<not open>");
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* label = f->findChild<QLabel*>(control)) return label->text();
    if (auto* list = f->findChild<QComboBox*>(control)) return list->currentText();
    return QStringLiteral("<no ") + control + QLatin1Char('>');
}

// Tasks > Spec a new job: the job ID typed and Next, to the application choice.
bool newJob(const QString& job) {
    return walk::menu(QStringLiteral("mnuNewJob")) && walk::type(QStringLiteral("frmJobHeader"), "txtJobID", job) &&
           walk::click(QStringLiteral("frmJobHeader"), "cmdNext") && walk::isOpen(QStringLiteral("frmClassSelect"));
}

// The metric entry opened from the conditions, the pressures typed in kPa and OK.
bool metricPressures(const QString& staticKpa, const QString& shockKpa) {
    return walk::click(kZqt, "cmdMetric") && walk::type(kMetric, "txtStaticPressure", staticKpa) &&
           walk::type(kMetric, "txtShockPressure", shockKpa) && walk::click(kMetric, "cmdOK") && !walk::isOpen(kMetric);
}

void renamePressureColumn(TestFixture& fx, const QString& from, const QString& to) {
    Connection cat(platform::DbDescription{fx.catalogDb(), false, {}});
    cat.exec(QStringLiteral("ALTER TABLE tblPressureFactor RENAME COLUMN \"%1\" TO \"%2\"").arg(from, to));
}

QString lastMessage(TestFixture& fx) {
    const QStringList m = fx.prompter().messages();
    return m.isEmpty() ? QString() : m.last();
}

}  // namespace

class SizingWalkTest : public QObject {
    Q_OBJECT
private slots:
    void shockArrestorPressuresFromTheMetricEntry() {
        TestFixture fx;
        Shots shots(fx, QStringLiteral("shock"));
        QVERIFY(newJob(QStringLiteral("Pump Room")));
        QVERIFY(walk::click(QStringLiteral("frmClassSelect"), "cmdZQT"));

        // The drawing dimensions a 2" pipe of 1,500 ft.
        QVERIFY(walk::type(kZqt, "PipeIndex", "2\" Sch 40"));
        QVERIFY(walk::type(kZqt, "PipeLength", "1500"));
        QCOMPARE(text(kZqt, "lblPipeIDGraphic"), QString("2.1 in"));
        QCOMPARE(text(kZqt, "lblLenGraphic"), QString("1,500 ft"));
        shots.take(QStringLiteral("pipe drawing"));

        QVERIFY(walk::type(kZqt, "PipeIndex", "1\" Sch 40"));
        QVERIFY(walk::type(kZqt, "PipeLength", "40"));
        QVERIFY(walk::type(kZqt, "FlowRate", "60"));
        QVERIFY(walk::type(kZqt, "FlowPressure", "13.45"));
        QCOMPARE(text(kZqt, "lblPipeIDGraphic"), QString("1.0 in"));
        // Typed into its box, a static pressure below 20 is refused.
        shots.expect(QStringLiteral("static 15 typed"));
        QVERIFY(walk::type(kZqt, "StaticPressure", "15"));
        QCOMPARE(lastMessage(fx), QString("Please enter a value between 20 and 110."));

        // From the metric entry, 93.1 kPa (13.5 psi) and 827.4 kPa (120 psi) are taken.
        QVERIFY(metricPressures("93.1", "827.4"));
        QCOMPARE(text(kZqt, "StaticPressure"), QString("13.5"));
        QCOMPARE(text(kZqt, "ShockPressure"), QString("120"));
        shots.take(QStringLiteral("static 13.5 from the metric entry"));

        // A catalog without the factor column of the step says so, and nothing comes of it.
        renamePressureColumn(fx, "20", "20 psi");
        shots.expect(QStringLiteral("no factor column"));
        QVERIFY(walk::click(kZqt, "cmdNext"));
        QCOMPARE(lastMessage(fx), QString("The catalog holds no pressure factor for a shock pressure of 120 psi and a "
                                          "static pressure of 20 psi."));
        QVERIFY(walk::isOpen(kZqt));
        renamePressureColumn(fx, "20 psi", "20");

        // Sized: at 60 gpm the water runs too fast, at 50 gpm the tank accepts too little.
        shots.expect(QStringLiteral("60 gpm velocity"));
        QVERIFY(walk::click(kZqt, "cmdNext"));
        QCOMPARE(lastMessage(fx), QString("Check input.\n\rWater velocity exceeds general engineering practices."));
        QVERIFY(walk::type(kZqt, "FlowRate", "50"));
        shots.expect(QStringLiteral("50 gpm low acceptance"));
        QVERIFY(walk::click(kZqt, "cmdNext"));
        QCOMPARE(lastMessage(fx), QString("Check input.\n\rTank is accepting an abnormally low volume of water."));
        QVERIFY(walk::isOpen(kZqt));

        // 792.9 kPa (115 psi) with 1275.6 kPa (185 psi): sized by the factor formula.
        QVERIFY(metricPressures("792.9", "1275.6"));
        QCOMPARE(text(kZqt, "StaticPressure"), QString("115"));
        QCOMPARE(text(kZqt, "ShockPressure"), QString("185"));
        shots.take(QStringLiteral("static 115 from the metric entry"));
        fx.prompter().clear();
        QVERIFY(walk::click(kZqt, "cmdNext"));
        QVERIFY2(fx.prompter().messages().isEmpty(), qPrintable(fx.prompter().messages().join(" | ")));
        QVERIFY(walk::isOpen(QStringLiteral("frmtankselection")));
        shots.take(QStringLiteral("sized tank selection"));
        Connection cn(dbConnection("User"));
        const auto row = cn.first("SELECT * FROM tblJobData WHERE TankID = 'Pump Room.1'");
        QVERIFY(row);
        QCOMPARE(row->value("StaticPressure").toDouble(), 115.0);
        QCOMPARE(row->value("ShockPressure").toDouble(), 185.0);
        QCOMPARE(row->value("FlowPressure").toDouble(), 13.45);
        const double x = row->value("TotalKineticEnergy").toDouble() / 1643.9875 * 7.48;
        QVERIFY(qAbs(row->value("RequiredAcceptance").toDouble() - x) < 1e-7);
    }

    void jobConditionsMaximised() {
        TestFixture fx;
        Shots shots(fx, QStringLiteral("maximised"));
        QVERIFY(newJob(QStringLiteral("Tower")));
        QVERIFY(walk::click(QStringLiteral("frmClassSelect"), "cmdEXP"));
        platform::Form* f = walk::window(QStringLiteral("frmJobConditions"));
        QVERIFY(f);
        auto* next = f->findChild<QPushButton*>("cmdNext");
        const QPoint fromCorner = QPoint(f->width(), f->height()) - next->pos();
        const int width = f->width();
        shots.take(QStringLiteral("job conditions"));
        f->subWindow()->showMaximized();  // the frame's maximise button
        walk::settle();
        QVERIFY(f->width() > width + 100);
        QCOMPARE(QPoint(f->width(), f->height()) - next->pos(), fromCorner);
        shots.take(QStringLiteral("job conditions maximised"));
        QVERIFY(walk::click(QStringLiteral("frmJobConditions"), "cmdCancel"));
    }

    void thermalTankOfAnOlderFile() {
        TestFixture fx;
        Shots shots(fx, QStringLiteral("fluid"));
        {
            Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblJobHeader (JobID, DateCreated) VALUES ('Old Boiler', '2019-03-01T00:00:00')");
            cn.exec(
                "INSERT INTO tblJobData (TankID, JobID, TankNo, AtmPressure, SysFluidType, SOTMin, SOTMax, SOPMin, "
                "SOPMax, TotSysVolume, TankClass, ModelNo, Qty) VALUES ('Old Boiler.1', 'Old Boiler', 1, 14.7, "
                "NULL, 50, 140, 40, 80, 60, 'V', 'V 12', 1)");
        }
        QVERIFY(walk::menu("mnuEditJob"));
        QVERIFY(walk::choose("frmjobsearchdialog", "cmboCriteriaJob", "Contains"));
        QVERIFY(walk::type("frmjobsearchdialog", "txtJobID", "Old"));
        QVERIFY(walk::press("frmjobsearchdialog", "bttnFind"));
        QVERIFY(walk::pick("frmjobsearchdialog", "lvOptions", "Old Boiler"));
        QVERIFY(walk::press("frmjobsearchdialog", "bttnOK"));
        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QVERIFY(walk::pick("frmTankIDSearch", "lvOptions", "Old Boiler.1"));
        QVERIFY(walk::click("frmTankIDSearch", "cmdNext"));
        QCOMPARE(text("frmJobConditions", "lblHeader"), QString("Enter Job Conditions For Thermal Expansion Tank..."));
        QCOMPARE(text("frmJobConditions", "cmboFluidType"), QString("Water"));
        shots.take(QStringLiteral("stored without a fluid"));
        QVERIFY(walk::click("frmJobConditions", "cmdNext"));
        QVERIFY(fx.prompter().messages().isEmpty());
        QVERIFY(walk::isOpen("frmTankSeries"));
        shots.take(QStringLiteral("series"));
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT SysFluidType FROM tblJobData WHERE TankID = 'Old Boiler.1'").toString(),
                 QString("Water"));
    }

    void helpInTheNameLists() {
        TestFixture fx;
        Shots shots(fx, QStringLiteral("help"));
        const std::pair<const char*, const char*> lists[] = {{"mnuContractors", "contractors.htm"},
                                                             {"mnuEngineers", "engineers.htm"}};
        for (const auto& [command, page] : lists) {
            QVERIFY(walk::menu(command));
            auto* box = walk::control("frmEngContMaster", "txtInput");
            QVERIFY(box);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_F1);
            QVERIFY(HelpWindow::instance());
            QVERIFY2(HelpWindow::instance()->currentPage().endsWith(QLatin1Char('/') + page),
                     qPrintable(HelpWindow::instance()->currentPage()));
            shots.take(QStringLiteral("F1 ") + command);
            HelpWindow::instance()->close();
        }
    }

    void reservedJobIdWithABlank() {
        TestFixture fx;
        Shots shots(fx, QStringLiteral("jobid"));
        QVERIFY(walk::menu("mnuNewJob"));
        shots.expect(QStringLiteral("Convert with a blank"));
        QVERIFY(walk::type("frmJobHeader", "txtJobID", "Convert "));
        const QString reserved = "This JobID is reserved for system use!\n\rPlease enter another value.";
        QCOMPARE(fx.prompter().messages(), QStringList{reserved});
        QVERIFY(walk::click("frmJobHeader", "cmdNext"));
        QVERIFY(!walk::isOpen("frmClassSelect"));
        QCOMPARE(fx.prompter().messages(), (QStringList{reserved, reserved}));
        Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader").toInt(), 0);
    }
};

BRONTAVIK_TEST_MAIN(SizingWalkTest)
#include "sizingwalk_test.moc"
