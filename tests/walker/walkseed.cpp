/*
 * Builds, once per process, a user database holding a fixed body of work by driving the windows as
 * a user would, then copies it in before a walk that starts from it. walkWork makes three jobs
 * (two of their IDs differ only by an accent), their tanks, unit tags, a schedule, a glycol
 * package and a steel conversion, and stores a setup and a representative. workFile runs all this
 * in a throwaway TestFixture and keeps the resulting database in a temporary folder. Because it
 * opens its own fixture, the file is to be made through makeWorkFile before the walk's fixture
 * exists. prepareStart then sets up one of three starts.
 */
#include "walker/walkseed.h"

#include "acceptance/newtankwalk.h"
#include "support/fixture.h"
#include "support/userwalk.h"

#include "jobs/usersetupstore.h"
#include "platform/ui/form.h"
#include "shell/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace walker {

namespace {

using newtank::Entry;

// Control names and the text typed into each, for one tank's conditions window; kShock names the
// shock arrestor's own fields.
const QList<Entry> kExpansion{{"cmboFluidType", "50% Propylene Glycol"},
                              {"txtTotSysFluid", "500"},
                              {"txtSOTMin", "40"},
                              {"txtSOTMax", "180"},
                              {"txtSOPMin", "12"},
                              {"txtSOPMax", "30"}};
const QList<Entry> kThermal{
    {"txtTotSysFluid", "120"}, {"txtSOTMin", "50"}, {"txtSOTMax", "140"}, {"txtSOPMin", "50"}, {"txtSOPMax", "80"}};
const QList<Entry> kHydro{{"txtTotSysFluid", "50"}, {"txtSOPMin", "40"}, {"txtSOPMax", "60"}};
const QList<Entry> kShock{{"PipeIndex", "4\" Sch 40"}, {"PipeLength", "500"},    {"FlowRate", "400"},
                          {"FlowPressure", "50"},      {"StaticPressure", "80"}, {"ShockPressure", "180"}};

// Reports the road that broke and returns false, so each caller can end with return fail(...).
bool fail(const char* what) {
    std::fprintf(stderr, "walker: the file of work done could not be made: %s\n", what);
    return false;
}

// Every window closed, the way File > Close does it, until only the main window is left.
void closeAll() {
    // Closes one sub-window per pass and settles, rereading loadedForms because closing changes
    // it. The loop stops when one form is left, when no loaded form has a sub-window, or after 20
    // passes, so a window that will not close cannot hold it forever.
    for (int i = 0; i < 20 && platform::Forms::loadedForms().size() > 1; ++i) {
        bool closed = false;
        for (platform::Form* f : platform::Forms::loadedForms()) {
            // Forms not loaded or without a sub-window, such as the main window, are passed over.
            if (!f->isLoaded() || !f->subWindow()) continue;
            f->subWindow()->close();
            closed = true;
            break;
        }
        walk::settle();
        if (!closed) break;
    }
}

// Types any text (accented letters too) into the box, key by key, and leaves it with Tab.
bool typeAny(const QString& window, const QString& box, const QString& text) {
    auto* w = walk::control<QWidget>(window, box);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    walk::settle();
    // Ctrl+A then Delete empties the box, so the text replaces what was there instead of joining
    // it.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    for (const QChar c : text) {
        // Printable ASCII (0x21 to 0x7e) goes with its key code. A space and any other character,
        // such as "é", go as Key_unknown with only the character as the event's text.
        const bool plain = c.unicode() > 0x20 && c.unicode() < 0x7f;
        const auto key = plain ? Qt::Key(QTest::asciiToKey(char(c.unicode()))) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
    // Tab is sent to whatever holds focus after the typing, which need not be w itself.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : w, Qt::Key_Tab);
    walk::settle();
    return true;
}

// A new job from the toolbar, its ID and names typed, Next: the application choice.
bool startJob(const QString& id, const QString& engineer, const QString& contractor) {
    // The chain stops at the first step that fails; success also needs the application choice open
    // after Next.
    return walk::toolbar("NewJob") && typeAny("frmJobHeader", "txtJobID", id) &&
           typeAny("frmJobHeader", "txtEng", engineer) && typeAny("frmJobHeader", "txtCont", contractor) &&
           typeAny("frmJobHeader", "txtJobDscrptn", QStringLiteral("Annex north wing")) &&
           walk::enter("frmJobHeader", "cmdNext") && walk::isOpen("frmClassSelect");
}

// From the application choice of the job to its stored tank's results.
bool tankTo(const QString& button, const QString& conditions, const QList<Entry>& entries, const QString& series,
            const QString& results) {
    // The shock arrestor passes an empty series, since its results are reached without a series
    // choice.
    if (!walk::activate("frmClassSelect") || !walk::click("frmClassSelect", button)) return false;
    if (!newtank::typeEntries(conditions, entries)) return false;
    return newtank::conditionsToResults(conditions, series, results);
}

// Walks the roads of the file of work done in the fixture's own windows.
bool walkWork() {
    // "école": an expansion tank with unit tags and its schedule, a thermal tank beside it.
    if (!startJob(QStringLiteral("école"), QStringLiteral("Lindqvist Engineering"), QStringLiteral("Émile Ltd")))
        return fail("the job école");
    // Each road names itself in fail. The order matters: Add More leads back to frmClassSelect,
    // which the next tankTo activates for a second tank of the same job.
    if (!tankTo("cmdEXP", "frmJobConditions", kExpansion, "OptRME", "frmResults")) return fail("the expansion tank");
    if (!walk::press("frmResults", "bttnUnitTagID") || !walk::type("frmUnitTagData", "txtPrefix1_0", "ET") ||
        !walk::type("frmUnitTagData", "txtSuffix1_0", "101") || !walk::click("frmUnitTagData", "cmdOK"))
        return fail("the unit tags");
    if (!walk::activate("frmResults") || !walk::press("frmResults", "bttnSchedule") || !walk::isOpen("frmSchedule"))
        return fail("the schedule");
    if (!walk::activate("frmResults") || !walk::press("frmResults", "bttnAddMore")) return fail("Add More");
    if (!tankTo("cmdTHM", "frmJobConditions", kThermal, "OptVQ", "frmResults")) return fail("the thermal tank");
    // Between jobs every window closes, so the next startJob begins from the main window alone.
    closeAll();
    // "Ecole" (the same letters but the accent: another job): a hydropneumatic tank and a
    // shock arrestor.
    if (!startJob(QStringLiteral("Ecole"), QStringLiteral("Harbour Mechanical"), QStringLiteral("Émile Ltd")))
        return fail("the job Ecole");
    if (!tankTo("cmdHYD", "frmJobConditions", kHydro, "OptKQ", "frmResults")) return fail("the hydropneumatic tank");
    if (!walk::press("frmResults", "bttnAddMore")) return fail("Add More");
    if (!tankTo("cmdZQT", "frmJobConditionsZQT", kShock, "", "frmResultZQT")) return fail("the shock arrestor");
    closeAll();
    // "été": a glycol package.
    if (!startJob(QStringLiteral("été"), QStringLiteral("O'Brien & Sons"), QStringLiteral("Lindqvist Engineering")))
        return fail("the job été");
    if (!walk::click("frmClassSelect", "cmdGMP") || !walk::pick("frmGMPSelect", "lvOptions", 0) ||
        !newtank::typeEntries("frmGMPSelect", {{"txtQty", "2"}, {"txtSysPressure", "35"}}) ||
        !walk::press("frmGMPSelect", "bttnSave"))
        return fail("the glycol package");
    closeAll();
    // A steel conversion.
    if (!walk::menu("mnuConvert") ||
        !newtank::typeEntries("frmConvertSteel", {{"txtTotSysFluid", "100"}, {"txtSOPMin", "12"}}) ||
        !walk::enter("frmConvertSteel", "cmdNext") || !newtank::seriesToResults("OptRWE", "frmResultsConvert"))
        return fail("the conversion");
    closeAll();
    // The setup and the representative, through the setup's store.
    jobs::UserSetupStore store;
    store.save(QStringLiteral("Lindqvist Engineering"), QStringLiteral("Harbour Mechanical"), 14.7,
               QStringLiteral("55401"));
    store.saveRepresentative({QStringLiteral("55401"), QStringLiteral("Brandt Hydronics"),
                              QStringLiteral("12 Mill Road"), QStringLiteral("Suite 4"),
                              QStringLiteral("(612) 555-0123"), QStringLiteral("(612) 555-0124")});
    return true;
}

// The temporary folder lasts as long as the Template, which workFile keeps for the whole process.
// made is true only when the walk and the copy both succeeded.
struct Template {
    QTemporaryDir dir;
    QString file;
    bool made = false;
};

Template* workFile() {
    static std::unique_ptr<Template> t;
    // The first call sets the static whatever the outcome, so a failed build is never retried:
    // later calls return nullptr at once.
    if (t) return t->made ? t.get() : nullptr;
    t = std::make_unique<Template>();
    {
        TestFixture fx;
        t->made = walkWork();
        closeAll();
        t->file = t->dir.filePath(QStringLiteral("user.db"));
        // The copy happens before fx is destroyed at the end of the block and after every window
        // is closed.
        if (t->made) t->made = QFile::copy(fx.userDb(), t->file);
    }
    return t->made ? t.get() : nullptr;
}

}  // namespace

