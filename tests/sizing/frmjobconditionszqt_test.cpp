// The shock arrestor conditions window: loading a tank, the pipe drawing, the checks of
// the boxes, Next's refusals, warnings and save, and the ways out of the window.
#include "sizingroad.h"
#include "support/testmain.h"

#include "shell/ui/validationboxes.h"
#include "sizing/ui/frmjobconditionszqt.h"
#include "sizing/ui/frmpipeselect.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using platform::Forms;

namespace {
// waysOut casts the windows found under these names to ShownProbe and reads their loads count,
// which is how a test tells which window Previous opened.
SIZING_PROBE(ProbeClassSelect, "frmClassSelect");
SIZING_PROBE(ProbeTankIDSearch, "frmTankIDSearch");
SIZING_PROBE(ProbeSelection, "frmtankselection");

// The window comes from Forms::get, so the reference taken before an Unload is the same object
// used after the next open() in the same test.
frmJobConditionsZQT& open() {
    auto& w = Forms::get<frmJobConditionsZQT>();
    w.Show();
    return w;
}

// Looks a control up by object name under the conditions window, as a QLineEdit unless another
// type is given; a missing name ends the run with qFatal, since every later use would go through a
// null pointer.
template <class T = QLineEdit>
T* box(const char* name) {
    T* w = Forms::get<frmJobConditionsZQT>().findChild<T*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
}

// Writes the six inputs with setText, so no box is left with Tab and the leave checks are not
// raised; staticPressureFromElsewhereIsSized relies on this to get 115 past the range refusal.
void fill(const QString& pipe, const QString& length, const QString& flow, const QString& pf, const QString& ps,
          const QString& pk) {
    const std::pair<const char*, QString> entries[] = {{"PipeIndex", pipe},    {"PipeLength", length},
                                                       {"FlowRate", flow},     {"FlowPressure", pf},
                                                       {"StaticPressure", ps}, {"ShockPressure", pk}};
    for (const auto& [name, text] : entries) box(name)->setText(text);
}
// newTankIsSizedAndStored shows this set being accepted by Next with no prompt and stored.
void fillGood() {
    fill("2\" Sch 40", "100", "50", "40", "60", "150");
}

// Forms::find can return null when the selection was never made, so that is checked first; a
// window found by name can still be unloaded, so isLoaded decides.
bool selectionShown() {
    auto* f = Forms::find("frmtankselection");
    return f && f->isLoaded();
}
// Counts the tank rows of every job; the tests only make job J, so this is J's count.
int tanks() {
    return SizingRoad::count("SELECT COUNT(*) FROM tblJobData");
}
// isHidden depends only on the control's own hidden flag and not on whether its parents are on
// screen, so the drawing parts can be checked on their own.
bool shown(const char* name) {
    return !box<QWidget>(name)->isHidden();
}

// Types into a box and leaves it with Tab, as the user does.
void leave(const char* name, const QString& text) {
    QLineEdit* b = box(name);
    b->setFocus();
    // selectAll makes the typed keys replace the text already in the box instead of adding to it.
    b->selectAll();
    // Typing an empty string would send no keys, so Delete is sent to erase the selected text.
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Delete);
    else
        QTest::keyClicks(b, text);
    // Moving the focus on with Tab runs the box's leave check; a refused value shows up as the
    // focus staying in the box.
    QTest::keyClick(b, Qt::Key_Tab);
}

}  // namespace

