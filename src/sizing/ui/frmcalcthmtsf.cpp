/*
 * Builds the thermal expansion estimator from a water heater volume, a recirculation pipe chosen
 * by type and size, and that pipe's length, with toolbar actions routed by name. Any edit of the
 * three entries marks the shown figure stale. CalculateResults passes their texts and
 * catalogPipeFigures to estimateThermal under a busy cursor, and clears the stale mark only on a
 * Done outcome. The pipe box is checked against ValidatePipeSize when focus leaves it and when
 * Enter is pressed in it, and a finder button opens the pipe picker for this window.
 * ReturnResultToJob closes the window only when the figure went back to the job.
 */
#include "sizing/ui/frmcalcthmtsf.h"

#include "platform/cursor.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "shell/errorguard.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "sizing/estimates.h"
#include "sizing/estimatorstore.h"
#include "sizing/metriccalcrules.h"
#include "sizing/ui/estimatorwindows.h"
#include "sizing/ui/frmmetriccalc.h"
#include "sizing/ui/frmpipeselect.h"
#include "sizing/ui/sizingpictures.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

using namespace sizing;

namespace {
// Registers the class under the name that frmJobConditions::cmdCalcTSF_Click looks up.
const platform::FormRegistrar<frmcalcThmTSF> kRegistrar("frmcalcThmTSF");
const QString kWindow = QStringLiteral("frmcalcThmTSF");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmcalcThmTSF::frmcalcThmTSF() : Form(QStringLiteral("frmcalcThmTSF")) {}

void frmcalcThmTSF::createControls() {
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter};
    // The finder sits inside the recirculation frame. It takes no focus and has NoValidation, so
    // clicking it does not run the leave check of the box being left.
    const platform::ControlLook finder{.frame = "fraRecirculation",
                                       .style = S::NoFocus | S::Flat | S::NoValidation,
                                       .icon = findPipePicture(),
                                       .iconSize = 20};
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmcalcThmTSF", {}, "Calculate Total System Fluid", {}, {}, -1, {.help = 102}},
        {K::Label, "lblWtrHtrVolume", {}, "Enter Water Heater Volume:", {}, {240, 840, 2535, 255}},
        {K::TextBox, "WtrHtrVolume", &WtrHtrVolume, {}, "gallons", {2880, 780, 1335, 315}, 0, entry},
        {K::Label, "lblWtrHtrVolumeUM", {}, "gal", {}, {4275, 840, 500, 255}},
        {K::Frame, "fraRecirculation", {}, "Recirculation Line", {}, {120, 1260, 5505, 1380}},
        {K::Label, "lblPipeIndex", {}, "Select Type of Pipe", {}, {120, 420, 2535, 255}, -1, {.frame = "fraRecirculation"}},
        {K::TextBox, "PipeIndex", &PipeIndex, {}, "Pipe Type & Size", {2760, 360, 1335, 315}, 1,
         {.frame = "fraRecirculation"}},
        {K::PictureButton, "cmdFindPipe2", &cmdFindPipe2, {}, "Search", {4155, 330, 375, 375}, -1, finder},
        {K::Label, "lblPipeft", {}, "Enter Length of Pipe", {}, {120, 900, 2535, 255}, -1, {.frame = "fraRecirculation"}},
        {K::TextBox, "Pipeft", &Pipeft, {}, "feet", {2760, 840, 1335, 315}, 2,
         {.align = Qt::AlignRight | Qt::AlignVCenter, .frame = "fraRecirculation"}},
        {K::Label, "lblPipeftUM", {}, "ft", {}, {4155, 900, 500, 255}, -1, {.frame = "fraRecirculation"}},
        {K::Label, "lblTotSysFluid", {}, "Total System Fluid Content", {}, {240, 2940, 2535, 255}},
        {K::TextBox, "TotSysFluidCalc", &TotSysFluidCalc, {}, "gallons", {2880, 2880, 1335, 315}, -1, entry},
        {K::Label, "lblTotSysFluidUM", {}, "gal", {}, {4275, 2940, 500, 255}},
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
                                       5865);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    platform::buildControls(*this, table);
    // The result box takes focus by click only and has tab index -1.
    TotSysFluidCalc->setFocusPolicy(Qt::ClickFocus);
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolBar_ButtonClick(a->objectName()); });

    // Every entry the estimate reads makes the figure shown stale.
    for (QLineEdit* box : {WtrHtrVolume, PipeIndex, Pipeft})
        connect(box, &QLineEdit::textChanged, this, [this] { recalcNeeded_ = true; });
    // Only the two number boxes get the numeric leave check; the pipe box holds a type-and-size
    // text.
    for (QLineEdit* box : {WtrHtrVolume, Pipeft}) {
        platform::selectAllOnFocus(box, true);
        platform::clearOnDoubleClick(box);
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    }
    // Unlike the number boxes, the pipe box is not given the second selectAllOnFocus argument and
    // is not cleared by double click.
    platform::selectAllOnFocus(PipeIndex);
    setLeaveCheck(PipeIndex, [this] { return ValidatePipeSize(PipeIndex->text(), QString()); });
    // The filter in eventFilter catches Enter in this box.
    PipeIndex->installEventFilter(this);
    // The result box selects its text on click and clears on double click, which also marks the
    // figure stale.
    platform::selectAllOnClick(TotSysFluidCalc);
    platform::clearOnDoubleClick(TotSysFluidCalc);
    // The picker is opened with this window's name; any error from opening it is ignored.
    connect(cmdFindPipe2, &QToolButton::clicked, this, [] { ignoreErrors([] { openPipePicker(kWindow); }); });
}

