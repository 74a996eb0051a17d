/*
 * Estimates a system's total fluid content in gallons by one of five modes: building dimensions,
 * boiler specs, chiller tonnage, system components, or an itemized list of pipes and equipment.
 * Each mode has its own frame, and the checked mode button on the toolbar is the only record of
 * the current mode; SetEstimateFrames keeps that button and the visible frame in step. Calculate
 * copies every entry, plus the itemized rows, into ExpansionEntries and shows the figure
 * estimateExpansion returns. Edits an estimate reads call markRecalc, and OK passes recalcNeeded_
 * to returnEstimateToJob so that a stale figure prompts "Recalc?".
 */
#include "sizing/ui/frmcalcexptsf.h"

#include "platform/cursor.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "platform/vbnumbers.h"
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
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace sizing;

namespace {
// Registers the window class under its form name; the same string goes to the Form base and into
// kWindow.
const platform::FormRegistrar<frmCalcExpTSF> kRegistrar("frmCalcExpTSF");
// Prefixes every trapErrors scope and names this window to the pipe picker and the metric
// calculator.
const QString kWindow = QStringLiteral("frmCalcExpTSF");
using K = platform::ControlKind;
namespace S = platform::style;

constexpr double kToolbarHeight = 570;

// A building dimension as the picture marks it: "1,250 ft"; a text that is no number as typed.
QString dimensionMark(const QString& text) {
    const auto v = platform::parseNumber(text);
    // A text that is no number, such as a half-typed "12a", is shown on the picture as it stands.
    return v ? platform::vbFormat(*v, QStringLiteral("#,##0 ft")) : text;
}
}  // namespace

frmCalcExpTSF::frmCalcExpTSF() : Form(QStringLiteral("frmCalcExpTSF")) {}

