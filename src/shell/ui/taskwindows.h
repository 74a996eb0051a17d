#pragma once
// The task context across windows. Several tasks may be open at once, one window each,
// and each window reads the registry context when it loads. So a step that opens the
// next window loads it afresh for the task in progress (a window still open from an
// earlier task is closed first), and a command that acts for another window's task
// (File > Print on a results window, its toolbar) writes that task into the registry
// only for the time of the action and then puts back the task in progress. A window
// opened beside another (the schedule, unit tags or specification beside a results
// window) shows the job or tank of the window that asked for it, also when it was
// still open for another one. The task a window serves, and the task in progress kept
// across a command, are a TaskContext (shell/taskcontext.h).
#include "shell/taskcontext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {
class Form;
}

// The texts of a window's entry boxes (line boxes and drop-down lists) as it opened, so the
// window can tell whether the user has changed any of them since.
class EntriesAtOpening {
public:
    void take(const QWidget& window);
    bool changed(const QWidget& window) const;

private:
    QHash<QString, QString> texts_;
};

// A window of a task that may hold what the user entered and has not stored, or whose
// closing as Cancel removes the header of its new job. A step of another job or tank that
// needs it brings it to the front and asks, naming its job, before it is closed; a step
// that asks for it again for the very tank it works on finds it as the user left it.
class TaskInputWindow {
public:
    virtual ~TaskInputWindow() = default;
    // The job it works in and the stored tank it works on ("" for a tank not stored yet).
    virtual QString inputJob() const = 0;
    virtual QString inputTank() const { return {}; }
    // True when it holds entries that are not stored.
    virtual bool holdsUnstoredEntries() const = 0;
    // True when closing it as Cancel removes its new job's header.
    virtual bool closingRemovesJob() const { return false; }
    // True when its own Unload asks about its entries ("Save?"): it is only brought to the
    // front, and its question decides.
    virtual bool asksWhenClosed() const { return false; }
};

// What an open window says to a step that needs it for the task (jobId, tankId).
enum class OpenWindowAnswer {
    Free,     // not open, or nothing of it is lost: the step may close it and load it afresh
    Kept,     // open for that very tank with entries not stored: it stays as it is
    Refused,  // the user kept it (No to the question, Cancel to its "Save?"): the step stops
};
// True when closing the window (as its Cancel would) loses what the user entered and has
// not stored, or removes its new job.
bool ClosingLoses(const platform::Form& form);
// Before a window that ClosingLoses is closed by a step that is not its own: brings it to
// the front and asks the question that names its job (a window that asks "Save?" itself
// is only brought to the front). True when it may close: nothing is lost, or Yes.
bool AskDiscard(platform::Form& form);

// Asks the open window when it holds what its closing would lose; a Yes (or its own
// question answered) closes it as its Cancel would, with the task in progress kept. A step
// that ends its own window before it opens the next asks this first, so a No leaves both.
OpenWindowAnswer AskOpenWindow(platform::Form& form, const QString& jobId, const QString& tankId);

// Loads a window for the task in progress. A window that is still open (from an earlier
// task) is asked (AskOpenWindow for the task of now) and closed as from code, its Unload
// handlers running, with the task context kept across them; then it loads afresh and its
// Load reads the task of now. One open for the tank of now with entries not stored stays
// as it is. False when the open window refused to close (it stays as it was) or closed
// itself while loading.
bool LoadForTask(platform::Form& form);
// LoadForTask, then Show; false when the window is not shown.
bool ShowForTask(platform::Form& form);

// A window opened beside the window of a task, for that window's job or tank. Asked for
// again while it is open, it shows the task now in the registry: it stays as it is only
// when it already shows that task and keeping it loses nothing the user would expect
// to see renewed; otherwise it is opened afresh.
class BesideWindow {
public:
    virtual ~BesideWindow() = default;
    // True when the open window may simply come to the front for the task now in the
    // registry.
    virtual bool keepsForTaskOfNow() const = 0;
    // Shows the task now in the registry instead of the one shown; by default the window
    // is closed and loaded afresh (ShowForTask). False when it is not shown.
    virtual bool reopenForTaskOfNow(platform::Form& self);
};

// Opens the window beside the window whose task the registry holds now: loads and shows
// it, or, when it is open already, brings it to the front or opens it afresh as its
// BesideWindow side decides (a window without one only comes to the front). False when
// the window is not shown.
bool ShowBeside(platform::Form& form);

// A window that shows a stored job or one stored tank of it, or works on in that job.
// When that job or tank is deleted the window closes: what it would print, save or go on
// with no longer exists (a sheet of a deleted tank is blank, a new tank of a deleted job
// would belong to no job). A window that lists the job's tanks is refilled instead when
// some of them go and the job stays.
class StoredTankWindow {
public:
    virtual ~StoredTankWindow() = default;
    // The job the window works in; nothing when it names none.
    virtual std::optional<QString> storedJob() const { return std::nullopt; }
    // The stored tank it shows; nothing for a window of the whole job or of a tank not
    // stored yet.
    virtual std::optional<QString> storedTank() const { return std::nullopt; }
    // Closes the window: as a window that has moved on (its Tag "1"), since there is
    // nothing left to cancel.
    virtual void closeDeleted(platform::Form& self);
    // Some tanks of its job were deleted, the job stays.
    virtual void tanksDeleted(platform::Form& self) { (void)self; }
    // The stored tank it shows was stored again by a step of another window.
    virtual void tankStored(platform::Form& self) { (void)self; }
};

// After the tanks were deleted (with wholeJob, the whole job with all of them): every open
// window of one of those tanks, or of the job when it went, closes, and the windows that
// list the job's tanks (but `except`, the window that deleted them) are refilled. The
// task in progress is kept across the windows' handlers.
void CloseWindowsOfDeleted(const QString& jobId, const QStringList& tankIds, bool wholeJob,
                           const platform::Form* except = nullptr);

// After a step stored the tank (its conditions, its sizing, the option chosen): every other
// open window that shows that tank hears of it, so that it shows what the user file holds
// now (a results window left open while its tank was edited again).
void TankStored(const QString& tankId, const platform::Form* except = nullptr);
