/*
 * Turns the typed entries of the estimator windows into a gallon figure, with the same steps in
 * every mode. firstEmpty finds the first blank required box, numbers parses the rest in order, a
 * PipeLookup call resolves any pipe size, and done wraps the result. Each step returns an
 * EstimateOutcome, so the first failure ends the estimate and later entries are not read.
 * estimateExpansion picks the mode's function from entries.mode, while estimateThermal and
 * estimateDrawdown run the steps directly. The public formula and text functions hold the
 * arithmetic and rounding the modes share.
 */
#include "sizing/estimates.h"

#include "platform/vbnumbers.h"

#include <algorithm>
#include <cmath>

namespace sizing {
namespace {

using Kind = EstimateOutcome::Kind;

constexpr double kPipeFeetPerBuildingFoot = 4;
constexpr double kTransAreaFactor = 0.0043;  // per foot of pipe and unit of TransArea
constexpr double kGallonsPerTon = 8;
// The two approximations of pi are kept apart: the itemized mode uses 22/7 and the thermal
// estimator uses 3.14286. Their figures therefore differ slightly for the same pipe.
constexpr double kItemizedPi = 22.0 / 7.0;
constexpr double kThermalPi = 3.14286;
constexpr double kSquareInchesPerSquareFoot = 144;
constexpr double kGallonsPerCubicFoot = 7.48;

EstimateOutcome missing(const QString& control) {
    EstimateOutcome o;
    o.kind = Kind::Missing;
    o.control = control;
    return o;
}

EstimateOutcome refused(const QString& control, const validation::CheckMessage& message) {
    EstimateOutcome o;
    o.kind = Kind::Refused;
    o.control = control;
    o.message = message;
    return o;
}

// Entries near the largest number a double holds multiply past it: such an estimate is
// no figure at all and is refused instead of showing "inf" in the result box.
EstimateOutcome done(double gallons, const QString& text) {
    // The refusal names no control, because no single entry is at fault.
    if (!std::isfinite(gallons)) return refused(QString(), estimateTooLargeMessage());
    EstimateOutcome o;
    o.kind = Kind::Done;
    o.gallons = gallons;
    o.text = text;
    return o;
}

// The first empty entry of a list of (control, text), or nothing.
std::optional<QString> firstEmpty(std::initializer_list<std::pair<const char*, const QString*>> entries) {
    // Entries are tested in the order given, so the window goes to the earliest blank box. For
    // example, a blank height and a blank depth name BldgHeight.
    for (const auto& [control, text] : entries)
        if (text->isEmpty()) return QString::fromLatin1(control);
    return std::nullopt;
}

// An entry read as a number; a text that is no number (or a negative one) is refused
// with the message of the numeric check.
struct Number {
    double value = 0;
    std::optional<EstimateOutcome> refusal;
};
Number number(const QString& control, const QString& text) {
    // An empty text reads as 0 with no refusal. Only entries that firstEmpty does not require,
    // such as AdditionalCapacity or an itemized amount, reach this point empty.
    if (text.isEmpty()) return {};
    const validation::CheckOutcome check = validation::checkNumeric(text, true);
    // A failed check that carries no message still refuses, using a default CheckMessage.
    if (!check.passed) return {0, refused(control, check.message.value_or(validation::CheckMessage{}))};
    return {platform::parseNumber(text).value_or(0), std::nullopt};
}

// Reads every entry in order; the first refusal ends the reading.
template <size_t N>
std::optional<EstimateOutcome> numbers(const std::pair<const char*, const QString*> (&entries)[N], double (&out)[N]) {
    // out[i] follows entries[i], so callers index v in the order they listed the entries. On a
    // refusal the remaining slots stay unset.
    for (size_t i = 0; i < N; ++i) {
        const Number n = number(QString::fromLatin1(entries[i].first), *entries[i].second);
        if (n.refusal) return n.refusal;
        out[i] = n.value;
    }
    return std::nullopt;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double rounded(double gallons) {
    return platform::roundHalfEven(gallons);
}

EstimateOutcome building(const ExpansionEntries& e, const PipeLookup& pipes) {
    // PipeIndex is required but is not parsed as a number; it goes to the catalog lookup instead.
    if (auto m = firstEmpty({{"BldgHeight", &e.bldgHeight},
                             {"BldgWidth", &e.bldgWidth},
                             {"BldgDepth", &e.bldgDepth},
                             {"PipeIndex", &e.pipeIndex}}))
        return missing(*m);
    double v[3];
    if (auto r = numbers({{"BldgHeight", &e.bldgHeight}, {"BldgWidth", &e.bldgWidth}, {"BldgDepth", &e.bldgDepth}}, v))
        return *r;
    const auto pipe = pipes(e.pipeIndex);
    if (!pipe) return refused(QStringLiteral("PipeIndex"), unknownPipeSizeMessage());
    // With the 320 ft main of a 10 by 50 by 30 building and a TransArea of 2, this gives 320 × 2 ×
    // 0.0043 = 2.752 gallons, shown as 3.
    const double gallons = buildingMainLength(v[0], v[1], v[2]) * pipe->transArea * kTransAreaFactor;
    return done(gallons, plainEstimateText(gallons));
}

EstimateOutcome boiler(const ExpansionEntries& e) {
    // The three boxes are checked one at a time, so only the first blank one is named.
    if (e.radType.isEmpty()) return missing(QStringLiteral("RadType"));
    if (e.pipeType.isEmpty()) return missing(QStringLiteral("PipeType"));
    if (e.boilerOutput.isEmpty()) return missing(QStringLiteral("BoilerOutput"));
    const Number output = number(QStringLiteral("BoilerOutput"), e.boilerOutput);
    if (output.refusal) return *output.refusal;
    const auto factor = boilerFactor(e.radType, e.pipeType);
    // A pair outside the two lists is refused at the radiation box with the no-value message.
    if (!factor)
        return refused(QStringLiteral("RadType"),
                       {validation::noValueMessage(), platform::MsgIcon::Exclamation, QStringLiteral("Error")});
    // The output counts in whole thousands of Btu/hr, with no upper limit.
    const double gallons = *factor * rounded(output.value);
    // For example, convectors give 0.414, and 0.414 × 250 is 103.5 gallons, which shows as 104
    // because halves go to even.
    return done(gallons, plainEstimateText(gallons));
}

EstimateOutcome chiller(const ExpansionEntries& e) {
    if (e.chillerTons.isEmpty()) return missing(QStringLiteral("ChillerTons"));
    const Number tons = number(QStringLiteral("ChillerTons"), e.chillerTons);
    if (tons.refusal) return *tons.refusal;
    // For example, 25 tons gives 200 gallons.
    const double gallons = tons.value * kGallonsPerTon;
    return done(gallons, plainEstimateText(gallons));
}

EstimateOutcome components(const ExpansionEntries& e, const PipeLookup& pipes) {
    if (auto m = firstEmpty({{"BoilerCapacity", &e.boilerCapacity},
                             {"PipeIndexCom", &e.pipeIndexCom},
                             {"PipeCapacity", &e.pipeCapacity}}))
        return missing(*m);
    // v holds the boiler, pipe and additional capacities in that order. AdditionalCapacity is not
    // required, so when left empty it reads as 0.
    double v[3];
    if (auto r = numbers({{"BoilerCapacity", &e.boilerCapacity},
                          {"PipeCapacity", &e.pipeCapacity},
                          {"AdditionalCapacity", &e.additionalCapacity}},
                         v))
        return *r;
    const auto pipe = pipes(e.pipeIndexCom);
    if (!pipe) return refused(QStringLiteral("PipeIndexCom"), unknownPipeSizeMessage());
    // Only the pipe capacity is scaled by the pipe's TransArea; the boiler and additional
    // capacities are added as plain gallons.
    const double gallons = pipe->transArea * v[1] * kTransAreaFactor + (v[0] + v[2]);
    return done(gallons, plainEstimateText(gallons));
}

EstimateOutcome itemized(const ExpansionEntries& e, const PipeLookup& pipes) {
    const QString list = QStringLiteral("lvItemized");
    double total = 0;
    // An empty list gives 0 gallons, shown as "0".
    for (const ItemizedRow& row : e.rows) {
        const Number amount = number(list, row.amount);
        if (amount.refusal) return *amount.refusal;
        // A row of any other unit adds nothing, but its amount is still checked first. Every
        // refusal points at the list as a whole, not at a row.
        if (row.unit == kPipeRowUnit) {
            const auto pipe = pipes(row.item);
            if (!pipe) return refused(list, unknownPipeSizeMessage());
            total += itemizedPipeGallons(pipe->insideDiameter, amount.value);
        } else if (row.unit == kEquipmentRowUnit) {
            total += amount.value;
        }
    }
    return done(total, groupedEstimateText(total));
}

}  // namespace

QString estimateModeKey(EstimateMode mode) {
    switch (mode) {
        case EstimateMode::Building:
            return QStringLiteral("bttnBldg");
        case EstimateMode::Boiler:
            return QStringLiteral("bttnBoiler");
        case EstimateMode::Chiller:
            return QStringLiteral("bttnChiller");
        case EstimateMode::Components:
            return QStringLiteral("bttnComponent");
        case EstimateMode::Itemized:
            return QStringLiteral("bttnDetail");
    }
    // Reached only for a value outside the five enumerators.
    return QString();
}

std::optional<EstimateMode> estimateModeOfKey(const QString& key) {
    // Goes through estimateModeKey, so the two directions always agree.
    for (EstimateMode m : {EstimateMode::Building, EstimateMode::Boiler, EstimateMode::Chiller,
                           EstimateMode::Components, EstimateMode::Itemized})
        if (estimateModeKey(m) == key) return m;
    return std::nullopt;
}

QStringList radiationTypes() {
    return {QStringLiteral("Finned Tube Base Board"),
            QStringLiteral("Radiant Panel"),
            QStringLiteral("Convectors"),
            QStringLiteral("Unit Heaters"),
            QStringLiteral("Cast Iron Radiators"),
            QStringLiteral("Cast Iron Baseboard")};
}

QStringList pipingTypes() {
    return {QStringLiteral("One Pipe System"), QStringLiteral("Series Loop System")};
}

QStringList fixtureNames() {
    return {QStringLiteral("Boiler"),      QStringLiteral("Water Heater"), QStringLiteral("Heat Exchanger"),
            QStringLiteral("Buffer Tank"), QStringLiteral("Chiller"),      QStringLiteral("Other")};
}

// Works on positions in the two lists. Convectors (2) with either piping gives 0.414, and Cast
// Iron Radiators (4) with Series Loop System (1) gives 0.673. Piping only changes the factor for
// the cast iron types, yet an unknown piping text still gives nothing.
std::optional<double> boilerFactor(const QString& radiation, const QString& piping) {
    const QStringList types = radiationTypes();
    const qsizetype r = types.indexOf(radiation);
    const qsizetype p = pipingTypes().indexOf(piping);
    if (r < 0 || p < 0) return std::nullopt;
    if (r <= 1) return 0.336;       // finned tube base board, radiant panel
    if (r <= 3) return 0.414;       // convectors, unit heaters
    return p == 0 ? 0.566 : 0.673;  // cast iron: one pipe, series loop
}

double buildingMainLength(double height, double width, double depth) {
    // The two largest dimensions; the smallest takes no part.
    double d[] = {height, width, depth};
    // For example, 10, 50, 30 sorts to 10, 30, 50 and gives (30 + 50) × 4 = 320 ft.
    std::sort(std::begin(d), std::end(d));
    return (d[1] + d[2]) * kPipeFeetPerBuildingFoot;
}

double itemizedPipeGallons(double insideDiameter, double lengthFt) {
    const double r = insideDiameter / 2;
    // Converts the radius in inches to an area in square inches, divides by 144 for square feet,
    // multiplies by the length for cubic feet, then by 7.48 for gallons. A 2 in pipe 100 ft long
    // holds about 16.3 gallons.
    return r * r * kItemizedPi / kSquareInchesPerSquareFoot * lengthFt * kGallonsPerCubicFoot;
}

double thermalGallons(double heaterGallons, double insideDiameter, double lengthFt) {
    const double r = insideDiameter / 2;
    // The same pipe volume as itemizedPipeGallons, but with 3.14286 for pi, plus the heater's
    // gallons.
    return r * r * kThermalPi / kSquareInchesPerSquareFoot * lengthFt * kGallonsPerCubicFoot + heaterGallons;
}

QString plainEstimateText(double gallons) {
    return QString::number(rounded(gallons), 'f', 0);
}

QString groupedEstimateText(double gallons) {
    // For example, 12345.5 rounds to 12346 and shows as 12,346.
    return platform::vbFormat(rounded(gallons), QStringLiteral("#,##0"));
}

validation::CheckMessage estimateTooLargeMessage() {
    return {QStringLiteral("The estimate is too large to be a system volume!") + QStringLiteral("\n\r") +
                QStringLiteral("Please check the entries."),
            platform::MsgIcon::Exclamation, QStringLiteral("Error")};
}

validation::CheckMessage unknownPipeSizeMessage() {
    return {validation::pipeSizeMessage(), platform::MsgIcon::Critical, QStringLiteral("Invalid")};
}

EstimateOutcome estimateExpansion(const ExpansionEntries& entries, const PipeLookup& pipes) {
    switch (entries.mode) {
        case EstimateMode::Building:
            return building(entries, pipes);
        case EstimateMode::Boiler:
            return boiler(entries);
        case EstimateMode::Chiller:
            return chiller(entries);
        case EstimateMode::Components:
            return components(entries, pipes);
        case EstimateMode::Itemized:
            return itemized(entries, pipes);
    }
    // Reached only for a mode outside the enumerators; the empty control names no box.
    return missing(QString());
}

EstimateOutcome estimateThermal(const QString& wtrHtrVolume, const QString& pipeIndex, const QString& pipeft,
                                const PipeLookup& pipes) {
    if (auto m = firstEmpty({{"WtrHtrVolume", &wtrHtrVolume}, {"PipeIndex", &pipeIndex}, {"Pipeft", &pipeft}}))
        return missing(*m);
    double v[2];
    if (auto r = numbers({{"WtrHtrVolume", &wtrHtrVolume}, {"Pipeft", &pipeft}}, v)) return *r;
    const auto pipe = pipes(pipeIndex);
    if (!pipe) return refused(QStringLiteral("PipeIndex"), unknownPipeSizeMessage());
    const double gallons = thermalGallons(v[0], pipe->insideDiameter, v[1]);
    return done(gallons, groupedEstimateText(gallons));
}

EstimateOutcome estimateDrawdown(const QString& pumpCapacity, const QString& pumpRunTime) {
    if (auto m = firstEmpty({{"PumpCapacity", &pumpCapacity}, {"PumpRunTime", &pumpRunTime}})) return missing(*m);
    double v[2];
    if (auto r = numbers({{"PumpCapacity", &pumpCapacity}, {"PumpRunTime", &pumpRunTime}}, v)) return *r;
    // For example, entries of 20 and 3 give 60 gallons.
    const double gallons = v[0] * v[1];
    return done(gallons, plainEstimateText(gallons));
}

}  // namespace sizing
