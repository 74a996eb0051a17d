#pragma once
// Stand-in for the system registry: two hives, each kept in one INI-like file.
// Key paths are groups ("SOFTWARE\Vendor\Product"); value names match without
// regard to case; a missing value is told apart from an empty one; values may be
// of any length. Keys compare without regard to case as well. A hive file is always
// rewritten whole (platform/filewriter.h): a write that fails leaves it as it was.
#include <QString>
#include <optional>

namespace platform {

enum class Hive : quint32 { CurrentUser = 0x80000001u, LocalMachine = 0x80000002u };

enum class RegType { Text = 1, Number = 4 };

struct RegValue {
    RegType type = RegType::Text;
    QString text;     // Text values
    qint32 number = 0;  // Number values
};

class Registry {
public:
    // Where each hive lives. Defaults: current user in the XDG config folder,
    // local machine in the program folder (platform/programfolder.h). Tests point both into a temporary folder.
    static void setHiveFile(Hive hive, const QString& path);
    static QString hiveFile(Hive hive);

    static bool keyExists(Hive hive, const QString& keyPath);
    static bool createKey(Hive hive, const QString& keyPath);
    static std::optional<RegValue> value(Hive hive, const QString& keyPath, const QString& name);
    // Writes one value; the key is created when createMissingKey is set, otherwise a
    // missing key makes the write fail (false) and nothing changes.
    static bool setValue(Hive hive, const QString& keyPath, const QString& name, const RegValue& v,
                         bool createMissingKey = true);
    static bool deleteValue(Hive hive, const QString& keyPath, const QString& name);
    // Why the last createKey, setValue or deleteValue failed, in the system's words
    // ("No space left on device"); empty after one that succeeded.
    static QString lastWriteError();
};

}  // namespace platform
