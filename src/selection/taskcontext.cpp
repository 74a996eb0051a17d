/*
 * Copies the four registry context values and writes back the ones that were present, in the order
 * Mode, JobID, TankID, TankClass.
 */
#include "selection/taskcontext.h"

#include "shell/registrycontext.h"

namespace selection {

TaskContext TaskContext::read() {
    TaskContext c;
    c.mode = ctx::Mode.read();
    c.jobId = ctx::JobID.read();
    c.tankId = ctx::TankID.read();
    c.tankClass = ctx::TankClass.read();
    return c;
}

bool TaskContext::restore() const {
    // Writing stops at the first failure: values already written stay written, and later ones are
    // skipped.
    if (mode && !ctx::Mode.write(*mode)) return false;
    if (jobId && !ctx::JobID.write(*jobId)) return false;
    if (tankId && !ctx::TankID.write(*tankId)) return false;
    return !tankClass || ctx::TankClass.write(*tankClass);
}

}  // namespace selection
