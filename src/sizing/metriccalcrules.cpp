/*
 * Maps a metric dialog Tag to what the dialog enables and what its OK transfers. A Tag is the
 * estimator's window name, plus "-" and the mode key for the expansion estimator.
 * metricCalcEntries picks the boxes and labels to enable, metricCalcTransfers pairs each dialog
 * box with an estimator box and a conversion, and convertedMetricText produces the converted text.
 * Every text box enabled for a Tag has a transfer under the same Tag, because both compare the
 * same exact, case-sensitive strings.
 */
#include "sizing/metriccalcrules.h"

#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "shell/units.h"
#include "sizing/metricentryrules.h"

namespace sizing {
namespace {

const QString kExpansion = QStringLiteral("frmCalcExpTSF");
const QString kThermal = QStringLiteral("frmcalcThmTSF");
const QString kDrawdown = QStringLiteral("frmCalcHydTSF");

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

}  // namespace

// Example: ("frmCalcExpTSF", "bttnChiller") gives "frmCalcExpTSF-bttnChiller", while the thermal
// and drawdown windows keep their bare names whatever mode key is passed.
QString metricCalcTag(const QString& estimator, const QString& modeKey) {
    return estimator == kExpansion ? estimator + QLatin1Char('-') + modeKey : estimator;
}

// Any suffix after "frmCalcExpTSF-" maps back to the expansion estimator, including modes with no
// entries. Case must match, so "frmcalcThmTSF" is recognised only in exactly that spelling.
QString metricCalcEstimator(const QString& tag) {
    if (tag == kThermal || tag == kDrawdown) return tag;
    return tag.startsWith(kExpansion + QLatin1Char('-')) ? kExpansion : QString();
}

// The full set of 29 names the dialog may enable; the caller can disable all of them before
// enabling a Tag's subset.
QStringList metricCalcControls() {
    return names({"lblBldDimensions", "lblHeight",       "txtBldgHeight",   "lblBldgHeightUM",  "lblWidth",
                  "txtBldgWidth",     "lblBldgWidthUM",  "lblDepth",        "txtBldgDepth",     "lblBldgDepthUM",
                  "lblVolumes",       "lblBoiler",       "txtVolBoiler",    "lblBoilerUM",      "lblOthrComp",
                  "txtVolOthrComp",   "lblOthrCompUM",   "lblWtrHtr",       "txtVolWtrHtr",     "lblWtrHtrUM",
                  "lblPipeLength",    "txtPipeLength",   "lblPipeLengthUM", "lblChillerTons",   "txtChillerTons",
                  "lblChillerTonsUM", "lblPumpCapacity", "txtPumpCapacity", "lblPumpCapacityUM"});
}

// Tags are matched exactly; any other Tag, such as an expansion mode not listed here, enables
// nothing.
QStringList metricCalcEntries(const QString& tag) {
    if (tag == kExpansion + QLatin1String("-bttnBldg"))
        return names({"txtBldgDepth", "txtBldgHeight", "txtBldgWidth", "lblBldDimensions", "lblBldgDepthUM",
                      "lblBldgHeightUM", "lblBldgWidthUM", "lblWidth", "lblHeight", "lblDepth"});
    if (tag == kExpansion + QLatin1String("-bttnChiller"))
        return names({"txtChillerTons", "lblChillerTons", "lblChillerTonsUM"});
    if (tag == kExpansion + QLatin1String("-bttnComponent"))
        return names({"lblVolumes", "lblBoiler", "lblBoilerUM", "txtVolBoiler", "txtVolOthrComp", "lblOthrComp",
                      "lblOthrCompUM", "lblPipeLength", "lblPipeLengthUM", "txtPipeLength"});
    if (tag == kExpansion + QLatin1String("-bttnDetail"))
        return names({"lblPipeLength", "lblPipeLengthUM", "txtPipeLength", "lblVolumes", "lblBoiler", "lblBoilerUM",
                      "txtVolBoiler"});
    if (tag == kDrawdown) return names({"txtPumpCapacity", "lblPumpCapacity", "lblPumpCapacityUM"});
    if (tag == kThermal)
        return names({"txtVolWtrHtr", "lblWtrHtr", "lblWtrHtrUM", "txtPipeLength", "lblPipeLength", "lblPipeLengthUM",
                      "lblVolumes"});
    return {};
}

QString metricBoilerCaption(const QString& tag) {
    // Only the itemized expansion mode renames the boiler label.
    return tag == kExpansion + QLatin1String("-bttnDetail") ? QStringLiteral("Fixture") : QStringLiteral("Boiler");
}

QList<MetricCalcTransfer> metricCalcTransfers(const QString& tag) {
    using C = MetricConversion;
    // exp fixes the target window to the expansion estimator, so only the dialog box, conversion
    // and target box vary.
    const auto exp = [](const char* box, C c, const char* target) {
        return MetricCalcTransfer{QString::fromLatin1(box), c, kExpansion, QString::fromLatin1(target)};
    };
    if (tag == kExpansion + QLatin1String("-bttnBldg"))
        return {exp("txtBldgHeight", C::MetersToFeet, "BldgHeight"), exp("txtBldgWidth", C::MetersToFeet, "BldgWidth"),
                exp("txtBldgDepth", C::MetersToFeet, "BldgDepth")};
    if (tag == kExpansion + QLatin1String("-bttnChiller"))
        return {exp("txtChillerTons", C::MetricTonsToTons, "ChillerTons")};
    if (tag == kExpansion + QLatin1String("-bttnComponent"))
        return {exp("txtVolBoiler", C::LitersToGallons, "BoilerCapacity"),
                exp("txtPipeLength", C::MetersToFeet, "PipeCapacity"),
                exp("txtVolOthrComp", C::LitersToGallons, "AdditionalCapacity")};
    // The itemized mode sends values into the estimator's txtPipeLengthItemized and
    // txtCapacityItem boxes.
    if (tag == kExpansion + QLatin1String("-bttnDetail"))
        return {exp("txtPipeLength", C::MetersToFeet, "txtPipeLengthItemized"),
                exp("txtVolBoiler", C::LitersToGallons, "txtCapacityItem")};
    if (tag == kDrawdown)
        return {{QStringLiteral("txtPumpCapacity"), C::LitersToGallons, kDrawdown, QStringLiteral("PumpCapacity")}};
    if (tag == kThermal)
        return {{QStringLiteral("txtPipeLength"), C::MetersToFeet, kThermal, QStringLiteral("Pipeft")},
                {QStringLiteral("txtVolWtrHtr"), C::LitersToGallons, kThermal, QStringLiteral("WtrHtrVolume")}};
    return {};
}

std::optional<QString> convertedMetricText(const QString& text, MetricConversion conversion) {
    // A blank box gives nothing, so no text is transferred; "0" is still parsed and converted.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const auto value = platform::parseNumber(text);
    // A text that is not a number, or a value isConvertibleMetric rejects, throws the
    // type-mismatch error instead of returning.
    if (!value || !isConvertibleMetric(*value))
        throw platform::Error(platform::kErrTypeMismatch, QStringLiteral("Type mismatch"));
    double converted = 0;
    switch (conversion) {
        case MetricConversion::MetersToFeet:
            converted = MetersToFeet(*value);
            break;
        case MetricConversion::LitersToGallons:
            converted = LitersToGallons(*value);
            break;
        case MetricConversion::MetricTonsToTons:
            converted = MetricTonsToTons(*value);
            break;
    }
    // The converted number is formatted for the user's locale, the same format the estimator boxes
    // are parsed in.
    return platform::localeNumber(converted);
}

validation::CheckOutcome checkMetricCalcEntry(const QString& text) {
    // None of the estimators' quantities is signed: the check of a length serves them all.
    return checkMetricEntry(text, MetricQuantity::Length);
}

}  // namespace sizing
