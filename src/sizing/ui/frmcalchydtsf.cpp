/*
 * Builds the drawdown estimator from a control table and a toolbar, and sends each toolbar action
 * to metric conversion, calculation, cancel or return. Any edit of the two entry boxes marks the
 * shown figure stale. CalculateResults asks estimateDrawdown for a figure and clears that mark
 * only when the outcome is Done. ReturnResultToJob hands the result box and the mark to
 * returnEstimateToJob, and closes the window only when the figure went back.
 */
#include "sizing/ui/frmcalchydtsf.h"

#include "platform/cursor.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "shell/errorguard.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "sizing/estimates.h"
#include "sizing/metriccalcrules.h"
#include "sizing/ui/estimatorwindows.h"
#include "sizing/ui/frmmetriccalc.h"
#include "sizing/ui/sizingpictures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace sizing;

namespace {
// Registers the class under the name that frmJobConditions::cmdCalcTSF_Click looks up with
// Forms::byName.
const platform::FormRegistrar<frmCalcHydTSF> kRegistrar("frmCalcHydTSF");
// Used as the prefix of each trapErrors label and as the source of the metric calculator's tag.
const QString kWindow = QStringLiteral("frmCalcHydTSF");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmCalcHydTSF::frmCalcHydTSF() : Form(QStringLiteral("frmCalcHydTSF")) {}

void frmCalcHydTSF::createControls() {
    // One right-aligned look is shared by the two entry boxes and the result box.
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter};
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmCalcHydTSF", {}, "Calculate Drawdown", {}, {}, -1, {.help = 103}},
        {K::Label, "lblPumpCapacity", {}, "Enter Pump Capacity", {}, {240, 840, 2055, 255}},
        {K::TextBox, "PumpCapacity", &PumpCapacity, {}, "gallons per minute", {2400, 780, 1215, 315}, 0, entry},
        {K::Label, "lblPumpCapacityUM", {}, "gpm", {}, {3675, 840, 600, 255}},
        {K::Label, "lblPumpRunTime", {}, "Enter Pump Run Time:", {}, {240, 1260, 2055, 255}},
        {K::TextBox, "PumpRunTime", &PumpRunTime, {}, "minutes", {2400, 1200, 1215, 315}, 1, entry},
        {K::Label, "lblPumpRunTimeUM", {}, "min", {}, {3675, 1260, 600, 255}},
        {K::Label, "lblDrawdown", {}, "Drawdown:", {}, {240, 1860, 2055, 255}},
        {K::TextBox, "TotSysFluidCalc", &TotSysFluidCalc, {}, "gallons", {2400, 1800, 1215, 315}, -1, entry},
        {K::Label, "lblDrawdownUM", {}, "gal", {}, {3675, 1860, 600, 255}},
    };
    // clang-format on
    tbToolBar = createEstimatorToolbar(body(),
                                       {{nullptr},
                                        {"bttnMetric", "Convert Metric Values", metricPicture()},
                                        {nullptr},
                                        {"bttnCalc", "Calculate", calculatorPicture()},
                                        {nullptr},
                                        {"bttnCancel", "Cancel", cancelPicture()},
                                        {"bttnOK", "Return Value to Job Conditions", returnPicture()}},
                                       4695);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    platform::buildControls(*this, table);
    // The result box is reachable by mouse click only, not by Tab; its tab index in the table is
    // also -1.
    TotSysFluidCalc->setFocusPolicy(Qt::ClickFocus);
    // The key is the triggered action's object name; a name other than the four compared in
    // tbToolBar_ButtonClick does nothing.
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolBar_ButtonClick(a->objectName()); });
    for (QLineEdit* box : {PumpCapacity, PumpRunTime}) {
        platform::selectAllOnFocus(box, true);
        platform::clearOnDoubleClick(box);
        // Any text change, including a clear by double click, marks the shown drawdown stale until
        // the next successful calculation.
        connect(box, &QLineEdit::textChanged, this, [this] { recalcNeeded_ = true; });
        // The check runs when focus leaves the box, and its message is shown.
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    }
}

void frmCalcHydTSF::onLoad() {
    // Sizing and centring run under ignoreErrors, while the handlers below use trapErrors with a
    // labelled source.
    ignoreErrors([&] {
        setWindowStateVb(Qt::WindowNoState);
        // The width of 4695 twips matches the width given to the toolbar.
        setTwipsSize(4695, 3150);
        CenterInMainWindow(*this);
    });
}

void frmCalcHydTSF::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmCalcHydTSF::tbToolBar_ButtonClick(const QString& key) {
    trapErrors(kWindow + QStringLiteral(".tbToolBar_ButtonClick"), [&] {
        if (key == QLatin1String("bttnMetric"))
            OpenMetricForm();
        else if (key == QLatin1String("bttnCalc"))
            CalculateResults();
        else if (key == QLatin1String("bttnCancel"))
            Unload();
        else if (key == QLatin1String("bttnOK"))
            ReturnResultToJob();
    });
}

void frmCalcHydTSF::CalculateResults() {
    const EstimateOutcome o = estimateDrawdown(PumpCapacity->text(), PumpRunTime->text());
    // An outcome other than Done goes to applyUnfinishedEstimate and leaves both the result box
    // and the stale mark as they were.
    if (o.kind != EstimateOutcome::Kind::Done) {
        applyUnfinishedEstimate(*this, o);
        return;
    }
    TotSysFluidCalc->setText(o.text);
    // The mark is cleared only after the new figure is shown, so ReturnResultToJob sees a current
    // figure.
    recalcNeeded_ = false;
}

void frmCalcHydTSF::ReturnResultToJob() {
    bool returned = false;
    // If returnEstimateToJob throws, returned stays false and the window stays open.
    ignoreErrors([&] { returned = returnEstimateToJob(TotSysFluidCalc, recalcNeeded_, {false, true}); });
    if (returned) Unload();
    // The cursor is reset whether or not the window closed.
    platform::setDefaultCursor();
}

void frmCalcHydTSF::OpenMetricForm() {
    trapErrors(kWindow + QStringLiteral(".OpenMetricForm"), [&] { openMetricCalc(metricCalcTag(kWindow)); });
}
