#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/logging.h"
#include "platform/ui/textboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>
#include <map>

namespace platform {
namespace {

struct Registry {
    std::map<std::type_index, Form*> byType;
    QList<Form*> all;
    QList<Form*> loaded;
    QPointer<QMdiArea> area;
    QPointer<Form> active;
    // The child windows in the order they were last active, the latest last.
    QList<QPointer<Form>> history;
    // The control of each window that last had the keyboard.
    QHash<const Form*, QPointer<QWidget>> lastFocus;
    QMetaObject::Connection focusWatch;
    // Watches the focus the system gives when the main window becomes active again.
    QPointer<QObject> activationWatch;
    // The control that focus went to, until the focus change is noted.
    QPointer<QWidget> activationFocus;
    // The control a window that came forward while the main window was not active (under a
    // message box) gets once the main window is active again.
    QPointer<QWidget> activationTarget;
    std::function<void(int)> endHandler;
    std::function<void(const std::exception&, const QString&)> uncaught;
    bool endRequested = false;
    QMetaObject::Connection activation;
};
Registry& reg() {
    static Registry r;
    return r;
}

class LeaveCheck : public QObject {
public:
    LeaveCheck(QObject* box, std::function<bool()> fn) : QObject(box), fn_(std::move(fn)) {
        setObjectName(QStringLiteral("__leaveCheck"));
    }
    bool run() { return fn_ ? fn_() : true; }

private:
    std::function<bool()> fn_;
};

void noteActive(Form* f) {
    QList<QPointer<Form>>& h = reg().history;
    h.removeIf([f](const QPointer<Form>& p) { return !p || p == f; });
    h.append(f);
}

// The control the user was in last in that window, while it can still take the keyboard.
QWidget* rememberedControl(const Form* f) {
    QWidget* w = reg().lastFocus.value(f);
    if (!w || !f->body() || !f->body()->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) return nullptr;
    return w;
}

void onSubWindowActivated(QMdiSubWindow* sw) {
    Form* next = sw ? qobject_cast<Form*>(sw->widget()) : nullptr;
    Form* prev = reg().active;
    if (next == prev) return;
    reg().active = next;
    if (next) noteActive(next);
    if (prev && prev->isLoaded()) prev->fireDeactivate();
    if (next && next->isLoaded()) {
        // The window comes forward with the keyboard where the user left it in that window
        // (or where its Load put it), whatever control the frame picks or its Activate
        // moves it to; a window whose control is gone, hidden or disabled since gives it
        // to its first control.
        QPointer<QWidget> target = reg().lastFocus.value(next);
        next->fireActivate();
        if (!next->isLoaded() || reg().active != next) return;
        if (!target || target != rememberedControl(next)) target = next->firstControl(true);
        if (target && !target->hasFocus()) target->setFocus(Qt::ActiveWindowFocusReason);
        // Under a message box that just closed the focus set here only waits for the main
        // window's activation, and the window's MDI frame may still put its own old choice
        // there before that comes.
        QWidget* main = reg().area ? reg().area->window() : nullptr;
        reg().activationTarget = QApplication::activeWindow() != main ? target : nullptr;
    }
}

Form* formOfWidget(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<Form*>(p)) return f;
    return nullptr;
}

// Only the active window's own moves count: a window coming forward gets a focus of the
// frame's choosing before it is counted active.
void noteFocus(QWidget* now) {
    const bool byActivation = now && now == reg().activationFocus;
    const QPointer<QWidget> wanted = reg().activationTarget;
    reg().activationFocus = nullptr;
    reg().activationTarget = nullptr;
    Form* f = now ? formOfWidget(now) : nullptr;
    if (!f || f != reg().active || !f->body() || !f->body()->isAncestorOf(now)) return;
    // The main window, active again, gives the keyboard to the control focused last anywhere
    // in it: for a window that came forward meanwhile, the one its MDI frame picked (the
    // control it had when the user first left it), not the one the user was in.
    if (byActivation && wanted && wanted != now && f->body()->isAncestorOf(wanted) && wanted->isVisible() &&
        wanted->isEnabled()) {
        wanted->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    reg().lastFocus.insert(f, now);
}

// Tells noteFocus which focus the system gave with the main window's activation.
class ActivationFocusWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            reg().activationFocus = static_cast<QWidget*>(watched);
        return false;
    }
};

