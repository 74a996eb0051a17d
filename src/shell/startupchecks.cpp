#include "shell/startupchecks.h"

#include "platform/logging.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/userschema.h"
#include "shell/version.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kUserFileShown = QStringLiteral("BrontavikUserData.db");
const QString kLfCr = QStringLiteral("\n\r");
}  // namespace

QString shownUserFileName() { return kUserFileShown; }

QString catalogProblem() {
    try {
        platform::Connection catalog(dbConnection(QStringLiteral("Sys")));
        return QString();
    } catch (const platform::Error& e) {
        return e.description() + kLfCr +
               QStringLiteral("Tank searches, submittal sheets and the schedule need the catalog; please reinstall "
                              "the program or restore the file.");
    }
}

bool isUserFileFailure(const platform::Error& e) {
    // A file that opens but cannot be read (a damaged one) is as unusable as a missing one.
    // A file in use by another program (kErrDbInUse) is neither: it is reported as it is.
    return e.number() == platform::kErrDbOpen || e.number() == platform::kErrDbGeneric;
}

DatabasePathCheck checkDatabasePath(const QString& path) {
    const QString again = kLfCr + QStringLiteral("Please indicate location of database.");
    const QFileInfo fi(path);
    QString folder;
    if (fi.isDir()) folder = fi.absoluteFilePath();
    else if (fi.fileName().compare(kUserFileShown, Qt::CaseInsensitive) == 0) folder = fi.absolutePath();
    else return {QString(), QStringLiteral("Please choose the file ") + kUserFileShown + QLatin1Char('.') + again};
    folder = QDir::cleanPath(folder);
    const QString file = findFileNoCase(folder, UserFileName());
    if (file.isEmpty())
        return {QString(), QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) +
                               QStringLiteral(" does not hold ") + kUserFileShown + QLatin1Char('.') + again};
    try {
        platform::Connection probe(dbDescriptionIn(folder, QStringLiteral("User")));
        upgradeUserFile(probe);
    } catch (const platform::Error& e) {
        // A file that another program holds is still the user's file: say so, not "not ours".
        if (e.number() == platform::kErrDbInUse) return {QString(), e.description() + again};
        if (e.number() == kErrUserFileTooNew || e.number() == kErrUserFileUpgrade)
            return {QString(), e.description() + again};
        platform::logPassedOver(platform::lcDb(), QStringLiteral("checkDatabasePath"), platform::describeError(e));
        return {QString(), QStringLiteral("The file ") + QDir::toNativeSeparators(file) +
                               QStringLiteral(" is not a Brontavik user database.") + again};
    }
    return {QDir::toNativeSeparators(folder), QString()};
}
