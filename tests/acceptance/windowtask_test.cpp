// A window serves the task it was opened for, walked as a user walks it with two jobs or
// windows one after the other: a metric entry opened again for another window starts
// empty with that window's help and writes into and returns to it; an estimator or pipe
// size picker goes with the conditions it was opened for, so nothing of one job lands in
// the next one's; the model lists leave the task in progress as it was; the shock
// arrestor's pipe drawing follows the size however it was written; and the windows of a
// deleted job or tank close while another job's stay as the user left them.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include "platform/ui/qtprompter.h"
#include "reportkit/document.h"
#include "reports/ui/frmreportviewer.h"
#include "shell/registrycontext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>

using platform::MsgResult;

namespace {

// The deferred deletions and the zero timers behind a window closing with another.
void settleClosing() {
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(1);
        walk::settle();
    }
}

QString text(const QString& window, const QString& box) {
    platform::Form* f = walk::window(window);
    auto* b = f ? f->findChild<QLineEdit*>(box) : nullptr;
    return b ? b->text() : QStringLiteral("<none>");
}

QString label(const QString& window, const QString& name) {
    platform::Form* f = walk::window(window);
    auto* l = f ? f->findChild<QLabel*>(name) : nullptr;
    if (!l) return QStringLiteral("<none>");
    return l->isVisible() ? l->text() : QStringLiteral("<hidden>");
}

int helpOf(const QString& window) {
    platform::Form* f = walk::window(window);
    return f ? f->helpContextId() : -1;
}

// The texts of every box of a window, by name.
QStringList boxTexts(const QString& window) {
    QStringList out;
    platform::Form* f = walk::window(window);
    for (const QLineEdit* b : f ? f->findChildren<QLineEdit*>() : QList<QLineEdit*>())
        if (!b->objectName().isEmpty()) out << b->objectName() + "=" + b->text();
    out.sort();
    return out;
}

// The child window in front and the window of the focused control.
QString hands() {
    return walk::activeWindow() + " / " + walk::focused().section('.', 0, 0);
}

const QList<newtank::Entry> kExpansion = {
    {"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}};
const QList<newtank::Entry> kShock = {{"PipeIndex", "2\" Sch 40"}, {"PipeLength", "100"},    {"FlowRate", "50"},
                                      {"FlowPressure", "40"},      {"StaticPressure", "60"}, {"ShockPressure", "150"}};

bool startTank(const QString& jobId, const QString& application) {
    return newtank::startJob(jobId, "Lindqvist Engineering") && walk::click("frmClassSelect", application);
}

// Tasks > Delete, the job picked in the search, then its whole job (no tank given) or that
// tank ticked, and Delete.
bool deleteFromJob(const QString& jobId, const QString& tank) {
    if (!walk::toolbar("DeleteJob")) return false;
    if (!walk::press("frmjobsearchdialog", "bttnFind")) return false;
    if (!walk::pick("frmjobsearchdialog", "lvOptions", jobId) || !walk::press("frmjobsearchdialog", "bttnOK"))
        return false;
    const bool picked = tank.isEmpty()
                            ? walk::click("frmDelete", "optJob")
                            : walk::click("frmDelete", "OptTanks") && walk::tick("frmDelete", "lvOptions", tank);
    // The question in a real box, answered Yes once it has the keyboard: the box takes the
    // activation from the main window while it is up, as for the user.
    auto real = platform::Prompter::install(std::make_unique<platform::QtPrompter>());
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || QApplication::activeWindow() != box) return;
        poll->deleteLater();
        box->button(QMessageBox::Yes)->click();
    });
    poll->start(20);
    const bool deleted = picked && walk::press("frmDelete", "bttnDelete");
    platform::Prompter::install(std::move(real));
    return deleted;
}

}  // namespace

