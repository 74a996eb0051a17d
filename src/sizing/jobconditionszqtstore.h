#pragma once
// The shock arrestor conditions' reads and writes: the tank row (tblJobData) and the
// user's default atmospheric pressure in the user file, the pipe's inside diameter and
// the pressure factor in the catalog. Every value is bound; a database failure throws
// platform::Error.
#include "platform/connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace sizing {

// The entries stored in a tank row; a field never stored (Null) is nothing.
struct StoredShockEntries {
    std::optional<QString> pipeIndex;
    std::optional<double> pipeLength, flowRate, flowPressure, staticPressure, shockPressure;
};

// What a save writes: the entries as typed (read as numbers) and the figures, already rounded.
struct ShockRecord {
    double atmPressure = 0;
    QString pipeIndex;
    double pipeLength = 0, flowRate = 0, flowPressure = 0, staticPressure = 0, shockPressure = 0;
    double waterVelocity = 0, kineticEnergy = 0, totalKineticEnergy = 0, requiredVolume = 0, requiredAcceptance = 0;
};

// One connection to the user file for the procedure that made the store.
class JobConditionsZQTStore {
public:
    JobConditionsZQTStore();

    std::optional<StoredShockEntries> load(const QString& tankId);
    bool tankExists(const QString& tankId);
    // tblUser.DefaultPSIa of the first row; nothing without a row or when it is Null.
    std::optional<double> defaultAtmPressure();

    // Rewrites the shock arrestor fields of the tank row, TankClass "ZQT"; false when the
    // row is gone.
    bool update(const QString& tankId, const ShockRecord& record);
    // Adds the tank row of the job with its number, ID and DateCreated = created.
    void insert(qint64 tankNo, const QString& tankId, const QString& jobId, const QDateTime& created,
                const ShockRecord& record);

private:
    platform::Connection cn_;
};

// The inside diameter (tblPipeMaster.ID, inches) of the pipe size label; 0 when the
// catalog does not hold the label or holds no diameter for it.
double pipeInsideDiameter(const QString& pipeIndex);

// The tblPressureFactor entry of the stepped pressures: the row SOPMax = shockStep, the
// column of staticStep. Nothing when staticStep is not one of the static steps 20, 30
// ... 110, when the catalog's table lacks that column or that row, or for a Null entry.
std::optional<double> tablePressureFactor(double shockStep, double staticStep);

}  // namespace sizing
