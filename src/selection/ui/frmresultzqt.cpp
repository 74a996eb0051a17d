/*
 * Builds the shock arrestor results window from a control table, then fills its boxes from a
 * selection::ResultsView. createControls builds the toolbar and controls and hands the drawing
 * widgets to watchDrawing. onLoad reads the task context, shows a job-only view first, then
 * replaces it with the tank's full view when that read succeeds. fill copies each view text into
 * the box whose object name matches its key. showView refills from a new view but keeps a per-tank
 * volume the user typed.
 */
#include "selection/ui/frmresultzqt.h"

#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "selection/resultzqtview.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/windowservices.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

const platform::FormRegistrar<frmResultZQT> registered("frmResultZQT");

using K = platform::ControlKind;
namespace S = platform::style;

}  // namespace

frmResultZQT::frmResultZQT() : ResultsWindow(QStringLiteral("frmResultZQT"), selection::ResultsKind::ShockArrestor) {}

void frmResultZQT::createControls() {
    // Boxes are locked and have no tab stop, but for the per-tank volume, which the user
    // may type into (nothing reads it). Every box starts empty.
    const unsigned locked = S::ReadOnly | S::NoFocus;
    const platform::ControlLook frame{.font = {0, true}};
    // Labels size themselves to their text, so they are given a width and height of zero.
    auto label = [](const char* name, const char* text, double left, double top, const char* in) {
        return platform::Control{
            K::Label, name, {}, text, {}, {left, top, 0, 0}, -1, {.frame = in, .style = S::AutoSize}};
    };
    // Every box is 315 twips tall, locked, and vertically centred; it is right-aligned unless told
    // otherwise, and left and top are taken within the frame named by in.
    auto box = [locked](const char* name, double left, double top, double width, const char* in,
                        Qt::Alignment align = Qt::AlignRight) {
        // No widget pointer is bound here: fill finds each box by its object name, so a name must
        // match its key in the view's texts.
        return platform::Control{K::TextBox, name,
                                 {},         {},
                                 {},         {left, top, width, 315},
                                 -1,         {.align = align | Qt::AlignVCenter, .frame = in, .style = locked}};
    };
    // Controls join a frame by naming it in .frame, so these names must match the frame rows
    // below.
    const char* results = "FrameResults";
    const char* conditions = "FrameConditions";
    const char* dims = "FrameDimensions";
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmResultZQT", {}, "Results", {}, {}, -1, {.help = 104}},
        {K::Image, "imgDrawing", {}, {}, {}, {0, 720, 5055, 4485}},
        {K::TextBox, "txtDrawing", {}, {}, {}, {4680, 120, 495, 315}, -1,
         {.align = Qt::AlignCenter, .style = locked | S::Hidden}},
        {K::Label, "lblNotice", &lblNotice, {}, {}, {120, 2700, 4815, 600}, -1,
         {.font = {9.75}, .align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden}},
        {K::Label, "lblConsultFactory", {}, "Consult Factory!", {}, {120, 840, 2415, 960}, -1,
         {.font = {20.25, true, true}, .align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden,
          .foreColor = platform::kVbRed}},
        {K::Label, "lblMsgFlag", {}, "Larger custom tank may be available.", {}, {240, 1800, 2055, 600}, -1,
         {.font = {9.75, false, true}, .align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden,
          .foreColor = platform::kVbRed}},

        {K::Frame, results, {}, "Model Selected:", {}, {5160, 120, 3375, 3375}, -1, frame},
        box("Qty", 1560, 0, 615, results, Qt::AlignLeft),
        box("ModelNo", 2280, 0, 975, results, Qt::AlignLeft),
        {K::TextBox, "BladderType", {}, {}, {}, {120, 420, 3015, 315}, -1,
         {.font = {6}, .align = Qt::AlignLeft | Qt::AlignVCenter, .frame = results, .style = locked}},
        label("lblWaterVelocity", "Water Velocity:", 120, 892, results),
        box("WaterVelocity", 1800, 840, 1335, results),
        label("lblKineticEnergy", "Kinetic Energy:", 120, 1244, results),
        box("KineticEnergy", 1800, 1198, 1335, results),
        label("lblTotalKineticEnergy", "Total Kinetic Energy:", 120, 1596, results),
        box("TotalKineticEnergy", 1800, 1556, 1335, results),
        label("lblRequiredVolume", "Required Volume:", 120, 1948, results),
        box("RequiredVolume", 1800, 1914, 1335, results),
        label("lblTankVolume", "Per Tank Volume", 120, 2300, results),
        {K::TextBox, "TankVolume", &TankVolume, {}, {}, {1800, 2272, 1335, 325}, 0,
         {.align = Qt::AlignRight | Qt::AlignVCenter, .frame = results}},
        label("lblLeakLoad", "Leak Load:", 120, 2697, results),
        box("LeakLoad", 1800, 2640, 1335, results),
        label("lblPumpRunTime", "Pump Startup Delay:", 120, 3052, results),
        box("PumpRunTime", 1800, 3000, 1335, results),

        {K::Frame, conditions, {}, "Conditions:", {}, {5160, 3480, 3375, 2535}, -1, frame},
        label("lblPipeIndex", "Pipe:", 120, 292, conditions),
        box("PipeIndex", 1800, 240, 1335, conditions),
        label("lblPipeLength", "Length:", 120, 630, conditions),
        box("PipeLength", 1800, 600, 1335, conditions),
        label("lblFlowRate", "Flow Rate:", 120, 1012, conditions),
        box("FlowRate", 1800, 960, 1335, conditions),
        label("lblFlowPressure", "Flow Pressure:", 120, 1380, conditions),
        box("FlowPressure", 1800, 1320, 1335, conditions),
        label("lblStaticPressure", "Static Pressure:", 120, 1740, conditions),
        box("StaticPressure", 1800, 1680, 1335, conditions),
        label("lblShockPressure", "Shock Pressure:", 120, 2100, conditions),
        box("ShockPressure", 1800, 2040, 1335, conditions),

        {K::Frame, dims, {}, "Tank Dimensions:", {}, {0, 5280, 5055, 735}, -1, frame},
        // Narrower dimension boxes leave the connection room for "6\" Flange".
        label("lblDiameter", "Diameter:", 25, 300, dims),
        box("Diameter", 705, 255, 555, dims),
        label("lblHeight", "Height:", 1320, 300, dims),
        box("HeightBox", 1800, 255, 555, dims),
        label("lblWeight", "Weight:", 2430, 300, dims),
        box("Weight", 2960, 255, 780, dims),
        label("lblNPT", "NPT:", 3800, 300, dims),
        box("txtTankSysConn", 4130, 255, 900, dims),
    };
    // clang-format on
    createToolbar();
    // The toolbar sits in the strip above the drawing, which starts at 720 twips from the top.
    platform::placeTwips(tbToolbar, 120, 0, 4425, 630);
    const platform::Controls built = platform::buildControls(*this, table);
    // The drawing and its caption box have no bound pointers, so they are looked up by name among
    // the built controls.
    watchDrawing(built.get<QLabel>("imgDrawing"), built.get<QLineEdit>("txtDrawing"));
}

