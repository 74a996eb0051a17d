/*
 * Converts figures typed in metric units and writes them into the window the dialog was opened
 * for. openFrom finds the target for the calling window, and openFor unloads a stale dialog, loads
 * it, attaches the target and shows it. applyTarget shows only the rows whose box appears in that
 * target's transfers. cmdOK_Click copies each converted figure into the target window's matching
 * box and unloads. targetWindow_ links the dialog to its target from attachment until Unload, and
 * the dialog unloads itself once that window is gone.
 */
#include "sizing/ui/frmmetric.h"

#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/ui/frmmetriczqt.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace sizing;

namespace {
const platform::FormRegistrar<frmMetric> kRegistrar("frmMetric");

// Utilities > Convert Metric to U.S. Standard, for the input windows whose dialogs are
// built here (the main window names the active window).
const bool kConnected = shell::setCommand(QStringLiteral("ShowMetric"), [](const QString& window) {
    if (window == QLatin1String("frmJobConditionsZQT")) {
        platform::Forms::get<frmMetricZQT>().Show();
        return;
    }
    frmMetric::openFrom(window);
});

using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmMetric::frmMetric() : Form(QStringLiteral("frmMetric")) {}

bool frmMetric::openFrom(const QString& window) {
    // Only the job conditions report a layout; any other window is looked up with the Design
    // layout.
    ConditionsLayout layout = ConditionsLayout::Design;
    if (window == QLatin1String("frmJobConditions"))
        layout = platform::Forms::get<frmJobConditions>().applicationLayout();
    const auto target = metricTargetFor(window, layout);
    // When the window has no target, nothing is loaded and the caller gets false.
    if (!target) return false;
    platform::Forms::get<frmMetric>().openFor(*target);
    return true;
}

void frmMetric::openFor(MetricTarget target) {
    // Open for another window, or for an earlier opening of this one, the dialog starts
    // afresh: nothing typed for that window is carried over to this one.
    if (isLoaded() && !(target == target_ && targetWindow_.follows(metricTargetWindow(target)))) Unload();
    Load();
    // If Load did not leave the dialog loaded, nothing is attached or shown.
    if (!isLoaded()) return;
    attachTarget(target);
    applyTarget();
    Show();
}

void frmMetric::createControls() {
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter, .help = 201};
    auto label = [](const char* name, QLabel** into, const char* text, double left, double top) {
        // Captions sit 60 twips lower so they line up with the boxes. Their width ends at 2520,
        // before the boxes start at 2640.
        return platform::Control{K::Label, name, into, text, {}, {left, top + 60, 2520 - left, 255}};
    };
    auto unit = [](const char* name, QLabel** into, const char* text, double top) {
        return platform::Control{K::Label, name, into, text, {}, {3795, top + 60, 450, 255}};
    };
    // Each box spans 2640 to 3735, and the unit captions start at 3795.
    auto box = [](double top) { return platform::TwipsRect{2640, top, 1095, 315}; };
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmMetric", {}, "Convert Metric", {}, {}, -1, {.help = 201}},
        label("lblAtmPressure", &lblAtmPressure, "Atmospheric Pressure", 120, 120),
        {K::TextBox, "txtAtmPressure", &txtAtmPressure, {}, {}, box(120), 0, entry},
        unit("lblAtmPressureUM", &lblAtmPressureUM, "kPa", 120),
        label("lblSysFluidContent", &lblSysFluidContent, "Total System Fluid Content", 120, 540),
        {K::TextBox, "txtTotSysFluid", &txtTotSysFluid, {}, {}, box(540), 1, entry},
        unit("lblTotSysFluidUM", &lblTotSysFluidUM, "L", 540),

        {K::Label, "lblSOP", &lblSOP, "System Operating Pressures", {}, {120, 1020, 4080, 255}},
        label("lblSOPMin", &lblSOPMin, "Minimum", 360, 1260),
        {K::TextBox, "txtSOPMin", &txtSOPMin, {}, {}, box(1260), 2, entry},
        unit("lblSOPMinUM", &lblSOPMinUM, "kPa", 1260),
        label("lblSOPMax", &lblSOPMax, "Maximum", 360, 1680),
        {K::TextBox, "txtSOPMax", &txtSOPMax, {}, {}, box(1680), 3, entry},
        unit("lblSOPMaxUM", &lblSOPMaxUM, "kPa", 1680),

        {K::Label, "lblSOT", &lblSOT, "System Operating Temperature", {}, {120, 2160, 4080, 255}},
        label("lblSOTMin", &lblSOTMin, "Minimum", 360, 2400),
        {K::TextBox, "txtSOTMin", &txtSOTMin, {}, {}, box(2400), 4, entry},
        unit("lblSOTMinUM", &lblSOTMinUM, "°C", 2400),
        label("lblSOTMax", &lblSOTMax, "Maximum", 360, 2820),
        {K::TextBox, "txtSOTMax", &txtSOTMax, {}, {}, box(2820), 5, entry},
        unit("lblSOTMaxUM", &lblSOTMaxUM, "°C", 2820),

