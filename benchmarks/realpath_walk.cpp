// The hands of realpath_bench: loaded into the real program (LD_PRELOAD), it walks the
// user's road from the main window to a submittal sheet's preview with keys and mouse
// clicks given to the windows as the display gives them (Tasks > New, the job header, the
// application, the conditions, the series, the selection, the results, File > Preview),
// and prints where it is on standard output ("walk ..." lines) for the runner, which reads
// the process's memory from outside. It links Qt alone and changes nothing in the program:
// each step waits until its window and control can be reached, as a user looks before
// typing, and the walk fails (exit code 3) with the step's name when one never can.
#include "procstatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// Qt Gui's entry points for input as the platform delivers it (the ones its test library uses).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// The job the road makes; its engineer is on file (the runner's user file has it).
const char* const kJob = "Perf Job";
const char* const kEngineer = "Lindqvist Engineering";

void say(const QByteArray& line) {
    std::fputs(("walk " + line + '\n').constData(), stdout);
    std::fflush(stdout);
}

QWidget* shown(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A control of a shown window that a user can reach: its window has the keyboard.
QWidget* reachable(const QString& window, const QString& control) {
    QWidget* form = shown(window);
    QWidget* c = form ? form->findChild<QWidget*>(control) : nullptr;
    if (!c || !c->isVisible() || !c->isEnabled() || QApplication::activeModalWidget()) return nullptr;
    return c->window()->windowHandle() == QGuiApplication::focusWindow() ? c : nullptr;
}

void fail(const QByteArray& why) {
    say("failed at: " + why);
    std::_Exit(3);
}

void key(int k, Qt::KeyboardModifiers mods = {}, const QString& text = QString()) {
    QWindow* w = QGuiApplication::focusWindow();
    if (!w) return;
    qt_handleKeyEvent(w, QEvent::KeyPress, k, mods, text);
    qt_handleKeyEvent(w, QEvent::KeyRelease, k, mods, text);
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        const QChar up = c.toUpper();
        const int k = up.unicode() < 0x80 ? int(up.unicode()) : int(Qt::Key_unknown);
        key(k, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

int timestamp() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return int(clock.elapsed());
}

void click(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    QWindow* win = top->windowHandle();
    if (!win) return;
    const QPointF local = w->mapTo(top, at), global = w->mapToGlobal(at);
    qt_handleMouseEvent(win, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, timestamp());
    qt_handleMouseEvent(win, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, timestamp());
}

struct Step {
    QByteArray what;
    std::function<bool()> ready;
    std::function<void()> act;
};

class Walk : public QObject {
public:
    Walk() {
        qApp->installEventFilter(this);
        build();
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(10);
        since_.start();
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("pageCanvas")) pagePainted_ = true;
        return false;
    }

private:
    // The next step, once its window can be reached and the last one has had a moment to
    // settle (a window that opens takes the focus after it shows).
    void tick() {
        if (next_ >= steps_.size()) return;
        Step& s = steps_[next_];
        if (since_.elapsed() < 150 || !s.ready()) {
            // A box the road does not expect (a message) or a window that never comes.
            QWidget* modal = QApplication::activeModalWidget();
            if (since_.elapsed() > (modal ? 5000 : 60000)) {
                fail(s.what + (modal ? " (a box is open: " + modal->windowTitle().toUtf8() + ')' : ""));
            }
            return;
        }
        ++next_;
        since_.restart();
        s.act();
        since_.restart();
    }

    void add(const QByteArray& what, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({what, std::move(ready), std::move(act)});
    }

    // Clicks into the box, selects what it holds, types and leaves it with Tab.
    void typeInto(const char* window, const char* box, const QString& text) {
        add(
            QByteArray(window) + '.' + box, [=] { return reachable(window, box) != nullptr; },
            [=] {
                QWidget* b = reachable(window, box);
                click(b, QPoint(qMin(8, b->width() / 2), b->height() / 2));
                key(Qt::Key_A, Qt::ControlModifier);
                typeText(text);
                // What a user sees typed before leaving the box.
                if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); !e || e->text() != text)
                    fail(QByteArray(window) + '.' + box + ": the typed text did not arrive");
                key(Qt::Key_Tab);
            });
    }

    void press(const char* window, const char* button) {
        add(
            QByteArray(window) + '.' + button, [=] { return reachable(window, button) != nullptr; },
            [=] {
                QWidget* b = reachable(window, button);
                click(b, QPoint(qMin(8, b->width() / 2), b->height() / 2));
            });
    }

    // A menu of the main window by its letter, then its command by its letter.
    void menu(char title, char command) {
        add(
            QByteArray("menu ") + title,
            [] {
                QWidget* m = shown(QStringLiteral("BrontavikMain"));
                return m && m->windowHandle() == QGuiApplication::focusWindow() && !QApplication::activeModalWidget();
            },
            [=] { key(Qt::Key_A + (title - 'a'), Qt::AltModifier, QString(QLatin1Char(title))); });
        add(
            QByteArray("menu command ") + command, [] { return QApplication::activePopupWidget() != nullptr; },
            [=] { key(Qt::Key_A + (command - 'a'), {}, QString(QLatin1Char(command))); });
    }

    void stage(const QByteArray& name) {
        add(
            "stage " + name, [] { return true; },
            [=] { say("stage " + name + ' ' + QByteArray::number(statusKb("VmHWM:"))); });
    }

    void build() {
        // The main window up, the start-up window gone.
        add(
            "main window",
            [] {
                QWidget* m = shown(QStringLiteral("BrontavikMain"));
                return m && m->isActiveWindow() && !shown(QStringLiteral("frmSplash"));
            },
            [] {});
        stage("mainwindow");
        menu('t', 'n');  // Tasks > Spec a new job
        typeInto("frmJobHeader", "txtJobID", QString::fromLatin1(kJob));
        typeInto("frmJobHeader", "txtEng", QString::fromLatin1(kEngineer));
        press("frmJobHeader", "cmdNext");
        press("frmClassSelect", "cmdEXP");
        typeInto("frmJobConditions", "txtTotSysFluid", QStringLiteral("500"));
        typeInto("frmJobConditions", "txtSOTMin", QStringLiteral("40"));
        typeInto("frmJobConditions", "txtSOTMax", QStringLiteral("180"));
        typeInto("frmJobConditions", "txtSOPMin", QStringLiteral("12"));
        typeInto("frmJobConditions", "txtSOPMax", QStringLiteral("30"));
        press("frmJobConditions", "cmdNext");
        press("frmTankSeries", "OptRME");
        press("frmTankSeries", "cmdNext");
        add(
            "frmtankselection.lvOptions", [] { return reachable("frmtankselection", "lvOptions") != nullptr; },
            [] {
                auto* list = qobject_cast<QTreeWidget*>(reachable("frmtankselection", "lvOptions"));
                if (!list || !list->topLevelItem(0)) return;
                const QRect r = list->visualItemRect(list->topLevelItem(0));
                click(list->viewport(), QPoint(r.left() + 4, r.center().y()));
            });
        press("frmtankselection", "cmdNext");
        add(
            "results", [] { return reachable("frmResults", "txtModelNo") != nullptr; }, [] {});
        stage("results");
        menu('f', 'v');  // File > Preview
        add(
            "page shown", [this] { return pagePainted_ && shown(QStringLiteral("pageCanvas")); }, [] {});
        // The page has been drawn; what follows it (the status line, the cursor) settles.
        add(
            "settled", [this] { return since_.elapsed() > 500; },
            [] { say("shown " + QByteArray::number(statusKb("VmHWM:"))); });
        // The runner has read the memory; File > Exit, as the user ends.
        add(
            "exit", [this] { return since_.elapsed() > 300; }, [] {});
        menu('f', 'x');
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    QTimer timer_;
    QElapsedTimer since_;
    bool pagePainted_ = false;
};

// Once the program's event loop runs; the programs it starts walk nothing.
void startWalk() {
    ::unsetenv("LD_PRELOAD");
    QTimer::singleShot(0, [] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) new Walk;
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startWalk)
