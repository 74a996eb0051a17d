/*
 * Defines the weighted table of goals that recorded step sequences are judged against, and the
 * glob matching that decides whether a step moves toward or reaches a goal. Each goal pairs
 * patterns for the steps on its way with patterns that mark it reached, and may add stages of the
 * same two-list shape. Shared paths such as the new-tank road, the job search and the deletion
 * window are built once as file-scope lists and joined into the table. goals() builds that table
 * on its first call and returns the same static list every time after. A step is compared in two
 * text forms, with and without its quoted value, and each glob is compiled once into an anchored
 * regular expression kept in a shared cache.
 */
#include "walker/walkgoals.h"

#include <QHash>
#include <QRegularExpression>

namespace walker {

namespace {

// The road of a tank's input to its results, shared by every task that goes through it.
const QStringList kRoad = {
    "type frmJobHeader.txtJobID",      "click frmJobHeader.cmdNext",     "click frmClassSelect.cmdEXP",
    "click frmClassSelect.cmdTHM",     "click frmClassSelect.cmdHYD",    "click frmClassSelect.cmdZQT",
    "click frmClassSelect.cmdGMP",     "choose frmJobConditions*",       "type frmJobConditions*",
    "click frmJobConditions*.cmdNext", "type frmConvertSteel.*",         "click frmConvertSteel.cmdNext",
    "click frmTankSeries.Opt*",        "click frmTankSeries.cmdNext",    "pick frmtankselection.lvOptions",
    "click frmtankselection.cmdNext",  "pick frmGMPSelect.lvOptions",    "type frmGMPSelect.*",
    "press frmGMPSelect.bttnSave",     "pick frmTankIDSearch.lvOptions", "click frmTankIDSearch.cmdNext",
};
// The same road to a tank's results window (a package has none).
const QStringList kTankRoad = [] {
    // kRoad is defined earlier in this file, so it is constructed before this lambda runs. Moving
    // kTankRoad above kRoad would make the lambda read a list that is not yet constructed.
    QStringList road;
    // Drops every entry that contains "GMP", with a case-sensitive test. That removes the package
    // class button and the three frmGMPSelect steps, so kRoad's 21 entries become 17 here, and no
    // step left on this road leads into the package window.
    for (const QString& p : kRoad)
        if (!p.contains(QLatin1String("GMP"))) road << p;
    return road;
}();
// The three "open:" entries are skipped by matches(), so they are never compared with step text in
// this file. Only the package window's Save is a step pattern here, and it is listed because a
// package has no results window to open.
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
// The part of kIntoABox that sits in the reached position of the keyboard goals. Only typing into
// the conditions or conversion boxes counts, so reaching the header or pressing a class button
// alone does not.
const QStringList kIntoABoxEnds = {"type frmJobConditions*", "type frmConvertSteel.*"};
// The way to a job on file through the search.
const QStringList kSearch = {"press frmjobsearchdialog.bttnFind", "pick frmjobsearchdialog.lvOptions",
                             "press frmjobsearchdialog.bttnOK", "doublepick frmjobsearchdialog.lvOptions"};
// A results window's toolbar button, in each of them (the package window has its own).
QStringList onResults(const QString& button) {
    // Appends the button name to four window prefixes. For example, "bttnPreview" gives "press
    // frmResults.bttnPreview", "press frmResultZQT.bttnPreview", "press
    // frmResultsConvert.bttnPreview" and "press frmGMPSelect.bttnPreview", so a press on any of
    // these windows matches.
    return {"press frmResults." + button, "press frmResultZQT." + button, "press frmResultsConvert." + button,
            "press frmGMPSelect." + button};
}
// To a results window first, then the button.
QStringList atResults(const QString& button) {
    // Joins the four start commands, the four search steps, all 21 kRoad steps and the button's
    // four presses. atResults("bttnSchedule") therefore holds 4 + 4 + 21 + 4 = 33 patterns, and
    // any duplicates are kept as they are.
    return QStringList{"menu mnuNewJob", "toolbar NewJob", "menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad +
           onResults(button);
}

// Maintain > Contractors or Engineers, from the menu or the toolbar.
const QStringList kContractors = {"menu mnuContractors", "toolbar Contractors"};
// The two name lists stay separate so that the "typed, then the other list" goals can start on one
// list and reach the other in a later stage.
const QStringList kEngineers = {"menu mnuEngineers", "toolbar Engineers"};

// QList's own operator+ takes only another list, so without this overload expressions such as
// atResults("bttnSchedule") + "pick frmSchedule.lvOptions" would not compile. It is declared above
// goals(), so ordinary lookup finds it there.
QStringList operator+(const QStringList& a, const char* b) {
    // Wraps the literal in a one-element list and lets list-plus-list do the joining. Each call
    // returns a new list and leaves the left operand unchanged.
    return a + QStringList{QString::fromUtf8(b)};
}

// To a job's conditions (a new job's, or a stored tank's), with a figure typed there.
const QStringList kConditions = QStringList{"menu mnuNewJob",
                                            "toolbar NewJob",
                                            "menu mnuEditJob",
                                            "toolbar EditJob",
                                            "type frmJobHeader.txtJobID",
                                            "click frmJobHeader.cmdNext",
                                            "click frmClassSelect.cmdEXP",
                                            "click frmClassSelect.cmdTHM",
                                            "click frmClassSelect.cmdHYD",
                                            "pick frmTankIDSearch.lvOptions",
                                            "click frmTankIDSearch.cmdNext",
                                            "type frmJobConditions.*"} +
                                kSearch;
// The roads back to a tank whose results stay open.
const QStringList kStoredOrNew =
    QStringList{"menu mnuNewJob", "toolbar NewJob", "menu mnuEditJob", "toolbar EditJob"} + kSearch;
// The same windows as kResults but without the package Save. These goals reach results over
// kTankRoad, which never passes through the package window.
const QStringList kOpenResults = {"open:frmResults", "open:frmResultZQT", "open:frmResultsConvert"};
// Reopens a stored job's input. It runs through the edit command, the search, then the header's
// Next and the tank list's pick and Next, and it contains no class buttons or conditions steps.
const QStringList kEditToInput =
    QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch +
    QStringList{"click frmJobHeader.cmdNext", "pick frmTankIDSearch.lvOptions", "click frmTankIDSearch.cmdNext"};
// The three input windows that kEditToInput can end on. They are given only as "open:" entries, so
// matches() never compares them with step text.
const QStringList kOpenInput = {"open:frmJobConditions", "open:frmJobConditionsZQT", "open:frmConvertSteel"};
// Used on the road as well as in the reached list of some stages, so bringing a results window
// forward can by itself complete such a stage.
const QStringList kActivateResults = {"activate frmResults", "activate frmResultZQT", "activate frmResultsConvert"};
// Tasks > Delete and a job picked in the search.
const QStringList kDeleteSearch = QStringList{"menu mnuDeleteJob", "toolbar DeleteJob"} + kSearch;
// In the deletion window: what to delete (the whole job, or tanks ticked), then Delete.
const QStringList kDeleteChoice = {"activate frmDelete", "click frmDelete.optJob", "click frmDelete.OptTanks",
                                   "tick frmDelete.lvOptions"};
// Only these two steps count as a choice made: the whole job chosen, or a tank ticked. Activating
// the window or clicking OptTanks stays in kDeleteChoice as a step on the way and does not finish
// the stage.
const QStringList kDeleteChosen = {"click frmDelete.optJob", "tick frmDelete.lvOptions"};
// The Delete press is listed with the window's activation, so bringing the deletion window forward
// again after work elsewhere counts as a step toward it.
const QStringList kDeleteHere = {"activate frmDelete", "press frmDelete.bttnDelete"};
// A window of the work brought to the front or typed into.
const QStringList kWorkUsed = {"activate frmResults",   "activate frmResultZQT",      "activate frmResultsConvert",
                               "activate frmJobHeader", "activate frmJobConditions*", "type frmJobConditions*.*",
                               "activate frmGMPSelect", "activate frmSchedule",       "activate frmTankIDSearch"};
// The lists of a job's tanks brought to the front.
const QStringList kListsInFront = {"activate frmSchedule", "activate frmTankIDSearch", "activate frmDelete"};
// Cancel on a step of a new tank's road.
const QStringList kCancelRoad = {"click frmClassSelect.cmdCancel", "click frmJobConditions*.cmdCancel",
                                 "click frmTankSeries.cmdCancel", "click frmtankselection.cmdCancel"};

}  // namespace

// Each entry's brace initialiser fills Goal's members in order. These are a name, the step
// patterns on its way, and the patterns that mark it reached, optionally followed by Stage
// entries, a window name and a flag. Each Stage holds the same two lists, sometimes followed by
// one or two numbers. Reached lists mix step patterns with "open:" and "closed:" entries, and
// matches() skips the latter. Entries without stages give only the first three members. The double
// beside each goal is the value paired with it in the returned list.
const QList<QPair<Goal, double>>& goals() {
    // A function-local static, so the language guarantees it is initialised once, even when first
    // callers run at the same time. The returned reference stays valid for the rest of the
    // program.
    static const QList<QPair<Goal, double>> all = {
        {{"a new job's tank to its results", QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad, kResults}, 10},
        {{"a stored tank edited", QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad, kResults}, 5},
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
        // Tags typed and not stored, then the window asked for by another tank's results (or
        // the program ended): the question names the tank they were typed for.
        {{"unit tags typed, then asked for by another tank",
          atResults("bttnUnitTagID"),
          {"open:frmUnitTagData"},
          {Stage{{"type frmUnitTagData.*"}, {"type frmUnitTagData.*"}},
           Stage{kStoredOrNew + kTankRoad, QStringList{"click frmtankselection.cmdNext"} + kOpenResults},
           Stage{QStringList{"menu mnuExit", "toolbar Exit"} + onResults("bttnUnitTagID"),
                 {"press *.bttnUnitTagID", "menu mnuExit", "toolbar Exit"}}}},
         2},
        {{"the tank text", atResults("bttnSpecs") + "type frmResultSpecs.*", {"open:frmResultSpecs"}}, 0.6},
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
         0.9},
        {{"Change Rep Info asked for again over the representative window",
          {"menu mnuSetup", "press frmUserInput.bttnChange"},
          {"open:frmValidateRep"},
          {Stage{{"type frmValidateRep.*"}, {"type frmValidateRep.*"}},
           Stage{{"menu mnuSetup"}, {"open:frmUserInput", "menu mnuSetup"}},
           Stage{{"press frmUserInput.bttnChange"}, {"press frmUserInput.bttnChange"}},
           Stage{{"type frmValidateRep.*", "click frmValidateRep.cmdSave", "click frmValidateRep.cmdOK"},
                 {"click frmValidateRep.cmdSave", "click frmValidateRep.cmdOK"}}}},
         0.9},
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
        // The program ended with a tank's figures typed and not stored (or a new job without
        // a tank), from the menu or the toolbar.
        {{"Exit over a tank's input typed",
          kConditions,
          {"type frmJobConditions.*"},
          {Stage{{"menu mnuExit", "toolbar Exit"}, {"menu mnuExit", "toolbar Exit"}}}},
         0.8},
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
         1.2},
        // The task a step goes on with: a window of one task left waiting while another
        // task's window is used, then the waiting window's step.
        {{"the search's OK after another task",
          {"menu mnuEditJob", "toolbar EditJob", "menu mnuDeleteJob", "toolbar DeleteJob",
           "press frmjobsearchdialog.bttnFind", "pick frmjobsearchdialog.lvOptions"},
          {"pick frmjobsearchdialog.lvOptions"},
          {Stage{{"menu mnuConvert", "toolbar ConvertSteel", "menu mnuContractors", "menu mnuEngineers",
                  "toolbar Contractors", "toolbar Engineers"},
                 {"open:frmConvertSteel", "open:frmEngContMaster"}},
           Stage{{"activate frmjobsearchdialog", "press frmjobsearchdialog.bttnOK", "pick frmjobsearchdialog.lvOptions",
                  "doublepick frmjobsearchdialog.lvOptions"},
                 {"press frmjobsearchdialog.bttnOK", "doublepick frmjobsearchdialog.lvOptions"}},
           Stage{kRoad, kResults}}},
         0.15},
        {{"the tank list's Next after another job",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + "click frmJobHeader.cmdNext",
          {"open:frmTankIDSearch"},
          {Stage{QStringList{"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID",
                             "click frmJobHeader.cmdNext", "menu mnuEditJob", "toolbar EditJob"} +
                     kSearch,
                 {"click frmJobHeader.cmdNext", "press frmjobsearchdialog.bttnOK"}},
           Stage{{"activate frmTankIDSearch", "pick frmTankIDSearch.lvOptions", "click frmTankIDSearch.cmdNext"},
                 {"click frmTankIDSearch.cmdNext"}},
           Stage{kRoad, kResults}}},
         0.5},
        {{"an application chosen over a tank being edited",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad,
          {"type frmJobConditions*"},
          {Stage{{"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
                  "click frmClassSelect.cmd*"},
                 {"click frmClassSelect.cmd*"}},
           Stage{kRoad, kResults}}},
         0.15},
        {{"a new job over a changed header",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + "type frmJobHeader.*",
          {"type frmJobHeader.*"},
          {Stage{{"menu mnuNewJob", "toolbar NewJob"}, {"menu mnuNewJob", "toolbar NewJob"}}, Stage{kRoad, kResults}}},
         0.15},
        {{"a model list over a task in progress",
          QStringList{"menu mnuNewJob", "toolbar NewJob"} + kRoad,
          {"open:frmJobConditions", "open:frmJobConditionsZQT", "open:frmTankSeries", "open:frmtankselection"},
          {Stage{{"menu mnuRpt*", "menu mnuTHM"}, {"menu mnuRpt*", "menu mnuTHM"}},
           Stage{
               QStringList{"activate frmJobConditions*", "activate frmTankSeries", "activate frmtankselection"} + kRoad,
               kResults}}},
         0.1},
        // The setup, its representative and the name lists, on the roads users take there
        // more than once: the confirmation window opened by the setup and then by the first
        // run's Continue; the setup open while another copy of the program on the same user
        // file stores another representative, then its Save or Change Rep Info; a name typed
        // in one list, then the other list asked for and the question answered.
        {{"the first run's Continue over the setup's representative",
          {"click frmFirstTime.cmdSetup", "menu mnuSetup"},
          {"open:frmUserInput", "click frmFirstTime.cmdSetup", "menu mnuSetup"},
          {Stage{{"press frmUserInput.bttnChange"}, {"open:frmValidateRep", "press frmUserInput.bttnChange"}},
           Stage{{"type frmValidateRep.*"}, {"type frmValidateRep.*"}},
           Stage{{"activate frmFirstTime", "click frmFirstTime.cmdContinue", "close frmFirstTime"},
                 {"click frmFirstTime.cmdContinue", "close frmFirstTime"}}},
          "frmFirstTime"},
         // (Taken up only while the first-run window is open: about 1.6 over all sequences.)
         20},
        {{"the setup after another copy stored a representative",
          {"menu mnuSetup"},
          {"open:frmUserInput", "menu mnuSetup"},
          {Stage{{"outside tblUser.PostalCode"}, {"outside tblUser.PostalCode"}},
           Stage{{"type frmUserInput.*", "press frmUserInput.bttnSave", "press frmUserInput.bttnChange"},
                 {"press frmUserInput.bttnSave", "press frmUserInput.bttnChange"}}}},
         1.5},
        {{"a contractor typed, then the engineers",
          kContractors,
          kContractors,
          {Stage{{"type frmEngContMaster.txtInput"}, {"type frmEngContMaster.txtInput"}}, Stage{kEngineers, kEngineers},
           Stage{{"press frmEngContMaster.bttnSave", "close frmEngContMaster"},
                 {"press frmEngContMaster.bttnSave", "close frmEngContMaster"}}}},
         0.5},
        {{"an engineer typed, then the contractors",
          kEngineers,
          kEngineers,
          {Stage{{"type frmEngContMaster.txtInput"}, {"type frmEngContMaster.txtInput"}},
           Stage{kContractors, kContractors},
           Stage{{"press frmEngContMaster.bttnSave", "close frmEngContMaster"},
                 {"press frmEngContMaster.bttnSave", "close frmEngContMaster"}}}},
         0.5},

