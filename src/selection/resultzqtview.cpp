/*
 * Builds the view of a second results window whose boxes hold a pipe run's velocity, energy, flow
 * and pressure figures and the chosen tank. It reuses ResultsView, the row loader, the notice
 * rules and the bladder text of the results view. resultZQTView pre-fills every box empty and
 * fills tank boxes from the job row and model boxes from the catalog row. loadResultZQTView loads
 * the rows first and then rewrites the notice when no tank row exists. App is never set here, so
 * hydroLayout stays false.
 */
#include "selection/resultzqtview.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"

namespace selection {
namespace {

QString formatted(const QSqlRecord& r, const char* field, const QString& pattern) {
    return platform::vbFormat(r.value(QString::fromLatin1(field)), pattern);
}

QString plain(const QSqlRecord& r, const char* field) {
    const QVariant v = r.value(QString::fromLatin1(field));
    if (v.isNull() || !v.isValid()) return QString();
    // The number form is chosen through platform::isNumberValue, where the results view checks
    // four metatypes itself.
    return platform::isNumberValue(v) ? platform::localeNumber(v.toDouble()) : v.toString();
}

}  // namespace

const QStringList& resultZQTBoxes() {
    // Unlike the results window, only the system connection box keeps the txt prefix, so keys must
    // be written exactly as listed here.
    static const QStringList boxes{"Qty",
                                   "ModelNo",
                                   "WaterVelocity",
                                   "KineticEnergy",
                                   "TotalKineticEnergy",
                                   "RequiredVolume",
                                   "LeakLoad",
                                   "PumpRunTime",
                                   "PipeIndex",
                                   "PipeLength",
                                   "FlowRate",
                                   "FlowPressure",
                                   "StaticPressure",
                                   "ShockPressure",
                                   "TankVolume",
                                   "Diameter",
                                   "HeightBox",
                                   "Weight",
                                   "txtTankSysConn",
                                   "BladderType"};
    return boxes;
}

QString inchesText(const QVariant& value, bool spaceBeforeMark) {
    if (value.isNull() || !value.isValid()) return QString();
    bool ok = platform::isNumberValue(value);
    const double inches = ok ? value.toDouble() : value.toString().toDouble(&ok);
    // Text that cannot be parsed, such as "n/a", is shown unchanged and without the inch mark.
    if (!ok) return value.toString();
    return platform::vbFormat(inches, QStringLiteral("#,##0")) +
           (spaceBeforeMark ? QStringLiteral(" \"") : QStringLiteral("\""));
}

ResultsView resultZQTView(const std::optional<QSqlRecord>& tank, const std::optional<QSqlRecord>& model,
                          const std::optional<QString>& jobId) {
    ResultsView v;
    for (const QString& box : resultZQTBoxes()) v.texts.insert(box, QString());
    v.caption = jobId ? QStringLiteral("Results for Job: ") + *jobId : QStringLiteral("Results");

    if (tank) {
        const QSqlRecord& t = *tank;
        v.tankFound = true;
        v.texts["Qty"] = plain(t, "Qty");
        v.texts["ModelNo"] = plain(t, "ModelNo");
        v.texts["WaterVelocity"] = formatted(t, "WaterVelocity", "#,##0.0 ft/sec");
        v.texts["KineticEnergy"] = formatted(t, "KineticEnergy", "#,##0.00 ft lbs/ft");
        v.texts["TotalKineticEnergy"] = formatted(t, "TotalKineticEnergy", "#,##0.00 ft lbs");
        v.texts["RequiredVolume"] = formatted(t, "RequiredVolume", "#,##0.0 gal");
        v.texts["LeakLoad"] = formatted(t, "LeakLoad", "#,##0.0%");
        v.texts["PumpRunTime"] = formatted(t, "PumpRunTime", "#,##0.0 sec");
        v.texts["PipeIndex"] = plain(t, "PipeIndex");
        v.texts["PipeLength"] = formatted(t, "PipeLength", "#,##0 ft");
        v.texts["FlowRate"] = formatted(t, "FlowRate", "#,##0 gpm");
        v.texts["FlowPressure"] = formatted(t, "FlowPressure", "#,##0 psi");
        v.texts["StaticPressure"] = formatted(t, "StaticPressure", "#,##0 psi");
        v.texts["ShockPressure"] = formatted(t, "ShockPressure", "#,##0 psi");
    }
    if (model) {
        const QSqlRecord& m = *model;
        v.modelFound = true;
        v.texts["TankVolume"] = formatted(m, "TankVolume", "#,##0 gal");
        // Only the diameter gets a space before the inch mark: 36 shows as 36 " here but as 36"
        // for the height below.
        v.texts["Diameter"] = inchesText(m.value("TankOD"), true);
        v.texts["HeightBox"] = inchesText(m.value("OAL"), false);
        v.texts["Weight"] = formatted(m, "ShipWeight", "#,##0 lbs");
        v.texts["txtTankSysConn"] = plain(m, "SysConnStd");
        v.texts["BladderType"] = bladderTypeText(m.value("ASME"), m.value("Bladder"));
        v.drawingKey = platform::textOf(m, "TankDraw");
    }

    // The model number comes from the "ModelNo" box, since this window's keys lack the txt prefix.
    v.notice = resultsNotice({tank, model}, v.texts["ModelNo"]);
    return v;
}

ResultsView loadResultZQTView(const std::optional<QString>& tankId, const std::optional<QString>& jobId) {
    const ResultRows rows = loadResultRows(tankId);
    ResultsView v = resultZQTView(rows.tank, rows.model, jobId);
    // Unlike the results loader, an empty tank ID here counts as no tank chosen, so a tank is
    // never named as an empty text.
    if (!rows.tank)
        v.notice = tankId && !tankId->isEmpty() ? QStringLiteral("No data was found for tank %1.").arg(*tankId)
                                                : QStringLiteral("No tank has been chosen.");
    return v;
}

}  // namespace selection
