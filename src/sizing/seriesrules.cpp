/*
 * Holds the fixed table of tank series options and the rules that pick a frame and a preselected
 * option from stored values. seriesFrameFor turns the application name into a frame, and
 * seriesFrameInfo gives that frame's group box, caption and help topic. preselectedSeriesOption
 * then chooses which option of that frame a stored series code reopens with. Each list is built
 * once and returned by reference.
 */
#include "sizing/seriesrules.h"

#include "shell/registrycontext.h"

namespace sizing {

const QList<SeriesOption>& seriesOptions() {
    using F = SeriesFrame;
    using D = SeriesDoubleClick;
    // There are fourteen options, each with its own code. Only VVE and VQ do something other than
    // ChooseAndNext on a double-click.
    static const QList<SeriesOption> options{
        {"OptRWE", "RWE - Bottom System Connection", "RWE", F::Expansion, "Replaceable Bladder - ASME",
         D::ChooseAndNext},
        {"OptRME", "RME - Top/Bottom System Connection", "RME", F::Expansion, "", D::ChooseAndNext},
        {"OptRMEB", "RMEB - Top System Connection", "RMEB", F::Expansion, "", D::ChooseAndNext},
        {"OptRVE", "RVE - Fixed Bladder", "RVE", F::Expansion, "Non Replaceable Bladder - ASME", D::ChooseAndNext},
        {"OptRE", "RE - Plain Steel Tank", "RE", F::Expansion, "Non Bladder - ASME", D::ChooseAndNext},
        {"OptRM", "RM - Replaceable Bladder", "RM", F::Expansion, "Non ASME", D::ChooseAndNext},
        {"OptR", "R - Fixed Diaphragm", "R", F::Expansion, "", D::ChooseAndNext},
        {"OptVQE", "VQE - Bottom System Connection", "VQE", F::Thermal, "Replaceable Bladder - ASME",
         D::ChooseAndNext},
        {"OptVVE", "VVE - Fixed Bladder", "VVE", F::Thermal, "Non Replaceable Bladder - ASME", D::ChooseOnly},
        {"OptVQ", "VQ - Replaceable Bladder", "VQ", F::Thermal, "Non ASME Tank", D::ChooseAndFocusNext},
        {"OptV", QString::fromUtf8("V - Torvel-Quin\u00ae- Diaphragm"), "V", F::Thermal, "", D::ChooseAndNext},
        {"OptKQ", "KQ - Non ASME", "KQ", F::Hydropneumatic, "Replaceable Bladder", D::ChooseAndNext},
        {"OptKQE", "KQE - High Working Pressure - ASME", "KQE", F::Hydropneumatic, "", D::ChooseAndNext},
        {"OptKQV", "KQV - Fixed Bladder", "KQV", F::Hydropneumatic, "Non Replaceable Bladder - ASME",
         D::ChooseAndNext},
    };
    return options;
}

// The pointer refers into the static list and stays valid for the program's run; an unknown name
// gives nullptr.
const SeriesOption* seriesOptionByName(const QString& name) {
    for (const SeriesOption& o : seriesOptions())
        if (o.name == name) return &o;
    return nullptr;
}

SeriesFrameInfo seriesFrameInfo(SeriesFrame frame) {
    switch (frame) {
    case SeriesFrame::Expansion:
        return {QStringLiteral("OptGroupEXP"), QStringLiteral("Expansion Tank Types"), 101};
    case SeriesFrame::Thermal:
        return {QStringLiteral("OptGroupTHM"), QStringLiteral("Thermal Tank Types"), 102};
    case SeriesFrame::Hydropneumatic:
        // Hydropneumatic breaks out to the return after the switch, which also covers any value
        // outside the enumerators.
        break;
    }
    return {QStringLiteral("OptGroupHYD"), QStringLiteral("Hydro-pneumatic Tank Types"), 103};
}

std::optional<SeriesFrame> seriesFrameFor(const std::optional<QString>& tankClass) {
    if (!tankClass) return std::nullopt;
    // Compared exactly against the three application names; a missing registry value or any other
    // text gives no frame.
    if (*tankClass == AppNameExpansion()) return SeriesFrame::Expansion;
    if (*tankClass == AppNameThermal()) return SeriesFrame::Thermal;
    if (*tankClass == AppNameHydro()) return SeriesFrame::Hydropneumatic;
    return std::nullopt;
}

std::optional<QString> preselectedSeriesOption(const QString& storedCode, std::optional<SeriesFrame> shown) {
    static const char* const kOrder[] = {"RME", "R",  "RE", "RM", "RMEB", "RVE", "RWE",
                                         "KQ",  "KQE", "KQV", "V", "VVE",  "VQE", "VQ"};
    if (!shown) return std::nullopt;
    // kOrder holds the same fourteen codes as the options, so a stored code matches at most one
    // entry. That code's option is returned only when its frame is the one shown; for example, a
    // stored "VQ" with the expansion frame shown selects nothing.
    for (const char* code : kOrder) {
        if (storedCode != QLatin1String(code)) continue;
        for (const SeriesOption& o : seriesOptions())
            if (o.code == storedCode && o.frame == *shown) return o.name;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace sizing
