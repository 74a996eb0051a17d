// Where the user's hands are while windows open and close, walked from the main window with
// several jobs open: after every step the active child window and the control with the
// keyboard are checked. A window that closes gives the front back to the window the user
// came from (never the oldest open one), a window opens on its first usable control, Tab
// stays inside the window, and a box's leave check runs also right after a message box.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "acceptance/keyboardwalk.h"
#include "acceptance/newtankwalk.h"
#include "platform/connection.h"
#include "platform/ui/qtprompter.h"
#include "shell/database.h"
#include "shell/ui/help.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <functional>

using platform::MsgResult;

// The active child window and the focused control ("window.control"), both at once.
#define CHECK_AT(win, focus)                                  \
    do {                                                      \
        QCOMPARE(walk::activeWindow(), QString(win));         \
        QCOMPARE(walk::focused(), QString(focus));            \
    } while (false)

namespace {

QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return "<not open>";
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* box = f->findChild<QPlainTextEdit*>(control)) return box->toPlainText();
    return "<no " + control + ">";
}

// With BRONTAVIK_WALK_SHOTS naming a folder, the screen as it is now goes there as a PNG
// (for looking at a walk run on a real display; offscreen it shows nothing).
void shot(const QString& name) {
    const QString folder = qEnvironmentVariable("BRONTAVIK_WALK_SHOTS");
    if (folder.isEmpty()) return;
    walk::settle();
    QString file = name;
    file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + '/' + file + ".png");
}

// A click on a control that is no button (a picture the user clicks).
bool clickOn(const QString& window, const QString& control) {
    QWidget* w = walk::control(window, control);
    if (!w) return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    walk::settle();
    return true;
}

// Job JOB-A with one expansion tank, its results and its schedule beside them: the results
// window is the oldest open window, Schedule the active one.
bool jobAWithSchedule() {
    if (!newtank::startJob("JOB-A", "Eng Adams") || !walk::click("frmClassSelect", "cmdEXP")) return false;
    if (!newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "Water"},
                                                   {"txtTotSysFluid", "500"},
                                                   {"txtSOTMin", "40"},
                                                   {"txtSOTMax", "180"},
                                                   {"txtSOPMin", "12"},
                                                   {"txtSOPMax", "30"}}))
        return false;
    return newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults") &&
           walk::press("frmResults", "bttnSchedule") && walk::isOpen("frmSchedule");
}

// A second job, JOB-B, at the conditions of the application of that button.
bool jobBAt(const QString& button) {
    return newtank::startJob("JOB-B", "Eng Adams") && walk::click("frmClassSelect", button);
}

// JOB-B's expansion tank through to its results: the results window now shows JOB-B and
// Schedule (of JOB-A) is the oldest open window.
bool jobBResults() {
    if (!jobBAt("cmdEXP")) return false;
    if (!newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "Water"},
                                                   {"txtTotSysFluid", "800"},
                                                   {"txtSOTMin", "40"},
                                                   {"txtSOTMax", "180"},
                                                   {"txtSOPMin", "12"},
                                                   {"txtSOPMax", "30"}}))
        return false;
    return newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults");
}

// Closes a window with its frame's close box.
bool closeBox(const QString& window) {
    platform::Form* f = walk::window(window);
    if (!f || !f->subWindow()) return false;
    f->subWindow()->close();  // the frame's close box
    walk::settle();
    return !walk::isOpen(window);
}

// A window that opens from another and closes again, and the window the user must be back in.
struct Return {
    const char* name;
    std::function<bool()> reach;  // from job A's scene to the caller
    QString caller;
    std::function<bool()> open;
    QString opened;
    QString detour;  // a window the user visits while the opened one is open ("" for none)
    std::function<bool(TestFixture&)> close;
};

