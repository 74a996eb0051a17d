#include "shell/taskcontext.h"

#include "shell/registrycontext.h"

namespace {
// Puts one value back as it was kept; one that was missing is removed again.
template <typename Value, typename Kept>
void putBack(const Value& value, const std::optional<Kept>& kept) {
    if (value.read() == kept) return;
    if (kept)
        value.write(*kept);
    else
        value.remove();
}
}  // namespace

TaskContext TaskContext::read() {
    TaskContext c;
    c.mode = ctx::Mode.read();
    c.jobId = ctx::JobID.read();
    c.tankId = ctx::TankID.read();
    c.tankClass = ctx::TankClass.read();
    return c;
}

bool TaskContext::restore() const {
    if (mode && !ctx::Mode.write(*mode)) return false;
    if (jobId && !ctx::JobID.write(*jobId)) return false;
    if (tankId && !ctx::TankID.write(*tankId)) return false;
    return !tankClass || ctx::TankClass.write(*tankClass);
}

KeptTaskContext::KeptTaskContext() : kept_(TaskContext::read()) {}

KeptTaskContext::~KeptTaskContext() {
    // Runs on the way out of an error as well: a failed write must not end the program.
    try {
        putBack(ctx::Mode, kept_.mode);
        putBack(ctx::JobID, kept_.jobId);
        putBack(ctx::TankID, kept_.tankId);
        putBack(ctx::TankClass, kept_.tankClass);
    } catch (...) {
    }
}