QString startName(Start start) {
    switch (start) {
        case Start::Worked:
            return QStringLiteral("worked");
        case Start::Empty:
            return QStringLiteral("empty");
        case Start::FirstRun:
            return QStringLiteral("first-run");
    }
    return {};
}

std::optional<Start> parseStart(const QString& name) {
    // Each Start is tried against startName, so the two always agree: "first-run" gives FirstRun,
    // and an unknown name gives nullopt.
    for (const Start s : {Start::Worked, Start::Empty, Start::FirstRun})
        if (startName(s) == name) return s;
    return std::nullopt;
}

bool makeWorkFile() {
    return workFile() != nullptr;
}

QStringList seededJobs() {
    // école, Ecole and été are the IDs walkWork types, in that order.
    return {QStringLiteral("école"), QStringLiteral("Ecole"), QStringLiteral("été"), QStringLiteral("CONVERT")};
}

bool prepareStart(TestFixture& fx, Start start) {
    // FirstRun shows the first-run window over the fixture as it is, and Empty leaves the
    // fixture's database untouched.
    if (start == Start::FirstRun) {
        platform::Form* f = platform::Forms::byName(QStringLiteral("frmFirstTime"));
        if (!f) return fail("no first-run window");
        f->Show();
        walk::settle();
        return true;
    }
    if (start == Start::Empty) return true;
    Template* t = workFile();  // made before the fixture (makeWorkFile)
    if (!t) return false;
    // No connection stays open between steps: the file is replaced whole.
    QFile::remove(fx.userDb());
    return QFile::copy(t->file, fx.userDb());
}

}  // namespace walker
