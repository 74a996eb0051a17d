#pragma once
// Error trapping below the shell. A component that traps its own errors (the report
// component, for one) runs its steps in trapErrors, which hands an error to one hook.
// The program points the hook at its error reporter at start; without a hook the error
// is only logged. Nothing here needs a widget, so model code may use it.
#include "platform/error.h"

#include <QString>
#include <exception>
#include <functional>

namespace platform {

// Receives a trapped error with the code source (procedure or window name). A
// platform::Error arrives as itself, so the handler can read its number and source.
using ErrorTrapHandler = std::function<void(const std::exception& e, const QString& codeSource)>;

// Installs the hook; returns the one that was installed before.
ErrorTrapHandler setErrorTrapHandler(ErrorTrapHandler handler);
// Hands an error to the hook. Never throws.
void reportTrappedError(const std::exception& e, const QString& codeSource) noexcept;

// Runs body; on an error hands it to the hook and returns false.
template <class F>
bool trapErrors(const QString& codeSource, F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        reportTrappedError(e, codeSource);
    }
    return false;
}

}  // namespace platform
