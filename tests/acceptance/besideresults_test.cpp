// The windows a results window opens beside itself (schedule, unit tags, tank
// specification, enlarged drawing), walked as a user walks them with two jobs open: an
// expansion tank's results for one job and a shock arrestor tank's results for the other.
// After every step the walk checks which child window is active, what job or tank it
// shows and which control has the focus: each window opened from a results window shows
// that window's job and tank, also when it was still open for the other job; the
// specification keeps the user's edits while it stays open; the schedule's columns show
// their texts whole. The walk also chooses an option of the tank selection with the
// keyboard. Then the name lists: the pick list's column and the job search's columns show
// their texts whole.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include "jobs/ui/frmonecolumnlookup.h"
#include "platform/connection.h"
#include "platform/prompter.h"
#include "selection/specstore.h"
#include "selection/ui/frmresultspecs.h"
#include "selection/ui/frmschedule.h"
#include "selection/ui/frmunittagdata.h"
#include "selection/ui/resultswindow.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTreeWidget>
#include <functional>

using platform::MsgResult;

namespace {

const QString kJob1 = QStringLiteral("JOB-A1"), kJob2 = QStringLiteral("JOB-A2");
const QString kJob3 = QStringLiteral("JOB-C3");
const QString kTank1 = kJob1 + QStringLiteral(".1"), kTank2 = kJob2 + QStringLiteral(".1");

platform::Form* formOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* f = qobject_cast<platform::Form*>(w)) return f;
    return nullptr;
}

// The active child window of the main window (as the window list would tick it).
platform::Form* activeChild() {
    QMdiArea* area = platform::Forms::mdiArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub ? qobject_cast<platform::Form*>(sub->widget()) : nullptr;
}

// What a window shows: the job or tank it was opened for, and for the schedule its units.
QString shownBy(platform::Form* f) {
    const QString name = f->objectName();
    auto opt = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("<none>"); };
    if (auto* r = qobject_cast<ResultsWindow*>(f)) return opt(r->taskContext().tankId);
    if (auto* s = qobject_cast<frmSchedule*>(f))
        return opt(s->jobShown()) + QStringLiteral(": ") + walk::rows(name, QStringLiteral("lvOptions")).join(' ');
    if (auto* t = qobject_cast<frmUnitTagData*>(f)) return opt(t->loadedTank());
    if (auto* p = qobject_cast<frmResultSpecs*>(f)) return opt(p->shownTank());
    if (name == QLatin1String("frmDrawing")) {
        auto* caption = f->findChild<QLineEdit*>(QStringLiteral("txtDrawing"));
        return caption ? QFileInfo(caption->text()).fileName() : QString();
    }
    return f->caption();
}

// "window [what it shows] focus window.control". An expected text ending in "*" asks only
// for its start: "focus frmResults.*" is any control of that window (where the focus is
// another part's business); "focus frmResults?" is one of its controls or none.
QString where() {
    platform::Form* a = activeChild();
    QString out = a ? a->objectName() + QStringLiteral(" [") + shownBy(a) + QStringLiteral("]") : QStringLiteral("none");
    QWidget* focus = QApplication::focusWidget();
    platform::Form* owner = formOf(focus);
    out += QStringLiteral(" focus ") +
           (owner ? owner->objectName() + QLatin1Char('.') + focus->objectName() : QStringLiteral("none"));
    return out;
}

bool matches(const QString& now, const QString& expected) {
    if (expected.endsWith(QLatin1Char('?'))) {
        // The focus in that window, or nowhere (a window without a control that takes it).
        const QString start = expected.chopped(1);
        const QString none = start.left(start.lastIndexOf(QLatin1String("focus "))) + QStringLiteral("focus none");
        return now == none || matches(now, start + QStringLiteral(".*"));
    }
    if (!expected.endsWith(QLatin1Char('*'))) return now == expected;
    return now.startsWith(expected.chopped(1)) && !now.endsWith(QLatin1Char('.'));
}

struct Step {
    QString what;
    std::function<bool()> act;
    QString expected;             // where() after the step
    std::function<bool()> check = {};  // what else must hold after it, when anything
};

