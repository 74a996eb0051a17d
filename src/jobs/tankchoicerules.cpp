/*
 * Turns catalog application codes into application names and picks the input window in which a
 * tank or a new tank opens.
 */
#include "jobs/tankchoicerules.h"

#include "shell/registrycontext.h"

namespace jobs {

std::optional<QString> applicationOfCode(const QString& appCode) {
    // Trimmed and upper-cased first, so " exp" reads as "EXP".
    const QString code = appCode.trimmed().toUpper();
    if (code == QLatin1String("EXP")) return AppNameExpansion();
    if (code == QLatin1String("THM")) return AppNameThermal();
    if (code == QLatin1String("HYD")) return AppNameHydro();
    if (code == QLatin1String("GMP")) return AppNameGlycol();
    if (code == QLatin1String("ZQT")) return AppNameShock();
    return std::nullopt;
}

TankRoute routeForTank(const QString& jobId, const std::optional<QString>& modelApp,
                       const std::optional<QString>& seriesApp) {
    // The model's application is tried first. The series is tried only when the model gives none,
    // and expansion is the default: no model and series "HYD" gives the hydro application.
    std::optional<QString> app = modelApp ? applicationOfCode(*modelApp) : std::nullopt;
    if (!app && seriesApp) app = applicationOfCode(*seriesApp);
    const QString tankClass = app.value_or(AppNameExpansion());
    QString window = QStringLiteral("frmJobConditions");
    // The conversion job wins over any application: a glycol tank of "CONVERT" still opens
    // frmConvertSteel.
    if (jobId == conversionJobId())
        window = QStringLiteral("frmConvertSteel");
    else if (tankClass == AppNameGlycol())
        window = QStringLiteral("frmGMPSelect");
    else if (tankClass == AppNameShock())
        window = QStringLiteral("frmJobConditionsZQT");
    return {tankClass, window};
}

QString addNewWindow(const QString& jobId) {
    return jobId == conversionJobId() ? QStringLiteral("frmConvertSteel") : QStringLiteral("frmClassSelect");
}

}  // namespace jobs
