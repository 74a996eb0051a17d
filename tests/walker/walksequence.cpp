#include "walker/walksequence.h"
#include "walker/walkgoals.h"

#include "support/fixture.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "platform/ui/form.h"
#include "reportkit/document.h"
#include "platform/prompter.h"
#include "reports/ui/frmreportviewer.h"
#include "jobs/usersetupstore.h"
#include "selection/specstore.h"
#include "selection/unittagrules.h"
#include "selection/unittagstore.h"
#include "shell/contextvalues.h"
#include "shell/ui/help.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/taskwindows.h"
#include "sizing/metricentryrules.h"
#include "sizing/ui/frmmetric.h"
#include "shell/ui/targetwindow.h"
#include "shell/taskcontext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Form;
using platform::Forms;

namespace walker {

namespace {

QString folded(const QString& id) {
    return foldedKey(id);
}

// The user file's size and time, with its journal's: a change means something was written.
QString userFileStamp(const QString& db) {
    QString stamp;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        const QFileInfo info(db + suffix);
        if (info.exists())
            stamp += QStringLiteral("%1:%2;").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return stamp;
}

// The jobs (folded) that an open window shows: a stored tank's window its own, the header the
// one in its ID box.
QSet<QString> jobsShown() {
    QSet<QString> shown;
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded()) continue;
        if (auto* stored = dynamic_cast<StoredTankWindow*>(f))
            shown.insert(folded(stored->storedJob().value_or(QString())));
        if (f->objectName() == QLatin1String("frmJobHeader"))
            if (auto* id = f->findChild<QLineEdit*>(QStringLiteral("txtJobID"))) shown.insert(folded(id->text()));
    }
    return shown;
}

// An ID's letters, whatever their case or accents: "ÉCOLE", "école" and "Ecole" are one.
QString letters(const QString& id) {
    QString out;
    for (const QChar c : id.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c.toLower();
    return out;
}

// The windows of a new job's road; their Cancel (and close) gives up the tank and, for a
// job without one, the job. The glycol package window goes on with the road but gives
// up nothing.
const QStringList kRoadWindows = {"frmClassSelect", "frmJobConditions", "frmJobConditionsZQT", "frmTankSeries",
                                  "frmtankselection"};
// The windows of one tank (stored, or being made when they name none on file).
const QStringList kTankWindows = {"frmJobConditions",  "frmJobConditionsZQT", "frmGMPSelect",  "frmConvertSteel",
                                  "frmTankSeries",     "frmtankselection",    "frmResults",    "frmResultZQT",
                                  "frmResultsConvert", "frmResultSpecs",      "frmUnitTagData"};
// Dialogs opened from a window, which give it back the keyboard when they close.
const QStringList kDialogs = {"frmMetric",          "frmMetricZQT",   "frmMetricCalc", "frmPipeSelect",
                              "frmOneColumnLookup", "frmCalcExpTSF",  "frmcalcThmTSF", "frmCalcHydTSF",
                              "frmDrawing",         "frmResultSpecs", "frmUnitTagData"};
const QStringList kResultsWindows = {"frmResults", "frmResultZQT", "frmResultsConvert"};
// The input windows of a tank, one per application (the conditions serve three of them).
const QStringList kEntryWindows = {"frmJobConditions", "frmJobConditionsZQT", "frmGMPSelect", "frmConvertSteel"};
// The dialogs whose OK writes into the window they serve (the metric entries, the
// estimators, the pipe size picker, the name pick list).
const QStringList kWritingDialogs = {"frmMetric",          "frmMetricZQT",  "frmMetricCalc", "frmPipeSelect",
                                     "frmOneColumnLookup", "frmCalcExpTSF", "frmcalcThmTSF", "frmCalcHydTSF"};
// Of those, the estimators: their OK writes the result they computed.
const QStringList kEstimators = {"frmCalcExpTSF", "frmcalcThmTSF", "frmCalcHydTSF"};

bool reachable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// The name a control goes by: its own, or that of the list or combo it is part of.
QString nameOf(const QWidget* w) {
    if (!w) return {};
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
        return combo->objectName();
    return w->objectName();
}

bool named(const QObject* o) {
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

Form* loadedForm(const QString& name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded() ? f : nullptr;
}

QString activeName() {
    if (HelpWindow* h = HelpWindow::instance(); h && h->isVisible() && QApplication::activeWindow() == h)
        return QStringLiteral("help");
    Form* f = Forms::activeForm();
    return f && f->isLoaded() ? f->objectName() : QString();
}

// The windows of their own that are shown (the help, the demonstration, the browser): when
// one of them closes, nothing but the program gives the keyboard back to its main window.
QStringList ownWindowsShown() {
    QStringList out;
    if (HelpWindow* h = HelpWindow::instance(); h && h->isVisible()) out << QStringLiteral("help");
    for (const char* name : {"frmDemo", "frmBrowser"})
        if (Form* f = loadedForm(QLatin1String(name)); f && f->window()->isVisible()) out << QLatin1String(name);
    return out;
}

// The deferred deletions and the zero timers behind a window closing with another. On a
// display, also the window manager's answer: a window made active again after a box.
void settle(bool display) {
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        walk::settle();
    }
    if (!display) return;
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(30);
    while (clock.elapsed() < 2000 && (!QApplication::activeWindow() || QApplication::activeModalWidget()))
        QTest::qWait(20);
    walk::settle();
}

// Types text key by key wherever the keyboard is, any script: printable ASCII with its key,
// anything else as the text of an unnamed key.
void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = walk::keyTarget();
        if (!target) return;
        const bool plain = c.unicode() > 0x20 && c.unicode() < 0x7f;
        const auto key = plain ? Qt::Key(QTest::asciiToKey(char(c.unicode()))) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, target, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(c), Qt::NoModifier);
    }
}

// A leaf command of the main window's menus that the user can reach now.
bool menuReachable(QAction* a) {
    if (!a->isEnabled() || !a->isVisible()) return false;
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) {
            for (QMenu* up = m; up; up = qobject_cast<QMenu*>(up->parent())) {
                QAction* own = up->menuAction();
                if (!own->isEnabled() || !own->isVisible()) return false;
            }
            return true;
        }
    return false;
}

QList<QAction*> menuCommands() {
    QList<QAction*> out;
    BrontavikMain* main = BrontavikMain::instance();
    if (!main) return out;
    for (QAction* a : main->menuBar()->findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("mnu")) && !a->menu()) out << a;
    return out;
}

// Keys a user presses in the menus before asking for help there: Alt alone (the menu bar
// taken, nothing highlighted), or Alt and a menu's letter and a few Down arrows; then F1.
QString drawMenuKeys(Draw& draw) {
    QStringList letters;
    if (BrontavikMain* main = BrontavikMain::instance())
        for (QAction* a : main->menuBar()->actions()) {
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            if (a->menu() && a->isVisible() && a->isEnabled() && amp >= 0 && amp + 1 < a->text().size())
                letters << a->text().mid(amp + 1, 1).toUpper();
        }
    QStringList keys;
    if (letters.isEmpty() || draw.chance(0.2)) {
        keys << QStringLiteral("Alt");
    } else {
        keys << QStringLiteral("Alt+") + letters.at(int(draw.below(quint64(letters.size()))));
        for (quint64 down = draw.below(4); down > 0; --down) keys << QStringLiteral("Down");
    }
    keys << QStringLiteral("F1");
    return keys.join(QLatin1Char(' '));
}

// The menu command a Ctrl+letter runs when the keyboard is in the main window (not one of
// the editing keys a text box keeps for itself); "" when none can run now.
QString shortcutCommand(const QString& keys) {
    BrontavikMain* main = BrontavikMain::instance();
    if (!main || QApplication::activeWindow() != main || QApplication::activeModalWidget()) return {};
    const QKeySequence pressed = QKeySequence::fromString(keys, QKeySequence::PortableText);
    static const QList<QKeySequence> editing = {
        QKeySequence(QStringLiteral("Ctrl+A")), QKeySequence(QStringLiteral("Ctrl+C")),
        QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Ctrl+X")),
        QKeySequence(QStringLiteral("Ctrl+Z"))};
    QWidget* focus = QApplication::focusWidget();
    const bool textBox = qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
                         qobject_cast<QTextEdit*>(focus) ||
                         (focus && qobject_cast<QTextEdit*>(focus->parentWidget())) ||
                         (focus && qobject_cast<QPlainTextEdit*>(focus->parentWidget())) ||
                         (qobject_cast<QComboBox*>(focus) && static_cast<QComboBox*>(focus)->isEditable());
    if (textBox && editing.contains(pressed)) return {};
    for (QAction* a : menuCommands())
        if (a->shortcut() == pressed && menuReachable(a)) return a->objectName();
    return {};
}

double menuWeight(const QString& name) {
    static const QHash<QString, double> w = {
        {"mnuNewJob", 1.5},      {"mnuEditJob", 0.8},   {"mnuDeleteJob", 0.6}, {"mnuConvert", 0.4},
        {"mnuContractors", 0.3}, {"mnuEngineers", 0.3}, {"mnuSetup", 0.25},    {"mnuPrint", 0.8},
        {"mnuPrintPreview", 1},  {"mnuClose", 0.4},     {"mnuExit", 0.04},     {"mnuSchedule", 0.5},
        {"mnuMetric", 0.5},      {"mnuSpecs", 0.15},    {"mnuHelpSub", 0.08},  {"mnuSupport", 0.03},
        {"mnuRegister", 0.03},   {"mnuWebSite", 0.03},  {"mnuDemo", 0.04},     {"mnuAboutSub", 0.08},
    };
    if (name.startsWith(QLatin1String("mnuExport"))) return 0.3;
    if (name.startsWith(QLatin1String("mnuRpt")) || name == QLatin1String("mnuTHM")) return 0.12;
    if (name.startsWith(QLatin1String("mnuEst"))) return 0.2;
    return w.value(name, 0.1);
}

double toolbarWeight(const QString& key) {
    static const QHash<QString, double> w = {
        {"NewJob", 1},      {"EditJob", 0.5}, {"ConvertSteel", 0.3}, {"DeleteJob", 0.4}, {"Contractors", 0.2},
        {"Engineers", 0.2}, {"Help", 0.04},   {"WebSite", 0.03},     {"Close", 0.3},     {"Exit", 0.03}};
    return w.value(key, 0.1);
}

double buttonWeight(const QAbstractButton* b) {
    const QString n = b->objectName();
    if (n == QLatin1String("cmdNext") || n == QLatin1String("cmdOK") || n == QLatin1String("cmdContinue")) return 4;
    if (n == QLatin1String("cmdCancel") || n == QLatin1String("cmdPrevious")) return 0.8;
    if (n.startsWith(QLatin1String("cmdFind")) || n.startsWith(QLatin1String("imgFind"))) return 0.4;
    if (qobject_cast<const QRadioButton*>(b)) return 1.2;
    return 1;
}

double actionWeight(const QString& key) {
    if (key == QLatin1String("bttnOK")) return 3;
    if (key == QLatin1String("bttnFind")) return 1.5;
    if (key == QLatin1String("bttnPreview")) return 1.2;
    return 1;
}

QList<QAction*> toolbarActionsOf(Form& f) {
    QList<QAction*> out;
    for (QAction* a : f.findChildren<QAction*>()) {
        if (!a->objectName().startsWith(QLatin1String("bttn")) || !a->isVisible() || !a->isEnabled()) continue;
        for (QObject* o : a->associatedObjects())
            if (auto* bar = qobject_cast<QToolBar*>(o); bar && bar->isVisible() && bar->window() == f.window()) {
                out << a;
                break;
            }
    }
    return out;
}

// The boxes of a window the user may type into.
QList<QWidget*> entryBoxes(Form& f) {
    QList<QWidget*> out;
    for (QLineEdit* e : f.body()->findChildren<QLineEdit*>()) {
        if (!reachable(e) || e->isReadOnly()) continue;
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;  // chosen from its list
        if (named(e)) out << e;
    }
    for (QPlainTextEdit* e : f.body()->findChildren<QPlainTextEdit*>())
        if (reachable(e) && !e->isReadOnly() && named(e)) out << e;
    return out;
}

QString textOf(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
}

// A row of a list as a step names it: "index:text".
QString rowValue(int index, const QString& text) {
    return QString::number(index) + QLatin1Char(':') + text;
}

QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& value) {
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const int index = value.left(colon).toInt();
    const QString text = value.mid(colon + 1);
    if (QTreeWidgetItem* item = list->topLevelItem(index); item && item->text(0) == text) return item;
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.front();
}

