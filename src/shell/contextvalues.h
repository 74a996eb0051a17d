#pragma once
// Every name the program keeps outside its data files, declared once: the task context
// and the database folder under the program's settings key (registrycontext.h), and the
// main window's place that Exit writes to the runtime settings store. Code reads and
// writes them only through these typed values, so a misspelt name does not build, and
// Mode is a TaskMode, so a misspelt task does not build either. The stored names and
// texts are the ones earlier builds wrote: their hive and settings files read the same.
#include <QString>
#include <optional>

class QSettings;

namespace ctx {

// The task a menu or toolbar command started, as the registry value Mode names it.
enum class TaskMode { New, Edit, Delete, Convert, Contractors, Engineers };
// The stored text of a task ("New", "Edit", ...).
QString modeText(TaskMode mode);

// A Mode value that is present: the text as stored, and the task it names. Texts compare
// exactly, as they always have: "new", "" or any other text is present but names no task.
// Whoever treats a missing Mode in a way of its own reads std::optional<ModeValue>.
class ModeValue {
public:
    explicit ModeValue(TaskMode mode);
    static ModeValue fromText(const QString& stored);
    std::optional<TaskMode> mode() const { return mode_; }
    const QString& text() const { return text_; }
    bool operator==(TaskMode mode) const { return mode_ == mode; }
    bool operator==(const ModeValue&) const = default;

private:
    ModeValue() = default;
    QString text_;
    std::optional<TaskMode> mode_;
};

// A text value under the program's settings key. Names match without regard to case,
// values exactly; a missing value is told from an empty one.
class RegistryText {
public:
    constexpr explicit RegistryText(const char* name) : name_(name) {}
    QString name() const { return QString::fromLatin1(name_); }
    // The current user's value; nothing when it is missing.
    std::optional<QString> read() const;
    // The current user's value, "" when it is missing.
    QString text() const { return read().value_or(QString()); }
    // The local machine's value (the installer may record the database folder there).
    std::optional<QString> readLocalMachine() const;
    // Writes under the current user. A write that fails is told to the user and gives
    // false (WriteRegistryValue): the step that needed it must stop.
    bool write(const QString& value) const;
    // Takes the current user's value away; false when there was none or the hive could
    // not be rewritten (nothing is told).
    bool remove() const;

private:
    const char* name_;
};

// The registry Mode: a RegistryText whose values are tasks.
class RegistryMode {
public:
    constexpr explicit RegistryMode(const char* name) : text_(name) {}
    QString name() const { return text_.name(); }
    std::optional<ModeValue> read() const;
    bool write(TaskMode mode) const { return text_.write(modeText(mode)); }
    // Puts back a value read earlier, an unknown text as it was.
    bool write(const ModeValue& value) const { return text_.write(value.text()); }
    bool remove() const { return text_.remove(); }

private:
    RegistryText text_;
};

// A value of the runtime settings store's section "Settings", kept as text.
class RuntimeSetting {
public:
    constexpr explicit RuntimeSetting(const char* name) : name_(name) {}
    QString name() const { return QString::fromLatin1(name_); }
    // The key in the store, "Settings/<name>".
    QString key() const;
    // A distance in twips, as the text of a whole number.
    void write(QSettings& store, double twips) const;

private:
    const char* name_;
};

// The task context: what the windows of a task read in their Load.
inline constexpr RegistryMode Mode{"Mode"};
inline constexpr RegistryText JobID{"JobID"};
inline constexpr RegistryText TankID{"TankID"};
inline constexpr RegistryText TankClass{"TankClass"};  // an application name (registrycontext.h)
inline constexpr RegistryText TankType{"TankType"};    // a series code, read by the job conditions
// The folder of the two data files; the current user's, else the local machine's.
inline constexpr RegistryText DatabaseDirectory{"DatabaseDirectory"};

// The maker's web site (its home page; the registration and support pages lie at its
// root) and the page the program's own browser searches with. The current user's value,
// else the local machine's (an installer may record them there), else a placeholder
// (shell/webpages.h).
inline constexpr RegistryText WebSiteAddress{"WebSiteAddress"};
inline constexpr RegistryText SearchPageAddress{"SearchPageAddress"};
// The system-information program the about box starts, when an installer names one
// (a path); else one is looked for on PATH (shell/sysinfo.h).
inline constexpr RegistryText SystemInfoProgram{"SystemInfoProgram"};

// The main window's place at Exit, in twips; written, never read back.
inline constexpr RuntimeSetting MainLeft{"MainLeft"};
inline constexpr RuntimeSetting MainTop{"MainTop"};
inline constexpr RuntimeSetting MainWidth{"MainWidth"};
inline constexpr RuntimeSetting MainHeight{"MainHeight"};

}  // namespace ctx
