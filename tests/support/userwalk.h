#pragma once
// Drives the windows as a user does, for the tests that walk a whole road: finds a control
// by its name in a loaded window, clicks it, types into it with the keyboard (leaving it
// with Tab so its leave check runs), presses Enter on it, and picks the main window's menu
// commands and toolbar buttons, a window's own toolbar buttons and the rows of its lists.
// Each step returns false, with a warning naming the window
// and control, when the control is missing, hidden or disabled: wrap it in QVERIFY.
// The keyboard-only steps (keys, press a key, Tab) go wherever the focus is, as a user's
// keys do (systemKey and systemKeys to the focused window, as the window system delivers
// them, the menus' shortcuts matched on the way), and activeWindow() / focused() tell where
// the user's hands are after each step.
#include "platform/ui/form.h"
#include "shell/ui/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace walk {

// The loaded window of that class name (fails when it is not loaded).
inline platform::Form* window(const QString& className) {
    platform::Form* f = platform::Forms::find(className);
    if (!f || !f->isLoaded()) {
        qWarning("%s", qPrintable(className + QStringLiteral(" is not open")));
        return nullptr;
    }
    return f;
}

inline bool isOpen(const QString& className) {
    platform::Form* f = platform::Forms::find(className);
    return f && f->isLoaded();
}

// A control of a loaded window that a user can reach: visible and enabled.
template <class T = QWidget>
T* control(const QString& className, const QString& controlName) {
    platform::Form* f = window(className);
    T* c = f ? f->findChild<T*>(controlName) : nullptr;
    const QString where = className + QLatin1Char('.') + controlName;
    if (!c) {
        qWarning("%s", qPrintable(where + QStringLiteral(" is not there")));
        return nullptr;
    }
    if (!c->isVisible() || !c->isEnabled()) {
        qWarning("%s", qPrintable(where + QStringLiteral(" cannot be reached")));
        return nullptr;
    }
    return c;
}

inline void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

inline bool click(const QString& className, const QString& controlName) {
    auto* b = control<QAbstractButton>(className, controlName);
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
    settle();
    return true;
}

// Focuses the button and presses Enter on it.
inline bool enter(const QString& className, const QString& controlName) {
    auto* w = control<QWidget>(className, controlName);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Return);
    settle();
    return true;
}

// Focuses the box, selects what it holds, types the text and leaves it with Tab.
inline bool type(const QString& className, const QString& controlName, const QString& text) {
    auto* w = control<QWidget>(className, controlName);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    settle();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        QTest::keyClicks(w, text);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : w, Qt::Key_Tab);
    settle();
    return true;
}

// Picks an entry of a drop-down list by its text, as a click on the list would.
inline bool choose(const QString& className, const QString& controlName, const QString& entry) {
    auto* c = control<QComboBox>(className, controlName);
    if (!c) return false;
    const int i = c->findText(entry);
    if (i < 0) {
        qWarning("%s", qPrintable(className + QLatin1Char('.') + controlName + QStringLiteral(" has no ") + entry));
        return false;
    }
    c->setFocus(Qt::OtherFocusReason);
    c->setCurrentIndex(i);
    emit c->activated(i);
    settle();
    return true;
}

// A command of the main window's menus (by its name, e.g. "mnuNew") or toolbar (by its key).
inline bool menu(const QString& name) {
    QAction* a = BrontavikMain::instance() ? BrontavikMain::instance()->menuAction(name) : nullptr;
    if (!a || !a->isEnabled()) {
        qWarning("%s", qPrintable(QStringLiteral("menu command ") + name + QStringLiteral(" cannot be chosen")));
        return false;
    }
    a->trigger();
    settle();
    return true;
}

inline bool toolbar(const QString& key) {
    QAction* a = BrontavikMain::instance() ? BrontavikMain::instance()->toolbarAction(key) : nullptr;
    if (!a || !a->isEnabled()) {
        qWarning("%s", qPrintable(QStringLiteral("toolbar button ") + key + QStringLiteral(" cannot be pressed")));
        return false;
    }
    a->trigger();
    settle();
    return true;
}

// Clicks the button of a command on a window's own toolbar (by the command's name, e.g.
// "bttnFind").
inline bool press(const QString& className, const QString& actionName) {
    platform::Form* f = window(className);
    QAction* a = f ? f->findChild<QAction*>(actionName) : nullptr;
    const QString where = className + QLatin1Char('.') + actionName;
    if (!a || !a->isVisible() || !a->isEnabled()) {
        qWarning("%s", qPrintable(where + QStringLiteral(" cannot be pressed")));
        return false;
    }
    QWidget* button = nullptr;
    for (QObject* o : a->associatedObjects())
        if (auto* bar = qobject_cast<QToolBar*>(o); bar && bar->window() == f->window())
            if (QWidget* b = bar->widgetForAction(a); b && b->isVisible()) button = b;
    if (button)
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    else
        a->trigger();  // behind the toolbar's overflow button
    settle();
    return true;
}

// The row of a list whose first column shows that text, or nullptr (with a warning).
inline QTreeWidgetItem* row(const QString& className, const QString& listName, const QString& text) {
    auto* lv = control<QTreeWidget>(className, listName);
    if (!lv) return nullptr;
    const QList<QTreeWidgetItem*> found = lv->findItems(text, Qt::MatchExactly, 0);
    if (found.isEmpty()) {
        qWarning("%s", qPrintable(className + QLatin1Char('.') + listName + QStringLiteral(" has no row ") + text));
        return nullptr;
    }
    return found.front();
}

