#pragma once
// The system volume estimates of the three estimator windows, apart from the windows:
// the expansion estimator's five rules of thumb (building dimensions, boiler output,
// chiller tonnage, system components, an itemized list of pipe runs and equipment), the
// thermal estimator's water heater and recirculation line, and the hydropneumatic
// drawdown. The windows hand in their entries as typed; an estimate either gives the
// figure and its text, stops at the first empty required entry (the window marks it and
// says nothing, as the required checks do), or refuses an entry with a message: a text
// that is no number, or a pipe size the catalog does not list, never counts as 0 or as
// the previous pipe's diameter.
#include "shell/validation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sizing {

enum class EstimateMode { Building, Boiler, Chiller, Components, Itemized };

// The toolbar key of a mode ("bttnBldg", "bttnBoiler", "bttnChiller", "bttnComponent",
// "bttnDetail") and back; nothing for a key of no mode.
QString estimateModeKey(EstimateMode mode);
std::optional<EstimateMode> estimateModeOfKey(const QString& key);

// The lists of the boiler and itemized modes, in the order they are shown.
QStringList radiationTypes();
QStringList pipingTypes();
QStringList fixtureNames();

// Gallons per 1,000 Btu/hr of boiler net output for the two choices; nothing for a
// pair the table does not hold.
std::optional<double> boilerFactor(const QString& radiation, const QString& piping);

// The catalog's figures of a pipe size (tblPipeMaster): inside diameter in inches and
// the per-size figure of the building and components modes.
struct PipeFigures {
    double insideDiameter = 0;
    double transArea = 0;
};
// Looks a size up; nothing when the catalog does not list it. May throw platform::Error.
using PipeLookup = std::function<std::optional<PipeFigures>(const QString& size)>;

// Supply main of a building: 4 ft of pipe per foot of its two largest dimensions.
double buildingMainLength(double height, double width, double depth);
// Gallons in a run of pipe of the itemized list (22/7 for pi).
double itemizedPipeGallons(double insideDiameter, double lengthFt);
// The thermal estimate: the water heater plus its recirculation line (3.14286 for pi).
double thermalGallons(double heaterGallons, double insideDiameter, double lengthFt);

// Result texts: the rounded figure (halves to even) as plain digits, or with "#,##0"
// in the itemized mode and the thermal estimator.
QString plainEstimateText(double gallons);
QString groupedEstimateText(double gallons);

// One row of the itemized list: a pipe size with its length ("ft") or a piece of
// equipment with its capacity ("gal").
struct ItemizedRow {
    QString item;
    QString amount;
    QString unit;
    bool operator==(const ItemizedRow&) const = default;
};
inline const QString kPipeRowUnit = QStringLiteral("ft");
inline const QString kEquipmentRowUnit = QStringLiteral("gal");

// The entries of the expansion estimator, by the names of its boxes.
struct ExpansionEntries {
    EstimateMode mode = EstimateMode::Building;
    QString bldgHeight, bldgWidth, bldgDepth, pipeIndex;                     // building
    QString radType, pipeType, boilerOutput;                                 // boiler
    QString chillerTons;                                                     // chiller
    QString boilerCapacity, pipeIndexCom, pipeCapacity, additionalCapacity;  // components
    QList<ItemizedRow> rows;                                                 // itemized
};

struct EstimateOutcome {
    enum class Kind { Done, Missing, Refused };
    Kind kind = Kind::Missing;
    double gallons = 0;  // Done: the unrounded figure
    QString text;        // Done: what the result box shows
    // Missing: the first empty required control; Refused: the control to go back to
    // ("" when none).
    QString control;
    std::optional<validation::CheckMessage> message;  // Refused
};

EstimateOutcome estimateExpansion(const ExpansionEntries& entries, const PipeLookup& pipes);
EstimateOutcome estimateThermal(const QString& wtrHtrVolume, const QString& pipeIndex, const QString& pipeft,
                                const PipeLookup& pipes);
EstimateOutcome estimateDrawdown(const QString& pumpCapacity, const QString& pumpRunTime);

// The refusal of a pipe size the catalog does not list ("Please select a value from the
// list.", title "Invalid"), the same as the pipe size check gives.
validation::CheckMessage unknownPipeSizeMessage();
// An estimate whose figure is not a finite number (entries near the largest number).
validation::CheckMessage estimateTooLargeMessage();

}  // namespace sizing
