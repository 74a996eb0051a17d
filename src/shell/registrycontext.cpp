/*
 * Wraps the platform Registry for callers that pass numeric hive handles and integer value types.
 * It adds a write helper that shows a message box on failure, and maps tank-class names to help
 * topics and three-letter application codes. Only the current-user and local-machine handles map
 * to a hive; any other handle reads as absent or fails to write.
 */
#include "shell/registrycontext.h"

#include "platform/cursor.h"
#include "platform/prompter.h"
#include "shell/errorguard.h"

#include <QDir>

using platform::Hive;
using platform::Registry;
using platform::RegType;
using platform::RegValue;

namespace {
std::optional<Hive> hiveOf(quint32 h) {
    if (h == HkeyCurrentUser()) return Hive::CurrentUser;
    if (h == HkeyLocalMachine()) return Hive::LocalMachine;
    return std::nullopt;
}
}  // namespace

bool ReadRegistryValue(quint32 hive, const QString& keyPath, const QString& valueName, QString& result) {
    const auto h = hiveOf(hive);
    // An unknown hive skips the lookup and is treated like a missing value.
    const auto v = h ? Registry::value(*h, keyPath, valueName) : std::nullopt;
    if (!v) {
        result.clear();
        return false;
    }
    // Numbers come back as decimal text, e.g. 42 becomes "42".
    result = v->type == RegType::Number ? QString::number(v->number) : v->text;
    // Text values end at their first NUL, as the system hands them out.
    if (v->type == RegType::Text) {
        // E.g. "abc", a NUL, then "def" reads as "abc".
        const qsizetype nul = result.indexOf(QChar(0));
        if (nul >= 0) result.truncate(nul);
    }
    return true;
}

long SetRegistryValueEx(quint32 hive, const QString& keyPath, const QString& valueName, int valueType,
                        const QString& value) {
    const auto h = hiveOf(hive);
    if (!h) return 6;  // invalid handle
    RegValue v;
    // A DWORD is parsed with toInt, so text that is not a number stores 0.
    if (valueType == REG_SZ) {
        v.type = RegType::Text;
        v.text = value;
    } else if (valueType == REG_DWORD) {
        v.type = RegType::Number;
        v.number = value.toInt();
    } else {
        return 0;
    }
    // 0 means written and 5 means the write failed; WriteRegistryValue counts only 0 as success.
    return Registry::setValue(*h, keyPath, valueName, v, true) ? 0 : 5;
}

QString settingsWriteFailedText(const QString& valueName, const QString& reason) {
    return QStringLiteral("The setting %1 could not be saved in %2: %3")
               .arg(valueName, QDir::toNativeSeparators(Registry::hiveFile(Hive::CurrentUser)), reason) +
           QStringLiteral("\n\r") + QStringLiteral("Nothing more was done. Free some room or make the folder "
                                                     "writable, then try again.");
}

// Writes go to the current-user hive only. On failure the cursor is reset before the box opens,
// and the reason comes from Registry::lastWriteError.
bool WriteRegistryValue(const QString& keyPath, const QString& valueName, const QString& value, int valueType) {
    if (SetRegistryValueEx(HkeyCurrentUser(), keyPath, valueName, valueType, value) == 0) return true;
    platform::setDefaultCursor();
    platform::Prompter::instance().msgBox(settingsWriteFailedText(valueName, Registry::lastWriteError()),
                                          platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                          QStringLiteral("Settings Not Saved"));
    return false;
}

// Returns 0 when TankClass matches none of the names or reading it fails; the ids match those in
// applications(), e.g. AppNameHydro gives 103.
int SetHelpContext() {
    int topic = 0;
    trapErrors(QStringLiteral("SetHelpContext"), [&] {
        const QString cls = ctx::TankClass.text();
        static const std::pair<QString, int> order[] = {
            {AppNameExpansion(), 101}, {AppNameThermal(), 102}, {AppNameHydro(), 103},
            {AppNameGlycol(), 105},    {AppNameShock(), 104}};
        for (const auto& [name, id] : order) {
            if (cls == name) {
                topic = id;
                return;
            }
        }
    });
    return topic;
}

// Built on the first call; the two lookups below scan it in this order and return an empty string
// when nothing matches.
const QList<ApplicationInfo>& applications() {
    static const QList<ApplicationInfo> apps = {
        {AppNameExpansion(), QStringLiteral("EXP"), 101}, {AppNameThermal(), QStringLiteral("THM"), 102},
        {AppNameHydro(), QStringLiteral("HYD"), 103},     {AppNameShock(), QStringLiteral("ZQT"), 104},
        {AppNameGlycol(), QStringLiteral("GMP"), 105}};
    return apps;
}

QString appCodeForName(const QString& name) {
    for (const auto& a : applications())
        if (a.name == name) return a.code;
    return QString();
}

QString appNameForCode(const QString& code) {
    for (const auto& a : applications())
        if (a.code == code) return a.name;
    return QString();
}
