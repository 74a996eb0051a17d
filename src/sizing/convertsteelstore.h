#pragma once
// The steel conversion input's reads and writes: a conversion tank row, the user's
// default atmospheric pressure, the reserved job's header. One connection to the user
// file for the procedure that made the store; every value is bound; a database failure
// throws platform::Error.
#include "platform/connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace sizing {

// The figures of a stored conversion tank; a field never stored (Null) is nothing.
struct StoredConversion {
    std::optional<double> totSysVolume, atmPressure, sopMin;
};

struct ConversionValues {
    double totSysVolume = 0, atmPressure = 0, sopMin = 0;
};

class ConvertSteelStore {
public:
    ConvertSteelStore();

    std::optional<StoredConversion> load(const QString& tankId);
    // tblUser.DefaultPSIa; nothing without a user row or when it is Null.
    std::optional<double> defaultAtmPressure();

    // The header of the reserved job, added with the given creation time when missing.
    void ensureConversionJob(const QDateTime& created);
    // A new tank of the reserved job.
    void insertTank(qint16 tankNo, const QString& tankId, const QDateTime& created, const ConversionValues& values);
    // Rewrites the figures of the tank; false when its row is gone.
    bool updateTank(const QString& tankId, const ConversionValues& values);

    platform::Connection& connection() { return cn_; }

private:
    platform::Connection cn_;
};

}  // namespace sizing