QList<Return> returns() {
    return {
        {"pipe size picker OK",
         [] { return jobBAt("cmdZQT") && walk::type("frmJobConditionsZQT", "PipeLength", "500"); },
         "frmJobConditionsZQT", [] { return walk::click("frmJobConditionsZQT", "cmdFindPipe2"); }, "frmPipeSelect",
         "frmSchedule",
         [](TestFixture&) {
             return walk::pick("frmPipeSelect", "lvPipeSizes", 2) && walk::press("frmPipeSelect", "bttnOK") &&
                    !text("frmJobConditionsZQT", "PipeIndex").isEmpty();
         }},
        {"engineer pick list OK over a job header being typed",
         [] {
             if (!walk::toolbar("NewJob")) return false;
             walk::keys("JOB-B");
             return true;
         },
         "frmJobHeader", [] { return walk::click("frmJobHeader", "cmdFindEng"); }, "frmOneColumnLookup", "frmResults",
         [](TestFixture&) {
             return walk::pick("frmOneColumnLookup", "lvSearch", "Eng Adams") &&
                    walk::click("frmOneColumnLookup", "cmdOK") && text("frmJobHeader", "txtEng") == "Eng Adams";
         }},
        {"metric entry OK",
         [] { return jobBAt("cmdEXP") && walk::type("frmJobConditions", "txtSOTMin", "40"); }, "frmJobConditions",
         [] { return walk::menu("mnuMetric"); }, "frmMetric", "frmSchedule",
         [](TestFixture&) {
             return walk::type("frmMetric", "txtTotSysFluid", "1000") && walk::click("frmMetric", "cmdOK") &&
                    text("frmJobConditions", "txtTotSysFluid") == "264";
         }},
        {"estimator OK",
         [] { return jobBAt("cmdEXP"); }, "frmJobConditions",
         [] { return walk::click("frmJobConditions", "cmdCalcTSF"); }, "frmCalcExpTSF", "frmSchedule",
         [](TestFixture&) {
             return walk::press("frmCalcExpTSF", "bttnChiller") &&
                    walk::type("frmCalcExpTSF", "ChillerTons", "12.5") && walk::press("frmCalcExpTSF", "bttnCalc") &&
                    walk::press("frmCalcExpTSF", "bttnOK") && text("frmJobConditions", "txtTotSysFluid") == "100";
         }},
        {"enlarged drawing", [] { return jobBResults(); }, "frmResults",
         [] { return clickOn("frmResults", "imgDrawing"); }, "frmDrawing", "",
         [](TestFixture&) { return clickOn("frmDrawing", "imgDrawing"); }},
        {"unit tags OK", [] { return jobBResults(); }, "frmResults",
         [] { return walk::press("frmResults", "bttnUnitTagID"); }, "frmUnitTagData", "frmSchedule",
         [](TestFixture&) {
             return walk::type("frmUnitTagData", "txtPrefix1_0", "ET") && walk::click("frmUnitTagData", "cmdOK");
         }},
        {"specification window opened from the glycol window",
         [] {
             return jobBAt("cmdGMP") && walk::pick("frmGMPSelect", "lvOptions", 0) &&
                    walk::type("frmGMPSelect", "txtQty", "2");
         },
         "frmGMPSelect", [] { return walk::press("frmGMPSelect", "bttnSpecs"); }, "frmResultSpecs", "frmSchedule",
         [](TestFixture& fx) {
             fx.prompter().msgAnswers.enqueue(MsgResult::No);
             walk::key(Qt::Key_M, Qt::ControlModifier);
             return !walk::isOpen("frmResultSpecs");
         }},
        // Dialogs asked for again from another window while still open: the window that
        // asked last comes back.
        {"pick list asked again from System Setup",
         [] { return walk::toolbar("NewJob") && walk::click("frmJobHeader", "cmdFindEng") && walk::menu("mnuSetup"); },
         "frmUserInput", [] { return walk::click("frmUserInput", "cmdFindCont"); }, "frmOneColumnLookup",
         "frmJobHeader", [](TestFixture&) { return closeBox("frmOneColumnLookup"); }},
        {"metric entry asked again from the steel conversion",
         [] { return jobBAt("cmdEXP") && walk::click("frmJobConditions", "cmdMetric") && walk::menu("mnuConvert"); },
         "frmConvertSteel", [] { return walk::menu("mnuMetric"); }, "frmMetric", "frmSchedule",
         [](TestFixture&) { return closeBox("frmMetric"); }},
        {"estimator asked again from the menu over job A's results",
         [] {
             return jobBAt("cmdEXP") && walk::click("frmJobConditions", "cmdCalcTSF") && walk::activate("frmResults");
         },
         "frmResults", [] { return walk::menu("mnuEstEXP"); }, "frmCalcExpTSF", "frmSchedule",
         [](TestFixture&) { return walk::press("frmCalcExpTSF", "bttnCancel") && !walk::isOpen("frmCalcExpTSF"); }},
        {"pipe size picker asked again from the metric entry",
         [] {
             return jobBAt("cmdZQT") && walk::click("frmJobConditionsZQT", "cmdFindPipe2") &&
                    walk::activate("frmJobConditionsZQT") && walk::click("frmJobConditionsZQT", "cmdMetric");
         },
         "frmMetricZQT", [] { return walk::click("frmMetricZQT", "cmdFindPipe2"); }, "frmPipeSelect", "frmSchedule",
         [](TestFixture&) { return walk::press("frmPipeSelect", "bttnCancel") && !walk::isOpen("frmPipeSelect"); }},
        {"Cancel in the job header", [] { return walk::activate("frmSchedule"); }, "frmSchedule",
         [] {
             walk::key(Qt::Key_N, Qt::ControlModifier);
             walk::keys("JOB-X");
             return true;
         },
         "frmJobHeader", "frmResults",
         [](TestFixture& fx) {
             fx.prompter().msgAnswers.enqueue(MsgResult::No);
             return walk::click("frmJobHeader", "cmdCancel") && !walk::isOpen("frmJobHeader");
         }},
    };
}

