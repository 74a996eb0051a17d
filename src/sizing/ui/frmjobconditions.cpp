#include "sizing/ui/frmjobconditions.h"

#include "jobs/tanknumbering.h"
#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/textboxes.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/frmtankseries.h"
#include "sizing/requiredvolume.h"
#include "sizing/ui/sizingwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>

using namespace sizing;

namespace {
const platform::FormRegistrar<frmJobConditions> kRegistrar("frmJobConditions");

const QString kWindow = QStringLiteral("frmJobConditions");

// Temperatures are signed (glycol systems fill below 0 °F); everything else the
// numeric check refuses stays refused.
bool validateSignedNumeric(QLineEdit* box, bool showMessage) {
    if (const auto v = platform::parseNumber(box->text()); v && *v < 0) {
        validation::setNormalColours(box);
        return true;
    }
    return ValidateNumeric(box, showMessage);
}
}  // namespace

frmJobConditions::frmJobConditions() : Form(QStringLiteral("frmJobConditions")) {}

void frmJobConditions::createControls() {
    QWidget* b = body();
    lblHeader = sizingLabel(b, "lblHeader", QString(), 120, 120, 7500, 375, true);
    lblJobIDHeader = sizingLabel(b, "lblJobIDHeader", QStringLiteral("Job ID:"), 120, 555, 1155, 375, true);
    lblJobID = sizingLabel(b, "lblJobID", QStringLiteral("XXXXXXXXXXXX"), 1320, 555, 6300, 375, true);

    lblFluidType = sizingLabel(b, "lblFluidType", QStringLiteral("Fluid Type"), 240, 1140, 2880, 255);
    cmboFluidType = new QComboBox(b);
    cmboFluidType->setObjectName(QStringLiteral("cmboFluidType"));
    cmboFluidType->setEditable(false);
    cmboFluidType->setToolTip(QStringLiteral("Select from list"));
    platform::placeTwips(cmboFluidType, 3240, 1080, 2655, 315);

    lblSysFluidContent =
        sizingLabel(b, "lblSysFluidContent", QStringLiteral("Total System Fluid Content"), 240, 1620, 2880, 255);
    txtTotSysFluid = sizingBox(b, "txtTotSysFluid", QStringLiteral("gal"), 3240, 1560);
    lblTotSysFluidUM = sizingLabel(b, "lblTotSysFluidUM", QStringLiteral("gal"), 4680, 1620, 435, 255);
    cmdCalcTSF = pictureButton(b, "cmdCalcTSF", QStringLiteral("Use Estimation Utility"), PictureKind::Calculator,
                               5160, 1560 - 82);

    lblSOTMin = sizingLabel(b, "lblSOTMin", QStringLiteral("Minimum"), 3240, 2040, 1335, 255);
    lblSOTMax = sizingLabel(b, "lblSOTMax", QStringLiteral("Maximum"), 5160, 2040, 1335, 255);
    lblSOT = sizingLabel(b, "lblSOT", QStringLiteral("System Operating Temperature"), 240, 2340, 2880, 255);
    txtSOTMin = sizingBox(b, "txtSOTMin", QString(), 3240, 2280);
    lblSOTMinUM = sizingLabel(b, "lblSOTMinUM", QStringLiteral("°F"), 4680, 2340, 435, 255);
    txtSOTMax = sizingBox(b, "txtSOTMax", QString(), 5160, 2280);
    lblSOTMaxUM = sizingLabel(b, "lblSOTMaxUM", QStringLiteral("°F"), 6600, 2340, 435, 255);

    lblSOPMin = sizingLabel(b, "lblSOPMin", QStringLiteral("Minimum"), 3240, 2760, 1335, 255);
    lblSOPMax = sizingLabel(b, "lblSOPMax", QStringLiteral("Maximum"), 5160, 2760, 1335, 255);
    lblSOP = sizingLabel(b, "lblSOP", QStringLiteral("System Operating Pressures"), 240, 3060, 2880, 255);
    txtSOPMin = sizingBox(b, "txtSOPMin", QStringLiteral("PSIg"), 3240, 3000);
    lblSOPMinUM = sizingLabel(b, "lblSOPMinUM", QStringLiteral("psi"), 4680, 3060, 435, 255);
    txtSOPMax = sizingBox(b, "txtSOPMax", QStringLiteral("PSIg"), 5160, 3000);
    lblSOPMaxUM = sizingLabel(b, "lblSOPMaxUM", QStringLiteral("psi"), 6600, 3060, 435, 255);

    lblAtmPressure = sizingLabel(b, "lblAtmPressure", QStringLiteral("Atmospheric Pressure"), 240, 3540, 2880, 255);
    txtAtmPressure = sizingBox(b, "txtAtmPressure", QStringLiteral("PSIa"), 3240, 3480);
    lblAtmPressureUM = sizingLabel(b, "lblAtmPressureUM", QStringLiteral("psi"), 4680, 3540, 435, 255);

    cmdMetric = pictureButton(b, "cmdMetric", QStringLiteral("Convert Metric Values"), PictureKind::Metric, 240, 4200);
    cmdPrevious = sizingButton(b, "cmdPrevious", QStringLiteral("&Previous"), 3840, 4320);
    cmdNext = sizingButton(b, "cmdNext", QStringLiteral("&Next"), 5040, 4320);
    cmdCancel = sizingButton(b, "cmdCancel", QStringLiteral("&Cancel"), 6240, 4320);

    // Tab order as designed: the fluid first, the atmospheric pressure last.
    QWidget* order[] = {cmboFluidType, txtTotSysFluid, txtSOTMin, txtSOTMax, txtSOPMin,
                        txtSOPMax,     cmdNext,        cmdCancel, cmdPrevious, txtAtmPressure};
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

    for (QLineEdit* box : {txtTotSysFluid, txtSOTMin, txtSOTMax, txtSOPMin, txtSOPMax})
        platform::selectAllOnFocus(box);
    platform::selectAllOnFocus(txtAtmPressure, true);
    platform::clearOnDoubleClick(txtAtmPressure);

    // Cancel, Previous and the two pictures leave a box without checking it.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCancel, cmdPrevious, cmdCalcTSF, cmdMetric})
        setCausesValidation(w, false);

    for (QLineEdit* box : {txtAtmPressure, txtTotSysFluid, txtSOPMin, txtSOPMax})
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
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
    setTwipsSize(7950, 5355);
    setCaption(QStringLiteral("Enter Job Conditions..."));
    CenterInMainWindow(*this);
    setTag(QStringLiteral("0"));

    mode_ = contextValueIfPresent(QStringLiteral("Mode"));
    jobId_ = contextValueIfPresent(QStringLiteral("JobID"));
    tankId_ = contextValueIfPresent(QStringLiteral("TankID"));
    tankClass_ = contextValueIfPresent(QStringLiteral("TankClass"));
    layout_ = conditionsLayout(tankClass_);
    rowAtLoad_ = false;

    if (jobId_) lblJobID->setText(*jobId_);
    if (const auto tankType = contextValueIfPresent(QStringLiteral("TankType")))
        lblHeader->setText(QStringLiteral("Enter Job Conditions for ") + *tankType + QStringLiteral("..."));

    cmboFluidType->addItems(fluidNames());
    cmboFluidType->setCurrentText(QStringLiteral("Water"));
    txtSOTMin->setText(QStringLiteral("40"));
    ranges_ = kWaterRanges;

    // A failure reading the tank leaves the defaults in the boxes; the layout is applied all the same.
    if (tankId_) trapErrors(kWindow + QStringLiteral(".Load"), [&] { loadTankRow(); });
    applyLayout();
    setHelpContextId(SetHelpContext());
    platform::setDefaultCursor();
}