void clickRow(QTreeWidget* list, QTreeWidgetItem* item, bool twice) {
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    const int x = list->header()->sectionViewportPosition(0) + list->columnWidth(0) * 3 / 4;
    const QPoint at(x, r.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QWidget* controlOf(Form& f, const QString& name) {
    for (QWidget* w : f.findChildren<QWidget*>(name))
        if (reachable(w)) return w;
    return nullptr;
}

QString firstLines(const QString& report) {
    QStringList keep;
    for (const QString& line : report.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (line.startsWith(QLatin1String("Error No.")) || line.startsWith(QLatin1String("Desc:")) ||
            line.startsWith(QLatin1String("Code Source:")))
            keep << line;
    return keep.join(QStringLiteral("; "));
}

// The text a PDF file holds.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The task context as the windows read it: Mode, JobID, TankID, TankClass.
QStringList taskContext() {
    auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("(none)"); };
    const auto mode = ctx::Mode.read();
    return {mode ? mode->text() : QStringLiteral("(none)"), text(ctx::JobID.read()), text(ctx::TankID.read()),
            text(ctx::TankClass.read())};
}

QString fileText(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

Sequence::Sequence(quint64 seed, const Options& options) : options_(options), draw_(seed) {
    // Nothing of an earlier sequence in this process: its windows, its help window.
    delete HelpWindow::instance();
    // Mostly a file of work done; now and then the first run or an empty file.
    const quint64 startDraw = draw_.below(100);
    start_ = startDraw < 8 ? Start::FirstRun : startDraw < 16 ? Start::Empty : Start::Worked;
    if (options.start) start_ = *options.start;
    if (start_ == Start::Worked && !makeWorkFile()) start_ = Start::Empty;
    fx_ = std::make_unique<TestFixture>();
    auto prompter = std::make_unique<WalkPrompter>(fx_->path(QStringLiteral("out")), options.realBoxes);
    prompter_ = prompter.get();
    // Each box as it comes up: the window in front (the one the question is seen with).
    prompter_->onAsk = [this] {
        Asked a;
        const RecordedPrompt& p = prompter_->prompts.back();
        a.text = p.title + QLatin1Char(' ') + p.text;
        a.question = p.buttons != platform::MsgButtons::OK;
        Form* f = Forms::activeForm();
        if (f && f->isLoaded()) {
            a.front = f->body();
            a.job = identityOf(f).job;
        }
        asked_.push_back(a);
    };
    scripted_ = platform::Prompter::install(std::move(prompter));
    palette_.jobIds = drawJobIds(draw_);
    // Some users wander from window to window, others keep to the road in front of them.
    focus_ = draw_.chance(0.5) ? 1 : 3;
    // Most users carry their tasks to the end; some only look around.
    finisher_ = draw_.chance(0.92);
    // On a display the window manager takes its time to give the main window the keyboard.
    if (options.realBoxes) (void)QTest::qWaitForWindowActive(fx_->mainWindow(), 5000);
    prepareStart(*fx_, start_);
    settle(options.realBoxes);
    readFile();
    // A figure the start file already holds (stored or worked out from the start's entries)
    // is never typed: a figure seen anywhere must tell where it was typed.
    {
        platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
        for (const QSqlRecord& t : cn.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            const QString table = t.value(0).toString();
            if (table.startsWith(QLatin1String("sqlite_"))) continue;
            for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                for (int i = 0; i < r.count(); ++i)
                    if (r.value(i).typeId() == QMetaType::Double)
                        palette_.used.insert(QString::number(r.value(i).toDouble(), 'f', 2));
        }
    }
    followOpenings();
    zipOnFile_ = zipOnFile();
}

Sequence::~Sequence() {
    // The fixture puts back the prompter it found; the scripted one it made goes here.
    fx_.reset();
    scripted_.reset();
}

QStringList Sequence::lastAnswers() const {
    return prompter_->log();
}

QString Sequence::describe() const {
    QStringList open;
    for (Form* f : Forms::loadedForms())
        if (f->isLoaded()) open << f->objectName();
    return QStringLiteral("front %1, keyboard %2; open: %3")
        .arg(activeName(), walk::focused(), open.join(QStringLiteral(", ")));
}

// ---- the steps the present state offers -----------------------------------------------------

std::vector<Sequence::Option> Sequence::options() {
    std::vector<Option> out;
    int group = 0;
    double share = 0;
    auto add = [&](StepKind kind, const QString& window, const QString& control, const QString& value, double weight) {
        out.push_back({Step{kind, window, control, value, 0}, weight, group, share});
    };

    group = 0, share = 1 / focus_;
    for (QAction* a : menuCommands())
        if (menuReachable(a) && a->objectName() != QLatin1String("mnuWindows"))
            add(StepKind::Menu, {}, a->objectName(), {}, menuWeight(a->objectName()));
    group = 1, share = 0.3 / focus_;
    if (BrontavikMain* main = BrontavikMain::instance())
        for (QAction* a : main->findChild<QToolBar*>(QStringLiteral("tbToolbar"))->actions())
            if (a->isEnabled() && a->isVisible())
                add(StepKind::Toolbar, {}, a->objectName(), {}, toolbarWeight(a->objectName()));

    // Another copy of the program on the same user file stores a representative, now and
    // then while the setup is open (not over an open confirmation window, whose boxes would
    // then be another's to settle, nor under a tank specification, whose text names the
    // representative as it read it).
    group = 5000, share = 0.1;
    if (outsideOffered())
        add(StepKind::Outside, QStringLiteral("tblUser"), QStringLiteral("PostalCode"), QStringLiteral("?"), 1);

    const QString active = activeName();
    HelpWindow* help = HelpWindow::instance();
    group = 2, share = 2;
    if (help && help->isVisible()) add(StepKind::CloseHelp, {}, {}, {}, 1);

    // The keyboard, wherever it is.
    group = 3, share = 0.5;
    int shown = 0;
    for (Form* f : Forms::loadedForms())
        if (f->isLoaded() && f->frame() && f->frame()->isVisible()) ++shown;
    add(StepKind::Escape, active, {}, {}, 0.6);
    add(StepKind::Enter, active, {}, {}, 0.6);
    if (shown > 1) add(StepKind::CtrlTab, active, {}, {}, 0.3);
    add(StepKind::Help, active, {}, {}, 0.06);
    // The menus from the keyboard, and F1 there: only where the keys reach the menu bar.
    if (BrontavikMain* main = BrontavikMain::instance(); main && QApplication::activeWindow() == main)
        add(StepKind::MenuKeys, active, {}, QStringLiteral("?"), 0.06);
    for (QAction* a : menuCommands())
        if (!a->shortcut().isEmpty())
            add(StepKind::Shortcut, active, {}, a->shortcut().toString(QKeySequence::PortableText), 0.03);

    // The windows: the user works mostly in the one in front.
    group = 4;
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded() || !f->frame() || !f->frame()->isVisible()) continue;
        addWindowOptions(*f, f->objectName() == active, group++, out);
    }
    return out;
}

void Sequence::addWindowOptions(Form& f, bool active, int group, std::vector<Option>& out) {
    const QString w = f.objectName();
    // The windows of a road (a new or edited tank, to its results) hold the user longer
    // than the lists, setups and dialogs beside them.
    const bool road = kRoadWindows.contains(w) || kResultsWindows.contains(w) || w == QLatin1String("frmJobHeader") ||
                      w == QLatin1String("frmTankIDSearch") || w == QLatin1String("frmGMPSelect") ||
                      w == QLatin1String("frmConvertSteel");
    const double share = active ? (road ? 10 * focus_ : 3) : 0.6;
    auto add = [&](StepKind kind, const QString& control, const QString& value, double weight) {
        out.push_back({Step{kind, w, control, value, 0}, weight, group, share});
    };
    if (w == QLatin1String("frmError")) return;
    // A user mostly fills the boxes a step needs before going on.
    bool unfilled = false;
    for (QWidget* box : entryBoxes(f)) {
        const QString name = nameOf(box);
        if (textOf(box).isEmpty() && typesInto(w, name) &&
            (valueKind(w, name) == ValueKind::Figure || name == QLatin1String("txtJobID")))
            unfilled = true;
    }
    for (QAbstractButton* b : f.body()->findChildren<QAbstractButton*>())
        if (named(b) && reachable(b) && !qobject_cast<QToolBar*>(b->parentWidget()))
            add(StepKind::Click, b->objectName(), {}, unfilled ? qMin(buttonWeight(b), 1.0) : buttonWeight(b));
    // OK (and the schedule's Delete) hands on the row picked; without one it only beeps.
    bool picked = false;
    for (QTreeWidget* t : f.body()->findChildren<QTreeWidget*>()) picked = picked || (reachable(t) && t->currentItem());
    for (QAction* a : toolbarActionsOf(f))
        add(StepKind::Press, a->objectName(), {},
            (a->objectName() == QLatin1String("bttnOK") ||
             (w == QLatin1String("frmSchedule") && a->objectName() == QLatin1String("bttnDelete"))) &&
                    !picked
                ? 0.5
                : actionWeight(a->objectName()));
    // Figures and the job ID go on with a road; names, texts and search criteria less so.
    for (QWidget* box : entryBoxes(f)) {
        const QString name = nameOf(box);
        if (!typesInto(w, name)) continue;
        const bool empty = textOf(box).isEmpty();
        const bool goesOn = valueKind(w, name) == ValueKind::Figure ||
                            (w == QLatin1String("frmJobHeader") && name == QLatin1String("txtJobID"));
        const bool criterion = w == QLatin1String("frmjobsearchdialog");
        add(StepKind::Type, name, QStringLiteral("?"),
            goesOn      ? (empty ? 5 : 0.8)
            : criterion ? 0.3
                        : (empty ? 0.8 : 0.3));
    }
    for (QComboBox* c : f.body()->findChildren<QComboBox*>())
        if (named(c) && reachable(c) && c->count() > 0)
            add(StepKind::Choose, c->objectName(), QStringLiteral("?"),
                c->objectName().startsWith(QLatin1String("cmboCriteria")) ? 0.4 : 1);
    for (QTreeWidget* t : f.body()->findChildren<QTreeWidget*>()) {
        if (!named(t) || !reachable(t) || t->topLevelItemCount() == 0) continue;
        add(StepKind::Pick, t->objectName(), QStringLiteral("?"), t->currentItem() ? 2 : 6);
        add(StepKind::DoublePick, t->objectName(), QStringLiteral("?"), 1);
        if (t->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable)
            add(StepKind::Tick, t->objectName(), QStringLiteral("?"), 1.5);
    }
    for (QListWidget* l : f.body()->findChildren<QListWidget*>())
        if (named(l) && reachable(l) && l->count() > 0) add(StepKind::Pick, l->objectName(), QStringLiteral("?"), 1.5);
    // The drawing opens by a click on the picture.
    if (auto* picture = f.body()->findChild<QWidget*>(QStringLiteral("imgDrawing"));
        picture && reachable(picture) && w != QLatin1String("frmDrawing"))
        add(StepKind::Click, picture->objectName(), {}, 0.5);
    add(StepKind::Close, {}, {}, road ? 0.15 : 1);
    if (!active) add(StepKind::Activate, {}, {}, 1.2);
    if (f.subWindow() && !active) add(StepKind::WindowMenu, {}, {}, 0.3);
}

Step Sequence::draw() {
    std::vector<Option> all = options();
    // A task about a window is given up when that window is gone.
    if (goal_ >= 0 && !goals()[goal_].first.when.isEmpty() && !loadedForm(goals()[goal_].first.when)) goal_ = -1;
    if (finisher_ && goal_ < 0) {
        std::vector<double> w;
        for (const auto& g : goals()) w.push_back(g.first.when.isEmpty() || loadedForm(g.first.when) ? g.second : 0);
        goal_ = int(draw_.weighted(w));
        goalStage_ = 0;
        goalSteps_ = 0;
        goalHeld_.clear();
    }
    // The steps that carry the task on weigh more, and so does the window they are in; a
    // user goes on from where they are, so of the windows with such steps the one further
    // along the task's road (its steps later in the task's list) weighs more still. A button
    // that only beeps without a row picked is not pressed first. After a message refused an
    // entry, the user types it again; a step a message has just refused is not taken again
    // at once.
    QHash<int, double> carrying;
    const QStringList carry = goal_ >= 0 ? goals()[goal_].first.stage(goalStage_).carry : QStringList();
    for (Option& o : all) {
        const qsizetype at = goal_ >= 0 ? matchAt(carry, o.step) : -1;
        if (at >= 0) {
            const double along = std::pow(6.0, carry.size() > 1 ? double(at) / double(carry.size() - 1) : 0.0);
            o.weight *= o.weight < 1 && o.step.kind == StepKind::Press ? 6 : 60;
            carrying[o.group] = std::max(carrying.value(o.group), along);
        }
        if (!retryIn_.isEmpty() && o.step.window == retryIn_ && o.step.kind == StepKind::Type) o.weight *= 8;
        if (!refused_.isEmpty() && goalValueText(o.step) == refused_) o.weight /= 60;
    }
    for (Option& o : all) {
        if (carrying.contains(o.group))
            o.share *= 6 * carrying.value(o.group);
        else if (goalStage_ > 0 && !goalHeld_.isEmpty() && o.step.window == goalHeld_)
            o.share /= 20;
    }
    QHash<int, double> totals;
    for (const Option& o : all) totals[o.group] += o.weight;
    std::vector<double> weights;
    for (const Option& o : all) weights.push_back(o.weight / totals[o.group] * o.share);
    Step step = all[draw_.weighted(weights)].step;
    // The value of a step that types or picks is drawn now, from what the control offers.
    if (step.kind == StepKind::MenuKeys) {
        step.value = drawMenuKeys(draw_);
    } else if (step.value == QLatin1String("?")) {
        Form* f = loadedForm(step.window);
        QWidget* c = f ? controlOf(*f, step.control) : nullptr;
        step.value.clear();
        if (step.kind == StepKind::Type) {
            step.value = drawValue(step.window, step.control, draw_, palette_).value_or(QString());
            // A box of a metric entry only passed over, as the task has it.
            const double passOver = goal_ >= 0 ? goals()[goal_].first.stage(goalStage_).passOver : 0;
            if (passOver > 0 && step.window.startsWith(QLatin1String("frmMetric")) && draw_.chance(passOver))
                step.value.clear();
            // A new job named as one the user works on, in another case or accent.
            const double openJob = goal_ >= 0 ? goals()[goal_].first.stage(goalStage_).openJob : 0;
            if (openJob > 0 && step.window == QLatin1String("frmJobHeader") &&
                step.control == QLatin1String("txtJobID") && draw_.chance(openJob)) {
                QSet<QString> open, openKeys, openCase;
                QStringList ids = palette_.jobIds;
                for (Form* o : Forms::loadedForms())
                    if (auto* stored = dynamic_cast<StoredTankWindow*>(o); stored && o->isLoaded())
                        if (const auto job = stored->storedJob(); job && !job->isEmpty()) {
                            open.insert(letters(*job));
                            openKeys.insert(folded(*job));
                            openCase.insert(job->toCaseFolded());
                            ids << job->toUpper() << job->toLower();
                        }
                ids.removeDuplicates();
                // Half the time one that differs only in the case of its letters ("ÉCOLE" for
                // "école"), which the file keeps apart where letters beyond ASCII differ.
                QStringList namesakes, caseOnly;
                for (const QString& id : ids)
                    if (open.contains(letters(id)) && !openKeys.contains(folded(id)) &&
                        !palette_.jobsOnFile.contains(folded(id))) {
                        namesakes << id;
                        if (openCase.contains(id.toCaseFolded())) caseOnly << id;
                    }
                if (!caseOnly.isEmpty() && draw_.chance(0.5)) namesakes = caseOnly;
                if (!namesakes.isEmpty()) step.value = namesakes.at(qsizetype(draw_.below(quint64(namesakes.size()))));
            }
        } else if (step.kind == StepKind::Outside) {
            QStringList zips = {"98101", "60601", "02134", "55401"};
            zips.removeAll(zipOnFile());
            step.value = zips[qsizetype(draw_.below(quint64(zips.size())))];
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            step.value = combo->itemText(int(draw_.below(quint64(combo->count()))));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(c)) {
            int i = int(draw_.below(quint64(tree->topLevelItemCount())));
            // Going back to the tank of the task's first stage, the user mostly picks it.
            const bool jobs = step.window == QLatin1String("frmjobsearchdialog");
            if (goal_ >= 0 && goals()[goal_].first.sameTank && goalStage_ > 0 &&
                (jobs || step.window == QLatin1String("frmTankIDSearch")) && draw_.below(10) < 9)
                for (int r = 0; r < tree->topLevelItemCount(); ++r)
                    if (tree->topLevelItem(r)->text(0) == (jobs ? goalJob_ : goalTank_)) i = r;
            // A user deleting or editing the job they work on picks it in the search.
            const double openJob = goal_ >= 0 ? goals()[goal_].first.stage(goalStage_).openJob : 0;
            if (openJob > 0 && step.window == QLatin1String("frmjobsearchdialog") && draw_.chance(openJob)) {
                const QSet<QString> open = jobsShown();
                QList<int> rows;
                for (int r = 0; r < tree->topLevelItemCount(); ++r)
                    if (open.contains(folded(tree->topLevelItem(r)->text(0)))) rows << r;
                if (!rows.isEmpty()) i = rows.at(qsizetype(draw_.below(quint64(rows.size()))));
            }
            step.value = rowValue(i, tree->topLevelItem(i)->text(0));
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            const int i = int(draw_.below(quint64(list->count())));
            step.value = rowValue(i, list->item(i)->text());
        }
    }
    step.answers = draw_.next() & 0xffffffffu;
    // A user who goes to a deletion to finish the task mostly confirms it: the answers drawn
    // for the step begin with Yes (kept in the step's answer seed, so a replay answers alike).
    if (goal_ >= 0 && step.kind == StepKind::Press && step.control == QLatin1String("bttnDelete") &&
        matches(goals()[goal_].first.stage(goalStage_).ends, step) && draw_.chance(0.8))
        for (int tries = 0; tries < 64 && Draw(step.answers).below(2) != 0; ++tries)
            step.answers = draw_.next() & 0xffffffffu;
    return step;
}

// ---- taking a step ---------------------------------------------------------------------------

bool Sequence::apply(const Step& step) {
    // What the checks compare with.
    before_ = {};
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded()) continue;
        before_.loaded.append({f->objectName(), QPointer<QWidget>(f->body())});
        if (f->opener()) before_.openers.insert(f->objectName(), f->opener()->objectName());
    }
    before_.active = activeName();
    before_.ownShown = ownWindowsShown();
    // (A window loaded and never shown, as the report viewer after a Preview with nothing to
    // show, is in front of nothing.)
    if (QMdiArea* area = Forms::mdiArea(); area && area->currentSubWindow() && area->currentSubWindow()->isVisible())
        if (auto* front = qobject_cast<Form*>(area->currentSubWindow()->widget()); front && front->isLoaded())
            before_.frontChild = front->objectName();
    if (step.kind == StepKind::Shortcut && activeName() == step.window)
        before_.shortcutCommand = shortcutCommand(step.value);
    if (Form* header = loadedForm(QStringLiteral("frmJobHeader")))
        if (auto* id = header->findChild<QLineEdit*>(QStringLiteral("txtJobID"))) before_.headerId = id->text();
    if (Form* search = loadedForm(QStringLiteral("frmjobsearchdialog")))
        if (auto* list = search->findChild<QTreeWidget*>(QStringLiteral("lvOptions")); list && list->currentItem())
            before_.searchPick = list->currentItem()->text(0);
    if (Form* tanks = loadedForm(QStringLiteral("frmTankIDSearch")))
        if (auto* list = tanks->findChild<QTreeWidget*>(QStringLiteral("lvOptions"));
            list && list->currentItem() && list->currentItem()->isSelected())
            before_.tankPick = list->indexOfTopLevelItem(list->currentItem()) == list->topLevelItemCount() - 1 &&
                                       list->currentItem()->text(0) == QLatin1String("Add New...")
                                   ? QStringLiteral("Add New...")
                                   : list->currentItem()->text(0);
    before_.context = taskContext();
    before_.searchTask = searchTask_;
    if (Form* f = step.window.isEmpty() ? nullptr : loadedForm(step.window))
        before_.stepJob = openings_.value(f->body()).job;
    for (auto it = served_.cbegin(); it != served_.cend(); ++it) before_.served.insert(it.key(), it.value().data());
    before_.servesNone = servesNone_;
    if (kWritingDialogs.contains(step.window)) {
        if (Form* d = loadedForm(step.window)) before_.dialog = d->body();
        for (Form* f : Forms::loadedForms())
            if (f->isLoaded() && f->body())
                for (QLineEdit* e : f->body()->findChildren<QLineEdit*>())
                    before_.boxes.append({QPointer<QWidget>(f->body()), QPointer<QLineEdit>(e), f->objectName(),
                                          e->text(), e->objectName()});
    }
    for (const auto& [name, body] : before_.loaded)
        if (broughtBy_.contains(body.data())) before_.broughtBy.insert(name, broughtBy_.value(body.data()).data());
    before_.beeps = prompter_->beeps;
    before_.reports = int(fx_->errorReports().size());
    before_.prompts = int(prompter_->prompts.size());
    asked_.clear();
    beforeDeletion_ = {};
    beforeDeletion_.jobs = jobs_;
    beforeDeletion_.tanks = tanks_;
    for (Form* lf : Forms::loadedForms())
        if (lf->isLoaded() && dynamic_cast<StoredTankWindow*>(lf) && !kDialogs.contains(lf->objectName()) &&
            openings_.contains(lf->body()))
            beforeDeletion_.windows.append({QPointer<QWidget>(lf->body()), openings_.value(lf->body())});
    if (step.kind == StepKind::Press && step.window == QLatin1String("frmDelete") &&
        step.control == QLatin1String("bttnDelete"))
        if (Form* del = loadedForm(step.window)) {
            beforeDeletion_.deleting = true;
            auto* job = del->findChild<QLabel*>(QStringLiteral("lblJobID"));
            auto* whole = del->findChild<QRadioButton*>(QStringLiteral("optJob"));
            beforeDeletion_.job = job ? job->text() : QString();
            beforeDeletion_.wholeJob = whole && whole->isChecked();
            if (auto* list = del->findChild<QTreeWidget*>(QStringLiteral("lvOptions")))
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                        beforeDeletion_.ticked.insert(folded(list->topLevelItem(i)->text(0)));
        }
    last_ = step;
    {
        const TaskContext c = TaskContext::read();
        contextBefore_ =
            QStringList{c.mode ? c.mode->text() : QStringLiteral("(none)"), c.jobId.value_or(QStringLiteral("(none)")),
                        c.tankId.value_or(QStringLiteral("(none)")), c.tankClass.value_or(QStringLiteral("(none)"))};
    }
    prompter_->beginStep(step.answers);

    const auto keyStepApplies = [&] { return activeName() == step.window; };
    Form* f = step.window.isEmpty() ? nullptr : loadedForm(step.window);
    // A click on the main window, its menus or a child window in it makes it the active
    // window, as a click on a window of its own makes that one active.
    const bool keyboardOnly = step.kind == StepKind::Shortcut || step.kind == StepKind::Escape ||
                              step.kind == StepKind::Enter || step.kind == StepKind::CtrlTab ||
                              step.kind == StepKind::Help || step.kind == StepKind::CloseHelp ||
                              step.kind == StepKind::MenuKeys || step.kind == StepKind::Outside;
    if (!keyboardOnly) {
        QWidget* top = f && !f->subWindow() ? f->window() : BrontavikMain::instance();
        if (top && (!f || f->isLoaded()) && QApplication::activeWindow() != top) {
            top->activateWindow();
            QApplication::setActiveWindow(top);
            settle(options_.realBoxes);
        }
    }
    bool done = false;
    switch (step.kind) {
        case StepKind::Menu: {
            BrontavikMain* main = BrontavikMain::instance();
            QAction* a = main ? main->menuAction(step.control) : nullptr;
            if (a && !a->menu() && menuReachable(a)) {
                a->trigger();
                done = true;
            }
            break;
        }
        case StepKind::Toolbar: {
            BrontavikMain* main = BrontavikMain::instance();
            QAction* a = main ? main->toolbarAction(step.control) : nullptr;
            if (a && a->isEnabled() && a->isVisible()) {
                a->trigger();
                done = true;
            }
            break;
        }
        case StepKind::Shortcut:
        case StepKind::Escape:
        case StepKind::Enter:
        case StepKind::CtrlTab:
        case StepKind::Help: {
            if (!keyStepApplies()) break;
            if (step.kind == StepKind::Shortcut) {
                // As the window system delivers it: the control with the keyboard sees it first.
                const QKeyCombination k = QKeySequence::fromString(step.value, QKeySequence::PortableText)[0];
                walk::systemKey(k.key(), k.keyboardModifiers());
            } else if (step.kind == StepKind::Escape) {
                walk::key(Qt::Key_Escape);
            } else if (step.kind == StepKind::Enter) {
                walk::key(Qt::Key_Return);
            } else if (step.kind == StepKind::CtrlTab) {
                walk::key(Qt::Key_Tab, Qt::ControlModifier);
            } else {
                walk::key(Qt::Key_F1);
            }
            done = true;
            break;
        }
        case StepKind::CloseHelp:
            if (HelpWindow* h = HelpWindow::instance(); h && h->isVisible()) {
                // The click on its close box brings it to the front first.
                if (QApplication::activeWindow() != h) {
                    h->activateWindow();
                    settle(options_.realBoxes);
                }
                h->close();
                done = true;
            }
            break;
        case StepKind::MenuKeys: {
            BrontavikMain* main = BrontavikMain::instance();
            if (!keyStepApplies() || !main || QApplication::activeWindow() != main) break;
            for (const QString& k : step.value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (k == QLatin1String("Alt")) {
                    walk::systemKey(Qt::Key_Alt);
                    continue;
                }
                const QKeyCombination c = QKeySequence::fromString(k, QKeySequence::PortableText)[0];
                walk::systemKey(c.key(), c.keyboardModifiers());
            }
            // A menu F1 left open is closed as the user would, with Escape.
            for (int open = 0; open < 8 && QApplication::activePopupWidget(); ++open) walk::systemKey(Qt::Key_Escape);
            done = true;
            break;
        }
        case StepKind::Click: {
            QWidget* c = f ? controlOf(*f, step.control) : nullptr;
            auto* b = qobject_cast<QAbstractButton*>(c);
            if (c && !b && step.control == QLatin1String("imgDrawing")) {
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
                done = true;
                break;
            }
            if (!b) break;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
            done = true;
            break;
        }
        case StepKind::Press: {
            if (!f) break;
            const QList<QAction*> offered = toolbarActionsOf(*f);
            done = std::any_of(offered.cbegin(), offered.cend(),
                               [&](const QAction* a) { return a->objectName() == step.control; }) &&
                   walk::press(f->objectName(), step.control);
            break;
        }
        case StepKind::Type: {
            QWidget* box = f ? controlOf(*f, step.control) : nullptr;
            if (!box || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))) break;
            if ((qobject_cast<QLineEdit*>(box) && static_cast<QLineEdit*>(box)->isReadOnly()) ||
                (qobject_cast<QPlainTextEdit*>(box) && static_cast<QPlainTextEdit*>(box)->isReadOnly()))
                break;
            done = true;
            // A click into the box: the box left first runs its check, which may keep the keyboard.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(qMin(6, box->width() / 2), box->height() / 2));
            walk::settle();
            if (QApplication::focusWidget() != box) break;
            // No value: the user only passes through the box (it is left as it was, by Tab).
            if (!step.value.isEmpty()) {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                typeText(step.value);
                noteTyped(step);
            }
            if (QWidget* now = QApplication::focusWidget()) QTest::keyClick(now, Qt::Key_Tab);
            break;
        }
        case StepKind::Choose: {
            auto* c = f ? qobject_cast<QComboBox*>(controlOf(*f, step.control)) : nullptr;
            const int i = c ? c->findText(step.value) : -1;
            if (i < 0) break;
            // A click on the list, then on the entry.
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(qMin(6, c->width() / 2), c->height() / 2));
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            walk::settle();
            // Offscreen, the closing list leaves no window active; on a desktop the window
            // that holds the list stays active.
            if (!QApplication::activeWindow()) QApplication::setActiveWindow(c->window());
            if (!c->hasFocus() && !(c->lineEdit() && c->lineEdit()->hasFocus())) {
                done = true;
                break;
            }
            c->setCurrentIndex(i);
            emit c->activated(i);
            done = true;
            break;
        }
        case StepKind::Pick:
        case StepKind::DoublePick:
        case StepKind::Tick: {
            QWidget* c = f ? controlOf(*f, step.control) : nullptr;
            if (auto* tree = qobject_cast<QTreeWidget*>(c)) {
                QTreeWidgetItem* item = rowOf(tree, step.value);
                if (!item) break;
                if (step.kind == StepKind::Tick && !(item->flags() & Qt::ItemIsUserCheckable)) break;
                clickRow(tree, item, step.kind == StepKind::DoublePick);
                if (step.kind == StepKind::Tick && tree->hasFocus()) QTest::keyClick(tree, Qt::Key_Space);
                done = true;
            } else if (auto* list = qobject_cast<QListWidget*>(c); list && step.kind == StepKind::Pick) {
                const qsizetype colon = step.value.indexOf(QLatin1Char(':'));
                const QString text = step.value.mid(colon + 1);
                const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
                if (found.isEmpty()) break;
                list->scrollToItem(found.front());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
                done = true;
            }
            break;
        }
        case StepKind::Close:
            if (!f || !f->frame() || !f->frame()->isVisible()) break;
            // The click on the frame's close box brings the window to the front first.
            if (activeName() != step.window) walk::activate(step.window);
            if (!f->isLoaded()) {
                done = true;
                break;
            }
            if (f->subWindow())
                f->subWindow()->close();
            else
                f->window()->close();
            done = true;
            break;
        case StepKind::Activate:
            if (!f || !f->frame() || !f->frame()->isVisible()) break;
            if (activeName() != step.window) walk::activate(step.window);
            done = true;
            break;
        case StepKind::Outside: {
            if (step.window != QLatin1String("tblUser") || step.control != QLatin1String("PostalCode") ||
                step.value.isEmpty() || !outsideOffered())
                break;
            // The other copy's confirmation window stores its representative for the ZIP code.
            const QString before = zipOnFile();
            for (Form* lf : Forms::loadedForms())
                if (lf->isLoaded() && lf->objectName() == QLatin1String("frmUserInput") &&
                    !zipBeforeOutside_.contains(lf->body()))
                    zipBeforeOutside_.insert(lf->body(), before);
            jobs::UserSetupStore().saveRepresentative({step.value, QStringLiteral("Outside Rep ") + step.value,
                                                       QStringLiteral("1 Far Road"), QString(), QString(), QString()});
            done = true;
            break;
        }
        case StepKind::WindowMenu: {
            BrontavikMain* main = BrontavikMain::instance();
            QMdiSubWindow* sub = f ? f->subWindow() : nullptr;
            QAction* list = main ? main->menuAction(QStringLiteral("mnuWindows")) : nullptr;
            if (!sub || !sub->isVisible() || !list || !list->menu()) break;
            emit list->menu()->aboutToShow();
            int n = 0, mine = 0;
            for (QMdiSubWindow* sw : main->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
                if (!sw->isVisible() || !sw->widget()) continue;
                ++n;
                if (sw == sub) mine = n;
            }
            QAction* entry = nullptr;
            for (QAction* a : list->menu()->actions())
                if (mine && a->text().startsWith(QStringLiteral("&%1 ").arg(mine))) entry = a;
            // The list is made anew as the window comes to the front: nothing of it is touched after.
            if (entry) {
                entry->trigger();
                done = true;
            }
            break;
        }
    }
    if (!done) return false;
    ++steps_;
    settle(options_.realBoxes);
    noteServed(step);
    noteGoal(step);
    // The job search goes on with the task of the command (or the deletion window's Search)
    // that brought it up last.
    if (loadedForm(QStringLiteral("frmjobsearchdialog"))) {
        // (A menu's shortcut runs its command as the menu does.)
        const QString keyed = step.kind == StepKind::Shortcut ? before_.shortcutCommand : QString();
        const bool edit = (step.kind == StepKind::Menu && step.control == QLatin1String("mnuEditJob")) ||
                          (step.kind == StepKind::Toolbar && step.control == QLatin1String("EditJob")) ||
                          keyed == QLatin1String("mnuEditJob");
        const bool del = (step.kind == StepKind::Menu && step.control == QLatin1String("mnuDeleteJob")) ||
                         (step.kind == StepKind::Toolbar && step.control == QLatin1String("DeleteJob")) ||
                         keyed == QLatin1String("mnuDeleteJob") ||
                         (step.kind == StepKind::Press && step.window == QLatin1String("frmDelete") &&
                          step.control == QLatin1String("bttnSearch"));
        if (edit) searchTask_ = QStringLiteral("Edit");
        if (del) searchTask_ = QStringLiteral("Delete");
    } else {
        searchTask_.clear();
    }
    noteSetupAndNames(step);
    noteEntryOpenings();
    for (Form* lf : Forms::loadedForms())
        if (lf->isLoaded()) {
            reached_.insert(lf->objectName());
            if (kResultsWindows.contains(lf->objectName())) reached_.insert(QStringLiteral("(any-results-window)"));
        }
    if (HelpWindow* h = HelpWindow::instance(); h && h->isVisible()) reached_.insert(QStringLiteral("help"));
    return true;
}