// A child window that can come to the front in place of one that closes.
bool canTakeOver(const Form* f, const Form* leaving) {
    return f && f != leaving && f->isLoaded() && f->subWindow() && f->subWindow()->isVisible();
}

// The window that comes to the front when `leaving` closes: the one it came from, else
// the one active before it, else the newest open one.
Form* successorOf(const Form* leaving) {
    if (Form* o = leaving->opener(); canTakeOver(o, leaving)) return o;
    const QList<QPointer<Form>>& h = reg().history;
    for (auto it = h.crbegin(); it != h.crend(); ++it)
        if (canTakeOver(*it, leaving)) return *it;
    const QList<Form*>& loaded = reg().loaded;
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it)
        if (canTakeOver(*it, leaving)) return *it;
    return nullptr;
}

bool takesFocusByTab(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

}  // namespace

Form::Form(const QString& className, QWidget* parent) : QWidget(parent) {
    setObjectName(className);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
}

Form::~Form() = default;

QWidget* Form::frame() const {
    if (subWindow_) return subWindow_;
    return const_cast<Form*>(this);
}

void Form::setTag(const QString& tag) {
    if (!loaded_) Load();
    tag_ = tag;
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    tag_.clear();
    opener_ = nullptr;
    openerNamed_ = false;
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("__body"));
    layout()->addWidget(body_);
    QMdiArea* area = reg().area;
    if (isMdiChild() && area) {
        subWindow_ = area->addSubWindow(this);
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
        // The program's own icon, never the toolkit's logo that a frame without one shows.
        subWindow_->setWindowIcon(QApplication::windowIcon());
        subWindow_->hide();
        subWindow_->installEventFilter(this);
        connect(subWindow_, &QMdiSubWindow::windowStateChanged, this, [this] {
            // Maximised or restored: the frame has put the focus on the control of its own
            // memory; the one the user is in takes it back.
            QPointer<QWidget> box = stateFocus_;
            stateFocus_ = nullptr;
            QWidget* now = QApplication::focusWidget();
            if (box && box != now && box->isVisible() && box->isEnabled() && body_ && now && body_->isAncestorOf(now))
                box->setFocus(Qt::OtherFocusReason);
        });
    }
    Forms::noteLoaded(this);
    createControls();
    refuseControlCharacters(body_);
    onLoad();
    if (loaded_ && body_) refuseControlCharacters(body_);  // boxes made while loading
}

void Form::Show() {
    Load();
    if (!loaded_) return;  // unloaded itself while loading
    const bool opening = !frame()->isVisible();
    // Opened, or asked for again while open, from another window: that window comes back
    // when this one closes, unless a dialog has named the window it writes into.
    if (Form* from = reg().active; !openerNamed_ && from && from != this && from->isLoaded()) opener_ = from;
    openerNamed_ = false;
    if (opening && body_) {
        // A control the window focused while it loaded is where it opens.
        if (QWidget* asked = body_->focusWidget(); asked && body_->isAncestorOf(asked))
            reg().lastFocus.insert(this, asked);
        else
            reg().lastFocus.remove(this);
    }
    if (subWindow_) {
        subWindow_->show();
        if (QMdiArea* area = reg().area) area->setActiveSubWindow(subWindow_);
        // setActiveSubWindow is silent when the frame is already the active one.
        if (reg().active != this) onSubWindowActivated(subWindow_);
    } else {
        show();
        raise();
        activateWindow();
    }
    if (loaded_) focusFirstControl();
}