        // The dialogs that write into another window, beside other openings: each must serve
        // the opening it was brought up for and keep what was typed in it.
        {{"metric figures for the conversion beside a job's conditions",
          kConditions,
          {"type frmJobConditions.*"},
          {Stage{{"menu mnuConvert", "toolbar ConvertSteel"}, {"open:frmConvertSteel"}},
           Stage{{"activate frmConvertSteel", "menu mnuMetric"}, {"open:frmMetric"}},
           Stage{{"type frmMetric.*"}, {"type frmMetric.*"}},
           Stage{{"type frmMetric.*", "click frmMetric.cmdOK"}, {"click frmMetric.cmdOK", "closed:frmMetric"}}}},
         0.9},
        {{"a job's conditions cancelled beside a dialog of another",
          kConditions,
          {"type frmJobConditions.*"},
          {Stage{{"menu mnuConvert", "toolbar ConvertSteel"}, {"open:frmConvertSteel"}},
           Stage{{"activate frmConvertSteel", "menu mnuMetric"}, {"open:frmMetric"}},
           Stage{{"type frmMetric.*"}, {"type frmMetric.*"}},
           Stage{{"activate frmJobConditions", "click frmJobConditions.cmdCancel"},
                 {"click frmJobConditions.cmdCancel", "closed:frmJobConditions"}}}},
         1},
        {{"an estimator's metric entry with a box passed over",
          {"menu mnuEst*", "click frmJobConditions.cmdCalcTSF"},
          {"open:frmCalcExpTSF", "open:frmcalcThmTSF", "open:frmCalcHydTSF"},
          {Stage{{"type frmCalc*.*", "type frmcalc*.*", "press frmCalcExpTSF.bttn*"},
                 {"type frmCalc*.*", "type frmcalc*.*"}},
           Stage{{"press frmCalc*.bttnMetric", "press frmcalc*.bttnMetric", "menu mnuMetric"}, {"open:frmMetricCalc"}},
           Stage{{"type frmMetricCalc.*", "click frmMetricCalc.cmdOK"},
                 {"click frmMetricCalc.cmdOK", "closed:frmMetricCalc"},
                 0,
                 0.5}}},
         0.9},
        {{"the boiler mode beside another estimator's metric entry",
          {"menu mnuEstHYD", "menu mnuEstTHM"},
          {"open:frmcalcThmTSF", "open:frmCalcHydTSF"},
          {Stage{{"press frmcalcThmTSF.bttnMetric", "press frmCalcHydTSF.bttnMetric"}, {"open:frmMetricCalc"}},
           Stage{{"type frmMetricCalc.*"}, {"type frmMetricCalc.*"}},
           Stage{{"menu mnuEstEXP", "activate frmCalcExpTSF"}, {"open:frmCalcExpTSF", "activate frmCalcExpTSF"}},
           Stage{{"press frmCalcExpTSF.bttnBoiler"}, {"press frmCalcExpTSF.bttnBoiler"}},
           Stage{{"press frmCalcExpTSF.bttnMetric", "menu mnuMetric"},
                 {"press frmCalcExpTSF.bttnMetric", "menu mnuMetric"}}}},
         1},
        {{"a name picked after another job's header took the place",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch,
          {"open:frmJobHeader"},
          {Stage{{"click frmJobHeader.cmdFind*"}, {"open:frmOneColumnLookup"}},
           Stage{QStringList{"menu mnuEditJob", "toolbar EditJob", "menu mnuNewJob", "toolbar NewJob",
                             "close frmJobHeader"} +
                     kSearch,
                 {"press frmjobsearchdialog.bttnOK", "doublepick frmjobsearchdialog.lvOptions", "menu mnuNewJob",
                  "toolbar NewJob"}},
           Stage{{"activate frmOneColumnLookup", "pick frmOneColumnLookup.*", "click frmOneColumnLookup.cmdOK"},
                 {"click frmOneColumnLookup.cmdOK", "closed:frmOneColumnLookup"}}}},
         1.3},
        {{"a dialog's OK after its window took another tank",
          kConditions,
          {"open:frmJobConditions"},
          {Stage{{"click frmJobConditions.cmdMetric", "click frmJobConditions.cmdCalcTSF", "menu mnuMetric"},
                 {"open:frmMetric", "open:frmCalcExpTSF", "open:frmcalcThmTSF", "open:frmCalcHydTSF"}},
           Stage{{"type frmMetric.*", "type frmCalc*.*", "type frmcalc*.*"},
                 {"type frmMetric.*", "type frmCalc*.*", "type frmcalc*.*"}},
           Stage{kConditions, {"click frmTankIDSearch.cmdNext", "click frmClassSelect.cmd*"}},
           Stage{{"activate frmMetric", "click frmMetric.cmdOK", "activate frmCalc*", "activate frmcalc*",
                  "press frmCalc*.bttnOK", "press frmcalc*.bttnOK"},
                 {"click frmMetric.cmdOK", "press frmCalc*.bttnOK", "press frmcalc*.bttnOK",
                  "closed:frmMetric|frmCalcExpTSF|frmcalcThmTSF|frmCalcHydTSF"}}}},
         0.3},
        // The roads back to a tank whose results (or tank text) stay open: its input
        // opened again, figures typed and Recalc from the results (or its input asked for
        // again over them); the tank given another option behind its results; the
        // tank text asked for again by a package not saved, closed after; the
        // tank text after its package or tank changed.
        {{"Recalc over the tank's input typed again",
          kStoredOrNew + kTankRoad + kActivateResults,
          kOpenResults + kActivateResults,
          {Stage{kEditToInput, kOpenInput},
           Stage{{"type frmJobConditions*", "type frmConvertSteel.*"},
                 {"type frmJobConditions*", "type frmConvertSteel.*"}},
           Stage{kActivateResults + onResults("bttnRecalc"), {"press *.bttnRecalc"}}},
          {},
          true},
         1.2},
        {{"a tank's input asked for again over figures typed",
          kEditToInput,
          kOpenInput,
          {Stage{{"type frmJobConditions*", "type frmConvertSteel.*"},
                 {"type frmJobConditions*", "type frmConvertSteel.*"}},
           Stage{kEditToInput, {"click frmTankIDSearch.cmdNext"}}},
          {},
          true},
         0.5},
        {{"a tank given another option behind its results",
          kStoredOrNew + kTankRoad + kActivateResults,
          kOpenResults + kActivateResults,
          {Stage{kEditToInput, kOpenInput},
           Stage{{"type frmJobConditions*", "type frmConvertSteel.*", "click frmJobConditions*.cmdNext",
                  "click frmConvertSteel.cmdNext", "click frmTankSeries.Opt*", "click frmTankSeries.cmdNext",
                  "pick frmtankselection.lvOptions", "click frmtankselection.cmdPrevious"},
                 {"click frmtankselection.cmdPrevious"}},
           Stage{kActivateResults, kActivateResults}},
          {},
          true},
         2.4},
        {{"the tank text asked for again by a package not saved",
          atResults("bttnSpecs"),
          {"open:frmResultSpecs", "press *.bttnSpecs"},
          {Stage{{"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
                  "click frmClassSelect.cmdGMP", "pick frmGMPSelect.lvOptions", "press frmGMPSelect.bttnSpecs"},
                 {"press frmGMPSelect.bttnSpecs"}},
           Stage{{"close frmResultSpecs", "escape frmResultSpecs"},
                 {"close frmResultSpecs", "escape frmResultSpecs"}}}},
         1},
        {{"the tank text after its package changed",
          {"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
           "click frmClassSelect.cmdGMP", "pick frmGMPSelect.lvOptions", "type frmGMPSelect.*",
           "press frmGMPSelect.bttnSave"},
          {"press frmGMPSelect.bttnSave"},
          {Stage{{"press frmGMPSelect.bttnSpecs"}, {"press frmGMPSelect.bttnSpecs"}},
           Stage{{"activate frmGMPSelect", "type frmGMPSelect.txtQty"}, {"type frmGMPSelect.txtQty"}},
           Stage{{"press frmGMPSelect.bttnSave"}, {"press frmGMPSelect.bttnSave"}},
           Stage{{"activate frmResultSpecs"}, {"activate frmResultSpecs"}}}},
         1.2},
        {{"the tank text after a Recalc",
          atResults("bttnSpecs"),
          {"open:frmResultSpecs", "press *.bttnSpecs"},
          {Stage{kActivateResults + onResults("bttnRecalc") + kRoad, kOpenResults},
           Stage{QStringList{"activate frmResultSpecs"} + onResults("bttnSpecs"),
                 QStringList{"activate frmResultSpecs"} + onResults("bttnSpecs")}}},
         0.4},
        // Deletions beside the work: a job or some of its tanks deleted (Tasks > Delete, the
        // schedule's Delete, Cancel on a new job's step) while windows of that job, or of a job
        // whose ID differs only by case or accent, are open; a window of another job used
        // between the deletion window's opening and its Delete; the lists of the job's tanks
        // brought to the front after.
        {{"a job deleted beside its windows",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad,
          kResults,
          {Stage{onResults("bttnSchedule"), {"open:frmSchedule"}}, Stage{kDeleteSearch, {"open:frmDelete"}, 0.5},
           Stage{kDeleteChoice, kDeleteChosen}, Stage{kWorkUsed, kWorkUsed},
           Stage{kDeleteHere, {"press frmDelete.bttnDelete"}}}},
         0.6},
        {{"a job's tanks deleted beside its schedule",
          atResults("bttnSchedule"),
          {"open:frmSchedule"},
          {Stage{kDeleteSearch, {"open:frmDelete"}, 0.8},
           Stage{kDeleteChoice +
                     QStringList{"activate frmSchedule", "pick frmSchedule.lvOptions", "press frmSchedule.bttnDelete"},
                 kDeleteChosen + "press frmSchedule.bttnDelete"},
           Stage{kDeleteHere + "press frmSchedule.bttnDelete",
                 {"press frmDelete.bttnDelete", "press frmSchedule.bttnDelete"}},
           Stage{kListsInFront + "press frmDelete.bttnDelete", kListsInFront}}},
         0.75},
        {{"tanks deleted from the schedule beside the deletion window",
          atResults("bttnSchedule"),
          {"open:frmSchedule"},
          {Stage{kDeleteSearch, {"open:frmDelete"}, 0.9},
           Stage{{"activate frmDelete", "click frmDelete.OptTanks"}, {"click frmDelete.OptTanks"}},
           Stage{{"activate frmSchedule", "pick frmSchedule.lvOptions", "press frmSchedule.bttnDelete"},
                 {"press frmSchedule.bttnDelete"}},
           Stage{kListsInFront, kListsInFront}}},
         1.8},
        {{"tanks deleted in the deletion window beside the job's schedule",
          atResults("bttnSchedule"),
          {"open:frmSchedule"},
          {Stage{kDeleteSearch, {"open:frmDelete"}, 0.95},
           Stage{{"activate frmDelete", "click frmDelete.OptTanks", "tick frmDelete.lvOptions"},
                 {"tick frmDelete.lvOptions"}},
           Stage{kDeleteHere, {"press frmDelete.bttnDelete"}}, Stage{kListsInFront, kListsInFront}}},
         1.2},
        {{"a job deleted after another job's window was used",
          kDeleteSearch,
          {"open:frmDelete"},
          {Stage{kDeleteChoice, kDeleteChosen},
           Stage{QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch,
                 {"press frmjobsearchdialog.bttnOK", "doublepick frmjobsearchdialog.lvOptions"}},
           Stage{kDeleteHere, {"press frmDelete.bttnDelete"}}}},
         1},
        {{"a job deleted beside its header",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch,
          {"open:frmJobHeader"},
          {Stage{kDeleteSearch, {"open:frmDelete"}, 0.9},
           Stage{{"activate frmDelete", "click frmDelete.optJob"}, {"click frmDelete.optJob"}},
           Stage{kDeleteHere, {"press frmDelete.bttnDelete"}}}},
         1.8},
        {{"tanks deleted beside the job's tank list",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + "click frmJobHeader.cmdNext",
          {"open:frmTankIDSearch"},
          {Stage{kDeleteSearch, {"open:frmDelete"}, 0.9},
           Stage{{"activate frmDelete", "click frmDelete.OptTanks", "tick frmDelete.lvOptions"},
                 {"tick frmDelete.lvOptions"}},
           Stage{kDeleteHere, {"press frmDelete.bttnDelete"}}, Stage{kListsInFront, kListsInFront},
           Stage{kRoad, kResults}}},
         1.5},
        {{"a new package's schedule, its next step cancelled",
          {"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext",
           "click frmClassSelect.cmdGMP"},
          {"open:frmGMPSelect"},
          {Stage{{"press frmGMPSelect.bttnSchedule"}, {"open:frmSchedule"}},
           Stage{{"activate frmGMPSelect", "press frmGMPSelect.bttnAddMore"}, {"press frmGMPSelect.bttnAddMore"}},
           Stage{kCancelRoad, kCancelRoad}}},
         0.6},
        {{"a job of the same letters begun and cancelled",
          QStringList{"menu mnuEditJob", "toolbar EditJob"} + kSearch + kRoad,
          {"open:frmJobConditions", "open:frmJobConditionsZQT"},
          {Stage{{"menu mnuNewJob", "toolbar NewJob", "type frmJobHeader.txtJobID", "click frmJobHeader.cmdNext"},
                 {"open:frmClassSelect"},
                 0.9},
           Stage{{"activate frmClassSelect", "click frmClassSelect.cmdCancel"}, kCancelRoad}}},
         1.6},
    };
    return all;
}

