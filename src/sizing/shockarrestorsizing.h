#pragma once
// The sizing of a shock arrestor tank, apart from any window: from the pipe run (length,
// inside diameter, flow rate) and the flow, static and shock pressures it computes the
// acceptance factor, the water velocity, the kinetic energy of the water column and the
// required acceptance and tank volumes; it also says which entries it refuses and which
// warning a result raises. The catalog lookups (pipe diameter, pressure factor) are in
// jobconditionszqtstore.h; this file only computes.
#include <QString>
#include <optional>

namespace sizing {

inline constexpr double kDefaultAtmPressure = 14.7;  // psia
inline constexpr double kShockPi = 22.0 / 7.0;       // the pipe area has always used 22/7
// psig: the range the static pressure box accepts when it is left. A static pressure
// that reaches the box another way (the metric entry, a stored tank) is sized all the
// same: below the range it reads the lowest column of the factor table, above it the
// pressure factor comes from the formula.
inline constexpr double kStaticPressureLow = 20;
inline constexpr double kStaticPressureHigh = 110;

// The atmospheric pressure the sizing uses: the user's default, or 14.7 psia without a
// user row or when that default is empty (Null) or 0.
double shockAtmPressure(std::optional<double> userDefault);

// The pressure steps of the factor table: the upper end of the 10 psi step, from 100 to
// 200 for the shock pressure and from 20 to 110 for the static pressure; a value at or
// below the lowest step takes the lowest step, one above the highest stays as it is.
double shockPressureStep(double shockPressure);
double staticPressureStep(double staticPressure);

// AF = 1 - (0.9 Pf + Pa) / (Ps + Pa), from the static pressure as entered.
double acceptanceFactor(double flowPressure, double staticPressure, double atmPressure);

// Whether the stepped pair is read from tblPressureFactor (Pk <= 200 and Ps <= 110).
bool pressureFactorInTable(double shockStep, double staticStep);
// The pressure factor beyond the table: (37.95 - 0.0241 d) d - 7.24 Ps - 234.1, d = Pk - Ps.
double pressureFactorFormula(double shockStep, double staticStep);

struct ShockInputs {
    double pipeLength = 0;      // L, ft
    double flowRate = 0;        // Q, US gal/min
    double flowPressure = 0;    // Pf, psig
    double staticPressure = 0;  // Ps, psig, as entered
    double shockPressure = 0;   // Pk, psig, as entered
    double atmPressure = 0;     // Pa, psia
    double insideDiameter = 0;  // D, inches
};

struct ShockFigures {
    double acceptanceFactor = 0;    // AF
    double shockStep = 0;           // Pk stepped
    double staticStep = 0;          // Ps stepped
    double pressureFactor = 0;      // P1
    double velocity = 0;            // V, ft/s
    double pipeArea = 0;            // A, square inches
    double kineticEnergy = 0;       // KE, ft lb per ft of pipe
    double totalKineticEnergy = 0;  // TKE, ft lb
    double requiredAcceptance = 0;  // X, US gal
    double requiredVolume = 0;      // Y, US gal
};

// Computes the figures with the given pressure factor (from the table or the formula).
ShockFigures computeShockFigures(const ShockInputs& in, double pressureFactor);

// The warnings, tested in this order; the first that applies wins.
enum class ShockWarning { None, Velocity, LowAcceptance, ShockPressure };
ShockWarning shockWarning(const ShockFigures& figures);
QString shockWarningText(ShockWarning warning);
// "Check input." followed by a line feed, a carriage return and the warning.
QString shockWarningMessage(ShockWarning warning);

// Which entry Next refuses before it looks anything up, with the message for the user.
enum class ShockEntry { None, PipeLength, FlowRate };
struct ShockRefusal {
    ShockEntry entry = ShockEntry::None;
    QString message;
    explicit operator bool() const { return entry != ShockEntry::None; }
};
// A pipe length or flow rate of 0: there is nothing to size, and the figures would
// divide by zero.
ShockRefusal refuseShockEntries(double pipeLength, double flowRate);

// Why a pressure factor cannot be used (missing from the catalog, or not positive), or
// an empty text when it can.
QString pressureFactorProblem(std::optional<double> factor, double shockStep, double staticStep);
// Why the figures cannot be stored (a volume that is not a finite positive number), or
// an empty text when they can.
QString figuresProblem(const ShockFigures& figures);

}  // namespace sizing