// Walks the steps; a step that cannot be taken ends the walk, a window or focus not as
// expected is noted and the walk goes on, so one run names every step that went wrong.
void walkSteps(const QList<Step>& steps) {
    QStringList wrong;
    for (const Step& s : steps) {
        if (!s.act()) {
            wrong << s.what + QStringLiteral(": could not be done");
            break;
        }
        const QString now = where();
        if (!matches(now, s.expected))
            wrong << s.what + QStringLiteral(":\n   now ") + now + QStringLiteral("\n  want ") + s.expected;
        if (s.check && !s.check()) wrong << s.what + QStringLiteral(": not as it should be");
    }
    for (const QString& w : wrong) qWarning("%s", qPrintable(w));  // the failure message is cut short
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// The unit tags of a stored tank, units 1 to 3 (Null as "<null>").
QStringList storedTags(const QString& tankId) {
    platform::Connection cn(dbConnection("User"));
    const auto r = cn.first("SELECT TagID01, TagID02, TagID03 FROM tblJobData WHERE TankID = ?", {tankId});
    QStringList out;
    for (int i = 0; r && i < 3; ++i) out << (r->value(i).isNull() ? QStringLiteral("<null>") : r->value(i).toString());
    return out;
}

QString specText() {
    platform::Form* f = walk::window(QStringLiteral("frmResultSpecs"));
    auto* box = f ? f->findChild<QPlainTextEdit*>(QStringLiteral("txtSpecBox")) : nullptr;
    return box ? box->toPlainText() : QStringLiteral("<not open>");
}

// Types into the focused box as the keyboard does (no Tab after it).
bool typeHere(const QString& window, const QString& box, const QString& text) {
    auto* w = walk::control<QWidget>(window, box);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, text);
    walk::settle();
    return true;
}

// A mouse click on a control that is no button (a picture).
bool clickOn(const QString& window, const QString& control) {
    auto* w = walk::control<QWidget>(window, control);
    if (!w) return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    walk::settle();
    return true;
}

bool key(const QString& window, const QString& control, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    auto* w = walk::control<QWidget>(window, control);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, k, mods);
    walk::settle();
    return true;
}

// The enlarged picture fills the designed box (7935 x 6615 twips) in width or in height.
bool drawingFillsItsBox() {
    platform::Form* f = walk::window(QStringLiteral("frmDrawing"));
    QWidget* img = f ? f->findChild<QWidget*>(QStringLiteral("imgDrawing")) : nullptr;
    return img && img->isVisible() &&
           (img->width() == platform::twipsToPixels(7935) || img->height() == platform::twipsToPixels(6615));
}

// The width a list needs to show a text of a row whole.
int needed(const QTreeWidget* list, const QString& text) {
    return QFontMetrics(list->font()).horizontalAdvance(text) + 8;
}

// The texts of a list (headers and rows) that its columns are too narrow to show whole.
QString cutTexts(const QString& window, const QString& listName) {
    QStringList cut;
    platform::Form* f = walk::window(window);
    auto* list = f ? f->findChild<QTreeWidget*>(listName) : nullptr;
    if (!list) return QStringLiteral("<no list>");
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        QStringList texts{list->headerItem()->text(c)};
        for (int r = 0; r < list->topLevelItemCount(); ++r) texts << list->topLevelItem(r)->text(c);
        for (const QString& t : texts)
            if (list->columnWidth(c) < needed(list, t))
                cut << QStringLiteral("%1 (%2 < %3)").arg(t).arg(list->columnWidth(c)).arg(needed(list, t));
    }
    return cut.join(QStringLiteral(" | "));
}

// Job 1: an expansion tank through to its results; job 2, started meanwhile, a shock
// arrestor tank. Both results windows stay open.
bool twoJobsToResults() {
    return newtank::startJob(kJob1, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP") &&
           newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "50% Propylene Glycol"},
                                                     {"txtTotSysFluid", "500"},
                                                     {"txtSOTMin", "40"},
                                                     {"txtSOTMax", "180"},
                                                     {"txtSOPMin", "12"},
                                                     {"txtSOPMax", "30"}}) &&
           newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults") &&
           newtank::startJob(kJob2, "Moreau Mechanical") && walk::click("frmClassSelect", "cmdZQT") &&
           newtank::typeEntries("frmJobConditionsZQT", {{"PipeIndex", "4\" Sch 40"},
                                                        {"PipeLength", "500"},
                                                        {"FlowRate", "400"},
                                                        {"FlowPressure", "50"},
                                                        {"StaticPressure", "80"},
                                                        {"ShockPressure", "180"}}) &&
           newtank::conditionsToResults("frmJobConditionsZQT", "", "frmResultZQT");
}

