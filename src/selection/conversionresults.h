#pragma once
// What the conversion results window shows of a plain steel conversion tank: the
// bladder tank chosen, the steel tank's volume, the required acceptance and the model's
// volume, dimensions, weight, connection and drawing. Its texts are those of the
// results window (the same rows, the same formats); only fewer of them are shown, and
// the system volume is the steel tank's.
#include "selection/resultsview.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace selection {

struct ConversionResultsView {
    QMap<QString, QString> texts;  // box name -> text; every box present
    QString drawingKey;
    QString notice;  // when there is nothing (or not everything) to show

    bool operator==(const ConversionResultsView&) const = default;
};

// The boxes of the conversion results window.
const QStringList& conversionResultsBoxes();

ConversionResultsView conversionResultsView(const ResultsView& results);

}  // namespace selection
