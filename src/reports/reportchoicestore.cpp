/*
 * Looks up, in two database files, the report layout a catalog model uses and the model saved for
 * a tank. Each function opens its own connection and returns an empty string when any step finds
 * nothing.
 */
#include "reports/reportchoicestore.h"

#include "platform/connection.h"
#include "shell/database.h"

QString reportOfModel(const QString& modelNo) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    QString code;
    if (auto r = cn.first(QStringLiteral("SELECT Submittal FROM tblModelMaster WHERE ModelDscrptn = ?"), {modelNo}))
        code = platform::textOf(*r, QStringLiteral("Submittal"));  // Null: no code
    // Stopping here keeps a Null or empty code from ever being matched against
    // tblSpecMaster.Submittal.
    if (code.isEmpty()) return QString();
    if (auto r = cn.first(QStringLiteral("SELECT Report FROM tblSpecMaster WHERE Submittal = ?"), {code}))
        return platform::textOf(*r, QStringLiteral("Report"));
    return QString();
}

QString storedModelNo(const QString& tankId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const QVariant v = cn.scalar(QStringLiteral("SELECT ModelNo FROM tblJobData WHERE TankID = ?"), {tankId});
    return v.isNull() ? QString() : v.toString();
}