// The window a dialog serves, from the user's step that brought it up: the window whose
// button was clicked (or whose list or box the step was in), the window the keyboard was in,
// or for a menu command the window in front. A dialog merely brought forward keeps its own.
void Sequence::noteServed(const Step& step) {
    auto bodyBefore = [&](const QString& name) -> QWidget* {
        for (const auto& [n, body] : before_.loaded)
            if (n == name) return body.data();
        return nullptr;
    };
    const bool inWindow = step.kind == StepKind::Click || step.kind == StepKind::Press || step.kind == StepKind::Type ||
                          step.kind == StepKind::Pick || step.kind == StepKind::DoublePick ||
                          step.kind == StepKind::Choose || step.kind == StepKind::Tick;
    const bool keyed = step.kind == StepKind::Enter || step.kind == StepKind::Shortcut ||
                       step.kind == StepKind::Escape || step.kind == StepKind::Help || step.kind == StepKind::MenuKeys;
    const bool command = step.kind == StepKind::Menu || step.kind == StepKind::Toolbar;
    if (!inWindow && !keyed && !command) return;
    bool keptByNo = false;
    for (const QString& line : prompter_->log())
        keptByNo =
            keptByNo || (line.startsWith(QLatin1String("asked ")) && line.endsWith(QLatin1String("(Discard?): No")));
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded() || !kDialogs.contains(f->objectName())) continue;
        const QString name = f->objectName();
        const bool wasLoaded = bodyBefore(name) == f->body();
        // Brought up, or brought forward again by a step in another window (a second
        // window's Specs over the specification already in front asks for it anew), unless
        // the user answered No to giving up what it holds: it then serves what it served.
        // (Kept by No, it was still brought up by that step: it gives the keyboard back there.)
        const bool again = activeName() == name && (before_.active != name || (inWindow && step.window != name));
        const bool broughtUp = !wasLoaded || (again && !keptByNo);
        if ((!broughtUp && !again) || step.window == name) continue;
        QWidget* asker = nullptr;
        if (inWindow)
            asker = bodyBefore(step.window);
        else if (!(command && step.control.startsWith(QLatin1String("mnuEst"))))
            asker = bodyBefore(before_.active);  // the window in front (an estimator from the menu serves none)
        // A dialog open before that came to the front as the window the step was in went
        // (its Cancel, its close) was asked for by nobody: it serves what it served.
        const bool forNone = command && step.control.startsWith(QLatin1String("mnuEst"));
        if (wasLoaded && !asker && !forNone) continue;
        broughtBy_.insert(f->body(), QPointer<QWidget>(asker));
        if (!broughtUp) continue;
        served_.insert(f->body(), QPointer<QWidget>(asker));
        if (asker)
            servesNone_.remove(f->body());
        else
            servesNone_.insert(f->body());
    }
    for (auto* map : {&served_, &broughtBy_})
        for (auto it = map->begin(); it != map->end();) {
            bool alive = false;
            for (Form* f : Forms::loadedForms()) alive = alive || (f->isLoaded() && f->body() == it.key());
            if (!alive) servesNone_.remove(it.key());
            it = alive ? std::next(it) : map->erase(it);
        }
}

