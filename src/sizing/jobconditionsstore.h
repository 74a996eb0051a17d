#pragma once
// The job conditions' reads and writes of a tank row (tblJobData) and of the user's
// default atmospheric pressure, apart from the window and its rules. Every value is
// bound; a database failure throws platform::Error.
#include "platform/connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace sizing {

// The conditions stored in a tank row; a field never stored (Null) is nothing.
struct StoredConditions {
    std::optional<double> atmPressure, sotMin, sotMax, sopMin, sopMax, totSysVolume;
    QString fluid;
};

// The conditions as they are written: the numbers already read from the boxes.
struct ConditionsValues {
    double atmPressure = 0, sopMin = 0, sopMax = 0, sotMin = 0, sotMax = 0;
    QString fluid;
    double totSysVolume = 0;
};

// One connection to the user file for the procedure that made the store.
class JobConditionsStore {
public:
    JobConditionsStore();

    // The conditions of the tank row, or nothing when there is no such row.
    std::optional<StoredConditions> load(const QString& tankId);
    bool tankExists(const QString& tankId);
    // tblUser.DefaultPSIa; nothing without a user row or when it is Null.
    std::optional<double> defaultAtmPressure();

    // Rewrites the conditions of the tank row (nothing happens when it is gone).
    void update(const QString& tankId, const ConditionsValues& values);
    // Adds the tank row of the job with its number, ID and DateCreated = created.
    void insert(qint16 tankNo, const QString& tankId, const QString& jobId, const QDateTime& created,
                const ConditionsValues& values);

private:
    platform::Connection cn_;
};

}  // namespace sizing