// Answers each message box with the keyboard, as a user would: Enter for OK or Yes, Escape
// for Cancel; the box itself is the program's own, so its closing acts as it does for a user.
class KeyboardPrompter : public platform::QtPrompter {
public:
    QStringList asked;
    QQueue<MsgResult> answers;
    QString focusAfter;  // the focused control right after the last box closed

    MsgResult msgBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                     const QString& title) override {
        asked << text;
        const MsgResult answer = answers.isEmpty() ? MsgResult::OK : answers.dequeue();
        QTimer::singleShot(0, [answer] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            QWidget* at = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(at, answer == MsgResult::Cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        const MsgResult got = QtPrompter::msgBox(text, buttons, icon, title);
        return got;
    }
};

QStringList namesIn(const char* table) {
    platform::Connection cn(dbConnection("User"));
    QStringList out;
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT fldName FROM %1 ORDER BY fldName").arg(table)))
        out << r.value(0).toString();
    return out;
}

// ---- the box the user left last -------------------------------------------------------

void seedNames() {
    platform::Connection cn(dbConnection("User"));
    for (const char* name : {"Eng Adams", "Eng Ng"})
        cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString(name)});
    for (const char* name : {"Cont Baker", "Cont Ortiz"})
        cn.exec("INSERT INTO tblContractor (fldName) VALUES (?)", {QString(name)});
}

// A click into a box, as the mouse gives it (a multi-line box takes it on its page).
bool clickInto(const QString& window, const QString& box) {
    QWidget* w = walk::control(window, box);
    if (!w) return false;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
    walk::settle();
    return true;
}

// Tab, as often as it takes, to that box of the window in front.
bool tabInto(const QString& window, const QString& box) {
    const QString target = window + '.' + box;
    for (int i = 0; i < 30 && walk::focused() != target; ++i) walk::tab();
    if (walk::focused() == target) return true;
    qWarning("Tab did not reach %s", qPrintable(target));
    return false;
}

// The texts of a window's boxes by name.
QMap<QString, QString> boxTexts(const QString& window) {
    QMap<QString, QString> out;
    platform::Form* f = walk::window(window);
    if (!f) return out;
    for (auto* box : f->findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty() && !box->objectName().startsWith("qt_")) out[box->objectName()] = box->text();
    for (auto* box : f->findChildren<QPlainTextEdit*>()) out[box->objectName()] = box->toPlainText();
    return out;
}

// The next keys the user types, End and a letter, go into that box of the window and
// nowhere else; Backspace takes the letter out again.
QString keysLandIn(const QString& window, const QString& box) {
    const QMap<QString, QString> before = boxTexts(window);
    walk::key(Qt::Key_End);
    walk::keys("Q");
    QMap<QString, QString> want = before;
    want[box] += 'Q';
    const QMap<QString, QString> after = boxTexts(window);
    walk::key(Qt::Key_Backspace);
    if (after == want && boxTexts(window) == before) return {};
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value()) changed << it.key() + " \"" + it.value() + '"';
    return "typed into " + (changed.isEmpty() ? QString("nothing") : changed.join(", "));
}

// One round: the user goes into a box (by click or Tab), types there, opens a dialog from
// the window and closes it again.
struct Round {
    QString box;
    bool byTab;
    QString typed;  // "" types nothing
    std::function<bool()> open;
    QString dialog;
    std::function<bool(TestFixture&)> close;
};

