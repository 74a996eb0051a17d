#pragma once
// The tank series the series window offers, per application, and its rules apart from
// the widgets: which frame shows, which option a stored tank reopens with, and what a
// double-click does.
#include <QList>
#include <QString>
#include <optional>

namespace sizing {

enum class SeriesFrame { Expansion, Thermal, Hydropneumatic };

enum class SeriesDoubleClick {
    ChooseAndNext,       // the click, then Next
    ChooseAndFocusNext,  // the click; the focus is on Next
    ChooseOnly,          // the click alone
};

struct SeriesOption {
    QString name;     // OptRWE
    QString caption;  // "RWE - Bottom System Connection"
    QString code;     // "RWE": the series' tblModelMaster.Class
    SeriesFrame frame;
    QString group;    // the group label above it ("" continues the group above)
    SeriesDoubleClick doubleClick;
};

// The options, frame by frame, top to bottom.
const QList<SeriesOption>& seriesOptions();
const SeriesOption* seriesOptionByName(const QString& name);

struct SeriesFrameInfo {
    QString name;     // OptGroupEXP
    QString caption;  // "Expansion Tank Types"
    int helpTopic;    // 101, 102, 103
};
SeriesFrameInfo seriesFrameInfo(SeriesFrame frame);

// The frame of an application (registry TankClass); nothing for any other value.
std::optional<SeriesFrame> seriesFrameFor(const std::optional<QString>& tankClass);

// The option a stored series code selects: the codes are tried in the program's fixed
// order, and only the options of the frame shown count.
std::optional<QString> preselectedSeriesOption(const QString& storedCode, std::optional<SeriesFrame> shown);

}  // namespace sizing
