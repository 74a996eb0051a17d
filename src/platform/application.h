#pragma once
// The program's QApplication: it runs the leave check of a box before a click, Tab or
// shortcut moves the focus away, and keeps exceptions from escaping into the event loop.
#include <QApplication>

namespace platform {

bool leaveCheckIntercept(QObject* receiver, QEvent* e);

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};

}  // namespace platform
