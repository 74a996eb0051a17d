#pragma once
// The task context and the database location, kept as text values under the
// program's settings key, and the five applications with their codes and help topics.
// The names themselves, with typed access, are declared in contextvalues.h.
#include "platform/registry.h"
#include "shell/contextvalues.h"

#include <QList>
#include <QString>
#include <optional>

inline QString RegKeyPath() { return QStringLiteral("SOFTWARE\\Kestrelvanne\\Brontavik"); }
inline quint32 HkeyCurrentUser() { return 0x80000001u; }
inline quint32 HkeyLocalMachine() { return 0x80000002u; }
inline QString DbDirValueName() { return ctx::DatabaseDirectory.name(); }

inline QString AppNameExpansion() { return QStringLiteral("Expansion Tank"); }
inline QString AppNameThermal() { return QStringLiteral("Thermal Expansion Tank"); }
inline QString AppNameHydro() { return QStringLiteral("Hydropneumatic Tank"); }
inline QString AppNameShock() { return QStringLiteral("Shock Arrestor Tank"); }
inline QString AppNameGlycol() { return QStringLiteral("Glycol Make-up Package"); }

// Registry value types.
inline constexpr int REG_SZ = 1;
inline constexpr int REG_DWORD = 4;

// True when the value was read; result is then its text (a number as decimal text).
// False, with an empty result, when the key or value is missing.
bool ReadRegistryValue(quint32 hive, const QString& keyPath, const QString& valueName, QString& result);
// Writes one value under the current user; the key is created when it is missing.
// A write that fails (a read-only settings folder, a full disk) is told to the user
// with the system's reason and gives false: the step that needed it must stop, or the
// next window would act on the context of an earlier task.
bool WriteRegistryValue(const QString& keyPath, const QString& valueName, const QString& value,
                        int valueType = REG_SZ);
// The message shown for a settings write that failed.
QString settingsWriteFailedText(const QString& valueName, const QString& reason);
// The write itself; 0 on success, a non-zero result code otherwise.
long SetRegistryValueEx(quint32 hive, const QString& keyPath, const QString& valueName, int valueType,
                        const QString& value);

// The help topic of the registry TankClass (exact comparison), 0 for anything else.
int SetHelpContext();

struct ApplicationInfo {
    QString name;  // the registry TankClass
    QString code;  // tblModelMaster.App
    int helpTopic;
};
const QList<ApplicationInfo>& applications();
QString appCodeForName(const QString& name);  // "" when unknown
QString appNameForCode(const QString& code);  // "" when unknown
