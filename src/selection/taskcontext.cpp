#include "selection/taskcontext.h"

#include "shell/registrycontext.h"

namespace selection {

TaskContext TaskContext::read() {
    TaskContext c;
    c.mode = contextValueIfPresent(QStringLiteral("Mode"));
    c.jobId = contextValueIfPresent(QStringLiteral("JobID"));
    c.tankId = contextValueIfPresent(QStringLiteral("TankID"));
    c.tankClass = contextValueIfPresent(QStringLiteral("TankClass"));
    return c;
}

bool TaskContext::restore() const {
    const std::pair<const char*, const std::optional<QString>*> values[] = {
        {"Mode", &mode}, {"JobID", &jobId}, {"TankID", &tankId}, {"TankClass", &tankClass}};
    for (const auto& [name, value] : values)
        if (*value && !WriteRegistryValue(RegKeyPath(), QString::fromLatin1(name), **value)) return false;
    return true;
}

}  // namespace selection