bool frmcalcThmTSF::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the pipe size box moves on to the length once the size is one of the list.
    if (watched == PipeIndex && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter are handled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ignoreErrors([&] {
                if (ValidatePipeSize(PipeIndex->text(), QString())) Pipeft->setFocus();
            });
            // The key is consumed whether or not the size is valid; with an invalid size the focus
            // stays in the pipe box.
            return true;
        }
    }
    // Other events, and any event for another watched object, go to the base form.
    return Form::eventFilter(watched, event);
}

void frmcalcThmTSF::onLoad() {
    trapErrors(kWindow + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(5865, 4770);
        CenterInMainWindow(*this);
        // Unlike the drawdown window, the stale mark is cleared on each load.
        recalcNeeded_ = false;
    });
}

void frmcalcThmTSF::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmcalcThmTSF::tbToolBar_ButtonClick(const QString& key) {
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

void frmcalcThmTSF::CalculateResults() {
    // The busy cursor covers the whole calculation, including the pipe catalogue lookups done
    // through catalogPipeFigures.
    platform::BusyCursor busy;
    EstimateOutcome o;
    // When trapErrors reports a failure, the method returns before anything is shown or cleared.
    if (!trapErrors(kWindow + QStringLiteral(".CalculateResults"), [&] {
            o = estimateThermal(WtrHtrVolume->text(), PipeIndex->text(), Pipeft->text(), catalogPipeFigures);
        }))
        return;
    if (o.kind != EstimateOutcome::Kind::Done) {
        applyUnfinishedEstimate(*this, o);
        return;
    }
    TotSysFluidCalc->setText(o.text);
    recalcNeeded_ = false;
}

void frmcalcThmTSF::ReturnResultToJob() {
    // Unlike the drawdown window, this call is not wrapped in ignoreErrors, and it passes the
    // options {false, false}.
    if (returnEstimateToJob(TotSysFluidCalc, recalcNeeded_, {false, false})) Unload();
    platform::setDefaultCursor();
}

void frmcalcThmTSF::OpenMetricForm() {
    trapErrors(kWindow + QStringLiteral(".OpenMetricForm"), [&] { openMetricCalc(metricCalcTag(kWindow)); });
}
