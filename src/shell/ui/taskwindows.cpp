#include "shell/ui/taskwindows.h"

#include "platform/ui/form.h"
#include "platform/registry.h"
#include "shell/registrycontext.h"

namespace {
const std::array<const char*, 4> kNames = {"Mode", "JobID", "TankID", "TankClass"};
}

KeptTaskContext::KeptTaskContext() {
    for (size_t i = 0; i < kNames.size(); ++i) values_[i] = contextValueIfPresent(QString::fromLatin1(kNames[i]));
}

KeptTaskContext::~KeptTaskContext() {
    // Runs on the way out of an error as well: a failed write must not end the program.
    try {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const QString name = QString::fromLatin1(kNames[i]);
            if (contextValueIfPresent(name) == values_[i]) continue;
            if (values_[i])
                setContextValue(name, *values_[i]);
            else
                platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), name);
        }
    } catch (...) {
    }
}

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
