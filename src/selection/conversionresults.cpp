/*
 * Builds the conversion window's texts from a finished ResultsView instead of the database, so
 * every box keeps the results window's format; the drawing key and notice pass through unchanged.
 */
#include "selection/conversionresults.h"

namespace selection {

const QStringList& conversionResultsBoxes() {
    static const QStringList boxes{"txtQty",          "txtModelNo",  "txtTankVolume", "txtRequiredAcceptance",
                                   "txtSteelTankVol", "txtDiameter", "txtHeightBox",  "txtWeight",
                                   "txtTankSysConn"};
    return boxes;
}

ConversionResultsView conversionResultsView(const ResultsView& results) {
    ConversionResultsView v;
    for (const QString& box : conversionResultsBoxes()) {
        // A conversion tank's system volume is the steel tank it replaces.
        const QString from = box == QLatin1String("txtSteelTankVol") ? QStringLiteral("txtTotSysFluid") : box;
        // A box the results view lacks yields an empty text, so every conversion box is always
        // present in the map.
        v.texts.insert(box, results.texts.value(from));
    }
    v.drawingKey = results.drawingKey;
    v.notice = results.notice;
    return v;
}

}  // namespace selection
