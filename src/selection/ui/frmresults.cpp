/*
 * Builds the tank results window on ResultsWindow with kind Results and fills it from a
 * selection::ResultsView held in view_. createControls builds the picture, notices and three
 * frames of locked boxes from one table, then hands the picture and its caption box to
 * watchDrawing. onLoad reads the TaskContext and starts with a view naming only the job, which is
 * replaced by the loaded view when reading succeeds. The readView and showView overrides both work
 * from the context_ and view_ that onLoad sets up; fill writes each text of view_ into the box of
 * the same object name.
 */
#include "selection/ui/frmresults.h"

#include "platform/ui/application.h"
#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "selection/ui/frmdrawing.h"
#include "selection/ui/resultstoolbar.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {

const platform::FormRegistrar<frmResults> registered("frmResults");

using K = platform::ControlKind;
namespace S = platform::style;

}  // namespace

frmResults::frmResults() : ResultsWindow(QStringLiteral("frmResults"), selection::ResultsKind::Results) {}

void frmResults::createControls() {
    // Labels and boxes in the dialog font: the window's twips geometry was laid out for
    // it, and the boxes' widest values ("4\" Flange", "100,000 gal") fit it whole. Every
    // box is locked and has no tab stop.
    // clang-format off
    const unsigned locked = S::ReadOnly | S::NoFocus;
    const platform::ControlLook frame{.font = {0, true}};
    // Zero width and height with AutoSize: each label sizes itself to its text, placed at the
    // given point in the frame named by in.
    auto label = [](const char* name, const char* text, double left, double top, const char* in) {
        return platform::Control{K::Label, name, {}, text, {}, {left, top, 0, 0}, -1,
                                 {.frame = in, .style = S::AutoSize}};
    };
    // Every box is 315 twips high and locked. Right alignment is the default, and vertical
    // centring is always added to the chosen alignment.
    auto box = [locked](const char* name, double left, double top, double width, const char* in,
                        Qt::Alignment align = Qt::AlignRight) {
        return platform::Control{K::TextBox, name, {}, {}, {}, {left, top, width, 315}, -1,
                                 {.align = align | Qt::AlignVCenter, .frame = in, .style = locked}};
    };
    const char* results = "FrameResults";
    const char* conditions = "FrameConditions";
    const char* dims = "FrameDimensions";
    // Most boxes get no pointer here: fill finds them by object name, so each name must match a
    // key of view_.texts to be filled.
    const platform::Control table[] = {
        {K::Form, "frmResults"},
        {K::Image, "imgDrawing", {}, {}, "Click to view larger image", {0, 720, 5415, 3660}},
        {K::TextBox, "txtDrawing", {}, {}, {}, {120, 2280, 5175, 315}, -1,
         {.align = Qt::AlignLeft | Qt::AlignVCenter, .style = locked | S::Hidden}},
        {K::Label, "lblNotice", &lblNotice, {}, {}, {120, 2700, 5175, 600}, -1,
         {.font = {9.75}, .align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden}},
        {K::Label, "lblConsultFactory", &lblConsultFactory, "Consult Factory!", {}, {120, 840, 2415, 960}, -1,
         {.font = {20.25, true, true},
          .align = Qt::AlignCenter,
          .style = S::WordWrap | S::Hidden,
          .foreColor = platform::kVbRed}},
        {K::Label, "lblMsgFlag", &lblMsgFlag, "Larger custom tank may be available.", {}, {240, 1800, 1815, 720}, -1,
         {.font = {9.75, false, true},
          .align = Qt::AlignCenter,
          .style = S::WordWrap | S::Hidden,
          .foreColor = platform::kVbRed}},

        {K::Frame, results, {}, "Model Selected:", {}, {5520, 120, 3615, 2600}, -1, frame},
        box("txtQty", 1560, 0, 495, results, Qt::AlignHCenter),
        box("txtModelNo", 2160, 0, 1215, results, Qt::AlignLeft),
        label("Label2", "Type:", 120, 384, results),
        {K::MultiLineBox, "txtBladderType", &txtBladderType, {}, {}, {600, 384, 2775, 555}, -1,
         {.frame = results, .style = locked}},
        label("Label4", "Required Volume:", 120, 1060, results),
        box("txtRequiredVolume", 2280, 1008, 1095, results),
        label("Label7", "Required Acceptance:", 120, 1444, results),
        box("txtRequiredAcceptance", 2280, 1392, 1095, results),
        label("Label8", "Per Tank Volume:", 120, 1828, results),
        box("txtTankVolume", 2280, 1776, 1095, results),
        label("Label9", "Per Tank Acceptance:", 120, 2212, results),
        box("txtTankAcceptance", 2280, 2160, 1095, results),

        {K::Frame, conditions, {}, "Conditions:", {}, {5520, 2760, 3615, 2250}, -1, frame},
        label("lblSysVolume", "System Volume:", 120, 307, conditions),
        box("txtTotSysFluid", 2280, 255, 1095, conditions),
        label("Label11", "Atmospheric Pressure:", 120, 693, conditions),
        box("txtAtmPressure", 2640, 641, 735, conditions),
        label("Label12", "Pressures:", 120, 1079, conditions),
        label("Label13", "Min", 1170, 1079, conditions),
        box("txtSOPMin", 1500, 1027, 735, conditions),
        label("Label14", "Max", 2295, 1079, conditions),
        box("txtSOPMax", 2640, 1027, 735, conditions),
        label("lblFluidType", "Fluid Type:", 120, 1465, conditions),
        box("txtSysFluidType", 1500, 1413, 1875, conditions),
        label("lblTemp", "Temperatures:", 120, 1852, conditions),
        label("lblTempMin", "Min", 1170, 1852, conditions),
        box("txtSOTMin", 1500, 1800, 735, conditions),
        label("lblTempMax", "Max", 2295, 1852, conditions),
        box("txtSOTMax", 2640, 1800, 735, conditions),

        {K::Frame, dims, {}, "Tank Dimensions:", {}, {0, 4380, 5415, 630}, -1, frame},
        label("Label15", "Diameter:", 120, 262, dims),
        box("txtDiameter", 795, 210, 615, dims),
        label("Label16", "Height:", 1560, 262, dims),
        box("txtHeightBox", 2055, 210, 615, dims),
        label("Label17", "Weight:", 2760, 262, dims),
        box("txtWeight", 3300, 210, 855, dims),
        label("Label18", "NPT:", 4200, 262, dims),
        box("txtTankSysConn", 4530, 210, 735, dims),
    };
    // clang-format on
    createToolbar();
    // Only lblSysVolume is fetched by name from the result; the other kept labels are bound
    // through their pointers in the table.
    const platform::Controls built = platform::buildControls(*this, table);
    lblSysVolume = built.get<QLabel>("lblSysVolume");
    watchDrawing(built.get<QLabel>("imgDrawing"), built.get<QLineEdit>("txtDrawing"));
}

