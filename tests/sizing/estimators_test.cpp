// The three estimator windows and their metric entry, driven offscreen from the job
// conditions window and from the main window's menu.
#include "sizingroad.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "sizing/ui/estimatorwindows.h"
#include "sizing/ui/frmcalcexptsf.h"
#include "sizing/ui/frmcalchydtsf.h"
#include "sizing/ui/frmcalcthmtsf.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmmetriccalc.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using platform::Forms;
using platform::MsgResult;

namespace {

// The pipe size picker is another window; this one stands in for it under its name.
class ProbePicker : public ShownProbe {
public:
    // Takes the picker's form name, so finders that open frmPipeSelect reach this probe.
    ProbePicker() : ShownProbe("frmPipeSelect") {}
};
// Registers the frmPipeSelect factory: the probe when present, otherwise a factory returning null.
// The pipe finder test expects the null case to end in one beep and no window.
void registerPicker(bool present) {
    if (present)
        Forms::registerFactory("frmPipeSelect",
                               [] { return static_cast<platform::Form*>(&Forms::get<ProbePicker>()); });
    else
        Forms::registerFactory("frmPipeSelect", [] { return static_cast<platform::Form*>(nullptr); });
}

// Finds a named child of type T, QLineEdit by default. It aborts the whole run with qFatal if the
// child is absent, so a renamed control fails at once instead of giving a null pointer.
template <class T = QLineEdit>
T* control(platform::Form& f, const char* name) {
    T* c = f.findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
// Toolbar buttons are QActions, so triggering one by name runs its handler as a click would.
void press(platform::Form& f, const char* key) {
    control<QAction>(f, key)->trigger();
}
// The job conditions box that an estimator's OK fills; empty text means no figure came back.
QLineEdit* jobVolume() {
    return control(Forms::get<frmJobConditions>(), "txtTotSysFluid");
}

// The estimator of the tank class, opened from a job conditions window of a new tank.
template <class T>
T& openFromJob(SizingRoad& road, const QString& tankClass) {
    // A new tank of the given class decides which estimator the conditions window's calc button
    // opens. The run aborts if that estimator did not load.
    road.newTank("J", tankClass);
    auto& conditions = Forms::get<frmJobConditions>();
    conditions.Show();
    conditions.cmdCalcTSF_Click();
    auto& w = Forms::get<T>();
    if (!w.isLoaded()) qFatal("estimator not opened");
    return w;
}

void setTexts(platform::Form& f, std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [name, text] : texts) control(f, name)->setText(text);
}

// One text per row: the three columns joined with "|", as size or fixture | quantity | unit.
QStringList rowsOf(QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = list->topLevelItem(i);
        rows << r->text(0) + "|" + r->text(1) + "|" + r->text(2);
    }
    return rows;
}

// Names of the enabled line edits only, sorted so the comparison does not depend on child order.
QStringList enabledEntries(platform::Form& dialog) {
    QStringList on;
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (box->isEnabled()) on << box->objectName();
    on.sort();
    return on;
}

}  // namespace

class EstimatorsTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with the probe picker, because the pipe finder test swaps in the null
    // factory partway through.
    void init() { registerPicker(true); }

    void buildingEstimateGoesBackIntoTheJobConditions() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        // Opened from the job conditions, the estimator has OK enabled and starts in building mode
        // with its frame shown.
        QVERIFY(control<QAction>(w, "bttnOK")->isEnabled());
        QCOMPARE(w.estimateMode(), QString("bttnBldg"));
        QVERIFY(control<QGroupBox>(w, "BldgFrame")->isVisible());
        setTexts(w, {{"BldgHeight", "30"}, {"BldgWidth", "1000"}, {"BldgDepth", "50"}, {"PipeIndex", "2\" Sch 40"}});
        // The width label repeats the typed width, grouped and with its unit.
        QCOMPARE(control<QLabel>(w, "lblBldgWidthImg")->text(), QString("1,000 ft"));
        press(w, "bttnCalc");
        // (1000 + 50) x 4 ft of main x 40.27 x 0.0043
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("727"));
        // A fresh calculation clears the stale mark, so OK below writes the figure without asking.
        QVERIFY(!w.recalcNeeded());
        press(w, "bttnOK");
        QCOMPARE(jobVolume()->text(), QString("727"));
        // OK writes the figure and closes the estimator without any prompt or error report.
        QVERIFY(!w.isLoaded());
        QVERIFY(road.fx.prompter().prompts.isEmpty());
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    void staleFigureAsksBeforeItGoesBack() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnChiller");
        control(w, "ChillerTons")->setText("12.5");
        press(w, "bttnCalc");
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("100"));
        // Changing the tons after calculating marks the figure stale. OK then asks, and the queued
        // No keeps the window open, writes nothing and leaves no busy cursor.
        control(w, "ChillerTons")->setText("20");
        road.fx.prompter().msgAnswers << MsgResult::No;
        press(w, "bttnOK");
        QCOMPARE(road.fx.prompter().prompts.value(0).title, QString("Recalc?"));
        QCOMPARE(road.fx.prompter().prompts.value(0).text, sizing::recalcQuestion());
        QVERIFY(w.isLoaded());
        QVERIFY(!platform::isBusyCursor());
        QCOMPARE(jobVolume()->text(), QString());
        // Yes writes the 100 as shown; 20 tons would have given 160.
        road.fx.prompter().msgAnswers << MsgResult::Yes;
        press(w, "bttnOK");
        QCOMPARE(jobVolume()->text(), QString("100"));  // the figure shown, not recalculated
    }

    void everyEntryOfAnEstimateMarksTheFigureStale() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnChiller");
        control(w, "ChillerTons")->setText("1");
        // In chiller mode even the boxes of the building, boiler and components modes mark the
        // figure stale.
        for (const char* box : {"BldgHeight", "BldgWidth", "BldgDepth", "PipeIndex", "BoilerOutput", "ChillerTons",
                                "BoilerCapacity", "PipeIndexCom", "PipeCapacity", "AdditionalCapacity"}) {
            // Each pass resets the tons and recalculates, so the figure is fresh before the one
            // box is changed.
            control(w, "ChillerTons")->setText("1");
            press(w, "bttnCalc");
            QVERIFY(!w.recalcNeeded());
            control(w, box)->setText(QString(box) == "ChillerTons" ? "2" : "5");
            QVERIFY2(w.recalcNeeded(), box);
        }
        // A figure typed into the result box is the user's own: OK returns it as it stands.
        press(w, "bttnCalc");
        // Typing into the result box itself leaves the stale mark clear, so OK does not ask.
        control(w, "TotSysFluidCalc")->setText("1,234");
        QVERIFY(!w.recalcNeeded());
        press(w, "bttnOK");
        QCOMPARE(jobVolume()->text(), QString("1,234"));
    }

    void modeButtonsShowOneFrameUnderTheToolbar() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnBoiler");
        press(w, "bttnBldg");
        // Pressing the checked mode again does not uncheck it: exactly one action stays checked
        // and exactly one frame stays visible.
        press(w, "bttnBldg");  // the pressed one stays pressed
        QStringList pressed, shown;
        for (QAction* a : control<QToolBar>(w, "tbToolbar")->actions())
            if (a->isChecked()) pressed << a->objectName();
        for (QGroupBox* f : w.findChildren<QGroupBox*>())
            if (f->isVisible()) shown << f->objectName();
        QCOMPARE(pressed, QStringList{"bttnBldg"});
        QCOMPARE(shown, QStringList{"BldgFrame"});
        auto* toolbar = control<QToolBar>(w, "tbToolbar");
        // The frame sits 15 twips from the left edge, directly below the toolbar.
        QCOMPARE(control<QGroupBox>(w, "BldgFrame")->pos(),
                 QPoint(platform::twipsToPixels(15), toolbar->y() + toolbar->height()));
    }

    void boilerEstimateWithItsLists() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnBoiler");
        control(w, "BoilerOutput")->setText("40000");
        press(w, "bttnCalc");  // no radiation type chosen: nothing happens
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString());
        QVERIFY(road.fx.prompter().prompts.isEmpty());
        // With both lists chosen, the output 40000 times 0.414 gives 16560, the same figure the
        // convector row gives with one pipe in the estimate tests.
        control<QComboBox>(w, "RadType")->setCurrentText("Convectors");
        control<QComboBox>(w, "PipeType")->setCurrentText("Series Loop System");
        press(w, "bttnCalc");
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("16560"));
        QVERIFY(road.fx.errorReports().isEmpty());
    }

    void itemizedRowsAreCheckedWhenAdded() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnDetail");
        auto* list = control<QTreeWidget>(w, "lvItemized");
        auto* fixture = control<QComboBox>(w, "cmboFixtureItem");

        w.cmdAddItemized_Click();  // nothing entered: nothing added
        QCOMPARE(list->topLevelItemCount(), 0);

        // An unlisted size refuses the add with the list message.
        setTexts(w, {{"txtPipeSizeItemized", "9\" Sch 40"}, {"txtPipeLengthItemized", "100"}});
        w.cmdAddItemized_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please select a value from the list."});
        QCOMPARE(list->topLevelItemCount(), 0);

        road.fx.prompter().clear();
        control(w, "txtPipeSizeItemized")->setText("2\" Sch 40");
        fixture->setEditText("Boiler");
        control(w, "txtCapacityItem")->setText("abc");
        // With a listed size and a length but unreadable capacity text, neither row is added: the
        // add is all or nothing.
        w.cmdAddItemized_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a valid numeric value!"});
        QCOMPARE(list->topLevelItemCount(), 0);

        control(w, "txtCapacityItem")->setText("50");
        // One add puts in both the pipe row and the fixture row and clears the size and fixture
        // entries.
        w.cmdAddItemized_Click();
        QCOMPARE(rowsOf(list), (QStringList{"2\" Sch 40|100|ft", "Boiler|50|gal"}));
        QCOMPARE(control(w, "txtPipeSizeItemized")->text(), QString());
        QCOMPARE(fixture->currentText(), QString());

        control(w, "txtPipeSizeItemized")->setText("1\" Sch 40");  // no length: a row of 0 ft
        w.cmdAddItemized_Click();
        QCOMPARE(rowsOf(list).value(2), QString("1\" Sch 40|0|ft"));

        press(w, "bttnCalc");  // 2.067 in x 100 ft = 17.4 gal, + 50
        // The 0 ft row adds nothing, so 67.4 shows as 67.
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("67"));
        fixture->setEditText("Other");
        control(w, "txtCapacityItem")->setText("1433");
        // Adding a row marks the figure stale; 67.4 + 1433 is 1500.4, shown grouped as 1,500.
        w.cmdAddItemized_Click();
        QVERIFY(w.recalcNeeded());
        press(w, "bttnCalc");
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("1,500"));

        w.cmdRestartItemized_Click();
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("1,500"));  // the result stays
        QVERIFY(w.recalcNeeded());                                          // but it is no longer that of the list
    }

    void numbersAndSizesAreCheckedWhenEntered_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("supply main length") << "bttnComponent"
                                            << "PipeCapacity"
                                            << "abc"
                                            << "Please enter a valid numeric value!";
        QTest::newRow("equipment capacity") << "bttnDetail"
                                            << "txtCapacityItem"
                                            << "-4"
                                            << "Please enter a positive number!";
        QTest::newRow("itemized size") << "bttnDetail"
                                       << "txtPipeSizeItemized"
                                       << "2 inch"
                                       << "Please select a value from the list.";
        QTest::newRow("supply main size") << "bttnBldg"
                                          << "PipeIndex"
                                          << "2 inch"
                                          << "Please select a value from the list.";
    }
    void numbersAndSizesAreCheckedWhenEntered() {
        QFETCH(QString, mode);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        // SetEstimateFrames switches the mode without the toolbar. Leaving the box with Tab checks
        // it at once, shows the row's message and keeps the focus in the box.
        w.SetEstimateFrames(mode);
        QLineEdit* b = control(w, qPrintable(box));
        b->setFocus();
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(road.fx.prompter().messages(), QStringList{message});
        QVERIFY(b->hasFocus());
    }

    void okWithoutAFigureOrWithoutTheJobConditions() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        // OK with no figure warns and keeps the window open.
        press(w, "bttnOK");
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a valid value!"});
        QVERIFY(w.isLoaded());

        // The job conditions have gone on to the series: nothing reopens them.
        road.fx.prompter().clear();
        control(w, "TotSysFluidCalc")->setText("250");
        Forms::get<frmJobConditions>().setTag("1");
        Forms::get<frmJobConditions>().Unload();
        // With the conditions unloaded, OK only reports that they are closed and does not load
        // them again.
        press(w, "bttnOK");
        QCOMPARE(road.fx.prompter().messages(), QStringList{sizing::jobConditionsClosedMessage()});
        QVERIFY(!Forms::get<frmJobConditions>().isLoaded());
        // It goes with them: a later job conditions window is another job's.
        QTRY_VERIFY(!w.isLoaded());
    }

    void menuOpensTheEstimatorsWithoutTheirReturn() {
        SizingRoad road;
        for (const char* item : {"mnuEstEXP", "mnuEstTHM", "mnuEstHYD"})
            BrontavikMain::instance()->menuAction(item)->trigger();
        for (platform::Form* f : QList<platform::Form*>{&Forms::get<frmCalcExpTSF>(), &Forms::get<frmcalcThmTSF>(),
                                                        &Forms::get<frmCalcHydTSF>()}) {
            QVERIFY(f->isVisible());
            QVERIFY(!control<QAction>(*f, "bttnOK")->isEnabled());
            QVERIFY(control<QAction>(*f, "bttnCalc")->isEnabled());
        }
        // The job conditions' own button makes the open estimator return its figure there.
        road.newTank("J", "Hydropneumatic Tank");
        Forms::get<frmJobConditions>().Show();
        Forms::get<frmJobConditions>().cmdCalcTSF_Click();
        QVERIFY(control<QAction>(Forms::get<frmCalcHydTSF>(), "bttnOK")->isEnabled());
        // Made a calculator again from the menu, it stays when the conditions close.
        BrontavikMain::instance()->menuAction("mnuEstHYD")->trigger();
        Forms::get<frmJobConditions>().setTag("1");
        Forms::get<frmJobConditions>().Unload();
        // The short wait gives any queued close time to run before the check.
        QTest::qWait(20);
        QVERIFY(Forms::get<frmCalcHydTSF>().isLoaded());
    }

    void pipeFindersOpenThePickerByName() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        registerPicker(false);
        // With the null factory the finder only beeps.
        control<QToolButton>(w, "cmdFindPipe2")->click();
        QCOMPARE(road.fx.prompter().beeps, 1);
        registerPicker(true);
        press(w, "bttnDetail");
        // With the probe registered, the itemized finder opens it tagged with the estimator's form
        // name, and the beep count stays at 1.
        control<QToolButton>(w, "imgFindPipeItemized")->click();
        auto& picker = Forms::get<ProbePicker>();
        QVERIFY(picker.isLoaded());
        QCOMPARE(picker.Tag(), QString("frmCalcExpTSF"));
        QCOMPARE(road.fx.prompter().beeps, 1);
    }

    void metricEntryFollowsTheEstimateMode() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        auto& dialog = Forms::get<frmMetricCalc>();
        press(w, "bttnBoiler");
        press(w, "bttnMetric");
        // Boiler mode has no metric entries, so the command beeps and opens nothing.
        QVERIFY(!dialog.isLoaded());
        QCOMPARE(road.fx.prompter().beeps, 1);

        press(w, "bttnChiller");
        press(w, "bttnMetric");
        // The dialog's tag joins the form and the mode button, and only the chiller box is
        // enabled.
        QCOMPARE(dialog.Tag(), QString("frmCalcExpTSF-bttnChiller"));
        QCOMPARE(enabledEntries(dialog), QStringList{"txtChillerTons"});
        control(dialog, "txtChillerTons")->setText("100");

        // Another mode while the dialog is open: the earlier entries are disabled again.
        w.Show();
        press(w, "bttnBldg");
        press(w, "bttnMetric");
        // Pressing metric again in building mode retags the open dialog, so only the three
        // building boxes are enabled.
        QCOMPARE(enabledEntries(dialog), (QStringList{"txtBldgDepth", "txtBldgHeight", "txtBldgWidth"}));
        setTexts(dialog, {{"txtBldgHeight", "10"}, {"txtBldgWidth", "20"}, {"txtBldgDepth", "30"}});
        dialog.cmdOK_Click();
        QVERIFY(!dialog.isLoaded());
        // OK converts each metre figure to feet (10, 20 and 30 m give 33, 66 and 98) and closes
        // the dialog.
        QCOMPARE(control(w, "BldgHeight")->text(), QString("33"));
        QCOMPARE(control(w, "BldgWidth")->text(), QString("66"));
        QCOMPARE(control(w, "BldgDepth")->text(), QString("98"));
        QCOMPARE(control(w, "ChillerTons")->text(), QString());  // not this Tag's transfer
        // The converted entries mark the figure stale.
        QVERIFY(w.recalcNeeded());
    }

    // A calculator of Utilities > Estimate with its figures typed, and its metric entry:
    // a metric box the user tabbed through without filling carries no figure, so OK
    // writes only the boxes filled and the estimator keeps the rest as typed.
    void metricEntryWritesOnlyTheBoxesFilled_data() {
        // An empty mode keeps the mode the estimator opens in; for the expansion estimator that is
        // building, whose boxes the building row uses.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("estimator");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("typed");   // estimator box=text, in order
        QTest::addColumn<QString>("leftEmpty");   // the metric box tabbed through
        QTest::addColumn<QStringList>("filled");  // metric box=text
        QTest::addColumn<QStringList>("after");   // estimator box=text after OK

        // clang-format off
        QTest::newRow("building")
            << "mnuEstEXP" << "frmCalcExpTSF" << "" << QStringList{"BldgHeight=10", "BldgWidth=20", "BldgDepth=30"}
            << "txtBldgHeight" << QStringList{"txtBldgDepth=10"}
            << QStringList{"BldgHeight=10", "BldgWidth=20", "BldgDepth=33"};
        // In components mode, the 10 m length becomes 33 ft in PipeCapacity, while the boiler and
        // other volumes keep 40 and 5.
        QTest::newRow("components")
            << "mnuEstEXP" << "frmCalcExpTSF" << "bttnComponent"
            << QStringList{"BoilerCapacity=40", "PipeCapacity=100", "AdditionalCapacity=5"}
            << "txtVolBoiler" << QStringList{"txtPipeLength=10"}
            << QStringList{"BoilerCapacity=40", "PipeCapacity=33", "AdditionalCapacity=5"};
        // 10 m of pipe replaces the 50 ft typed with 33, and the heater volume stays 40.
        QTest::newRow("thermal")
            << "mnuEstTHM" << "frmcalcThmTSF" << "" << QStringList{"WtrHtrVolume=40", "Pipeft=50"}
            << "txtVolWtrHtr" << QStringList{"txtPipeLength=10"}
            << QStringList{"WtrHtrVolume=40", "Pipeft=33"};
        // Nothing is filled, so the tabbed-through capacity box writes nothing and 25 stays.
        QTest::newRow("drawdown")
            << "mnuEstHYD" << "frmCalcHydTSF" << "" << QStringList{"PumpCapacity=25"}
            << "txtPumpCapacity" << QStringList{}
            << QStringList{"PumpCapacity=25"};
        // clang-format on
    }
    void metricEntryWritesOnlyTheBoxesFilled() {
        QFETCH(QString, item);
        QFETCH(QString, estimator);
        QFETCH(QString, mode);
        QFETCH(QStringList, typed);
        QFETCH(QString, leftEmpty);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, after);
        SizingRoad road;
        // Each walk step reports whether it could act, and a false result fails the row.
        QVERIFY(walk::menu(item));
        if (!mode.isEmpty()) QVERIFY(walk::press(estimator, mode));
        for (const QString& t : typed) QVERIFY(walk::type(estimator, t.section('=', 0, 0), t.section('=', 1)));
        QVERIFY(walk::press(estimator, "bttnMetric"));
        // Typing empty text into the left box is the tab-through that carries no figure.
        QVERIFY(walk::type("frmMetricCalc", leftEmpty, ""));
        for (const QString& f : filled) QVERIFY(walk::type("frmMetricCalc", f.section('=', 0, 0), f.section('=', 1)));
        QVERIFY(walk::click("frmMetricCalc", "cmdOK"));
        QVERIFY(!walk::isOpen("frmMetricCalc"));
        QStringList shown;
        for (const QString& a : after) {
            const QString box = a.section('=', 0, 0);
            // Reads each named box back from the estimator window, in the row's order.
            shown << box + "=" + control(*walk::window(estimator), qPrintable(box))->text();
        }
        QCOMPARE(shown, after);
        // Any error report fails the row and is printed.
        QVERIFY2(road.fx.errorReports().isEmpty(), qPrintable(road.fx.errorReports().join('\n')));
    }

    void mainWindowMetricOpensTheSameEntries() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcExpTSF>(road, "Expansion Tank");
        press(w, "bttnDetail");
        control(w, "txtPipeLengthItemized")->setText("12");
        w.Show();
        // In itemized mode, the main window's metric command opens the same dialog with the
        // itemized boxes.
        BrontavikMain::instance()->menuAction("mnuMetric")->trigger();
        auto& dialog = Forms::get<frmMetricCalc>();
        QVERIFY(dialog.isLoaded());
        QCOMPARE(enabledEntries(dialog), (QStringList{"txtPipeLength", "txtVolBoiler"}));
        QCOMPARE(control<QLabel>(dialog, "lblBoiler")->text(), QString("Fixture"));
        control(dialog, "txtVolBoiler")->setText("0");  // "0" is transferred; the empty length is not
        dialog.cmdOK_Click();
        // The fixture figure 0 lands in the itemized capacity box.
        QCOMPARE(control(w, "txtCapacityItem")->text(), QString("0"));
        QCOMPARE(control(w, "txtPipeLengthItemized")->text(), QString("12"));

        // In the boiler mode the command opens nothing either.
        w.Show();
        press(w, "bttnBoiler");
        BrontavikMain::instance()->menuAction("mnuMetric")->trigger();
        QVERIFY(!dialog.isLoaded());
        // This is the test's first beep, so the count is 1.
        QCOMPARE(road.fx.prompter().beeps, 1);
    }

    void thermalEstimate() {
        SizingRoad road;
        auto& w = openFromJob<frmcalcThmTSF>(road, "Thermal Expansion Tank");
        setTexts(w, {{"WtrHtrVolume", "40"}, {"PipeIndex", "1\" Sch 40"}});
        press(w, "bttnCalc");  // no length: nothing happens, nothing said
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString());
        control(w, "Pipeft")->setText("50");
        press(w, "bttnCalc");  // 40 + 2.2 gal in 50 ft of 1.049 in
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("42"));
        // A finished thermal figure asks nothing.
        QVERIFY(road.fx.prompter().prompts.isEmpty());

        control(w, "WtrHtrVolume")->setText("80");  // the heater counts too
        QVERIFY(w.recalcNeeded());
        control(w, "PipeIndex")->setText("7 in");
        // An unlisted size is refused with the list message, and the earlier 42 stays.
        press(w, "bttnCalc");
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please select a value from the list."});
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("42"));

        road.fx.prompter().clear();
        control(w, "PipeIndex")->setText("1\" Sch 40");
        press(w, "bttnCalc");
        press(w, "bttnOK");
        // Recalculated with 80 gallons, 80 + 2.25 in the pipe is 82.25, shown as 82. OK writes it
        // without asking because the figure is fresh.
        QCOMPARE(jobVolume()->text(), QString("82"));
        QVERIFY(road.fx.prompter().prompts.isEmpty());
    }

    void thermalEnterMovesOnAndEmptyResultIsSilent() {
        SizingRoad road;
        auto& w = openFromJob<frmcalcThmTSF>(road, "Thermal Expansion Tank");
        // Unlike the expansion estimator, OK with an empty result says nothing and the window
        // stays open.
        press(w, "bttnOK");
        QVERIFY(road.fx.prompter().prompts.isEmpty());
        QVERIFY(w.isLoaded());
        QLineEdit* pipe = control(w, "PipeIndex");
        pipe->setFocus();
        pipe->setText("1\" Sch 40");
        // Return in the size box moves the focus on to the length.
        QTest::keyClick(pipe, Qt::Key_Return);
        QVERIFY(control(w, "Pipeft")->hasFocus());
    }

    void drawdownEstimate() {
        SizingRoad road;
        auto& w = openFromJob<frmCalcHydTSF>(road, "Hydropneumatic Tank");
        setTexts(w, {{"PumpCapacity", "12.5"}, {"PumpRunTime", "1"}});
        press(w, "bttnCalc");
        // 12.5 x 1 is 12.5, rounded half to even to 12.
        QCOMPARE(control(w, "TotSysFluidCalc")->text(), QString("12"));

        control(w, "PumpRunTime")->setText("2");
        bool busyAtQuestion = true;
        // The hook records whether the busy cursor was on when the question came. The flag starts
        // true, so a question never asked also fails the check.
        road.fx.prompter().onPrompt = [&](const RecordedPrompt&) { busyAtQuestion = platform::isBusyCursor(); };
        road.fx.prompter().msgAnswers << MsgResult::No;
        press(w, "bttnOK");
        QVERIFY(!busyAtQuestion);
        QVERIFY(w.isLoaded());

        // The hook is removed before the next prompts, so later questions do not touch the local
        // flag.
        road.fx.prompter().onPrompt = nullptr;
        road.fx.prompter().clear();
        QLineEdit* time = control(w, "PumpRunTime");
        time->setFocus();
        time->setText("abc");
        // Tab out of unreadable time text shows the numeric message and keeps the focus in the
        // box.
        QTest::keyClick(time, Qt::Key_Tab);
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Please enter a valid numeric value!"});
        QVERIFY(time->hasFocus());

        press(w, "bttnMetric");
        auto& dialog = Forms::get<frmMetricCalc>();
        QCOMPARE(enabledEntries(dialog), QStringList{"txtPumpCapacity"});
        control(dialog, "txtPumpCapacity")->setText("100");
        dialog.cmdOK_Click();
        // 100 converted from litres to gallons is 26.4, shown as 26.
        QCOMPARE(control(w, "PumpCapacity")->text(), QString("26"));
    }
};

BRONTAVIK_TEST_MAIN(EstimatorsTest)
#include "estimators_test.moc"
