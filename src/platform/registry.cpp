/*
 * Keeps registry-style keys and values for two hives in text files, one file per hive. Every read
 * parses the whole hive file into a list of keys, each holding its list of named values. Every
 * change loads the whole hive, edits that list in memory and writes all of it back through save.
 * Key paths and value names match without regard to case, and text is escaped so that each key
 * header and each value stays on one line. A failed write records its reason in a module-wide
 * string, which the next write clears.
 */
#include "platform/registry.h"

#include "platform/filewriter.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <vector>

namespace platform {
namespace {

struct Entry {
    QString name;
    RegValue value;
};
struct Key {
    QString path;
    std::vector<Entry> values;
};
using HiveData = std::vector<Key>;

// Set by setHiveFile; while empty, hiveFile falls back to defaultFile, so setting an empty path
// brings the default back.
QString g_currentUserFile;
QString g_localMachineFile;

QString defaultFile(Hive hive) {
    if (hive == Hive::CurrentUser) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
        return dir + "/brontavik/registry-current-user.ini";
    }
    return programFolder() + "/registry-local-machine.ini";
}

// Turns forward slashes into backslashes and trims separators at both ends, so "/SOFTWARE/Vendor/"
// and "SOFTWARE\Vendor" name the same key; separators inside the path stay as they are.
QString normPath(QString p) {
    p.replace('/', '\\');
    while (p.startsWith('\\')) p.remove(0, 1);
    while (p.endsWith('\\')) p.chop(1);
    return p;
}

// Escaping the backslash keeps unescape reversible, and escaping line breaks keeps each entry on
// one line. With '=' escaped, the loader can take the first '=' as the separator after the name.
// With ']' escaped, no value line can end with ']' and be read as a key header.
QString escape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '=': out += "\\e"; break;
        case ']': out += "\\b"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses escape, so a\eb\\c becomes a=b\c. An unknown escape keeps the character after the
// backslash, and a backslash at the very end is kept as it is.
QString unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            QChar n = s[++i];
            switch (n.unicode()) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'e': out += '='; break;
            case 'b': out += ']'; break;
            case '0': out += QChar(0); break;
            default: out += n;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// The hive's values; nullopt when its file is there but cannot be read (a write would
// otherwise replace every other value with nothing).
std::optional<HiveData> loadChecked(Hive hive) {
    HiveData data;
    QFile f(Registry::hiveFile(hive));
    if (!f.exists()) return data;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Key* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // This skips empty lines, such as the blank line save puts after each key, and lines
        // starting with ';'.
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            data.push_back(Key{normPath(unescape(line.mid(1, line.size() - 2))), {}});
            current = &data.back();
            continue;
        }
        // A value line before the first key header belongs to no key and is dropped.
        if (!current) continue;
        const qsizetype eq = line.indexOf('=');
        // Drops lines with no '=' and lines whose name would be empty.
        if (eq <= 0) continue;
        Entry e;
        e.name = unescape(line.left(eq));
        const QString raw = line.mid(eq + 1);
        // A value with neither the "dword:" nor the "sz:" prefix is read as text; toInt gives 0
        // for digits it cannot read.
        if (raw.startsWith("dword:")) {
            e.value.type = RegType::Number;
            e.value.number = raw.mid(6).toInt();
        } else {
            e.value.type = RegType::Text;
            e.value.text = unescape(raw.startsWith("sz:") ? raw.mid(3) : raw);
        }
        current->values.push_back(std::move(e));
    }
    return data;
}

// For reads, an unreadable file looks like an empty hive, so value gives nullopt and keyExists
// gives false.
HiveData load(Hive hive) { return loadChecked(hive).value_or(HiveData{}); }

QString g_lastWriteError;

// Returns false so that callers can end with return failWrite(...).
bool failWrite(const QString& reason) {
    g_lastWriteError = reason;
    return false;
}

