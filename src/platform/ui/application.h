#pragma once
// The program's QApplication: it runs the leave check of a box before a click, Tab or
// shortcut moves the focus away, and keeps exceptions from escaping into the event loop.
#include <QApplication>
#include <QFont>
#include <QPointer>
#include <memory>

namespace platform {

class ReadAhead;

bool leaveCheckIntercept(QObject* receiver, QEvent* e);
// Enter on a focused command button clicks it, as users of the original platform
// expect; Enter and Escape reach a window's default and cancel buttons.
bool commandKeyIntercept(QObject* receiver, QEvent* e);
// Tab and Shift+Tab go round inside the child window that has the focus (or the active
// one, when none of its controls has it) and never on into another window.
bool tabKeyIntercept(QObject* receiver, QEvent* e);

// While a click inside the active child window is delivered, a part of it that takes no
// focus (a picture button, a label, the frame itself) leaves the keyboard in the control
// that has it: the toolkit would give the focus to the frame, which hands it on to a
// control of its own choosing.
class ClickKeepsFocus {
public:
    ClickKeepsFocus(QObject* receiver, QEvent* e);
    ~ClickKeepsFocus();
    ClickKeepsFocus(const ClickKeepsFocus&) = delete;
    ClickKeepsFocus& operator=(const ClickKeepsFocus&) = delete;

private:
    QPointer<QWidget> frame_;
    Qt::FocusPolicy policy_ = Qt::NoFocus;
};

// The dialog font the windows' twips geometry is laid out for: Liberation Sans at 10
// pixels, at which every caption fits its place (at 11 pixels "Diameter:" would no longer
// fit before its box). The program sets it application-wide.
QFont dialogFont();

// The font configuration is read ahead once the toolkit has started (ReadAhead); the first
// text waits for it with ReadAhead::wait().
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* e) override;

private:
    std::unique_ptr<ReadAhead> readAhead_;
};

}  // namespace platform