// The Window menu's ticked entry, without its number ("" when none is ticked).
QString tickedInWindowMenu() {
    QAction* windows = BrontavikMain::instance()->menuAction(QStringLiteral("mnuWindows"));
    QMenu* menu = windows ? windows->menu() : nullptr;
    if (!menu) return QStringLiteral("<no menu>");
    for (QAction* a : menu->actions())
        if (a->isChecked()) return a->text().section(QLatin1Char(' '), 1);
    return {};
}

// File > Print into a PDF: the text printed ("" when nothing was printed).
QString printedByFilePrint(TestFixture& fx) {
    const QString file = fx.path(QStringLiteral("printed-%1.pdf").arg(QDateTime::currentMSecsSinceEpoch()));
    fx.prompter().onPrintDialog = [file](QPrinter& p) { p.setOutputFileName(file); };
    fx.prompter().printAnswers.enqueue(true);
    if (!walk::menu(QStringLiteral("mnuPrint"))) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The window the user asks from: brought to the front, then its button (or picture) used.
std::function<bool()> askFrom(const QString& window, const QString& action) {
    return [window, action] {
        if (!walk::activate(window)) return false;
        return action.startsWith(QLatin1String("img")) ? clickOn(window, action) : walk::press(window, action);
    };
}

bool closeBoxOf(const QString& window) {
    platform::Form* f = walk::window(window);
    if (!f || !f->subWindow()) return false;
    f->subWindow()->close();
    walk::settle();
    return !walk::isOpen(window);
}
}  // namespace