// Each slot builds its own SizingRoad and a new job J, so no tank, mode or message carries over
// from one slot to the next.
class FrmJobConditionsZQTTest : public QObject {
    Q_OBJECT
private slots:
    void newTankOpensEmpty() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        QCOMPARE(w.caption(), QString("Enter calculations for ZQT tank..."));
        QCOMPARE(box<QLabel>("FormLabel")->text(), QString("Enter calculations for ZQT tank..."));
        QCOMPARE(box<QLabel>("lblJobID")->text(), QString("J"));
        QCOMPARE(SizingRoad::status(), QString("Enter job conditions"));
        QCOMPARE(w.helpContextId(), 104);
        QCOMPARE(w.Tag(), QString("0"));
        for (const char* name :
             {"PipeIndex", "PipeLength", "FlowRate", "FlowPressure", "StaticPressure", "ShockPressure"})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QVERIFY(!shown("imgPipe"));
        // The tooltip gives the same 20 to 110 range that leaveChecks enforces when the box is
        // left.
        QCOMPARE(box("StaticPressure")->toolTip(), QString("Between 20 and 110 psig"));
    }

    void storedTankAndItsDrawing() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        // FlowRate is stored as NULL, and the box shows it empty rather than as 0.
        SizingRoad::exec(
            "INSERT INTO tblJobData (TankID, JobID, TankNo, PipeIndex, PipeLength, FlowRate, "
            "FlowPressure, StaticPressure, ShockPressure) VALUES ('J.1', 'J', 1, '2\" Sch 40', 1500, "
            "NULL, 40, 60, 150)");
        // Edit mode with TankID J.1 makes the opening load that stored row into the boxes.
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J.1");
        open();
        QCOMPARE(box("PipeIndex")->text(), QString("2\" Sch 40"));
        QCOMPARE(box("PipeLength")->text(), QString("1500"));
        QCOMPARE(box("FlowRate")->text(), QString());  // never stored
        QCOMPARE(box("ShockPressure")->text(), QString("150"));
        QVERIFY(shown("imgPipe") && shown("lnID3") && shown("lnLen3"));
        // The length label gets a thousands separator: the stored 1500 shows as "1,500 ft".
        QCOMPARE(box<QLabel>("lblPipeIDGraphic")->text(), QString("2.1 in"));
        QCOMPARE(box<QLabel>("lblLenGraphic")->text(), QString("1,500 ft"));

        // Without a length only the diameter is dimensioned; without both, no picture.
        leave("PipeLength", "");
        QVERIFY(shown("imgPipe") && shown("lnID1") && !shown("lnLen1") && !shown("lblLenGraphic"));
        // PipeLength is cleared without leaving it, so the drawing is redrawn only when PipeIndex
        // is left next.
        box("PipeLength")->setText("");
        leave("PipeIndex", "");
        QVERIFY(!shown("imgPipe") && !shown("lnID1") && !shown("lblPipeIDGraphic"));
    }

    void leaveChecks() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        open();
        // Messages the window raises are read back from the fixture's prompter and cleared between
        // steps, so each check sees only its own.
        auto& p = road.fx.prompter();
        // "2 in" is not one of the listed pipes, so leaving the box refuses it and keeps the focus
        // there.
        leave("PipeIndex", "2 in");
        QCOMPARE(p.messages(), QStringList{"Please select a value from the list."});
        QVERIFY(box("PipeIndex")->hasFocus());
        // The refused text is removed so that it does not stay in the box for the later steps.
        box("PipeIndex")->setText("");
        p.clear();

        leave("FlowRate", "abc");  // no message: the box is marked and gets 0
        QVERIFY(p.messages().isEmpty());
        QCOMPARE(box("FlowRate")->text(), QString("0"));
        QCOMPARE(validation::coloursOf(box("FlowRate")), validation::BoxColours::Bad);
        QVERIFY(box("FlowRate")->hasFocus());

        // FlowPressure treats bad text differently from FlowRate: it shows a message instead of
        // silently writing 0.
        leave("FlowPressure", "abc");
        QCOMPARE(p.messages(), QStringList{"Please enter a valid numeric value!"});
        box("FlowPressure")->setText("40");
        p.clear();
        // 15 is below 20 and 120 is above 110; each one is refused with the same message and keeps
        // the focus, which gives two identical messages.
        for (const char* ps : {"15", "120"}) {
            leave("StaticPressure", ps);
            QVERIFY(box("StaticPressure")->hasFocus());
        }
        QCOMPARE(p.messages(),
                 QStringList({"Please enter a value between 20 and 110.", "Please enter a value between 20 and 110."}));
        p.clear();
        leave("StaticPressure", "0");  // passes here; Next refuses it
        QVERIFY(p.messages().isEmpty());
        QVERIFY(!box("StaticPressure")->hasFocus());
    }

    void newTankIsSizedAndStored() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        SizingRoad::exec("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES ('80401', 0)");
        auto& w = open();
        // A run that ends in a warning has already shown the atmospheric pressure it took.
        fill("2\" Sch 40", "100", "50", "40", "60", "251");
        w.cmdNext_Click();
        QCOMPARE(box("txtAtmPressure")->text(), QString("14.7"));  // the user's default is 0
        road.fx.prompter().clear();
        // With 150 the same inputs pass, and the second Next stores the tank.
        box("ShockPressure")->setText("150");
        w.cmdNext_Click();
        QVERIFY(road.fx.prompter().messages().isEmpty());
        // A successful Next unloads this window, shows the selection and sets TankID to J.1, the
        // first tank of job J.
        QVERIFY(!w.isLoaded());
        QVERIFY(selectionShown());
        QCOMPARE(ctx::TankID.text(), QString("J.1"));
        const auto row = SizingRoad::tank("J.1");
        QVERIFY(row);
        QCOMPARE(platform::numberOf(*row, "TankNo"), 1.0);
        QCOMPARE(platform::textOf(*row, "TankClass"), QString("ZQT"));
        QCOMPARE(platform::textOf(*row, "PipeIndex"), QString("2\" Sch 40"));
        QCOMPARE(platform::numberOf(*row, "AtmPressure"), 14.7);
        QCOMPARE(platform::numberOf(*row, "StaticPressure"), 60.0);
        // QCOMPARE on doubles is a fuzzy comparison, so the stored results only need to agree to
        // about twelve significant digits.
        QCOMPARE(platform::numberOf(*row, "WaterVelocity"), 4.78643713);
        QCOMPARE(platform::numberOf(*row, "RequiredVolume"), 0.48727278);
        QCOMPARE(platform::numberOf(*row, "RequiredAcceptance"), 0.1565535);
    }

    // Each row holds one bad input, the single message expected, and the box that must be marked
    // bad; the rows with an empty name are warnings, which mark no box.
    void nextRefuses_data() {
        QTest::addColumn<QStringList>("in");  // pipe, length, flow, Pf, Ps, Pk
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("marked");
        QTest::newRow("zero flow") << QStringList{"2\" Sch 40", "100", "0", "40", "60", "150"}
                                   << "Please enter a flow rate greater than 0."
                                   << "FlowRate";
        QTest::newRow("zero length") << QStringList{"2\" Sch 40", "0", "50", "40", "60", "150"}
                                     << "Please enter a pipe length greater than 0."
                                     << "PipeLength";
        // A static pressure of 0 passes when its box is left, but with both pressures at 0 Next
        // refuses them and marks StaticPressure.
        QTest::newRow("static 0, equal pressures") << QStringList{"2\" Sch 40", "100", "50", "0", "0", "150"}
                                                   << "The maximum value must be greater than the minimum value!"
                                                   << "StaticPressure";
        QTest::newRow("pipe not in the catalog")
            << QStringList{"2 in", "100", "50", "40", "60", "150"} << "Not a valid Pipe Index"
            << "PipeIndex";
        // The message text keeps the "\n\r" order that the window writes.
        QTest::newRow("velocity warning") << QStringList{"2\" Sch 40", "100", "250", "40", "60", "150"}
                                          << "Check input.\n\rWater velocity exceeds general engineering practices."
                                          << "";
        QTest::newRow("shock pressure warning")
            << QStringList{"2\" Sch 40", "100", "50", "40", "60", "251"}
            << "Check input.\n\rShock pressure exceeds normal working pressure of standard models.  Custom tank may "
               "be available."
            << "";
    }
    // Every refusal leaves the window loaded, opens no selection, stores no row and leaves TankID
    // empty.
    void nextRefuses() {
        QFETCH(QStringList, in);
        QFETCH(QString, message);
        QFETCH(QString, marked);
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        // fill sets the values without leaving the boxes, so only Next's own checks are reached.
        fill(in[0], in[1], in[2], in[3], in[4], in[5]);
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{message});
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        QCOMPARE(tanks(), 0);
        QCOMPARE(ctx::TankID.text(), QString());
        if (!marked.isEmpty())
            QCOMPARE(validation::coloursOf(box(marked.toLatin1().constData())), validation::BoxColours::Bad);
        // After a warning, the focus goes back to PipeIndex.
        if (message.startsWith("Check input.")) QVERIFY(box("PipeIndex")->hasFocus());
        // Of these rows, only the missing pipe is checked for the "Error..." status.
        if (marked == "PipeIndex") QCOMPARE(SizingRoad::status(), QString("Error..."));
    }

    // A static pressure outside 20 to 110 is refused when typed into its box, and sized
    // when it came from the metric entry or a stored tank, even with the focus in its box.
    void staticPressureFromElsewhereIsSized() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        open();
        auto& p = road.fx.prompter();
        // StaticPressure is left empty here so that the leave below types 115 into an empty box.
        fill("1\" Sch 40", "40", "50", "13.45", "", "185");
        leave("StaticPressure", "115");
        QCOMPARE(p.messages(), QStringList{"Please enter a value between 20 and 110."});
        QVERIFY(box("StaticPressure")->hasFocus());
        p.clear();

        box("StaticPressure")->setText("115");  // what the metric entry writes for 792.9 kPa
        // Next is pressed through its button, as the user does, with the value still in the box
        // that refused it when typed.
        QTest::mouseClick(box<QPushButton>("cmdNext"), Qt::LeftButton);
        QVERIFY2(p.messages().isEmpty(), qPrintable(p.messages().join(" | ")));
        QVERIFY(selectionShown());
        const auto row = SizingRoad::tank("J.1");
        QVERIFY(row);
        QCOMPARE(platform::numberOf(*row, "StaticPressure"), 115.0);
        // Sized by the pressure factor formula: (37.95 - 0.0241 * 75) * 75 - 7.24 * 115 - 234.1.
        const double x = platform::numberOf(*row, "TotalKineticEnergy") / 1643.9875 * 7.48;
        // An absolute tolerance of 1e-7 is used here instead of the fuzzy QCOMPARE.
        QVERIFY(qAbs(platform::numberOf(*row, "RequiredAcceptance") - x) < 1e-7);

        // The same tank reopened: its stored 115 passes the box when it is left.
        Forms::find("frmtankselection")->Unload();
        open();
        QCOMPARE(box("StaticPressure")->text(), QString("115"));
        // The box is left without typing anything; the stored value is not refused, and the focus
        // moves on.
        box("StaticPressure")->setFocus();
        QTest::keyClick(box("StaticPressure"), Qt::Key_Tab);
        QVERIFY(p.messages().isEmpty());
        QVERIFY(!box("StaticPressure")->hasFocus());
    }

    // A blank shock pressure stops Next with no message and no row, and the status stays at
    // "Processing...".
    void emptyBoxEndsNextSilently() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        fill("2\" Sch 40", "100", "50", "40", "60", "");
        w.cmdNext_Click();
        QVERIFY(road.fx.prompter().messages().isEmpty());
        QCOMPARE(SizingRoad::status(), QString("Processing..."));
        QVERIFY(w.isLoaded());
        QCOMPARE(tanks(), 0);
    }

    void roundTripsUpdateTheSameTank() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        fillGood();
        w.cmdNext_Click();
        QCOMPARE(ctx::TankID.text(), QString("J.1"));
        // The selection's Previous (or the results' Recalc) opens the window again, Mode still "New".
        Forms::find("frmtankselection")->Unload();
        open();
        // The reopened window shows the values saved under J.1.
        QCOMPARE(box("FlowRate")->text(), QString("50"));
        box("FlowRate")->setText("80");
        w.cmdNext_Click();
        QVERIFY(selectionShown());
        QCOMPARE(tanks(), 1);
        // The second Next updates J.1 in place instead of adding a row.
        QCOMPARE(platform::numberOf(*SizingRoad::tank("J.1"), "FlowRate"), 80.0);

        // Add More: an empty TankID and Mode "New" give the next tank of the job.
        Forms::find("frmtankselection")->Unload();
        ctx::TankID.write("");
        open();
        fillGood();
        w.cmdNext_Click();
        QCOMPARE(ctx::TankID.text(), QString("J.2"));
        QCOMPARE(tanks(), 2);
    }

    // A stored row with only its identity columns is filled in by Next, keeps its TankID J.4 and
    // gets TankClass ZQT.
    void editedTank() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        SizingRoad::exec("INSERT INTO tblJobData (TankID, JobID, TankNo) VALUES ('J.4', 'J', 4)");
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::TankID.write("J.4");
        auto& w = open();
        fillGood();
        w.cmdNext_Click();
        QCOMPARE(tanks(), 1);
        QCOMPARE(ctx::TankID.text(), QString("J.4"));
        QCOMPARE(platform::textOf(*SizingRoad::tank("J.4"), "TankClass"), QString("ZQT"));

        // Deleted meanwhile: nothing is stored, nothing opens.
        Forms::find("frmtankselection")->Unload();
        open();
        // The row is removed after the window has opened but before Next, so loading succeeded and
        // only the save finds it gone.
        SizingRoad::exec("DELETE FROM tblJobData");
        road.fx.prompter().clear();
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(),
                 QStringList{"Tank J.4 no longer exists!\n\rPlease open the job again."});
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        QCOMPARE(tanks(), 0);
    }

    void nextStopsWhenTheSaveFails() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        ctx::Mode.remove();  // the task context went missing
        auto& w = open();
        fillGood();
        w.cmdNext_Click();
        QCOMPARE(road.fx.prompter().messages(), QStringList{"Error loading data!\n\rPlease try again!"});
        QVERIFY(w.isLoaded());
        QVERIFY(!selectionShown());
        QCOMPARE(tanks(), 0);
    }

    void waysOut() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        // In New mode, Previous leads to the class selection.
        w.cmdPrevious_Click();
        QVERIFY(!w.isLoaded());
        QCOMPARE(static_cast<ShownProbe*>(Forms::find("frmClassSelect"))->loads, 1);
        ctx::Mode.write(ctx::TaskMode::Edit);
        // In Edit mode, Previous leads to the tank ID search instead.
        open().cmdPrevious_Click();
        QCOMPARE(static_cast<ShownProbe*>(Forms::find("frmTankIDSearch"))->loads, 1);
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 1);  // Previous removes nothing

        // The metric entry opens beside it. The picker opens with this window's name.
        ctx::Mode.write(ctx::TaskMode::New);
        open().cmdMetric_Click();
        platform::Form* metric = Forms::find("frmMetricZQT");
        QVERIFY(metric && metric->isLoaded());
        // The find-pipe button opens frmPipeSelect with its Tag set to this window's name.
        QTest::mouseClick(box<QToolButton>("cmdFindPipe2"), Qt::LeftButton);
        auto& picker = Forms::get<frmPipeSelect>();
        QVERIFY(picker.isLoaded());
        QCOMPARE(picker.Tag(), QString("frmJobConditionsZQT"));

        // Cancel of a new job without tanks removes its header and closes the picker and the metric entry.
        w.cmdCancel_Click();
        QVERIFY(!w.isLoaded());
        // Tied to the window, they go with it.
        QTRY_VERIFY(!picker.isLoaded());
        QTRY_VERIFY(!metric->isLoaded());
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 0);
    }

    void closeBoxActsAsCancel() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = open();
        // ControlMenu is the title-bar close; it goes the Cancel way: the header is removed and
        // the status goes back to the program's idle line.
        w.Unload(platform::UnloadMode::ControlMenu);
        QVERIFY(!w.isLoaded());
        QVERIFY(SizingRoad::status().startsWith("Tolmere Company Brontavik Version "));
        QCOMPARE(SizingRoad::count("SELECT COUNT(*) FROM tblJobHeader"), 0);
    }
};

BRONTAVIK_TEST_MAIN(FrmJobConditionsZQTTest)
#include "frmjobconditionszqt_test.moc"