// Reduces a step to the form most patterns are written against. It takes stepText's output, cuts
// it before the last " @", then cuts it before the first space followed by a quote. For example,
// `type frmJobHeader.txtJobID "A1" @tail` becomes `type frmJobHeader.txtJobID`.
QString goalText(const Step& step) {
    QString text = stepText(step);
    // When there is no " @", lastIndexOf returns -1, and QString::left with a negative count
    // returns the whole string, so nothing is cut.
    text = text.left(text.lastIndexOf(QStringLiteral(" @")));
    // The cut is made at the first space-quote pair, so everything after it goes, including any
    // later quotes. Text without one is left as it is.
    if (const qsizetype quote = text.indexOf(QStringLiteral(" \"")); quote >= 0) text = text.left(quote);
    return text;
}

// Keeps the quoted value so that a pattern can name it, as "shortcut * \"Ctrl+E\"" in the table
// does. Only the part from the last " @" onward is removed, and it falls back to the whole text
// the same way goalText does.
QString goalValueText(const Step& step) {
    const QString text = stepText(step);
    return text.left(text.lastIndexOf(QStringLiteral(" @")));
}

// A step matches when either of its forms does. The anchored pattern "type frmJobHeader.txtJobID"
// fails on `type frmJobHeader.txtJobID "A1"` because text follows, so it needs goalText's form. A
// pattern that names a value needs goalValueText's form.
bool matches(const QStringList& patterns, const Step& step) {
    return matches(patterns, goalText(step)) || matches(patterns, goalValueText(step));
}

