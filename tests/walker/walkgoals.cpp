#include "walker/walkgoals.h"

#include <QHash>
#include <QRegularExpression>

namespace walker {

namespace {

// The road of a tank's input to its results, shared by every task that goes through it.
const QStringList kRoad = {
    "type frmJobHeader.txtJobID",      "click frmJobHeader.cmdNext",
    "click frmClassSelect.cmd*",       "choose frmJobConditions*",
    "type frmJobConditions*",          "click frmJobConditions*.cmdNext",
    "type frmConvertSteel.*",          "click frmConvertSteel.cmdNext",
    "click frmTankSeries.Opt*",        "click frmTankSeries.cmdNext",
    "pick frmtankselection.lvOptions", "click frmtankselection.cmdNext",
    "pick frmGMPSelect.lvOptions",     "type frmGMPSelect.*",
    "press frmGMPSelect.bttnSave",     "pick frmTankIDSearch.lvOptions",
    "click frmTankIDSearch.cmdNext",
};
const QStringList kResults = {"open:frmResults", "open:frmResultZQT", "open:frmResultsConvert",
                              "press frmGMPSelect.bttnSave"};
// To a box typed into (the keyboard left in the next box): a job's header or conditions.
const QStringList kIntoABox = {"menu mnuNewJob",
                               "toolbar NewJob",
                               "menu mnuConvert",
                               "type frmJobHeader.txtJobID",
                               "click frmJobHeader.cmdNext",
                               "click frmClassSelect.cmd*",
                               "type frmJobConditions*",
                               "type frmConvertSteel.*"};
const QStringList kIntoABoxEnds = {"type frmJobConditions*", "type frmConvertSteel.*"};
// The way to a job on file through the search.
const QStringList kSearch = {"press frmjobsearchdialog.bttnFind", "pick frmjobsearchdialog.lvOptions",
                             "press frmjobsearchdialog.bttnOK", "doublepick frmjobsearchdialog.lvOptions"};
// A results window's toolbar button, in each of them (the package window has its own).
QStringList onResults(const QString& button) {
    return {"press frmResults." + button, "press frmResultZQT." + button, "press frmResultsConvert." + button,
            "press frmGMPSelect." + button};
}
// To a results window first, then the button.
QStringList atResults(const QString& button) {
    return QStringList{"menu mnuNewJob", "toolbar NewJob", "menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad +
           onResults(button);
}

QStringList operator+(const QStringList& a, const char* b) {
    return a + QStringList{QString::fromUtf8(b)};
}

// The roads back to a tank whose results stay open.
const QStringList kStoredOrNew =
    QStringList{"menu mnuNewJob", "toolbar NewJob", "menu mnuEditJob", "toolbar EditJob"} + kSearch;
const QStringList kOpenResults = {"open:frmResults", "open:frmResultZQT", "open:frmResultsConvert"};
const QStringList kEditToInput =
    QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch +
    QStringList{"click frmJobHeader.cmdNext", "pick frmTankIDSearch.lvOptions", "click frmTankIDSearch.cmdNext"};
const QStringList kOpenInput = {"open:frmJobConditions", "open:frmJobConditionsZQT", "open:frmConvertSteel"};
const QStringList kActivateResults = {"activate frmResults", "activate frmResultZQT", "activate frmResultsConvert"};

}  // namespace

const QList<QPair<Goal, double>>& goals() {
    static const QList<QPair<Goal, double>> all = {
        {{"a new job's tank to its results", QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad, kResults}, 4},
        {{"a stored tank edited", QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad, kResults}, 2.5},
        {{"a conversion", QStringList{"menu mnuConvert", "toolbar ConvertSteel"} + kRoad, kResults}, 0.8},
        {{"the sheet", atResults("bttnPreview"), onResults("bttnPreview")}, 1},
        {{"the sheet printed", atResults("bttnPrint"), onResults("bttnPrint")}, 0.4},
        {{"the schedule", atResults("bttnSchedule"), {"open:frmSchedule"}}, 1},
        {{"a tank deleted from the schedule",
          atResults("bttnSchedule") + "pick frmSchedule.lvOptions" + "press frmSchedule.bttnDelete",
          {"press frmSchedule.bttnDelete"}},
         0.6},
        {{"unit tags",
          atResults("bttnUnitTagID") + "type frmUnitTagData.*" + "click frmUnitTagData.cmdOK",
          {"click frmUnitTagData.cmdOK"}},
         1},
        {{"the specification", atResults("bttnSpecs") + "type frmResultSpecs.*", {"open:frmResultSpecs"}}, 0.6},
        {{"Recalc", atResults("bttnRecalc") + kRoad, {"press *.bttnRecalc"}}, 1},
        {{"Add More", atResults("bttnAddMore") + kRoad, {"press *.bttnAddMore"}}, 1},
        {{"the drawing",
          atResults("x") + "click frmResults.imgDrawing" + "click frmResultZQT.imgDrawing",
          {"open:frmDrawing"}},
         0.6},
        {{"tanks or a job deleted",
          QStringList{"menu mnuDeleteJob", "toolbar DeleteJob"} + kSearch +
              QStringList{"tick frmDelete.lvOptions", "click frmDelete.optJob", "click frmDelete.OptTanks",
                          "press frmDelete.bttnDelete"},
          {"press frmDelete.bttnDelete"}},
         1.2},
        {{"the setup",
          {"menu mnuSetup", "type frmUserInput.*", "press frmUserInput.bttnSave", "click frmUserInput.cmdFind*",
           "pick frmOneColumnLookup.*", "click frmOneColumnLookup.cmdOK"},
          {"press frmUserInput.bttnSave"}},
         0.5},
        {{"the representative",
          {"menu mnuSetup", "press frmUserInput.bttnChange", "type frmValidateRep.*", "click frmValidateRep.cmdSave",
           "click frmValidateRep.cmdOK"},
          {"click frmValidateRep.cmdSave", "click frmValidateRep.cmdOK"}},
         0.5},
        {{"a name added",
          {"menu mnuEngineers", "menu mnuContractors", "type frmEngContMaster.*", "press frmEngContMaster.*"},
          {"press frmEngContMaster.bttnSave"}},
         0.4},
        {{"a figure in metric",
          QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad +
              QStringList{"menu mnuMetric", "click *.cmdMetric", "type frmMetric*.*", "click frmMetric*.cmdOK",
                          "click frmMetric*.cmdFind*", "pick frmPipeSelect.*", "click frmPipeSelect.cmdOK"},
          {"click frmMetric.cmdOK", "click frmMetricZQT.cmdOK"}},
         0.6},
        {{"the fluid estimated",
          QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad +
              QStringList{"click frmJobConditions.cmdCalcTSF", "type frmCalc*.*", "type frmcalc*.*",
                          "click frmCalc*.cmdOK", "click frmcalc*.cmdOK", "click frmCalc*.cmdCalc*",
                          "click frmcalc*.cmdCalc*"},
          {"click frmCalc*.cmdOK", "click frmcalc*.cmdOK"}},
         0.5},
        {{"a pipe size looked up",
          QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad +
              QStringList{"click frmJobConditionsZQT.cmdFind*", "pick frmPipeSelect.*", "click frmPipeSelect.cmdOK",
                          "doublepick frmPipeSelect.*"},
          {"click frmPipeSelect.cmdOK", "doublepick frmPipeSelect.*"}},
         0.4},
        // The keyboard: help asked for from the menus and closed, a window of its own closed,
        // a menu's shortcut pressed in a box; each from a window with a box typed into.
        {{"help asked for from the menus",
          kIntoABox,
          kIntoABoxEnds,
          {Stage{{"menukeys *"}, {"menukeys *"}}, Stage{{"closehelp", "escape help"}, {"closehelp", "escape help"}}}},
         0.6},
        {{"the demonstration closed",
          kIntoABox,
          kIntoABoxEnds,
          {Stage{{"menu mnuDemo"}, {"open:frmDemo"}}, Stage{{"close frmDemo"}, {"close frmDemo"}}}},
         0.3},
        {{"a job looked up from the keyboard in a box",
          kIntoABox,
          kIntoABoxEnds,
          {Stage{{"shortcut * \"Ctrl+E\"", "shortcut * \"Ctrl+D\""}, {"shortcut *"}}}},
         0.5},
        // The roads back to a tank whose results (or specification) stay open: its input
        // opened again, figures typed and Recalc from the results (or its input asked for
        // again over them); the tank given another option behind its results; the
        // specification asked for again by a package not saved, closed after; the
        // specification after its package or tank changed.
        {{"Recalc over the tank's input typed again",
          kStoredOrNew + kRoad + kActivateResults,
          kOpenResults + kActivateResults,
          {Stage{kEditToInput, kOpenInput},
           Stage{{"type frmJobConditions*", "type frmConvertSteel.*"},
                 {"type frmJobConditions*", "type frmConvertSteel.*"}},
           Stage{kActivateResults + onResults("bttnRecalc"), {"press *.bttnRecalc"}}},
          true},
         0.4},
        {{"a tank's input asked for again over figures typed",
          kEditToInput,
          kOpenInput,
          {Stage{{"type frmJobConditions*", "type frmConvertSteel.*"},
                 {"type frmJobConditions*", "type frmConvertSteel.*"}},
           Stage{kEditToInput, {"click frmTankIDSearch.cmdNext"}}},
          true},
         0.5},
        {{"a tank given another option behind its results",
          kStoredOrNew + kRoad + kActivateResults,
          kOpenResults + kActivateResults,
          {Stage{kEditToInput, kOpenInput},
           Stage{{"type frmJobConditions*", "type frmConvertSteel.*", "click frmJobConditions*.cmdNext",
                  "click frmConvertSteel.cmdNext", "click frmTankSeries.Opt*", "click frmTankSeries.cmdNext",
                  "pick frmtankselection.lvOptions", "click frmtankselection.cmdPrevious"},
                 {"click frmtankselection.cmdPrevious"}},
           Stage{kActivateResults, kActivateResults}},
          true},
         0.7},
        {{"the specification asked for again by a package not saved",
          atResults("bttnSpecs"),
          {"open:frmResultSpecs", "press *.bttnSpecs"},
          {Stage{{"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
                  "click frmClassSelect.cmdGMP", "pick frmGMPSelect.lvOptions", "press frmGMPSelect.bttnSpecs"},
                 {"press frmGMPSelect.bttnSpecs"}},
           Stage{{"close frmResultSpecs", "escape frmResultSpecs"},
                 {"close frmResultSpecs", "escape frmResultSpecs"}}}},
         0.4},
        {{"the specification after its package changed",
          {"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
           "click frmClassSelect.cmdGMP", "pick frmGMPSelect.lvOptions", "type frmGMPSelect.*",
           "press frmGMPSelect.bttnSave"},
          {"press frmGMPSelect.bttnSave"},
          {Stage{{"press frmGMPSelect.bttnSpecs"}, {"press frmGMPSelect.bttnSpecs"}},
           Stage{{"activate frmGMPSelect", "type frmGMPSelect.txtQty"}, {"type frmGMPSelect.txtQty"}},
           Stage{{"press frmGMPSelect.bttnSave"}, {"press frmGMPSelect.bttnSave"}},
           Stage{{"activate frmResultSpecs"}, {"activate frmResultSpecs"}}}},
         0.9},
        {{"the specification after a Recalc",
          atResults("bttnSpecs"),
          {"open:frmResultSpecs", "press *.bttnSpecs"},
          {Stage{kActivateResults + onResults("bttnRecalc") + kRoad, kOpenResults},
           Stage{QStringList{"activate frmResultSpecs"} + onResults("bttnSpecs"),
                 QStringList{"activate frmResultSpecs"} + onResults("bttnSpecs")}}},
         0.1},
    };
    return all;
}

QString goalText(const Step& step) {
    QString text = stepText(step);
    text = text.left(text.lastIndexOf(QStringLiteral(" @")));
    if (const qsizetype quote = text.indexOf(QStringLiteral(" \"")); quote >= 0) text = text.left(quote);
    return text;
}

QString goalValueText(const Step& step) {
    const QString text = stepText(step);
    return text.left(text.lastIndexOf(QStringLiteral(" @")));
}

bool matches(const QStringList& patterns, const Step& step) {
    return matches(patterns, goalText(step)) || matches(patterns, goalValueText(step));
}

bool matches(const QStringList& patterns, const QString& text) {
    static QHash<QString, QRegularExpression> compiled;
    for (const QString& p : patterns) {
        if (p.startsWith(QLatin1String("open:"))) continue;
        auto it = compiled.find(p);
        if (it == compiled.end())
            it = compiled.insert(p, QRegularExpression(QStringLiteral("^") +
                                                       QRegularExpression::escape(p).replace(QStringLiteral("\\*"),
                                                                                             QStringLiteral(".*")) +
                                                       QStringLiteral("$")));
        if (it->match(text).hasMatch()) return true;
    }
    return false;
}

}  // namespace walker
