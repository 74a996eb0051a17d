#pragma once
// The estimators' metric entry, apart from its window: which of its boxes and labels an
// opener's Tag enables, what OK converts into which box of which estimator, and the
// converted text. The estimators' own Metric buttons and the main window's Metric
// command both go through metricCalcEntries, so the dialog never offers an entry that
// its OK would not transfer. The Tag is the estimator's window name, and for the
// expansion estimator "-" and the key of its estimate mode ("frmCalcExpTSF-bttnChiller").
#include "shell/validation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sizing {

// The Tag the dialog gets from an estimator ("" as mode for the thermal and drawdown ones).
QString metricCalcTag(const QString& estimator, const QString& modeKey = QString());

// The estimator a Tag names (the window the dialog writes into); "" for a Tag of none.
QString metricCalcEstimator(const QString& tag);

// Every box and label of the dialog that an opener may enable.
QStringList metricCalcControls();
// The boxes and labels the Tag enables; none for the boiler mode (the boiler output has
// no metric entry) or a Tag of no estimator.
QStringList metricCalcEntries(const QString& tag);
// The caption of lblBoiler: "Fixture" in the itemized mode, else "Boiler".
QString metricBoilerCaption(const QString& tag);

enum class MetricConversion { MetersToFeet, LitersToGallons, MetricTonsToTons };

struct MetricCalcTransfer {
    QString box;  // the dialog's box
    MetricConversion conversion;
    QString window;  // the estimator
    QString target;  // its box
    bool operator==(const MetricCalcTransfer&) const = default;
};
// What OK transfers for the Tag, in order (exact match, case matters).
QList<MetricCalcTransfer> metricCalcTransfers(const QString& tag);

// The converted text of a box: nothing for an empty (or blank) box ("0" is converted);
// the number in the user's format otherwise. A text that is no number throws
// platform::Error (13).
std::optional<QString> convertedMetricText(const QString& text, MetricConversion conversion);
// The leave check of the dialog's boxes: an empty box passes and stays empty, so a box
// the user only tabbed through writes nothing into the estimator; a negative entry, one
// that is no number or one too large to convert (kLargestMetricEntry) is refused with the
// numeric message.
validation::CheckOutcome checkMetricCalcEntry(const QString& text);

}  // namespace sizing