void frmJobConditions::loadTankRow() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    const auto row = cn.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {*tankId_});
    if (row) {
        rowAtLoad_ = true;
        // A field that was never stored (Null) shows as an empty box.
        auto text = [&](const char* field) {
            const QString f = QString::fromLatin1(field);
            return platform::isNull(*row, f) ? QString() : platform::localeNumber(platform::numberOf(*row, f));
        };
        txtAtmPressure->setText(text("AtmPressure"));
        const QString fluid = platform::textOf(*row, QStringLiteral("SysFluidType"));
        if (fluid.isEmpty()) {
            cmboFluidType->setCurrentIndex(-1);
        } else {
            // A fluid of an older data file keeps its text, so it is stored back unchanged.
            if (cmboFluidType->findText(fluid, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                cmboFluidType->addItem(fluid);
            cmboFluidType->setCurrentText(fluid);
        }
        txtSOTMin->setText(text("SOTMin"));
        txtSOTMax->setText(text("SOTMax"));
        txtSOPMin->setText(text("SOPMin"));
        txtSOPMax->setText(text("SOPMax"));
        txtTotSysFluid->setText(text("TotSysVolume"));
        return;
    }
    setStatusPanelText(QStringLiteral("Enter job conditions"));
    const auto user = cn.first(QStringLiteral("SELECT DefaultPSIa FROM tblUser"));
    if (!user || platform::isNull(*user, QStringLiteral("DefaultPSIa")))
        txtAtmPressure->setText(QStringLiteral("14.7"));
    else
        txtAtmPressure->setText(platform::localeNumber(platform::numberOf(*user, QStringLiteral("DefaultPSIa"))));
    cn.close();
    setStatusPanelText(jobId_ ? QStringLiteral("Job:  ") + *jobId_ : QString());
}

void frmJobConditions::applyFluid(const QString& fluid) {
    if (const auto r = fluidTemperatureRanges(fluid)) ranges_ = *r;
    // The thermal and hydropneumatic tanks keep their own fixed ranges and tips.
    if (layout_ == ConditionsLayout::Expansion || layout_ == ConditionsLayout::Design) setRangeTips();
}

void frmJobConditions::setRangeTips() {
    txtSOTMin->setToolTip(temperatureRangeTip(ranges_.minLow, ranges_.minHigh));
    txtSOTMax->setToolTip(temperatureRangeTip(ranges_.maxLow, ranges_.maxHigh));
}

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
        txtSOTMin->setText(QStringLiteral("0"));
        txtSOTMax->setText(QStringLiteral("1"));
        lblSysFluidContent->setText(QStringLiteral("Drawdown"));
        // The pressure row moves up into the temperature row, the drawdown into the fluid row.
        const std::pair<QWidget*, QWidget*> moves[] = {
            {lblSOP, lblSOT},           {txtSOPMin, txtSOTMin},     {txtSOPMax, txtSOTMax},
            {lblSOPMinUM, lblSOTMinUM}, {lblSOPMaxUM, lblSOTMaxUM}, {lblSOPMax, lblSOTMax},
            {lblSOPMin, lblSOTMin},     {txtTotSysFluid, cmboFluidType}, {lblSysFluidContent, lblFluidType},
            {lblTotSysFluidUM, txtTotSysFluid}};
        for (const auto& [w, to] : moves) w->move(w->x(), to->y());
        cmdCalcTSF->move(cmdCalcTSF->x(), txtTotSysFluid->y() - platform::twipsToPixels(82));
        break;
    }
    case ConditionsLayout::Design:
        return;
    }
    lblHeader->setText(conditionsHeader(layout_));
}