void frmCalcExpTSF::createControls() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Places a control inside the named frame, optionally aligned; the numeric boxes take right
    // alignment.
    auto in = [](const char* frame, Qt::Alignment align = {}) {
        return platform::ControlLook{.align = align, .frame = frame};
    };
    // The three pipe finder buttons: flat picture buttons that take no focus, are marked
    // NoValidation and share the same pipe picture.
    auto finder = [](const char* frame) {
        return platform::ControlLook{
            .frame = frame, .style = S::NoFocus | S::Flat | S::NoValidation, .icon = findPipePicture(), .iconSize = 20};
    };
    const platform::ControlLook mark{.align = Qt::AlignCenter, .frame = "BldgFrame"};
    // Short names for the five frame names that in() and finder() receive in the table below.
    const char* const B = "BldgFrame";
    const char* const O = "BoilerFrame";
    const char* const C = "ChillerFrame";
    const char* const M = "ComponentsFrame";
    const char* const D = "frmDetailCalc";
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmCalcExpTSF", {}, "Calculate Total System Fluid Content", {}, {}, -1, {.help = 101}},

        {K::Frame, "BldgFrame", &BldgFrame, "Enter Dimensions of Building", {}, {120, 720, 8535, 3255}},
        {K::Label, "lblBldgHeight", {}, "Height", {}, {240, 420, 1140, 255}, -1, in(B)},
        {K::TextBox, "BldgHeight", &BldgHeight, {}, {}, {1440, 360, 1095, 315}, 0, in(B, right)},
        {K::Label, "lblBldgHeightUM", {}, "ft", {}, {2595, 420, 400, 255}, -1, in(B)},
        {K::Label, "lblBldgWidth", {}, "Width", {}, {240, 840, 1140, 255}, -1, in(B)},
        {K::TextBox, "BldgWidth", &BldgWidth, {}, {}, {1440, 780, 1095, 315}, 1, in(B, right)},
        {K::Label, "lblBldgWidthUM", {}, "ft", {}, {2595, 840, 400, 255}, -1, in(B)},
        {K::Label, "lblBldgDepth", {}, "Depth", {}, {240, 1260, 1140, 255}, -1, in(B)},
        {K::TextBox, "BldgDepth", &BldgDepth, {}, {}, {1440, 1200, 1095, 315}, 2, in(B, right)},
        {K::Label, "lblBldgDepthUM", {}, "ft", {}, {2595, 1260, 400, 255}, -1, in(B)},
        {K::Label, "lblPipeIndex", {}, "Size of Supply Main", {}, {240, 1800, 2700, 255}, -1, in(B)},
        {K::TextBox, "PipeIndex", &PipeIndex, {}, "Pipe Type & Size", {240, 2100, 2295, 315}, 3, in(B)},
        {K::PictureButton, "cmdFindPipe2", &cmdFindPipe2, {}, "Search", {2595, 2070, 375, 375}, -1, finder(B)},
        {K::Image, "imgBuilding", &imgBuilding, {}, {}, {3600, 300, 4700, 2800}, -1, in(B)},
        {K::Label, "lblBldgHeightImg", &lblBldgHeightImg, {}, {}, {3480, 1620, 900, 255}, -1,
         {.align = right, .frame = "BldgFrame"}},
        {K::Label, "lblBldgWidthImg", &lblBldgWidthImg, {}, {}, {5000, 2820, 1200, 255}, -1, mark},
        {K::Label, "lblBldgDepthImg", &lblBldgDepthImg, {}, {}, {7200, 2280, 1200, 255}, -1,
         {.align = Qt::AlignLeft | Qt::AlignVCenter, .frame = "BldgFrame"}},

        {K::Frame, "BoilerFrame", &BoilerFrame, "Enter Boiler Specs", {}, {120, 720, 6735, 1935}, -1,
         {.style = S::Hidden}},
        {K::Label, "lblRadType", {}, "Predominate Radiation Type", {}, {240, 420, 3000, 255}, -1, in(O)},
        {K::ComboBox, "RadType", &RadType, {}, {}, {3360, 360, 3135, 315}, 4, in(O)},
        {K::Label, "lblPipeType", {}, "Piping Distribution Type", {}, {240, 840, 3000, 255}, -1, in(O)},
        {K::ComboBox, "PipeType", &PipeType, {}, {}, {3360, 780, 3135, 315}, 5, in(O)},
        {K::Label, "lblBoilerOutput", {}, "Boiler Net Output in 1,000 Btu/hr", {}, {240, 1260, 3000, 255}, -1, in(O)},
        {K::TextBox, "BoilerOutput", &BoilerOutput, {}, {}, {3360, 1200, 1335, 315}, 6, in(O, right)},

        {K::Frame, "ChillerFrame", &ChillerFrame, "Enter Chiller Tonnage", {}, {120, 720, 2895, 855}, -1,
         {.style = S::Hidden}},
        {K::Label, "lblChillerTons", {}, "Chiller Tons", {}, {120, 420, 1200, 255}, -1, in(C)},
        {K::TextBox, "ChillerTons", &ChillerTons, {}, {}, {1380, 360, 1335, 315}, 7, in(C, right)},

        {K::Frame, "ComponentsFrame", &ComponentsFrame, "Enter Component Specs", {}, {120, 720, 4935, 2535}, -1,
         {.style = S::Hidden}},
        {K::Label, "lblBoilerCapacity", {}, "Boiler Volume", {}, {240, 420, 2355, 255}, -1, in(M)},
        {K::TextBox, "BoilerCapacity", &BoilerCapacity, {}, "gallons", {2640, 360, 1095, 315}, 8, in(M, right)},
        {K::Label, "lblBoilerCapacityUM", {}, "gal", {}, {3795, 420, 500, 255}, -1, in(M)},
        {K::Label, "lblPipeIndexCom", {}, "Size of Supply Main", {}, {240, 840, 2355, 255}, -1, in(M)},
        {K::TextBox, "PipeIndexCom", &PipeIndexCom, {}, "Pipe Type & Size", {2640, 780, 1095, 315}, 9, in(M)},
        {K::PictureButton, "cmdFindPipe1", &cmdFindPipe1, {}, "Search", {3795, 750, 375, 375}, -1, finder(M)},
        {K::Label, "lblPipeCapacity", {}, "Length of Supply Main", {}, {240, 1260, 2355, 255}, -1, in(M)},
        {K::TextBox, "PipeCapacity", &PipeCapacity, {}, "feet", {2640, 1200, 1095, 315}, 10, in(M, right)},
        {K::Label, "lblPipeCapacityUM", {}, "ft", {}, {3795, 1260, 500, 255}, -1, in(M)},
        {K::Label, "lblAdditionalCapacity", {}, "Additional Components Volume", {}, {240, 1680, 2355, 255}, -1, in(M)},
        {K::TextBox, "AdditionalCapacity", &AdditionalCapacity, {}, "Estimated capacity of additional piping in system",
         {2640, 1620, 1095, 315}, 11, in(M, right)},
        {K::Label, "lblAdditionalCapacityUM", {}, "gal", {}, {3795, 1680, 500, 255}, -1, in(M)},
        {K::Label, "lblAdditionalNote", {}, "(heat exchangers, buffer tanks, etc.)", {}, {240, 1980, 4500, 255}, -1,
         in(M)},

        {K::Frame, "frmDetailCalc", &frmDetailCalc, "Itemized Calculation", {}, {120, 720, 5295, 3375}, -1,
         {.style = S::Hidden}},
        {K::Label, "lblPipeTubing", {}, "Total Pipe & Tubing", {}, {120, 300, 2400, 255}, -1, in(D)},
        {K::Label, "lblPipeSizeItemized", {}, "Pipe Size", {}, {120, 660, 780, 255}, -1, in(D)},
        {K::TextBox, "txtPipeSizeItemized", &txtPipeSizeItemized, {}, "Pipe Type & Size", {900, 600, 1275, 315}, 12,
         in(D)},
        {K::PictureButton, "imgFindPipeItemized", &imgFindPipeItemized, {}, "Search", {2205, 570, 375, 375}, -1,
         finder(D)},
        {K::Label, "lblPipeLengthItemized", {}, "Length", {}, {120, 1080, 780, 255}, -1, in(D)},
        {K::TextBox, "txtPipeLengthItemized", &txtPipeLengthItemized, {}, "feet", {900, 1020, 900, 315}, 13,
         in(D, right)},
        {K::Label, "lblPipeLengthItemizedUM", &lblPipeLengthItemizedUM, "ft", {}, {1860, 1080, 300, 255}, -1, in(D)},
        {K::Label, "lblEquipment", {}, "Heating & Cooling Equip.", {}, {2640, 300, 2500, 255}, -1, in(D)},
        {K::ComboBox, "cmboFixtureItem", &cmboFixtureItem, {}, {}, {2640, 600, 1635, 315}, 14,
         {.frame = "frmDetailCalc", .style = S::Editable}},
        {K::TextBox, "txtCapacityItem", &txtCapacityItem, {}, "gallons", {2640, 1020, 1035, 315}, 15, in(D, right)},
        {K::Label, "lblCapacityItemUM", &lblCapacityItemUM, "gal", {}, {3735, 1080, 400, 255}, -1, in(D)},
        {K::ListView, "lvItemized", &lvItemized, {}, {}, {120, 1500, 3720, 1755}, 16, in(D)},
        {K::Button, "cmdAddItemized", &cmdAddItemized, "Add", {}, {3960, 1500, 1215, 375}, 17, in(D)},
        {K::Button, "cmdRestartItemized", &cmdRestartItemized, "&Start Over", {}, {3960, 1980, 1215, 375}, 18, in(D)},

        {K::Label, "lblTotSysFluid", {}, "Total System Fluid Content", {}, {240, 4200, 2400, 255}},
        {K::TextBox, "TotSysFluidCalc", &TotSysFluidCalc, {}, {}, {2700, 4140, 1335, 315}, -1,
         {.align = right}},
        {K::Label, "lblTotSysFluidUM", {}, "gal", {}, {4095, 4200, 500, 255}},
    };
    // clang-format on
    tbToolbar = createEstimatorToolbar(body(),
                                       {{nullptr},
                                        {"bttnBldg", "Estimate by Building Dimensions", buildingPicture(), true},
                                        {"bttnBoiler", "Estimate by Boiler Capacity", boilerPicture(), true},
                                        {"bttnChiller", "Estimate by Chiller Tonnage", chillerPicture(), true},
                                        {"bttnComponent", "Estimate by System Components", componentsPicture(), true},
                                        {"bttnDetail", "Detail System Capacity", itemizedPicture(), true},
                                        {nullptr},
                                        {"bttnMetric", "Convert Metric Values", metricPicture()},
                                        {"bttnCalc", "Calculate ", calculatorPicture()},
                                        {nullptr},
                                        {"bttnCancel", "Cancel", cancelPicture()},
                                        {"bttnOK", "Return results to Job Conditions", returnPicture()}},
                                       9000);
    // All five frames share the origin 120, 720 and overlap. Four start hidden, so only the
    // building frame shows, matching bttnBldg being checked in onLoad. The toolbar's 9000 width
    // matches the window width set in onLoad.
    platform::buildControls(*this, table);
    // Drawn after buildControls so the image control already has its final size.
    imgBuilding->setPixmap(buildingDrawing(imgBuilding->width(), imgBuilding->height()));
    // The result can be clicked into but is never reached by Tab.
    TotSysFluidCalc->setFocusPolicy(Qt::ClickFocus);
    // Every toolbar click, mode or command, is dispatched by the action's object name.
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });

    // Every entry an estimate reads makes the figure shown stale.
    const std::pair<QLineEdit*, QLabel*> dimensions[] = {
        {BldgHeight, lblBldgHeightImg}, {BldgWidth, lblBldgWidthImg}, {BldgDepth, lblBldgDepthImg}};
    // Each dimension box also copies its text, formatted as a dimension mark, onto its label over
    // the building picture; a failure while formatting is ignored so typing is not interrupted.
    for (const auto& [box, picture] : dimensions)
        connect(box, &QLineEdit::textChanged, this, [this, picture](const QString& text) {
            markRecalc();
            ignoreErrors([&] { picture->setText(dimensionMark(text)); });
        });
    // textChanged fires on a programmatic setText too, so code that fills these boxes also marks
    // the figure stale.
    for (QLineEdit* box :
         {BoilerOutput, ChillerTons, BoilerCapacity, AdditionalCapacity, PipeCapacity, PipeIndex, PipeIndexCom})
        connect(box, &QLineEdit::textChanged, this, [this] { markRecalc(); });
    // activated fires only on a user's choice, so filling the lists and clearing their selection
    // in onLoad does not mark the figure stale.
    for (QComboBox* list : {RadType, PipeType}) connect(list, &QComboBox::activated, this, [this] { markRecalc(); });

    // Only the numeric boxes of the four single-value modes; the itemized boxes neither select on
    // focus nor clear on double click.
    for (QLineEdit* box : {BldgHeight, BldgWidth, BldgDepth, BoilerOutput, ChillerTons, BoilerCapacity,
                           AdditionalCapacity, PipeCapacity}) {
        platform::selectAllOnFocus(box, true);
        platform::clearOnDoubleClick(box);
    }
    // The itemized length and capacity boxes are checked on leaving as well, besides the check
    // cmdAddItemized makes.
    for (QLineEdit* box : {BldgHeight, BldgWidth, BldgDepth, BoilerOutput, ChillerTons, BoilerCapacity,
                           AdditionalCapacity, PipeCapacity, txtPipeLengthItemized, txtCapacityItem})
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    for (QLineEdit* box : {PipeIndex, PipeIndexCom}) platform::selectAllOnFocus(box);
    // The itemized pipe box gets the pipe-size check on leaving, but unlike the two above it has
    // no select-on-focus.
    for (QLineEdit* box : {PipeIndex, PipeIndexCom, txtPipeSizeItemized})
        setLeaveCheck(box, [box] { return ValidatePipeSize(box->text(), QString()); });

    // All three finders open the same picker, named by this window rather than by the box beside
    // them.
    for (QToolButton* f : {cmdFindPipe2, cmdFindPipe1, imgFindPipeItemized})
        connect(f, &QToolButton::clicked, this, [] { ignoreErrors([] { openPipePicker(kWindow); }); });
    connect(cmdAddItemized, &QPushButton::clicked, this, [this] { cmdAddItemized_Click(); });
    connect(cmdRestartItemized, &QPushButton::clicked, this, [this] { cmdRestartItemized_Click(); });
}

