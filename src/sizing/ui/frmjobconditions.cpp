/*
 * Collects the job conditions for the tank in the task context: fluid, total system fluid content,
 * temperature and pressure ranges, and atmospheric pressure. Load reads the TaskContext and picks
 * a layout from the tank class. It then puts in water defaults, overlays a stored row if one
 * exists, applies the layout and takes a snapshot of the entries. The fluid choice sets ranges_,
 * and checkRanges turns those into the temperature limits used when leaving a temperature box and
 * at Next. Tag "0" marks the window as still open for input: each button sets "1" before
 * unloading, and an unload with tag "0" runs the cancel path.
 */
#include "sizing/ui/frmjobconditions.h"

#include "jobs/tanknumbering.h"
#include "jobs/ui/canceljobinput.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "platform/vbnumbers.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "shell/validation.h"
#include "sizing/jobconditionsstore.h"
#include "sizing/requiredvolume.h"
#include "sizing/ui/estimatorwindows.h"
#include "sizing/ui/frmmetric.h"
#include "sizing/ui/frmtankseries.h"
#include "sizing/ui/sizingpictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace sizing;

namespace {
// Registers the class under the window name used for kWindow.
const platform::FormRegistrar<frmJobConditions> kRegistrar("frmJobConditions");

const QString kWindow = QStringLiteral("frmJobConditions");
using K = platform::ControlKind;
namespace S = platform::style;

// Temperatures are signed (glycol systems fill below 0 °F); everything else the
// numeric check refuses stays refused.
bool validateSignedNumeric(QLineEdit* box, bool showMessage) {
    // For example, "-10" parses as -10 and passes at once, while "5" or "abc" go on to
    // ValidateNumeric.
    if (const auto v = platform::parseNumber(box->text()); v && *v < 0) {
        // Any error colouring left from an earlier check is cleared for an accepted negative.
        validation::setNormalColours(box);
        return true;
    }
    return ValidateNumeric(box, showMessage);
}
}  // namespace

frmJobConditions::frmJobConditions() : Form(QStringLiteral("frmJobConditions")) {}

