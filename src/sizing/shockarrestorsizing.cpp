/*
 * Turns the entries of a shock arrestor sizing into figures and checks. Pressures are rounded up
 * to the 10 psi steps of the factor table, while the acceptance factor uses the static pressure as
 * entered. computeShockFigures chains velocity, pipe area, kinetic energy and the required
 * acceptance and volume from a pressure factor the caller supplies. refuseShockEntries comes
 * before any lookup, pressureFactorProblem judges the factor the caller found, and figuresProblem
 * and shockWarning judge the computed figures.
 */
#include "sizing/shockarrestorsizing.h"

#include "platform/vbnumbers.h"

#include <cmath>

namespace sizing {
namespace {

// The upper end of the 10 psi step between low and high; low at or below it, the value
// itself above high.
double step(double value, double low, double high) {
    if (value <= low) return low;
    if (value > high) return value;
    // Shock pressure 135: 135 / 10 = 13.5, ceiled to 14, gives 140; an exact step such as 200
    // stays 200.
    return std::ceil(value / 10) * 10;
}

bool finitePositive(double v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

double shockAtmPressure(std::optional<double> userDefault) {
    if (!userDefault || *userDefault == 0) return kDefaultAtmPressure;
    return *userDefault;
}

double shockPressureStep(double shockPressure) {
    return step(shockPressure, 100, 200);
}
double staticPressureStep(double staticPressure) {
    return step(staticPressure, 20, 110);
}

double acceptanceFactor(double flowPressure, double staticPressure, double atmPressure) {
    // Pf 50, Ps 60, Pa 14.7: (45 + 14.7) / (60 + 14.7) = 0.799, so AF is about 0.201; a flow
    // pressure near the static pressure drives AF toward or below 0.
    return 1 - (0.9 * flowPressure + atmPressure) / (staticPressure + atmPressure);
}

bool pressureFactorInTable(double shockStep, double staticStep) {
    return shockStep <= 200 && staticStep <= 110;
}

double pressureFactorFormula(double shockStep, double staticStep) {
    const double d = shockStep - staticStep;
    // Pk 250, Ps 110: d = 140, (37.95 - 3.374) * 140 = 4840.64, minus 796.4 and 234.1 gives
    // 3810.14.
    return (37.95 - 0.0241 * d) * d - 7.24 * staticStep - 234.1;
}

ShockFigures computeShockFigures(const ShockInputs& in, double pressureFactor) {
    ShockFigures f;
    f.acceptanceFactor = acceptanceFactor(in.flowPressure, in.staticPressure, in.atmPressure);
    f.shockStep = shockPressureStep(in.shockPressure);
    f.staticStep = staticPressureStep(in.staticPressure);
    f.pressureFactor = pressureFactor;
    const double d = in.insideDiameter;
    // Q 100, D 2 gives 0.409 * 100 / 4 = 10.225 ft/s; a zero diameter makes this and every later
    // figure non-finite.
    f.velocity = 0.409 * in.flowRate / (d * d);
    f.pipeArea = (d / 2) * (d / 2) * kShockPi;
    f.kineticEnergy = f.velocity * f.velocity * f.pipeArea / 144;
    f.totalKineticEnergy = in.pipeLength * f.kineticEnergy;
    // Divides by the pressure factor and then by AF, so a zero factor or a zero AF yields an
    // infinite volume.
    f.requiredAcceptance = f.totalKineticEnergy / pressureFactor * 7.48;
    f.requiredVolume = f.requiredAcceptance / f.acceptanceFactor;
    return f;
}

ShockWarning shockWarning(const ShockFigures& f) {
    // Velocity outranks the others: a run over 20 ft/s with AF below 0.05 reports only Velocity.
    if (f.velocity > 20) return ShockWarning::Velocity;
    if (f.acceptanceFactor < 0.05) return ShockWarning::LowAcceptance;
    if (f.shockStep > 250) return ShockWarning::ShockPressure;
    return ShockWarning::None;
}

QString shockWarningText(ShockWarning warning) {
    switch (warning) {
        case ShockWarning::Velocity:
            return QStringLiteral("Water velocity exceeds general engineering practices.");
        case ShockWarning::LowAcceptance:
            return QStringLiteral("Tank is accepting an abnormally low volume of water.");
        case ShockWarning::ShockPressure:
            return QStringLiteral(
                "Shock pressure exceeds normal working pressure of standard models.  Custom tank may be available.");
        case ShockWarning::None:
            break;
    }
    return QString();
}

QString shockWarningMessage(ShockWarning warning) {
    return QStringLiteral("Check input.\n\r") + shockWarningText(warning);
}

ShockRefusal refuseShockEntries(double pipeLength, double flowRate) {
    // Written as !(x > 0) so NaN is refused too; pipe length is tested first, so with both at 0
    // only it is reported.
    if (!(pipeLength > 0))
        return {ShockEntry::PipeLength, QStringLiteral("Please enter a pipe length greater than 0.")};
    if (!(flowRate > 0)) return {ShockEntry::FlowRate, QStringLiteral("Please enter a flow rate greater than 0.")};
    return {};
}

QString pressureFactorProblem(std::optional<double> factor, double shockStep, double staticStep) {
    const QString pair = QStringLiteral("a shock pressure of %1 psi and a static pressure of %2 psi")
                             .arg(platform::shortestNumber(shockStep), platform::shortestNumber(staticStep));
    if (!factor || !std::isfinite(*factor))
        return QStringLiteral("The catalog holds no pressure factor for ") + pair + QStringLiteral(".");
    if (*factor <= 0)
        return QStringLiteral("The pressure factor for ") + pair +
               QStringLiteral(" is not positive: a tank cannot be sized for these pressures.");
    return QString();
}

QString figuresProblem(const ShockFigures& f) {
    // Only these five are tested; AF and pipe area show through them, a negative AF making
    // requiredVolume negative.
    for (double v : {f.velocity, f.kineticEnergy, f.totalKineticEnergy, f.requiredAcceptance, f.requiredVolume})
        if (!finitePositive(v))
            return QStringLiteral("The required volume cannot be computed from these entries. Please check them.");
    return QString();
}

}  // namespace sizing
