#pragma once
// What the two metric entry dialogs decide, apart from their widgets: which of the
// job conditions dialog's rows a target window takes, what each box writes into that
// window, and the check of a box when it is left. The dialogs keep nothing: OK writes
// the converted values into the window they were opened for and closes.
#include "shell/validation.h"
#include "sizing/jobconditionsrules.h"

#include <QList>
#include <QString>
#include <optional>

namespace sizing {

// The metric quantities and the US unit each becomes: kPa to psi, litres (also litres a
// minute) to gallons, degrees Celsius to Fahrenheit, metres to feet.
enum class MetricQuantity { Pressure, Volume, Temperature, Length };
// The largest metric entry converted: beyond it a conversion can pass the largest number
// a double holds (no measurement comes near it). Larger entries are refused as no number.
inline constexpr double kLargestMetricEntry = 1e300;
bool isConvertibleMetric(double value);
double toUsUnit(MetricQuantity quantity, double value);

// The text an entry writes into its target box: nothing for an empty box, the converted
// number in the user's number format for a number ("0" included: 0 °C is 32 °F), and
// nothing either for text that is not a number (unreadable is then set).
std::optional<QString> metricTransferText(const QString& text, MetricQuantity quantity, bool* unreadable = nullptr);

// The check of a box when it is left: an empty box passes and stays empty (it writes
// nothing); a number passes, a negative one only where the quantity is signed (a
// temperature); anything else is refused with the numeric check's message.
validation::CheckOutcome checkMetricEntry(const QString& text, MetricQuantity quantity);

// The windows the job conditions dialog writes into, and how it is laid out for them.
enum class MetricTarget {
    JobConditions,    // expansion and thermal tanks: every row
    Hydropneumatic,   // the drawdown in place of the system volume, no temperatures
    SteelConversion,  // the conversion input: atmospheric and minimum pressure, tank size
};
// The target for the window the dialog is opened from (frmJobConditions in its layout,
// or frmConvertSteel); nothing for any other window.
std::optional<MetricTarget> metricTargetFor(const QString& window, ConditionsLayout layout);
QString metricTargetWindow(MetricTarget target);

// One transfer: a box of the dialog, its quantity and the box of the target window.
struct MetricTransfer {
    QString box;
    MetricQuantity quantity;
    QString targetBox;
};
// The transfers of a target, in the order OK makes them; a box the target does not take
// is hidden in the dialog and writes nothing.
QList<MetricTransfer> metricTransfers(MetricTarget target);
// The caption of the volume row: what that window calls its volume.
QString metricVolumeCaption(MetricTarget target);

// The shock arrestor dialog's transfers of numbers into frmJobConditionsZQT, in order
// (the pipe size comes first and is looked up in the catalog).
QList<MetricTransfer> shockArrestorMetricTransfers();

}  // namespace sizing