// Whether the step ended the task under way (or it has gone on too long), and whether a
// message refused what the step typed or went on with.
void Sequence::noteGoal(const Step& step) {
    retryIn_.clear();
    refused_.clear();
    for (qsizetype i = before_.prompts; i < prompter_->prompts.size(); ++i) {
        const QString title = prompter_->prompts.at(i).title;
        if (title == QLatin1String("Error") || title == QLatin1String("Invalid") ||
            title.startsWith(QLatin1String("Duplicate"))) {
            retryIn_ = step.window.isEmpty() ? activeName() : step.window;
            if (step.kind != StepKind::Type) refused_ = goalValueText(step);
        }
    }
    if (goal_ < 0) return;
    const Goal& g = goals()[goal_].first;
    const Stage stage = g.stage(goalStage_);
    bool ended = matches(stage.ends, step);
    for (const QString& e : stage.ends) {
        if (!e.startsWith(QLatin1String("open:"))) continue;
        const QString w = e.mid(5);
        bool before = false;
        for (const auto& [name, body] : before_.loaded) before = before || name == w;
        if (!before && loadedForm(w)) ended = true;
    }
    for (const QString& e : stage.ends)
        if (e.startsWith(QLatin1String("closed:"))) {
            const QStringList windows = e.mid(7).split(QLatin1Char('|'));
            if (std::none_of(windows.cbegin(), windows.cend(), [](const QString& w) { return loadedForm(w); }))
                ended = true;
        }
    if (ended && goalStage_ == 0) {
        auto* front = dynamic_cast<StoredTankWindow*>(loadedForm(activeName()));
        goalJob_ = front ? front->storedJob().value_or(QString()) : QString();
        goalTank_ = front ? front->storedTank().value_or(QString()) : QString();
        for (const QString& e : stage.ends)
            if (e.startsWith(QLatin1String("open:")) && loadedForm(e.mid(5))) goalHeld_ = e.mid(5);
    }
    if (ended && goalStage_ + 1 < g.stages()) {
        ++goalStage_;
        goalSteps_ = 0;
        if (options_.verbose) std::fprintf(stderr, "     task \"%s\": stage %d\n", qPrintable(g.name), goalStage_ + 1);
        return;
    }
    if (options_.verbose && (ended || goalSteps_ + 1 > 40))
        std::fprintf(stderr, "     task \"%s\" %s at stage %d\n", qPrintable(g.name), ended ? "ended" : "given up",
                     goalStage_ + 1);
    if (ended)
        reached_.insert(QStringLiteral("(task:") + QString(g.name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                        QLatin1Char(')'));
    if (ended || ++goalSteps_ > 40) goal_ = -1;
}

void Sequence::noteTyped(const Step& step) {
    Form* form = loadedForm(step.window);
    if (!form) return;
    const Identity owner = identityOf(form);
    // What the user types over is no longer theirs to keep.
    for (Typed& earlier : typed_)
        if (earlier.typedIn == form->body() && earlier.box == step.control) earlier.live = false;
    Typed t;
    t.text = step.value;
    bool ok = false;
    t.number = step.value.toDouble(&ok);
    const ValueKind kind = valueKind(step.window, step.control);
    t.numeric = ok && kind == ValueKind::Figure;
    // (A bare 0 is no figure of its own: it stands in many boxes.)
    t.followed = kind != ValueKind::Plain && owner.kind != Identity::None && step.value != QLatin1String("0");
    t.where = step.window + QLatin1Char('.') + step.control;
    t.window = step.window;
    t.box = step.control;
    t.opening = owner.opening;
    t.typedIn = form->body();
    t.typedInAt = form->body();
    t.openingAt = owner.opening;
    t.owner = owner;
    const QStringList tanks = tanksByJob_.value(owner.job);
    t.tanksOfJob = QSet<QString>(tanks.begin(), tanks.end());
    t.step = steps_ + 1;
    typed_.push_back(t);
}

// ---- whose a window is -----------------------------------------------------------------------

Sequence::Identity Sequence::identityOf(Form* form) const {
    Identity id;
    if (!form || !form->isLoaded()) return id;
    const QString name = form->objectName();
    // Dialogs are the window they serve: the one whose button, key or menu brought them up
    // (not the program's own record of it).
    if (kDialogs.contains(name)) {
        const QPointer<QWidget> servedBody = served_.value(form->body());
        for (Form* f : Forms::loadedForms())
            if (servedBody && f != form && f->isLoaded() && f->body() == servedBody) return identityOf(f);
        if (!dynamic_cast<StoredTankWindow*>(form)) return id;
    }

    id.opening = form->body();
    auto* stored = dynamic_cast<StoredTankWindow*>(form);
    if (!stored) return id;
    const QString tank = stored->storedTank().value_or(QString());
    QString job = stored->storedJob().value_or(QString());
    if (job.isEmpty() && name == QLatin1String("frmConvertSteel")) job = QStringLiteral("CONVERT");
    if (job.isEmpty() && tank.contains(QLatin1Char('.'))) job = tank.left(tank.lastIndexOf(QLatin1Char('.')));
    if (job.isEmpty()) return id;
    id.job = job;
    if (!kTankWindows.contains(name)) {
        id.kind = Identity::Job;
        return id;
    }
    const auto t = tanks_.constFind(folded(tank));
    if (!tank.isEmpty() && t != tanks_.constEnd() && t->present) {
        id.kind = Identity::Tank;
        id.tank = tank;
    } else {
        id.kind = Identity::NewTank;
    }
    return id;
}

// ---- what the file holds and what the windows show -------------------------------------------

void Sequence::readFile() {
    appeared_.clear();
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    QSet<QString> jobsNow, tanksNow;
    tanksByJob_.clear();
    QHash<QString, QString> exactJob, exactTank;
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT JobID FROM tblJobHeader"))) {
        const QString id = r.value(0).toString();
        jobsNow.insert(folded(id));
        exactJob.insert(folded(id), id);
    }
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT TankID, JobID FROM tblJobData"))) {
        const QString id = r.value(0).toString();
        tanksNow.insert(folded(id));
        exactTank.insert(folded(id), id);
        tanksByJob_[r.value(1).toString()] << id;
    }
    auto follow = [&](QHash<QString, Life>& lives, const QSet<QString>& now, const QHash<QString, QString>& exact,
                      bool jobs) {
        for (auto it = lives.begin(); it != lives.end(); ++it)
            if (!now.contains(it.key())) it->present = false;
        for (const QString& key : now) {
            Life& l = lives[key];
            l.id = exact.value(key);
            if (!l.present) {
                l.life = ++lives_;
                l.present = true;
                if (jobs) appeared_.insert(key);
                // A job that comes without a tank was made by the new-job road.
                if (jobs) newJobs_.insert(key);
            }
        }
    };
    follow(jobs_, jobsNow, exactJob, true);
    palette_.jobsOnFile = jobsNow;
    follow(tanks_, tanksNow, exactTank, false);
    // A tank deleted since is no other tank of a new tank's job: its ID may be given again.
    for (Typed& t : typed_)
        for (auto it = t.tanksOfJob.begin(); it != t.tanksOfJob.end();)
            it = tanksNow.contains(folded(*it)) ? std::next(it) : t.tanksOfJob.erase(it);
    for (auto it = tanksByJob_.cbegin(); it != tanksByJob_.cend(); ++it) newJobs_.remove(folded(it.key()));
    for (auto it = newJobs_.begin(); it != newJobs_.end();)
        it = jobsNow.contains(*it) ? std::next(it) : newJobs_.erase(it);
}

void Sequence::followOpenings() {
    // Openings that are gone are forgotten.
    for (auto it = openings_.begin(); it != openings_.end();) {
        bool alive = false;
        for (const QPointer<QWidget>& b : openingBodies_)
            if (b == it.key()) alive = true;
        Form* f = loadedForm(it->window);
        if (!alive || !f || f->body() != it.key())
            it = openings_.erase(it);
        else
            ++it;
    }
    openingBodies_.clear();
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded() || !f->body()) continue;
        openingBodies_ << QPointer<QWidget>(f->body());
        const bool fresh = !openings_.contains(f->body());
        Opening& o = openings_[f->body()];
        o.window = f->objectName();
        auto* stored = dynamic_cast<StoredTankWindow*>(f);
        // An existing job's header opened for editing: the job is no longer a new one.
        if (o.window == QLatin1String("frmJobHeader"))
            if (auto* id = f->findChild<QLineEdit*>(QStringLiteral("txtJobID")); id && !id->isEnabled()) {
                newJobs_.remove(folded(id->text()));
                editedJobs_.insert(folded(id->text()));
            }
        if (!stored) continue;
        const QString job = stored->storedJob().value_or(QString());
        if (o.window == QLatin1String("frmGMPSelect")) packageJobs_.insert(folded(job));
        const QString tank = stored->storedTank().value_or(QString());
        if (fresh) o.newRoad = kRoadWindows.contains(o.window) && newJobs_.contains(folded(job));
        if (job != o.job || fresh) {
            o.job = job;
            const Life l = jobs_.value(folded(job));
            o.jobLife = l.present ? l.life : 0;
        }
        if (tank != o.tank || fresh) {
            o.tank = tank;
            const Life l = tanks_.value(folded(tank));
            o.tankLife = l.present ? l.life : 0;
        }
        if (o.tankLife == 0 && tanks_.value(folded(tank)).present) o.tankLife = tanks_.value(folded(tank)).life;
    }
}

std::optional<Failure> Sequence::check() {
    // 1: no error window.
    if (fx_->errorReports().size() > before_.reports) {
        const QString report = fx_->errorReports().at(before_.reports);
        return Failure{1, QStringLiteral("error window"), firstLines(report)};
    }
    readFile();
    std::optional<Failure> failure = checkFigures();
    if (!failure) failure = checkDialogWrites();
    if (!failure) failure = checkShown();
    if (!failure) failure = checkDeletions();
    if (!failure) failure = checkSheet();
    if (!failure) failure = checkNewRoads();
    if (!failure) failure = checkDialogFocus();
    if (!failure) failure = checkKeyboardBack();
    if (!failure) failure = checkShortcutRan();
    if (!failure) failure = checkNextWindow();
    if (!failure) failure = checkNextTask();
    if (!failure) failure = checkContextKept();
    if (!failure) failure = checkTypedKept();
    if (!failure) failure = checkFileSound();
    if (!failure) failure = checkStoredKept();
    if (!failure) failure = checkSetupAndNames();
    followOpenings();
    roadJobsBefore_.clear();
    for (const Opening& o : openings_)
        if (o.newRoad) roadJobsBefore_.insert(folded(o.job));
    return failure;
}

// 2: a figure stays with the job or tank it was typed for.
std::optional<Failure> Sequence::checkFigures() {
    if (typed_.empty()) return std::nullopt;
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    auto holds = [](const Typed& t, const QVariant& v) {
        if (t.numeric) {
            if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
                return false;
            return std::fabs(v.toDouble() - t.number) < 1e-9;
        }
        return v.typeId() == QMetaType::QString && v.toString().contains(t.text);
    };
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM tblJobData"))) {
        const QString tank = r.value(QStringLiteral("TankID")).toString();
        const QString job = r.value(QStringLiteral("JobID")).toString();
        for (Typed& t : typed_) {
            if (!t.followed) continue;
            bool found = false;
            for (int i = 0; i < r.count() && !found; ++i) found = holds(t, r.value(i));
            if (!found) continue;
            const QString where = QStringLiteral("\"%1\" typed into %2 (step %3) for %4 is stored in tank %5")
                                      .arg(t.text, t.where)
                                      .arg(t.step)
                                      .arg(t.owner.kind == Identity::Tank ? t.owner.tank : t.owner.job, tank);
            if (job != t.owner.job) return Failure{2, QStringLiteral("stored in another job"), where};
            if (t.owner.kind == Identity::Tank && tank != t.owner.tank)
                return Failure{2, QStringLiteral("stored in another tank"), where};
            if (t.owner.kind == Identity::NewTank) {
                if (t.tanksOfJob.contains(tank)) return Failure{2, QStringLiteral("stored in another tank"), where};
                t.owner.kind = Identity::Tank;  // the tank its window made
                t.owner.tank = tank;
            }
        }
    }
    // A job's header row holds only what was typed for that job; the schedule's rows only
    // what was typed for their tank.
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM tblJobHeader")))
        for (const Typed& t : typed_)
            for (int i = 0; t.followed && i < r.count(); ++i)
                if (holds(t, r.value(i)) && r.value(QStringLiteral("JobID")).toString() != t.owner.job)
                    return Failure{
                        2, QStringLiteral("stored in another job"),
                        QStringLiteral("\"%1\" typed into %2 (step %3) for job %4 is stored in the header of job %5")
                            .arg(t.text, t.where)
                            .arg(t.step)
                            .arg(t.owner.job, r.value(QStringLiteral("JobID")).toString())};
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM tblSchedule")))
        for (const Typed& t : typed_)
            for (int i = 0; t.followed && t.owner.kind == Identity::Tank && i < r.count(); ++i)
                if (holds(t, r.value(i)) && r.value(QStringLiteral("TankID")).toString() != t.owner.tank)
                    return Failure{
                        2, QStringLiteral("stored in another tank"),
                        QStringLiteral("\"%1\" typed into %2 (step %3) for tank %4 is in the schedule's row of tank %5")
                            .arg(t.text, t.where)
                            .arg(t.step)
                            .arg(t.owner.tank, r.value(QStringLiteral("TankID")).toString())};
    for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM tblUser")))
        for (const Typed& t : typed_)
            for (int i = 0; t.followed && i < r.count(); ++i)
                if (holds(t, r.value(i)))
                    return Failure{2, QStringLiteral("stored in the user's settings"),
                                   QStringLiteral("\"%1\" typed into %2 (step %3) is stored in tblUser.%4")
                                       .arg(t.text, t.where)
                                       .arg(t.step)
                                       .arg(r.fieldName(i))};

    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded()) continue;
        const Identity id = identityOf(f);
        if (id.kind == Identity::None) continue;
        QList<QWidget*> boxes;
        for (QLineEdit* e : f->body()->findChildren<QLineEdit*>()) boxes << e;
        for (QPlainTextEdit* e : f->body()->findChildren<QPlainTextEdit*>()) boxes << e;
        for (QWidget* box : boxes) {
            const QString text = textOf(box);
            if (text.isEmpty()) continue;
            for (const Typed& t : typed_) {
                if (!t.followed) continue;
                if (t.numeric ? text.trimmed() != t.text : !text.contains(t.text)) continue;
                bool fits = id.job == t.owner.job;
                // A tank's window shows that tank's figures; a new tank's, those typed into
                // its own opening (or a dialog of it).
                if (fits && id.kind == Identity::Tank)
                    fits = t.owner.kind == Identity::Tank ? id.tank == t.owner.tank : id.opening == t.opening;
                if (fits && id.kind == Identity::NewTank) fits = id.opening == t.opening;
                if (!fits)
                    return Failure{
                        2, QStringLiteral("shown in a window of another"),
                        QStringLiteral("\"%1\" typed into %2 (step %3) for %4 shows in %5.%6, a window of %7")
                            .arg(t.text, t.where)
                            .arg(t.step)
                            .arg(t.owner.kind == Identity::Tank ? t.owner.tank : QStringLiteral("job ") + t.owner.job)
                            .arg(f->objectName(), nameOf(box))
                            .arg(id.kind == Identity::Tank      ? id.tank
                                 : id.kind == Identity::NewTank ? QStringLiteral("a new tank of ") + id.job
                                                                : QStringLiteral("job ") + id.job)};
            }
        }
    }
    return std::nullopt;
}

