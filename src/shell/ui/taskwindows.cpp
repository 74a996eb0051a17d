#include "shell/ui/taskwindows.h"

#include "platform/registry.h"
#include "platform/ui/form.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/registrycontext.h"

#include <QPointer>
#include <algorithm>

bool LoadForTask(platform::Form& form) {
    if (form.isLoaded()) {
        KeptTaskContext keep;
        if (!form.Unload(platform::UnloadMode::Code)) return false;
    }
    form.Load();
    return form.isLoaded();
}

bool ShowForTask(platform::Form& form) {
    if (!LoadForTask(form)) return false;
    form.Show();
    return form.isLoaded();
}

bool BesideWindow::reopenForTaskOfNow(platform::Form& self) {
    return ShowForTask(self);
}

bool ShowBeside(platform::Form& form) {
    auto* beside = dynamic_cast<BesideWindow*>(&form);
    if (form.isLoaded() && beside && !beside->keepsForTaskOfNow()) return beside->reopenForTaskOfNow(form);
    form.Show();
    return form.isLoaded();
}

void StoredTankWindow::closeDeleted(platform::Form& self) {
    self.setTag(QStringLiteral("1"));
    self.Unload(platform::UnloadMode::Code);
}

void CloseWindowsOfDeleted(const QString& jobId, const QStringList& tankIds, bool wholeJob,
                           const platform::Form* except) {
    // Job and tank IDs compare as the user file compares them, whose rows went.
    auto same = [](const std::optional<QString>& a, const QString& b) { return a && !a->isEmpty() && sameKey(*a, b); };
    QList<QPointer<platform::Form>> closing, refilling;
    for (platform::Form* f : platform::Forms::loadedForms()) {
        const auto* w = dynamic_cast<StoredTankWindow*>(f);
        if (!w || f == except) continue;
        const std::optional<QString> tank = w->storedTank();
        const bool tankGone =
            std::any_of(tankIds.cbegin(), tankIds.cend(), [&](const QString& t) { return same(tank, t); });
        if (tankGone || (wholeJob && same(w->storedJob(), jobId)))
            closing << f;
        else if (same(w->storedJob(), jobId))
            refilling << f;
    }
    KeptTaskContext keep;
    // One window that fails to close or refill does not keep the others as they were.
    for (const QPointer<platform::Form>& f : closing)
        if (f && f->isLoaded()) ignoreErrors([&] { dynamic_cast<StoredTankWindow*>(f.data())->closeDeleted(*f); });
    for (const QPointer<platform::Form>& f : refilling)
        if (f && f->isLoaded()) ignoreErrors([&] { dynamic_cast<StoredTankWindow*>(f.data())->tanksDeleted(*f); });
}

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