QWidget* Form::firstControl(bool forward) const {
    if (!body_) return nullptr;
    // The focus chain is a ring through the whole top-level window, in tab order; the
    // window's own controls follow its body in it. A window built from a control table
    // has its tab order there: a control left out of it is reached by Tab but never opens
    // the window.
    QWidget* found = nullptr;
    QWidget* foundInOrder = nullptr;
    QWidget* w = body_;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == body_) break;
        if (!body_->isAncestorOf(w) || !takesFocusByTab(w)) continue;
        const bool inOrder = w->property("tabIndex").isValid();
        if (forward) {
            if (inOrder) return w;
            if (!found) found = w;
        } else {
            found = w;
            if (inOrder) foundInOrder = w;
        }
    }
    return forward ? found : (foundInOrder ? foundInOrder : found);
}

void Form::focusFirstControl() {
    if (!body_ || !loaded_) return;
    // The control the window itself gave the focus (in its Load, or the last one the user
    // was in) keeps it; the focus of a window not yet active is the one it will get.
    QWidget* top = window();
    QWidget* now = top ? top->focusWidget() : nullptr;
    if (now && body_->isAncestorOf(now) && now->isVisible() && now->isEnabled()) return;
    if (QWidget* first = firstControl(true)) first->setFocus(Qt::TabFocusReason);
}

bool Form::Unload(UnloadMode mode) {
    if (!loaded_ || unloading_) return true;
    unloading_ = true;
    bool cancel = false;
    try {
        onQueryUnload(cancel, mode);
        if (!cancel) onUnload(cancel);
    } catch (...) {
        // The window stays loaded and can be closed again later.
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    if (cancel) return false;
    detach();
    return true;
}

void Form::detach() {
    loaded_ = false;
    const bool wasActive = reg().active == this;
    if (wasActive) reg().active = nullptr;  // no Deactivate on the way out
    Forms::noteUnloaded(this);
    reg().lastFocus.remove(this);
    reg().history.removeIf([this](const QPointer<Form>& p) { return !p || p == this; });
    if (QMdiSubWindow* sw = subWindow_) {
        QMdiArea* area = reg().area;
        // The window the user came from comes back before the frame leaves the area;
        // left to itself the area would bring forward the oldest window.
        if (area && (wasActive || area->activeSubWindow() == sw)) {
            Form* next = successorOf(this);
            area->setActiveSubWindow(next ? next->subWindow_.data() : nullptr);
        }
        sw->removeEventFilter(this);
        sw->setWidget(nullptr);
        if (QMdiArea* area = reg().area) area->removeSubWindow(sw);
        sw->hide();
        sw->deleteLater();
        subWindow_ = nullptr;
    } else {
        // Only a window of its own is hidden here: a form hidden explicitly would stay
        // hidden inside its next frame. Its native window goes too, with the picture of
        // it the display kept (a start-up window's is 0.4 MB); a next Show makes anew.
        // A window holding native windows of its own (an embedded page view) keeps it:
        // its controls would be left with native windows already destroyed under them.
        hide();
        Forms::keyboardBackFrom(this);
        const QList<QWidget*> inner = findChildren<QWidget*>();
        if (std::none_of(inner.cbegin(), inner.cend(), [](const QWidget* w) { return w->internalWinId() != 0; }))
            destroy();
    }
    setParent(nullptr);
    if (body_) {
        layout()->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
        body_ = nullptr;
    }
}

TwipsRect Form::twipsGeometry() const {
    const QRect g = frame()->geometry();
    return {pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height())};
}

void Form::setTwipsGeometry(const TwipsRect& r) {
    frame()->setGeometry(twipsRect(r.left, r.top, r.width, r.height));
}

void Form::setTwipsSize(double width, double height) {
    frame()->resize(twipsToPixels(width), twipsToPixels(height));
}

void Form::setTwipsPosition(double left, double top) { frame()->move(twipsToPixels(left), twipsToPixels(top)); }

// A caption may show what the user typed (a job ID): shown as typed. Qt reads "[*]" in a
// window title as the place of its unsaved-changes mark, and "[*][*]" as the characters "[*]".
void Form::setCaption(const QString& caption) {
    const QString title = QString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(title);
    if (subWindow_) subWindow_->setWindowTitle(title);
}

QString Form::caption() const {
    return windowTitle().replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
}

