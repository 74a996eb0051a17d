/*
 * Builds the conversion results window as a plain Form, without ResultsWindow, so it keeps its own
 * context_ and shown_ view. createControls builds the locked boxes, the Conversion results toolbar
 * and a mouse filter on the picture. onLoad fills the window once. On activation and after
 * tankStored, showTankOfNow reads the view again and refills only when it differs from shown_. A
 * left click on the picture opens frmDrawing with the key kept in the hidden txtDrawing box.
 */
#include "selection/ui/frmresultsconvert.h"

#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "selection/ui/frmdrawing.h"
#include "selection/ui/resultstoolbar.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>

namespace {

const platform::FormRegistrar<frmResultsConvert> registered("frmResultsConvert");

using K = platform::ControlKind;
namespace S = platform::style;

}  // namespace

frmResultsConvert::frmResultsConvert() : Form(QStringLiteral("frmResultsConvert")) {}

void frmResultsConvert::createControls() {
    // As in the results window: labels and locked boxes in the dialog font, no tab stops.
    // clang-format off
    const unsigned locked = S::ReadOnly | S::NoFocus;
    const platform::ControlLook frame{.font = {0, true}};
    // Labels get an empty object name, so fill cannot reach them; only boxes, found by name,
    // receive text.
    auto label = [](const char* text, double left, double top, const char* in) {
        return platform::Control{K::Label, "", {}, text, {}, {left, top, 0, 0}, -1,
                                 {.frame = in, .style = S::AutoSize}};
    };
    auto box = [locked](const char* name, double left, double top, double width, const char* in,
                        Qt::Alignment align = Qt::AlignRight) {
        return platform::Control{K::TextBox, name, {}, {}, {}, {left, top, width, 315}, -1,
                                 {.align = align | Qt::AlignVCenter, .frame = in, .style = locked}};
    };
    const char* results = "grpResults";
    const char* dims = "grpDimensions";
    const platform::Control table[] = {
        {K::Form, "frmResultsConvert", {}, {}, {}, {}, -1, {.help = 303}},
        {K::Image, "imgDrawing", &imgDrawing, {}, "Click to view larger image", {120, 660, 4095, 3855}},
        {K::TextBox, "txtDrawing", &txtDrawing, {}, {}, {3240, 2880, 495, 315}, -1,
         {.align = Qt::AlignHCenter | Qt::AlignVCenter, .style = locked | S::Hidden}},
        {K::Label, "lblNotice", &lblNotice, {}, {}, {120, 2280, 4095, 600}, -1,
         {.font = {9.75}, .align = Qt::AlignCenter, .style = S::WordWrap | S::Hidden}},

        {K::Frame, results, {}, "Model Selected:", {}, {4320, 480, 2775, 2100}, -1, frame},
        label("Quantity:", 120, 292, results),
        box("txtQty", 1920, 240, 615, results),
        label("Model:", 120, 652, results),
        box("txtModelNo", 1080, 600, 1455, results, Qt::AlignLeft),
        label("Tank Volume:", 120, 1012, results),
        box("txtTankVolume", 1560, 960, 975, results),
        label("Acceptance:", 120, 1372, results),
        box("txtRequiredAcceptance", 1560, 1320, 975, results),
        label("Steel Tank Volume", 120, 1732, results),
        box("txtSteelTankVol", 1560, 1680, 975, results),

        {K::Frame, dims, {}, "Tank Dimensions:", {}, {4320, 2640, 2775, 1815}, -1, frame},
        label("Diameter:", 120, 327, dims),
        box("txtDiameter", 1680, 275, 855, dims),
        label("Height:", 120, 690, dims),
        box("txtHeightBox", 1680, 630, 855, dims),
        label("Weight:", 120, 1050, dims),
        box("txtWeight", 1680, 990, 855, dims),
        label("NPT:", 120, 1410, dims),
        box("txtTankSysConn", 1680, 1350, 855, dims),
    };
    // clang-format on
    tbToolbar = selection::createResultsToolbar(body(), selection::ResultsKind::Conversion);
    // Placed at 120 twips from the left, 3150 by 630, above the picture, which starts at 660.
    platform::placeTwips(tbToolbar, 120, 0, 3150, 630);
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
    platform::buildControls(*this, table);
    // A QLabel has no click signal, so clicks on the picture are caught in eventFilter.
    imgDrawing->installEventFilter(this);
}

