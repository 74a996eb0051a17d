#include "platform/ui/application.h"

#include "platform/ui/form.h"
#include "platform/ui/readahead.h"

namespace platform {

QFont dialogFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    // Set, not inherited: a control given this font inside a bold frame stays regular.
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

// No shared OpenGL contexts: the program draws without OpenGL, and web pages are shown by a
// page view program of their own (shell/ui/pageview.cpp), so a start loads no OpenGL stack.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    readAhead_ = std::make_unique<ReadAhead>();
    setFont(dialogFont());
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* e) {
    try {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (leaveCheckIntercept(receiver, e)) return true;
            ClickKeepsFocus keep(receiver, e);
            return QApplication::notify(receiver, e);
        }
        case QEvent::KeyPress:
            if (leaveCheckIntercept(receiver, e) || commandKeyIntercept(receiver, e) || tabKeyIntercept(receiver, e))
                return true;
            break;
        case QEvent::Shortcut:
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