void Form::setWindowStateVb(Qt::WindowState s) {
    QWidget* f = frame();
    switch (s) {
    case Qt::WindowMaximized: f->showMaximized(); break;
    case Qt::WindowMinimized: f->showMinimized(); break;
    default:
        if (f->isVisible()) {
            f->showNormal();
        } else if (subWindow_) {
            // Only maximised or minimised goes. The area may have marked the hidden frame
            // active (the program came back to the front under a message box of the window's
            // Load, with no window manager); dropping that mark too reads to the frame as a
            // restore, and it shrinks to the restore size it never had: its bare title bar.
            f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        } else {
            f->setWindowState(Qt::WindowNoState);
        }
    }
}

Qt::WindowState Form::windowStateVb() const {
    const Qt::WindowStates s = frame()->windowState();
    if (s & Qt::WindowMinimized) return Qt::WindowMinimized;
    if (s & Qt::WindowMaximized) return Qt::WindowMaximized;
    return Qt::WindowNoState;
}

void Form::setLeaveCheck(QWidget* box, std::function<bool()> check) {
    if (auto* old = box->findChild<LeaveCheck*>(QStringLiteral("__leaveCheck"), Qt::FindDirectChildrenOnly))
        delete old;
    new LeaveCheck(box, std::move(check));
}

void Form::setCausesValidation(QWidget* control, bool causes) {
    control->setProperty("causesValidation", causes);
}

bool Form::causesValidation(QWidget* control) {
    const QVariant v = control->property("causesValidation");
    return !v.isValid() || v.toBool();
}

void Form::fireActivate() {
    try {
        onActivate();
    } catch (const std::exception& e) {
        Forms::reportUncaught(e, objectName() + QStringLiteral(".Activate"));
    }
}

void Form::fireDeactivate() {
    try {
        onDeactivate();
    } catch (const std::exception& e) {
        Forms::reportUncaught(e, objectName() + QStringLiteral(".Deactivate"));
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subWindow_ && event->type() == QEvent::FocusIn) {
        // Clicked, or brought back with the main window: the frame would hand the focus on
        // to the control it had when the window was first left (its own memory, never
        // renewed while the runtime puts the focus back itself), not to the one the user
        // was in last. (Its keyboard move and resize take the focus for another reason.)
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason)
            if (QWidget* box = rememberedControl(this)) box->setFocus(reason);
        return false;
    }
    if (watched == subWindow_ && event->type() == QEvent::WindowStateChange &&
        !static_cast<QWindowStateChangeEvent*>(event)->isOverride()) {
        // Maximised, minimised or restored by the user (not the frame's own bookkeeping):
        // the frame tells the change when it is done (windowStateChanged, see Load).
        if (QWidget* box = QApplication::focusWidget(); box && body_ && body_->isAncestorOf(box)) {
            stateFocus_ = box;
            QTimer::singleShot(0, this, [this] { stateFocus_ = nullptr; });
        }
        return false;
    }
    if (watched == subWindow_ && event->type() == QEvent::Close) {
        // The frame's close box: Unload, which the window may cancel.
        event->ignore();
        Unload(UnloadMode::ControlMenu);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (loaded_) onResize();
}

bool Form::event(QEvent* e) {
    if (!subWindow_ && loaded_) {
        if (e->type() == QEvent::WindowActivate) fireActivate();
        else if (e->type() == QEvent::WindowDeactivate) fireDeactivate();
        else if (e->type() == QEvent::Close) {
            e->ignore();
            Unload(UnloadMode::ControlMenu);
            return true;
        }
    }
    return QWidget::event(e);
}

// ---- leave checks --------------------------------------------------------------------

namespace {
bool g_inCheck = false;

Form* formOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<Form*>(p)) return f;
    return nullptr;
}

LeaveCheck* checkOf(QWidget* w, Form* form) {
    for (QWidget* p = w; p && p != form; p = p->parentWidget())
        if (auto* c = p->findChild<LeaveCheck*>(QStringLiteral("__leaveCheck"), Qt::FindDirectChildrenOnly))
            return c;
    return nullptr;
}

