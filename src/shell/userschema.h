#pragma once
// The user file's layout version. The file carries it itself (PRAGMA user_version, set by
// the shipped schema in data/user), so a later release can change a table without losing
// anyone's jobs: start-up brings an older file up to date in one transaction, step by step
// from version N to N + 1, and refuses a file written by a newer program without touching it.
// A file made before the version was kept reads 0; with the first layout's tables it is
// version 1.
#include "platform/connection.h"
#include "platform/error.h"

#include <functional>
#include <vector>

// The layout this program writes and reads; the shipped user file carries the same number.
inline constexpr int kUserSchemaVersion = 1;

// The user file is newer than this program: it is left as it is.
inline constexpr qint32 kErrUserFileTooNew = qint32(0x80040000 + 512 + 1);
// An upgrade step failed (or none leads on): nothing of the upgrade is kept.
inline constexpr qint32 kErrUserFileUpgrade = qint32(0x80040000 + 512 + 2);

// One upgrade step: the statements that take a file of version `from` to from + 1.
struct UserSchemaStep {
    int from = 0;
    std::function<void(platform::Connection&)> apply;
};

// The program's own steps, oldest first (none yet: version 1 is the first layout).
const std::vector<UserSchemaStep>& userSchemaSteps();

// The version the open user file carries (0 for a file made before it was kept).
int userFileVersion(platform::Connection& userDb);

// Brings the open user file to `current`. Nothing is written when it is current already.
// Older: every step from its version up, and the new version, in one transaction; a failing
// step rolls all of it back and throws Error(kErrUserFileUpgrade). Newer: throws
// Error(kErrUserFileTooNew) with a message for the user and writes nothing. A version-0 file
// without the first layout's tables throws Error(kErrDbOpen). Returns the version found.
int upgradeUserFile(platform::Connection& userDb, int current = kUserSchemaVersion,
                    const std::vector<UserSchemaStep>& steps = userSchemaSteps());
