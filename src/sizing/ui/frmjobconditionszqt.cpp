/*
 * Collects the pipe size, pipe length, flow rate and the flow, static and shock pressures for a
 * ZQT tank, draws the pipe with its two dimensions, and on Next checks, sizes and stores them
 * before opening the tank selection window. The task context is read once at Load and kept in
 * context_, together with rowAtLoad_, which tells the save whether a stored row was found. The
 * buttons and the save use that copy, not whatever task is current later. Tag records how the
 * window is left: "1" for Next, Previous or Cancel, and "0" otherwise, in which case onUnload
 * handles the close as Cancel.
 */
#include "sizing/ui/frmjobconditionszqt.h"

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
#include "sizing/ui/frmpipeselect.h"
#include "sizing/ui/sizingpictures.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace sizing;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Prompter;

namespace {
const platform::FormRegistrar<frmJobConditionsZQT> kRegistrar("frmJobConditionsZQT");

// Prefix for the names trapErrors reports, giving for example "frmJobConditionsZQT.SaveRecord".
const QString kWindow = QStringLiteral("frmJobConditionsZQT");
using K = platform::ControlKind;
namespace S = platform::style;

// A dimension line of the pipe drawing: a thin dark bar.
QWidget* makeLine(QWidget* parent) {
    // With no frame and an auto-filled black Window colour, the widget is a solid bar whose
    // thickness is simply its rectangle, so a 15-twip height gives a hairline.
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Qt::black);
    line->setPalette(p);
    return line;
}

// Every message from Next uses this box: an exclamation icon, OK only, and the title "Error".
void showError(const QString& text) {
    Prompter::instance().msgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
}
}  // namespace

frmJobConditionsZQT::frmJobConditionsZQT() : Form(QStringLiteral("frmJobConditionsZQT")) {}

