/*
 * Lets the estimators enter figures in metric units. openMetricCalc, also reached through the
 * "OpenMetricCalc" command, enables the entries for an estimator's Tag. It then makes the dialog
 * follow that estimator and stores the Tag. Each box is checked when the user leaves it.
 * cmdOK_Click reads the transfers for the stored Tag, converts each source box and writes the
 * result into the named box of the followed estimator, then unloads.
 */
#include "sizing/ui/frmmetriccalc.h"

#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "sizing/metriccalcrules.h"
#include "sizing/ui/sizingpictures.h"
#include "shell/ui/targetwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace sizing;

namespace {
const platform::FormRegistrar<frmMetricCalc> kRegistrar("frmMetricCalc");
const bool kConnected = shell::setCommand(QStringLiteral("OpenMetricCalc"), [](const QString& tag) {
    // trapErrors handles a failure under this name, so it does not escape the command.
    trapErrors(QStringLiteral("frmMetricCalc.OpenMetricCalc"), [&] { openMetricCalc(tag); });
});

using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmMetricCalc::frmMetricCalc() : Form(QStringLiteral("frmMetricCalc")) {}

void frmMetricCalc::createControls() {
    // Every control is built disabled, and openMetricCalc enables only the ones the Tag lists.
    const platform::ControlLook label{.style = S::Disabled};
    const platform::ControlLook heading{.font = {0, true}, .style = S::Disabled};
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter, .style = S::Disabled};
    auto caption = [](double top) { return platform::TwipsRect{360, top + 60, 1500, 255}; };
    auto box = [](double top) { return platform::TwipsRect{1920, top, 1095, 315}; };
    // Captions span 360 to 1860, boxes 1920 to 3015, and units start at 3075.
    auto unit = [](double top) { return platform::TwipsRect{3075, top + 60, 1035, 255}; };
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmMetricCalc", {}, "Convert Metric"},
        {K::Label, "lblBldDimensions", &lblBldDimensions, "Building Dimensions", {}, {120, 120, 3000, 255}, -1, heading},
        {K::Label, "lblHeight", &lblHeight, "Height", {}, caption(420), -1, label},
        {K::TextBox, "txtBldgHeight", &txtBldgHeight, {}, {}, box(420), 0, entry},
        {K::Label, "lblBldgHeightUM", &lblBldgHeightUM, "m", {}, unit(420), -1, label},
        {K::Label, "lblWidth", &lblWidth, "Width", {}, caption(840), -1, label},
        {K::TextBox, "txtBldgWidth", &txtBldgWidth, {}, {}, box(840), 1, entry},
        {K::Label, "lblBldgWidthUM", &lblBldgWidthUM, "m", {}, unit(840), -1, label},
        {K::Label, "lblDepth", &lblDepth, "Depth", {}, caption(1260), -1, label},
        {K::TextBox, "txtBldgDepth", &txtBldgDepth, {}, {}, box(1260), 2, entry},
        {K::Label, "lblBldgDepthUM", &lblBldgDepthUM, "m", {}, unit(1260), -1, label},

        {K::Label, "lblVolumes", &lblVolumes, "Volumes", {}, {120, 1800, 3000, 255}, -1, heading},
        {K::Label, "lblBoiler", &lblBoiler, "Boiler", {}, caption(2100), -1, label},
        {K::TextBox, "txtVolBoiler", &txtVolBoiler, {}, {}, box(2100), 3, entry},
        {K::Label, "lblBoilerUM", &lblBoilerUM, "L", {}, unit(2100), -1, label},
        {K::Label, "lblOthrComp", &lblOthrComp, "Other Components", {}, caption(2520), -1, label},
        {K::TextBox, "txtVolOthrComp", &txtVolOthrComp, {}, {}, box(2520), 4, entry},
        {K::Label, "lblOthrCompUM", &lblOthrCompUM, "L", {}, unit(2520), -1, label},
        {K::Label, "lblWtrHtr", &lblWtrHtr, "Water Heater", {}, caption(2940), -1, label},
        {K::TextBox, "txtVolWtrHtr", &txtVolWtrHtr, {}, {}, box(2940), 5, entry},
        {K::Label, "lblWtrHtrUM", &lblWtrHtrUM, "L", {}, unit(2940), -1, label},

