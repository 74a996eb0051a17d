/*
 * Reads the first-run flag from tblFirstTime through the connection handed in and converts it the
 * way a 16-bit whole number would be converted.
 */
#include "shell/startupstore.h"

#include "platform/vbnumbers.h"
#include "shell/version.h"

int readFirstTimeFlag(platform::Connection& userDb) {
    const auto row = userDb.first(QStringLiteral("SELECT FirstTime FROM tblFirstTime"));
    if (!row) return 2;
    const QVariant v = row->value(0);
    if (v.isNull()) throw platform::Error(94, QStringLiteral("Invalid use of Null"), ProductName());
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) throw platform::Error(platform::kErrTypeMismatch, QStringLiteral("Type mismatch"), ProductName());
    // The value is rounded half to even before the range check, so 2.5 gives 2 and 32767.5 rounds
    // to 32768, which overflows.
    const double whole = platform::roundHalfEven(d);
    if (whole < -32768 || whole > 32767) throw platform::Error(6, QStringLiteral("Overflow"), ProductName());
    return int(whole);
}