void frmJobConditionsZQT::createControls() {
    const platform::ControlLook heading{.font = {14.25, true}};
    const platform::ControlLook entry{.align = Qt::AlignRight | Qt::AlignVCenter};
    // Cancel, Previous and the two pictures leave a box without checking it.
    const platform::ControlLook picture{.style = S::NoFocus | S::Flat | S::NoValidation, .iconSize = 24};
    const platform::ControlLook line{.style = S::Hidden, .make = makeLine};
    // Rows sit 420 twips apart (1140, 1560 … 3660). Labels and units are drawn 60 twips lower so
    // that their 255-high text centres on the 315-high box; the row at 1140, for example, puts its
    // label at top 1200.
    auto box = [](double top) { return platform::TwipsRect{1800, top, 1335, 315}; };
    auto label = [](double top) { return platform::TwipsRect{240, top + 60, 1500, 255}; };
    auto unit = [](double top) { return platform::TwipsRect{3195, top + 60, 435, 255}; };
    auto button = [](double left) { return platform::TwipsRect{left, 4080, 1095, 375}; };
    auto withIcon = [](platform::ControlLook look, const QIcon& icon) {
        look.icon = icon;
        return look;
    };
    // The pipe picker button takes the platform style's file-contents icon rather than a picture
    // of its own.
    const QIcon findPicture = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmJobConditionsZQT", {}, "Enter calculations for ZQT tank...", {}, {}, -1, {.help = 104}},
        {K::Label, "FormLabel", &FormLabel, "Enter calculations for ZQT tank...", {}, {120, 120, 7215, 375}, -1, heading},
        {K::Label, "lblJobIDHeader", {}, "Job ID", {}, {120, 555, 1155, 375}, -1, heading},
        {K::Label, "lblJobID", &lblJobID, {}, {}, {1320, 555, 5895, 375}, -1, heading},

        {K::Label, "lblPipeIndex", {}, "Pipe Size", {}, label(1140)},
        {K::TextBox, "PipeIndex", &PipeIndex, {}, {}, box(1140), 0, entry},
        {K::PictureButton, "cmdFindPipe2", &cmdFindPipe2, {}, {}, {3195, 1095, 405, 405}, -1,
         withIcon(picture, findPicture)},

        {K::Label, "lblPipeLength", {}, "Pipe Length", {}, label(1560)},
        {K::TextBox, "PipeLength", &PipeLength, {}, "feet", box(1560), 1, entry},
        {K::Label, "lblPipeLengthUM", {}, "ft", {}, unit(1560)},

        {K::Label, "lblFlowRate", {}, "Flow Rate", {}, label(1980)},
        {K::TextBox, "FlowRate", &FlowRate, {}, "gpm", box(1980), 2, entry},
        {K::Label, "lblFlowRateUM", {}, "gpm", {}, unit(1980)},

        {K::Label, "lblFlowPressure", {}, "Flow Pressure", {}, label(2400)},
        {K::TextBox, "FlowPressure", &FlowPressure, {}, "psig", box(2400), 3, entry},
        {K::Label, "lblFlowPressureUM", {}, "psi", {}, unit(2400)},

        {K::Label, "lblStaticPressure", {}, "Static Pressure", {}, label(2820)},
        {K::TextBox, "StaticPressure", &StaticPressure, {}, "Between 20 and 110 psig", box(2820), 4, entry},
        {K::Label, "lblStaticPressureUM", {}, "psi", {}, unit(2820)},

        {K::Label, "lblShockPressure", {}, "Shock Pressure", {}, label(3240)},
        {K::TextBox, "ShockPressure", &ShockPressure, {}, "Less than 250 psig", box(3240), 5, entry},
        {K::Label, "lblShockPressureUM", {}, "psi", {}, unit(3240)},

        {K::TextBox, "txtAtmPressure", &txtAtmPressure, {}, {}, box(3660), -1,
         {.align = Qt::AlignRight | Qt::AlignVCenter, .style = S::Hidden}},

        // The pipe and its two dimensions: the inside diameter right of it, the length below.
        {K::Image, "imgPipe", &imgPipe, {}, {}, {4080, 1560, 2280, 600}, -1, {.style = S::Hidden}},
        {K::Custom, "lnID1", &lnID1, {}, {}, {6420, 1560, 240, 15}, -1, line},
        {K::Custom, "lnID2", &lnID2, {}, {}, {6420, 2145, 240, 15}, -1, line},
        {K::Custom, "lnID3", &lnID3, {}, {}, {6533, 1560, 15, 600}, -1, line},
        {K::Label, "lblPipeIDGraphic", &lblPipeIDGraphic, {}, {}, {6720, 1725, 720, 255}},
        {K::Custom, "lnLen1", &lnLen1, {}, {}, {4080, 2220, 15, 240}, -1, line},
        {K::Custom, "lnLen2", &lnLen2, {}, {}, {6345, 2220, 15, 240}, -1, line},
        {K::Custom, "lnLen3", &lnLen3, {}, {}, {4080, 2333, 2280, 15}, -1, line},
        {K::Label, "lblLenGraphic", &lblLenGraphic, {}, {}, {4080, 2520, 2280, 255}, -1,
         {.align = Qt::AlignCenter}},

        {K::PictureButton, "cmdMetric", &cmdMetric, {}, "Convert Metric Values", {240, 3960, 480, 480}, -1,
         withIcon(picture, metricPicture())},
        {K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, button(3840), 8, {.style = S::NoValidation}},
        {K::Button, "cmdNext", &cmdNext, "&Next", {}, button(5040), 6},
        {K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, button(6240), 7, {.style = S::NoValidation}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // PipeIndex only selects on focus; the five numeric boxes are also emptied by a double click.
    platform::selectAllOnFocus(PipeIndex);
    for (QLineEdit* b : {PipeLength, FlowRate, FlowPressure, StaticPressure, ShockPressure}) {
        platform::selectAllOnFocus(b, true);
        platform::clearOnDoubleClick(b);
    }

    // The drawing is refreshed only after the pipe size passes its check, so a rejected size never
    // reaches SetPipeGraphic's error report.
    setLeaveCheck(PipeIndex, [this] {
        if (!ValidatePipeSize(PipeIndex->text(), QString())) return false;
        SetPipeGraphic();
        return true;
    });
    setLeaveCheck(PipeLength, [this] {
        if (!ValidateNumeric(PipeLength, true)) return false;
        SetPipeGraphic();
        return true;
    });
    setLeaveCheck(FlowRate, [this] { return ValidateNumeric(FlowRate, false); });
    setLeaveCheck(FlowPressure, [this] { return ValidateNumeric(FlowPressure, true); });
    // The isModified flag is read before the numeric check runs; QLineEdit::setText clears the
    // flag, so any figure written by the program skips the low/high range.
    setLeaveCheck(StaticPressure, [this] {
        // The range holds for a figure typed here; one the metric entry wrote or a stored
        // tank brought is sized as it is (Next steps it into the factor table or beyond).
        const bool typed = StaticPressure->isModified();
        if (!ValidateNumeric(StaticPressure, true)) return false;
        if (typed && !ValidateMinMax(StaticPressure, kStaticPressureLow, kStaticPressureHigh)) return false;
        // Undo the marks the pressure order check of Next left on the pairs with this box.
        validation::setNormalColours(FlowPressure);
        validation::setNormalColours(ShockPressure);
        return true;
    });
    // Next compares static with shock pressure, so leaving the shock box clears the mark that
    // check may have left on the static box.
    setLeaveCheck(ShockPressure, [this] {
        if (!ValidateNumeric(ShockPressure, true)) return false;
        validation::setNormalColours(StaticPressure);
        return true;
    });

    // The drawing follows the size and length shown, whoever wrote them (the picker, the
    // metric entry, the user's keys); the boxes' checks still wait until they are left.
    for (QLineEdit* b : {PipeIndex, PipeLength}) {
        // textChanged fires for program writes as well as for keys. isModified tells them apart,
        // because setText resets it: typed text draws with errors ignored, while written text goes
        // through SetPipeGraphic, which reports any failure.
        connect(b, &QLineEdit::textChanged, this, [this, b] {
            // While the user types, a failing lookup is left to the check on leaving.
            if (b->isModified())
                ignoreErrors([&] { drawPipe(); });
            else
                SetPipeGraphic();
        });
    }

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFindPipe2, &QToolButton::clicked, this, [this] { cmdFindPipe2_Click(); });
    connect(cmdMetric, &QToolButton::clicked, this, [this] { cmdMetric_Click(); });
}

