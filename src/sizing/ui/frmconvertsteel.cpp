/*
 * Builds the first step of a steel-to-bladder conversion: the steel tank size, the atmospheric
 * pressure and the minimum operating pressure, in two frames. Load reads the mode and tank ID from
 * the context. It fills the boxes from the stored conversion row when one exists, or else puts in
 * the default atmospheric pressure, and then takes a snapshot so holdsUnstoredEntries can report
 * edits. Next checks the entries, writes the job ID and tank class to the context, saves, writes
 * the Convert mode, closes with tag "1" and shows the series window. That tag decides whether
 * onUnload resets the status bar.
 */
#include "sizing/ui/frmconvertsteel.h"

#include "jobs/jobheaderrules.h"
#include "jobs/tanknumbering.h"
#include "jobs/usersetuprules.h"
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
#include "sizing/convertsteelrules.h"
#include "sizing/convertsteelstore.h"
#include "sizing/ui/frmtankseries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace sizing;

namespace {
const platform::FormRegistrar<frmConvertSteel> kRegistrar("frmConvertSteel");

const QString kWindow = QStringLiteral("frmConvertSteel");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmConvertSteel::frmConvertSteel() : Form(QStringLiteral("frmConvertSteel")) {}

void frmConvertSteel::createControls() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Cancel and Previous leave a box without checking it.
    const platform::ControlLook noCheck{.style = S::NoValidation, .help = 303};
    // Frame names used by the label and unit helpers and by each box's .frame; positions inside a
    // frame are relative to that frame.
    const char* tank = "TankGroup";
    const char* sysOp = "SysOpGroup";
    // Labels, units and boxes keep fixed columns; only the top varies, for example 300 for the
    // first row and 660 for the second.
    auto label = [](const char* text, double top, const char* in) {
        return platform::Control{K::Label, "", {}, text, {}, {120, top, 2280, 255}, -1, {.frame = in}};
    };
    auto unit = [](const char* text, double top, const char* in) {
        return platform::Control{K::Label, "", {}, text, {}, {3495, top, 495, 255}, -1, {.frame = in}};
    };
    auto box = [](double top) { return platform::TwipsRect{2460, top, 975, 315}; };
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmConvertSteel", {}, "Convert Steel Tank to Bladder Tank...", {}, {}, -1, {.help = 303}},
        {K::Label, "Label1", &Label1, "Convert Steel Tank to Bladder Tank", {}, {120, 120, 4140, 300}, -1,
         {.font = {9.75, true}}},
        {K::Frame, tank, {}, "Tank Size", {}, {120, 540, 4140, 660}, -1, {.help = 303}},
        label("Steel Tank Size", 300, tank),
        {K::TextBox, "txtTotSysFluid", &txtTotSysFluid, {}, "gal", box(240), 0, {.align = right, .frame = tank,
         .help = 303}},
        unit("gal", 300, tank),
        {K::Frame, sysOp, {}, "System Operating Conditions", {}, {120, 1320, 4140, 1020}, -1, {.help = 303}},
        label("Atmospheric Pressure", 300, sysOp),
        {K::TextBox, "txtAtmPressure", &txtAtmPressure, {}, "PSIa", box(240), 1, {.align = right,
         .frame = sysOp, .help = 303}},
        unit("psi", 300, sysOp),
        label("Minimum Operating Pressure", 660, sysOp),
        {K::TextBox, "txtSOPMin", &txtSOPMin, {}, "PSIg", box(600), 2, {.align = right, .frame = sysOp,
         .help = 303}},
        unit("psi", 660, sysOp),
        {K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, {765, 2700, 1095, 375}, 6, noCheck},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, {1965, 2700, 1095, 375}, 4, {.help = 303}},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, {3165, 2700, 1095, 375}, 5, noCheck},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // All three boxes select on focus and clear on double click.
    for (QLineEdit* box : {txtTotSysFluid, txtAtmPressure, txtSOPMin}) {
        platform::selectAllOnFocus(box, true);
        platform::clearOnDoubleClick(box);
    }
    for (QLineEdit* box : {txtTotSysFluid, txtSOPMin}) setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    // Atmospheric pressure has its own leave check through jobs::checkAtmosphericPressure instead
    // of the plain numeric one.
    setLeaveCheck(txtAtmPressure, [this] { return leaveAtmPressure(); });
    setDefaultButton(cmdNext);
    setCancelButton(cmdCancel);

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
}

void frmConvertSteel::onLoad() {
    setWindowStateVb(Qt::WindowNoState);
    setTwipsSize(4470, 3735);
    CenterInMainWindow(*this);
    setStatusPanelText(QStringLiteral("Convert steel tank(s) to bladder tank(s)"));

    mode_ = ctx::Mode.read();
    tankId_ = ctx::TankID.read();
    // Cleared before loadTank, so a missing row or a load that throws leaves the save treating the
    // tank as new.
    rowAtLoad_ = false;
    trapErrors(kWindow + QStringLiteral(".Load"), [&] { loadTank(); });
    // The snapshot is taken after the boxes are filled, so loaded values do not count as unsaved
    // edits.
    entriesAtOpening_.take(*this);
}

