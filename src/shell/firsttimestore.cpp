/*
 * Reads and writes the first-run state in the user file and looks up a representative in the
 * catalog. Each function opens its own connection by name, "User" or "Sys". The reads take the row
 * with the smallest rowid, and the writes target that same row, so they agree even when a table
 * holds several rows.
 */
#include "shell/firsttimestore.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "shell/database.h"

namespace shell {

int convertFlag() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const auto r = cn.first(QStringLiteral("SELECT \"Convert\" FROM tblFirstTime ORDER BY rowid LIMIT 1"));
    // A table with no row reads as 0, the same as a Convert that was never set.
    return r ? int(platform::numberOf(*r, QStringLiteral("Convert"))) : 0;
}

void writeConvertDone() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    cn.exec(QStringLiteral("UPDATE tblFirstTime SET \"Convert\" = 1 WHERE rowid = (SELECT MIN(rowid) FROM "
                           "tblFirstTime)"));
}

void writeFirstTime(bool dontShowAgain) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // On an empty table the UPDATE below would succeed without writing anything, so this check
    // turns that case into an error.
    if (!cn.first(QStringLiteral("SELECT rowid FROM tblFirstTime LIMIT 1")))
        throw platform::Error(platform::kErrDbGeneric, QStringLiteral("No current record."));
    cn.exec(QStringLiteral("UPDATE tblFirstTime SET FirstTime = ? WHERE rowid = (SELECT MIN(rowid) FROM "
                           "tblFirstTime)"),
            {dontShowAgain ? 1 : 0});
}

bool needsPostalCode() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const auto r = cn.first(QStringLiteral("SELECT PostalCode FROM tblUser ORDER BY rowid LIMIT 1"));
    return !r || platform::textOf(*r, QStringLiteral("PostalCode")).isEmpty();
}

std::optional<jobs::Representative> lookupRepresentative(const QString& zip) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    const auto r = cn.first(QStringLiteral("SELECT m.CompanyName, m.Address1, m.City, m.State, m.PostalCode, "
                                           "m.PhoneNo, m.FAXNo FROM tblPostalCodes p INNER JOIN tblRepMaster m "
                                           "ON p.RepID = m.RepID WHERE p.PostalCode = ?"),
                            {zip});
    if (!r) return std::nullopt;
    using platform::textOf;
    jobs::Representative rep;
    rep.postalCode = zip;
    rep.companyName = textOf(*r, QStringLiteral("CompanyName"));
    rep.address1 = textOf(*r, QStringLiteral("Address1"));
    // City, state and ZIP code join into one line with two blanks before the code, e.g. "A", "B"
    // and "12345" give "A, B  12345".
    rep.address2 = textOf(*r, QStringLiteral("City")) + QStringLiteral(", ") + textOf(*r, QStringLiteral("State")) +
                   QStringLiteral("  ") + textOf(*r, QStringLiteral("PostalCode"));
    rep.phoneNo = textOf(*r, QStringLiteral("PhoneNo"));
    rep.faxNo = textOf(*r, QStringLiteral("FAXNo"));
    return rep;
}

}  // namespace shell