        {K::Label, "lblPipeLength", &lblPipeLength, "Pipe Length", {}, caption(3480), -1, label},
        {K::TextBox, "txtPipeLength", &txtPipeLength, {}, {}, box(3480), 6, entry},
        {K::Label, "lblPipeLengthUM", &lblPipeLengthUM, "m", {}, unit(3480), -1, label},
        {K::Label, "lblChillerTons", &lblChillerTons, "Chiller Tons", {}, caption(3900), -1, label},
        {K::TextBox, "txtChillerTons", &txtChillerTons, {}, {}, box(3900), 7, entry},
        {K::Label, "lblChillerTonsUM", &lblChillerTonsUM, "metric tons", {}, unit(3900), -1, label},
        {K::Label, "lblPumpCapacity", &lblPumpCapacity, "Pump Capacity", {}, caption(4320), -1, label},
        {K::TextBox, "txtPumpCapacity", &txtPumpCapacity, {}, {}, box(4320), 8, entry},
        {K::Label, "lblPumpCapacityUM", &lblPumpCapacityUM, "lpm", {}, unit(4320), -1, label},

        {K::PictureButton, "cmdOK", &cmdOK, {}, "OK", {1800, 4800, 540, 480}, 9,
         {.icon = returnPicture(), .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    // Each of the nine boxes is checked when the user leaves it. applyOutcome marks the box, and
    // the passed flag is what setLeaveCheck receives.
    for (QLineEdit* b : {txtBldgHeight, txtBldgWidth, txtBldgDepth, txtVolBoiler, txtVolOthrComp, txtVolWtrHtr,
                         txtPipeLength, txtChillerTons, txtPumpCapacity})
        setLeaveCheck(b, [b] {
            const validation::CheckOutcome o = checkMetricCalcEntry(b->text());
            validation::applyOutcome(o, b);
            return o.passed;
        });
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmMetricCalc::onLoad() {
    trapErrors(QStringLiteral("frmMetricCalc.Load"), [&] {
        setTwipsSize(4320, 5820);
        CenterInMainWindow(*this);
        setHelpContextId(SetHelpContext());
    });
}

void frmMetricCalc::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmMetricCalc::cmdOK_Click() {
    // A failing transfer ends OK there: those made stay, the window stays open.
    const bool ran = trapErrors(QStringLiteral("frmMetricCalc.cmdOK_Click"), [&] {
        // The transfers depend on the Tag that openMetricCalc stored before Show.
        for (const MetricCalcTransfer& t : metricCalcTransfers(Tag())) {
            auto* source = findChild<QLineEdit*>(t.box);
            // A missing source box or text that cannot be converted yields no text, and that
            // transfer is skipped.
            const auto text = source ? convertedMetricText(source->text(), t.conversion) : std::nullopt;
            if (!text) continue;
            // Only the estimator it was opened for receives the figure, while it is open.
            platform::Form* estimator = followedWindow(*this);
            // A transfer is written only when its window name matches the followed estimator.
            // Example: if the estimator has closed, followedWindow is null and every transfer is
            // skipped.
            if (!estimator || estimator->objectName() != t.window) continue;
            if (auto* target = estimator->findChild<QLineEdit*>(t.target)) target->setText(*text);
        }
    });
    // On a trapped error the dialog stays open, and the figures written before it remain.
    if (!ran) return;
    // The keyboard goes back to the estimator that got the figures.
    if (platform::Form* estimator = followedWindow(*this)) setOpener(estimator);
    Unload();
}

bool openMetricCalc(const QString& tag) {
    auto& dialog = platform::Forms::get<frmMetricCalc>();
    const QStringList entries = metricCalcEntries(tag);
    if (entries.isEmpty()) {
        // When the Tag has no entries, a loaded dialog is unloaded whichever estimator it served,
        // then the dialog beeps and returns false.
        if (dialog.isLoaded()) dialog.Unload();
        platform::Prompter::instance().beep();
        return false;
    }
    // Open for another estimator, or for an earlier opening of this one, the dialog starts
    // afresh; it writes into the estimator it is opened for and closes with it.
    const QString estimator = metricCalcEstimator(tag);
    const platform::Form* followed = followedWindow(dialog);
    // A loaded dialog is reused only while it follows the estimator named by this Tag; otherwise
    // it is unloaded so the boxes start empty.
    if (dialog.isLoaded() && !(followed && followed->objectName() == estimator)) dialog.Unload();
    dialog.Load();
    // If Load failed to load the dialog, it returns false without showing anything.
    if (!dialog.isLoaded()) return false;
    followWindow(dialog, estimator);
    if (const platform::Form* w = followedWindow(dialog); w && w->helpContextId())
        dialog.setHelpContextId(w->helpContextId());
    // The disabling must come before the enabling. In the other order, the entries of this Tag
    // would end up disabled.
    for (const QString& name : metricCalcControls())
        if (auto* w = dialog.findChild<QWidget*>(name)) w->setEnabled(false);
    for (const QString& name : entries)
        if (auto* w = dialog.findChild<QWidget*>(name)) w->setEnabled(true);
    // The boiler caption is set for each Tag.
    if (auto* boiler = dialog.findChild<QLabel*>(QStringLiteral("lblBoiler")))
        boiler->setText(metricBoilerCaption(tag));
    dialog.setTag(tag);
    dialog.Show();
    return true;
}
