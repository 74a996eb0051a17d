#pragma once
// What the job conditions window checks and stores, apart from its widgets: the
// temperature ranges per fluid and application, the layout per application, and the
// save of the entries into the tank row.
#include "shell/contextvalues.h"

#include <QString>
#include <functional>
#include <optional>

namespace sizing {

// Allowed minimum (fill) and maximum operating temperatures, °F.
struct TemperatureRanges {
    double minLow = 0, minHigh = 0, maxLow = 0, maxHigh = 0;
    bool operator==(const TemperatureRanges&) const = default;
};
inline constexpr TemperatureRanges kWaterRanges{40, 100, 90, 240};
inline constexpr TemperatureRanges kThermalRanges{40, 100, 90, 245};
inline constexpr TemperatureRanges kHydroRanges{-999999, 999999, -999999, 999999};

// The expansion tank ranges of a fluid of the list; nothing for any other text.
std::optional<TemperatureRanges> fluidTemperatureRanges(const QString& fluid);

// The three applications the window serves, and the design layout for anything else.
enum class ConditionsLayout { Design, Expansion, Thermal, Hydropneumatic };
ConditionsLayout conditionsLayout(const std::optional<QString>& tankClass);

// The ranges the checks apply: the fluid's for an expansion tank, fixed ones for the
// other two; nothing (no range checks) without one of the three applications.
std::optional<TemperatureRanges> applicationTemperatureRanges(ConditionsLayout layout,
                                                              const TemperatureRanges& expansion);

// "Range: -20°F - 100°F".
QString temperatureRangeTip(double low, double high);
// "Enter Job Conditions For Expansion Tank..." and its sisters; empty for the design layout.
QString conditionsHeader(ConditionsLayout layout);

// The fluid a stored tank shows in the list: its own text; for an empty one (rows of
// older files) "Water" where the application allows no other fluid, else nothing (the
// user picks one).
QString storedFluidShown(ConditionsLayout layout, const QString& stored);

// The texts of the entry boxes, as typed.
struct ConditionsEntries {
    QString atmPressure, fluid, sotMin, sotMax, sopMin, sopMax, totSysVolume;
};

// The task context as the window read it at its Load.
struct ConditionsContext {
    std::optional<ctx::ModeValue> mode;
    QString jobId;                   // empty without a registry JobID
    std::optional<QString> tankId;   // the tank the window loaded
    bool rowAtLoad = false;          // and whether its row existed then
};

struct ConditionsSave {
    bool saved = false;
    bool added = false;  // a new row (its tank ID is then the new one)
    QString tankId;
    QString failure;     // why nothing was stored, for the message
    // The registry names the stored tank; false when that write failed (already told
    // to the user): the next step would size another tank, so it must not run.
    bool contextSaved = false;
};

// Stores the entries. The tank the window loaded is updated when its row exists, so
// going back and forth or recalculating never makes a second row; a row is added only
// with Mode "New" when the window loaded no row, numbered by nextNumber (nothing =
// failed, already reported). Without a Mode, or when the loaded row has vanished
// meanwhile, nothing is stored. The
// numbers are read with the user's number parser; a database failure throws. A saved
// tank's ID is written into the registry TankID for the series step.
ConditionsSave saveJobConditions(const ConditionsContext& context, const ConditionsEntries& entries,
                                 const std::function<std::optional<qint16>()>& nextNumber);

}  // namespace sizing
