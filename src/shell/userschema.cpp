#include "shell/userschema.h"

#include "platform/logging.h"
#include "shell/version.h"

#include <QDir>
#include <algorithm>

namespace {
const QString kSource = QStringLiteral("Brontavik database");

// The tables of version 1, as data/user/01_schema.sql makes them.
const QStringList& firstLayoutTables() {
    // The tables a version-0 file must hold; each name is matched case-insensitively against the
    // file's table list, in any order.
    static const QStringList tables = {
        QStringLiteral("tblJobHeader"), QStringLiteral("tblJobData"),    QStringLiteral("tblUser"),
        QStringLiteral("tblEngineer"),  QStringLiteral("tblContractor"), QStringLiteral("tblRepMaster"),
        QStringLiteral("tblFirstTime"), QStringLiteral("tblSchedule")};
    return tables;
}

// Only the message text uses this native-separator form.
QString shownPath(const platform::Connection& cn) { return QDir::toNativeSeparators(cn.description().filePath); }

void setVersion(platform::Connection& cn, int version) {
    // PRAGMA takes no bound value; the number is the program's own.
    cn.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}
}  // namespace

// Built once on the first call; the empty list means any upgrade past version 1 fails for want of
// a step.
const std::vector<UserSchemaStep>& userSchemaSteps() {
    static const std::vector<UserSchemaStep> steps;
    return steps;
}

// SQLite reports 0 for a file whose user_version was never set.
int userFileVersion(platform::Connection& userDb) {
    return userDb.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// Example: a file at 1 with current 3 and steps from 1 and 2 runs both, writes 3 and returns 1. A
// file at 0 that has the tables, with current 1, skips the loop, writes 1 and returns 0.
int upgradeUserFile(platform::Connection& userDb, int current, const std::vector<UserSchemaStep>& steps) {
    const int found = userFileVersion(userDb);
    // An early return opens no transaction, so a current file is never written.
    if (found == current) return found;
    if (found > current)
        throw platform::Error(
            kErrUserFileTooNew,
            QStringLiteral("The user database %1 was saved by a newer version of %2 (data version %3; this "
                           "version reads data version %4 and older). It has not been changed. Please use the "
                           "newer version of %2 with it.")
                .arg(shownPath(userDb), ProductName(), QString::number(found), QString::number(current)),
            kSource);

    int version = found;
    // The table check runs before the transaction, so a foreign file is refused without a write.
    if (version == 0) {
        // Made before the version was kept: the first layout, when its tables are all there.
        const QStringList have = userDb.tables();
        for (const QString& t : firstLayoutTables())
            if (!have.contains(t, Qt::CaseInsensitive))
                throw platform::Error(platform::kErrDbOpen,
                                      QStringLiteral("'%1' is not a Brontavik user database (no table %2).")
                                          .arg(userDb.description().filePath, t),
                                      kSource);
        version = 1;
    }

    platform::Transaction tx(userDb);
    try {
        while (version < current) {
            // The first step whose from matches is used. A step with no apply function counts as
            // missing.
            const auto step = std::find_if(steps.begin(), steps.end(),
                                           [version](const UserSchemaStep& s) { return s.from == version; });
            if (step == steps.end() || !step->apply)
                throw platform::Error(kErrUserFileUpgrade,
                                      QStringLiteral("No upgrade step from data version %1.").arg(version), kSource);
            step->apply(userDb);
            ++version;
        }
        // The version is written inside the same transaction after every step. A failure anywhere
        // leaves the old number in the file.
        setVersion(userDb, version);
        tx.commit();
    } catch (const std::exception& e) {
        // The transaction rolls back on the way out: the file stays as it was.
        throw platform::Error(kErrUserFileUpgrade,
                              QStringLiteral("The user database %1 could not be brought from data version %2 to %3: %4")
                                  .arg(shownPath(userDb), QString::number(found), QString::number(current),
                                       QString::fromLocal8Bit(e.what())),
                              kSource);
    }
    qCInfo(platform::lcDb).noquote() << "user file" << shownPath(userDb) << "upgraded from data version" << found
                                     << "to" << current;
    // The caller gets the version found, not the new one. Comparing it with current tells whether
    // an upgrade took place.
    return found;
}