void frmResultsConvert::onLoad() {
    setCaption(QStringLiteral("Results"));
    trapErrors(objectName() + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        platform::setClientTwipsSize(*this, 7230, 4635);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("View results"));

        // The tank this window shows, kept for its toolbar and the main menu.
        context_ = TaskContext::read();
        selection::ConversionResultsView view =
            selection::conversionResultsView(selection::resultsView(std::nullopt, std::nullopt, context_.jobId));
        const bool loaded = trapErrors(objectName() + QStringLiteral(".Load"), [&] { view = readView(); });
        if (!loaded) view.notice = QStringLiteral("The tank's data could not be loaded.");
        fill(view);
    });
}

selection::ConversionResultsView frmResultsConvert::readView() const {
    return selection::conversionResultsView(selection::loadResultsView(context_.tankId, context_.jobId));
}

// Does nothing before the window is loaded. Read errors are ignored, so a failed read leaves the
// window as it was.
void frmResultsConvert::showTankOfNow() {
    if (!isLoaded()) return;
    ignoreErrors([&] {
        const selection::ConversionResultsView now = readView();
        // Refills only when the new view differs from shown_, so an unchanged tank is not redrawn.
        if (now != shown_) fill(now);
    });
}

void frmResultsConvert::tankStored(platform::Form&) {
    showTankOfNow();
}

void frmResultsConvert::fill(const selection::ConversionResultsView& view) {
    // Stored first, so showTankOfNow compares later reads against exactly what was filled.
    shown_ = view;
    for (auto it = view.texts.begin(); it != view.texts.end(); ++it)
        if (auto* b = findChild<QLineEdit*>(it.key())) b->setText(it.value());
    lblNotice->setText(view.notice);
    lblNotice->setVisible(!view.notice.isEmpty());

    // The hidden box keeps the drawing key for imgDrawing_Click, even when the picture cannot be
    // loaded.
    txtDrawing->setText(view.drawingKey);
    QString path;
    // An empty key skips loading and hides the picture. Otherwise the drawing is loaded to fit the
    // picture's current size, converted from pixels to twips.
    const bool shown = !view.drawingKey.isEmpty() &&
                       LoadTankDrawing(imgDrawing, int(platform::pixelsToTwips(imgDrawing->width())),
                                       int(platform::pixelsToTwips(imgDrawing->height())), view.drawingKey, path);
    imgDrawing->setVisible(shown);
}

bool frmResultsConvert::restoreTaskContext() const {
    return context_.restore();
}

// Print and Preview stay on after another window becomes active (there is no
// Deactivate here); the schedule is no matter of a conversion.
void frmResultsConvert::onActivate() {
    // Refreshes before the menus switch, and outside trapErrors, because showTankOfNow ignores its
    // own errors.
    showTankOfNow();
    trapErrors(objectName() + QStringLiteral(".Activate"), [&] {
        selection::switchResultsMenus(true, false);
        setWindowStateVb(Qt::WindowNoState);
        setStatusPanelText(QStringLiteral("View results"));
    });
}

// Tag "1" marks a hand-over close, which leaves the status bar alone.
void frmResultsConvert::onUnload(bool&) {
    if (Tag() != QLatin1String("1")) SetStatusBarText();
}

// Only a left-button release on the picture opens the enlarged drawing, and it is consumed. Every
// other event goes to Form::eventFilter.
bool frmResultsConvert::eventFilter(QObject* watched, QEvent* event) {
    if (imgDrawing && watched == imgDrawing && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgDrawing_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmResultsConvert::imgDrawing_Click() {
    trapErrors(objectName() + QStringLiteral(".imgDrawing_Click"),
               [&] { frmDrawing::openFrom(selection::ResultsKind::Conversion, txtDrawing->text()); });
}

// All toolbar keys go to the shared results handler, with this window's context and the Conversion
// kind.
void frmResultsConvert::tbToolbar_ButtonClick(const QString& key) {
    selection::runResultsToolbarAction(*this, selection::ResultsKind::Conversion, key, context_);
}
