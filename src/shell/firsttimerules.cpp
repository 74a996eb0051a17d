/*
 * Finds, reads and deletes the installer's hand-off files and judges the answer to the ZIP code
 * question. handOffTarget resolves the path a hand-off file names against the program folder.
 * deleteFiles makes its checks in order and removes the named file before the hand-off file, so a
 * refused or failed removal leaves the hand-off file for the next start.
 */
#include "shell/firsttimerules.h"

#include "platform/programfolder.h"
#include "platform/vbnumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

QString handOffFile(HandOff key) {
    return QDir(platform::programFolder())
        .filePath(key == HandOff::Demo ? QStringLiteral("demosource.ini") : QStringLiteral("datasource.ini"));
}

std::optional<QString> readHandOffPath(const QString& iniPath) {
    QFile f(iniPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    // NUL bytes are removed before decoding, and trimmed() then strips blanks and line ends at
    // both ends.
    bytes.replace('\0', QByteArray());
    return QString::fromLocal8Bit(bytes).trimmed();
}

namespace {
// A regular file, not reached through a link.
bool isPlainFile(const QString& path) {
    const QFileInfo fi(path);
    return !fi.isSymLink() && fi.isFile();
}

bool insideProgramFolder(const QString& path) {
    const QString folder = QFileInfo(platform::programFolder()).canonicalFilePath();
    // Both paths are canonical, so links and ".." cannot place the file outside the folder; a
    // folder that does not exist gives "" and is refused. The '/' appended below keeps a sibling
    // folder such as "app2" from matching "app".
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || parent.isEmpty()) return false;
    return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}
}  // namespace

std::optional<QString> handOffTarget(HandOff key) {
    const std::optional<QString> named = readHandOffPath(handOffFile(key));
    if (!named || named->isEmpty()) return std::nullopt;
    return QDir::cleanPath(QDir(platform::programFolder()).absoluteFilePath(*named));
}

bool deleteFiles(HandOff key, const std::optional<QString>& onlyFile) {
    const QString ini = handOffFile(key);
    const std::optional<QString> target = handOffTarget(key);
    if (!target) return false;
    const QString& path = *target;
    // onlyFile goes through the same cleaning, so a relative or unclean spelling of the same path
    // still matches.
    if (onlyFile && QDir::cleanPath(QFileInfo(*onlyFile).absoluteFilePath()) != path) return false;
    if (!isPlainFile(path)) return false;
    if (key == HandOff::Demo && !insideProgramFolder(path)) return false;
    if (!QFile::remove(path)) return false;
    return QFile::remove(ini);
}

ZipAnswer checkZipAnswer(const QString& answer) {
    // For example, "HOME" or "CAN" is accepted as given, "abc" or "123" asks again, "12345" is
    // accepted, and "123456789" is accepted as "12345".
    if (!platform::isNumeric(answer)) {
        if (answer == QLatin1String("HOME") || answer == QLatin1String("CAN")) return {false, answer};
        return {true, {}};
    }
    if (answer.size() == 5) return {false, answer};
    if (answer.size() < 5) return {true, {}};
    return {false, answer.left(5)};
}

QString zipPrompt() {
    return QStringLiteral(
        "Please enter your ZIP Code.\n\r\rThis will be used to determine who is your "
        "manufacturer's representative.");
}

QString zipRetryPrompt() {
    return QStringLiteral("Invalid Response\n\r\r") + zipPrompt();
}

}  // namespace shell