void frmJobConditionsZQT::onLoad() {
    // "0" means the window has not been left by a button yet, which is what onUnload tests.
    setTag(QStringLiteral("0"));
    // Failures while placing or sizing the window are ignored, so Load always goes on to read the
    // task.
    ignoreErrors([&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(7605, 5145);
        CenterInMainWindow(*this);
    });
    setStatusPanelText(QStringLiteral("Enter job conditions"));

    // This snapshot belongs to the window for its whole life; Next and Previous call restore() to
    // make it current again before acting on it.
    context_ = TaskContext::read();
    rowAtLoad_ = false;
    if (context_.jobId) lblJobID->setText(*context_.jobId);
    // Without a tank id the boxes stay empty and no drawing is attempted. With one, the drawing is
    // refreshed even when nothing was loaded.
    if (context_.tankId) {
        // A failing read leaves the boxes empty; the window opens all the same.
        ignoreErrors([&] { loadTankRow(); });
        SetPipeGraphic();
    }
    // The snapshot is taken after the stored row fills the boxes, so holdsUnstoredEntries reports
    // only changes made since then.
    entriesAtOpening_.take(*this);
}

bool frmJobConditionsZQT::holdsUnstoredEntries() const {
    return entriesAtOpening_.changed(*this);
}

// Whether closing removes the job depends only on the job id; the entries play no part.
bool frmJobConditionsZQT::closingRemovesJob() const {
    return CancelRemovesJob(inputJob());
}

void frmJobConditionsZQT::loadTankRow() {
    // When no row is found, rowAtLoad_ stays false and the later save is told no row was present.
    const auto stored = JobConditionsZQTStore().load(*context_.tankId);
    if (!stored) return;
    rowAtLoad_ = true;
    const ShockBoxTexts t = shockBoxTexts(*stored);
    // A field never stored (Null) leaves its box as it is.
    const std::pair<QLineEdit*, const std::optional<QString>*> boxes[] = {
        {PipeIndex, &t.pipeIndex},       {PipeLength, &t.pipeLength},         {FlowRate, &t.flowRate},
        {FlowPressure, &t.flowPressure}, {StaticPressure, &t.staticPressure}, {ShockPressure, &t.shockPressure}};
    // Each pair points at an optional text; only fields holding a value overwrite their box.
    for (const auto& [b, text] : boxes)
        if (*text) b->setText(**text);
}

// The order of the six texts follows the fields of ShockEntryTexts: pipe, length, flow rate, then
// the three pressures.
ShockEntryTexts frmJobConditionsZQT::entries() const {
    return {PipeIndex->text(),    PipeLength->text(),     FlowRate->text(),
            FlowPressure->text(), StaticPressure->text(), ShockPressure->text()};
}

// Turns the box that runShockSizing blamed into its line edit. ShockBox::None, or any value with
// no case, yields nullptr, which callers must allow for.
QLineEdit* frmJobConditionsZQT::boxOf(ShockBox box) const {
    switch (box) {
        case ShockBox::PipeIndex:
            return PipeIndex;
        case ShockBox::PipeLength:
            return PipeLength;
        case ShockBox::FlowRate:
            return FlowRate;
        case ShockBox::FlowPressure:
            return FlowPressure;
        case ShockBox::StaticPressure:
            return StaticPressure;
        case ShockBox::ShockPressure:
            return ShockPressure;
        case ShockBox::None:
            break;
    }
    return nullptr;
}