struct FocusCase {
    const char* name;
    std::function<bool()> reach;
    QString window;
    QList<Round> rounds;
};

std::function<bool(TestFixture&)> closedByCloseBox(const QString& dialog) {
    return [dialog](TestFixture&) { return closeBox(dialog); };
}

std::function<bool(TestFixture&)> namePicked(const QString& name) {
    return [name](TestFixture&) {
        return walk::pick("frmOneColumnLookup", "lvSearch", name) && walk::click("frmOneColumnLookup", "cmdOK") &&
               !walk::isOpen("frmOneColumnLookup");
    };
}

std::function<bool()> clicked(const QString& window, const QString& control) {
    return [window, control] { return walk::click(window, control); };
}

std::function<bool()> pressed(const QString& window, const QString& action) {
    return [window, action] { return walk::press(window, action); };
}

std::function<bool(TestFixture&)> pipePicked(int row) {
    return [row](TestFixture&) {
        return walk::pick("frmPipeSelect", "lvPipeSizes", row) && walk::press("frmPipeSelect", "bttnOK") &&
               !walk::isOpen("frmPipeSelect");
    };
}

std::function<bool(TestFixture&)> metricOk(const QString& dialog, const QString& box, const QString& value) {
    return [=](TestFixture&) {
        return walk::type(dialog, box, value) && walk::click(dialog, "cmdOK") && !walk::isOpen(dialog);
    };
}

QList<FocusCase> focusCases() {
    const QString header = "frmJobHeader", conditions = "frmJobConditions", zqt = "frmJobConditionsZQT",
                  setup = "frmUserInput", estimator = "frmCalcExpTSF";
    const QString lookup = "frmOneColumnLookup";
    return {
        {"job header",
         [] { return walk::toolbar("NewJob"); },
         header,
         {
             {"txtJobID", false, "JOBF", clicked(header, "cmdFindEng"), lookup, namePicked("Eng Adams")},
             {"txtJobInfo", false, "info", clicked(header, "cmdFindEng"), lookup, closedByCloseBox(lookup)},
             {"txtJobDscrptn", true, "desc", clicked(header, "cmdFindCont"), lookup, namePicked("Cont Baker")},
             {"txtJobID", false, "", clicked(header, "cmdFindCont"), lookup, namePicked("Cont Ortiz")},
         }},
        {"job conditions",
         [] { return jobBAt("cmdEXP"); },
         conditions,
         {
             {"txtSOPMin", false, "11", clicked(conditions, "cmdMetric"), "frmMetric", closedByCloseBox("frmMetric")},
             {"txtSOPMax", false, "22", clicked(conditions, "cmdMetric"), "frmMetric",
              metricOk("frmMetric", "txtAtmPressure", "101.3")},
             {"txtAtmPressure", true, "", clicked(conditions, "cmdCalcTSF"), estimator, closedByCloseBox(estimator)},
             {"txtSOTMin", false, "40", clicked(conditions, "cmdMetric"), "frmMetric", closedByCloseBox("frmMetric")},
         }},
        {"shock arrestor conditions",
         [] { return jobBAt("cmdZQT"); },
         zqt,
         {
             {"FlowRate", false, "50", clicked(zqt, "cmdFindPipe2"), "frmPipeSelect", pipePicked(2)},
             {"FlowPressure", false, "", clicked(zqt, "cmdFindPipe2"), "frmPipeSelect",
              [](TestFixture&) {
                  return walk::press("frmPipeSelect", "bttnCancel") && !walk::isOpen("frmPipeSelect");
              }},
             {"StaticPressure", true, "80", clicked(zqt, "cmdMetric"), "frmMetricZQT",
              closedByCloseBox("frmMetricZQT")},
             {"PipeLength", false, "300", clicked(zqt, "cmdMetric"), "frmMetricZQT",
              metricOk("frmMetricZQT", "txtFlowRate", "100")},
         }},
        {"System Setup",
         [] { return walk::menu("mnuSetup"); },
         setup,
         {
             {"txtEng", false, "", clicked(setup, "cmdFindEng"), lookup, namePicked("Eng Adams")},
             {"txtCont", false, "", clicked(setup, "cmdFindCont"), lookup, namePicked("Cont Baker")},
             {"txtDefaultPSIa", true, "14.2", clicked(setup, "cmdFindCont"), lookup, closedByCloseBox(lookup)},
             {"txtCont", true, "", clicked(setup, "cmdFindEng"), lookup, namePicked("Eng Ng")},
         }},
        {"estimator",
         [] {
             return jobBAt("cmdEXP") && walk::click("frmJobConditions", "cmdCalcTSF") &&
                    walk::press("frmCalcExpTSF", "bttnBldg");
         },
         estimator,
         {
             {"BldgHeight", false, "30", pressed(estimator, "bttnMetric"), "frmMetricCalc",
              closedByCloseBox("frmMetricCalc")},
             {"BldgDepth", false, "50", pressed(estimator, "bttnMetric"), "frmMetricCalc",
              metricOk("frmMetricCalc", "txtBldgWidth", "10")},
             {"PipeIndex", true, "", clicked(estimator, "cmdFindPipe2"), "frmPipeSelect", pipePicked(1)},
             {"BldgWidth", false, "", pressed(estimator, "bttnMetric"), "frmMetricCalc",
              closedByCloseBox("frmMetricCalc")},
         }},
    };
}

}  // namespace