void frmCalcExpTSF::onLoad() {
    // Inside an error trap named for the window, sizes it to 9000 by 5715 twips, centres it,
    // clears its tag and checks the building mode.
    trapErrors(kWindow + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(9000, 5715);
        CenterInMainWindow(*this);
        setTag(QString());
        // setChecked does not emit triggered, so SetEstimateFrames does not run here; the frames'
        // visibility comes from the table's Hidden styles.
        if (QAction* building = tbToolbar->findChild<QAction*>(QStringLiteral("bttnBldg"))) building->setChecked(true);
        RadType->addItems(radiationTypes());
        PipeType->addItems(pipingTypes());
        cmboFixtureItem->addItems(fixtureNames());
        // Index -1 leaves each list with no choice, so a list the user never touched reads as
        // empty to the estimate.
        for (QComboBox* list : {RadType, PipeType, cmboFixtureItem}) list->setCurrentIndex(-1);
        // The three columns match the three texts each row holds (size or item, amount, unit), as
        // addRow writes them and CalculateResults reads them.
        lvItemized->setHeaderLabels({QStringLiteral("Pipe Size"), QStringLiteral("Length"), QStringLiteral("UM")});
        lvItemized->setColumnWidth(0, platform::twipsToPixels(1500));
        lvItemized->setColumnWidth(1, platform::twipsToPixels(750));
        lvItemized->setColumnWidth(2, platform::twipsToPixels(400));
        lvItemized->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    });
}