class WindowTaskTest : public QObject {
    Q_OBJECT
private slots:
    // The job conditions' metric entry, left with figures typed, and then Utilities >
    // Convert Metric over the steel conversion: the dialog starts empty for the conversion,
    // with its help, writes only there and hands the keyboard back to it. The estimators'
    // metric entry likewise, from the expansion estimator to the drawdown estimator.
    void metricEntryOpenedForAnotherWindowStartsEmpty() {
        TestFixture fx;
        QVERIFY(startTank("E1", "cmdEXP"));
        QVERIFY(walk::click("frmJobConditions", "cmdMetric"));
        QCOMPARE(helpOf("frmMetric"), 101);
        QVERIFY(walk::type("frmMetric", "txtTotSysFluid", "1000"));
        QVERIFY(walk::type("frmMetric", "txtAtmPressure", "95"));

        QVERIFY(walk::menu("mnuConvert"));
        QVERIFY(walk::menu("mnuMetric"));
        QCOMPARE(label("frmMetric", "lblSysFluidContent"), QString("Steel Tank Size"));
        for (const QString& b : boxTexts("frmMetric")) QVERIFY2(b.endsWith('='), qPrintable(b));
        QCOMPARE(helpOf("frmMetric"), helpOf("frmConvertSteel"));
        QVERIFY(walk::type("frmMetric", "txtTotSysFluid", "1000"));
        QVERIFY(walk::click("frmMetric", "cmdOK"));
        QVERIFY(!walk::isOpen("frmMetric"));
        QCOMPARE(text("frmConvertSteel", "txtTotSysFluid"), QString("264"));
        QCOMPARE(text("frmConvertSteel", "txtAtmPressure"), QString("14.7"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString());
        QCOMPARE(text("frmJobConditions", "txtAtmPressure"), QString("14.7"));
        QCOMPARE(hands(), QString("frmConvertSteel / frmConvertSteel"));

        // Back over the job conditions, the same menu item: the dialog is theirs again.
        QVERIFY(walk::activate("frmJobConditions"));
        QVERIFY(walk::menu("mnuMetric"));
        QCOMPARE(helpOf("frmMetric"), 101);
        QCOMPARE(label("frmMetric", "lblSysFluidContent"), QString("Total System Fluid Content"));
        QVERIFY(walk::type("frmMetric", "txtTotSysFluid", "100"));
        QVERIFY(walk::click("frmMetric", "cmdOK"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString("26"));
        QCOMPARE(text("frmConvertSteel", "txtTotSysFluid"), QString("264"));
        QCOMPARE(hands(), QString("frmJobConditions / frmJobConditions"));

        // The estimators' metric entry: chiller tons typed for the expansion estimator, then
        // the drawdown estimator's metric button.
        QVERIFY(walk::click("frmJobConditions", "cmdCalcTSF"));
        QVERIFY(walk::press("frmCalcExpTSF", "bttnChiller"));
        QVERIFY(walk::press("frmCalcExpTSF", "bttnMetric"));
        QVERIFY(walk::type("frmMetricCalc", "txtChillerTons", "100"));
        QVERIFY(walk::menu("mnuEstHYD"));
        QVERIFY(walk::press("frmCalcHydTSF", "bttnMetric"));
        for (const QString& b : boxTexts("frmMetricCalc")) QVERIFY2(b.endsWith('='), qPrintable(b));
        QCOMPARE(helpOf("frmMetricCalc"), 103);
        QVERIFY(walk::type("frmMetricCalc", "txtPumpCapacity", "100"));
        QVERIFY(walk::click("frmMetricCalc", "cmdOK"));
        QCOMPARE(text("frmCalcHydTSF", "PumpCapacity"), QString("26"));
        QCOMPARE(text("frmCalcExpTSF", "ChillerTons"), QString());
        QCOMPARE(hands(), QString("frmCalcHydTSF / frmCalcHydTSF"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Job 1's conditions open an estimator (or a pipe size picker), the user goes on with
    // Next and starts job 2 with the same application: the dialog has gone with job 1's
    // conditions, and whatever OK it may still offer writes nothing into job 2.
    void dialogsGoWithTheConditionsTheyServe_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("estimator");  // the estimator the picker serves, or ""
        QTest::addColumn<QString>("target");     // the box that must stay as it was in job 2

        QTest::newRow("expansion estimator") << "cmdEXP"
                                             << "frmJobConditions"
                                             << "frmCalcExpTSF"
                                             << ""
                                             << "frmJobConditions.txtTotSysFluid";
        QTest::newRow("thermal estimator") << "cmdTHM"
                                           << "frmJobConditions"
                                           << "frmcalcThmTSF"
                                           << ""
                                           << "frmJobConditions.txtTotSysFluid";
        QTest::newRow("drawdown estimator") << "cmdHYD"
                                            << "frmJobConditions"
                                            << "frmCalcHydTSF"
                                            << ""
                                            << "frmJobConditions.txtTotSysFluid";
        QTest::newRow("picker of an estimator") << "cmdEXP"
                                                << "frmJobConditions"
                                                << "frmPipeSelect"
                                                << "frmCalcExpTSF"
                                                << "frmCalcExpTSF.PipeIndex";
        QTest::newRow("picker of the shock arrestor conditions") << "cmdZQT"
                                                                 << "frmJobConditionsZQT"
                                                                 << "frmPipeSelect"
                                                                 << ""
                                                                 << "frmJobConditionsZQT.PipeIndex";
    }
    void dialogsGoWithTheConditionsTheyServe() {
        QFETCH(QString, application);
        QFETCH(QString, conditions);
        QFETCH(QString, dialog);
        QFETCH(QString, estimator);
        QFETCH(QString, target);
        TestFixture fx;
        const bool shock = conditions == "frmJobConditionsZQT";
        const bool hydro = application == "cmdHYD";
        QList<newtank::Entry> entries = shock ? kShock : kExpansion;
        if (hydro) entries = {{"txtTotSysFluid", "50"}, {"txtSOPMin", "40"}, {"txtSOPMax", "60"}};

        // The dialog opened from job 1's windows, with a figure or a size ready to go.
        auto open = [&] {
            if (dialog == "frmPipeSelect") {
                if (!estimator.isEmpty() && !walk::click(conditions, "cmdCalcTSF")) return false;
                return walk::click(estimator.isEmpty() ? conditions : estimator, "cmdFindPipe2") &&
                       walk::pick("frmPipeSelect", "lvPipeSizes", "3\" Sch 40");
            }
            return walk::click(conditions, "cmdCalcTSF") && walk::type(dialog, "TotSysFluidCalc", "777");
        };
        QVERIFY(startTank("E1", application));
        QVERIFY(newtank::typeEntries(conditions, entries));
        QVERIFY(open());
        QVERIFY(walk::activate(conditions));
        QVERIFY(walk::enter(conditions, "cmdNext"));
        QVERIFY(walk::isOpen(shock ? "frmtankselection" : "frmTankSeries"));
        settleClosing();
        const bool closedWithJob1 = !walk::isOpen(dialog);

        // Job 2, the same application; an estimator the picker would serve is open again.
        QVERIFY(startTank("E2", application));
        if (!estimator.isEmpty()) QVERIFY(walk::click(conditions, "cmdCalcTSF"));
        const QString window = target.section('.', 0, 0), box = target.section('.', 1);
        const QString before = text(window, box);
        if (walk::isOpen(dialog)) {
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);  // "Recalc?"
            walk::press(dialog, "bttnOK");
        }
        QCOMPARE(text(window, box), before);
        QCOMPARE(label(conditions, "lblJobID"), QString("E2"));
        QVERIFY(closedWithJob1);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Job conditions closed (Cancel, the close box, or opened again for another job) take
    // only their own dialogs with them: the calculator of Utilities > Estimate with its
    // figures, that calculator's pipe size picker and the metric entry over the steel
    // conversion, with what was typed into each, are the user's other work and stay.
    void dialogsOfOtherWindowsStayWhenConditionsClose_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("way");
        for (const char* application : {"cmdEXP", "cmdZQT"})
            for (const char* way : {"Cancel", "close box", "another job"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(application, way))) << application << way;
    }
    void dialogsOfOtherWindowsStayWhenConditionsClose() {
        QFETCH(QString, application);
        QFETCH(QString, way);
        TestFixture fx;
        const QString conditions = application == "cmdZQT" ? "frmJobConditionsZQT" : "frmJobConditions";
        QVERIFY(startTank("E1", application));
        QVERIFY(walk::menu("mnuEstEXP"));
        QVERIFY(walk::type("frmCalcExpTSF", "BldgHeight", "10"));
        QVERIFY(walk::type("frmCalcExpTSF", "BldgWidth", "20"));
        QVERIFY(walk::click("frmCalcExpTSF", "cmdFindPipe2"));
        QVERIFY(walk::pick("frmPipeSelect", "lvPipeSizes", "3\" Sch 40"));
        QVERIFY(walk::menu("mnuConvert"));
        QVERIFY(walk::menu("mnuMetric"));
        QVERIFY(walk::type("frmMetric", "txtAtmPressure", "101"));

        if (way == "Cancel")
            QVERIFY(walk::activate(conditions) && walk::click(conditions, "cmdCancel"));
        else if (way == "close box")
            QVERIFY(walk::activate(conditions) && walk::window(conditions)->subWindow() &&
                    (walk::window(conditions)->subWindow()->close(), true));
        else {
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);  // "Discard?" E1, a new job without a tank
            QVERIFY(startTank("E2", application));
            QCOMPARE(label(conditions, "lblJobID"), QString("E2"));
        }
        settleClosing();
        QCOMPARE(walk::isOpen(conditions), way == "another job");

        QCOMPARE(text("frmCalcExpTSF", "BldgHeight"), QString("10"));
        QCOMPARE(text("frmCalcExpTSF", "BldgWidth"), QString("20"));
        QVERIFY(walk::isOpen("frmPipeSelect"));
        QCOMPARE(walk::window("frmPipeSelect")->Tag(), QString("frmCalcExpTSF"));
        QCOMPARE(text("frmMetric", "txtAtmPressure"), QString("101"));
        // Each still serves its own window.
        QVERIFY(walk::press("frmPipeSelect", "bttnOK"));
        QCOMPARE(text("frmCalcExpTSF", "PipeIndex"), QString("3\" Sch 40"));
        QVERIFY(walk::click("frmMetric", "cmdOK"));
        QCOMPARE(text("frmConvertSteel", "txtAtmPressure"), QString("14.6"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The estimators' metric entry left with a figure typed for the thermal calculator; then
    // the expansion calculator in its boiler mode asks for it (its button or the menu item):
    // it has no entry there and beeps, and the thermal calculator's entry stays with what was
    // typed and still writes into it. An entry open for the expansion calculator itself goes.
    void estimatorsMetricEntryOfAnotherCalculatorStays_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("its button") << "bttnMetric";
        QTest::newRow("the menu") << "mnuMetric";
    }
    void estimatorsMetricEntryOfAnotherCalculatorStays() {
        QFETCH(QString, way);
        TestFixture fx;
        auto askFromBoilerMode = [&] {
            return walk::press("frmCalcExpTSF", "bttnBoiler") &&
                   (way == "mnuMetric" ? walk::activate("frmCalcExpTSF") && walk::menu("mnuMetric")
                                       : walk::press("frmCalcExpTSF", "bttnMetric"));
        };
        QVERIFY(walk::menu("mnuEstTHM"));
        QVERIFY(walk::press("frmcalcThmTSF", "bttnMetric"));
        QVERIFY(walk::type("frmMetricCalc", "txtVolWtrHtr", "100"));
        QVERIFY(walk::menu("mnuEstEXP"));
        QVERIFY(askFromBoilerMode());
        QCOMPARE(fx.prompter().beeps, 1);
        settleClosing();
        QCOMPARE(text("frmMetricCalc", "txtVolWtrHtr"), QString("100"));
        QCOMPARE(walk::window("frmMetricCalc")->Tag(), QString("frmcalcThmTSF"));
        QVERIFY(walk::click("frmMetricCalc", "cmdOK"));
        QCOMPARE(text("frmcalcThmTSF", "WtrHtrVolume"), QString("26"));
        QCOMPARE(text("frmCalcExpTSF", "BoilerCapacity"), QString());

        // The entry of the expansion calculator's own building mode goes in its boiler mode.
        QVERIFY(walk::press("frmCalcExpTSF", "bttnBldg"));
        QVERIFY(walk::press("frmCalcExpTSF", "bttnMetric"));
        QVERIFY(walk::type("frmMetricCalc", "txtBldgHeight", "10"));
        QVERIFY(askFromBoilerMode());
        QVERIFY(!walk::isOpen("frmMetricCalc"));
        QCOMPARE(fx.prompter().beeps, 2);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The model lists of the Reports menu, one after the other over a thermal expansion
    // tank's conditions: each lists its own application, and the task in progress keeps
    // its own, so the conditions' metric entry and Next still serve the thermal tank.
    void modelListsLeaveTheTaskAsItWas() {
        TestFixture fx;
        QVERIFY(startTank("T1", "cmdTHM"));
        const auto mode = ctx::Mode.read();
        const auto job = ctx::JobID.read();
        const auto tank = ctx::TankID.read();
        const struct {
            const char* item;
            const char* report;
        } lists[] = {{"mnuRptGMP", "rptGMPTankList"}, {"mnuRptEXP", "rptExpTankList"}, {"mnuRptZQT", "rptExpTankList"}};
        for (const auto& l : lists) {
            QVERIFY(walk::menu(l.item));
            const reportkit::Document* doc = ReportViewerDocument();
            QVERIFY(doc && !doc->pages.isEmpty());
            QCOMPARE(doc->reportName, QString(l.report));
            QCOMPARE(ctx::TankClass.text(), QString("Thermal Expansion Tank"));
            QCOMPARE(ctx::Mode.read(), mode);
            QCOMPARE(ctx::JobID.read(), job);
            QCOMPARE(ctx::TankID.read(), tank);
        }
        QVERIFY(walk::activate("frmJobConditions"));
        QVERIFY(walk::click("frmJobConditions", "cmdMetric"));
        QCOMPARE(helpOf("frmMetric"), 102);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The pipe drawing of the shock arrestor conditions, twice: a stored tank reopened with
    // Recalc and a new one. The size the picker writes, the one the metric entry writes
    // and the one typed are drawn at once; the box's check waits until it is left.
    void pipeDrawingFollowsTheSizeShown() {
        TestFixture fx;
        QVERIFY(startTank("SA100", "cmdZQT"));
        QVERIFY(newtank::typeEntries("frmJobConditionsZQT", kShock));
        QVERIFY(newtank::conditionsToResults("frmJobConditionsZQT", "", "frmResultZQT"));
        QVERIFY(walk::press("frmResultZQT", "bttnRecalc"));
        const QString w = "frmJobConditionsZQT";
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("2.1 in"));
        QVERIFY(walk::click(w, "cmdFindPipe2"));
        QVERIFY(walk::pick("frmPipeSelect", "lvPipeSizes", "2-1/2\" Sch 40"));
        QVERIFY(walk::press("frmPipeSelect", "bttnOK"));
        QCOMPARE(text(w, "PipeIndex"), QString("2-1/2\" Sch 40"));
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("2.5 in"));
        QCOMPARE(label(w, "lblLenGraphic"), QString("100 ft"));

        // The metric entry writes a size and a length.
        QVERIFY(walk::click(w, "cmdMetric"));
        QVERIFY(walk::type("frmMetricZQT", "txtPipeIndex", "DN100 Sch 40"));
        QVERIFY(walk::type("frmMetricZQT", "txtPipeLength", "10"));
        QVERIFY(walk::click("frmMetricZQT", "cmdOK"));
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("4.0 in"));
        QCOMPARE(label(w, "lblLenGraphic"), QString("33 ft"));

        // Typed: drawn as it stands, checked only on leaving.
        fx.prompter().clear();
        auto* pipe = walk::control<QLineEdit>(w, "PipeIndex");
        QVERIFY(pipe);
        pipe->setFocus();
        pipe->selectAll();
        QTest::keyClicks(pipe, "1\" Sch 40");
        walk::settle();
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("1.0 in"));
        QTest::keyClick(pipe, Qt::Key_Backspace);
        walk::settle();
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("<hidden>"));
        QVERIFY(fx.prompter().prompts.isEmpty());
        QTest::keyClick(pipe, Qt::Key_Tab);
        walk::settle();
        QCOMPARE(fx.prompter().messages(), QStringList{"Please select a value from the list."});
        QVERIFY(walk::click(w, "cmdCancel"));

        // A new tank: the size picked shows the drawing at once.
        QVERIFY(startTank("SA200", "cmdZQT"));
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("<hidden>"));
        QVERIFY(walk::click(w, "cmdFindPipe2"));
        QVERIFY(walk::pick("frmPipeSelect", "lvPipeSizes", "2-1/2\" Sch 40"));
        QVERIFY(walk::press("frmPipeSelect", "bttnOK"));
        QVERIFY(walk::control<QLabel>(w, "imgPipe"));
        QCOMPARE(label(w, "lblPipeIDGraphic"), QString("2.5 in"));
        QCOMPARE(label(w, "lblLenGraphic"), QString("<hidden>"));
        QCOMPARE(hands(), QString("frmJobConditionsZQT / frmJobConditionsZQT"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Two jobs open: a shock arrestor tank's results with its schedule, unit tags and
    // specification, and an expansion job's windows, one with figures typed. Deleting the
    // whole shock arrestor job closes its windows; deleting the expansion tank then closes
    // its own; the conditions of another job keep what was typed.
    void windowsOfADeletedJobOrTankClose() {
        TestFixture fx;
        QVERIFY(startTank("E1", "cmdEXP"));
        QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        QVERIFY(startTank("SA100", "cmdZQT"));
        QVERIFY(newtank::typeEntries("frmJobConditionsZQT", kShock));
        QVERIFY(newtank::conditionsToResults("frmJobConditionsZQT", "", "frmResultZQT"));
        for (const char* key : {"bttnSchedule", "bttnUnitTagID", "bttnSpecs"})
            QVERIFY(walk::activate("frmResultZQT") && walk::press("frmResultZQT", key));
        QVERIFY(walk::type("frmUnitTagData", "txtPrefix1_0", "SA"));
        // A third job's conditions, with figures typed and not stored.
        QVERIFY(startTank("E3", "cmdEXP"));
        QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "321"));
        // A look at SA100's results and back, then the user goes on in SOP Min, its figure
        // typed and not yet checked.
        QVERIFY(walk::activate("frmResultZQT") && walk::activate("frmJobConditions"));
        auto* sopMin = walk::control<QLineEdit>("frmJobConditions", "txtSOPMin");
        QVERIFY(sopMin);
        QTest::mouseClick(sopMin, Qt::LeftButton);
        walk::keys("55");

        QVERIFY(deleteFromJob("SA100", QString()));
        settleClosing();
        for (const char* w : {"frmResultZQT", "frmSchedule", "frmUnitTagData", "frmResultSpecs", "frmDelete"})
            QVERIFY2(!walk::isOpen(w), w);
        QVERIFY(walk::isOpen("frmResults"));
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString("321"));
        QCOMPARE(label("frmJobConditions", "lblJobID"), QString("E3"));
        // The conditions the user came from come back with the keyboard where it was.
        QCOMPARE(walk::activeWindow(), QString("frmJobConditions"));
        QCOMPARE(walk::focused(), QString("frmJobConditions.txtSOPMin"));
        QCOMPARE(text("frmJobConditions", "txtSOPMin"), QString("55"));

        // The expansion tank's windows, the same ones again, then that tank deleted alone.
        for (const char* key : {"bttnSchedule", "bttnUnitTagID", "bttnSpecs"})
            QVERIFY(walk::activate("frmResults") && walk::press("frmResults", key));
        QVERIFY(deleteFromJob("E1", "E1.1"));
        settleClosing();
        for (const char* w : {"frmResults", "frmUnitTagData", "frmResultSpecs"}) QVERIFY2(!walk::isOpen(w), w);
        // The job stays, so its schedule does, listing what is left of it: nothing.
        QVERIFY(walk::isOpen("frmSchedule"));
        QCOMPARE(walk::rows("frmSchedule", "lvOptions"), QStringList());
        QVERIFY(walk::isOpen("frmDelete"));
        QCOMPARE(walk::rows("frmDelete", "lvOptions"), QStringList());
        QCOMPARE(text("frmJobConditions", "txtTotSysFluid"), QString("321"));
        QCOMPARE(newtank::tankCount("SA100"), 0);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Deleting a job or tank closes the windows of that job or tank only, the IDs compared
    // as the user file compares them: A to Z in either case, every other letter as itself.
    // The job or tank deleted is on file beside the one whose windows are open.
    void deletingClosesOnlyTheWindowsOfThatKey_data() {
        QTest::addColumn<QString>("deletedJob");
        QTest::addColumn<QString>("deletedTank");  // empty: the whole job
        QTest::addColumn<QString>("openJob");
        QTest::addColumn<QString>("openWindow");
        // clang-format off
        QTest::newRow("job école deleted, ÉCOLE's conditions open") << "école" << "" << "ÉCOLE" << "frmJobConditions";
        QTest::newRow("tank été.1 deleted, ÉTÉ.1's results open") << "été" << "été.1" << "ÉTÉ" << "frmResults";
        // clang-format on
    }
    void deletingClosesOnlyTheWindowsOfThatKey() {
        QFETCH(QString, deletedJob);
        QFETCH(QString, deletedTank);
        QFETCH(QString, openJob);
        QFETCH(QString, openWindow);
        TestFixture fx;
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("INSERT INTO tblJobHeader (JobID, DateCreated) VALUES (?, '2026-01-05')", {deletedJob});
            cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo) VALUES (?, ?, 1)", {deletedJob + ".1", deletedJob});
        }
        QVERIFY(startTank(openJob, "cmdEXP"));
        QVERIFY(newtank::typeEntries("frmJobConditions", kExpansion));
        const bool atResults = openWindow == "frmResults";
        if (atResults)
            QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", openWindow));
        else
            QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "321"));
        QVERIFY(deleteFromJob(deletedJob, deletedTank));
        settleClosing();
        QVERIFY2(walk::isOpen(openWindow), qPrintable(openWindow));
        if (!atResults) QCOMPARE(text(openWindow, "txtTotSysFluid"), QString("321"));
        QCOMPARE(newtank::tankCount(deletedJob), 0);
        QCOMPARE(newtank::tankCount(openJob), int(atResults));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }
};

BRONTAVIK_TEST_MAIN(WindowTaskTest)
#include "windowtask_test.moc"
