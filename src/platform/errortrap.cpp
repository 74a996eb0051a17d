/*
 * Keeps one hook in a function-local static and hands each trapped error to it, or to qWarning
 * when none is installed.
 */
#include "platform/errortrap.h"

#include <QtGlobal>

namespace platform {
namespace {
ErrorTrapHandler& hook() {
    static ErrorTrapHandler h;
    return h;
}
}  // namespace

ErrorTrapHandler setErrorTrapHandler(ErrorTrapHandler handler) {
    ErrorTrapHandler old = std::move(hook());
    hook() = std::move(handler);
    return old;
}

void reportTrappedError(const std::exception& e, const QString& codeSource) noexcept {
    // Anything the hook or the logging throws is swallowed, keeping the noexcept promise.
    try {
        if (hook()) {
            hook()(e, codeSource);
            return;
        }
        qWarning("Error in %s: %s", qPrintable(codeSource), e.what());
    } catch (...) {
    }
}

}  // namespace platform
