// The shock arrestor results window: its texts from the tank row and the model, the
// window without a tank, the drawing's caption box, and the toolbar's Recalc and sheet.
#include "selection/selectiondata.h"
#include "shell/probeforms.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "reports/reportregistry.h"
#include "selection/resultzqtview.h"
#include "selection/ui/frmresultzqt.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"
#include "sizing/ui/frmjobconditionszqt.h"

#include <QAction>
#include <QLabel>
#include <QSqlField>
#include <QLineEdit>
#include <QToolBar>

using platform::Forms;
using testdata::addModel;
using testdata::addTank;

namespace {

// Adds one shock arrestor model and one tank that uses it. It then points the registry at that
// tank (new task, job J100, tank J100.1, shock class), so the window finds the tank when shown.
// Tests that move the registry afterwards do so on purpose.
void addShockTank(TestFixture& fx) {
    addModel(fx, "ZQ 60", "ZQX", 15.9, 15.9,
             {{"App", "ZQT"},
              {"ASME", 1},
              {"Bladder", "Butyl Bladder"},
              {"TankOD", 30},
              {"OAL", 1250.4},
              {"ShipWeight", 1180},
              {"SysConnStd", "1-1/4\""},
              {"TankDraw", "ZQTTank"},
              {"Submittal", "ZQT1"}});
    // The raw figures show each box's precision: 4.78643713 gives "4.8 ft/sec", 0.53408186 gives
    // "0.53 ft lbs/ft", 53408.18616 gives "53,408.19 ft lbs", 0.48727278 gives "0.5 gal", and
    // 0.125 gives "12.5%".
    addTank(fx, "J100.1",
            {{"TankClass", "ZQT"},
             {"Qty", 2},
             {"ModelNo", "ZQ 60"},
             {"WaterVelocity", 4.78643713},
             {"KineticEnergy", 0.53408186},
             {"TotalKineticEnergy", 53408.18616},
             {"RequiredVolume", 0.48727278},
             {"LeakLoad", 0.125},
             {"PumpRunTime", 3},
             {"PipeIndex", "2\" Sch 40"},
             {"PipeLength", 1500},
             {"FlowRate", 50},
             {"FlowPressure", 40},
             {"StaticPressure", 60},
             {"ShockPressure", 150},
             {"AtmPressure", 14.7}});
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::JobID.write("J100");
    ctx::TankID.write("J100.1");
    ctx::TankClass.write(AppNameShock());
}

// Forms::get is called again in later tests and expected to return this same window, and Show
// loads it from the registry state set beforehand.
frmResultZQT& openResults() {
    auto& w = Forms::get<frmResultZQT>();
    w.Show();
    return w;
}
// The box must exist under that object name, because the pointer is used without a check.
QString text(QWidget* w, const char* box) {
    return w->findChild<QLineEdit*>(box)->text();
}

}  // namespace

class ResultZQTTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function, so clearProbes runs between tests.
    void cleanup() { clearProbes(); }

    void showsTheTank() {
        TestFixture fx;
        addShockTank(fx);
        frmResultZQT& w = openResults();
        // The caption, the status text and the help context all come from the same load.
        QCOMPARE(w.caption(), QString("Results for Job: J100"));
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("View results"));
        QCOMPARE(w.helpContextId(), 104);
        // Most box names here lack the txt prefix; txtTankSysConn is the exception. Diameter keeps
        // a space before the inch mark, but HeightBox does not: 1250.4 gives "1,250\"". The
        // model's 15.9 gal volume rounds to "16 gal".
        const QMap<QString, QString> expected{{"Qty", "2"},
                                              {"ModelNo", "ZQ 60"},
                                              {"WaterVelocity", "4.8 ft/sec"},
                                              {"KineticEnergy", "0.53 ft lbs/ft"},
                                              {"TotalKineticEnergy", "53,408.19 ft lbs"},
                                              {"RequiredVolume", "0.5 gal"},
                                              {"LeakLoad", "12.5%"},
                                              {"PumpRunTime", "3.0 sec"},
                                              {"PipeIndex", "2\" Sch 40"},
                                              {"PipeLength", "1,500 ft"},
                                              {"FlowRate", "50 gpm"},
                                              {"FlowPressure", "40 psi"},
                                              {"StaticPressure", "60 psi"},
                                              {"ShockPressure", "150 psi"},
                                              {"TankVolume", "16 gal"},
                                              {"Diameter", "30 \""},
                                              {"HeightBox", "1,250\""},
                                              {"Weight", "1,180 lbs"},
                                              {"txtTankSysConn", "1-1/4\""},
                                              {"BladderType", "ASME Butyl Bladder"}};
        // findChild takes a char name, so each key passes through Latin-1.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(text(&w, it.key().toLatin1().constData()), it.value());
        // Only the per-tank volume takes typing.
        QVERIFY(!w.findChild<QLineEdit*>("TankVolume")->isReadOnly());
        QVERIFY(w.findChild<QLineEdit*>("Weight")->isReadOnly());
        // The drawing shows; its caption box never does.
        QVERIFY(!w.findChild<QLabel*>("imgDrawing")->isHidden());
        QVERIFY(w.findChild<QLineEdit*>("txtDrawing")->isHidden());
        // The hidden caption box still holds the model's TankDraw value.
        QCOMPARE(text(&w, "txtDrawing"), QString("ZQTTank"));
    }

    void nullFieldsShowEmpty() {
        // The records are built by hand from typed fields that have no value, so resultZQTView is
        // checked with no database or window.
        QSqlRecord tank;
        for (const char* f : {"Qty", "ModelNo", "WaterVelocity", "LeakLoad", "PipeLength"}) {
            QSqlField field(f, QMetaType(QMetaType::Double));
            tank.append(field);  // Null
        }
        QSqlRecord model;
        for (const char* f : {"TankOD", "OAL", "TankVolume", "ASME", "Bladder"})
            model.append(QSqlField(f, QMetaType(QMetaType::Double)));
        const selection::ResultsView v = selection::resultZQTView(tank, model, QString("J1"));
        for (const char* box :
             {"Qty", "WaterVelocity", "LeakLoad", "PipeLength", "Diameter", "HeightBox", "TankVolume"})
            QVERIFY2(v.texts.value(box).isEmpty(), box);
        // A Null ASME counts as not ASME, and a Null bladder leaves the prefix and a trailing
        // space.
        QCOMPARE(v.texts.value("BladderType"), QString("non-ASME "));
        // The bool decides whether a space goes before the inch mark; 30.6 rounds to 31 and 36.5
        // to 37.
        QCOMPARE(selection::inchesText(30.6, true), QString("31 \""));
        QCOMPARE(selection::inchesText(36.5, false), QString("37\""));  // whole inches, as Format rounds
    }

    void withoutATankTheBoxesStayEmpty() {
        TestFixture fx;
        addShockTank(fx);
        // With the registry tank gone the window must still load with no error report. Every line
        // edit stays empty, the drawing is hidden, and only the notice is set.
        ctx::TankID.remove();
        frmResultZQT& w = openResults();
        QVERIFY(w.isLoaded());
        QVERIFY(fx.errorReports().isEmpty());
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + ": " + box->text()));
        QVERIFY(w.findChild<QLabel*>("imgDrawing")->isHidden());
        QVERIFY(w.findChild<QLineEdit*>("txtDrawing")->isHidden());
        QCOMPARE(w.findChild<QLabel*>("lblNotice")->text(), QString("No tank has been chosen."));
    }

    void recalcOpensTheConditionsOfTheSameTank() {
        TestFixture fx;
        addShockTank(fx);
        frmResultZQT& w = openResults();
        ctx::TankID.write("J7.3");  // another task moved on meanwhile
        // Recalc uses the tank the window loaded, J100.1, and not the registry's J7.3. It closes
        // the results, opens the conditions with that tank's PipeLength of 1500, writes J100.1
        // back as the registry tank and keeps the New mode.
        w.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>("bttnRecalc")->trigger();
        QVERIFY(!w.isLoaded());
        auto& conditions = Forms::get<frmJobConditionsZQT>();
        QVERIFY(conditions.isLoaded());
        QCOMPARE(conditions.findChild<QLineEdit*>("PipeLength")->text(), QString("1500"));
        QCOMPARE(ctx::TankID.text(), QString("J100.1"));
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
    }

    void previewUsesThisWindowsModel() {
        TestFixture fx;
        addShockTank(fx);
        QStringList created;
        // registerReport returns the factory it replaces, and that factory is kept so it can be
        // put back. The factory given here records the registry tank each time a report is created
        // and returns no report.
        const ReportFactory previous =
            registerReport("rptSubmittal4", [&created]() -> std::unique_ptr<reportkit::Report> {
                created << ctx::TankID.text();
                return nullptr;
            });
        frmResultZQT& w = openResults();
        ctx::TankID.write("J7.3");
        // Both paths create the report while J100.1 is the registry tank: the toolbar's preview
        // and the main window's Print Preview menu. J7.3 is written again before the menu path so
        // that both start from the same registry state.
        w.tbToolbar_ButtonClick("bttnPreview");
        ctx::TankID.write("J7.3");
        BrontavikMain::instance()->mnuPrintPreview_Click();
        // The previous factory is restored before the QCOMPAREs, because a failing QCOMPARE
        // returns from the test and would skip this line.
        registerReport("rptSubmittal4", previous);
        QCOMPARE(created, QStringList({"J100.1", "J100.1"}));
        QCOMPARE(ctx::TankID.text(), QString("J7.3"));  // the task in progress is put back
    }
};

BRONTAVIK_TEST_MAIN(ResultZQTTest)
#include "resultzqt_test.moc"
