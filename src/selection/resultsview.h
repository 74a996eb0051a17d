#pragma once
// What the results window of an expansion, thermal expansion or hydropneumatic tank
// shows: the texts of its boxes from the job tank row and the chosen catalog model,
// its caption, the drawing key and the hydropneumatic layout. No window here.
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace selection {

struct ResultsView {
    // Box name -> text. Every box of the window is present; what no row fills is empty.
    QMap<QString, QString> texts;
    QString caption;       // "Results for Job: J100" or "Results"
    QString drawingKey;    // tblModelMaster.TankDraw, empty without a model
    QString app;           // tblModelMaster.App
    bool tankFound = false;
    bool modelFound = false;
    // A short notice for the user when the window has nothing (or not everything) to show.
    QString notice;

    bool operator==(const ResultsView&) const = default;

    // Hydropneumatic tanks: the fluid and temperature rows are hidden and the system
    // volume is the drawdown.
    bool hydroLayout() const { return app.compare(QStringLiteral("HYD"), Qt::CaseSensitive) == 0; }
    QString sysVolumeCaption() const {
        return hydroLayout() ? QStringLiteral("Drawdown") : QStringLiteral("System Volume:");
    }
};

// The boxes of the results window, in the order they are filled.
const QStringList& resultsBoxes();
// The controls the hydropneumatic layout hides.
const QStringList& hydroHiddenControls();

// The texts from rows already read (either may be missing).
ResultsView resultsView(const std::optional<QSqlRecord>& tank, const std::optional<QSqlRecord>& model,
                        const std::optional<QString>& jobId);

// The stored row of the tank and the catalog row of its model, each when found.
struct ResultRows {
    std::optional<QSqlRecord> tank, model;
};
ResultRows loadResultRows(const std::optional<QString>& tankId);
// The notice of a view whose tank, model number or model was not found; empty when all were.
QString resultsNotice(const ResultRows& rows, const QString& modelNo);

// Reads the tank row of the tank ID (none when tankId is missing) and its model from
// the catalog. A database failure throws platform::Error.
ResultsView loadResultsView(const std::optional<QString>& tankId, const std::optional<QString>& jobId);

// "ASME Butyl Bladder" / "non-ASME Butyl Bladder" (a Null ASME counts as not ASME).
QString bladderTypeText(const QVariant& asme, const QVariant& bladder);
// A yes/no field as the catalog holds it (a number, or a text such as "True" or "Y").
bool yesNo(const QVariant& v);

}  // namespace selection