QString frmConvertSteel::inputJob() const {
    return jobs::kConversionJobId;
}

bool frmConvertSteel::holdsUnstoredEntries() const {
    return entriesAtOpening_.changed(*this);
}

void frmConvertSteel::loadTank() {
    ConvertSteelStore store;
    // An absent or empty tank ID skips the lookup and goes straight to the default pressure.
    if (tankId_ && !tankId_->isEmpty()) {
        if (const auto row = store.load(*tankId_)) {
            // The conversion tank revisited or edited; a field never stored shows as an empty box.
            rowAtLoad_ = true;
            // A stored value is shown through localeNumber; a missing one shows an empty box.
            auto text = [](const std::optional<double>& v) { return v ? platform::localeNumber(*v) : QString(); };
            txtAtmPressure->setText(text(row->atmPressure));
            txtSOPMin->setText(text(row->sopMin));
            txtTotSysFluid->setText(text(row->totSysVolume));
            return;
        }
    }
    // A new conversion starts at the user's own atmospheric pressure.
    txtAtmPressure->setText(conversionAtmPressureText(store.defaultAtmPressure()));
}

bool frmConvertSteel::leaveAtmPressure() {
    // applyOutcome marks the box from the outcome, and its passed flag is the result.
    const auto o = jobs::checkAtmosphericPressure(txtAtmPressure->text());
    validation::applyOutcome(o, txtAtmPressure);
    return o.passed;
}

bool frmConvertSteel::runNextChecks() {
    // The order is all three present, then the two plain numbers, then the pressure check; the
    // first failure stops the rest.
    for (QLineEdit* box : {txtAtmPressure, txtSOPMin, txtTotSysFluid})
        if (!ValidateValueEntered(box, false)) return false;
    // Atmospheric pressure is left out here because leaveAtmPressure checks it last.
    for (QLineEdit* box : {txtTotSysFluid, txtSOPMin})
        if (!ValidateNumeric(box, false)) return false;
    // An atmospheric pressure of 0 or less would size every tank wrong: say so.
    return leaveAtmPressure();
}

bool frmConvertSteel::SaveRecord() {
    ConversionSave result;
    const bool ran = trapErrors(kWindow + QStringLiteral(".SaveRecord"), [&] {
        const ConversionContext context{mode_, tankId_, rowAtLoad_};
        const ConversionEntries entries{txtTotSysFluid->text(), txtAtmPressure->text(), txtSOPMin->text()};
        // GetNextNumber is passed as a lambda, so a number is taken only if saveConversion calls
        // it.
        result = saveConversion(context, entries, [] { return GetNextNumber(); });
    });
    // A trapped error returns false without this window's message box.
    if (!ran) return false;
    if (!result.saved) {
        // saved false with an empty failure text returns false silently.
        if (!result.failure.isEmpty()) {
            platform::setDefaultCursor();
            platform::Prompter::instance().msgBox(result.failure, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                                  QStringLiteral("Error"));
        }
        return false;
    }
    // From now on this window edits the tank it stored; the series step sizes it.
    tankId_ = result.tankId;
    // After the first save, a later Next finds rowAtLoad_ true, and inputTank now reports the
    // stored tank.
    rowAtLoad_ = true;
    TankStored(result.tankId, this);
    // The save counts as done only if the new tank ID is also written to the context.
    return ctx::TankID.write(result.tankId);
}

void frmConvertSteel::cmdNext_Click() {
    platform::BusyCursor busy;
    bool go = false;
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [&] {
        // Each step stops Next on failure. A failed job ID or tank class write stops it before
        // anything is saved.
        if (!runNextChecks()) return;
        if (!ctx::JobID.write(jobs::kConversionJobId) || !ctx::TankClass.write(AppNameExpansion())) return;
        if (!SaveRecord()) return;
        if (!ctx::Mode.write(ctx::TaskMode::Convert)) return;
        // mode_ is brought in line with the mode just written to the context.
        mode_ = ctx::ModeValue(ctx::TaskMode::Convert);
        go = true;
    });
    if (!go) return;
    // Tag "1" is set before Unload, so onUnload skips SetStatusBarText.
    setTag(QStringLiteral("1"));
    Unload();
    // The series window hides the plain steel series for a conversion.
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [] { ShowForTask(platform::Forms::get<frmTankSeries>()); });
}

void frmConvertSteel::cmdCancel_Click() {
    // A conversion tank stored by an earlier Next stays in the job.
    trapErrors(kWindow + QStringLiteral(".cmdCancel_Click"), [&] { Unload(); });
}

// The first step of the conversion: there is nothing to go back to.
void frmConvertSteel::cmdPrevious_Click() {}

void frmConvertSteel::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmConvertSteel::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // The status bar is reset only when the window closes other than by Next.
    if (Tag() != QLatin1String("1")) ignoreErrors([] { SetStatusBarText(); });
}

void frmConvertSteel::onResize() {
    // The three buttons keep their bottom-right anchoring on resize.
    FormResize(cmdNext, nullptr, QStringLiteral("BottomRight"));
    FormResize(cmdCancel, nullptr, QStringLiteral("BottomRight"));
    FormResize(cmdPrevious, nullptr, QStringLiteral("BottomRight"));
}