class BesideResultsTest : public QObject {
    Q_OBJECT
private slots:
    void windowsBesideResultsFollowTheirOwnJobAndTank() {
        TestFixture fx;
        QVERIFY(twoJobsToResults());
        // The results windows hold no control that takes the focus.
        const QString results1 = "frmResults [" + kTank1 + "] focus frmResults?";
        const QString results2 = "frmResultZQT [" + kTank2 + "] focus frmResultZQT?";
        auto activate = [](const char* w) { return [w] { return walk::activate(w); }; };
        auto press = [](const char* w, const char* b) { return [w, b] { return walk::press(w, b); }; };

        walkSteps({
            // The schedule follows the job of the results window that asks for it.
            {"results of job 1", activate("frmResults"), results1},
            {"View Schedule on job 1", press("frmResults", "bttnSchedule"),
             "frmSchedule [JOB-A1: JOB-A1.1.1] focus frmSchedule.lvOptions"},
            {"results of job 2", activate("frmResultZQT"), results2},
            {"View Schedule on job 2", press("frmResultZQT", "bttnSchedule"),
             "frmSchedule [JOB-A2: JOB-A2.1.1] focus frmSchedule.lvOptions",
             [] { return cutTexts("frmSchedule", "lvOptions").isEmpty(); }},
            {"results of job 1 again", activate("frmResults"), results1},
            {"View Schedule on job 1 again", press("frmResults", "bttnSchedule"),
             "frmSchedule [JOB-A1: JOB-A1.1.1] focus frmSchedule.lvOptions"},

            // The tank specification keeps the user's edits while it stays open, though the
            // task in progress (job 2's) names another tank.
            {"results of job 1 for specs", activate("frmResults"), results1},
            {"Typical Specifications on job 1", press("frmResults", "bttnSpecs"),
             "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.cmdCopy"},
            {"the text edited at its start",
             [] {
                 return key("frmResultSpecs", "txtSpecBox", Qt::Key_Home, Qt::ControlModifier) &&
                        typeHere("frmResultSpecs", "txtSpecBox", "EDITED ");
             },
             "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.txtSpecBox"},
            {"results of job 1 in between", activate("frmResults"), results1},
            {"back to the specification", activate("frmResultSpecs"),
             "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.txtSpecBox"},
            {"the edit is still there", [] { return true; },
             "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.txtSpecBox",
             [] { return specText().startsWith("EDITED ") && specText().contains("RME 300"); }},
            {"Typical Specifications on job 1 again keeps the edit",
             [] { return walk::activate("frmResults") && walk::press("frmResults", "bttnSpecs"); },
             "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.txtSpecBox",
             [] { return specText().startsWith("EDITED "); }},
            {"results of job 2 for specs", activate("frmResultZQT"), results2},
            // For job 2's tank the edit of job 1's text goes only after the question, Yes.
            {"Typical Specifications on job 2, Yes to dropping the edit",
             [&fx] {
                 fx.prompter().clear();
                 fx.prompter().msgAnswers << MsgResult::Yes;
                 return walk::press("frmResultZQT", "bttnSpecs");
             },
             "frmResultSpecs [" + kTank2 + "] focus frmResultSpecs.*",
             [&fx] {
                 return fx.prompter().messages() == QStringList{"The specification text of tank " + kTank1 +
                                                                " has been changed!\n\rDiscard the changes?"} &&
                        !specText().contains("EDITED") && specText().contains("ZQT 150");
             }},

            // Recalc job 1's tank and choose its second option with the keyboard: Down and
            // Enter on the option list. The schedule, still open, then shows two units.
            {"results of job 1, Recalc",
             [] { return walk::activate("frmResults") && walk::press("frmResults", "bttnRecalc"); },
             "frmJobConditions [*"},
            {"Next to the series", [] { return walk::enter("frmJobConditions", "cmdNext"); }, "frmTankSeries [*"},
            {"Next to the tank selection", [] { return walk::enter("frmTankSeries", "cmdNext"); },
             "frmtankselection [Please select tank...] focus frmtankselection.*"},
            {"Down on the option list", [] { return key("frmtankselection", "lvOptions", Qt::Key_Down); },
             "frmtankselection [Please select tank...] focus frmtankselection.lvOptions"},
            {"Enter on the option list", [] { return key("frmtankselection", "lvOptions", Qt::Key_Return); },
             "frmResults [" + kTank1 + "] focus frmResults?"},
            {"View Schedule on job 1 after Recalc", press("frmResults", "bttnSchedule"),
             "frmSchedule [JOB-A1: JOB-A1.1.1 JOB-A1.1.2] focus frmSchedule.lvOptions"},

            // Unit tags: each results window gets the tags of its own tank.
            {"results of job 1 for tags", activate("frmResults"), results1},
            {"Unit Tags on job 1", press("frmResults", "bttnUnitTagID"),
             "frmUnitTagData [" + kTank1 + "] focus frmUnitTagData.txtPrefix1_0"},
            {"results of job 2 for tags", activate("frmResultZQT"), results2},
            {"Unit Tags on job 2", press("frmResultZQT", "bttnUnitTagID"),
             "frmUnitTagData [" + kTank2 + "] focus frmUnitTagData.txtPrefix1_0"},
            {"a tag typed for job 2", [] { return typeHere("frmUnitTagData", "txtPrefix1_0", "P"); },
             "frmUnitTagData [" + kTank2 + "] focus frmUnitTagData.txtPrefix1_0"},
            {"results of job 2 while typing", activate("frmResultZQT"), results2},
            // Asked again for the same tank, the tag typed and not yet stored stays.
            {"Unit Tags on job 2 again", press("frmResultZQT", "bttnUnitTagID"),
             "frmUnitTagData [" + kTank2 + "] focus frmUnitTagData.*"},
            {"the suffix typed", [] { return typeHere("frmUnitTagData", "txtSuffix1_0", "1"); },
             "frmUnitTagData [" + kTank2 + "] focus frmUnitTagData.txtSuffix1_0"},
            {"OK stores the tag and closes",
             [] { return walk::click("frmUnitTagData", "cmdOK") && !walk::isOpen("frmUnitTagData") && activeChild(); },
             "*"},

            // The enlarged drawing opens afresh for the drawing clicked.
            {"results of job 1 for the drawing", activate("frmResults"), results1},
            {"drawing of job 1", [] { return clickOn("frmResults", "imgDrawing"); },
             "frmDrawing [VertTank.svg] focus frmDrawing.txtDrawing", drawingFillsItsBox},
            {"results of job 2 for the drawing", activate("frmResultZQT"), results2},
            {"drawing of job 2", [] { return clickOn("frmResultZQT", "imgDrawing"); },
             "frmDrawing [ZQTTank] focus frmDrawing.txtDrawing", drawingFillsItsBox},
        });
        if (QTest::currentTestFailed()) return;
        // The tag went to job 2's tank; job 1's stayed as they were.
        QCOMPARE(storedTags(kTank2), QStringList({"P-1", "<null>", "<null>"}));
        QCOMPARE(storedTags(kTank1), QStringList({"<null>", "<null>", "<null>"}));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The tank specification shows the text of the model the tank has now: asked for again
    // after a Recalc gave the tank another model, or brought to the front after one, it no
    // longer holds the old model's text. Its copied mark belongs to one opening: a later
    // opening closed without Copy, or closed because its tank was deleted, asks nothing and
    // leaves on the clipboard what the user chose to keep.
    void specificationShowsTheModelOfNowAndAsksOnlyAfterItsOwnCopy() {
        TestFixture fx;
        auto recalcTo = [](const char* volume) {
            return [volume] {
                return walk::activate("frmResults") && walk::press("frmResults", "bttnRecalc") &&
                       walk::type("frmJobConditions", "txtTotSysFluid", volume) &&
                       walk::enter("frmJobConditions", "cmdNext") && walk::enter("frmTankSeries", "cmdNext") &&
                       walk::pick("frmtankselection", "lvOptions", 0) && walk::enter("frmtankselection", "cmdNext");
            };
        };
        auto shows = [](const char* model, const char* notModel) {
            return [model, notModel] { return specText().contains(model) && !specText().contains(notModel); };
        };
        QVERIFY(newtank::startJob(kJob1, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries(
            "frmJobConditions",
            {{"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}}));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        const QString results1 = "frmResults [" + kTank1 + "] focus frmResults?";
        const QString specs1 = "frmResultSpecs [" + kTank1 + "] focus frmResultSpecs.";
        walkSteps({
            {"Typical Specifications", [] { return walk::press("frmResults", "bttnSpecs"); }, specs1 + "cmdCopy",
             shows("RME 200", "RME 300")},
            {"Recalc to 700 gal, Next to the results", recalcTo("700"), results1},
            {"Typical Specifications again", [] { return walk::press("frmResults", "bttnSpecs"); }, specs1 + "*",
             shows("RME 300", "RME 200")},
            {"Recalc back to 500 gal", recalcTo("500"), results1},
            {"the specification brought to the front", [] { return walk::activate("frmResultSpecs"); }, specs1 + "*",
             shows("RME 200", "RME 300")},
        });
        if (QTest::currentTestFailed()) return;

        // Copy, and the copy kept at closing.
        fx.prompter().clear();
        QVERIFY(walk::click("frmResultSpecs", "cmdCopy"));
        const QString copied = fx.prompter().clipboard;
        QVERIFY(copied.contains("RME 200"));
        fx.prompter().msgAnswers << MsgResult::Yes;
        QVERIFY(closeBoxOf("frmResultSpecs"));
        QCOMPARE(fx.prompter().messages(), QStringList{"Do you wish to keep your selection on the clipboard?"});
        // Opened again and closed without Copy: nothing is asked, the copy stays ("No" is
        // queued for a question that must not come).
        fx.prompter().clear();
        QVERIFY(walk::activate("frmResults") && walk::press("frmResults", "bttnSpecs"));
        fx.prompter().msgAnswers << MsgResult::No;
        QVERIFY(closeBoxOf("frmResultSpecs"));
        QCOMPARE(fx.prompter().messages(), QStringList());
        QCOMPARE(fx.prompter().clipboard, copied);
        // Opened again, then its tank deleted from the schedule: it closes without a word.
        fx.prompter().clear();
        QVERIFY(walk::activate("frmResults") && walk::press("frmResults", "bttnSpecs"));
        QVERIFY(walk::activate("frmResults") && walk::press("frmResults", "bttnSchedule"));
        QVERIFY(walk::pick("frmSchedule", "lvOptions", 0));
        fx.prompter().msgAnswers << MsgResult::Yes << MsgResult::No;
        QVERIFY(walk::press("frmSchedule", "bttnDelete"));
        QVERIFY(!walk::isOpen("frmResultSpecs"));
        QCOMPARE(fx.prompter().messages(),
                 QStringList{"Selected item will be permantently deleted!\n\rDo you wish to continue?"});
        QCOMPARE(fx.prompter().clipboard, copied);
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The quantity goes into the text as the model does: a glycol package saved with another
    // quantity while its specification waits behind, then the specification brought to the
    // front, shows the quantity of now; the user's edits of that model's text stay.
    void specificationShowsTheQuantityOfNow() {
        TestFixture fx;
        auto textOfNow = [] {
            return platform::displayText(selection::tankSpecificationText(kTank1));
        };
        auto saveQuantity = [](const char* qty) {
            return walk::activate("frmGMPSelect") && walk::type("frmGMPSelect", "txtQty", qty) &&
                   walk::press("frmGMPSelect", "bttnSave");
        };
        QVERIFY(newtank::startJob(kJob1, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdGMP"));
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
        QVERIFY(walk::type("frmGMPSelect", "txtSysPressure", "35"));
        QVERIFY(saveQuantity("1"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        const QString ofOne = specText();
        QCOMPARE(ofOne, textOfNow());

        QVERIFY(saveQuantity("3"));
        QVERIFY(walk::activate("frmResultSpecs"));
        QVERIFY(specText() != ofOne);
        QCOMPARE(specText(), textOfNow());

        QVERIFY(walk::type("frmResultSpecs", "txtSpecBox", "EDITED"));
        QVERIFY(saveQuantity("2"));
        QVERIFY(walk::activate("frmResultSpecs"));
        QCOMPARE(specText(), QString("EDITED"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The tank specification serves the window whose button asked for it: asked for by a new
    // glycol package not saved yet, it shows nothing of the tank it showed (or of the task
    // of another window) and says there is none, whether it was open or not, and also when
    // the package was started by "Add New..." of the tank choice (whose row text then
    // stands in the registry's tank ID, naming no tank); once the package is saved, the
    // package's own text.
    void specificationOfAPackageNotSavedShowsNone_data() {
        QTest::addColumn<bool>("leftOpen");
        QTest::addColumn<bool>("addNew");
        QTest::newRow("open for another tank") << true << false;
        QTest::newRow("closed") << false << false;
        QTest::newRow("open, package added to the job by Add New...") << true << true;
    }
    void specificationOfAPackageNotSavedShowsNone() {
        QFETCH(bool, leftOpen);
        QFETCH(bool, addNew);
        TestFixture fx;
        QVERIFY(newtank::startJob(kJob1, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries(
            "frmJobConditions",
            {{"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}}));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        QVERIFY(walk::press("frmResults", "bttnSpecs"));
        QVERIFY(specText().contains("RME 200"));
        if (!leftOpen) QVERIFY(closeBoxOf("frmResultSpecs"));

        if (addNew) {
            QVERIFY(newtank::searchAndPick("mnuEditJob", kJob1) && walk::press("frmjobsearchdialog", "bttnOK"));
            if (walk::activeWindow() == QLatin1String("frmJobHeader")) QVERIFY(walk::click("frmJobHeader", "cmdNext"));
            QVERIFY(walk::pick("frmTankIDSearch", "lvOptions", QStringLiteral("Add New...")));
            QVERIFY(walk::click("frmTankIDSearch", "cmdNext") && walk::click("frmClassSelect", "cmdGMP"));
        } else {
            QVERIFY(newtank::startJob(kJob2, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdGMP"));
        }
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
        const QString model = walk::control<QLineEdit>("frmGMPSelect", "txtModelNo")->text();
        QVERIFY(!model.isEmpty());
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        QCOMPARE(walk::activeWindow(), QString("frmResultSpecs"));
        QCOMPARE(specText(), QString());
        QCOMPARE(walk::window("frmResultSpecs")->findChild<QPlainTextEdit*>("txtSpecBox")->placeholderText(),
                 QString("There is no specification to show: the tank has not been saved yet."));
        auto* specs = qobject_cast<frmResultSpecs*>(walk::window("frmResultSpecs"));
        QVERIFY(specs && !specs->shownTank());

        QVERIFY(walk::activate("frmGMPSelect") && walk::press("frmGMPSelect", "bttnSave"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        QCOMPARE(specs->shownTank(), std::optional<QString>(addNew ? kJob1 + QStringLiteral(".2") : kTank2));
        QVERIFY(specText().contains(model));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The user's edits of one tank's specification are not dropped for another tank (or for
    // a package not saved yet) without a question that names the tank, asked with the
    // specification in front: No keeps the window, its tank and its text; Yes shows what
    // the asking window's tank gives. A text left as filled in goes without a question.
    void specificationAsksBeforeDroppingEditsOfAnotherTank_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("packageSaved");
        QTest::addColumn<bool>("discard");  // the answer: Yes
        QTest::newRow("edited, another tank, No keeps") << true << true << false;
        QTest::newRow("edited, another tank, Yes replaces") << true << true << true;
        QTest::newRow("edited, package not saved, No keeps") << true << false << false;
        QTest::newRow("edited, package not saved, Yes replaces") << true << false << true;
        QTest::newRow("not edited, another tank") << false << true << true;
    }
    void specificationAsksBeforeDroppingEditsOfAnotherTank() {
        QFETCH(bool, edited);
        QFETCH(bool, packageSaved);
        QFETCH(bool, discard);
        TestFixture fx;
        QVERIFY(newtank::startJob(kJob1, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdEXP"));
        QVERIFY(newtank::typeEntries(
            "frmJobConditions",
            {{"txtTotSysFluid", "500"}, {"txtSOTMax", "180"}, {"txtSOPMin", "12"}, {"txtSOPMax", "30"}}));
        QVERIFY(newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults"));
        QVERIFY(walk::press("frmResults", "bttnSpecs"));
        if (edited)
            QVERIFY(key("frmResultSpecs", "txtSpecBox", Qt::Key_Home, Qt::ControlModifier) &&
                    typeHere("frmResultSpecs", "txtSpecBox", "EDITED "));
        const QString before = specText();

        QVERIFY(newtank::startJob(kJob2, "Lindqvist Engineering") && walk::click("frmClassSelect", "cmdGMP"));
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
        const QString model = walk::control<QLineEdit>("frmGMPSelect", "txtModelNo")->text();
        if (packageSaved) QVERIFY(walk::press("frmGMPSelect", "bttnSave"));
        fx.prompter().clear();
        QStringList inFront;
        fx.prompter().onPrompt = [&inFront](const RecordedPrompt&) { inFront << walk::activeWindow(); };
        if (edited) fx.prompter().msgAnswers << (discard ? MsgResult::Yes : MsgResult::No);
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        fx.prompter().onPrompt = nullptr;

        const bool asked = edited;
        QCOMPARE(fx.prompter().messages(), asked ? QStringList{"The specification text of tank " + kTank1 +
                                                               " has been changed!\n\rDiscard the changes?"}
                                                 : QStringList());
        QCOMPARE(inFront, asked ? QStringList{"frmResultSpecs"} : QStringList());
        QCOMPARE(walk::activeWindow(), QString("frmResultSpecs"));
        auto* specs = qobject_cast<frmResultSpecs*>(walk::window("frmResultSpecs"));
        QVERIFY(specs);
        if (asked && !discard) {
            QCOMPARE(specs->shownTank(), std::optional<QString>(kTank1));
            QCOMPARE(specText(), before);
            QVERIFY(specText().startsWith("EDITED "));
        } else if (packageSaved) {
            QCOMPARE(specs->shownTank(), std::optional<QString>(kTank2));
            QVERIFY(specText().contains(model) && !specText().contains("EDITED"));
        } else {
            QCOMPARE(specs->shownTank(), std::nullopt);
            QCOMPARE(specText(), QString());
        }
        // The package window is left as it was: still open for its job.
        QVERIFY(walk::isOpen("frmGMPSelect"));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // A window beside the results asked for from one window and then from another (each
    // used twice in a row for two jobs): closed, it gives the front back to the window that
    // asked last, which the Window menu ticks and whose sheet File > Print prints.
    void closingGoesBackToTheWindowThatAskedLast() {
        TestFixture fx;
        QVERIFY(twoJobsToResults());
        QVERIFY(newtank::startJob(kJob3, "Moreau Mechanical"));
        QVERIFY(walk::click("frmClassSelect", "cmdGMP"));
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
        QVERIFY(walk::type("frmGMPSelect", "txtQty", "2"));
        QVERIFY(walk::type("frmGMPSelect", "txtSysPressure", "35"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSave"));
        const QMap<QString, QString> jobOf{{"frmResults", kJob1}, {"frmResultZQT", kJob2}, {"frmGMPSelect", kJob3}};

        struct Asked {
            const char* name;
            QString beside;
            std::function<bool()> first, second;
            QString secondWindow;
            std::function<bool()> close;
        };
        const QList<Asked> table{
            {"tank specification from job 1's results, then from job 3's glycol window", "frmResultSpecs",
             askFrom("frmResults", "bttnSpecs"), askFrom("frmGMPSelect", "bttnSpecs"), "frmGMPSelect",
             [] { return closeBoxOf("frmResultSpecs"); }},
            {"tank specification from job 3's glycol window, then from job 2's results", "frmResultSpecs",
             askFrom("frmGMPSelect", "bttnSpecs"), askFrom("frmResultZQT", "bttnSpecs"), "frmResultZQT",
             [] { return closeBoxOf("frmResultSpecs"); }},
            {"unit tags from job 1's results, then from job 3's glycol window", "frmUnitTagData",
             askFrom("frmResults", "bttnUnitTagID"), askFrom("frmGMPSelect", "bttnUnitTagID"), "frmGMPSelect",
             [] { return closeBoxOf("frmUnitTagData"); }},
            {"schedule from job 2's results, then from job 1's results", "frmSchedule",
             askFrom("frmResultZQT", "bttnSchedule"), askFrom("frmResults", "bttnSchedule"), "frmResults",
             [] { return closeBoxOf("frmSchedule"); }},
            {"drawing from job 1's results, then from job 2's results", "frmDrawing",
             askFrom("frmResults", "imgDrawing"), askFrom("frmResultZQT", "imgDrawing"), "frmResultZQT",
             [] { return clickOn("frmDrawing", "imgDrawing") && !walk::isOpen("frmDrawing"); }},
        };
        QStringList wrong;
        for (const Asked& a : table) {
            QVERIFY2(a.first() && walk::isOpen(a.beside), a.name);
            QVERIFY2(a.second() && walk::isOpen(a.beside), a.name);
            QVERIFY2(activeChild() && activeChild()->objectName() == a.beside, a.name);
            QVERIFY2(a.close(), a.name);
            platform::Form* back = activeChild();
            const QString caption = back ? back->subWindow()->windowTitle() : QString();
            if (!back || back->objectName() != a.secondWindow) {
                wrong << QString(a.name) + ": back in " + (back ? back->objectName() : "none");
                continue;
            }
            if (tickedInWindowMenu() != caption)
                wrong << QString(a.name) + ": the Window menu ticks " + tickedInWindowMenu();
            const QString printed = printedByFilePrint(fx);
            if (!printed.contains(jobOf.value(a.secondWindow)))
                wrong << QString(a.name) + ": File > Print printed " + printed.simplified().left(200);
        }
        for (const QString& w : wrong) qWarning("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    // The pick list's one column spans its list; the job search's columns are wide enough
    // for the names found; the header texts are whole too.
    void listsShowTheirNamesWhole() {
        TestFixture fx;
        {
            platform::Connection cn(dbConnection("User"));
            for (const char* name : {"D'Angelo & Sons Engineering", "Lindqvist Engineering", "Ng PE"})
                cn.exec("INSERT INTO tblEngineer (fldName) VALUES (?)", {QString::fromUtf8(name)});
            cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor, DateCreated) VALUES (?, ?, ?, ?)",
                    {"Harbor Clinic Phase 2", "D'Angelo & Sons Engineering", "Moreau Mechanical Contractors",
                     "2026-03-09"});
            cn.exec("INSERT INTO tblJobHeader (JobID, Engineer, Contractor, DateCreated) VALUES (?, ?, ?, ?)",
                    {"J7", "Ng PE", "Ortiz", "2026-11-30"});
        }

        walkSteps({
            {"Spec a new job", [] { return walk::toolbar("NewJob"); }, "frmJobHeader [*"},
            {"the engineer's pick list", [] { return walk::click("frmJobHeader", "cmdFindEng"); },
             "frmOneColumnLookup [Search] focus frmOneColumnLookup.lvSearch"},
        });
        if (QTest::currentTestFailed()) return;
        QCOMPARE(walk::rows("frmOneColumnLookup", "lvSearch").size(), 3);
        QCOMPARE(cutTexts("frmOneColumnLookup", "lvSearch"), QString());
        auto* pick = walk::control<QTreeWidget>("frmOneColumnLookup", "lvSearch");
        QVERIFY(pick);
        // The column reaches the list's right edge, and no scroll bar is needed for names that fit.
        QCOMPARE(pick->columnWidth(0), pick->viewport()->width());
        QVERIFY(!pick->horizontalScrollBar()->isVisible());

        walkSteps({
            {"the name picked", [] { return walk::pick("frmOneColumnLookup", "lvSearch", "D'Angelo & Sons Engineering", true); },
             "frmJobHeader [*"},
            {"Edit an existing job", [] { return walk::toolbar("EditJob"); },
             "frmjobsearchdialog [Select job...] focus frmjobsearchdialog.*"},
            {"Find every job", [] { return walk::press("frmjobsearchdialog", "bttnFind"); },
             "frmjobsearchdialog [Select job...] focus frmjobsearchdialog.*"},
        });
        if (QTest::currentTestFailed()) return;
        QCOMPARE(walk::control<QLineEdit>("frmJobHeader", "txtEng")->text(), QString("D'Angelo & Sons Engineering"));
        QCOMPARE(walk::rows("frmjobsearchdialog", "lvOptions").size(), 2);
        QCOMPARE(cutTexts("frmjobsearchdialog", "lvOptions"), QString());
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(BesideResultsTest)
#include "besideresults_test.moc"
