#pragma once
// Two roads of the keyboard, walked alike by the offscreen tests and by the test on a real
// X11 display (whose key bindings and window manager decide more): the menus' shortcuts
// pressed in each kind of control, and help opened from the menus and closed again. Keys
// go in as the window system delivers them. Each road returns what went wrong, "" when
// nothing did, so that a copy of a test program running as the program on another display
// can tell it too.
#include "acceptance/newtankwalk.h"
#include "support/fixture.h"
#include "support/userwalk.h"

#include "shell/ui/help.h"

#include <QComboBox>
#include <QKeyCombination>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace keyboardwalk {

// ---- the menus' shortcuts ---------------------------------------------------------------

// A control of each kind the keyboard can be in, and the window it is reached in.
struct ShortcutPlace {
    const char* name;
    std::function<bool()> reach;
    const char* window;
    const char* control;
    bool textBox;  // it takes the editing keys itself
};

inline QList<ShortcutPlace> shortcutPlaces() {
    const auto header = [] { return walk::menu(QStringLiteral("mnuNewJob")); };
    const auto search = [] { return walk::menu(QStringLiteral("mnuEditJob")); };
    const auto conditions = [] {
        return newtank::startJob(QStringLiteral("JOB-K"), QStringLiteral("Eng Adams")) &&
               walk::click(QStringLiteral("frmClassSelect"), QStringLiteral("cmdEXP"));
    };
    return {
        {"one-line box", header, "frmJobHeader", "txtJobID", true},
        {"multi-line box", header, "frmJobHeader", "txtJobInfo", true},
        {"button", header, "frmJobHeader", "cmdCancel", false},
        {"drop-down list", conditions, "frmJobConditions", "cmboFluidType", false},
        {"list box with a line to type in", search, "frmjobsearchdialog", "cmboCriteriaJob", true},
        {"list", search, "frmjobsearchdialog", "lvOptions", false},
    };
}

// The shortcuts of the main window's menus.
struct MenuShortcut {
    Qt::Key key;
    const char* item;
};
inline constexpr MenuShortcut kMenuShortcuts[] = {
    {Qt::Key_M, "mnuClose"},   {Qt::Key_X, "mnuExit"},      {Qt::Key_N, "mnuNewJob"},      {Qt::Key_E, "mnuEditJob"},
    {Qt::Key_B, "mnuConvert"}, {Qt::Key_D, "mnuDeleteJob"}, {Qt::Key_T, "mnuContractors"}, {Qt::Key_G, "mnuEngineers"},
    {Qt::Key_S, "mnuSetup"},   {Qt::Key_H, "mnuHelpSub"},   {Qt::Key_A, "mnuAboutSub"},
};

// The text of a box that takes typing, and what of it is selected.
inline QString boxText(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    return {};
}
inline QString selectedIn(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->selectedText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->textCursor().selectedText();
    return {};
}

// The control reached and the shortcut pressed in it: its menu command runs, except that a
// box that takes typing keeps Ctrl+A (select all) and Ctrl+X (cut) for itself.
inline QString shortcutFault(const ShortcutPlace& p, const MenuShortcut& m) {
    const QString where = QString::fromLatin1(p.window) + QLatin1Char('.') + QLatin1String(p.control);
    if (!p.reach()) return QStringLiteral("not reached");
    QWidget* control = walk::control(QLatin1String(p.window), QLatin1String(p.control));
    if (!control) return where + QStringLiteral(" cannot be reached");
    control->setFocus(Qt::OtherFocusReason);
    walk::settle();
    if (walk::focused() != where) return QStringLiteral("the keyboard is in ") + walk::focused();
    const bool editing = p.textBox && (m.key == Qt::Key_A || m.key == Qt::Key_X);
    if (editing) {
        // Text in the box, selected whole for Cut, not at all for Select All.
        walk::systemKeys("RX1");
        walk::systemKey(m.key == Qt::Key_X ? Qt::Key_Home : Qt::Key_End);
        if (m.key == Qt::Key_X) walk::systemKey(Qt::Key_End, Qt::ShiftModifier);
    }
    const QString text = boxText(control);
    if (editing && !text.endsWith(QLatin1String("RX1"))) return QStringLiteral("typed: ") + text;
    QSignalSpy ran(BrontavikMain::instance()->menuAction(QLatin1String(m.item)), &QAction::triggered);
    walk::systemKey(m.key, Qt::ControlModifier);
    if (!editing) return ran.count() == 1 ? QString() : QStringLiteral("the command did not run");
    if (ran.count() != 0) return QStringLiteral("the command ran");
    if (m.key == Qt::Key_A && selectedIn(control) != text)
        return QStringLiteral("selected \"%1\" of \"%2\"").arg(selectedIn(control), text);
    if (m.key == Qt::Key_X && !boxText(control).isEmpty()) return QStringLiteral("left: ") + boxText(control);
    return {};
}

