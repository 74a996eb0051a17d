/*
 * Builds the results window's view in two stages. loadResultRows reads the tank row by ID and,
 * only when that row names a model, the catalog row of the model. resultsView turns those rows
 * into box texts, with every box pre-filled empty, and resultsNotice picks one message for the
 * first missing piece. loadResultsView chains the two and replaces the notice when no tank row
 * exists.
 */
#include "selection/resultsview.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"

namespace selection {
namespace {

// A field as stored, without format: numbers in their plain form, Null as empty.
QString asStored(const QSqlRecord& r, const QString& field) {
    const QVariant v = r.value(field);
    if (v.isNull() || !v.isValid()) return QString();
    // Only double, float, int and long long take the locale number form; other types, unsigned
    // integers and text included, use QVariant's string form.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return platform::localeNumber(v.toDouble());
    default:
        return v.toString();
    }
}

QString formatted(const QSqlRecord& r, const QString& field, const QString& pattern) {
    // Unlike asStored, this passes the raw value to vbFormat unchanged, Null included.
    return platform::vbFormat(r.value(field), pattern);
}

}  // namespace

const QStringList& resultsBoxes() {
    // QMap keeps its keys sorted, so iterating texts gives alphabetical order, not the order
    // listed here.
    static const QStringList boxes{"txtQty",        "txtModelNo",      "txtRequiredAcceptance", "txtRequiredVolume",
                                   "txtTotSysFluid", "txtAtmPressure", "txtSOPMin",             "txtSOPMax",
                                   "txtSOTMin",     "txtSOTMax",       "txtSysFluidType",       "txtBladderType",
                                   "txtDiameter",   "txtHeightBox",    "txtWeight",             "txtTankAcceptance",
                                   "txtTankVolume", "txtTankSysConn"};
    return boxes;
}

const QStringList& hydroHiddenControls() {
    static const QStringList names{"lblTemp",   "lblTempMin",   "lblTempMax",     "txtSOTMin",
                                   "txtSOTMax", "lblFluidType", "txtSysFluidType"};
    return names;
}

// Text is matched after trimming and lowercasing, so " Yes " and "TRUE" count as true and "no",
// "0" or any other word as false. A value of any other type is true when its number is nonzero, so
// -1 and 1 both count.
bool yesNo(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == "true" || t == "yes" || t == "y" || t == "-1" || t == "1";
    }
    return v.toDouble() != 0;
}

QString bladderTypeText(const QVariant& asme, const QVariant& bladder) {
    const QString prefix = yesNo(asme) ? QStringLiteral("ASME ") : QStringLiteral("non-ASME ");
    // A Null bladder still gets the prefix, leaving "non-ASME " or "ASME " with a trailing space.
    return prefix + ((bladder.isNull() || !bladder.isValid()) ? QString() : bladder.toString());
}

ResultsView resultsView(const std::optional<QSqlRecord>& tank, const std::optional<QSqlRecord>& model,
                        const std::optional<QString>& jobId) {
    ResultsView v;
    // Pre-filling puts every box in the map even when a row is missing, so callers can look up any
    // box without a check.
    for (const QString& box : resultsBoxes()) v.texts.insert(box, QString());
    // Only a missing job ID gives plain "Results"; an empty one still gives "Results for Job: "
    // with nothing after it.
    v.caption = jobId ? QStringLiteral("Results for Job: ") + *jobId : QStringLiteral("Results");

    if (tank) {
        const QSqlRecord& t = *tank;
        v.tankFound = true;
        v.texts["txtQty"] = asStored(t, "Qty");
        v.texts["txtModelNo"] = asStored(t, "ModelNo");
        v.texts["txtRequiredAcceptance"] = formatted(t, "RequiredAcceptance", "#,##0 gal");
        v.texts["txtRequiredVolume"] = formatted(t, "RequiredVolume", "#,##0 gal");
        v.texts["txtTotSysFluid"] = formatted(t, "TotSysVolume", "#,##0 gal");
        v.texts["txtAtmPressure"] = formatted(t, "AtmPressure", "#,##0.0 psi");
        v.texts["txtSOPMin"] = formatted(t, "SOPMin", "#,##0 psi");
        v.texts["txtSOPMax"] = formatted(t, "SOPMax", "#,##0 psi");
        v.texts["txtSOTMin"] = formatted(t, "SOTMin", QStringLiteral("#,##0°F"));
        v.texts["txtSOTMax"] = formatted(t, "SOTMax", QStringLiteral("#,##0°F"));
        v.texts["txtSysFluidType"] = asStored(t, "SysFluidType");
    }
    if (model) {
        const QSqlRecord& m = *model;
        v.modelFound = true;
        v.texts["txtBladderType"] = bladderTypeText(m.value("ASME"), m.value("Bladder"));
        v.texts["txtDiameter"] = asStored(m, "TankOD");
        v.texts["txtHeightBox"] = asStored(m, "OAL");
        v.texts["txtWeight"] = formatted(m, "ShipWeight", "#,##0 lbs");
        v.texts["txtTankAcceptance"] = formatted(m, "AcceptanceVolume", "#,##0 gal");
        v.texts["txtTankVolume"] = formatted(m, "TankVolume", "#,## gal");
        v.texts["txtTankSysConn"] = asStored(m, "SysConnStd");
        // The drawing key and App come only from the model row, so without a model App stays empty
        // and hydroLayout is false.
        v.drawingKey = platform::textOf(m, "TankDraw");
        v.app = platform::textOf(m, "App");
    }

    // The checks run tank, then model number, then catalog row, and the first missing piece wins:
    // a tank with ModelNo "X9" and no catalog row gives "Model X9 was not found in the catalog."
    v.notice = resultsNotice({tank, model}, v.texts["txtModelNo"]);
    return v;
}

QString resultsNotice(const ResultRows& rows, const QString& modelNo) {
    if (!rows.tank) return QStringLiteral("No tank data was found.");
    if (modelNo.isEmpty()) return QStringLiteral("No model has been selected for this tank.");
    if (!rows.model) return QStringLiteral("Model %1 was not found in the catalog.").arg(modelNo);
    return QString();
}

ResultRows loadResultRows(const std::optional<QString>& tankId) {
    ResultRows rows;
    if (tankId) {
        platform::Connection cn(dbConnection(QStringLiteral("User")));
        // Without a tankId the query is skipped, and both rows stay empty.
        rows.tank = cn.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {*tankId});
    }
    const QString modelNo = rows.tank ? platform::textOf(*rows.tank, QStringLiteral("ModelNo")) : QString();
    // The catalog is opened only for a non-empty model number, so a tank without a model needs no
    // Sys connection.
    if (!modelNo.isEmpty()) {
        platform::Connection cat(dbConnection(QStringLiteral("Sys")));
        rows.model = cat.first(QStringLiteral("SELECT * FROM tblModelMaster WHERE ModelDscrptn = ?"), {modelNo});
    }
    return rows;
}

ResultsView loadResultsView(const std::optional<QString>& tankId, const std::optional<QString>& jobId) {
    const ResultRows rows = loadResultRows(tankId);
    ResultsView v = resultsView(rows.tank, rows.model, jobId);
    // The generic no-tank notice is replaced with one naming the tank ID, or one saying none was
    // chosen when tankId is missing; an empty ID here still counts as given.
    if (!rows.tank)
        v.notice = tankId ? QStringLiteral("No data was found for tank %1.").arg(*tankId)
                          : QStringLiteral("No tank has been chosen.");
    return v;
}

}  // namespace selection