void frmCalcExpTSF::onActivate() {
    // Each activation puts the window back to its normal state, undoing a minimise or maximise.
    setWindowStateVb(Qt::WindowNoState);
}

QGroupBox* frmCalcExpTSF::frameOfMode(const QString& key) const {
    const auto mode = estimateModeOfKey(key);
    // A key that names no estimate mode maps to no frame, and SetEstimateFrames then changes
    // nothing.
    if (!mode) return nullptr;
    switch (*mode) {
        case EstimateMode::Building:
            return BldgFrame;
        case EstimateMode::Boiler:
            return BoilerFrame;
        case EstimateMode::Chiller:
            return ChillerFrame;
        case EstimateMode::Components:
            return ComponentsFrame;
        case EstimateMode::Itemized:
            return frmDetailCalc;
    }
    // Reached only by a mode value outside the five cases.
    return nullptr;
}

void frmCalcExpTSF::SetEstimateFrames(const QString& key) {
    trapErrors(kWindow + QStringLiteral(".SetEstimateFrames"), [&] {
        QGroupBox* shown = frameOfMode(key);
        if (!shown) return;
        // Triggering a checked action unchecks it first, so the clicked button is re-checked here
        // and every other mode button is unchecked: exactly one mode stays checked.
        for (QAction* a : tbToolbar->actions())
            if (a->isCheckable()) a->setChecked(a->objectName() == key);
        for (QGroupBox* f : {BldgFrame, BoilerFrame, ChillerFrame, ComponentsFrame, frmDetailCalc})
            f->setVisible(f == shown);
        // Moves the shown frame to 15 twips from the left, directly under the toolbar, whatever
        // its table position.
        shown->move(platform::twipsToPixels(15), tbToolbar->y() + tbToolbar->height());
    });
}