std::optional<TemperatureRanges> frmJobConditions::checkRanges() const {
    return applicationTemperatureRanges(layout_, ranges_);
}

bool frmJobConditions::leaveTemperature(QLineEdit* box, bool minimum) {
    if (!validateSignedNumeric(box, true)) return false;
    const auto r = checkRanges();
    if (!r) return true;
    return minimum ? ValidateMinMax(box, r->minLow, r->minHigh) : ValidateMinMax(box, r->maxLow, r->maxHigh);
}

bool frmJobConditions::runNextChecks() {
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
        const ConditionsContext context{mode_, jobId_.value_or(QString()), tankId_, rowAtLoad_};
        const ConditionsEntries entries{txtAtmPressure->text(), cmboFluidType->currentText(), txtSOTMin->text(),
                                        txtSOTMax->text(),      txtSOPMin->text(),             txtSOPMax->text(),
                                        txtTotSysFluid->text()};
        result = saveJobConditions(context, entries, [] { return GetNextNumber(); });
    });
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
    tankId_ = result.tankId;
    rowAtLoad_ = true;
    return result.contextSaved;
}

void frmJobConditions::cmdNext_Click() {
    platform::BusyCursor busy;
    bool go = false;
    ignoreErrors([&] { go = runNextChecks() && SaveRecord(); });
    if (!go) return;
    setTag(QStringLiteral("1"));
    Unload();
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [] { ShowForTask(platform::Forms::get<frmTankSeries>()); });
}

