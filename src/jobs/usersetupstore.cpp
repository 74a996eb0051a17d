/*
 * Reads and writes the user file through one Connection opened in the constructor. load and save
 * both work on the first tblUser row by rowid, and save wraps its INSERT or UPDATEs in a
 * transaction. saveRepresentative updates the first tblRepMaster row or adds one, then writes the
 * ZIP code box's text to tblUser, committing both together.
 */
#include "jobs/usersetupstore.h"

#include "shell/database.h"

namespace jobs {

namespace {
// The rowid is read as rid so save can update exactly the row it read.
const QString kFirstUser = QStringLiteral("SELECT rowid AS rid, * FROM tblUser ORDER BY rowid LIMIT 1");
}

UserSetupStore::UserSetupStore() : cn_(dbConnection(QStringLiteral("User"))) {}

UserSetupSizes UserSetupStore::fieldSizes() {
    const QString t = QStringLiteral("tblUser");
    // Each size comes from the column's declared type through Connection::definedSize.
    return UserSetupSizes{
        cn_.definedSize(t, QStringLiteral("PostalCode")), cn_.definedSize(t, QStringLiteral("DefaultEngineer")),
        cn_.definedSize(t, QStringLiteral("DefaultContractor")), cn_.definedSize(t, QStringLiteral("DefaultPSIa"))};
}

std::optional<UserSettings> UserSetupStore::load() {
    const auto row = cn_.first(kFirstUser);
    if (!row) return std::nullopt;
    UserSettings u{platform::textOf(*row, QStringLiteral("PostalCode")),
                   platform::textOf(*row, QStringLiteral("DefaultEngineer")),
                   platform::textOf(*row, QStringLiteral("DefaultContractor")), std::nullopt};
    const QVariant psia = row->value(QStringLiteral("DefaultPSIa"));
    // A Null DefaultPSIa stays nothing rather than becoming 0.
    if (!psia.isNull()) u.defaultPsia = psia.toDouble();
    return u;
}

void UserSetupStore::save(const QString& engineer, const QString& contractor, double defaultPsia,
                          const std::optional<QString>& postalCode) {
    // The postal code and the defaults are one save: both or neither.
    platform::Transaction tx(cn_);
    const auto row = cn_.first(kFirstUser);
    if (!row) {
        // An added row gets the code in both PostalCode and FirstPostalCode, or Null in both when
        // none is given.
        cn_.exec(QStringLiteral("INSERT INTO tblUser (PostalCode, FirstPostalCode, DefaultEngineer, "
                                "DefaultContractor, DefaultPSIa) VALUES (?, ?, ?, ?, ?)"),
                 {postalCode ? QVariant(*postalCode) : QVariant(), postalCode ? QVariant(*postalCode) : QVariant(),
                  engineer, contractor, defaultPsia});
        tx.commit();
        return;
    }
    const QVariant rid = row->value(QStringLiteral("rid"));
    // Without a code, as when the box does not hold exactly five characters, the stored PostalCode
    // is left untouched.
    if (postalCode) cn_.exec(QStringLiteral("UPDATE tblUser SET PostalCode = ? WHERE rowid = ?"), {*postalCode, rid});
    cn_.exec(QStringLiteral("UPDATE tblUser SET DefaultEngineer = ?, DefaultContractor = ?, DefaultPSIa = ? "
                            "WHERE rowid = ?"),
             {engineer, contractor, defaultPsia, rid});
    tx.commit();
}

std::optional<Representative> UserSetupStore::representativeFor(const QString& postalCode) {
    const auto r =
        cn_.first(QStringLiteral("SELECT * FROM tblRepMaster WHERE UserPostalCode = ? ORDER BY rowid"), {postalCode});
    if (!r) return std::nullopt;
    return Representative{
        platform::textOf(*r, QStringLiteral("UserPostalCode")), platform::textOf(*r, QStringLiteral("CompanyName")),
        platform::textOf(*r, QStringLiteral("Address1")),       platform::textOf(*r, QStringLiteral("Address2")),
        platform::textOf(*r, QStringLiteral("PhoneNo")),        platform::textOf(*r, QStringLiteral("FAXNo"))};
}

void UserSetupStore::saveRepresentative(const Representative& rep) {
    platform::Transaction tx(cn_);
    // The order matches the placeholders below; an empty ZIP code is stored in tblRepMaster as
    // ".", while tblUser below gets the box text as typed.
    const QVariantList fields{
        repPostalCode(rep.postalCode), rep.companyName, rep.address1, rep.address2, rep.phoneNo, rep.faxNo};
    const QVariant repRow = cn_.scalar(QStringLiteral("SELECT rowid FROM tblRepMaster ORDER BY rowid LIMIT 1"));
    if (repRow.isValid()) {
        QVariantList binds = fields;
        // The rowid goes last, binding the WHERE placeholder after the six fields.
        binds << repRow;
        // Default is quoted because it is an SQL keyword.
        cn_.exec(QStringLiteral("UPDATE tblRepMaster SET UserPostalCode = ?, CompanyName = ?, Address1 = ?, "
                                "Address2 = ?, PhoneNo = ?, FAXNo = ?, \"Default\" = 1 WHERE rowid = ?"),
                 binds);
    } else {
        cn_.exec(QStringLiteral("INSERT INTO tblRepMaster (UserPostalCode, CompanyName, Address1, Address2, "
                                "PhoneNo, FAXNo, \"Default\") VALUES (?, ?, ?, ?, ?, ?, 1)"),
                 fields);
    }
    const QVariant userRow = cn_.scalar(QStringLiteral("SELECT rowid FROM tblUser ORDER BY rowid LIMIT 1"));
    if (userRow.isValid())
        cn_.exec(QStringLiteral("UPDATE tblUser SET PostalCode = ? WHERE rowid = ?"), {rep.postalCode, userRow});
    else
        cn_.exec(QStringLiteral("INSERT INTO tblUser (PostalCode, DefaultPSIa) VALUES (?, 14.7)"), {rep.postalCode});
    tx.commit();
}

}  // namespace jobs
