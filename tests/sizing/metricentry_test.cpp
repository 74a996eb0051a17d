// The metric entry dialogs: the conversions they write, which window they write into
// and what they show for it, the checks of their boxes, and the catalog lookup of a
// metric pipe size.
#include "../shell/probeforms.h"
#include "sizingroad.h"
#include "support/testmain.h"

#include "shell/pipestore.h"
#include "sizing/metricentryrules.h"
#include "sizing/ui/frmconvertsteel.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmmetric.h"
#include "sizing/ui/frmmetriczqt.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using platform::Forms;
using sizing::MetricQuantity;

namespace {

// qFatal stops the run on a missing name, so a renamed box fails loudly.
template <class T = QLineEdit>
T* control(platform::Form& f, const char* name) {
    T* w = f.findChild<T*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
}

frmMetric& metric() {
    return Forms::get<frmMetric>();
}
frmMetricZQT& metricZQT() {
    return Forms::get<frmMetricZQT>();
}

// Only text is set; no focus moves, so no leave check runs.
void fill(platform::Form& f, const QList<std::pair<const char*, QString>>& entries) {
    for (const auto& [name, text] : entries) control(f, name)->setText(text);
}

// Leaves a box by clicking into another one: its leave check runs.
void leave(QLineEdit* from, QLineEdit* to) {
    from->setFocus();
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(5, 5));
}

// The rows of the job conditions dialog shown, by box.
QStringList shownBoxes() {
    QStringList shown;
    for (const char* name : {"txtAtmPressure", "txtTotSysFluid", "txtSOPMin", "txtSOPMax", "txtSOTMin", "txtSOTMax"})
        if (!control(metric(), name)->isHidden()) shown << name;
    return shown;
}

// Creating the job first gives the conditions window a tank class, which decides which metric rows
// appear.
frmJobConditions& jobConditions(SizingRoad& road, const QString& tankClass) {
    road.newTank("J", tankClass);
    auto& w = Forms::get<frmJobConditions>();
    w.Show();
    return w;
}

// The shock arrestor conditions as the dialog sees them: a window of that name with the
// six boxes it writes into.
ProbeForm<1>& shockConditions() {
    auto& w = probe<1>("frmJobConditionsZQT", [](ProbeForm<1>& f) {
        int i = 0;
        for (const char* name :
             {"PipeIndex", "PipeLength", "FlowRate", "FlowPressure", "StaticPressure", "ShockPressure"}) {
            // Each box starts as "kept", so a box the metric dialog leaves alone can be told apart
            // from one it wrote.
            auto* box = new QLineEdit(QStringLiteral("kept"), f.body());
            box->setObjectName(QLatin1String(name));
            // The six boxes are stacked 400 twips apart, starting 120 twips in.
            platform::placeTwips(box, 120, 120 + 400 * i++, 2000, 300);
        }
    });
    w.Show();
    return w;
}

// The pipe size picker: three schedule options, the second one on at first.
ProbeForm<2>& pipePicker() {
    return probe<2>("frmPipeSelect", [](ProbeForm<2>& f) {
        int i = 0;
        for (const char* name : {"radSch40", "radSch80", "radTypeCu"}) {
            auto* option = new QRadioButton(QLatin1String(name), f.body());
            option->setObjectName(QLatin1String(name));
            option->setChecked(i == 1);
            platform::placeTwips(option, 120, 120 + 400 * i++, 1500, 300);
        }
    });
}

// The schedule 40 and 80 pipes of 2" share one metric label, as in catalogs that name
// metric pipes by their size alone.
void sharedMetricLabel(TestFixture& fx) {
    platform::Connection cn(platform::DbDescription{fx.catalogDb()});
    cn.exec("UPDATE tblPipeMaster SET MetricIndex = 'DN50' WHERE PipeIndex IN ('2\" Sch 40', '2\" Sch 80')");
}

}  // namespace

class MetricEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Clears the probe windows after each test so none is still registered or loaded in the next
    // one.
    void cleanup() { clearProbes(); }

    void transferTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("written");  // "-" for nothing
        QTest::addColumn<bool>("unreadable");
        const int p = int(MetricQuantity::Pressure), v = int(MetricQuantity::Volume),
                  t = int(MetricQuantity::Temperature), l = int(MetricQuantity::Length);
        // The expected texts follow kPa to psi with one decimal, and °C to °F, litres to US
        // gallons and metres to feet as whole numbers. For example, 690 kPa is about 100.07 psi,
        // shown as "100.1", and 10 m is about 32.8 ft, shown as "33".
        QTest::newRow("101.3 kPa") << "101.3" << p << "14.7" << false;
        QTest::newRow("690 kPa") << "690" << p << "100.1" << false;
        QTest::newRow("0 kPa") << "0" << p << "0" << false;
        QTest::newRow("20 °C") << "20" << t << "68" << false;
        QTest::newRow("-5 °C") << "-5" << t << "23" << false;
        QTest::newRow("0 °C") << "0" << t << "32" << false;
        QTest::newRow("100 L") << "100" << v << "26" << false;
        QTest::newRow("10 m") << "10" << l << "33" << false;
        // Empty or blank text writes nothing and is not flagged. Only text that is not a number
        // sets the flag.
        QTest::newRow("empty") << "" << p << "-" << false;
        QTest::newRow("blank") << "  " << t << "-" << false;
        QTest::newRow("not a number") << "abc" << v << "-" << true;
    }
    void transferTexts() {
        QFETCH(QString, text);
        QFETCH(int, quantity);
        QFETCH(QString, written);
        QFETCH(bool, unreadable);
        // The flag starts as the opposite of the expected result, so the test proves the function
        // writes it in both directions.
        bool bad = !unreadable;
        const auto out = sizing::metricTransferText(text, MetricQuantity(quantity), &bad);
        QCOMPARE(out.value_or("-"), written);
        QCOMPARE(bad, unreadable);
    }

    void entryChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("message");
        const int p = int(MetricQuantity::Pressure), t = int(MetricQuantity::Temperature);
        QTest::newRow("empty stays empty") << "" << p << true << "";
        QTest::newRow("negative temperature") << "-5" << t << true << "";
        QTest::newRow("negative pressure") << "-5" << p << false << "Please enter a positive number!";
        QTest::newRow("text") << "abc" << t << false << "Please enter a valid numeric value!";
    }
    // A negative temperature passes while a negative pressure does not, and an empty box passes
    // unchanged.
    void entryChecks() {
        QFETCH(QString, text);
        QFETCH(int, quantity);
        QFETCH(bool, passed);
        QFETCH(QString, message);
        const auto o = sizing::checkMetricEntry(text, MetricQuantity(quantity));
        QCOMPARE(o.passed, passed);
        QVERIFY(!o.newText);  // never turned into "0"
        QCOMPARE(o.message ? o.message->text : QString(), message);
    }

    void metricPipeWithinItsSchedule() {
        TestFixture fx(false);
        // The label "DN50 Sch 80" names its own schedule, so the schedule passed in does not
        // change the result, and a label with extra text finds nothing.
        QCOMPARE(pipeIndexOfMetric("DN50 Sch 80", "").value_or("-"), QString("2\" Sch 80"));
        QCOMPARE(pipeIndexOfMetric("DN50 Sch 80", "40").value_or("-"), QString("2\" Sch 80"));
        QCOMPARE(pipeIndexOfMetric("it's DN50", "40").value_or("-"), QString("-"));
        sharedMetricLabel(fx);
        // Once the label is shared, the schedule chooses between the rows, case is ignored, and an
        // empty or "Cu" schedule falls back to the first row in catalog order.
        QCOMPARE(pipeIndexOfMetric("DN50", "80").value_or("-"), QString("2\" Sch 80"));
        QCOMPARE(pipeIndexOfMetric("dn50", "40").value_or("-"), QString("2\" Sch 40"));
        QCOMPARE(pipeIndexOfMetric("DN50", "").value_or("-"), QString("2\" Sch 40"));  // catalog order
        QCOMPARE(pipeIndexOfMetric("DN50", "Cu").value_or("-"), QString("2\" Sch 40"));
    }

    // ---- the job conditions dialog ------------------------------------------------------

    void jobConditionsGetEveryFilledBox() {
        // The conditions window already holds SOPMax 45 and SOTMin 40. The metric dialog
        // overwrites SOTMin but leaves SOPMax alone because its own box is empty.
        SizingRoad road;
        auto& conditions = jobConditions(road, "Expansion Tank");
        fill(conditions, {{"txtSOPMax", "45"}, {"txtSOTMin", "40"}});
        conditions.cmdMetric_Click();
        QVERIFY(metric().isLoaded());
        QCOMPARE(metric().caption(), QString("Convert Metric"));
        QCOMPARE(SizingRoad::status(), QString("Convert Metric"));
        QCOMPARE(shownBoxes().size(), 6);
        QCOMPARE(control<QLabel>(metric(), "lblSysFluidContent")->text(), QString("Total System Fluid Content"));
        fill(metric(), {{"txtAtmPressure", "90"},
                        {"txtTotSysFluid", "100"},
                        {"txtSOPMin", "0"},
                        {"txtSOTMin", "-5"},
                        {"txtSOTMax", "20"}});
        control<QToolButton>(metric(), "cmdOK")->click();
        QVERIFY(!metric().isLoaded());
        // 90 kPa is about 13.05 psi and shows as "13.1". The -5 °C entry writes "23" and 20 °C
        // writes "68".
        QCOMPARE(control(conditions, "txtAtmPressure")->text(), QString("13.1"));
        QCOMPARE(control(conditions, "txtTotSysFluid")->text(), QString("26"));
        QCOMPARE(control(conditions, "txtSOPMin")->text(), QString("0"));
        QCOMPARE(control(conditions, "txtSOPMax")->text(), QString("45"));  // left empty: kept
        QCOMPARE(control(conditions, "txtSOTMin")->text(), QString("23"));
        QCOMPARE(control(conditions, "txtSOTMax")->text(), QString("68"));
    }

    // Opened for a hydropneumatic tank, by the window's button or by the menu.
    void hydropneumaticHasNoTemperatures_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    // For a hydropneumatic tank, both the button and the menu open the dialog without a beep. The
    // temperature rows are hidden, and the volume row reads "Drawdown".
    void hydropneumaticHasNoTemperatures() {
        QFETCH(bool, fromMenu);
        SizingRoad road;
        auto& conditions = jobConditions(road, "Hydropneumatic Tank");
        if (fromMenu)
            BrontavikMain::instance()->mnuMetric_Click();
        else
            conditions.cmdMetric_Click();
        QVERIFY(metric().isLoaded());
        QCOMPARE(road.fx.prompter().beeps, 0);
        QCOMPARE(shownBoxes(), (QStringList{"txtAtmPressure", "txtTotSysFluid", "txtSOPMin", "txtSOPMax"}));
        QVERIFY(control<QLabel>(metric(), "lblSOT")->isHidden());
        QCOMPARE(control<QLabel>(metric(), "lblSysFluidContent")->text(), QString("Drawdown"));
        control(conditions, "txtSOTMin")->setText("40");
        // The hidden SOTMin box is filled, yet the conditions window keeps its 40, so hidden rows
        // are not written.
        fill(metric(), {{"txtTotSysFluid", "100"}, {"txtSOTMin", "20"}});
        metric().cmdOK_Click();
        QCOMPARE(control(conditions, "txtTotSysFluid")->text(), QString("26"));
        QCOMPARE(control(conditions, "txtSOTMin")->text(), QString("40"));
    }

    // Opened over the steel conversion window, the dialog offers three rows under a "Steel Tank
    // Size" label. It writes into the conversion window and leaves the job conditions closed.
    void steelConversionGetsItsOwnBoxes() {
        SizingRoad road;
        ctx::Mode.write(ctx::TaskMode::New);
        auto& conversion = Forms::get<frmConvertSteel>();
        conversion.Show();
        BrontavikMain::instance()->mnuMetric_Click();
        QVERIFY(metric().isLoaded());
        QCOMPARE(shownBoxes(), (QStringList{"txtAtmPressure", "txtTotSysFluid", "txtSOPMin"}));
        QVERIFY(!control<QLabel>(metric(), "lblSOPMax")->isVisible());
        QCOMPARE(control<QLabel>(metric(), "lblSysFluidContent")->text(), QString("Steel Tank Size"));
        fill(metric(), {{"txtAtmPressure", "202.6"}, {"txtTotSysFluid", "100"}, {"txtSOPMin", "690"}});
        metric().cmdOK_Click();
        // 202.6 kPa is about 29.38 psi, shown as "29.4".
        QCOMPARE(control(conversion, "txtAtmPressure")->text(), QString("29.4"));
        QCOMPARE(control(conversion, "txtTotSysFluid")->text(), QString("26"));
        QCOMPARE(control(conversion, "txtSOPMin")->text(), QString("100.1"));
        QVERIFY(!Forms::get<frmJobConditions>().isLoaded());
    }

    // A dialog whose window has closed writes into nothing, not into a later opening, and
    // closes itself.
    void closedTargetGetsNothing() {
        SizingRoad road;
        ctx::Mode.write(ctx::TaskMode::New);
        auto& conversion = Forms::get<frmConvertSteel>();
        conversion.Show();
        BrontavikMain::instance()->mnuMetric_Click();
        fill(metric(), {{"txtAtmPressure", "200"}});
        conversion.Unload();
        conversion.Show();  // a new conversion
        metric().cmdOK_Click();
        // The new conversion keeps its own starting 14.7, not the 200 kPa entered for the earlier
        // opening.
        QCOMPARE(control(conversion, "txtAtmPressure")->text(), QString("14.7"));
        QVERIFY(!metric().isLoaded());
        QVERIFY(!Forms::get<frmJobConditions>().isLoaded());

        conversion.Show();
        BrontavikMain::instance()->mnuMetric_Click();
        QVERIFY(metric().isLoaded());
        conversion.Unload();
        // Closing the target closes the dialog; QTRY_VERIFY keeps processing events until that has
        // happened.
        QTRY_VERIFY(!metric().isLoaded());
    }

    // A negative pressure prompts and holds focus. An emptied box passes as is, and a negative
    // temperature lets focus move on, so only one message is collected.
    void boxChecksOnLeaving() {
        SizingRoad road;
        jobConditions(road, "Expansion Tank").cmdMetric_Click();
        auto* atm = control(metric(), "txtAtmPressure");
        auto* sotMin = control(metric(), "txtSOTMin");
        auto* volume = control(metric(), "txtTotSysFluid");
        atm->setText("-5");
        leave(atm, volume);
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a positive number!"});
        QVERIFY(atm->hasFocus());
        atm->setText("");
        leave(atm, sotMin);
        QCOMPARE(atm->text(), QString());
        sotMin->setText("-5");
        leave(sotMin, volume);
        QVERIFY(volume->hasFocus());
        QCOMPARE(road.fx.prompter().messages().size(), 1);
    }

    // With the shock arrestor conditions open, the menu opens the shock dialog instead of the job
    // conditions one. Once a results window is shown, the same menu command only beeps.
    void metricCommandRoutesToTheDialogs() {
        SizingRoad road;
        shockConditions();
        BrontavikMain::instance()->mnuMetric_Click();
        QVERIFY(metricZQT().isLoaded());
        QVERIFY(!metric().isLoaded());
        QCOMPARE(SizingRoad::status(), QString("Convert Metric"));
        probe<3>("frmResults").Show();
        BrontavikMain::instance()->mnuMetric_Click();
        QCOMPARE(road.fx.prompter().beeps, 1);
    }

    // ---- the shock arrestor dialog ------------------------------------------------------

    void shockArrestorGetsEveryFilledBox() {
        // The pipe label is resolved to its catalog index, "DN50 Sch 80" giving 2" Sch 80, and the
        // empty shock pressure box leaves "kept".
        SizingRoad road;
        auto& conditions = shockConditions();
        metricZQT().Show();
        QCOMPARE(metricZQT().caption(), QString("Convert metric..."));
        fill(metricZQT(), {{"txtPipeIndex", "DN50 Sch 80"},
                           {"txtFlowRate", "100"},
                           {"txtFlowPressure", "0"},
                           {"txtStaticPressure", "690"},
                           {"txtPipeLength", "10"}});
        control<QToolButton>(metricZQT(), "cmdOK")->click();
        QVERIFY(!metricZQT().isLoaded());
        QCOMPARE(control(conditions, "PipeIndex")->text(), QString("2\" Sch 80"));
        QCOMPARE(control(conditions, "FlowRate")->text(), QString("26"));
        QCOMPARE(control(conditions, "FlowPressure")->text(), QString("0"));
        QCOMPARE(control(conditions, "StaticPressure")->text(), QString("100.1"));
        QCOMPARE(control(conditions, "ShockPressure")->text(), QString("kept"));
        QCOMPARE(control(conditions, "PipeLength")->text(), QString("33"));
    }

    // The unknown pipe and the unreadable static pressure raise one error report. FlowRate has
    // already been written, while PipeIndex and ShockPressure keep their "kept" text.
    void unknownPipeAndUnreadableNumbers() {
        SizingRoad road;
        auto& conditions = shockConditions();
        metricZQT().Show();
        fill(metricZQT(), {{"txtPipeIndex", "DN999"},
                           {"txtFlowRate", "100"},
                           {"txtStaticPressure", "x"},
                           {"txtShockPressure", "690"}});
        metricZQT().cmdOK_Click();
        // The error stops OK where it happened; what was written stays, the dialog stays open.
        QCOMPARE(road.fx.errorReports().size(), 1);
        QVERIFY(road.fx.errorReports().first().contains("frmMetricZQT.cmdOK_Click"));
        QVERIFY(metricZQT().isLoaded());
        QCOMPARE(control(conditions, "PipeIndex")->text(), QString("kept"));
        QCOMPARE(control(conditions, "FlowRate")->text(), QString("26"));
        QCOMPARE(control(conditions, "ShockPressure")->text(), QString("kept"));
    }

    // As with the job conditions dialog, a target reopened after unloading gets nothing, the
    // dialog closes, and no error report is made.
    void shockArrestorClosedGetsNothing() {
        SizingRoad road;
        auto& conditions = shockConditions();
        metricZQT().Show();
        fill(metricZQT(), {{"txtFlowRate", "100"}});
        conditions.Unload();
        conditions.Show();
        metricZQT().cmdOK_Click();
        QCOMPARE(control(conditions, "FlowRate")->text(), QString("kept"));
        QVERIFY(!metricZQT().isLoaded());
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    // The picker opens on schedule 40, and a label it writes is looked up in the schedule
    // it was listing then.
    void pipePickerAndItsSchedule() {
        SizingRoad road;
        sharedMetricLabel(road.fx);
        auto& conditions = shockConditions();
        metricZQT().Show();
        // A factory that makes no form leaves cmdFindPipe2_Click with no picker to show, and the
        // click only beeps.
        Forms::registerFactory("frmPipeSelect", [] { return static_cast<platform::Form*>(nullptr); });
        metricZQT().cmdFindPipe2_Click();
        QCOMPARE(road.fx.prompter().beeps, 1);  // no picker in the program

        auto& picker = pipePicker();
        metricZQT().cmdFindPipe2_Click();
        QVERIFY(picker.isLoaded());
        // The picker's Tag names the calling dialog.
        QCOMPARE(picker.Tag(), QString("frmMetricZQT"));
        QVERIFY(control<QRadioButton>(picker, "radSch40")->isChecked());

        // Schedule 80 is chosen before the picker closes, and that is enough for "DN50" to resolve
        // to the schedule 80 pipe.
        control<QRadioButton>(picker, "radSch80")->click();
        control(metricZQT(), "txtPipeIndex")->setText("DN50");  // what the picker's OK does
        picker.Unload();
        metricZQT().cmdOK_Click();
        QCOMPARE(control(conditions, "PipeIndex")->text(), QString("2\" Sch 80"));
    }

    // An inch label is rejected on leaving and keeps focus, a metric label with its schedule
    // passes, and leaving the empty flow box keeps it empty.
    void pipeSizeCheckOnLeaving() {
        SizingRoad road;
        shockConditions();
        metricZQT().Show();
        auto* pipe = control(metricZQT(), "txtPipeIndex");
        auto* flow = control(metricZQT(), "txtFlowRate");
        pipe->setText("2\" Sch 40");  // an inch label is no metric size
        leave(pipe, flow);
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please select a value from the list."});
        QVERIFY(pipe->hasFocus());
        pipe->setText("DN50 Sch 40");
        leave(pipe, flow);
        QVERIFY(flow->hasFocus());
        leave(flow, pipe);
        QCOMPARE(flow->text(), QString());
    }
};

BRONTAVIK_TEST_MAIN(MetricEntryTest)
#include "metricentry_test.moc"