// The control a click lands on: the nearest widget that takes the focus on a click, or a button.
QWidget* clickTarget(QWidget* w, Form* form) {
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(p)) return p;
        if ((p->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) return p;
    }
    return nullptr;
}

// Tab stays inside the window (an MDI child wraps around within its frame), so the
// control it reaches is the next one of the same form.
QWidget* nextInTabOrder(QWidget* from, Form* form, bool forward) {
    QWidget* w = from;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return nullptr;
        if (!form->isAncestorOf(w)) continue;
        if (takesFocusByTab(w)) return w;
    }
    return nullptr;
}

bool passesLeaveCheck(Form* form, LeaveCheck* check, QWidget* target);

// The control that has the keyboard. Right after a message box closed the program may
// have no focus widget (without a window manager nothing gives the main window its
// activation back) while the window still sends the keys to the control it had focused.
QWidget* focusedControl(QWidget* receiver) {
    if (QWidget* w = QApplication::focusWidget()) return w;
    QWidget* top = receiver ? receiver->window() : nullptr;
    return top ? top->focusWidget() : nullptr;
}

// The window whose controls a widget belongs to, including its frame.
Form* windowOf(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return qobject_cast<Form*>(sub->widget());
    return formOf(w);
}
}  // namespace

bool leaveCheckIntercept(QObject* receiver, QEvent* e) {
    if (g_inCheck) return false;
    auto* rw = qobject_cast<QWidget*>(receiver);
    if (!rw) return false;
    QWidget* from = focusedControl(rw);
    if (!from) return false;
    Form* form = formOf(from);
    if (!form || !form->isLoaded()) return false;
    LeaveCheck* check = checkOf(from, form);
    if (!check) return false;

    QWidget* target = nullptr;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (formOf(rw) != form) return false;
        target = clickTarget(rw, form);
        break;
    case QEvent::Shortcut:
        if (formOf(rw) != form) return false;
        target = rw;
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (rw != from) return false;
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (ke->key() == Qt::Key_Tab) target = nextInTabOrder(from, form, true);
        else if (ke->key() == Qt::Key_Backtab) target = nextInTabOrder(from, form, false);
        break;
    }
    default:
        return false;
    }
    return !passesLeaveCheck(form, check, target);
}

namespace {
bool passesLeaveCheck(Form* form, LeaveCheck* check, QWidget* target) {
    auto* box = qobject_cast<QWidget*>(check->parent());
    if (!target || target == box || box->isAncestorOf(target) || formOf(target) != form) return true;
    if (!Form::causesValidation(target)) return true;
    g_inCheck = true;
    bool ok = true;
    try {
        ok = check->run();
    } catch (const std::exception& ex) {
        Forms::reportUncaught(ex, form->objectName() + QStringLiteral(".Validate"));
    }
    g_inCheck = false;
    return ok;
}

// Whether the focused control uses Enter itself (a multi-line box).
bool takesEnter(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w); }

bool usable(QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); }
}  // namespace

ClickKeepsFocus::ClickKeepsFocus(QObject* receiver, QEvent* e) {
    // Only the toolkit's own focus step for a real click; a click sent by code moves nothing.
    if (!e->spontaneous()) return;
    auto* w = qobject_cast<QWidget*>(receiver);
    Form* form = w ? windowOf(w) : nullptr;
    if (!form || form != reg().active || !form->subWindow() || !form->body()) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->body()->isAncestorOf(focus)) return;
    // Without the frame, nothing on the way up (MDI area, main window) takes a click's focus.
    frame_ = form->subWindow();
    policy_ = frame_->focusPolicy();
    frame_->setFocusPolicy(Qt::NoFocus);
}

ClickKeepsFocus::~ClickKeepsFocus() {
    if (frame_) frame_->setFocusPolicy(policy_);
}