// ---- help opened from the menus --------------------------------------------------------

// In a new job header with "RX1" typed in the job ID: the keys that take the keyboard to
// the menus, F1, the topic the help opens at, and how the help is closed.
struct HelpRoad {
    const char* name;
    QList<QKeyCombination> keys;
    int topic;
    bool byEscape;  // else closed as by its close box
};

inline QList<HelpRoad> helpRoads() {
    const QList<QKeyCombination> setup{Qt::AltModifier | Qt::Key_M, Qt::Key_Down, Qt::Key_Down};
    return {
        {"Maintain > System Setup, help closed", setup, 203, false},
        {"Maintain > System Setup, Escape in the help", setup, 203, true},
        {"menu bar taken by Alt, help closed", {Qt::Key_Alt}, 300, false},
    };
}

// Once the help closes the keyboard is back in the job ID, and what is typed goes on there.
inline QString helpRoadFault(const HelpRoad& r) {
    const auto waitFor = [](const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); };
    walk::systemKey(Qt::Key_N, Qt::ControlModifier);
    if (!waitFor([] { return walk::focused() == QLatin1String("frmJobHeader.txtJobID"); }))
        return QStringLiteral("the new job header has no keyboard: ") + walk::focused();
    walk::systemKeys("RX1");
    for (const QKeyCombination k : r.keys) walk::systemKey(k.key(), k.keyboardModifiers());
    if (walk::focused().startsWith(QLatin1String("frmJobHeader")))
        return QStringLiteral("the keyboard is not on the menus");
    walk::systemKey(Qt::Key_F1);
    HelpWindow* help = HelpWindow::instance();
    if (!help || !help->isVisible()) return QStringLiteral("no help");
    if (help->currentPage() != helpPageForTopic(r.topic))
        return QStringLiteral("help at %1, not at topic %2").arg(help->currentPage()).arg(r.topic);
    if (!waitFor([help] { return QApplication::activeWindow() == help; }))
        return QStringLiteral("the help has no keyboard");
    if (r.byEscape)
        walk::systemKey(Qt::Key_Escape);
    else
        help->close();
    if (help->isVisible()) return QStringLiteral("the help stays open");
    QWidget* main = BrontavikMain::instance();
    if (!waitFor([main] { return QApplication::activeWindow() == main; }))
        return QStringLiteral("the main window has no keyboard");
    if (!waitFor([] { return walk::focused() == QLatin1String("frmJobHeader.txtJobID"); }))
        return QStringLiteral("the keyboard is in ") + walk::focused();
    walk::systemKey(Qt::Key_Home);
    walk::systemKey(Qt::Key_End);
    walk::systemKeys("2");
    const QString typed = boxText(walk::control(QStringLiteral("frmJobHeader"), QStringLiteral("txtJobID")));
    return typed == QLatin1String("RX12") ? QString() : QStringLiteral("the job ID reads ") + typed;
}

}  // namespace keyboardwalk
