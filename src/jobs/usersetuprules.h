#pragma once
// The rules of the user setup and of the representative confirmation: the pressure a
// user may store as the default (a number above 0), the text the pressure box starts
// with, which ZIP code Save may write, and what the representative's save stores.
#include "shell/validation.h"

#include <QString>
#include <optional>

namespace jobs {

// The default atmospheric pressure's check: the shared numeric check with its messages,
// and above 0 (0 would make every absolute pressure of a new tank wrong).
validation::CheckOutcome checkAtmosphericPressure(const QString& text);
// The pressure box's text for a stored value: "14.7" when none is stored.
QString pressureText(std::optional<double> stored);

// The ZIP code Save writes to tblUser: only a text of exactly five characters, so a stored
// code such as "CAN" or "HOME" is never rewritten.
std::optional<QString> postalCodeToStore(const QString& boxText);

// The user's own representative as the six boxes hold it.
struct Representative {
    QString postalCode, companyName, address1, address2, phoneNo, faxNo;
};
// True when all six texts are empty (Save then stores nothing).
bool isEmpty(const Representative& rep);
// The ZIP code stored with the representative: "." for an empty box.
QString repPostalCode(const QString& boxText);

}  // namespace jobs
