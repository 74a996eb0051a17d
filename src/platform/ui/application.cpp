#include "platform/ui/application.h"

#include "platform/ui/form.h"

namespace platform {

QFont dialogFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    // Set, not inherited: a control given this font inside a bold frame stays regular.
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

namespace {
// The browser engine is loaded only when the first web page is shown, after this object
// exists; it needs the shared OpenGL contexts, which only an attribute set before can give.
int& withSharedContexts(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(withSharedContexts(argc), argv) {
    setFont(dialogFont());
}

bool Application::notify(QObject* receiver, QEvent* e) {
    try {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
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
