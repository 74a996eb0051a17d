/*
 * Wraps event delivery so that mouse presses, double clicks, key presses and shortcuts pass the
 * leave check first, and any exception from handling an event is reported instead of propagating.
 */
#include "platform/application.h"

#include "platform/form.h"

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* e) {
    try {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            // A true result swallows the event, so it never reaches its receiver.
            if (leaveCheckIntercept(receiver, e)) return true;
            break;
        default:
            break;
        }
        return QApplication::notify(receiver, e);
    } catch (const std::exception& ex) {
        Forms::reportUncaught(ex, receiver ? receiver->objectName() : QString());
    } catch (...) {
        Forms::reportUncaught(std::runtime_error("unknown error"), receiver ? receiver->objectName() : QString());
    }
    return false;
}

}  // namespace platform