void frmResultZQT::onLoad() {
    // Set before the guarded block so the window has a caption even when the rest of the load
    // fails.
    setCaption(QStringLiteral("Results"));
    trapErrors(objectName() + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        platform::setClientTwipsSize(*this, 8580, 6480);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("View results"));
        setTag(QStringLiteral("0"));

        // The job and tank this window shows, kept for its toolbar and the main menu.
        context_ = TaskContext::read();
        // A view read without any tank, naming only the job, supplies the caption at once. It also
        // stays as the fallback when the full read below fails.
        view_ = selection::resultZQTView(std::nullopt, std::nullopt, context_.jobId);
        setCaption(view_.caption);
        // The inner guard returns false on a failed read, leaving view_ as the fallback above and
        // letting the rest of the load go on.
        const bool loaded = trapErrors(objectName() + QStringLiteral(".Load"), [&] { view_ = readView(); });
        if (!loaded) view_.notice = QStringLiteral("The tank's data could not be loaded.");
        fill();
        // The caption box stays hidden whether the drawing loads or not.
        loadDrawing();
        txtDrawing->hide();
    });
}

// Reads the view for the tank and job kept in context_ at load, not the ones the registry names
// now.
selection::ResultsView frmResultZQT::readView() const {
    return selection::loadResultZQTView(context_.tankId, context_.jobId);
}

// The typed volume is taken before fill overwrites the box. It is put back only if it differs from
// what the previous view showed. For example, if "50" was shown and the user typed "60", a new
// view of "55" still shows "60". If the box still held "50", the new "55" stays.
void frmResultZQT::showView(const selection::ResultsView& before) {
    const QString typed = TankVolume->text();
    fill();
    if (typed != before.texts.value(QStringLiteral("TankVolume"))) TankVolume->setText(typed);
    loadDrawing();
    txtDrawing->hide();
}

// Keys with no matching QLineEdit are skipped, and boxes whose names are missing from texts keep
// their current text.
void frmResultZQT::fill() {
    for (auto it = view_.texts.begin(); it != view_.texts.end(); ++it)
        if (auto* b = findChild<QLineEdit*>(it.key())) b->setText(it.value());
    setCaption(view_.caption);
    lblNotice->setText(view_.notice);
    // The notice label shows only when the view carries a notice, such as the failed-load text set
    // in onLoad.
    lblNotice->setVisible(!view_.notice.isEmpty());
}
