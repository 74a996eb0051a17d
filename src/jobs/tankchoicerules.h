#pragma once
// Where a tank of a job reopens when the job is edited. A tank's application is that of
// its model in the catalog; a tank without a model (its task was cancelled before the
// selection) or with one the catalog does not know takes the application of its stored
// series code, and one without a series either opens as an expansion tank. So a tank
// never opens in whatever application the previous task left in the registry. Every
// tank of the reserved conversion job opens in the conversion input, and so does the
// addition of a tank to it.
#include <QString>
#include <optional>

namespace jobs {

// The reserved job of the plain steel conversions (compared exactly).
inline QString conversionJobId() {
    return QStringLiteral("CONVERT");
}

// The application name (registry TankClass) of a catalog application code ("EXP",
// "THM", "HYD", "GMP", "ZQT"); nothing for any other code.
std::optional<QString> applicationOfCode(const QString& appCode);

struct TankRoute {
    QString tankClass;  // the application name written into the registry TankClass
    QString window;     // the input window opened for the tank
};

// modelApp: the catalog application code of the tank's model (nothing when the model is
// empty or unknown); seriesApp: that of its stored series code.
TankRoute routeForTank(const QString& jobId, const std::optional<QString>& modelApp,
                       const std::optional<QString>& seriesApp);

// The window "Add New..." opens: the conversion input for the conversion job, the
// application choice for any other.
QString addNewWindow(const QString& jobId);

// The text the tank list shows in its last row.
inline QString addNewText() {
    return QStringLiteral("Add New...");
}

}  // namespace jobs