class WindowFocusTest : public QObject {
    Q_OBJECT
private slots:
    // A window that opened from another and closes gives the front back to the window it
    // came from, and the keyboard to the control the user was in there; never to the
    // oldest open window, nor to one the user only looked at meanwhile.
    void closingGoesBackWhereTheUserCameFrom_data() {
        QTest::addColumn<int>("row");
        const QList<Return> table = returns();
        for (int i = 0; i < table.size(); ++i) QTest::newRow(table[i].name) << i;
    }
    void closingGoesBackWhereTheUserCameFrom() {
        QFETCH(int, row);
        const Return r = returns().at(row);
        TestFixture fx;
        QVERIFY(jobAWithSchedule());
        QVERIFY(r.reach());
        QCOMPARE(walk::activeWindow(), r.caller);
        const QString before = walk::focused();
        QVERIFY2(before.startsWith(r.caller + '.'), qPrintable(before));

        QVERIFY(r.open());
        QCOMPARE(walk::activeWindow(), r.opened);
        QVERIFY2(walk::focused().startsWith(r.opened + '.'), qPrintable(walk::focused()));
        if (!r.detour.isEmpty()) {
            QVERIFY(walk::activate(r.detour));
            QCOMPARE(walk::activeWindow(), r.detour);
            QVERIFY(walk::activate(r.opened));
            QVERIFY2(walk::focused().startsWith(r.opened + '.'), qPrintable(walk::focused()));
        }
        QVERIFY(r.close(fx));
        shot(QString("closing ") + r.name);
        CHECK_AT(r.caller, before);
        QVERIFY(fx.errorReports().isEmpty());
    }