// 2 and 3, a dialog's writes: a step in a dialog that writes into another window changes the
// boxes of the window it serves (the one whose button, key or menu brought it up) and of no
// other; and it writes there what was typed into it, so a 0 only where a 0 was typed (a box
// left empty, or only passed through, gives nothing to write). An estimator writes its
// result as its result box shows it: a 0 there is the product of a box the estimator itself
// set to 0 when it was left empty, the estimator's own rule.
std::optional<Failure> Sequence::checkDialogWrites() {
    QWidget* dialog = before_.dialog;
    if (before_.boxes.isEmpty() || !dialog) return std::nullopt;
    QWidget* served = before_.served.value(dialog);
    QString servedName =
        before_.servesNone.contains(dialog) ? QStringLiteral("no window") : QStringLiteral("a window closed since");
    for (const auto& [name, body] : before_.loaded)
        if (served && body.data() == served) servedName = name;
    const bool zeroTyped = std::any_of(typed_.cbegin(), typed_.cend(), [&](const Typed& t) {
        bool ok = false;
        return t.typedInAt == dialog && t.text.toDouble(&ok) == 0 && ok;
    });
    for (const Before::Box& b : before_.boxes) {
        if (!b.box || !b.body || b.body.data() == dialog) continue;
        const QString now = b.box->text();
        if (now == b.text) continue;
        const QString what =
            QStringLiteral("%1: %2 (brought up for %3) wrote \"%4\" into %5.%6, which read \"%7\"")
                .arg(goalText(last_), last_.window, servedName, now, b.window, b.box->objectName(), b.text);
        if (b.body.data() != served)
            return Failure{2, QStringLiteral("a dialog wrote into a window it does not serve"), what};
        if (kEstimators.contains(last_.window)) {
            QString result;
            for (const Before::Box& r : before_.boxes)
                if (r.window == last_.window && r.name == QLatin1String("TotSysFluidCalc")) result = r.text;
            if (now != result)
                return Failure{3, QStringLiteral("a figure other than the estimate written"),
                               what + QStringLiteral("; the estimator's result read \"%1\"").arg(result)};
            continue;
        }
        bool ok = false;
        if (now.trimmed().toDouble(&ok) == 0 && ok && !zeroTyped)
            return Failure{3, QStringLiteral("a figure written over with 0"),
                           what + QStringLiteral("; no 0 was typed")};
    }
    return std::nullopt;
}

// 3: a window shows a job or tank on file (the same one), or one being made.
std::optional<Failure> Sequence::checkShown() {
    auto present = [&](const QHash<QString, Life>& lives, const QString& id) {
        const auto l = lives.constFind(folded(id));
        return l != lives.constEnd() && l->present;
    };
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded()) continue;
        const QString w = f->objectName();
        const Opening o = openings_.value(f->body());
        auto* stored = dynamic_cast<StoredTankWindow*>(f);
        if (stored && openings_.contains(f->body())) {
            const QString job = stored->storedJob().value_or(QString());
            const QString tank = stored->storedTank().value_or(QString());
            if (!job.isEmpty() && job == o.job) {
                const Life l = jobs_.value(folded(job));
                if (!l.present)
                    return Failure{3, QStringLiteral("a deleted job shown"),
                                   QStringLiteral("%1 shows job %2, which is not on file").arg(w, job)};
                if (o.jobLife != 0 && o.jobLife != l.life)
                    return Failure{3, QStringLiteral("a deleted job shown"),
                                   QStringLiteral("%1 shows job %2 deleted since; the job %3 on file is another")
                                       .arg(w, job, l.id)};
            }
            if (!tank.isEmpty() && tank == o.tank && o.tankLife != 0) {
                const Life l = tanks_.value(folded(tank));
                if (!l.present || l.life != o.tankLife)
                    return Failure{3, QStringLiteral("a deleted tank shown"),
                                   QStringLiteral("%1 shows tank %2, deleted since").arg(w, tank)};
            }
        }
        // An edited job's header shows a job on file.
        if (w == QLatin1String("frmJobHeader"))
            if (auto* id = f->findChild<QLineEdit*>(QStringLiteral("txtJobID")); id && !id->isEnabled())
                if (!present(jobs_, id->text()))
                    return Failure{3, QStringLiteral("a deleted job shown"),
                                   QStringLiteral("frmJobHeader edits job %1, which is not on file").arg(id->text())};
        // The lists of a job's tanks offer only tanks on file: they are refilled when tanks
        // go. (The job search's list is what its last search found; picking a job gone
        // since says so.)
        if (w == QLatin1String("frmTankIDSearch") || w == QLatin1String("frmDelete"))
            if (auto* list = f->findChild<QTreeWidget*>(QStringLiteral("lvOptions")))
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QString row = list->topLevelItem(i)->text(0);
                    if (row == QLatin1String("Add New...")) continue;
                    if (!present(tanks_, row))
                        return Failure{3, QStringLiteral("a deleted tank listed"),
                                       QStringLiteral("%1 lists %2, which is not on file").arg(w, row)};
                }
        // The tank specification window in front shows the text of its tank as it is now,
        // unless the user edited it there. (Behind other windows it keeps the text it showed
        // until it comes forward again: only then can the user read or copy it.)
        if (w == QLatin1String("frmResultSpecs") && stored && activeName() == w) {
            const QString tank = stored->storedTank().value_or(QString());
            auto* box = f->findChild<QPlainTextEdit*>(QStringLiteral("txtSpecBox"));
            const bool edited =
                std::any_of(typed_.cbegin(), typed_.cend(), [&](const Typed& t) { return t.typedIn == f->body(); });
            if (!tank.isEmpty() && box && !edited && present(tanks_, tank)) {
                const QString now = platform::displayText(selection::tankSpecificationText(tank));
                if (box->toPlainText() != now)
                    return Failure{
                        3, QStringLiteral("an earlier specification shown"),
                        QStringLiteral("frmResultSpecs of tank %1 shows a text other than its model's now").arg(tank)};
            }
        }
        // The specification asked for by a window's Specs shows that window's tank: its text
        // as on file now, or none for a tank or package not saved yet (whatever it showed
        // before, for whichever tank).
        if (w == QLatin1String("frmResultSpecs") && activeName() == w &&
            (last_.kind == StepKind::Press || last_.kind == StepKind::Click) &&
            last_.control == QLatin1String("bttnSpecs") && last_.window != w &&
            int(prompter_->prompts.size()) == before_.prompts && prompter_->beeps == before_.beeps)
            if (auto* asker = dynamic_cast<StoredTankWindow*>(loadedForm(last_.window))) {
                auto* box = f->findChild<QPlainTextEdit*>(QStringLiteral("txtSpecBox"));
                const bool edited =
                    std::any_of(typed_.cbegin(), typed_.cend(), [&](const Typed& t) { return t.typedIn == f->body(); });
                const QString tank = asker->storedTank().value_or(QString());
                const bool saved = !tank.isEmpty() && present(tanks_, tank);
                const QString want = saved ? platform::displayText(selection::tankSpecificationText(tank)) : QString();
                if (box && !edited && box->toPlainText() != want)
                    return Failure{
                        3, QStringLiteral("the specification of another tank"),
                        QStringLiteral("Specs of %1 (tank %2) brought up frmResultSpecs showing %3")
                            .arg(last_.window, saved ? tank : QStringLiteral("not saved yet"),
                                 box->toPlainText().isEmpty()
                                     ? QStringLiteral("no text")
                                     : QStringLiteral("the text of tank %1")
                                           .arg(stored ? stored->storedTank().value_or(QString()) : QString()))};
            }
        // A results window shows the model its tank holds now.
        if (kResultsWindows.contains(w) && stored) {
            const QString tank = stored->storedTank().value_or(QString());
            // (The shock arrestor results call the box ModelNo.)
            auto* model = f->findChild<QLineEdit*>(QStringLiteral("txtModelNo"));
            if (!model) model = f->findChild<QLineEdit*>(QStringLiteral("ModelNo"));
            if (!tank.isEmpty() && model && present(tanks_, tank)) {
                platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
                const auto row = cn.first(QStringLiteral("SELECT ModelNo FROM tblJobData WHERE TankID = ?"), {tank});
                const QString stored = row ? row->value(0).toString() : QString();
                if (model->text() != stored)
                    return Failure{3, QStringLiteral("an earlier model shown"),
                                   QStringLiteral("%1 of tank %2 shows model \"%3\"; the tank holds \"%4\"")
                                       .arg(w, tank, model->text(), stored)};
            }
        }
        // The schedule lists tanks of its job on file (it is refilled when tanks go elsewhere);
        // in front, each with the model it holds now (behind others it keeps its rows until it
        // comes forward, as the specification).
        if (w == QLatin1String("frmSchedule"))
            if (auto* list = f->findChild<QTreeWidget*>(QStringLiteral("lvOptions"))) {
                platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* row = list->topLevelItem(i);
                    const QString tank = row->text(list->columnCount() - 1);
                    const auto stored =
                        cn.first(QStringLiteral("SELECT ModelNo FROM tblJobData WHERE TankID = ?"), {tank});
                    if (!stored)
                        return Failure{3, QStringLiteral("a deleted tank listed"),
                                       QStringLiteral("frmSchedule lists tank %1, which is not on file").arg(tank)};
                    if (activeName() == w && row->text(1) != stored->value(0).toString())
                        return Failure{
                            3, QStringLiteral("an earlier model shown"),
                            QStringLiteral("frmSchedule shows model \"%1\" for tank %2; the tank holds \"%3\"")
                                .arg(row->text(1), tank, stored->value(0).toString())};
                }
            }
        // The setup in front shows the ZIP code on file, unless the user typed another there.
        if (w == QLatin1String("frmUserInput") && activeName() == w)
            if (auto* zip = f->findChild<QLineEdit*>(QStringLiteral("txtPostalCode"))) {
                const bool typedHere = std::any_of(typed_.cbegin(), typed_.cend(), [&](const Typed& t) {
                    return t.typedIn == f->body() && t.box == QLatin1String("txtPostalCode");
                });
                platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
                const auto row = cn.first(QStringLiteral("SELECT PostalCode FROM tblUser"));
                const QString onFile = row ? row->value(0).toString() : QString();
                // (Another copy's store is not seen until the setup reads the file again.)
                const auto outside = zipBeforeOutside_.constFind(f->body());
                const bool readBefore = outside != zipBeforeOutside_.constEnd() && zip->text() == *outside;
                if (!typedHere && !readBefore && row && zip->text() != onFile)
                    return Failure{3, QStringLiteral("an earlier setting shown"),
                                   QStringLiteral("frmUserInput shows ZIP code \"%1\"; the file holds \"%2\"")
                                       .arg(zip->text(), onFile)};
            }
        // A box the user typed into in this opening shows what they typed, not the file.
        auto typedInto = [&](const QString& box) {
            return std::any_of(typed_.cbegin(), typed_.cend(),
                               [&](const Typed& t) { return t.typedIn == f->body() && t.box == box; });
        };
        // The unit tags in front show the tags their tank holds now.
        if (w == QLatin1String("frmUnitTagData") && stored && activeName() == w) {
            const QString tank = stored->storedTank().value_or(QString());
            const auto tags = !tank.isEmpty() && present(tanks_, tank) ? selection::readUnitTags(tank) : std::nullopt;
            if (tags) {
                int rows = 0;
                for (int i = 0; i < selection::kTaggedUnits; ++i)
                    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("txtPrefix1_%1").arg(i));
                        box && !box->isHidden())
                        ++rows;
                if (rows != qBound(0, tags->qty, selection::kTaggedUnits))
                    return Failure{3, QStringLiteral("earlier tags shown"),
                                   QStringLiteral("frmUnitTagData of tank %1 shows %2 units; the tank holds %3")
                                       .arg(tank)
                                       .arg(rows)
                                       .arg(tags->qty)};
            }
            for (int i = 0; tags && i < selection::kTaggedUnits; ++i) {
                const selection::TagParts onFile = selection::splitTag(tags->tags[size_t(i)]);
                const std::pair<QString, QString> parts[] = {{QStringLiteral("txtPrefix1_%1").arg(i), onFile.prefix},
                                                             {QStringLiteral("txtSuffix1_%1").arg(i), onFile.suffix}};
                for (const auto& [name, want] : parts) {
                    auto* box = f->findChild<QLineEdit*>(name);
                    if (!box || box->isHidden() || typedInto(name) || box->text() == want) continue;
                    return Failure{3, QStringLiteral("earlier tags shown"),
                                   QStringLiteral("frmUnitTagData of tank %1 shows \"%2\" in %3; the tank holds \"%4\"")
                                       .arg(tank, box->text(), name, want)};
                }
            }
        }
        // The confirmation window opened from the setup shows the ZIP code on file and the
        // representative found for it.
        if (w == QLatin1String("frmValidateRep") && activeName() == w && f->Tag() == QLatin1String("UserInput")) {
            platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
            const auto row = cn.first(QStringLiteral("SELECT PostalCode FROM tblUser"));
            const QString zip = row ? row->value(0).toString() : QString();
            const auto rep = row ? jobs::UserSetupStore().representativeFor(zip) : std::nullopt;
            const std::pair<const char*, QString> boxes[] = {{"txtPostalCode", zip},
                                                             {"txtCompanyName", rep ? rep->companyName : QString()},
                                                             {"txtAddress1", rep ? rep->address1 : QString()}};
            for (const auto& [name, want] : boxes) {
                auto* box = f->findChild<QLineEdit*>(QLatin1String(name));
                if (!row || !box || typedInto(QLatin1String(name)) || box->text() == want) continue;
                return Failure{3, QStringLiteral("an earlier setting shown"),
                               QStringLiteral("frmValidateRep shows \"%1\" in %2; the file holds \"%3\"")
                                   .arg(box->text(), QLatin1String(name), want)};
            }
        }
    }
    return std::nullopt;
}

