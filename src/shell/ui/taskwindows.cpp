/*
 * Decides what happens to open task windows when a step needs one for another task, or when stored
 * jobs and tanks change. EntriesAtOpening keeps the texts of a window's named entry boxes so the
 * window can later compare them with what it holds. ClosingLoses, AskDiscard and AskOpenWindow
 * build on one another, and LoadForTask, ShowForTask and ShowBeside build on AskOpenWindow with
 * the JobID and TankID held in the registry. CloseWindowsOfDeleted and TankStored scan the loaded
 * forms for StoredTankWindow sides, collect them first and only then call their handlers.
 */
#include "shell/ui/taskwindows.h"

#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/ui/form.h"
#include "shell/discardquestion.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/registrycontext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

// Clearing first keeps names from an earlier snapshot out of this one. Unnamed boxes are skipped
// because they cannot be matched later, and when two boxes share a name the one found last wins.
void EntriesAtOpening::take(const QWidget& window) {
    texts_.clear();
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty()) texts_.insert(box->objectName(), box->text());
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        if (!list->objectName().isEmpty()) texts_.insert(list->objectName(), list->currentText());
}

// A named box missing from the snapshot is compared with the empty string that value() returns, so
// a box added since opening counts as changed only when it holds text.
bool EntriesAtOpening::changed(const QWidget& window) const {
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty() && texts_.value(box->objectName()) != box->text()) return true;
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        if (!list->objectName().isEmpty() && texts_.value(list->objectName()) != list->currentText()) return true;
    return false;
}

// Any form may be passed: a form that is not loaded, or has no TaskInputWindow side, loses
// nothing.
bool ClosingLoses(const platform::Form& form) {
    const auto* input = dynamic_cast<const TaskInputWindow*>(&form);
    return form.isLoaded() && input && (input->holdsUnstoredEntries() || input->closingRemovesJob());
}

// Past the ClosingLoses check, input cannot be null, because ClosingLoses already needed the cast
// to succeed.
bool AskDiscard(platform::Form& form) {
    auto* input = dynamic_cast<TaskInputWindow*>(&form);
    if (!ClosingLoses(form)) return true;
    const bool removesJob = input->closingRemovesJob();
    // The question is about this window: the user sees it while deciding.
    form.Show();
    // A window that asks "Save?" itself is only brought to the front; its Unload asks.
    if (input->asksWhenClosed() && !removesJob) return true;
    // No is passed as the default answer, so only an explicit Yes lets the window close.
    const DiscardQuestion q = discardQuestion(input->inputJob(), input->inputTank(), removesJob);
    const platform::MsgResult answer = platform::Prompter::instance().msgBoxDefault(
        q.text, platform::MsgButtons::YesNo, platform::MsgIcon::Question, q.title, platform::MsgResult::No);
    return answer == platform::MsgResult::Yes;
}

// Kept needs unstored entries, a non-empty stored tank, and a tank and job equal by sameKey.
// Example: a window editing job A, tank T1 is Kept when asked for A/T1, but asked about when asked
// for A/T2. A tank not stored yet reads "" and never matches.
OpenWindowAnswer AskOpenWindow(platform::Form& form, const QString& jobId, const QString& tankId) {
    auto* input = dynamic_cast<TaskInputWindow*>(&form);
    if (!form.isLoaded() || !input) return OpenWindowAnswer::Free;
    const bool entries = input->holdsUnstoredEntries();
    const QString tank = input->inputTank();
    if (entries && !tank.isEmpty() && sameKey(tank, tankId) && sameKey(input->inputJob(), jobId))
        return OpenWindowAnswer::Kept;
    // Free here leaves the window loaded; the caller unloads it.
    if (!ClosingLoses(form)) return OpenWindowAnswer::Free;
    if (!AskDiscard(form)) return OpenWindowAnswer::Refused;
    // The task context is held across the window's Unload handlers. An Unload that returns false
    // (its own question answered Cancel) becomes Refused.
    KeptTaskContext keep;
    return form.Unload(platform::UnloadMode::Code) ? OpenWindowAnswer::Free : OpenWindowAnswer::Refused;
}

