/*
 * Pure helpers that the user setup and the representative confirmation call for their checks and
 * for the text they show or store; none of them touch the database.
 */
#include "jobs/usersetuprules.h"

#include "platform/vbnumbers.h"

namespace jobs {

validation::CheckOutcome checkAtmosphericPressure(const QString& text) {
    validation::CheckOutcome o = validation::checkNumeric(text, true);
    if (!o.passed) return o;
    // When the numeric check rewrote the text, the rewritten form is the one tested.
    const QString checked = o.newText.value_or(text);
    // A value of 0 or less, or text that does not parse (read as 0), falls through to the refusal
    // below.
    if (platform::parseNumber(checked).value_or(0) > 0) return o;
    validation::CheckOutcome bad;
    bad.newText = o.newText;
    bad.colours = validation::BoxColours::Bad;
    bad.takeFocus = true;
    bad.defaultCursor = true;
    bad.message = validation::CheckMessage{validation::negativeMessage(), platform::MsgIcon::Exclamation,
                                           QStringLiteral("Error")};
    return bad;
}

QString pressureText(std::optional<double> stored) {
    return stored ? platform::shortestNumber(*stored) : QStringLiteral("14.7");
}

std::optional<QString> postalCodeToStore(const QString& boxText) {
    // "02134" is returned; "213" or "02134-1234" give nothing, so Save leaves the stored code
    // alone.
    if (boxText.size() != 5) return std::nullopt;
    return boxText;
}

bool isEmpty(const Representative& r) {
    return (r.postalCode + r.companyName + r.address1 + r.address2 + r.phoneNo + r.faxNo).isEmpty();
}

QString repPostalCode(const QString& boxText) {
    return boxText.isEmpty() ? QStringLiteral(".") : boxText;
}

}  // namespace jobs