void frmJobConditions::createControls() {
    const platform::ControlLook heading{.font = {14.25, true}};
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter};
    // Cancel, Previous and the two pictures leave a box without checking it.
    const platform::ControlLook picture{.style = S::NoFocus | S::Flat | S::NoValidation, .iconSize = 24};
    // Every entry box is 1335 by 315 twips; only its position varies.
    auto box = [](double left, double top) { return platform::TwipsRect{left, top, 1335, 315}; };
    auto button = [](double left, double top) { return platform::TwipsRect{left, top, 1095, 375}; };
    auto withIcon = [](platform::ControlLook look, const QIcon& icon) {
        look.icon = icon;
        return look;
    };
    // clang-format off
    const platform::Control table[] = {
        {K::Label, "lblHeader", &lblHeader, {}, {}, {120, 120, 7500, 375}, -1, heading},
        {K::Label, "lblJobIDHeader", &lblJobIDHeader, "Job ID:", {}, {120, 555, 1155, 375}, -1, heading},
        {K::Label, "lblJobID", &lblJobID, "XXXXXXXXXXXX", {}, {1320, 555, 6300, 375}, -1, heading},

        {K::Label, "lblFluidType", &lblFluidType, "Fluid Type", {}, {240, 1140, 2880, 255}},
        {K::ComboBox, "cmboFluidType", &cmboFluidType, {}, "Select from list", {3240, 1080, 2655, 315}, 0},

        {K::Label, "lblSysFluidContent", &lblSysFluidContent, "Total System Fluid Content", {},
         {240, 1620, 2880, 255}},
        {K::TextBox, "txtTotSysFluid", &txtTotSysFluid, {}, "gal", box(3240, 1560), 1, entry},
        {K::Label, "lblTotSysFluidUM", &lblTotSysFluidUM, "gal", {}, {4680, 1620, 435, 255}},
        {K::PictureButton, "cmdCalcTSF", &cmdCalcTSF, {}, "Use Estimation Utility", {5160, 1560 - 82, 480, 480}, -1,
         withIcon(picture, calculatorPicture())},

        {K::Label, "lblSOTMin", &lblSOTMin, "Minimum", {}, {3240, 2040, 1335, 255}},
        {K::Label, "lblSOTMax", &lblSOTMax, "Maximum", {}, {5160, 2040, 1335, 255}},
        {K::Label, "lblSOT", &lblSOT, "System Operating Temperature", {}, {240, 2340, 2880, 255}},
        {K::TextBox, "txtSOTMin", &txtSOTMin, {}, {}, box(3240, 2280), 2, entry},
        {K::Label, "lblSOTMinUM", &lblSOTMinUM, "°F", {}, {4680, 2340, 435, 255}},
        {K::TextBox, "txtSOTMax", &txtSOTMax, {}, {}, box(5160, 2280), 3, entry},
        {K::Label, "lblSOTMaxUM", &lblSOTMaxUM, "°F", {}, {6600, 2340, 435, 255}},

        {K::Label, "lblSOPMin", &lblSOPMin, "Minimum", {}, {3240, 2760, 1335, 255}},
        {K::Label, "lblSOPMax", &lblSOPMax, "Maximum", {}, {5160, 2760, 1335, 255}},
        {K::Label, "lblSOP", &lblSOP, "System Operating Pressures", {}, {240, 3060, 2880, 255}},
        {K::TextBox, "txtSOPMin", &txtSOPMin, {}, "PSIg", box(3240, 3000), 4, entry},
        {K::Label, "lblSOPMinUM", &lblSOPMinUM, "psi", {}, {4680, 3060, 435, 255}},
        {K::TextBox, "txtSOPMax", &txtSOPMax, {}, "PSIg", box(5160, 3000), 5, entry},
        {K::Label, "lblSOPMaxUM", &lblSOPMaxUM, "psi", {}, {6600, 3060, 435, 255}},

        {K::Label, "lblAtmPressure", &lblAtmPressure, "Atmospheric Pressure", {}, {240, 3540, 2880, 255}},
        {K::TextBox, "txtAtmPressure", &txtAtmPressure, {}, "PSIa", box(3240, 3480), 9, entry},
        {K::Label, "lblAtmPressureUM", &lblAtmPressureUM, "psi", {}, {4680, 3540, 435, 255}},

        {K::PictureButton, "cmdMetric", &cmdMetric, {}, "Convert Metric Values", {240, 4200, 480, 480}, -1,
         withIcon(picture, metricPicture())},
        {K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, button(3840, 4320), 8,
         {.style = S::NoValidation}},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, button(5040, 4320), 6},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, button(6240, 4320), 7, {.style = S::NoValidation}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // These five select on focus without the second argument, while atmospheric pressure gets it
    // and also clears on double click.
    for (QLineEdit* box : {txtTotSysFluid, txtSOTMin, txtSOTMax, txtSOPMin, txtSOPMax})
        platform::selectAllOnFocus(box);
    platform::selectAllOnFocus(txtAtmPressure, true);
    platform::clearOnDoubleClick(txtAtmPressure);

    // These four take the plain numeric check; the temperatures go through leaveTemperature, which
    // accepts negatives.
    for (QLineEdit* box : {txtAtmPressure, txtTotSysFluid, txtSOPMin, txtSOPMax})
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    // true selects the minimum's range and false the maximum's.
    setLeaveCheck(txtSOTMin, [this] { return leaveTemperature(txtSOTMin, true); });
    setLeaveCheck(txtSOTMax, [this] { return leaveTemperature(txtSOTMax, false); });

    // The ranges follow every change of the fluid, not only leaving the list.
    connect(cmboFluidType, &QComboBox::currentTextChanged, this,
            [this](const QString& fluid) { ignoreErrors([&] { applyFluid(fluid); }); });

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdCalcTSF, &QToolButton::clicked, this, [this] { cmdCalcTSF_Click(); });
    connect(cmdMetric, &QToolButton::clicked, this, [this] { cmdMetric_Click(); });
}

void frmJobConditions::onLoad() {
    setWindowStateVb(Qt::WindowNoState);
    // The client area is 7950 by 5355 twips, which the button rows at 4320 fit inside.
    setTwipsSize(7950, 5355);
    setCaption(QStringLiteral("Enter Job Conditions..."));
    CenterInMainWindow(*this);
    // Tag "0" means the window is open for input until Next, Previous or Cancel changes it.
    setTag(QStringLiteral("0"));

    context_ = TaskContext::read();
    // The layout depends only on the tank class read from the context.
    layout_ = conditionsLayout(context_.tankClass);
    rowAtLoad_ = false;

    // Without a job ID, the label keeps its placeholder text.
    if (context_.jobId) lblJobID->setText(*context_.jobId);
    if (const auto tankType = ctx::TankType.read())
        lblHeader->setText(QStringLiteral("Enter Job Conditions for ") + *tankType + QStringLiteral("..."));

    cmboFluidType->addItems(fluidNames());
    // Setting the text fires currentTextChanged and so applyFluid, because the connection already
    // exists from createControls.
    cmboFluidType->setCurrentText(QStringLiteral("Water"));
    txtSOTMin->setText(QStringLiteral("40"));
    // ranges_ is set to the water ranges directly, whatever applyFluid did for the combo change
    // above.
    ranges_ = kWaterRanges;

    // A failure reading the tank leaves the defaults in the boxes; the layout is applied all the same.
    if (context_.tankId) trapErrors(kWindow + QStringLiteral(".Load"), [&] { loadTankRow(); });
    // The layout runs after the row load, so a hydropneumatic tank gets its 0 and 1 temperatures
    // whatever was stored.
    applyLayout();
    setHelpContextId(SetHelpContext());
    // The snapshot is taken after the layout, so its filled-in values are not counted as unsaved
    // edits.
    entriesAtOpening_.take(*this);
    platform::setDefaultCursor();
}

