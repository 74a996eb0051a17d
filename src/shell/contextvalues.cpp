/*
 * Maps task modes to their stored texts and gives typed access to the context values. RegistryText
 * reads the current user's or the local machine's hive under RegKeyPath. RegistryMode wraps a
 * RegistryText and turns its text into a ModeValue. RuntimeSetting builds its key in the Settings
 * section and stores twips as whole-number text.
 */
#include "shell/contextvalues.h"

#include "platform/registry.h"
#include "shell/registrycontext.h"

#include <QSettings>
#include <array>
#include <utility>

namespace ctx {

namespace {
// The one table used in both directions: modeText searches it by task and fromText by text, so a
// task missing here gets the text "" and can never be read back.
const std::array<std::pair<TaskMode, const char*>, 6> kModes = {{{TaskMode::New, "New"},
                                                                 {TaskMode::Edit, "Edit"},
                                                                 {TaskMode::Delete, "Delete"},
                                                                 {TaskMode::Convert, "Convert"},
                                                                 {TaskMode::Contractors, "Contractors"},
                                                                 {TaskMode::Engineers, "Engineers"}}};
}  // namespace

QString modeText(TaskMode mode) {
    for (const auto& [m, text] : kModes)
        if (m == mode) return QString::fromLatin1(text);
    return QString();
}

ModeValue::ModeValue(TaskMode mode) : text_(modeText(mode)), mode_(mode) {}

// The stored text is kept even when no task matches and mode_ then stays empty, so writing the
// value back restores that text.
ModeValue ModeValue::fromText(const QString& stored) {
    ModeValue v;
    v.text_ = stored;
    for (const auto& [m, text] : kModes)
        if (stored == QLatin1String(text)) v.mode_ = m;
    return v;
}

std::optional<QString> RegistryText::read() const {
    QString v;
    if (!ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), name(), v)) return std::nullopt;
    return v;
}

std::optional<QString> RegistryText::readLocalMachine() const {
    QString v;
    if (!ReadRegistryValue(HkeyLocalMachine(), RegKeyPath(), name(), v)) return std::nullopt;
    return v;
}

bool RegistryText::write(const QString& value) const {
    return WriteRegistryValue(RegKeyPath(), name(), value, REG_SZ);
}

bool RegistryText::remove() const {
    return platform::Registry::deleteValue(platform::Hive::CurrentUser, RegKeyPath(), name());
}

std::optional<ModeValue> RegistryMode::read() const {
    const std::optional<QString> stored = text_.read();
    if (!stored) return std::nullopt;
    return ModeValue::fromText(*stored);
}

QString RuntimeSetting::key() const {
    return QStringLiteral("Settings/") + name();
}

// qRound64 rounds half away from zero, so 1234.5 twips is stored as "1235".
void RuntimeSetting::write(QSettings& store, double twips) const {
    store.setValue(key(), QString::number(qRound64(twips)));
}

}  // namespace ctx