        {K::PictureButton, "cmdOK", &cmdOK, {}, {}, {3720, 3300, 480, 480}, 20,
         {.style = S::Flat, .icon = okPicture(), .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // Each box is given the quantity it converts, and metricTransferText later converts with that
    // same quantity.
    setMetricBox(*this, txtAtmPressure, MetricQuantity::Pressure);
    setMetricBox(*this, txtTotSysFluid, MetricQuantity::Volume);
    setMetricBox(*this, txtSOPMin, MetricQuantity::Pressure);
    setMetricBox(*this, txtSOPMax, MetricQuantity::Pressure);
    setMetricBox(*this, txtSOTMin, MetricQuantity::Temperature);
    setMetricBox(*this, txtSOTMax, MetricQuantity::Temperature);
    setDefaultButton(cmdOK);

    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
}

// When the dialog is loaded by name alone this target stays. openFor attaches its own target after
// Load, which replaces this one.
void frmMetric::onLoad() {
    setTwipsSize(4590, 4440);
    CenterInMainWindow(*this);
    setHelpContextId(SetHelpContext());
    setStatusPanelText(QStringLiteral("Convert Metric"));
    // Opened by name alone, it writes into the job conditions.
    attachTarget(MetricTarget::JobConditions);
    applyTarget();
}

void frmMetric::attachTarget(MetricTarget target) {
    target_ = target;
    // The dialog goes with the window it writes into.
    targetWindow_.attach(metricTargetWindow(target), this, [this] {
        if (isLoaded() && !targetWindow_.window()) ignoreErrors([&] { Unload(); });
    });
    // F1 gives the help of the window the figures are for.
    if (const platform::Form* w = targetWindow_.window(); w && w->helpContextId()) setHelpContextId(w->helpContextId());
}

void frmMetric::applyTarget() {
    const QList<MetricTransfer> transfers = metricTransfers(target_);
    // A row is shown only when a transfer names its box by objectName, so the names in the table
    // must match the transfer names exactly.
    auto takes = [&](const QLineEdit* box) {
        for (const MetricTransfer& t : transfers)
            if (t.box == box->objectName()) return true;
        return false;
    };
    const struct {
        QLineEdit* box;
        QList<QLabel*> labels;
    } rows[] = {
        {txtAtmPressure, {lblAtmPressure, lblAtmPressureUM}},
        {txtTotSysFluid, {lblSysFluidContent, lblTotSysFluidUM}},
        {txtSOPMin, {lblSOPMin, lblSOPMinUM}},
        {txtSOPMax, {lblSOPMax, lblSOPMaxUM}},
        {txtSOTMin, {lblSOTMin, lblSOTMinUM}},
        {txtSOTMax, {lblSOTMax, lblSOTMaxUM}},
    };
    for (const auto& row : rows) {
        row.box->setVisible(takes(row.box));
        // The caption and unit of a row are shown or hidden together with its box.
        for (QLabel* l : row.labels) l->setVisible(takes(row.box));
    }
    // A heading stays visible while either its minimum or its maximum row is shown.
    lblSOP->setVisible(takes(txtSOPMin) || takes(txtSOPMax));
    lblSOT->setVisible(takes(txtSOTMin) || takes(txtSOTMax));
    // The volume caption is set for each target.
    lblSysFluidContent->setText(metricVolumeCaption(target_));
}

void frmMetric::cmdOK_Click() {
    // Each transfer stands on its own: one that fails is passed over and the others run.
    // A window closed since the dialog was opened for it gets nothing.
    if (platform::Form* target = targetWindow_.window()) {
        // The transfers are read again for target_, so they match the rows applyTarget showed.
        for (const MetricTransfer& t : metricTransfers(target_)) {
            ignoreErrors([&] {
                const auto* from = findChild<QLineEdit*>(t.box);
                QLineEdit* to = targetWindow_.box(t.targetBox);
                // If either the source box or the target box is missing, that transfer is skipped.
                if (!from || !to) return;
                // When no text comes back, the target box keeps what it held.
                if (const auto text = metricTransferText(from->text(), t.quantity)) to->setText(*text);
            });
        }
        setOpener(target);  // the keyboard goes back to the window that got the figures
    }
    // The dialog unloads even when the target window had closed and nothing was written.
    Unload();
}

void frmMetric::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmMetric::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // Releasing the link here stops the closing callback from running for a dialog that is already
    // unloaded.
    targetWindow_.release();
}