    // Dialog after dialog from one window, the user moving between its boxes by click and
    // by Tab: each time a dialog closes, the window comes back with the keyboard in the box
    // the user was in last, and the next keys go there.
    void eachDialogGivesBackTheBoxLeftLast_data() {
        QTest::addColumn<int>("row");
        const QList<FocusCase> table = focusCases();
        for (int i = 0; i < table.size(); ++i) QTest::newRow(table[i].name) << i;
    }
    void eachDialogGivesBackTheBoxLeftLast() {
        QFETCH(int, row);
        const FocusCase c = focusCases().at(row);
        TestFixture fx;
        seedNames();
        QVERIFY(jobAWithSchedule());
        QVERIFY(c.reach());
        QCOMPARE(walk::activeWindow(), c.window);
        QStringList wrong;
        for (int i = 0; i < c.rounds.size(); ++i) {
            const Round& r = c.rounds[i];
            const QString step =
                QString("round %1 (%2 by %3, %4)").arg(i + 1).arg(r.box, r.byTab ? "Tab" : "click", r.dialog);
            QVERIFY2(r.byTab ? tabInto(c.window, r.box) : clickInto(c.window, r.box), qPrintable(step));
            QCOMPARE(walk::focused(), c.window + '.' + r.box);
            if (!r.typed.isEmpty()) walk::keys(r.typed);
            QVERIFY2(r.open(), qPrintable(step));
            QVERIFY2(walk::activeWindow() == r.dialog, qPrintable(step + ": " + walk::activeWindow()));
            QVERIFY2(r.close(fx), qPrintable(step));
            shot(QString(c.name) + ' ' + step);
            const QString at = walk::activeWindow() + " / " + walk::focused();
            if (at != c.window + " / " + c.window + '.' + r.box) {
                wrong << step + ": back in " + at;
                continue;
            }
            if (const QString typed = keysLandIn(c.window, r.box); !typed.isEmpty()) wrong << step + ": " + typed;
        }
        for (const QString& w : wrong) qWarning("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Clicks on what takes no focus (a label, the window's title bar) leave the keyboard in
    // the box with its text as typed, so the next keys go on after it, also with the menu bar
    // taken by Alt; maximising and restoring the window keep it in that box. All this once a
    // dialog has come and gone, when the window's frame remembers the box the user was in
    // before.
    void clicksAndResizingLeaveTheKeyboardInTheBox() {
        TestFixture fx;
        QVERIFY(jobBAt("cmdEXP"));
        QVERIFY(clickInto("frmJobConditions", "txtSOPMin"));
        QVERIFY(walk::click("frmJobConditions", "cmdMetric"));
        QVERIFY(closeBox("frmMetric"));
        QVERIFY(clickInto("frmJobConditions", "txtSOPMax"));
        walk::keys("3");
        QVERIFY(clickOn("frmJobConditions", "lblSOP"));
        walk::keys("0");
        CHECK_AT("frmJobConditions", "frmJobConditions.txtSOPMax");
        QMdiSubWindow* frame = walk::window("frmJobConditions")->subWindow();
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 3, 8));  // its title bar
        walk::settle();
        walk::keys("0");
        CHECK_AT("frmJobConditions", "frmJobConditions.txtSOPMax");
        QCOMPARE(text("frmJobConditions", "txtSOPMax"), "300");
        // With the menu bar taken by Alt (the keyboard on it), a click on a label.
        walk::key(Qt::Key_Alt);
        QVERIFY(clickOn("frmJobConditions", "lblSOP"));
        CHECK_AT("frmJobConditions", "frmJobConditions.txtSOPMax");
        for (const auto& resize : {std::function<void()>([frame] { frame->showMaximized(); }),
                                   std::function<void()>([frame] { frame->showNormal(); })}) {
            resize();
            walk::settle();
            CHECK_AT("frmJobConditions", "frmJobConditions.txtSOPMax");
            QCOMPARE(keysLandIn("frmJobConditions", "txtSOPMax"), QString());
        }
    }