void frmJobConditions::cmdPrevious_Click() {
    platform::BusyCursor busy;
    setTag(QStringLiteral("1"));
    ignoreErrors([&] {
        if (!mode_) return;
        const QString previous =
            *mode_ == QLatin1String("New") ? QStringLiteral("frmClassSelect") : QStringLiteral("frmTankIDSearch");
        if (platform::Form* f = platform::Forms::byName(previous)) ShowForTask(*f);
    });
    Unload();
}

void frmJobConditions::cmdCancel_Click() {
    platform::BusyCursor busy;
    setTag(QStringLiteral("1"));
    trapErrors(kWindow + QStringLiteral(".cmdCancel_Click"), [&] {
        CancelJobInput(jobId_.value_or(QString()));
        Unload();
        // The dialogs that write into this window close with it.
        for (const char* name : {"frmCalcExpTSF", "frmCalcHydTSF", "frmcalcThmTSF", "frmMetric", "frmPipeSelect"})
            if (platform::Form* f = platform::Forms::find(QString::fromLatin1(name)); f && f->isLoaded()) f->Unload();
    });
}

void frmJobConditions::cmdCalcTSF_Click() {
    ignoreErrors([&] {
        QString estimator;
        switch (layout_) {
        case ConditionsLayout::Expansion: estimator = QStringLiteral("frmCalcExpTSF"); break;
        case ConditionsLayout::Thermal: estimator = QStringLiteral("frmcalcThmTSF"); break;
        case ConditionsLayout::Hydropneumatic: estimator = QStringLiteral("frmCalcHydTSF"); break;
        case ConditionsLayout::Design: return;
        }
        if (platform::Form* f = platform::Forms::byName(estimator)) f->Show();
    });
}

void frmJobConditions::cmdMetric_Click() {
    ignoreErrors([&] {
        platform::Form* metric = platform::Forms::byName(QStringLiteral("frmMetric"));
        if (!metric) return;
        metric->Load();
        if (layout_ == ConditionsLayout::Hydropneumatic) {
            for (const char* name : {"lblSOT", "lblSOTMin", "lblSOTMax", "lblSOTMinUM", "lblSOTMaxUM", "txtSOTMin",
                                     "txtSOTMax"})
                if (auto* w = metric->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
            if (auto* l = metric->findChild<QLabel*>(QStringLiteral("lblSysFluidContent")))
                l->setText(QStringLiteral("Drawdown"));
        }
        metric->Show();
    });
}

void frmJobConditions::onActivate() { setWindowStateVb(Qt::WindowNoState); }

void frmJobConditions::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    if (Tag() != QLatin1String("0")) return;
    ignoreErrors([&] {
        cmdCancel_Click();
        SetStatusBarText();
    });
}
