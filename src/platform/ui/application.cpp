#include "platform/ui/application.h"

#include "platform/ui/form.h"
#include "platform/ui/readahead.h"

#include <QIcon>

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
    // A desktop that names no icon theme of its own leaves the toolkit with "hicolor", the
    // theme all others fall back on, which holds the applications' own icons and none of the
    // pictures the style asks it for (a printer, a folder, a disk): the style draws its own
    // either way. Asking it reads its whole index, some 6 ms at the first toolbar button, so
    // such a desktop's theme is looked for among the toolkit's own resources only. A desktop
    // with an icon theme keeps its theme and its search.
    if (QIcon::themeName() == QLatin1String("hicolor")) QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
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