    // System Setup with a representative shown, so closing it saves: an engineer and then a
    // contractor picked with their "..." buttons, End and Z typed, File > Close. The
    // Z goes to the contractor the user is in; the default engineer stays as picked.
    void aKeyAfterTwoPicksKeepsTheDefaultEngineer() {
        TestFixture fx;
        seedNames();
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec(
                "INSERT INTO tblUser (PostalCode, DefaultEngineer, DefaultContractor, DefaultPSIa) "
                "VALUES ('11111', '', '', 14.7)");
            cn.exec("INSERT INTO tblRepMaster (UserPostalCode, CompanyName) VALUES ('11111', 'Rep Co')");
        }
        QVERIFY(walk::menu("mnuSetup"));
        QVERIFY(walk::click("frmUserInput", "cmdFindEng"));
        QVERIFY(namePicked("Eng Adams")(fx));
        CHECK_AT("frmUserInput", "frmUserInput.txtEng");
        QVERIFY(clickInto("frmUserInput", "txtCont"));
        QVERIFY(walk::click("frmUserInput", "cmdFindCont"));
        QVERIFY(namePicked("Cont Baker")(fx));
        CHECK_AT("frmUserInput", "frmUserInput.txtCont");
        walk::key(Qt::Key_End);
        walk::keys("Z");
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmUserInput"));
        platform::Connection cn(dbConnection("User"));
        const auto row = cn.first("SELECT DefaultEngineer, DefaultContractor FROM tblUser", {});
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), "Eng Adams");
        QCOMPARE(row->value(1).toString(), "Cont BakerZ");
    }

    // The help window over a job's conditions: closed, the conditions are in front again
    // with the keyboard in the box the user asked help for.
    void closingHelpGoesBackToTheWindowAskingIt() {
        TestFixture fx;
        QVERIFY(jobAWithSchedule());
        QVERIFY(jobBAt("cmdEXP"));
        QVERIFY(walk::type("frmJobConditions", "txtTotSysFluid", "700"));
        CHECK_AT("frmJobConditions", "frmJobConditions.txtSOTMin");
        walk::key(Qt::Key_F1);
        QVERIFY(HelpWindow::instance() && HelpWindow::instance()->isVisible());
        HelpWindow::instance()->close();
        walk::settle();
        shot("closing help");
        if (QWidget* main = BrontavikMain::instance(); !QApplication::activeWindow()) {
            // Offscreen nothing activates the main window again as a window manager would.
            main->activateWindow();
            walk::settle();
        }
        CHECK_AT("frmJobConditions", "frmJobConditions.txtSOTMin");
    }

    // The demonstration, a window of its own, closed by its close box (which makes it the
    // active window) over a job's metric entry: the keyboard comes back to the metric entry,
    // and after the entry's OK to the conditions it serves. Without a window manager nothing
    // else activates the main window again.
    void closingTheDemoGivesTheKeyboardBack() {
        TestFixture fx;
        QVERIFY(walk::menu("mnuDemo") && walk::isOpen("frmDemo"));
        QVERIFY(jobBAt("cmdEXP"));
        QVERIFY(walk::click("frmJobConditions", "cmdMetric"));
        QWidget* demo = walk::window("frmDemo");
        demo->activateWindow();
        walk::settle();
        QCOMPARE(QApplication::activeWindow(), demo);
        demo->close();
        walk::settle();
        QVERIFY(!walk::isOpen("frmDemo"));
        CHECK_AT("frmMetric", "frmMetric.txtAtmPressure");
        walk::key(Qt::Key_Return);
        CHECK_AT("frmJobConditions", "frmJobConditions.cmboFluidType");
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Recalc on a results window after printing it: the conditions open in front of
    // everything, Schedule included, on their first box.
    void recalcAfterPrintingOpensTheConditionsInFront() {
        TestFixture fx;
        QVERIFY(jobAWithSchedule());
        QVERIFY(walk::activate("frmResults"));
        fx.prompter().onPrintDialog = [&](QPrinter& p) { p.setOutputFileName(fx.path("sheet.pdf")); };
        fx.prompter().printAnswers.enqueue(true);
        QVERIFY(walk::press("frmResults", "bttnPrint"));
        QCOMPARE(walk::activeWindow(), "frmResults");
        QVERIFY(walk::press("frmResults", "bttnRecalc"));
        shot("recalc after printing");
        CHECK_AT("frmJobConditions", "frmJobConditions.cmboFluidType");
        QVERIFY(walk::window("frmJobConditions")->subWindow() ==
                platform::Forms::mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast());
    }

    // Each window opens on its first enabled, visible control (the thermal and
    // hydropneumatic conditions have their fluid list disabled or hidden), what is typed
    // goes there, and Tab and Shift+Tab go round inside the window.
    void opensOnFirstControlAndTabStaysInside_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("typed");  // into the first control ("" for a list)
        QTest::newRow("expansion") << "cmdEXP" << "frmJobConditions" << "cmboFluidType" << "";
        QTest::newRow("thermal expansion") << "cmdTHM" << "frmJobConditions" << "txtTotSysFluid" << "750";
        QTest::newRow("hydropneumatic") << "cmdHYD" << "frmJobConditions" << "txtTotSysFluid" << "750";
        QTest::newRow("shock arrestor") << "cmdZQT" << "frmJobConditionsZQT" << "PipeIndex" << "4\" Sch 40";
    }
    void opensOnFirstControlAndTabStaysInside() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, typed);
        TestFixture fx;
        QVERIFY(jobAWithSchedule());
        QVERIFY(jobBAt(button));
        shot("opening " + QString(QTest::currentDataTag()));
        CHECK_AT(window, window + '.' + first);
        if (!typed.isEmpty()) {
            walk::keys(typed);
            QCOMPARE(text(window, first), typed);
        }

        QStringList round{walk::focused()};
        for (int i = 0; i < 40 && (round.size() < 2 || round.last() != round.first()); ++i) {
            walk::tab();
            QCOMPARE(walk::activeWindow(), window);
            QVERIFY2(walk::focused().startsWith(window + '.'), qPrintable(round.join(" > ") + " > " + walk::focused()));
            round << walk::focused();
        }
        QCOMPARE(round.last(), round.first());
        QVERIFY(round.size() > 3);
        walk::backtab();
        CHECK_AT(window, round.at(round.size() - 2));
        walk::tab();
        CHECK_AT(window, window + '.' + first);
    }

    // The first-run window's Setup: the user setup opens on its first box, as from the menu,
    // and what is typed goes there, not into the window itself.
    void setupFromTheFirstRunOpensOnItsFirstBox() {
        TestFixture fx;
        platform::Connection(dbConnection("User")).exec("UPDATE tblFirstTime SET \"Convert\" = 1");
        platform::Forms::byName("frmFirstTime")->Show();
        QVERIFY(walk::click("frmFirstTime", "cmdSetup"));
        shot("setup from the first run");
        CHECK_AT("frmUserInput", "frmUserInput.txtEng");
        walk::keys("Eng Adams");
        QCOMPARE(text("frmUserInput", "txtEng"), QString("Eng Adams"));
    }

    // Tasks > Spec a new job from the keyboard while the report viewer is in front: the job
    // header opens on its job ID, which gets what is typed.
    void newJobOverTheViewerTakesTheTypedJobId() {
        TestFixture fx;
        QVERIFY(jobAWithSchedule());
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::press("frmResults", "bttnPreview"));
        QCOMPARE(walk::activeWindow(), "frmReportViewer");
        walk::key(Qt::Key_N, Qt::ControlModifier);
        CHECK_AT("frmJobHeader", "frmJobHeader.txtJobID");
        walk::keys("JOB-C");
        shot("new job over the viewer");
        QCOMPARE(text("frmJobHeader", "txtJobID"), "JOB-C");
        QCOMPARE(text("frmJobHeader", "txtJobDscrptn"), QString());
        walk::tab();
        CHECK_AT("frmJobHeader", "frmJobHeader.txtJobDscrptn");
    }

    // Every shortcut of the menus runs its command whatever control has the keyboard; only
    // a box that takes typing keeps Ctrl+A (select all) and Ctrl+X (cut) for itself.
    void menuShortcutsFromEveryKindOfControl_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("shortcut");
        const QList<keyboardwalk::ShortcutPlace> places = keyboardwalk::shortcutPlaces();
        for (int p = 0; p < places.size(); ++p)
            for (int m = 0; m < int(std::size(keyboardwalk::kMenuShortcuts)); ++m)
                QTest::addRow("Ctrl+%c in the %s", char(keyboardwalk::kMenuShortcuts[m].key), places[p].name) << p << m;
    }
    void menuShortcutsFromEveryKindOfControl() {
        QFETCH(int, place);
        QFETCH(int, shortcut);
        TestFixture fx;
        QCOMPARE(keyboardwalk::shortcutFault(keyboardwalk::shortcutPlaces().at(place),
                                             keyboardwalk::kMenuShortcuts[shortcut]),
                 QString());
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // Keyboard only, with the program's own message boxes: a new engineer, Tab, OK to "not
    // on file", a new contractor, Tab: the contractor is asked about too, and both names
    // are added to their lists.
    void leaveCheckRunsRightAfterAMessageBox() {
        TestFixture fx;
        auto* prompter = new KeyboardPrompter;
        auto scripted = platform::Prompter::install(std::unique_ptr<platform::Prompter>(prompter));
        walk::key(Qt::Key_N, Qt::ControlModifier);
        CHECK_AT("frmJobHeader", "frmJobHeader.txtJobID");
        walk::keys("JOB-K");
        walk::tab();
        walk::tab();
        CHECK_AT("frmJobHeader", "frmJobHeader.txtEng");
        walk::keys("Eng Newman");
        walk::tab();
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY(prompter->asked.last().startsWith("This engineer is not on file!"));
        CHECK_AT("frmJobHeader", "frmJobHeader.txtCont");
        walk::keys("Cont Newco");
        walk::tab();
        QCOMPARE(prompter->asked.size(), 2);
        QVERIFY(prompter->asked.last().startsWith("This Contractor is not on file!"));
        shot("leave check after a message box");
        CHECK_AT("frmJobHeader", "frmJobHeader.txtJobInfo");
        QCOMPARE(namesIn("tblEngineer"), QStringList{"Eng Newman"});
        QCOMPARE(namesIn("tblContractor"), QStringList{"Cont Newco"});
        platform::Prompter::install(std::move(scripted));
    }
};

BRONTAVIK_TEST_MAIN(WindowFocusTest)
#include "windowfocus_test.moc"
