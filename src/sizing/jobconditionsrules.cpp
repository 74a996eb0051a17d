/*
 * Holds the rules and the save of the job conditions window, apart from its widgets. For expansion
 * tanks the temperature ranges come from the fluid (water or a row of kGlycolRanges); for thermal
 * and hydropneumatic tanks they are fixed. The tank class picks the layout, and the layout picks
 * the ranges and the header. saveJobConditions parses every entry first. It then updates the
 * loaded tank's row or, for a new task with no row at load, numbers and inserts a new one, and
 * names the stored tank in the registry only after the row exists.
 */
#include "sizing/jobconditionsrules.h"

#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "shell/registrycontext.h"
#include "sizing/jobconditionsstore.h"

#include <QDateTime>

namespace sizing {
namespace {

struct FluidRangeRow {
    const char* ethylene;
    const char* propylene;
    TemperatureRanges ranges;
};

// Each row serves both glycols of the same strength. The fields are minLow, minHigh, maxLow and
// maxHigh, so 50% allows a fill temperature of -20 to 100 °F and a maximum of 90 to 250 °F.
const FluidRangeRow kGlycolRanges[] = {
    {"10% Ethylene Glycol", "10% Propylene Glycol", {30, 100, 90, 240}},
    {"20% Ethylene Glycol", "20% Propylene Glycol", {20, 100, 90, 240}},
    {"30% Ethylene Glycol", "30% Propylene Glycol", {10, 100, 90, 240}},
    {"40% Ethylene Glycol", "40% Propylene Glycol", {0, 100, 90, 250}},
    {"50% Ethylene Glycol", "50% Propylene Glycol", {-20, 100, 90, 250}},
};

QString crlf() { return QStringLiteral("\n\r"); }

double numberFrom(const QString& text, const char* field) {
    const auto v = platform::parseNumber(text);
    // A text the number parser rejects throws a type-mismatch error that names the field and the
    // text.
    if (!v)
        throw platform::Error(platform::kErrTypeMismatch,
                              QStringLiteral("Type mismatch (%1: \"%2\")").arg(QLatin1String(field), text),
                              QStringLiteral("Brontavik"));
    return *v;
}

}  // namespace

std::optional<TemperatureRanges> fluidTemperatureRanges(const QString& fluid) {
    if (fluid == QLatin1String("Water")) return kWaterRanges;
    // The fluid text must match exactly. For example, "30% Propylene Glycol" gives 10 to 100 and
    // 90 to 240.
    for (const FluidRangeRow& r : kGlycolRanges) {
        if (fluid == QLatin1String(r.ethylene) || fluid == QLatin1String(r.propylene)) return r.ranges;
    }
    return std::nullopt;
}

ConditionsLayout conditionsLayout(const std::optional<QString>& tankClass) {
    // No tank class, or a class naming none of the three applications, gives the design layout.
    if (!tankClass) return ConditionsLayout::Design;
    if (*tankClass == AppNameExpansion()) return ConditionsLayout::Expansion;
    if (*tankClass == AppNameThermal()) return ConditionsLayout::Thermal;
    if (*tankClass == AppNameHydro()) return ConditionsLayout::Hydropneumatic;
    return ConditionsLayout::Design;
}

std::optional<TemperatureRanges> applicationTemperatureRanges(ConditionsLayout layout,
                                                              const TemperatureRanges& expansion) {
    switch (layout) {
    case ConditionsLayout::Expansion:
        return expansion;
    case ConditionsLayout::Thermal:
        return kThermalRanges;
    case ConditionsLayout::Hydropneumatic:
        return kHydroRanges;
    case ConditionsLayout::Design:
        break;
    }
    return std::nullopt;
}

QString temperatureRangeTip(double low, double high) {
    return QStringLiteral("Range: %1°F - %2°F").arg(platform::shortestNumber(low), platform::shortestNumber(high));
}

QString conditionsHeader(ConditionsLayout layout) {
    switch (layout) {
    case ConditionsLayout::Expansion:
        return QStringLiteral("Enter Job Conditions For Expansion Tank...");
    case ConditionsLayout::Thermal:
        return QStringLiteral("Enter Job Conditions For Thermal Expansion Tank...");
    case ConditionsLayout::Hydropneumatic:
        return QStringLiteral("Enter Job Conditions For Hydro-Pneumatic Tank...");
    case ConditionsLayout::Design:
        break;
    }
    return QString();
}

QString storedFluidShown(ConditionsLayout layout, const QString& stored) {
    // A stored text is shown unchanged, even when it is not in the list.
    if (!stored.isEmpty()) return stored;
    // Thermal expansion and hydropneumatic tanks hold water only, and their list cannot be
    // changed (it is disabled or hidden): an empty fluid of an older file is water.
    if (layout == ConditionsLayout::Thermal || layout == ConditionsLayout::Hydropneumatic)
        return QStringLiteral("Water");
    return QString();
}

ConditionsSave saveJobConditions(const ConditionsContext& context, const ConditionsEntries& e,
                                 const std::function<std::optional<qint16>()>& nextNumber) {
    ConditionsSave out;
    const QString lostContext = QStringLiteral("Error loading data!") + crlf() + QStringLiteral("Please try again!");
    // Without a Mode, nothing is parsed or stored.
    if (!context.mode) {
        out.failure = lostContext;
        return out;
    }
    // Parse first, so a bad number stores nothing at all.
    const ConditionsValues values{numberFrom(e.atmPressure, "AtmPressure"), numberFrom(e.sopMin, "SOPMin"),
                                  numberFrom(e.sopMax, "SOPMax"),           numberFrom(e.sotMin, "SOTMin"),
                                  numberFrom(e.sotMax, "SOTMax"),           e.fluid,
                                  numberFrom(e.totSysVolume, "TotSysVolume")};

    // The store is held in an optional so its connection can be dropped before a new tank is
    // numbered.
    std::optional<JobConditionsStore> store(std::in_place);
    // An absent or empty tank ID counts as no row, and no query is made.
    const bool rowExists = context.tankId && !context.tankId->isEmpty() && store->tankExists(*context.tankId);

    if (rowExists) {
        store->update(*context.tankId, values);
        out.saved = true;
        out.tankId = *context.tankId;
        out.contextSaved = ctx::TankID.write(out.tankId);  // the series step sizes this tank
        return out;
    }

    // Reached when no row matches. A tank that had a row at load, or any mode other than New, ends
    // here with the failure.
    if (context.rowAtLoad || *context.mode != ctx::TaskMode::New) {
        // An edited tank whose row was deleted meanwhile: never recreate it silently.
        out.failure = QStringLiteral("Tank %1 no longer exists!").arg(context.tankId.value_or(QString())) + crlf() +
                      QStringLiteral("Please open the job again.");
        return out;
    }
    if (context.jobId.isEmpty()) {
        out.failure = lostContext;
        return out;
    }
    store.reset();  // the tank number is read on a connection of its own
    const std::optional<qint16> n = nextNumber ? nextNumber() : std::nullopt;
    // No number, or a number of 0 or below, returns unsaved with no failure text, because
    // nextNumber has already told the user.
    if (!n || *n <= 0) return out;

    // For example, job "1234" and number 3 give the tank ID "1234.3".
    const QString tankId = context.jobId + QLatin1Char('.') + QString::number(*n);
    // A fresh store opens a connection for the insert, and the creation time is the moment of the
    // save.
    JobConditionsStore().insert(*n, tankId, context.jobId, QDateTime::currentDateTime(), values);
    out.saved = true;
    out.added = true;
    out.tankId = tankId;
    // Only once the row exists, so the registry never names a tank that was not stored.
    out.contextSaved = ctx::TankID.write(tankId);
    return out;
}

}  // namespace sizing