// The whole hive written at once: the file is the new one in full or the old one.
bool save(Hive hive, const HiveData& data) {
    const QString path = Registry::hiveFile(hive);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failWrite(QStringLiteral("the folder %1 could not be made").arg(QFileInfo(path).absolutePath()));
    // The whole text is built in memory and handed to writeWholeFile in one piece; its result
    // converts to bool and carries the reason when it fails.
    QString text;
    QTextStream out(&text);
    for (const Key& k : data) {
        out << '[' << escape(k.path) << "]\n";
        for (const Entry& e : k.values) {
            out << escape(e.name) << '=';
            if (e.value.type == RegType::Number)
                out << "dword:" << e.value.number;
            else
                out << "sz:" << escape(e.value.text);
            out << '\n';
        }
        // This blank line separates keys; the loader skips it.
        out << '\n';
    }
    out.flush();
    const FileWriteResult r = writeWholeFile(path, text.toUtf8());
    return r ? true : failWrite(r.reason);
}

// Loads the hive for a change; false (with the reason) when its file cannot be read.
bool loadForWrite(Hive hive, HiveData& data) {
    std::optional<HiveData> loaded = loadChecked(hive);
    if (!loaded) return failWrite(QStringLiteral("%1 could not be read").arg(Registry::hiveFile(hive)));
    data = std::move(*loaded);
    return true;
}

// With duplicate paths the first one wins. The pointer goes into data and stays valid only until
// the vector grows, which is why setValue takes &data.back() again after its push_back.
Key* findKey(HiveData& data, const QString& keyPath) {
    const QString p = normPath(keyPath);
    for (Key& k : data)
        if (k.path.compare(p, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

}  // namespace

void Registry::setHiveFile(Hive hive, const QString& path) {
    (hive == Hive::CurrentUser ? g_currentUserFile : g_localMachineFile) = path;
}

QString Registry::hiveFile(Hive hive) {
    const QString& set = hive == Hive::CurrentUser ? g_currentUserFile : g_localMachineFile;
    return set.isEmpty() ? defaultFile(hive) : set;
}

bool Registry::keyExists(Hive hive, const QString& keyPath) {
    HiveData data = load(hive);
    return findKey(data, keyPath) != nullptr;
}

bool Registry::createKey(Hive hive, const QString& keyPath) {
    // Cleared first, so a call that succeeds leaves lastWriteError empty.
    g_lastWriteError.clear();
    HiveData data;
    if (!loadForWrite(hive, data)) return false;
    // A key that already exists is not written again.
    if (findKey(data, keyPath)) return true;
    data.push_back(Key{normPath(keyPath), {}});
    return save(hive, data);
}

std::optional<RegValue> Registry::value(Hive hive, const QString& keyPath, const QString& name) {
    HiveData data = load(hive);
    Key* k = findKey(data, keyPath);
    if (!k) return std::nullopt;
    for (const Entry& e : k->values)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return e.value;
    return std::nullopt;
}

bool Registry::setValue(Hive hive, const QString& keyPath, const QString& name, const RegValue& v,
                        bool createMissingKey) {
    g_lastWriteError.clear();
    HiveData data;
    if (!loadForWrite(hive, data)) return false;
    Key* k = findKey(data, keyPath);
    if (!k) {
        if (!createMissingKey) return failWrite(QStringLiteral("the key %1 does not exist").arg(keyPath));
        data.push_back(Key{normPath(keyPath), {}});
        k = &data.back();
    }
    // Only the value is replaced, and the stored name keeps the case it was first written with:
    // setting "Path" over "PATH" leaves "PATH" in the file.
    for (Entry& e : k->values) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = v;
            return save(hive, data);
        }
    }
    k->values.push_back(Entry{name, v});
    return save(hive, data);
}

bool Registry::deleteValue(Hive hive, const QString& keyPath, const QString& name) {
    g_lastWriteError.clear();
    HiveData data;
    if (!loadForWrite(hive, data)) return false;
    Key* k = findKey(data, keyPath);
    // When the key is missing, or when no name matches, this returns false without writing and
    // leaves lastWriteError empty.
    if (!k) return false;
    const auto before = k->values.size();
    // Removes every entry whose name matches, regardless of case.
    std::erase_if(k->values, [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
    return before != k->values.size() && save(hive, data);
}

QString Registry::lastWriteError() { return g_lastWriteError; }

}  // namespace platform
