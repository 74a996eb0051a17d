#pragma once
// The user setup's and the representative's reads and writes of the user file: the one
// tblUser row (default engineer, contractor, atmospheric pressure, ZIP code), the field
// sizes, and the user's own representative (tblRepMaster, kept at one row). The
// representative and the ZIP code of tblUser are written in one transaction, so a failure
// leaves both as they were. Null fields read as empty. One connection per store, every
// value bound, a database failure throws platform::Error.
#include "jobs/usersetuprules.h"
#include "platform/connection.h"

#include <optional>

namespace jobs {

struct UserSettings {
    QString postalCode, engineer, contractor;
    std::optional<double> defaultPsia;  // nothing when Null
};

struct UserSetupSizes {
    int postalCode = 0, engineer = 0, contractor = 0, defaultPsia = 0;
};

class UserSetupStore {
public:
    UserSetupStore();

    UserSetupSizes fieldSizes();
    // The first tblUser row, or nothing when the table is empty.
    std::optional<UserSettings> load();
    // Writes the first row (adds it when there is none): engineer, contractor and pressure;
    // the ZIP code (and, on an added row, the first ZIP code) only when postalCode is given.
    void save(const QString& engineer, const QString& contractor, double defaultPsia,
              const std::optional<QString>& postalCode);

    // The user's own representative stored for the ZIP code (the first one), or nothing.
    std::optional<Representative> representativeFor(const QString& postalCode);
    // Stores the representative in the first tblRepMaster row (added when there is none,
    // Default true) and the ZIP code box's text in tblUser.PostalCode (an added tblUser row
    // gets DefaultPSIa 14.7), all in one transaction.
    void saveRepresentative(const Representative& rep);

private:
    platform::Connection cn_;
};

}  // namespace jobs
