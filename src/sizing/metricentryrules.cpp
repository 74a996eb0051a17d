/*
 * Converts metric entries into the US numbers written into other windows and decides which boxes
 * take part. metricTargetFor and metricTargetWindow map a window name to a target and back.
 * metricTransfers lists, for that target, which dialog box feeds which target box with which
 * quantity, and metricTransferText converts one box's text through toUsUnit. checkMetricEntry and
 * metricTransferText both parse with platform::parseNumber and apply the same isConvertibleMetric
 * bound. Nothing is kept between calls.
 */
#include "sizing/metricentryrules.h"

#include "platform/vbnumbers.h"
#include "shell/units.h"

#include <cmath>

namespace sizing {

// NaN and both infinities fail isfinite, and the bound applies to either sign, so -1e301 is
// refused as well as 1e301.
bool isConvertibleMetric(double value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestMetricEntry;
}

double toUsUnit(MetricQuantity quantity, double value) {
    switch (quantity) {
        case MetricQuantity::Pressure:
            return kPaToPSI(value);
        case MetricQuantity::Volume:
            return LitersToGallons(value);
        case MetricQuantity::Temperature:
            return CelsiusToFahrenHeit(value);
        case MetricQuantity::Length:
            return MetersToFeet(value);
    }
    return 0;
}

std::optional<QString> metricTransferText(const QString& text, MetricQuantity quantity, bool* unreadable) {
    // The flag is cleared first so it reports only this call. A blank entry returns nothing with
    // the flag still false, which tells it apart from unreadable text.
    if (unreadable) *unreadable = false;
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> v = platform::parseNumber(text);
    if (!v || !isConvertibleMetric(*v)) {
        if (unreadable) *unreadable = true;
        return std::nullopt;
    }
    return platform::localeNumber(toUsUnit(quantity, *v));
}

validation::CheckOutcome checkMetricEntry(const QString& text, MetricQuantity quantity) {
    validation::CheckOutcome o;
    if (text.trimmed().isEmpty()) {
        o.passed = true;
        o.colours = validation::BoxColours::Normal;
        return o;
    }
    // Only a number that parses but lies outside the convertible range is refused here. Text that
    // does not parse at all falls through to checkNumeric, which gives its own verdict.
    if (const auto v = platform::parseNumber(text); v && !isConvertibleMetric(*v))
        return validation::notNumericOutcome();
    // A temperature below zero passes here before checkNumeric sees it. Every other quantity, and
    // any temperature of zero or above, is judged by checkNumeric.
    if (quantity == MetricQuantity::Temperature) {
        if (const auto v = platform::parseNumber(text); v && *v < 0) {
            o.passed = true;
            o.colours = validation::BoxColours::Normal;
            return o;
        }
    }
    return validation::checkNumeric(text, true);
}

// Names are compared exactly. The layout matters only for frmJobConditions, where the
// hydropneumatic layout picks Hydropneumatic and any other layout picks JobConditions.
std::optional<MetricTarget> metricTargetFor(const QString& window, ConditionsLayout layout) {
    if (window == QLatin1String("frmConvertSteel")) return MetricTarget::SteelConversion;
    if (window == QLatin1String("frmJobConditions"))
        return layout == ConditionsLayout::Hydropneumatic ? MetricTarget::Hydropneumatic : MetricTarget::JobConditions;
    return std::nullopt;
}

// Two targets share frmJobConditions, so the window name alone loses the layout, and
// metricTargetFor needs the layout again to recover Hydropneumatic.
QString metricTargetWindow(MetricTarget target) {
    return target == MetricTarget::SteelConversion ? QStringLiteral("frmConvertSteel")
                                                   : QStringLiteral("frmJobConditions");
}

QList<MetricTransfer> metricTransfers(MetricTarget target) {
    using Q = MetricQuantity;
    const MetricTransfer atm{QStringLiteral("txtAtmPressure"), Q::Pressure, QStringLiteral("txtAtmPressure")};
    const MetricTransfer sopMin{QStringLiteral("txtSOPMin"), Q::Pressure, QStringLiteral("txtSOPMin")};
    const MetricTransfer sopMax{QStringLiteral("txtSOPMax"), Q::Pressure, QStringLiteral("txtSOPMax")};
    const MetricTransfer volume{QStringLiteral("txtTotSysFluid"), Q::Volume, QStringLiteral("txtTotSysFluid")};
    const MetricTransfer sotMin{QStringLiteral("txtSOTMin"), Q::Temperature, QStringLiteral("txtSOTMin")};
    const MetricTransfer sotMax{QStringLiteral("txtSOTMax"), Q::Temperature, QStringLiteral("txtSOTMax")};
    switch (target) {
        case MetricTarget::JobConditions:
            return {atm, sopMin, sopMax, volume, sotMin, sotMax};
        case MetricTarget::Hydropneumatic:
            return {atm, sopMin, sopMax, volume};
        case MetricTarget::SteelConversion:
            // Hydropneumatic drops both temperatures; SteelConversion also drops the maximum
            // pressure, leaving atm, sopMin and volume in that order.
            return {atm, sopMin, volume};
    }
    return {};
}

QString metricVolumeCaption(MetricTarget target) {
    switch (target) {
        case MetricTarget::JobConditions:
            break;
        case MetricTarget::Hydropneumatic:
            return QStringLiteral("Drawdown");
        case MetricTarget::SteelConversion:
            return QStringLiteral("Steel Tank Size");
    }
    return QStringLiteral("Total System Fluid Content");
}

QList<MetricTransfer> shockArrestorMetricTransfers() {
    using Q = MetricQuantity;
    return {
        {QStringLiteral("txtFlowRate"), Q::Volume, QStringLiteral("FlowRate")},
        {QStringLiteral("txtFlowPressure"), Q::Pressure, QStringLiteral("FlowPressure")},
        {QStringLiteral("txtStaticPressure"), Q::Pressure, QStringLiteral("StaticPressure")},
        {QStringLiteral("txtShockPressure"), Q::Pressure, QStringLiteral("ShockPressure")},
        {QStringLiteral("txtPipeLength"), Q::Length, QStringLiteral("PipeLength")},
    };
}

}  // namespace sizing