// 3, deletions: the deletion window's Delete takes what the window shows the user (its job
// whole, or the tanks ticked) and nothing else; its list holds tanks of that job only; and
// a deletion or a Cancel closes no window of a job or tank still on file (the IDs compared
// as the user file compares them).
std::optional<Failure> Sequence::checkDeletions() {
    const BeforeDeletion& b = beforeDeletion_;
    auto lifeOf = [](const QHash<QString, Life>& lives, const QString& key) {
        const auto l = lives.constFind(key);
        return l != lives.constEnd() && l->present ? l->life : 0;
    };
    bool yes = false;
    for (const QString& line : prompter_->log()) yes = yes || line.contains(QLatin1String("(Delete?): Yes"));
    if (b.deleting && yes && !b.job.isEmpty()) {
        const QString shown = folded(b.job);
        if (b.wholeJob && lifeOf(jobs_, shown) != 0 && lifeOf(jobs_, shown) == lifeOf(b.jobs, shown))
            return Failure{3, QStringLiteral("the deletion window's job kept"),
                           QStringLiteral("frmDelete showed job %1, Entire Job, Delete answered Yes: the job is "
                                          "still on file")
                               .arg(b.job)};
        for (auto it = b.jobs.cbegin(); it != b.jobs.cend(); ++it)
            if (it->present && it.key() != (b.wholeJob ? shown : QString()) && lifeOf(jobs_, it.key()) != it->life)
                return Failure{
                    3, QStringLiteral("a deletion took another job"),
                    QStringLiteral("frmDelete showed job %1 (%2); its Delete took job %3")
                        .arg(b.job, b.wholeJob ? QStringLiteral("Entire Job") : QStringLiteral("tanks"), it->id)};
        if (!b.wholeJob)
            for (auto it = b.tanks.cbegin(); it != b.tanks.cend(); ++it)
                if (it->present && !b.ticked.contains(it.key()) && lifeOf(tanks_, it.key()) != it->life)
                    return Failure{3, QStringLiteral("a deletion took another tank"),
                                   QStringLiteral("frmDelete showed job %1 with tanks ticked; its Delete took tank %2, "
                                                  "not ticked")
                                       .arg(b.job, it->id)};
    }
    // The deletion window lists the tanks of the job it shows.
    if (Form* del = loadedForm(QStringLiteral("frmDelete")))
        if (auto* job = del->findChild<QLabel*>(QStringLiteral("lblJobID")))
            if (auto* list = del->findChild<QTreeWidget*>(QStringLiteral("lvOptions"))) {
                QSet<QString> ofJob;
                for (auto it = tanksByJob_.cbegin(); it != tanksByJob_.cend(); ++it)
                    if (folded(it.key()) == folded(job->text()))
                        for (const QString& t : it.value()) ofJob.insert(folded(t));
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QString row = list->topLevelItem(i)->text(0);
                    if (tanks_.value(folded(row)).present && !ofJob.contains(folded(row)))
                        return Failure{3, QStringLiteral("a deletion window lists another job's tank"),
                                       QStringLiteral("frmDelete shows job %1 and lists tank %2 of another job")
                                           .arg(job->text(), row)};
                }
            }
    // Windows that went in a deletion or a Cancel: each of a job or tank gone from file.
    const Step& s = last_;
    const bool deletes = (s.kind == StepKind::Press && s.control == QLatin1String("bttnDelete")) ||
                         (s.kind == StepKind::Click && s.control == QLatin1String("cmdCancel"));
    if (!deletes) return std::nullopt;
    QString stepJob;
    for (const auto& [body, o] : b.windows)
        if (o.window == s.window) stepJob = folded(o.job);
    for (const auto& [body, o] : b.windows) {
        if (o.window == s.window || o.jobLife == 0) continue;
        Form* f = loadedForm(o.window);
        if (body && f && f->isLoaded() && f->body() == body) continue;
        const QString job = folded(o.job);
        if (lifeOf(jobs_, job) != o.jobLife) continue;
        // A tank being made goes with the Cancel of its own job's road.
        if (o.tankLife == 0 && !o.tank.isEmpty() && job == stepJob) continue;
        if (o.tankLife == 0 && kRoadWindows.contains(o.window) && job == stepJob) continue;
        if (o.tankLife != 0 && lifeOf(tanks_, folded(o.tank)) != o.tankLife) continue;
        return Failure{3, QStringLiteral("a window of a job on file closed by a deletion"),
                       QStringLiteral("%1 of %2 %3 went at %4.%5; %6 is still on file")
                           .arg(o.window, o.tankLife ? QStringLiteral("tank") : QStringLiteral("job"),
                                o.tankLife ? o.tank : o.job, s.window, s.control, o.tankLife ? o.tank : o.job)};
    }
    return std::nullopt;
}

// 3, sheets: what a preview, print or export shows is the sheet of the window it was asked from.
std::optional<Failure> Sequence::checkSheet() {
    const Step& s = last_;
    QString asker;
    bool preview = false, print = false, exported = false;
    if (s.kind == StepKind::Menu && s.control == QLatin1String("mnuPrintPreview"))
        asker = before_.active, preview = true;
    if (s.kind == StepKind::Menu && s.control == QLatin1String("mnuPrint")) asker = before_.active, print = true;
    if (s.kind == StepKind::Menu && s.control.startsWith(QLatin1String("mnuExport"))) exported = true;
    if (s.kind == StepKind::Press || s.kind == StepKind::Click) {
        if (s.control.endsWith(QLatin1String("Preview"))) asker = s.window, preview = true;
        if (s.control.endsWith(QLatin1String("Print"))) asker = s.window, print = true;
    }
    if (!preview && !print && !exported) return std::nullopt;

    // The sheet the viewer shows: its job and model.
    auto viewerSheet = []() -> std::optional<QStringList> {
        const reportkit::Document* doc = ReportViewerDocument();
        if (!doc || doc->pages.isEmpty() || !doc->reportName.startsWith(QLatin1String("rptSubmittal")))
            return std::nullopt;
        const reportkit::Page& page = doc->pages.first();
        return QStringList{page.texts(QStringLiteral("txtJob")).join(QLatin1Char('|')),
                           page.texts(QStringLiteral("txtModelNo")).join(QLatin1Char('|'))};
    };
    // The sheet of the asking window: its tank's job and model as stored.
    std::optional<QStringList> expected;
    if (asker == QLatin1String("frmReportViewer")) {
        expected = viewerSheet();
    } else if (Form* f = Forms::find(asker)) {
        if (auto* stored = dynamic_cast<StoredTankWindow*>(f)) {
            const QString tank = stored->storedTank().value_or(QString());
            platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
            if (const auto row =
                    cn.first(QStringLiteral("SELECT JobID, ModelNo FROM tblJobData WHERE TankID = ?"), {tank}))
                expected = QStringList{row->value(0).toString(), row->value(1).toString()};
        }
    }
    const bool beeped = prompter_->beeps > before_.beeps;
    if (preview && expected && !beeped && !asker.isEmpty() && asker != QLatin1String("frmReportViewer")) {
        const auto shown = viewerSheet();
        if (shown && *shown != *expected)
            return Failure{
                3, QStringLiteral("the sheet of another window"),
                QStringLiteral("Preview from %1 shows the sheet of job %2, model %3; the window's is job %4, model %5")
                    .arg(asker, (*shown)[0], (*shown)[1], (*expected)[0], (*expected)[1])};
    }
    const QString file = prompter_->lastFile();
    if (print && expected && !file.isEmpty() && QFile::exists(file)) {
        const QString text = pdfText(file);
        if (!text.isEmpty() && (!text.contains((*expected)[0]) || !text.contains((*expected)[1])))
            return Failure{3, QStringLiteral("the sheet of another window"),
                           QStringLiteral("Print from %1 printed a sheet without job %2, model %3")
                               .arg(asker, (*expected)[0], (*expected)[1])};
    }
    if (exported && !file.isEmpty() && QFile::exists(file)) {
        const auto shown = viewerSheet();
        const bool readable = s.control == QLatin1String("mnuExportText") ||
                              s.control == QLatin1String("mnuExportHTML") || s.control == QLatin1String("mnuExportPDF");
        if (shown && readable) {
            const QString text = s.control == QLatin1String("mnuExportPDF") ? pdfText(file) : fileText(file);
            QString job = (*shown)[0];
            if (s.control == QLatin1String("mnuExportHTML")) job = job.toHtmlEscaped();
            if (!text.isEmpty() && !text.contains(job))
                return Failure{3, QStringLiteral("the sheet of another window"),
                               QStringLiteral("%1 wrote a file without job %2, whose sheet the viewer shows")
                                   .arg(s.control, (*shown)[0])};
        }
    }
    return std::nullopt;
}

// 4: the road of a new job that ends leaves the job with a tank or without its header.
std::optional<Failure> Sequence::checkNewRoads() {
    QSet<QString> roadJobs;
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded()) continue;
        const auto o = openings_.constFind(f->body());
        auto* stored = dynamic_cast<StoredTankWindow*>(f);
        if (!stored) continue;
        const QString job = folded(stored->storedJob().value_or(QString()));
        const bool gmp = f->objectName() == QLatin1String("frmGMPSelect");
        if (gmp || (o != openings_.constEnd() && o->newRoad)) roadJobs.insert(job);
        if (kRoadWindows.contains(f->objectName()) && o == openings_.constEnd() && newJobs_.contains(job))
            roadJobs.insert(job);  // opened in this step
    }
    for (const QString& job : roadJobsBefore_) {
        if (roadJobs.contains(job) || !newJobs_.contains(job)) continue;
        if (jobs_.value(job).present)
            return Failure{4, QStringLiteral("a new job left without a tank"),
                           QStringLiteral("the last window of new job %1's road closed; its header stays with no tank")
                               .arg(jobs_.value(job).id)};
    }
    return std::nullopt;
}

// 5: the window a dialog was opened from has the keyboard again when the dialog closes.
std::optional<Failure> Sequence::checkDialogFocus() {
    // A dialog the user closed from the front (its close box brings it there first).
    const QString dialog = last_.window;
    if (!kDialogs.contains(dialog) || loadedForm(dialog)) return std::nullopt;
    if (before_.active != dialog && last_.kind != StepKind::Close) return std::nullopt;
    bool wasOpen = false;
    QSet<QWidget*> bodies;
    for (const auto& [name, body] : before_.loaded) {
        if (name == dialog) wasOpen = true;
        bodies.insert(body.data());
    }
    if (!wasOpen) return std::nullopt;
    for (Form* f : Forms::loadedForms())
        if (f->isLoaded() && !bodies.contains(f->body())) return std::nullopt;  // it opened another window
    // (Taken by name: the dialog's body is gone once it closed.)
    QString opener;
    for (Form* f : Forms::loadedForms())
        if (f->isLoaded() && before_.broughtBy.contains(dialog) && before_.broughtBy.value(dialog) == f->body())
            opener = f->objectName();
    if (opener.isEmpty() || !loadedForm(opener)) return std::nullopt;
    const QString active = walk::activeWindow();
    const QString focus = walk::focused();
    if (active != opener || !focus.startsWith(opener + QLatin1Char('.')))
        return Failure{5, QStringLiteral("the keyboard not back"),
                       QStringLiteral("%1 closed: %2 should be active with the keyboard; active %3, keyboard in %4")
                           .arg(dialog, opener, active.isEmpty() ? QStringLiteral("none") : active,
                                focus.isEmpty() ? QStringLiteral("nothing") : focus)};
    return std::nullopt;
}

// 3, the road: a step that moves on opens the window the road names next. (A step a message
// stopped moves nowhere; a window asked for while open comes forward.)
std::optional<Failure> Sequence::checkNextWindow() {
    const Step& s = last_;
    if (s.kind != StepKind::Click && s.kind != StepKind::Press) return std::nullopt;
    static const QHash<QString, QStringList> next = {
        {"frmJobHeader.cmdNext", {"frmClassSelect", "frmTankIDSearch"}},
        {"frmClassSelect.cmdEXP", {"frmJobConditions"}},
        {"frmClassSelect.cmdTHM", {"frmJobConditions"}},
        {"frmClassSelect.cmdHYD", {"frmJobConditions"}},
        {"frmClassSelect.cmdZQT", {"frmJobConditionsZQT"}},
        {"frmClassSelect.cmdGMP", {"frmGMPSelect"}},
        {"frmJobConditions.cmdNext", {"frmTankSeries"}},
        {"frmJobConditionsZQT.cmdNext", {"frmtankselection"}},
        {"frmConvertSteel.cmdNext", {"frmTankSeries"}},
        {"frmTankSeries.cmdNext", {"frmtankselection"}},
        {"frmtankselection.cmdNext", {"frmResults", "frmResultZQT", "frmResultsConvert"}},
        {"frmTankIDSearch.cmdNext",
         {"frmJobConditions", "frmJobConditionsZQT", "frmGMPSelect", "frmConvertSteel", "frmClassSelect"}},
        {"frmjobsearchdialog.bttnOK", {"frmJobHeader", "frmTankIDSearch", "frmDelete"}},
        {"bttnSchedule", {"frmSchedule"}},
        {"bttnUnitTagID", {"frmUnitTagData"}},
        {"bttnSpecs", {"frmResultSpecs"}},
        {"bttnAddMore", {"frmClassSelect", "frmConvertSteel"}},
        {"bttnRecalc", {"frmJobConditions", "frmJobConditionsZQT", "frmConvertSteel"}},
    };
    const QString key = s.window + QLatin1Char('.') + s.control;
    const QStringList expected = next.value(key, next.value(s.control));
    if (expected.isEmpty()) return std::nullopt;
    // Only a step that moved on: its window went, or a window came up or forward.
    const bool gone = !loadedForm(s.window);
    const QString active = activeName();
    if (!gone && (active == s.window || active == before_.active)) return std::nullopt;
    if (expected.contains(active)) return std::nullopt;
    // A message said why it could not go on.
    if (int(prompter_->prompts.size()) > before_.prompts) return std::nullopt;
    return Failure{
        3, QStringLiteral("the wrong window next"),
        QStringLiteral("%1 %2 brought up %3; the road goes on to %4")
            .arg(s.kind == StepKind::Click ? QStringLiteral("click") : QStringLiteral("press"), key,
                 active.isEmpty() ? QStringLiteral("no window") : active, expected.join(QStringLiteral(" or ")))};
}

