#pragma once
// The window runtime. One Form object per window class lives for the whole run, so
// its member values survive Unload and a later Load. Load builds fresh controls on
// body() and runs onLoad(); Unload runs the query/unload hooks, takes the window out
// of the MDI area and deletes its controls later, so a window may unload itself in
// the middle of one of its own handlers. Opening a window that is already open brings
// it to the front without running Load again.
//
// Where the user's hands go: a window remembers the window that was active when it was
// opened or last asked for again, and when it closes that one comes back to the front
// (else the one active before it), never whichever window the MDI area would pick. A
// window that opens, or comes to the front with nothing of its own focused, puts the
// focus on its first enabled, visible control in tab order, and Tab and Shift+Tab go
// round inside it. A window that comes back gets the keyboard in the control the user
// left last: the runtime keeps that control itself, since the MDI frame's own memory of
// it is taken once and goes stale.
#include "platform/geometry.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <typeindex>

class QMdiArea;

namespace platform {

enum class UnloadMode { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3, MdiForm = 4 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& className, QWidget* parent = nullptr);
    ~Form() override;

    void Load();
    void Show();
    // Runs onQueryUnload and onUnload; false when one of them cancelled.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    bool isLoaded() const { return loaded_; }

    // The text Tag resets at every Load. Setting it on an unloaded window loads the
    // window first, so a value set before Show survives, as callers expect.
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag);

    int helpContextId() const { return helpContextId_; }
    void setHelpContextId(int id) { helpContextId_ = id; }

    // Whether the window is an MDI child of the main window (default) or a window of its own.
    virtual bool isMdiChild() const { return true; }

    QWidget* body() const { return body_; }
    QMdiSubWindow* subWindow() const { return subWindow_; }
    // The window itself: its MDI frame, or the form for a window of its own.
    QWidget* frame() const;

    // Outer geometry in twips (for an MDI child, within the main window's client area).
    TwipsRect twipsGeometry() const;
    void setTwipsGeometry(const TwipsRect& r);
    void setTwipsSize(double width, double height);
    void setTwipsPosition(double left, double top);
    void setCaption(const QString& caption);
    QString caption() const;
    void setWindowStateVb(Qt::WindowState s);  // normal, minimised or maximised
    Qt::WindowState windowStateVb() const;

    // The check of a box runs when the focus is about to leave it for a control that
    // causes validation; returning false keeps the focus in the box and swallows the
    // click, Tab or shortcut that would have moved it.
    void setLeaveCheck(QWidget* box, std::function<bool()> check);
    static void setCausesValidation(QWidget* control, bool causes);
    static bool causesValidation(QWidget* control);

    // The default and the cancel button of the window: Enter clicks the default button
    // (unless the focus is on another command button, which Enter clicks, or in a box
    // that takes Enter itself), Escape clicks the cancel button. Leave checks run first,
    // as for a click.
    void setDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    QAbstractButton* defaultButton() const { return defaultButton_; }
    QAbstractButton* cancelButton() const { return cancelButton_; }

    // The window that comes back to the front when this one closes: the window active
    // when this one was last opened or asked for again (Show while open), unless a dialog
    // names the window it writes into instead, before that Show or when it writes.
    Form* opener() const { return opener_; }
    void setOpener(Form* window) {
        opener_ = window;
        openerNamed_ = true;
    }

    // The first (or, backwards, the last) control in tab order that is enabled and
    // visible; nullptr when the window has none.
    QWidget* firstControl(bool forward = true) const;
    // Puts the focus on the first control unless one of the window's own controls has it.
    void focusFirstControl();

    // Hooks for Activate and Deactivate (MDI activation changes), called by the runtime.
    void fireActivate();
    void fireDeactivate();

protected:
    // Builds the window's controls on body(); called at every Load.
    virtual void createControls() {}
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onQueryUnload(bool& cancel, UnloadMode mode) {
        Q_UNUSED(cancel);
        Q_UNUSED(mode);
    }
    virtual void onUnload(bool& cancel) { Q_UNUSED(cancel); }
    virtual void onResize() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void detach();

    bool loaded_ = false;
    bool unloading_ = false;
    QString tag_;
    int helpContextId_ = 0;
    QWidget* body_ = nullptr;
    QPointer<QMdiSubWindow> subWindow_;
    QPointer<Form> opener_;
    bool openerNamed_ = false;
    QPointer<QWidget> stateFocus_;  // the control in use while the frame changes its state
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
};

// Keeps one object per window class for the whole run.
class Forms {
public:
    template <class T>
    static T& get() {
        if (Form* f = byType(std::type_index(typeid(T)))) return static_cast<T&>(*f);
        T* f = new T();
        add(std::type_index(typeid(T)), f);
        return *f;
    }
    // The window of that class name, when it has been created during this run.
    static Form* find(const QString& className);
    // Windows register a factory under their class name, so that one window can open
    // another by name without knowing its class. byName creates the window once (the
    // same object get<T>() gives); nullptr for a name nobody registered.
    static void registerFactory(const QString& className, std::function<Form*()> make);
    static Form* byName(const QString& className);
    // The names of the registered windows, sorted.
    static QStringList registeredNames();

    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();
    static Form* activeForm();
    // A window of its own (not in the area) has just closed: the program's window gets the
    // keyboard back when nothing else has it. A window manager does that; without one
    // nothing does, and no key would reach the program.
    static void keyboardBackFrom(const QWidget* closed);

    // The loaded windows, oldest first.
    static QList<Form*> loadedForms();
    // Exit: unloads every window, newest first, running their handlers; false when one cancels.
    static bool unloadAll(UnloadMode mode = UnloadMode::AppWindows);
    // End: stops at once, no Unload handler runs. The handler decides how the program
    // ends (the default quits the event loop); tests install one that records the call.
    static void end(int code = 0);
    static void setEndHandler(std::function<void(int)> handler);
    static bool endRequested();

    // Where an exception that escaped a window's handler goes (the error reporter).
    static void setUncaughtHandler(std::function<void(const std::exception&, const QString& source)> h);
    static void reportUncaught(const std::exception& e, const QString& source);

    // Tests: deletes every window object so that the next test starts fresh.
    static void destroyAll();
    // Deletes the windows whose frames lie in the area, which goes with its window (the main
    // window ended with child windows open): they leave the registry first, so that nothing
    // reaches them once they are gone.
    static void destroyIn(QMdiArea* area);

private:
    friend class Form;
    static Form* byType(std::type_index t);
    static void add(std::type_index t, Form* f);
    static void noteLoaded(Form* f);
    static void noteUnloaded(Form* f);
};

// Registers a window class under its name: `static platform::FormRegistrar<frmX> reg("frmX");`
template <class T>
struct FormRegistrar {
    explicit FormRegistrar(const char* className) {
        Forms::registerFactory(QString::fromLatin1(className), [] { return static_cast<Form*>(&Forms::get<T>()); });
    }
};

}  // namespace platform