bool commandKeyIntercept(QObject* receiver, QEvent* e) {
    if (e->type() != QEvent::KeyPress || g_inCheck) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const int key = ke->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return false;
    if (ke->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return false;

    // A command button clicks itself. Qt does so for default buttons and in dialogs;
    // everywhere else it would ignore the key.
    if (auto* pb = qobject_cast<QPushButton*>(w); pb && enter) {
        if (pb->isDefault() || pb->autoDefault()) return false;
        if (!ke->isAutoRepeat() && pb->isEnabled()) pb->click();
        return true;
    }
    // Picture buttons (the application choice's) are command buttons too; a checkable
    // tool button is a toggle and keeps its own keys.
    if (auto* tb = qobject_cast<QToolButton*>(w); tb && enter && !tb->isCheckable()) {
        if (!ke->isAutoRepeat() && tb->isEnabled()) tb->click();
        return true;
    }

    Form* form = formOf(w);
    if (!form || !form->isLoaded()) return false;
    QAbstractButton* target = enter ? form->defaultButton() : form->cancelButton();
    if (!usable(target) || !form->isAncestorOf(target) || (enter && takesEnter(w))) return false;
    if (ke->isAutoRepeat()) return true;
    if (LeaveCheck* check = checkOf(w, form); check && !passesLeaveCheck(form, check, target)) return true;
    target->click();
    return true;
}

bool tabKeyIntercept(QObject* receiver, QEvent* e) {
    if (e->type() != QEvent::KeyPress || g_inCheck) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const bool backtab = ke->key() == Qt::Key_Backtab || (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier));
    if (!backtab && ke->key() != Qt::Key_Tab) return false;
    // Ctrl+Tab belongs to the MDI area (the next window).
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* rw = qobject_cast<QWidget*>(receiver);
    if (!rw) return false;
    QWidget* from = focusedControl(rw);
    if (from && rw != from) return false;  // not the key event itself, but its way up the parents
    Form* form = from ? windowOf(from) : nullptr;
    // Keys that reach the main window itself (nothing focused, or its frame) belong to its
    // active child; a window of its own (help, a message box) keeps its Tab.
    QWidget* main = reg().area ? reg().area->window() : nullptr;
    if (!form && main && rw->window() == main && (!from || from->window() == main)) form = Forms::activeForm();
    if (!form || !form->isLoaded() || !form->subWindow() || !form->body()) return false;
    if (from && takesEnter(from)) {
        // A multi-line box that takes Tab as text keeps it.
        auto* pe = qobject_cast<QPlainTextEdit*>(from);
        auto* te = qobject_cast<QTextEdit*>(from);
        if ((pe && !pe->tabChangesFocus()) || (te && !te->tabChangesFocus())) return false;
    }
    const bool inside = from && form->body()->isAncestorOf(from);
    if (inside) {
        // Where the toolkit would go: the next control of the whole window. Inside the
        // child window that is fine; past its last control it would go on into another.
        QWidget* w = from;
        for (int guard = 0; guard < 100000; ++guard) {
            w = backtab ? w->previousInFocusChain() : w->nextInFocusChain();
            if (!w || w == from) break;
            if (takesFocusByTab(w)) {
                if (form->body()->isAncestorOf(w)) return false;
                break;
            }
        }
    }
    QWidget* target = inside ? nextInTabOrder(from, form, !backtab) : form->firstControl(!backtab);
    if (target) target->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

// ---- Forms --------------------------------------------------------------------------

Form* Forms::byType(std::type_index t) {
    auto it = reg().byType.find(t);
    return it == reg().byType.end() ? nullptr : it->second;
}

void Forms::add(std::type_index t, Form* f) {
    reg().byType[t] = f;
    reg().all.append(f);
}

namespace {
std::map<QString, std::function<Form*()>>& factories() {
    static std::map<QString, std::function<Form*()>> f;
    return f;
}
}  // namespace

void Forms::registerFactory(const QString& className, std::function<Form*()> make) {
    factories()[className] = std::move(make);
}

Form* Forms::byName(const QString& className) {
    if (Form* f = find(className)) return f;
    auto it = factories().find(className);
    return it == factories().end() ? nullptr : it->second();
}

QStringList Forms::registeredNames() {
    QStringList names;
    for (const auto& [name, make] : factories()) names << name;
    return names;
}

Form* Forms::find(const QString& className) {
    for (Form* f : reg().all)
        if (f->objectName() == className) return f;
    return nullptr;
}

void Forms::setMdiArea(QMdiArea* area) {
    Registry& r = reg();
    if (r.activation) QObject::disconnect(r.activation);
    if (r.focusWatch) QObject::disconnect(r.focusWatch);
    r.area = area;
    if (area) {
        r.activation = QObject::connect(area, &QMdiArea::subWindowActivated, &onSubWindowActivated);
        r.focusWatch = QObject::connect(qApp, &QApplication::focusChanged, area,
                                        [](QWidget*, QWidget* now) { noteFocus(now); });
        if (!r.activationWatch) {
            r.activationWatch = new ActivationFocusWatch(qApp);
            qApp->installEventFilter(r.activationWatch);
        }
    }
}

QMdiArea* Forms::mdiArea() { return reg().area; }
Form* Forms::activeForm() { return reg().active; }

void Forms::keyboardBackFrom(const QWidget* closed) {
    QWidget* main = reg().area ? reg().area->window() : nullptr;
    const QWidget* active = QApplication::activeWindow();
    if (main && main != closed && main->isVisible() && (!active || active == closed)) main->activateWindow();
}

QList<Form*> Forms::loadedForms() { return reg().loaded; }

void Forms::noteLoaded(Form* f) {
    reg().loaded.removeAll(f);
    reg().loaded.append(f);
}

void Forms::noteUnloaded(Form* f) { reg().loaded.removeAll(f); }

bool Forms::unloadAll(UnloadMode mode) {
    const QList<Form*> forms = reg().loaded;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->isLoaded() && !(*it)->Unload(mode)) return false;
    return true;
}