QString frmCalcExpTSF::estimateMode() const {
    QString key;
    for (const QAction* a : tbToolbar->actions())
        if (a->isCheckable() && a->isChecked()) key = a->objectName();
    return key;
}

void frmCalcExpTSF::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(kWindow + QStringLiteral(".tbToolbar_ButtonClick"), [&] {
        // Mode keys switch frames and the four command keys run their commands; any other key does
        // nothing.
        if (estimateModeOfKey(key))
            SetEstimateFrames(key);
        else if (key == QLatin1String("bttnMetric"))
            OpenMetricForm();
        else if (key == QLatin1String("bttnCalc"))
            CalculateResults();
        else if (key == QLatin1String("bttnCancel"))
            Unload();
        else if (key == QLatin1String("bttnOK"))
            ReturnResultToJob();
    });
}

void frmCalcExpTSF::OpenMetricForm() {
    // The metric calculator is opened with a tag built from this window's name and the current
    // mode key.
    trapErrors(kWindow + QStringLiteral(".OpenMetricForm"),
               [&] { openMetricCalc(metricCalcTag(kWindow, estimateMode())); });
}

void frmCalcExpTSF::CalculateResults() {
    const auto mode = estimateModeOfKey(estimateMode());
    // With no mode checked, Calculate does nothing and shows no message.
    if (!mode) return;
    ExpansionEntries e;
    e.mode = *mode;
    // Entries of every frame are copied, not only those of the visible mode; hidden frames keep
    // whatever was typed before a switch.
    e.bldgHeight = BldgHeight->text();
    e.bldgWidth = BldgWidth->text();
    e.bldgDepth = BldgDepth->text();
    e.pipeIndex = PipeIndex->text();
    e.radType = RadType->currentText();
    e.pipeType = PipeType->currentText();
    e.boilerOutput = BoilerOutput->text();
    e.chillerTons = ChillerTons->text();
    e.boilerCapacity = BoilerCapacity->text();
    e.pipeIndexCom = PipeIndexCom->text();
    e.pipeCapacity = PipeCapacity->text();
    e.additionalCapacity = AdditionalCapacity->text();
    // Itemized rows are copied in list order as their three column texts.
    for (int i = 0; i < lvItemized->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvItemized->topLevelItem(i);
        e.rows.append({row->text(0), row->text(1), row->text(2)});
    }
    // A catalog that cannot be read is reported; the result and the flag stay as they were.
    EstimateOutcome o;
    if (!trapErrors(kWindow + QStringLiteral(".CalculateResults"),
                    [&] { o = estimateExpansion(e, catalogPipeFigures); }))
        return;
    // A missing or refused entry is marked or reported by applyUnfinishedEstimate, and the shown
    // figure and flag stay as they were.
    if (o.kind != EstimateOutcome::Kind::Done) {
        applyUnfinishedEstimate(*this, o);
        return;
    }
    TotSysFluidCalc->setText(o.text);
    // Setting the result does not mark it stale, since TotSysFluidCalc has no textChanged hook;
    // clearing the flag lets OK return it without asking.
    recalcNeeded_ = false;
}