bool frmJobConditions::holdsUnstoredEntries() const {
    return entriesAtOpening_.changed(*this);
}

bool frmJobConditions::closingRemovesJob() const {
    return CancelRemovesJob(inputJob());
}

void frmJobConditions::loadTankRow() {
    // The store is held in an optional so reset can release it before the final status text is
    // set.
    std::optional<JobConditionsStore> store(std::in_place);
    if (const auto row = store->load(*context_.tankId)) {
        rowAtLoad_ = true;
        // A field that was never stored (Null) shows as an empty box.
        auto text = [](const std::optional<double>& v) { return v ? platform::localeNumber(*v) : QString(); };
        txtAtmPressure->setText(text(row->atmPressure));
        // An empty result leaves the list with nothing selected.
        const QString fluid = storedFluidShown(layout_, row->fluid);
        if (fluid.isEmpty()) {
            cmboFluidType->setCurrentIndex(-1);
        } else {
            // A fluid of an older data file keeps its text, so it is stored back unchanged.
            if (cmboFluidType->findText(fluid, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                cmboFluidType->addItem(fluid);
            cmboFluidType->setCurrentText(fluid);
        }
        txtSOTMin->setText(text(row->sotMin));
        txtSOTMax->setText(text(row->sotMax));
        txtSOPMin->setText(text(row->sopMin));
        txtSOPMax->setText(text(row->sopMax));
        txtTotSysFluid->setText(text(row->totSysVolume));
        return;
    }
    // With no stored row, the status panel shows this while the default pressure is read.
    setStatusPanelText(QStringLiteral("Enter job conditions"));
    const auto psia = store->defaultAtmPressure();
    // 14.7 is used when the store has no default atmospheric pressure.
    txtAtmPressure->setText(psia ? platform::localeNumber(*psia) : QStringLiteral("14.7"));
    store.reset();
    // The status then shows the job, or is cleared when there is no job ID.
    setStatusPanelText(context_.jobId ? QStringLiteral("Job:  ") + *context_.jobId : QString());
}

void frmJobConditions::applyFluid(const QString& fluid) {
    // A fluid with no known ranges keeps the previous ranges_.
    if (const auto r = fluidTemperatureRanges(fluid)) ranges_ = *r;
    // The thermal and hydropneumatic tanks keep their own fixed ranges and tips.
    if (layout_ == ConditionsLayout::Expansion || layout_ == ConditionsLayout::Design) setRangeTips();
}

void frmJobConditions::setRangeTips() {
    txtSOTMin->setToolTip(temperatureRangeTip(ranges_.minLow, ranges_.minHigh));
    txtSOTMax->setToolTip(temperatureRangeTip(ranges_.maxLow, ranges_.maxHigh));
}

// Expansion shows tips for ranges_. Thermal shows fixed tips and disables the fluid list.
// Hydropneumatic hides the temperature and fluid rows. Design returns before the header is set.
void frmJobConditions::applyLayout() {
    switch (layout_) {
    case ConditionsLayout::Expansion:
        setRangeTips();
        break;
    case ConditionsLayout::Thermal:
        txtSOTMin->setToolTip(temperatureRangeTip(kThermalRanges.minLow, kThermalRanges.minHigh));
        txtSOTMax->setToolTip(temperatureRangeTip(kThermalRanges.maxLow, kThermalRanges.maxHigh));
        cmboFluidType->setToolTip(QString());
        cmboFluidType->setEnabled(false);
        break;
    case ConditionsLayout::Hydropneumatic: {
        for (QWidget* w : std::initializer_list<QWidget*>{txtSOTMin, txtSOTMax, lblSOT, lblSOTMin, lblSOTMax,
                                                          lblSOTMinUM, lblSOTMaxUM, cmboFluidType, lblFluidType})
            w->hide();
        // The hidden temperature boxes get 0 and 1, so they still hold values that satisfy the
        // presence and min-to-max checks at Next and are saved.
        txtSOTMin->setText(QStringLiteral("0"));
        txtSOTMax->setText(QStringLiteral("1"));
        lblSysFluidContent->setText(QStringLiteral("Drawdown"));
        // The pressure row moves up into the temperature row, the drawdown into the fluid row.
        const std::pair<QWidget*, QWidget*> moves[] = {
            {lblSOP, lblSOT},           {txtSOPMin, txtSOTMin},     {txtSOPMax, txtSOTMax},
            {lblSOPMinUM, lblSOTMinUM}, {lblSOPMaxUM, lblSOTMaxUM}, {lblSOPMax, lblSOTMax},
            {lblSOPMin, lblSOTMin},     {txtTotSysFluid, cmboFluidType}, {lblSysFluidContent, lblFluidType},
            {lblTotSysFluidUM, txtTotSysFluid}};
        // Only y changes. txtTotSysFluid moves before lblTotSysFluidUM, so the unit label follows
        // the box's new row.
        for (const auto& [w, to] : moves) w->move(w->x(), to->y());
        // The calculator button sits 82 twips above its box, as in the table's 1560 - 82.
        cmdCalcTSF->move(cmdCalcTSF->x(), txtTotSysFluid->y() - platform::twipsToPixels(82));
        break;
    }
    case ConditionsLayout::Design:
        // Design keeps the header set at load and applies nothing.
        return;
    }
    lblHeader->setText(conditionsHeader(layout_));
}

std::optional<TemperatureRanges> frmJobConditions::checkRanges() const {
    return applicationTemperatureRanges(layout_, ranges_);
}

bool frmJobConditions::leaveTemperature(QLineEdit* box, bool minimum) {
    // The sign-tolerant check runs first, and a non-number fails before any range is looked at.
    if (!validateSignedNumeric(box, true)) return false;
    const auto r = checkRanges();
    // With no ranges for this layout, any number is accepted.
    if (!r) return true;
    return minimum ? ValidateMinMax(box, r->minLow, r->minHigh) : ValidateMinMax(box, r->maxLow, r->maxHigh);
}

bool frmJobConditions::runNextChecks() {
    // The order is presence, fluid selection, the other values' presence, numbers, signed
    // temperatures, the min-to-max pairs, then the range limits; the first failure stops Next.
    if (!ValidateValueEntered(txtAtmPressure, false)) return false;
    if (!ValidateItemSelected(cmboFluidType, false)) return false;
    for (QLineEdit* box : {txtTotSysFluid, txtSOPMin, txtSOPMax, txtSOTMin, txtSOTMax})
        if (!ValidateValueEntered(box, false)) return false;
    for (QLineEdit* box : {txtAtmPressure, txtTotSysFluid, txtSOPMin, txtSOPMax})
        if (!ValidateNumeric(box, false)) return false;
    for (QLineEdit* box : {txtSOTMin, txtSOTMax})
        if (!validateSignedNumeric(box, false)) return false;
    if (!ValidateValueRange(txtSOTMin, txtSOTMax)) return false;
    if (!ValidateValueRange(txtSOPMin, txtSOPMax)) return false;
    if (const auto r = checkRanges()) {
        if (!ValidateMinMax(txtSOTMin, r->minLow, r->minHigh)) {
            // Focus goes to the temperature that is out of its range.
            txtSOTMin->setFocus();
            return false;
        }
        if (!ValidateMinMax(txtSOTMax, r->maxLow, r->maxHigh)) {
            txtSOTMax->setFocus();
            return false;
        }
    }
    return true;
}

bool frmJobConditions::SaveRecord() {
    ConditionsSave result;
    const bool ran = trapErrors(kWindow + QStringLiteral(".SaveRecord"), [&] {
        // A missing job ID is passed as an empty string.
        const ConditionsContext context{context_.mode, context_.jobId.value_or(QString()), context_.tankId, rowAtLoad_};
        const ConditionsEntries entries{txtAtmPressure->text(), cmboFluidType->currentText(), txtSOTMin->text(),
                                        txtSOTMax->text(),      txtSOPMin->text(),             txtSOPMax->text(),
                                        txtTotSysFluid->text()};
        // GetNextNumber is passed as a lambda, so a number is taken only if saveJobConditions
        // calls it.
        result = saveJobConditions(context, entries, [] { return GetNextNumber(); });
    });
    // A trapped error returns false without this window's message box.
    if (!ran) return false;
    if (!result.saved) {
        if (!result.failure.isEmpty()) {
            platform::setDefaultCursor();
            platform::Prompter::instance().msgBox(result.failure, platform::MsgButtons::OK,
                                                  platform::MsgIcon::Critical, QStringLiteral("Error"));
        }
        return false;
    }
    // From now on this window edits the tank it stored.
    context_.tankId = result.tankId;
    rowAtLoad_ = true;
    TankStored(result.tankId, this);
    // A tank that was stored but whose context write failed still stops Next, yet this window
    // keeps the new tank ID.
    return result.contextSaved;
}

void frmJobConditions::cmdNext_Click() {
    platform::BusyCursor busy;
    bool go = false;
    // The tank is numbered, stored and sized for this window's own job, whatever task was
    // started since it opened.
    ignoreErrors([&] { go = runNextChecks() && context_.restore() && SaveRecord(); });
    if (!go) return;
    // Tag "1" keeps onUnload from running the cancel path.
    setTag(QStringLiteral("1"));
    Unload();
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [] { ShowForTask(platform::Forms::get<frmTankSeries>()); });
}

void frmJobConditions::cmdPrevious_Click() {
    platform::BusyCursor busy;
    // Set before anything else, so the Unload below does not run the cancel path; it is set back
    // to "0" if the window stays.
    setTag(QStringLiteral("1"));
    bool kept = false;
    ignoreErrors([&] {
        // With no mode, or a failed restore, kept stays false and the window unloads without
        // showing another window.
        if (!context_.mode || !context_.restore()) return;
        // A new task goes back to class selection; any other mode goes back to the tank ID search.
        const QString previous =
            *context_.mode == ctx::TaskMode::New ? QStringLiteral("frmClassSelect") : QStringLiteral("frmTankIDSearch");
        // The previous window kept for another job (No to its question): this one stays too.
        if (platform::Form* f = platform::Forms::byName(previous)) kept = !ShowForTask(*f);
    });
    if (kept) {
        setTag(QStringLiteral("0"));
        return;
    }
    Unload();
}

void frmJobConditions::cmdCancel_Click() {
    platform::BusyCursor busy;
    // Prevents onUnload from calling this method a second time when Unload runs.
    setTag(QStringLiteral("1"));
    trapErrors(kWindow + QStringLiteral(".cmdCancel_Click"), [&] {
        CancelJobInputOf(context_.jobId.value_or(QString()), *this);
        // The dialogs opened for this window close with it by their tie to it
        // (targetwindow.h); the others are the user's work elsewhere.
        Unload();
    });
}

void frmJobConditions::cmdCalcTSF_Click() {
    ignoreErrors([&] {
        QString estimator;
        switch (layout_) {
        case ConditionsLayout::Expansion: estimator = QStringLiteral("frmCalcExpTSF"); break;
        case ConditionsLayout::Thermal: estimator = QStringLiteral("frmcalcThmTSF"); break;
        case ConditionsLayout::Hydropneumatic: estimator = QStringLiteral("frmCalcHydTSF"); break;
        // A design tank has no estimator, so the button opens nothing.
        case ConditionsLayout::Design: return;
        }
        // It returns its figure into this opening only, and closes with it.
        if (platform::Form* f = platform::Forms::byName(estimator)) sizing::openEstimatorForJob(*f, kWindow);
    });
}

void frmJobConditions::cmdMetric_Click() {
    // The dialog lays itself out for this window's application (no temperatures for a
    // hydropneumatic tank).
    ignoreErrors([&] { frmMetric::openFrom(kWindow); });
}

void frmJobConditions::onActivate() { setWindowStateVb(Qt::WindowNoState); }

void frmJobConditions::onResize() {
    ignoreErrors([&] {
        FormResize(cmdCancel, nullptr, QStringLiteral("BottomRight"));
        FormResize(cmdNext, nullptr, QStringLiteral("BottomRight"));
        FormResize(cmdPrevious, nullptr, QStringLiteral("BottomRight"));
        FormResize(cmdMetric, nullptr, QStringLiteral("BottomLeft"));
    });
}

void frmJobConditions::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // Only a close with tag "0", meaning without Next, Previous or Cancel, runs the cancel path;
    // cmdCancel_Click sets "1" before its own Unload, so it does not return here.
    if (Tag() != QLatin1String("0")) return;
    ignoreErrors([&] {
        cmdCancel_Click();
        SetStatusBarText();
    });
}