void Forms::end(int code) {
    reg().endRequested = true;
    if (reg().endHandler) {
        reg().endHandler(code);
        return;
    }
    for (Form* f : reg().loaded) f->frame()->hide();
    QCoreApplication::exit(code);
}

void Forms::setEndHandler(std::function<void(int)> handler) { reg().endHandler = std::move(handler); }
bool Forms::endRequested() { return reg().endRequested; }

void Forms::setUncaughtHandler(std::function<void(const std::exception&, const QString&)> h) {
    reg().uncaught = std::move(h);
}

void Forms::reportUncaught(const std::exception& e, const QString& source) {
    if (reg().uncaught) {
        try {
            reg().uncaught(e, source);
            return;
        } catch (...) {
            logPassedOver(lcUi(), QStringLiteral("the uncaught-error handler"), std::current_exception());
        }
    }
    qCWarning(lcUi, "Unhandled error in %s: %s", qPrintable(source), e.what());
}

namespace {
// Deletes a window that the registry no longer holds, and its frame, which first lets go of
// it: the frame's own teardown then reaches no handler of the window.
void deleteWithFrame(Form* f) {
    if (QMdiSubWindow* sw = f->subWindow()) {
        sw->removeEventFilter(f);
        sw->setWidget(nullptr);
        delete sw;
    }
    delete f;
}
}  // namespace

void Forms::destroyAll() {
    Registry& r = reg();
    const QList<Form*> all = r.all;
    r.byType.clear();
    r.all.clear();
    r.loaded.clear();
    r.history.clear();
    r.lastFocus.clear();
    r.active = nullptr;
    for (Form* f : all) deleteWithFrame(f);
    r.endRequested = false;
}

void Forms::destroyIn(QMdiArea* area) {
    Registry& r = reg();
    QList<Form*> inside;
    for (Form* f : std::as_const(r.all))
        if (f->subWindow() && f->subWindow()->mdiArea() == area) inside << f;
    for (Form* f : std::as_const(inside)) {
        std::erase_if(r.byType, [f](const auto& entry) { return entry.second == f; });
        r.all.removeAll(f);
        r.loaded.removeAll(f);
        r.history.removeIf([f](const QPointer<Form>& p) { return !p || p == f; });
        r.lastFocus.remove(f);
        if (r.active == f) r.active = nullptr;
    }
    for (Form* f : std::as_const(inside)) deleteWithFrame(f);
}

}  // namespace platform