// Wraps drawPipe so that a failing lookup is reported under this window's name instead of
// escaping.
void frmJobConditionsZQT::SetPipeGraphic() {
    trapErrors(kWindow + QStringLiteral(".SetPipeGraphic"), [&] { drawPipe(); });
}

void frmJobConditionsZQT::drawPipe() {
    const QString pipe = PipeIndex->text();
    // An empty size skips the diameter lookup and passes 0.
    const double diameter = pipe.isEmpty() ? 0 : pipeInsideDiameter(pipe);
    const PipeGraphic g = pipeGraphic(pipe, diameter, PipeLength->text());
    // The image is repainted only when a picture is wanted. The diameter marks need both the
    // picture and a diameter, and the length marks need the picture and a length.
    if (g.picture) imgPipe->setPixmap(pipePicture(imgPipe->size()));
    imgPipe->setVisible(g.picture);
    for (QWidget* w : std::initializer_list<QWidget*>{lnID1, lnID2, lnID3, lblPipeIDGraphic})
        w->setVisible(g.picture && g.diameter);
    lblPipeIDGraphic->setText(g.diameterText);
    for (QWidget* w : std::initializer_list<QWidget*>{lnLen1, lnLen2, lnLen3, lblLenGraphic})
        w->setVisible(g.picture && g.length);
    lblLenGraphic->setText(g.lengthText);
}

bool frmJobConditionsZQT::SaveRecord(double atmPressure, const ShockEntryTexts& e, const ShockFigures& figures) {
    ShockSave result;
    // ran is false when trapErrors caught a failure, which it has already reported.
    const bool ran = trapErrors(kWindow + QStringLiteral(".SaveRecord"), [&] {
        const ShockContext context{context_.mode, lblJobID->text(), context_.tankId, rowAtLoad_};
        // GetNextNumber is passed as a callback, so a new number is drawn only if
        // saveShockArrestor asks for one.
        result = saveShockArrestor(context, shockRecord(e, atmPressure, figures), [] { return GetNextNumber(); });
    });
    if (!ran) return false;
    if (!result.saved) {
        // A failure with no text ends the save silently; one with text is shown as a critical
        // error after the busy cursor is dropped.
        if (!result.failure.isEmpty()) {
            platform::setDefaultCursor();
            Prompter::instance().msgBox(result.failure, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        }
        return false;
    }
    // From now on this window edits the tank it stored.
    context_.tankId = result.tankId;
    rowAtLoad_ = true;
    TankStored(result.tankId, this);
    // The row is already stored here. A false contextSaved still returns false, which keeps Next
    // from moving on.
    return result.contextSaved;
}

void frmJobConditionsZQT::cmdNext_Click() {
    // The default cursor is set before each message below, so no box appears under the busy
    // cursor.
    platform::BusyCursor busy;
    setStatusPanelText(QStringLiteral("Processing..."));
    bool go = false;
    ignoreErrors([&] {
        // An empty box ends Next without a word; the pressures must rise in their order.
        for (QLineEdit* b : {PipeIndex, PipeLength, FlowRate, FlowPressure, StaticPressure, ShockPressure})
            if (!ValidateValueEntered(b, false)) return;
        // Flow is checked against static first and static against shock second; the first failing
        // pair ends Next.
        if (!ValidateValueRange(FlowPressure, StaticPressure)) return;
        if (!ValidateValueRange(StaticPressure, ShockPressure)) return;

        ShockRun run;
        if (!trapErrors(kWindow + QStringLiteral(".cmdNext_Click"),
                        [&] { run = runShockSizing(entries(), ShockLookups::catalog()); }))
            return;
        // The atmospheric pressure the run found is written to the hidden box in its shortest
        // number form.
        if (run.atmPressureKnown) txtAtmPressure->setText(platform::shortestNumber(run.atmPressure));
        QLineEdit* box = boxOf(run.box);
        switch (run.outcome) {
            case ShockRun::Sized:
                // Numbered, stored and searched for this window's own job, whatever task
                // was started since it opened.
                go = context_.restore() && SaveRecord(run.atmPressure, entries(), run.figures);
                return;
            case ShockRun::NotNumeric:
            case ShockRun::Refused:
                validation::setBadColours(box);
                platform::setDefaultCursor();
                showError(run.message);
                box->setFocus();
                return;
            // A bad pipe always marks PipeIndex, whichever box the run named, and leaves the focus
            // where it is.
            case ShockRun::BadPipe:
                validation::setBadColours(PipeIndex);
                setStatusPanelText(QStringLiteral("Error..."));
                platform::setDefaultCursor();
                showError(run.message);
                return;
            // A warning marks nothing and returns the focus to the pipe size.
            case ShockRun::Warning:
                platform::setDefaultCursor();
                setStatusPanelText(QStringLiteral("Error..."));
                showError(run.message);
                PipeIndex->setFocus();
                return;
            case ShockRun::NoFactor:
            case ShockRun::NotComputable:
                platform::setDefaultCursor();
                setStatusPanelText(QStringLiteral("Error..."));
                showError(run.message);
                // In these two outcomes the run may name no box, so the focus moves only when
                // there is one.
                if (box) box->setFocus();
                return;
        }
    });
    if (!go) return;
    // Tag is set to "1" before Unload so onUnload does not cancel the job that was just stored.
    setTag(QStringLiteral("1"));
    Unload();
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [] {
        // The tank selection window is shown only after this one has unloaded; if no form by that
        // name exists, nothing opens.
        if (platform::Form* next = platform::Forms::byName(QStringLiteral("frmtankselection"))) ShowForTask(*next);
    });
}