// Returns the index of the first pattern, in list order, that matches either form of the step, or
// -1 when none does. "open:" and "closed:" entries never match, so their indexes are never
// returned.
qsizetype matchAt(const QStringList& patterns, const Step& step) {
    // Both forms are computed once here, not again for every pattern in the loop.
    const QString text = goalText(step), withValue = goalValueText(step);
    // Each pattern is checked as a one-element list, so the loop reuses matches()' cache and its
    // skipping of window-state entries while still learning which pattern hit.
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (matches(QStringList{patterns.at(i)}, text) || matches(QStringList{patterns.at(i)}, withValue)) return i;
    return -1;
}

bool matches(const QStringList& patterns, const QString& text) {
    // Compiled expressions are kept by pattern text in one hash, shared by every call for the life
    // of the program. A pattern is compiled the first time it is met.
    static QHash<QString, QRegularExpression> compiled;
    for (const QString& p : patterns) {
        // Window-state patterns are not step text and are skipped. A list holding only such
        // entries, such as kOpenInput, never matches and falls through to false.
        if (p.startsWith(QLatin1String("open:")) || p.startsWith(QLatin1String("closed:"))) continue;
        auto it = compiled.find(p);
        // insert returns an iterator to the new entry, so the match below uses the expression just
        // compiled without a second lookup.
        if (it == compiled.end())
            it = compiled.insert(p, QRegularExpression(QStringLiteral("^") +
                                                       QRegularExpression::escape(p).replace(QStringLiteral("\\*"),
                                                                                             QStringLiteral(".*")) +
                                                       QStringLiteral("$")));
        // Stops at the first pattern that matches. An empty list, or one whose patterns all fail,
        // ends with false.
        if (it->match(text).hasMatch()) return true;
    }
    return false;
}

}  // namespace walker
