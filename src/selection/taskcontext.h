#pragma once
// A copy of the task context (registry Mode, JobID, TankID, TankClass) taken when a
// window loads. A results window writes its copy back for the time its toolbar or the
// main menu acts for it (shell/taskwindows.h keeps and puts back the task in progress),
// so a task started meanwhile in another window cannot redirect a sheet or a save to
// another tank, nor the sheet redirect that task.
#include "shell/contextvalues.h"

#include <QString>
#include <optional>

namespace selection {

struct TaskContext {
    std::optional<ctx::ModeValue> mode;
    std::optional<QString> jobId;
    std::optional<QString> tankId;
    std::optional<QString> tankClass;

    static TaskContext read();
    // Writes back the values that were present when the copy was taken; false (the
    // failure told to the user) when one could not be written: the caller must not act.
    bool restore() const;
};

}  // namespace selection