// A missing JobID or TankID reads as the empty string. The second isLoaded check catches a Free
// answer whose window was never unloaded, because nothing was lost, and unloads it as from code
// here.
bool LoadForTask(platform::Form& form) {
    if (form.isLoaded()) {
        switch (AskOpenWindow(form, ctx::JobID.read().value_or(QString()), ctx::TankID.read().value_or(QString()))) {
            case OpenWindowAnswer::Refused:
                return false;
            case OpenWindowAnswer::Kept:
                return true;
            case OpenWindowAnswer::Free:
                break;
        }
    }
    if (form.isLoaded()) {
        KeptTaskContext keep;
        if (!form.Unload(platform::UnloadMode::Code)) return false;
    }
    // isLoaded is checked again after Load because a window may close itself while loading.
    form.Load();
    return form.isLoaded();
}

// The result is read after Show as well, since a window can close itself while it is shown.
bool ShowForTask(platform::Form& form) {
    if (!LoadForTask(form)) return false;
    form.Show();
    return form.isLoaded();
}

bool BesideWindow::reopenForTaskOfNow(platform::Form& self) {
    return ShowForTask(self);
}

// A window is reopened only when it is loaded, has a BesideWindow side and says it cannot stay.
// Otherwise it is shown, and the result is whether it is loaded afterwards.
bool ShowBeside(platform::Form& form) {
    auto* beside = dynamic_cast<BesideWindow*>(&form);
    if (form.isLoaded() && beside && !beside->keepsForTaskOfNow()) return beside->reopenForTaskOfNow(form);
    form.Show();
    return form.isLoaded();
}

// The Tag is set before Unload so the window's own unload handling sees it as moved on. Unload's
// result is not used.
void StoredTankWindow::closeDeleted(platform::Form& self) {
    self.setTag(QStringLiteral("1"));
    self.Unload(platform::UnloadMode::Code);
}

// same rejects a missing or empty ID, so a window that names no job never matches, even when jobId
// is empty.
void CloseWindowsOfDeleted(const QString& jobId, const QStringList& tankIds, bool wholeJob,
                           const platform::Form* except) {
    // Job and tank IDs compare as the user file compares them, whose rows went.
    auto same = [](const std::optional<QString>& a, const QString& b) { return a && !a->isEmpty() && sameKey(*a, b); };
    // Windows are collected before any handler runs, because closing or refilling a window while
    // walking loadedForms could disturb that walk. A QPointer becomes null for a window destroyed
    // in the meantime, and the isLoaded check skips one already unloaded.
    QList<QPointer<platform::Form>> closing, refilling;
    for (platform::Form* f : platform::Forms::loadedForms()) {
        const auto* w = dynamic_cast<StoredTankWindow*>(f);
        if (!w || f == except) continue;
        const std::optional<QString> tank = w->storedTank();
        const bool tankGone =
            std::any_of(tankIds.cbegin(), tankIds.cend(), [&](const QString& t) { return same(tank, t); });
        // Example: job J, tankIds [T1], wholeJob false. A window of J/T1 closes; a window of J/T2
        // or of the whole job J is refilled. With wholeJob true, both close.
        if (tankGone || (wholeJob && same(w->storedJob(), jobId)))
            closing << f;
        else if (same(w->storedJob(), jobId))
            refilling << f;
    }
    // One keep spans every handler of both lists.
    KeptTaskContext keep;
    // One window that fails to close or refill does not keep the others as they were.
    for (const QPointer<platform::Form>& f : closing)
        if (f && f->isLoaded()) ignoreErrors([&] { dynamic_cast<StoredTankWindow*>(f.data())->closeDeleted(*f); });
    for (const QPointer<platform::Form>& f : refilling)
        if (f && f->isLoaded()) ignoreErrors([&] { dynamic_cast<StoredTankWindow*>(f.data())->tanksDeleted(*f); });
}

// An empty ID returns at once. Only the stored tank is compared, not its job.
void TankStored(const QString& tankId, const platform::Form* except) {
    if (tankId.isEmpty()) return;
    QList<QPointer<platform::Form>> showing;
    for (platform::Form* f : platform::Forms::loadedForms()) {
        const auto* w = dynamic_cast<StoredTankWindow*>(f);
        if (!w || f == except) continue;
        const std::optional<QString> tank = w->storedTank();
        if (tank && sameKey(*tank, tankId)) showing << f;
    }
    // One window that fails to show it anew does not keep the others as they were.
    for (const QPointer<platform::Form>& f : showing)
        if (f && f->isLoaded()) ignoreErrors([&] { dynamic_cast<StoredTankWindow*>(f.data())->tankStored(*f); });
}