// Clicks that row on its text (twice with doubleClick, as a double-click).
inline bool pick(const QString& className, const QString& listName, const QString& text, bool doubleClick = false) {
    QTreeWidgetItem* item = row(className, listName, text);
    if (!item) return false;
    QTreeWidget* lv = item->treeWidget();
    lv->setFocus(Qt::OtherFocusReason);
    lv->scrollToItem(item);
    const QRect r = lv->visualItemRect(item);
    const int x = lv->header()->sectionViewportPosition(0) + lv->columnWidth(0) * 3 / 4;
    const QPoint at(x, r.center().y());
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, at);
    if (doubleClick) QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, at);
    settle();
    return true;
}

// Picks that row and ticks or clears its check box with the space bar.
inline bool tick(const QString& className, const QString& listName, const QString& text) {
    if (!pick(className, listName, text)) return false;
    QTreeWidget* lv = row(className, listName, text)->treeWidget();
    QTest::keyClick(lv, Qt::Key_Space);
    settle();
    return true;
}

// A column (the first unless told) of every row of a list, top to bottom.
inline QStringList rows(const QString& className, const QString& listName, int column = 0) {
    QStringList out;
    platform::Form* f = window(className);
    auto* lv = f ? f->findChild<QTreeWidget*>(listName) : nullptr;
    if (!lv) return out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(column);
    return out;
}

// Brings a loaded child window to the front, as a click on its frame does.
inline bool activate(const QString& className) {
    platform::Form* f = window(className);
    if (!f) return false;
    if (QMdiSubWindow* sub = f->subWindow(); sub && platform::Forms::mdiArea())
        platform::Forms::mdiArea()->setActiveSubWindow(sub);
    else
        f->activateWindow();
    settle();
    return true;
}

// Clicks a row of a list (a tree widget), counted from 0.
inline bool pick(const QString& className, const QString& listName, int row) {
    auto* list = control<QTreeWidget>(className, listName);
    if (!list) return false;
    QTreeWidgetItem* item = list->topLevelItem(row);
    if (!item) {
        qWarning("%s", qPrintable(className + QLatin1Char('.') + listName + QStringLiteral(" has no row %1").arg(row)));
        return false;
    }
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
    settle();
    return true;
}

// ---- where the user is -----------------------------------------------------------------

// The class name of the active child window: the one the window runtime counts as active,
// when the MDI area shows the same one in front; "" when none is; otherwise both names, so
// a check fails and tells. A modal box, or a window of its own (help, browser) that the
// system made active over the main window, counts first.
inline QString activeWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return QStringLiteral("<modal ") + modal->windowTitle() + QLatin1Char('>');
    if (QWidget* top = QApplication::activeWindow(); top && top != BrontavikMain::instance())
        return top->objectName().isEmpty() ? top->windowTitle() : top->objectName();
    platform::Form* form = platform::Forms::activeForm();
    const QString name = form ? form->objectName() : QString();
    QMdiArea* area = platform::Forms::mdiArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    auto* shown = sub ? qobject_cast<platform::Form*>(sub->widget()) : nullptr;
    const QString inFront = shown ? shown->objectName() : QString();
    if (inFront == name) return name;
    return name + QStringLiteral(" (in front: ") + inFront + QLatin1Char(')');
}

// The control with the keyboard focus as "window.control" (the window's class name and the
// control's name; a part without a name of its own, such as a list's viewport or a combo's
// box, counts as its named control). "" when nothing has the focus; a control outside every
// child window is named by its top-level window.
inline QString focused() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return {};
    platform::Form* form = nullptr;
    for (QWidget* p = w; p && !form; p = p->parentWidget()) form = qobject_cast<platform::Form*>(p);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) form = qobject_cast<platform::Form*>(sub->widget());
    QWidget* named = w;
    while (named && named != form && (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))))
        named = named->parentWidget();
    const QString control = named && named != form ? named->objectName() : QStringLiteral("<window>");
    if (!form) return QStringLiteral("<outside> ") + (w->window() ? w->window()->objectName() : QString()) +
                      QLatin1Char('.') + control;
    return form->objectName() + QLatin1Char('.') + control;
}

// Where keys go now, as the system sends them: the focused control; with no window active
// (a dialog just closed, no window manager), the control the main window last focused.
inline QWidget* keyTarget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    QWidget* top = QApplication::activeWindow() ? QApplication::activeWindow() : BrontavikMain::instance();
    if (top && top->focusWidget()) return top->focusWidget();
    return top;
}

// One key (with modifiers) pressed wherever the focus is.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(keyTarget(), k, modifiers);
    settle();
}

// Text typed wherever the focus is, without moving it first.
inline void keys(const QString& text) {
    for (const QChar c : text) QTest::keyClick(keyTarget(), c.toLatin1());
    settle();
}

// One key as the window system delivers it: to the window that has the keyboard focus, the
// menus' shortcuts matched on its way.
inline void systemKey(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QWindow* target = QGuiApplication::focusWindow();
    if (!target) target = BrontavikMain::instance()->windowHandle();
    QTest::keyClick(target, k, modifiers);
    settle();
}

// Text typed as the window system delivers it.
inline void systemKeys(const char* text) {
    for (const char* c = text; *c; ++c) {
        QWindow* target = QGuiApplication::focusWindow();
        QTest::keyClick(target ? target : BrontavikMain::instance()->windowHandle(), *c);
    }
    settle();
}

inline void tab() { key(Qt::Key_Tab); }
inline void backtab() { key(Qt::Key_Backtab, Qt::ShiftModifier); }

}  // namespace walk