// trapErrors is nested: a failed read inside the inner call leaves the job-only view with a
// notice, and the outer call still fills the window and tries the drawing.
void frmResults::onLoad() {
    setCaption(QStringLiteral("Results"));
    trapErrors(objectName() + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        platform::setClientTwipsSize(*this, 9255, 5100);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("View results"));

        // The job and tank this window shows, kept for its toolbar and the main menu.
        context_ = TaskContext::read();
        // A placeholder view with no tank, so the caption and job show even when loading fails.
        view_ = selection::resultsView(std::nullopt, std::nullopt, context_.jobId);
        const bool loaded = trapErrors(objectName() + QStringLiteral(".Load"), [&] { view_ = readView(); });
        if (!loaded) view_.notice = QStringLiteral("The tank's data could not be loaded.");
        fill();
        showDrawing();
        // The help context is set last, after the view is loaded.
        setHelpContextId(SetHelpContext());
    });
}

selection::ResultsView frmResults::readView() const {
    return selection::loadResultsView(context_.tankId, context_.jobId);
}

// The argument is not used: the window is always redrawn from view_.
void frmResults::showView(const selection::ResultsView&) {
    fill();
    showDrawing();
}

// Unknown keys are ignored. txtBladderType is a multi-line box rather than a QLineEdit, so
// findChild<QLineEdit*> would not find it and it is handled first.
void frmResults::fill() {
    for (auto it = view_.texts.begin(); it != view_.texts.end(); ++it) {
        if (it.key() == QLatin1String("txtBladderType"))
            txtBladderType->setPlainText(it.value());
        else if (auto* b = findChild<QLineEdit*>(it.key()))
            b->setText(it.value());
    }
    setCaption(view_.caption);
    // adjustSize is needed because AutoSize is applied only when the label is built, and the
    // caption text changes here.
    lblSysVolume->setText(view_.sysVolumeCaption());
    lblSysVolume->adjustSize();
    // Hydropneumatic tanks: the rows below keep their places, nothing moves up.
    for (const QString& name : selection::hydroHiddenControls())
        if (auto* w = findChild<QWidget*>(name)) w->setVisible(!view_.hydroLayout());
    lblNotice->setText(view_.notice);
    lblNotice->setVisible(!view_.notice.isEmpty());
}

void frmResults::showDrawing() {
    // loadDrawing's result decides whether the picture or the caption box is shown. With no key,
    // neither is shown.
    const bool loaded = loadDrawing();
    // Without a drawing the caption box takes the picture's place (with the key, if any).
    txtDrawing->setVisible(!loaded && !view_.drawingKey.isEmpty());
}