// 3, the task a step goes on with: a step of the road that moves on brings up the window the
// user's own steps name, for the job (and tank) of the window the step was taken in, whatever
// another window wrote into the task context meanwhile. A step stopped by Cancel to a question
// leaves every window as it was.
std::optional<Failure> Sequence::checkNextTask() {
    const Step& s = last_;
    bool cancelled = false, told = false;
    for (const QString& line : prompter_->log())
        cancelled = cancelled || (line.startsWith(QLatin1String("asked ")) && line.endsWith(QLatin1String(": Cancel")));
    for (const Asked& a : asked_) told = told || !a.question;
    auto bodyBefore = [&](const QString& name) -> QWidget* {
        for (const auto& [n, body] : before_.loaded)
            if (n == name) return body.data();
        return nullptr;
    };
    auto stays = [&](const QString& name) {
        const Form* f = loadedForm(name);
        return f && bodyBefore(name) && f->body() == bodyBefore(name);
    };
    auto jobOf = [](Form* f) -> QString {
        if (!f) return {};
        if (f->objectName() == QLatin1String("frmJobHeader"))
            if (auto* id = f->findChild<QLineEdit*>(QStringLiteral("txtJobID"))) return id->text();
        auto* stored = dynamic_cast<StoredTankWindow*>(f);
        const QString job = stored ? stored->storedJob().value_or(QString()) : QString();
        // The conversion input names its reserved job only once it is stored.
        return job.isEmpty() && f->objectName() == QLatin1String("frmConvertSteel") ? QStringLiteral("CONVERT") : job;
    };
    auto fail = [&](const QString& what) { return Failure{3, QStringLiteral("the wrong task next"), what}; };

    // Tasks > New: a blank job header, or, stopped by Cancel to the open header's Save?,
    // every window as it was.
    if ((s.kind == StepKind::Menu && s.control == QLatin1String("mnuNewJob")) ||
        (s.kind == StepKind::Toolbar && s.control == QLatin1String("NewJob"))) {
        if (told) return std::nullopt;
        if (cancelled) {
            for (const auto& [name, body] : before_.loaded)
                if (!stays(name))
                    return fail(QStringLiteral("%1, stopped by Cancel, closed %2").arg(goalText(s), name));
            return std::nullopt;
        }
        Form* header = loadedForm(QStringLiteral("frmJobHeader"));
        auto* id = header ? header->findChild<QLineEdit*>(QStringLiteral("txtJobID")) : nullptr;
        if (!id || !id->text().isEmpty() || !id->isEnabled())
            return fail(QStringLiteral("%1 left %2; a blank header for a new job was asked for")
                            .arg(goalText(s), !id ? QStringLiteral("no job header")
                                              : id->isEnabled()
                                                  ? QStringLiteral("a header with job ID \"%1\"").arg(id->text())
                                                  : QStringLiteral("the header of job %1").arg(id->text())));
        return std::nullopt;
    }

    const bool inWindow = s.kind == StepKind::Click || s.kind == StepKind::Press || s.kind == StepKind::DoublePick;
    if (!inWindow || told) return std::nullopt;
    const QString key = s.window + QLatin1Char('.') + s.control;
    QStringList expected;
    QString job, tank;
    if (s.window == QLatin1String("frmjobsearchdialog") &&
        (key == QLatin1String("frmjobsearchdialog.bttnOK") || s.kind == StepKind::DoublePick)) {
        job = s.kind == StepKind::DoublePick ? s.value.mid(s.value.indexOf(QLatin1Char(':')) + 1) : before_.searchPick;
        if (job.isEmpty()) return std::nullopt;
        // The task is the one the search was opened for, not the one another window wrote since.
        const QString task = before_.searchTask;
        if (task == QLatin1String("Edit"))
            expected = {folded(job) == folded(QStringLiteral("CONVERT")) ? QStringLiteral("frmTankIDSearch")
                                                                         : QStringLiteral("frmJobHeader")};
        else if (task == QLatin1String("Delete"))
            expected = {QStringLiteral("frmDelete")};
    } else if (s.window == QLatin1String("frmClassSelect") && s.kind == StepKind::Click &&
               s.control.startsWith(QLatin1String("cmd")) && s.control != QLatin1String("cmdCancel")) {
        static const QHash<QString, QString> next = {{"cmdEXP", "frmJobConditions"},
                                                     {"cmdTHM", "frmJobConditions"},
                                                     {"cmdHYD", "frmJobConditions"},
                                                     {"cmdZQT", "frmJobConditionsZQT"},
                                                     {"cmdGMP", "frmGMPSelect"}};
        if (!next.contains(s.control)) return std::nullopt;
        expected = {next.value(s.control)};
        job = before_.stepJob;
    } else if (key == QLatin1String("frmTankIDSearch.cmdNext")) {
        if (before_.tankPick.isEmpty()) return std::nullopt;
        job = before_.stepJob;
        if (before_.tankPick == QLatin1String("Add New..."))
            expected = {folded(job) == folded(QStringLiteral("CONVERT")) ? QStringLiteral("frmConvertSteel")
                                                                         : QStringLiteral("frmClassSelect")};
        else
            expected = {"frmJobConditions", "frmJobConditionsZQT", "frmGMPSelect", "frmConvertSteel"},
            tank = before_.tankPick;
    }
    if (expected.isEmpty() || job.isEmpty()) return std::nullopt;
    // A step that did not move on (its window stays: a question kept the next window for its
    // own task) has nothing more to show.
    if (stays(s.window)) return std::nullopt;
    const QString active = activeName();
    if (!expected.contains(active))
        return fail(QStringLiteral("%1 for job %2 brought up %3; the road goes on to %4")
                        .arg(goalText(s), job, active.isEmpty() ? QStringLiteral("no window") : active,
                             expected.join(QStringLiteral(" or "))));
    Form* next = loadedForm(active);
    const QString shown = jobOf(next);
    if (folded(shown) != folded(job))
        return fail(QStringLiteral("%1 for job %2 brought up %3 of job %4").arg(goalText(s), job, active, shown));
    if (!tank.isEmpty()) {
        auto* stored = dynamic_cast<StoredTankWindow*>(next);
        const QString shownTank = stored ? stored->storedTank().value_or(QString()) : QString();
        if (folded(shownTank) != folded(tank))
            return fail(
                QStringLiteral("%1 for tank %2 brought up %3 of tank %4").arg(goalText(s), tank, active, shownTank));
    }
    return std::nullopt;
}

// 3, the task kept: a report command (a model list, the schedule report, Print, Preview)
// starts no task; the task in progress has its context back as it was.
std::optional<Failure> Sequence::checkContextKept() {
    const Step& s = last_;
    if (s.kind != StepKind::Menu) return std::nullopt;
    static const QStringList reports = {"mnuRptEXP", "mnuTHM",   "mnuRptHYD",       "mnuRptZQT",
                                        "mnuRptGMP", "mnuPrint", "mnuPrintPreview", "mnuSchedule"};
    if (!reports.contains(s.control)) return std::nullopt;
    const QStringList now = taskContext();
    static const char* names[] = {"Mode", "JobID", "TankID", "TankClass"};
    for (int i = 0; i < 4 && i < now.size() && i < before_.context.size(); ++i)
        if (now[i] != before_.context[i])
            return Failure{3, QStringLiteral("the task in progress changed"),
                           QStringLiteral("menu %1 left %2 \"%3\" in the task context; the task in progress had \"%4\"")
                               .arg(s.control, QLatin1String(names[i]), now[i], before_.context[i])};
    return std::nullopt;
}

// 5, a window of its own closed: the help, the demonstration or the browser, closed by the
// user's step on it (with it in front), leaves the program's window active and the keyboard
// in the window that was in front there; help asked for from the menus does not leave it in
// the menu bar. Without a window manager nothing but the program makes a window active again,
// and keys then reach nothing. (With one, it may make another window of its own active.)
std::optional<Failure> Sequence::checkKeyboardBack() {
    const QStringList shown = ownWindowsShown();
    QString closed;
    for (const QString& w : before_.ownShown)
        if (!shown.contains(w) &&
            (last_.window == w || (w == QLatin1String("help") && last_.kind == StepKind::CloseHelp)))
            closed = w;
    BrontavikMain* main = BrontavikMain::instance();
    if (closed.isEmpty() || !main || !main->isVisible()) return std::nullopt;
    QWidget* active = QApplication::activeWindow();
    const QString focus = walk::focused();
    const QString where = focus.isEmpty() ? QStringLiteral("nothing") : focus;
    if (!active)
        return Failure{5, QStringLiteral("the keyboard nowhere"),
                       QStringLiteral("%1 closed: no window is active, the keyboard in %2").arg(closed, where)};
    if (active != main) return std::nullopt;
    if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        return Failure{
            5, QStringLiteral("the keyboard left in the menu bar"),
            QStringLiteral("%1 closed: the keyboard is in the menu bar (%2)%3")
                .arg(closed, where,
                     before_.frontChild.isEmpty() ? QString() : QStringLiteral(", not in ") + before_.frontChild)};
    if (!before_.frontChild.isEmpty() && loadedForm(before_.frontChild) &&
        (walk::activeWindow() != before_.frontChild || !focus.startsWith(before_.frontChild + QLatin1Char('.'))))
        return Failure{5, QStringLiteral("the keyboard not back"),
                       QStringLiteral("%1 closed: %2 should be active with the keyboard; active %3, keyboard in %4")
                           .arg(closed, before_.frontChild, walk::activeWindow(), where)};
    return std::nullopt;
}

// 5, a menu's shortcut: Ctrl+letter pressed with the keyboard in the main window runs its
// menu command from whatever control has it (a text box keeps only its editing keys), as the
// menu item does: the window the command opens comes up (unless a message or question came
// instead), Close takes the window in front.
std::optional<Failure> Sequence::checkShortcutRan() {
    const QString command = before_.shortcutCommand;
    if (last_.kind != StepKind::Shortcut || command.isEmpty()) return std::nullopt;
    if (int(prompter_->prompts.size()) > before_.prompts || prompter_->beeps > before_.beeps) return std::nullopt;
    static const QHash<QString, QString> opens = {
        {"mnuNewJob", "frmJobHeader"},
        {"mnuEditJob", "frmjobsearchdialog"},
        {"mnuDeleteJob", "frmjobsearchdialog"},
        {"mnuConvert", "frmConvertSteel"},
        {"mnuContractors", "frmEngContMaster"},
        {"mnuEngineers", "frmEngContMaster"},
        {"mnuSetup", "frmUserInput"},
        {"mnuHelpSub", "help"},
        {"mnuAboutSub", "frmAbout"},
    };
    const QString front = activeName();
    bool ran = true;
    QString expected;
    if (command == QLatin1String("mnuClose")) {
        expected = before_.frontChild.isEmpty() ? QString() : before_.frontChild + QStringLiteral(" closed");
        for (const auto& [name, body] : before_.loaded)
            if (name == before_.frontChild && body)
                for (Form* f : Forms::loadedForms()) ran = ran && !(f->isLoaded() && f->body() == body.data());
    } else if (opens.contains(command)) {
        expected = opens.value(command);
        ran = expected == QLatin1String("help") ? ownWindowsShown().contains(expected) : front == expected;
        if (expected == QLatin1String("frmAbout")) ran = loadedForm(expected) != nullptr;
    }
    if (ran || expected.isEmpty()) return std::nullopt;
    return Failure{5, QStringLiteral("a menu's shortcut ran nothing"),
                   QStringLiteral("%1 pressed with the keyboard in %2 (%3): %4 should have come up; in front %5")
                       .arg(last_.value, before_.active.isEmpty() ? QStringLiteral("the main window") : before_.active,
                            command, expected, front.isEmpty() ? QStringLiteral("none") : front)};
}

// Whether the text is anywhere in the user file (a value stored is the user's to have,
// whatever its row).
bool Sequence::onFile(const QString& text) const {
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    bool ok = false;
    const double number = text.toDouble(&ok);
    for (const QSqlRecord& t : cn.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString table = t.value(0).toString();
        if (table.startsWith(QLatin1String("sqlite_"))) continue;
        for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                if (v.typeId() == QMetaType::QString && v.toString().contains(text)) return true;
                if (ok &&
                    (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                     v.typeId() == QMetaType::LongLong) &&
                    std::fabs(v.toDouble() - number) < 1e-9)
                    return true;
            }
    }
    return false;
}

// 3, what was typed: a value stays in its box until the user types over it or acts on its
// window (or on a dialog, which writes into the window it serves); when its window goes, the
// value is on file, or the step was the user's own Cancel, close, Previous or Next of that
// window (or of the window its dialog serves), a deletion, or a question was asked first.
std::optional<Failure> Sequence::checkTypedKept() {
    const Step& s = last_;
    // A question (not a message with OK alone) asked during the step.
    bool asked = false;
    for (qsizetype i = before_.prompts; i < prompter_->prompts.size(); ++i)
        asked = asked || prompter_->prompts.at(i).buttons != platform::MsgButtons::OK;
    auto loadedBody = [](QWidget* body) {
        for (Form* f : Forms::loadedForms())
            if (f->isLoaded() && f->body() == body) return f;
        return static_cast<Form*>(nullptr);
    };
    auto boxIn = [](QWidget* body, const QString& name) -> QWidget* {
        for (QWidget* w : body->findChildren<QWidget*>(name))
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
        return nullptr;
    };
    // The user's own act on the window: a step in it, or File > Close with it in front (from
    // the menu, the toolbar or the menu's shortcut key; a click on the main window's menu or
    // toolbar closes the child window in front there, even while a window of its own, as the
    // help, was the active one). Exit is the program's end, not an act on any one window:
    // what it drops of a tank's or a job's typed input goes only after a question about it;
    // the figures of a calculator or a dialog (an estimator opened from the menu, a metric
    // entry), which belong to no job until their OK, go with the program.
    auto actedOn = [&](const QString& window) {
        if (s.window == window) return true;
        const bool command = s.kind == StepKind::Menu || s.kind == StepKind::Toolbar;
        // (A menu's shortcut is its command.)
        const QString shortcut = s.kind == StepKind::Shortcut ? before_.shortcutCommand : QString();
        const bool exit = (command && (s.control == QLatin1String("mnuExit") || s.control == QLatin1String("Exit"))) ||
                          shortcut == QLatin1String("mnuExit");
        if (exit && kDialogs.contains(window) && window != QLatin1String("frmUnitTagData")) return true;
        if (shortcut == QLatin1String("mnuClose") && before_.active == window) return true;
        return command && (s.control == QLatin1String("mnuClose") || s.control == QLatin1String("Close")) &&
               (before_.active == window || before_.frontChild == window);
    };
    // The question that let a value go is about its job: seen with the window typed into (or
    // the one its dialog serves) or another of that job, or naming the job or tank.
    auto askedAbout = [&](const Typed& t) {
        bool about = false;
        for (const Asked& a : asked_) {
            if (!a.question) continue;
            about = about || (a.front && (a.front == t.typedInAt || a.front == t.openingAt));
            about = about || (!t.owner.job.isEmpty() && folded(a.job) == folded(t.owner.job));
            about = about || (!t.owner.job.isEmpty() && a.text.contains(t.owner.job));
            about = about || (!t.owner.tank.isEmpty() && a.text.contains(t.owner.tank));
        }
        return about;
    };
    for (Typed& t : typed_) {
        // The search's criteria are no work of the user's: Tasks > New and a deletion window's
        // Search close it without a word.
        // An edit of the tank specification's text is for the clipboard only: the text is its
        // tank's, and another tank or model asking for the window shows that one's.
        if (!t.live || t.window == QLatin1String("frmjobsearchdialog") ||
            (t.window == QLatin1String("frmResultSpecs") && t.box == QLatin1String("txtSpecBox")))
            continue;
        Form* form = t.typedIn ? loadedBody(t.typedIn) : nullptr;
        if (t.step == steps_) {
            // What the box shows once its own checks ran is what the user left there.
            QWidget* box = form ? boxIn(t.typedIn, t.box) : nullptr;
            t.shown = box ? textOf(box) : t.text;
            if (!form) t.live = false;
            continue;
        }
        if (form) {
            QWidget* box = boxIn(t.typedIn, t.box);
            if (!box || textOf(box) == t.shown) continue;
            const bool byUser =
                actedOn(t.window) || kDialogs.contains(s.window) || s.window.startsWith(QLatin1String("frmMetric"));
            const QString now = textOf(box);
            t.shown = now;
            if (byUser) continue;
            // Changed at a question about it (its "Save?" answered): the answer settled it, stored or
            // dropped; what the box shows next is no longer what the user typed.
            if (asked && askedAbout(t)) t.live = false;
            if (asked) continue;
            return Failure{
                3, QStringLiteral("typed input written over"),
                QStringLiteral("\"%1\" typed into %2 (step %3) now reads \"%4\" after a step in another window")
                    .arg(t.text, t.where)
                    .arg(t.step)
                    .arg(now)};
        }
        // Its window went in this step.
        t.live = false;
        // The user's own step on the window (in it, or Close or Exit) lets its input go.
        if (actedOn(t.window)) continue;
        // A job header without a job ID holds no job to save into: it goes without a question.
        if (t.window == QLatin1String("frmJobHeader") && before_.headerId && before_.headerId->isEmpty()) continue;
        bool servedGone = false;
        // (The unit tags are a window of their tank: they stay when the window that brought
        // them up goes, and what was typed there goes with no opening but their own.)
        if (kDialogs.contains(t.window) && t.window != QLatin1String("frmUnitTagData")) {
            QWidget* servedBody = before_.served.value(t.typedInAt);
            // (A dialog brought up for no window goes only by a step of the user on it.)
            servedGone = servedBody ? !loadedBody(servedBody) : !before_.servesNone.contains(t.typedInAt);
            for (const auto& [name, body] : before_.loaded)
                if (body == servedBody && actedOn(name)) servedGone = true;
            // A metric entry asked for by another window opens afresh for it: what was typed for
            // the one before goes with that opening. (The unit tags asked for by another tank
            // ask first.)
            static const QStringList afresh = {"frmMetric", "frmMetricCalc"};
            const Form* again = loadedForm(t.window);
            if (again && again->body() != t.typedInAt && afresh.contains(t.window)) servedGone = true;
        }
        if (servedGone || onFile(t.shown.isEmpty() ? t.text : t.shown) || onFile(t.text)) continue;
        if (asked) {
            if (askedAbout(t)) continue;
            return Failure{3, QStringLiteral("typed input dropped at a question about another"),
                           QStringLiteral("\"%1\" typed into %2 (step %3) went with its window at step %4; it is "
                                          "not on file and no question asked was about its window or job")
                               .arg(t.text, t.where)
                               .arg(t.step)
                               .arg(steps_)};
        }
        return Failure{3, QStringLiteral("typed input dropped without a question"),
                       QStringLiteral("\"%1\" typed into %2 (step %3) went with its window at step %4; it is not on "
                                      "file and nothing was asked")
                           .arg(t.text, t.where)
                           .arg(t.step)
                           .arg(steps_)};
    }
    return std::nullopt;
}

