#pragma once
// The task a window serves: the task context (registry Mode, JobID, TankID, TankClass)
// as the window read it when it opened. Several tasks may be open at once, one window
// each, and a task started meanwhile in another window leaves its own context in the
// registry; so a window decides from its own copy, and writes it back before a step
// numbers, stores or opens anything (and a results window before its toolbar or the main
// menu acts for it). The same copy, kept for the time of a command that acts for another
// window's task, puts the task in progress back afterwards (KeptTaskContext).
#include "shell/contextvalues.h"

#include <QString>
#include <optional>

struct TaskContext {
    std::optional<ctx::ModeValue> mode;
    std::optional<QString> jobId;
    std::optional<QString> tankId;
    std::optional<QString> tankClass;

    // The task context as the registry holds it now; a missing value stays missing.
    static TaskContext read();
    // Writes back the values that were present when the copy was taken (a missing one is
    // left as the registry holds it); false (the failure told to the user) when one could
    // not be written: the caller must not act.
    bool restore() const;
};

// The task context as it is now; put back exactly as it was (a value that was missing is
// removed again) when the object goes.
class KeptTaskContext {
public:
    KeptTaskContext();
    ~KeptTaskContext();
    KeptTaskContext(const KeptTaskContext&) = delete;
    KeptTaskContext& operator=(const KeptTaskContext&) = delete;

private:
    TaskContext kept_;
};
