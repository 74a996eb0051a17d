#pragma once
// The first-run window's rules without a window: the answer to the ZIP code question, the
// hand-off files the installer leaves in the program folder (each names one file to delete),
// and their deletion. Deletion is careful: the named path is cleaned of NULs, blanks and line
// ends, only a regular file is removed (never a folder, never through a link), and a
// demonstration file only when it lies inside the program folder.
#include <QString>
#include <optional>

namespace shell {

enum class HandOff { Data, Demo };

// The hand-off file of a key in the program folder: datasource.ini or demosource.ini.
QString handOffFile(HandOff key);
// The path a hand-off file names, cleaned; nothing when the file is missing or unreadable.
std::optional<QString> readHandOffPath(const QString& iniPath);

// The absolute path the hand-off file of a key names (a relative one is taken from the
// program folder); nothing when the hand-off file is missing or names nothing.
std::optional<QString> handOffTarget(HandOff key);

// Deletes the file the hand-off file names, then the hand-off file. Nothing happens when
// the hand-off file is missing; when the named file is missing or refused, the hand-off
// file stays (tried again at the next start). With onlyFile given, the named file must be
// that very file. Returns true when both were deleted.
bool deleteFiles(HandOff key, const std::optional<QString>& onlyFile = std::nullopt);

// What the first answer to the ZIP code question leads to.
struct ZipAnswer {
    bool askAgain = false;  // ask once more ("Invalid Response")
    QString zip;            // the code to look up when askAgain is false
};
ZipAnswer checkZipAnswer(const QString& answer);

// The prompts of the ZIP code question.
QString zipPrompt();
QString zipRetryPrompt();

}  // namespace shell
