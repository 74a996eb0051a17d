#pragma once
// The task context across windows. Several tasks may be open at once, one window each,
// and each window reads the registry context when it loads. So a step that opens the
// next window loads it afresh for the task in progress (a window still open from an
// earlier task is closed first), and a command that acts for another window's task
// (File > Print on a results window, its toolbar) writes that task into the registry
// only for the time of the action and then puts back the task in progress.
#include "shell/contextvalues.h"

#include <QString>
#include <optional>

namespace platform {
class Form;
}

// The task context (Mode, JobID, TankID, TankClass) as it is now; put back exactly as it
// was (a value that was missing is removed again) when the object goes.
class KeptTaskContext {
public:
    KeptTaskContext();
    ~KeptTaskContext();
    KeptTaskContext(const KeptTaskContext&) = delete;
    KeptTaskContext& operator=(const KeptTaskContext&) = delete;

private:
    std::optional<ctx::ModeValue> mode_;
    std::optional<QString> jobId_, tankId_, tankClass_;
};

// Writes back the task a window read at its Load (the values present then) before a step of
// that window goes on, since a task started meanwhile in another window has left its own
// context in the registry: the step numbers, stores and opens the next window for the
// window's own job. False (the failure told to the user) when a value could not be
// written: the step must stop.
bool RestoreTaskOf(const std::optional<ctx::ModeValue>& mode, const std::optional<QString>& jobId,
                   const std::optional<QString>& tankId, const std::optional<QString>& tankClass);

// Loads a window for the task in progress. A window that is still open (from an earlier
// task) is closed first as from code, its Unload handlers running, with the task context
// kept across them; then it loads afresh and its Load reads the task of now. False when
// the open window refused to close (it stays as it was) or closed itself while loading.
bool LoadForTask(platform::Form& form);
// LoadForTask, then Show; false when the window is not shown.
bool ShowForTask(platform::Form& form);