void frmJobConditionsZQT::cmdPrevious_Click() {
    platform::BusyCursor busy;
    // Tag is set early so that the previous window's question, or any close while it runs, does
    // not trigger this window's cancel.
    setTag(QStringLiteral("1"));
    bool kept = false;
    ignoreErrors([&] {
        // A missing mode or a failed restore skips opening a window, and this one still unloads.
        if (!context_.mode || !context_.restore()) return;
        const QString previous =
            *context_.mode == ctx::TaskMode::New ? QStringLiteral("frmClassSelect") : QStringLiteral("frmTankIDSearch");
        // The previous window kept for another job (No to its question): this one stays too.
        if (platform::Form* f = platform::Forms::byName(previous)) kept = !ShowForTask(*f);
    });
    // Tag returns to "0" so that a later close of the window that stayed still counts as Cancel.
    if (kept) {
        setTag(QStringLiteral("0"));
        return;
    }
    Unload();
}

void frmJobConditionsZQT::cmdCancel_Click() {
    platform::BusyCursor busy;
    // "1" keeps onUnload from cancelling the job input a second time.
    setTag(QStringLiteral("1"));
    ignoreErrors([&] { CancelJobInputOf(lblJobID->text(), *this); });
    // Its metric entry and pipe size picker close with it by their tie to it.
    Unload();
}

void frmJobConditionsZQT::cmdFindPipe2_Click() {
    // The picker is given this window's object name.
    ignoreErrors([&] { sizing::openPipePicker(objectName()); });
}

void frmJobConditionsZQT::cmdMetric_Click() {
    ignoreErrors([&] {
        // When no metric form is registered, the user hears a beep and nothing opens.
        platform::Form* metric = platform::Forms::byName(QStringLiteral("frmMetricZQT"));
        if (!metric) {
            Prompter::instance().beep();  // the metric entry is not part of this program yet
            return;
        }
        metric->Show();
    });
}

void frmJobConditionsZQT::onActivate() {
    // Each activation returns the window to its normal, non-minimised and non-maximised state.
    setWindowStateVb(Qt::WindowNoState);
}

void frmJobConditionsZQT::onResize() {
    // The three buttons stay pinned to the bottom-right corner and the metric button to the
    // bottom-left as the window resizes.
    FormResize(cmdCancel, nullptr, QStringLiteral("BottomRight"));
    FormResize(cmdNext, nullptr, QStringLiteral("BottomRight"));
    FormResize(cmdPrevious, nullptr, QStringLiteral("BottomRight"));
    FormResize(cmdMetric, nullptr, QStringLiteral("BottomLeft"));
}

void frmJobConditionsZQT::onUnload(bool& cancel) {
    // cancel is never set, so closing is never refused.
    Q_UNUSED(cancel);
    // "1" means a button already dealt with the job.
    if (Tag() == QLatin1String("1")) return;
    // Closed without Next, Previous or Cancel: as Cancel.
    ignoreErrors([&] { CancelJobInputOf(lblJobID->text(), *this); });
    // The status bar text is reset after the cancel, with any failure ignored.
    ignoreErrors([] { SetStatusBarText(); });
}