// 6: after every step that wrote, the user file is sound, and every job on file has a
// tank, unless the user deleted its tanks or it is being made (a window of it open).
std::optional<Failure> Sequence::checkFileSound() {
    const QString stamp = userFileStamp(fx_->userDb());
    for (auto it = tanksByJob_.cbegin(); it != tanksByJob_.cend(); ++it) hadTanks_.insert(folded(it.key()));
    // A header the user chose to save at "Save?" is a job of their own making.
    for (const QString& line : prompter_->log())
        if (line.contains(QLatin1String("(Save?): Yes"))) savedByUser_.unite(appeared_);
    if (stamp == fileStamp_) return std::nullopt;
    fileStamp_ = stamp;
    if (const auto damaged = finish()) return damaged;
    const QSet<QString> shown = jobsShown();
    for (auto it = jobs_.cbegin(); it != jobs_.cend(); ++it) {
        // (The glycol package window, closed before its first save, leaves its new job's header:
        // it undoes nothing. A job opened for editing through the search is one of the user's
        // jobs on file: no Cancel of another task removes it.)
        if (!it->present || hadTanks_.contains(it.key()) || shown.contains(it.key()) ||
            savedByUser_.contains(it.key()) || packageJobs_.contains(it.key()) || editedJobs_.contains(it.key()))
            continue;
        bool hasTank = false;
        for (auto t = tanksByJob_.cbegin(); t != tanksByJob_.cend() && !hasTank; ++t)
            hasTank = folded(t.key()) == it.key() && !t->isEmpty();
        if (!hasTank)
            return Failure{6, QStringLiteral("a job without tanks"),
                           QStringLiteral("job %1 is on file without a tank, no window of it is open and the user "
                                          "deleted none of its tanks")
                               .arg(it->id)};
    }
    return std::nullopt;
}

// 3, on file: a value typed and stored stays on file until the user deletes its job or tank
// or types another value for that job (that tank) into the same box (or one of its dialogs).
std::optional<Failure> Sequence::checkStoredKept() {
    const QString stamp = userFileStamp(fx_->userDb());
    if (stamp == storedStamp_ || typed_.empty()) return std::nullopt;
    storedStamp_ = stamp;
    QStringList texts;
    QList<double> numbers;
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    for (const QSqlRecord& t : cn.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString table = t.value(0).toString();
        if (table.startsWith(QLatin1String("sqlite_"))) continue;
        for (const QSqlRecord& r : cn.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                if (v.typeId() == QMetaType::QString)
                    texts << v.toString();
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                         v.typeId() == QMetaType::LongLong)
                    numbers << v.toDouble();
            }
    }
    auto present = [&](const Typed& t) {
        if (t.numeric)
            return std::any_of(numbers.cbegin(), numbers.cend(),
                               [&](double n) { return std::fabs(n - t.number) < 1e-9; }) ||
                   texts.contains(t.text);
        return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& s) { return s.contains(t.text); });
    };
    auto lifeOf = [](const QHash<QString, Life>& lives, const QString& id) {
        const Life l = lives.value(folded(id));
        return l.present ? l.life : 0;
    };
    for (Typed& t : typed_) {
        if (!t.followed || t.owner.job.isEmpty() || t.owner.kind == Identity::NewTank) continue;
        if (t.window == QLatin1String("frmResultSpecs") || t.window == QLatin1String("frmjobsearchdialog")) continue;
        const int jobLife = lifeOf(jobs_, t.owner.job);
        const int tankLife = t.owner.kind == Identity::Tank ? lifeOf(tanks_, t.owner.tank) : 0;
        if (present(t)) {
            if (!t.stored) t.storedStep = steps_;
            t.stored = true;
            t.jobLife = jobLife;
            t.tankLife = tankLife;
            continue;
        }
        if (!t.stored) continue;
        t.stored = false;
        // Its job or tank deleted (or gone and made anew) since.
        if (jobLife != t.jobLife || tankLife != t.tankLife) continue;
        // Another value typed since for that job into the same box, or into a dialog of it.
        const bool replaced = std::any_of(typed_.cbegin(), typed_.cend(), [&](const Typed& o) {
            if (o.step <= t.step || folded(o.owner.job) != folded(t.owner.job)) return false;
            if (t.owner.kind == Identity::Tank && folded(o.owner.tank) != folded(t.owner.tank)) return false;
            // (The dialogs that write into the window they serve; the unit tags write their own.)
            const bool writesInto = kDialogs.contains(o.window) && o.window != QLatin1String("frmUnitTagData") &&
                                    o.window != QLatin1String("frmResultSpecs");
            // (A stored tank entered again under another application takes that one's entries.)
            static const QStringList applications = {"frmJobConditions", "frmJobConditionsZQT", "frmGMPSelect",
                                                     "frmConvertSteel"};
            const bool reentered = t.owner.kind == Identity::Tank && o.window != t.window &&
                                   applications.contains(o.window) && applications.contains(t.window);
            return (o.window == t.window && o.box == t.box) || writesInto || reentered;
        });
        if (replaced) continue;
        // Its tank entered again since under an application whose input has no such box (the
        // hydropneumatic conditions have no temperatures).
        const bool reentered = t.owner.kind == Identity::Tank && kEntryWindows.contains(t.window) &&
                               std::any_of(entryOpenings_.cbegin(), entryOpenings_.cend(), [&](const EntryOpening& e) {
                                   return e.step > t.step && folded(e.tank) == folded(t.owner.tank) &&
                                          (e.window != t.window || !e.boxes.contains(t.box));
                               });
        if (reentered) continue;
        return Failure{3, QStringLiteral("a value on file lost"),
                       QStringLiteral("\"%1\" typed into %2 (step %3) for %4, on file since step %5, is no longer on "
                                      "file at step %6; the user deleted nothing of it and typed nothing over it")
                           .arg(t.text, t.where)
                           .arg(t.step)
                           .arg(t.owner.kind == Identity::Tank ? t.owner.tank : QStringLiteral("job ") + t.owner.job)
                           .arg(t.storedStep)
                           .arg(steps_)};
    }
    return std::nullopt;
}

// ---- the setup, the representative and the name lists ----------------------------------------

bool Sequence::outsideOffered() const {
    return loadedForm(QStringLiteral("frmUserInput")) && !loadedForm(QStringLiteral("frmValidateRep")) &&
           !loadedForm(QStringLiteral("frmResultSpecs"));
}

QString Sequence::zipOnFile() const {
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    const auto row = cn.first(QStringLiteral("SELECT PostalCode FROM tblUser ORDER BY rowid LIMIT 1"));
    return row ? row->value(0).toString() : QString();
}

// Which list the name list window shows, from the user's steps: the one the last
// Contractors or Engineers command asked for, unless the user's Cancel to the question
// about the name typed kept the list on show. And each name typed, with that list.
void Sequence::noteSetupAndNames(const Step& step) {
    for (auto it = zipBeforeOutside_.begin(); it != zipBeforeOutside_.end();) {
        bool alive = false;
        for (Form* f : Forms::loadedForms()) alive = alive || (f->isLoaded() && f->body() == it.key());
        it = alive ? std::next(it) : zipBeforeOutside_.erase(it);
    }
    // The setup's Save reads the ZIP code on file again (unless a message refused it).
    if (step.kind == StepKind::Press && step.window == QLatin1String("frmUserInput") &&
        step.control == QLatin1String("bttnSave") && prompter_->prompts.size() == before_.prompts)
        if (Form* f = loadedForm(step.window)) zipBeforeOutside_.remove(f->body());
    // So does Change Rep Info, once an earlier confirmation window has gone, right before it
    // asks "Save?" about this window, whose Cancel keeps it open showing what it read. (A name
    // refused as the keyboard left its box stops the command before it reads anything.)
    if (step.kind == StepKind::Press && step.window == QLatin1String("frmUserInput") &&
        step.control == QLatin1String("bttnChange")) {
        QWidget* confirmationBefore = nullptr;
        for (const auto& [name, body] : before_.loaded)
            if (name == QLatin1String("frmValidateRep")) confirmationBefore = body.data();
        const Form* confirmation = loadedForm(QStringLiteral("frmValidateRep"));
        const bool confirmationStayed = confirmationBefore && confirmation && confirmation->body() == confirmationBefore;
        bool askedSave = false;
        for (const QString& line : prompter_->log())
            askedSave = askedSave || line.contains(QLatin1String("(Save?): "));
        if (Form* f = loadedForm(step.window); f && askedSave && !confirmationStayed)
            zipBeforeOutside_.remove(f->body());
    }

    QString command;
    if (step.kind == StepKind::Menu || step.kind == StepKind::Toolbar) command = step.control;
    if (step.kind == StepKind::Shortcut)
        for (QAction* a : menuCommands())
            if (a->shortcut().toString(QKeySequence::PortableText) == step.value) command = a->objectName();
    QString asked;
    if (command == QLatin1String("mnuContractors") || command == QLatin1String("Contractors"))
        asked = QStringLiteral("Contractors");
    if (command == QLatin1String("mnuEngineers") || command == QLatin1String("Engineers"))
        asked = QStringLiteral("Engineers");
    Form* list = loadedForm(QStringLiteral("frmEngContMaster"));
    bool wasOpen = false;
    for (const auto& [name, body] : before_.loaded) wasOpen = wasOpen || (list && body == list->body());
    bool cancelled = false;
    for (const QString& line : prompter_->log())
        cancelled =
            cancelled || (line.startsWith(QLatin1String("asked ")) && line.endsWith(QLatin1String("(Save?): Cancel")));
    if (!list)
        nameList_.clear();
    else if (!asked.isEmpty() && step.kind == StepKind::Shortcut)
        nameList_.clear();  // (a box may have taken the keys: whether it ran is not known)
    else if (!asked.isEmpty() && !(wasOpen && cancelled))
        nameList_ = asked;
    else if (!wasOpen)
        nameList_.clear();
    if (list && !nameList_.isEmpty() && step.kind == StepKind::Type && step.window == list->objectName() &&
        step.control == QLatin1String("txtInput"))
        if (auto* box = list->findChild<QLineEdit*>(QStringLiteral("txtInput")); box && !box->text().isEmpty())
            namesTyped_.push_back({box->text(), nameList_, QPointer<QWidget>(list->body()), steps_});
}

// 3: the ZIP code on file changes only where a representative is stored (the confirmation
// window, or another copy of the program): the setup shows it and never types it. A name
// typed for one list is never stored in the other, nor shown as the entry of the other.
// 3: a command the user stopped by Cancel to its question leaves the task in progress.
std::optional<Failure> Sequence::checkSetupAndNames() {
    const QString zip = zipOnFile();
    bool confirmationOpen = false;
    for (const auto& [name, body] : before_.loaded)
        confirmationOpen = confirmationOpen || name == QLatin1String("frmValidateRep");
    if (zip != zipOnFile_ && last_.kind != StepKind::Outside && !confirmationOpen)
        return Failure{3, QStringLiteral("a setting on file written back"),
                       QStringLiteral("the ZIP code on file went from \"%1\" to \"%2\" at step %3, with no "
                                      "representative window open to store one")
                           .arg(zipOnFile_, zip)
                           .arg(steps_)};
    zipOnFile_ = zip;

    Form* list = loadedForm(QStringLiteral("frmEngContMaster"));
    auto* box = list ? list->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
    // Only the last name typed into an opening is what its box holds.
    QHash<QWidget*, size_t> last;
    for (size_t i = 0; i < namesTyped_.size(); ++i)
        if (namesTyped_[i].body) last.insert(namesTyped_[i].body.data(), i);
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    for (size_t i = 0; i < namesTyped_.size(); ++i) {
        NameTyped& n = namesTyped_[i];
        const bool shown =
            n.inBox && box && n.body == list->body() && last.value(list->body()) == i && box->text() == n.text;
        if (!shown) n.inBox = false;
        if (shown && !nameList_.isEmpty() && nameList_ != n.list)
            return Failure{3, QStringLiteral("a name typed for one list shown in the other"),
                           QStringLiteral("\"%1\" typed for the %2 (step %3) is still the entry of frmEngContMaster "
                                          "after the user asked for the %4")
                               .arg(n.text, n.list)
                               .arg(n.step)
                               .arg(nameList_)};
        // A name of the walker's own (no other box offers it) stored in the other list.
        if (!n.text.startsWith(QLatin1String("Kessler "))) continue;
        const QString other =
            n.list == QLatin1String("Contractors") ? QStringLiteral("tblEngineer") : QStringLiteral("tblContractor");
        const bool typedForOther = std::any_of(namesTyped_.cbegin(), namesTyped_.cend(), [&](const NameTyped& o) {
            return o.text == n.text && o.list != n.list;
        });
        if (!typedForOther && cn.first(QStringLiteral("SELECT 1 FROM %1 WHERE fldName = ?").arg(other), {n.text}))
            return Failure{3, QStringLiteral("a name stored in the other list"),
                           QStringLiteral("\"%1\" typed for the %2 (step %3) is in %4")
                               .arg(n.text, n.list)
                               .arg(n.step)
                               .arg(other)};
    }

    // The Cancel that stopped a command.
    const Step& s = last_;
    const bool command = s.kind == StepKind::Menu || s.kind == StepKind::Toolbar || s.kind == StepKind::Shortcut;
    bool cancelled = false;
    for (const QString& line : prompter_->log())
        cancelled =
            cancelled || (line.startsWith(QLatin1String("asked ")) && line.endsWith(QLatin1String("(Save?): Cancel")));
    if (command && cancelled && contextBefore_) {
        const TaskContext c = TaskContext::read();
        const QStringList now{c.mode ? c.mode->text() : QStringLiteral("(none)"),
                              c.jobId.value_or(QStringLiteral("(none)")), c.tankId.value_or(QStringLiteral("(none)")),
                              c.tankClass.value_or(QStringLiteral("(none)"))};
        if (now != *contextBefore_)
            return Failure{3, QStringLiteral("the task in progress written over by a stopped command"),
                           QStringLiteral("%1 stopped by Cancel to \"Save?\" left the task context %2; it was %3")
                               .arg(goalText(s), now.join(QLatin1Char('|')), contextBefore_->join(QLatin1Char('|')))};
    }
    return std::nullopt;
}

void Sequence::noteEntryOpenings() {
    for (Form* f : Forms::loadedForms()) {
        if (!f->isLoaded() || !kEntryWindows.contains(f->objectName())) continue;
        bool before = false;
        for (const auto& [name, body] : before_.loaded) before = before || body == f->body();
        const Identity id = identityOf(f);
        if (before || id.kind != Identity::Tank) continue;
        EntryOpening e{id.tank, f->objectName(), {}, steps_};
        for (QLineEdit* box : f->body()->findChildren<QLineEdit*>())
            if (!box->isHidden() && named(box)) e.boxes.insert(nameOf(box));
        entryOpenings_.push_back(e);
    }
}

// 6: the user file is sound.
std::optional<Failure> Sequence::finish() {
    platform::Connection cn(platform::DbDescription{fx_->userDb(), true, {}});
    const QString verdict = cn.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (verdict != QLatin1String("ok"))
        return Failure{6, QStringLiteral("the user file damaged"), QStringLiteral("integrity_check: ") + verdict};
    return std::nullopt;
}

}  // namespace walker
