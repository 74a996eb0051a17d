#pragma once
// The sizing of expansion, thermal expansion and hydropneumatic tanks and of the plain
// steel conversion: net expansion of the system fluid, acceptance factor of the series,
// required acceptance and tank volumes. Temperatures in °F, pressures in psi (operating
// pressures gauge, atmospheric absolute), volumes in US gallons. Every rounding goes
// half to even.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace sizing {

// The fluids of the job conditions list, in list order ("Water" first).
const QStringList& fluidNames();

// Relative volume of a glycol mixture: v(t) = (B·t + A·t²) + C.
struct FluidPolynomial {
    double a = 0, b = 0, c = 0;
    double relativeVolume(double t) const { return (b * t + a * t * t) + c; }
};
// The polynomial of one of the ten glycol mixtures (exact list text), nothing otherwise.
std::optional<FluidPolynomial> glycolPolynomial(const QString& fluid);

// Net expansion of a glycol mixture from tMin to tMax, rounded to 5 decimals.
double glycolNetExpansion(const FluidPolynomial& p, double tMin, double tMax);
// Any fluid text that is neither water nor a known glycol sizes with this.
inline constexpr double kUnknownFluidNetExpansion = 0.5;

// The tblExpFactor column of a fill temperature: the next 5 °F step from "40" to "100".
QString expFactorColumn(double tMin);
// The lookup on the catalog; the maximum temperature is bound as the one value.
QString expFactorSql(const QString& column);
// Net expansion of water from the catalog table: the lowest row at or above tMax.
// Nothing when tMax lies beyond the table or the cell is empty.
std::optional<double> waterNetExpansion(platform::Connection& catalog, double tMin, double tMax);

// Acceptance factor of the series, rounded to 4 decimals: plain steel ("RE") by Boyle's
// law on the atmospheric volume, every bladder series by the pressure ratio.
double acceptanceFactor(const QString& seriesCode, double pAtm, double pMin, double pMax);

enum class SizingCase {
    Expansion,       // expansion and thermal expansion tanks: V is the system volume
    Hydropneumatic,  // V is the drawdown
    Conversion,      // V is the existing steel tank
};

// What the sizing reads from the tank row.
struct SizingInputs {
    double tMin = 0, tMax = 0, pMin = 0, pMax = 0, pAtm = 0, volume = 0;
    QString fluid;
};

enum class SizingStatus {
    Ok,
    NoWaterExpansion,  // the catalog has no net expansion of water for these temperatures
    NoAcceptance,      // the pressures leave no acceptance (factor 0 or below, or not computable)
    BeyondAnyTank,     // a volume is not finite or above kVolumeCeiling
};

struct SizingResult {
    SizingStatus status = SizingStatus::Ok;
    double netExpansion = 0;      // not computed for a conversion
    double acceptanceFactor = 0;  // not computed for a conversion
    double acceptance = 0;        // RequiredAcceptance
    double tank = 0;              // RequiredVolume
};

// The net expansion of water for (tMin, tMax), nothing when unknown.
using WaterLookup = std::function<std::optional<double>(double tMin, double tMax)>;

// The whole computation; the water lookup is asked only for the fluid "Water".
SizingResult computeRequiredVolumes(const SizingInputs& in, const QString& seriesCode, SizingCase sizingCase,
                                    const WaterLookup& water);

// The smallest volumes stored; anything below becomes this.
inline constexpr double kVolumeFloor = 0.1;
// The largest volume, in gallons, that is sized at all: far beyond any catalog tank (the
// largest holds a few thousand gallons, a search combines at most six). Anything larger,
// or not a number, comes from a typing slip and is refused rather than stored.
inline constexpr double kVolumeCeiling = 1'000'000;

// The tank row's inputs; nothing when the row does not exist. A numeric field that
// is Null throws platform::Error (the row was never completed).
std::optional<SizingInputs> readSizingInputs(platform::Connection& user, const QString& tankId);
// Writes the series code and both volumes into the row; false when the row is gone.
bool storeRequiredVolumes(platform::Connection& user, const QString& tankId, const QString& seriesCode,
                          const SizingResult& r);

// The message the series window shows when the sizing cannot go on.
QString sizingMessage(SizingStatus status, const SizingInputs& in);
QString missingTankMessage(const QString& tankId);

}  // namespace sizing
