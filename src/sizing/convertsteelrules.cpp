/*
 * Decides and performs the save of the steel-conversion entries as a tank row of the reserved
 * conversion job. saveConversion first checks the loaded context, then parses all three numbers.
 * It then chooses between updating the loaded tank and inserting a new one. A new number is
 * fetched before the transaction opens, and the job header and tank are written through
 * ConvertSteelStore in one transaction.
 */
#include "sizing/convertsteelrules.h"

#include "jobs/jobheaderrules.h"
#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "sizing/convertsteelstore.h"

namespace sizing {

namespace {

QString crlf() {
    return QStringLiteral("\n\r");
}

// Any entry that is not a number throws a type mismatch naming the field and its text.
double numberFrom(const QString& text, const char* field) {
    const auto v = platform::parseNumber(text);
    if (!v)
        throw platform::Error(platform::kErrTypeMismatch,
                              QStringLiteral("Type mismatch (%1: \"%2\")").arg(QLatin1String(field), text),
                              QStringLiteral("Brontavik"));
    return *v;
}

}  // namespace

QString conversionTankId(qint16 tankNo) {
    // Example: tank 3 gives the reserved job's id followed by ".3".
    return jobs::kConversionJobId + QLatin1Char('.') + QString::number(tankNo);
}

QString conversionAtmPressureText(std::optional<double> userDefault) {
    // A missing default or one of 0 or below gives "14.7". A positive default is written in the
    // locale's number form.
    if (userDefault && *userDefault > 0) return platform::localeNumber(*userDefault);
    return QStringLiteral("14.7");
}

ConversionSave saveConversion(const ConversionContext& context, const ConversionEntries& e,
                              const std::function<std::optional<qint16>()>& nextNumber, const QDateTime& now) {
    ConversionSave out;
    const QString lostContext = QStringLiteral("Error loading data!") + crlf() + QStringLiteral("Please try again!");
    if (!context.mode) {
        out.failure = lostContext;
        return out;
    }
    // Parse first, so a bad number stores nothing at all.
    const ConversionValues values{numberFrom(e.totSysVolume, "TotSysVolume"), numberFrom(e.atmPressure, "AtmPressure"),
                                  numberFrom(e.sopMin, "SOPMin")};

    // Updating needs both a loaded tank id and a row that existed at load. A window without either
    // can only insert.
    const bool update = context.rowAtLoad && context.tankId && !context.tankId->isEmpty();
    // With a tank id known, the message names that tank; otherwise the user is told the data was
    // lost.
    if (!update && *context.mode != ctx::TaskMode::New) {
        out.failure = context.tankId && !context.tankId->isEmpty()
                          ? QStringLiteral("Tank %1 no longer exists!").arg(*context.tankId) + crlf() +
                                QStringLiteral("Please open the job again.")
                          : lostContext;
        return out;
    }

    std::optional<qint16> tankNo;
    if (!update) {
        // Read on a connection of its own, before this save writes.
        tankNo = nextNumber ? nextNumber() : std::nullopt;
        // A missing, absent or non-positive number returns unsaved with an empty failure text, so
        // no second message is shown.
        if (!tankNo || *tankNo <= 0) return out;
    }

    ConvertSteelStore store;
    // Returning without commit at the missing-row case also leaves the header from
    // ensureConversionJob unkept.
    platform::Transaction t(store.connection());
    store.ensureConversionJob(now);
    if (update) {
        if (!store.updateTank(*context.tankId, values)) {
            // An edited tank whose row was deleted meanwhile is never recreated silently.
            out.failure = QStringLiteral("Tank %1 no longer exists!").arg(*context.tankId) + crlf() +
                          QStringLiteral("Please open the job again.");
            return out;
        }
        out.tankId = *context.tankId;
    } else {
        out.tankId = conversionTankId(*tankNo);
        store.insertTank(*tankNo, out.tankId, now, values);
        out.added = true;
    }
    // saved becomes true only after the commit succeeds.
    t.commit();
    out.saved = true;
    return out;
}

}  // namespace sizing
