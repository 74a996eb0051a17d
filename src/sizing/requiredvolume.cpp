/*
 * Computes the required acceptance and tank volumes of one tank row, and reads and writes that
 * row. readSizingInputs loads the inputs. computeRequiredVolumes then picks a net expansion (the
 * WaterLookup callback for water, a fixed polynomial for the ten glycols, a constant otherwise)
 * and divides by the series' acceptance factor. storeRequiredVolumes writes the result back. Every
 * status other than Ok leaves both volumes at zero, and sizingMessage has a text for each of them.
 */
#include "sizing/requiredvolume.h"

#include "platform/connection.h"
#include "platform/error.h"
#include "platform/vbnumbers.h"

#include <QSqlRecord>
#include <array>
#include <cmath>

namespace sizing {
namespace {

// The coefficients as published: a decimal factor times a power of ten.
double coefficient(double factor, int exponent) { return factor * std::pow(10.0, exponent); }

// One glycol mixture: A and B are each a factor and a power of ten, C is a plain number, and fluid
// is the exact list text.
struct GlycolRow {
    const char* fluid;
    double aFactor;
    int aExp;
    double bFactor;
    int bExp;
    double c;
};

const std::array<GlycolRow, 10> kGlycols{{
    {"10% Ethylene Glycol", 8.6, -7, 3.58, -5, 0.9985},
    {"20% Ethylene Glycol", 8.4, -7, 5.26, -5, 0.9992},
    {"30% Ethylene Glycol", 8.2, -7, 7.02, -5, 1.0},
    {"40% Ethylene Glycol", 8.2, -7, 8.37, -5, 1.001},
    {"50% Ethylene Glycol", 8.0, -7, 1.0252, -4, 1.0031},
    {"10% Propylene Glycol", 8.9, -7, 4.11, -5, 0.9982},
    {"20% Propylene Glycol", 8.9, -7, 7.215, -5, 0.9989},
    {"30% Propylene Glycol", 8.9, -7, 1.0295, -4, 0.9997},
    {"40% Propylene Glycol", 8.9, -7, 1.308, -4, 1.0011},
    {"50% Propylene Glycol", 9.4, -7, 1.505, -4, 1.0042},
}};

// The fill-temperature columns of tblExpFactor; a column name is only ever taken from here.
const std::array<int, 13> kExpFactorColumns{40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

const QString kWater = QStringLiteral("Water");
constexpr qint32 kErrInvalidUseOfNull = 94;

// For example, an acceptance of 0.03 is stored as 0.1; values at or above the floor pass
// unchanged.
double floorVolume(double v) { return v < kVolumeFloor ? kVolumeFloor : v; }

// Neither volume may be endless or beyond any tank; nothing of such a result is kept.
SizingResult checked(SizingResult r) {
    const auto sane = [](double v) { return std::isfinite(v) && v <= kVolumeCeiling; };
    // Only an Ok result is tested, so an earlier failure keeps its own status. NaN fails isfinite
    // and so counts as beyond any tank.
    if (r.status == SizingStatus::Ok && !(sane(r.acceptance) && sane(r.tank))) {
        r.status = SizingStatus::BeyondAnyTank;
        r.acceptance = 0;
        r.tank = 0;
    }
    return r;
}

}  // namespace

const QStringList& fluidNames() {
    static const QStringList names = [] {
        QStringList l{kWater};
        l.reserve(int(kGlycols.size()) + 1);
        for (const GlycolRow& g : kGlycols) l << QString::fromLatin1(g.fluid);
        return l;
    }();
    return names;
}

std::optional<FluidPolynomial> glycolPolynomial(const QString& fluid) {
    for (const GlycolRow& g : kGlycols) {
        if (fluid == QLatin1String(g.fluid))
            return FluidPolynomial{coefficient(g.aFactor, g.aExp), coefficient(g.bFactor, g.bExp), g.c};
    }
    return std::nullopt;
}

double glycolNetExpansion(const FluidPolynomial& p, double tMin, double tMax) {
    const double vMin = p.relativeVolume(tMin);
    const double vMax = p.relativeVolume(tMax);
    // Example, 30% Ethylene Glycol from 40 to 200 °F: v(40) = 1.00412 and v(200) = 1.04684, so
    // (1.04684 − 1.00412) / 1.00412 ≈ 0.0425447, rounded to 0.04254.
    return platform::roundHalfEven((vMax - vMin) / vMin, 5);
}

QString expFactorColumn(double tMin) {
    // Returns the first column at or above tMin: 52 gives "55", 40.5 gives "45", and 40 or less
    // gives "40". Above 100 the loop ends and "100" is used.
    for (int c : kExpFactorColumns) {
        if (tMin <= c) return QString::number(c);
    }
    return QString::number(kExpFactorColumns.back());
}

QString expFactorSql(const QString& column) {
    // The column comes from the fixed list above; brackets make a missing column an error
    // instead of a text literal.
    return QStringLiteral("SELECT [%1] AS minSOT FROM tblExpFactor WHERE SOTMax >= ? ORDER BY SOTMax").arg(column);
}

std::optional<double> waterNetExpansion(platform::Connection& catalog, double tMin, double tMax) {
    const auto row = catalog.first(expFactorSql(expFactorColumn(tMin)), {tMax});
    // A tMax above every SOTMax leaves no row, and a row whose cell is Null is treated the same.
    if (!row || platform::isNull(*row, QStringLiteral("minSOT"))) return std::nullopt;
    return platform::numberOf(*row, QStringLiteral("minSOT"));
}

double acceptanceFactor(const QString& seriesCode, double pAtm, double pMin, double pMax) {
    // Example with pAtm 14.7, pMin 12, pMax 30: RE gives 14.7/26.7 − 14.7/44.7 ≈ 0.2217, and a
    // bladder series gives 1 − 26.7/44.7 ≈ 0.4027.
    const double af = seriesCode == QLatin1String("RE") ? pAtm / (pAtm + pMin) - pAtm / (pAtm + pMax)
                                                       : 1 - (pAtm + pMin) / (pAtm + pMax);
    return platform::roundHalfEven(af, 4);
}

SizingResult computeRequiredVolumes(const SizingInputs& in, const QString& seriesCode, SizingCase sizingCase,
                                    const WaterLookup& water) {
    using platform::roundHalfEven;
    SizingResult r;
    if (sizingCase == SizingCase::Conversion) {
        // Example: pAtm 14.7, pMin 12 and a 100 gallon tank give 55.06, rounded to 55 whole
        // gallons. A zero denominator yields infinity or NaN, which the next check catches.
        const double acc = roundHalfEven(in.pAtm / (in.pAtm + in.pMin) * in.volume, 0);
        if (!std::isfinite(acc)) {
            r.status = SizingStatus::NoAcceptance;
            return r;
        }
        r.acceptance = floorVolume(acc);
        // In a conversion, acceptance and tank are the same figure, and netExpansion and
        // acceptanceFactor stay 0.
        r.tank = floorVolume(acc);
        return checked(r);
    }

    // The drawdown of a hydropneumatic tank is its acceptance: no expansion is involved.
    if (sizingCase == SizingCase::Hydropneumatic) {
        // nothing to look up
    } else if (in.fluid == kWater) {
        // A missing callback is handled like an unknown catalog value.
        const auto e = water ? water(in.tMin, in.tMax) : std::nullopt;
        if (!e) {
            r.status = SizingStatus::NoWaterExpansion;
            return r;
        }
        r.netExpansion = *e;
    } else if (const auto p = glycolPolynomial(in.fluid)) {
        r.netExpansion = glycolNetExpansion(*p, in.tMin, in.tMax);
    } else {
        // Any text that is neither Water nor an exact glycol name, an empty one included, lands
        // here.
        r.netExpansion = kUnknownFluidNetExpansion;
    }

    r.acceptanceFactor = acceptanceFactor(seriesCode, in.pAtm, in.pMin, in.pMax);
    // A factor of 0 (pressures a hair apart) or below would give no tank or an endless one.
    if (!std::isfinite(r.acceptanceFactor) || r.acceptanceFactor <= 0) {
        r.status = SizingStatus::NoAcceptance;
        return r;
    }

    double acc, tank;
    if (sizingCase == SizingCase::Hydropneumatic) {
        // The drawdown is the acceptance itself, so netExpansion stays 0 in this case.
        acc = roundHalfEven(in.volume, 4);
        tank = roundHalfEven(in.volume / r.acceptanceFactor, 4);
    } else {
        // Example: 500 gallons at 0.04254 give 21.27 gallons of acceptance, and with a factor of
        // 0.4027 a tank of about 52.82 gallons.
        const double expansion = in.volume * r.netExpansion;
        acc = roundHalfEven(expansion, 4);
        tank = roundHalfEven(expansion / r.acceptanceFactor, 4);
    }
    r.acceptance = floorVolume(acc);
    r.tank = floorVolume(tank);
    return checked(r);
}

std::optional<SizingInputs> readSizingInputs(platform::Connection& user, const QString& tankId) {
    const auto row = user.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {tankId});
    if (!row) return std::nullopt;
    // Only the six numeric fields are checked, all before any is read; SysFluidType is read
    // without this check.
    for (const char* f : {"SOTMin", "SOTMax", "SOPMin", "SOPMax", "AtmPressure", "TotSysVolume"}) {
        if (platform::isNull(*row, QString::fromLatin1(f)))
            throw platform::Error(kErrInvalidUseOfNull,
                                  QStringLiteral("Invalid use of Null (%1 of tank %2)").arg(f, tankId),
                                  QStringLiteral("Brontavik"));
    }
    SizingInputs in;
    in.tMin = platform::numberOf(*row, QStringLiteral("SOTMin"));
    in.tMax = platform::numberOf(*row, QStringLiteral("SOTMax"));
    in.pMin = platform::numberOf(*row, QStringLiteral("SOPMin"));
    in.pMax = platform::numberOf(*row, QStringLiteral("SOPMax"));
    in.pAtm = platform::numberOf(*row, QStringLiteral("AtmPressure"));
    in.volume = platform::numberOf(*row, QStringLiteral("TotSysVolume"));
    in.fluid = platform::textOf(*row, QStringLiteral("SysFluidType"));
    return in;
}

bool storeRequiredVolumes(platform::Connection& user, const QString& tankId, const QString& seriesCode,
                          const SizingResult& r) {
    // RequiredVolume takes the tank volume and RequiredAcceptance the acceptance, and TankClass is
    // overwritten with the series code.
    const QSqlQuery q = user.exec(
        QStringLiteral("UPDATE tblJobData SET TankClass = ?, RequiredVolume = ?, RequiredAcceptance = ? "
                       "WHERE TankID = ?"),
        {seriesCode, r.tank, r.acceptance, tankId});
    // A TankID that matches no row affects nothing, so the result is false.
    return q.numRowsAffected() > 0;
}

QString sizingMessage(SizingStatus status, const SizingInputs& in) {
    const QString crlf = QStringLiteral("\n\r");
    switch (status) {
    case SizingStatus::NoWaterExpansion:
        return QStringLiteral("The catalog holds no net expansion of water from %1°F to %2°F!")
                   .arg(platform::shortestNumber(in.tMin), platform::shortestNumber(in.tMax)) +
               crlf + QStringLiteral("Please check the operating temperatures.");
    case SizingStatus::NoAcceptance:
        return QStringLiteral("These pressures leave no acceptance volume to size a tank!") + crlf +
               QStringLiteral("Please check the atmospheric and operating pressures.");
    case SizingStatus::BeyondAnyTank:
        return QStringLiteral("The required volume is beyond any tank (more than %1 gallons)!")
                   .arg(platform::vbFormat(kVolumeCeiling, QStringLiteral("#,##0"))) +
               crlf + QStringLiteral("Please check the system volume and the operating pressures.");
    case SizingStatus::Ok:
        break;
    }
    // Ok, and any value outside the enumerators, gets an empty text.
    return QString();
}

QString missingTankMessage(const QString& tankId) {
    return QStringLiteral("The job conditions of tank %1 were not found!").arg(tankId) + QStringLiteral("\n\r") +
           QStringLiteral("Please go back and enter them again.");
}

}  // namespace sizing