bool frmCalcExpTSF::checkItemizedEntries() {
    // An empty pipe box skips both pipe checks, so a length typed without a size is neither
    // checked nor added.
    if (!txtPipeSizeItemized->text().isEmpty()) {
        if (!ValidatePipeSize(txtPipeSizeItemized->text(), QString())) {
            txtPipeSizeItemized->setFocus();
            return false;
        }
        if (!ValidateNumeric(txtPipeLengthItemized, true)) return false;
    }
    // Capacity is checked only when an item is chosen or typed in the editable list.
    if (!cmboFixtureItem->currentText().isEmpty() && !ValidateNumeric(txtCapacityItem, true)) return false;
    return true;
}

void frmCalcExpTSF::cmdAddItemized_Click() {
    ignoreErrors([&] {
        // Nothing is added until every entry of the click is one the estimate can read.
        if (!checkItemizedEntries()) return;
        // Called once for the pipe and once for the equipment when both are filled in, so one
        // click can add two rows; an empty amount is stored as 0.
        auto addRow = [this](const QString& item, const QString& amount, const QString& unit) {
            auto* row = new QTreeWidgetItem(lvItemized, {item, amount.isEmpty() ? QStringLiteral("0") : amount, unit});
            row->setTextAlignment(2, Qt::AlignCenter);
            markRecalc();
        };
        if (!txtPipeSizeItemized->text().isEmpty()) {
            addRow(txtPipeSizeItemized->text(), txtPipeLengthItemized->text(), lblPipeLengthItemizedUM->text());
            txtPipeLengthItemized->clear();
            txtPipeSizeItemized->clear();
        }
        if (!cmboFixtureItem->currentText().isEmpty()) {
            addRow(cmboFixtureItem->currentText(), txtCapacityItem->text(), lblCapacityItemUM->text());
            // Clears both the selected item and any typed text of the editable list, so the next
            // click adds no equipment row unless one is entered again.
            cmboFixtureItem->setCurrentIndex(-1);
            cmboFixtureItem->setEditText(QString());
            txtCapacityItem->clear();
        }
    });
}

void frmCalcExpTSF::cmdRestartItemized_Click() {
    ignoreErrors([&] {
        // Clearing an already empty list leaves a current figure current.
        if (lvItemized->topLevelItemCount() > 0) markRecalc();
        lvItemized->clear();
    });
}

void frmCalcExpTSF::ReturnResultToJob() {
    bool returned = false;
    // With {true, false}, an empty result shows the valid-value message, and the busy cursor stays
    // up while "Recalc?" is asked.
    ignoreErrors([&] { returned = returnEstimateToJob(TotSysFluidCalc, recalcNeeded_, {true, false}); });
    // Unloads only after a successful return; otherwise the window stays open for another try.
    if (returned) Unload();
    // Resets the cursor on every path, including when an error escapes into ignoreErrors before
    // returnEstimateToJob has restored it.
    platform::setDefaultCursor();
}
