/*
 * Lets the user enter the shock arrestor conditions in metric units, written into
 * frmJobConditionsZQT. The pipe size is typed or picked with frmPipeSelect. notePickedPipe stores
 * the label the picker wrote and the schedule option that was on. transfer passes that schedule to
 * pipeIndexOfMetric only while the box still holds that label. The other boxes are converted
 * through shockArrestorMetricTransfers. OK runs transfer under trapErrors and unloads only when it
 * succeeds.
 */
#include "sizing/ui/frmmetriczqt.h"

#include "platform/error.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/pipestore.h"
#include "shell/registrycontext.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/frmpipeselect.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace sizing;

namespace {
const platform::FormRegistrar<frmMetricZQT> kRegistrar("frmMetricZQT");

const QString kWindow = QStringLiteral("frmMetricZQT");
const QString kTarget = QStringLiteral("frmJobConditionsZQT");
const QString kPicker = QStringLiteral("frmPipeSelect");
using K = platform::ControlKind;
namespace S = platform::style;

// The schedule the pipe size picker lists (its option buttons), "" when none is on.
QString pickerSchedule(const platform::Form& picker) {
    const struct {
        const char* option;
        const char* schedule;
    } options[] = {{"radSch40", "40"}, {"radSch80", "80"}, {"radTypeCu", "Cu"}};
    for (const auto& o : options)
        if (const auto* b = picker.findChild<QRadioButton*>(QString::fromLatin1(o.option)); b && b->isChecked())
            return QString::fromLatin1(o.schedule);
    return QString();
}
}  // namespace

frmMetricZQT::frmMetricZQT() : Form(QStringLiteral("frmMetricZQT")) {}

void frmMetricZQT::createControls() {
    // The pipe size box has help id 201, and the other boxes have 501.
    auto entry = [](int help) {
        return platform::ControlLook{.align = Qt::AlignRight | Qt::AlignVCenter, .help = help};
    };
    auto label = [](const char* text, double top) {
        // Captions and units get no name and no pointer, so nothing refers to them after they are
        // built.
        return platform::Control{K::Label, "", {}, text, {}, {120, top + 60, 1560, 255}};
    };
    auto unit = [](const char* text, double top) {
        return platform::Control{K::Label, "", {}, text, {}, {3240, top + 60, 480, 255}};
    };
    auto box = [](double top) { return platform::TwipsRect{1800, top, 1335, 315}; };
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmMetricZQT", {}, "Convert metric...", {}, {}, -1, {}},
        label("Pipe Size", 240),
        {K::TextBox, "txtPipeIndex", &txtPipeIndex, {}, {}, box(240), 0, entry(201)},
        {K::PictureButton, "cmdFindPipe2", &cmdFindPipe2, {}, {}, {3210, 240 - 82, 480, 480}, -1,
         {.style = S::NoFocus | S::Flat | S::NoValidation, .icon = pipePicture(), .iconSize = 24}},
        label("Pipe Length", 660),
        {K::TextBox, "txtPipeLength", &txtPipeLength, {}, {}, box(660), 1, entry(501)},
        unit("m", 660),
        label("Flow Rate", 1080),
        {K::TextBox, "txtFlowRate", &txtFlowRate, {}, {}, box(1080), 2, entry(501)},
        unit("lpm", 1080),
        label("Flow Pressure", 1500),
        {K::TextBox, "txtFlowPressure", &txtFlowPressure, {}, {}, box(1500), 3, entry(501)},
        unit("kPa", 1500),
        label("Static Pressure", 1920),
        {K::TextBox, "txtStaticPressure", &txtStaticPressure, {}, {}, box(1920), 4, entry(501)},
        unit("kPa", 1920),
        label("Shock Pressure", 2340),
        {K::TextBox, "txtShockPressure", &txtShockPressure, {}, {}, box(2340), 5, entry(501)},
        unit("kPa", 2340),
        {K::PictureButton, "cmdOK", &cmdOK, {}, {}, {3240, 3000, 480, 480}, 17,
         {.style = S::Flat, .icon = okPicture(), .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);

    platform::selectAllOnFocus(txtPipeIndex);
    // The pipe size is checked in its metric form when the user leaves the box.
    setLeaveCheck(txtPipeIndex, [this] { return ValidatePipeSize(txtPipeIndex->text(), QStringLiteral("Metric")); });
    setMetricBox(*this, txtPipeLength, MetricQuantity::Length);
    setMetricBox(*this, txtFlowRate, MetricQuantity::Volume);
    for (QLineEdit* box : {txtFlowPressure, txtStaticPressure, txtShockPressure})
        setMetricBox(*this, box, MetricQuantity::Pressure);
    setDefaultButton(cmdOK);

    // Every change fires this, whether typed or written by the picker; notePickedPipe records the
    // change only while the picker is loaded.
    connect(txtPipeIndex, &QLineEdit::textChanged, this, [this](const QString& text) { notePickedPipe(text); });
    connect(cmdFindPipe2, &QToolButton::clicked, this, [this] { cmdFindPipe2_Click(); });
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmMetricZQT::onLoad() {
    setTwipsSize(4095, 4305);
    CenterInMainWindow(*this);
    setHelpContextId(SetHelpContext());
    setStatusPanelText(QStringLiteral("Convert Metric"));
    // Clearing these at Load keeps a label from an earlier opening from carrying its schedule into
    // this one.
    pickedLabel_.clear();
    pickedSchedule_.clear();
    // The dialog writes into the shock arrestor conditions open now, and goes with them.
    targetWindow_.attach(kTarget, this, [this] {
        if (isLoaded() && !targetWindow_.window()) ignoreErrors([&] { Unload(); });
    });
    if (const platform::Form* w = targetWindow_.window(); w && w->helpContextId()) setHelpContextId(w->helpContextId());
}

void frmMetricZQT::cmdFindPipe2_Click() {
    ignoreErrors([&] {
        openPipePicker(kWindow);
        platform::Form* picker = platform::Forms::find(kPicker);
        if (!picker || !picker->isLoaded()) return;
        // Whatever it showed before, the picker starts on schedule 40 for this dialog.
        for (const char* option : {"radSch80", "radSch40"})
            if (auto* b = picker->findChild<QRadioButton*>(QString::fromLatin1(option))) b->click();
    });
}

void frmMetricZQT::notePickedPipe(const QString& text) {
    // The picker writes the label of the schedule it lists; a label typed here has none.
    const platform::Form* picker = platform::Forms::find(kPicker);
    // A change made while the picker is closed keeps the stored label. Example: the picker wrote
    // "2" with 80 on, then the user types "3", so transfer sends no schedule; retyping "2" brings
    // back 80.
    if (!picker || !picker->isLoaded()) return;
    pickedLabel_ = text;
    pickedSchedule_ = pickerSchedule(*picker);
}

void frmMetricZQT::transfer() {
    // This returns without error, so cmdOK_Click still unloads the dialog.
    if (!targetWindow_.window()) return;  // the conditions it was opened for have closed
    auto write = [&](const QString& box, const QString& text) {
        if (QLineEdit* to = targetWindow_.box(box)) to->setText(text);
    };
    // A blank pipe size leaves the target's PipeIndex unchanged.
    const QString pipe = txtPipeIndex->text().trimmed();
    if (!pipe.isEmpty()) {
        // The untrimmed text is compared, so added spaces drop the picked schedule.
        const QString schedule = txtPipeIndex->text() == pickedLabel_ ? pickedSchedule_ : QString();
        if (const auto pipeIndex = pipeIndexOfMetric(pipe, schedule)) write(QStringLiteral("PipeIndex"), *pipeIndex);
    }
    for (const MetricTransfer& t : shockArrestorMetricTransfers()) {
        const auto* from = findChild<QLineEdit*>(t.box);
        bool unreadable = false;
        const auto text = metricTransferText(from->text(), t.quantity, &unreadable);
        // Unreadable text throws and stops the remaining transfers, while earlier writes stay. The
        // error is caught by trapErrors in cmdOK_Click.
        if (unreadable) throw platform::Error(platform::kErrTypeMismatch, QStringLiteral("Type mismatch"), kWindow);
        if (text) write(t.targetBox, *text);
    }
}

void frmMetricZQT::cmdOK_Click() {
    // An error stops the transfers where it happened; the dialog stays open.
    if (!trapErrors(kWindow + QStringLiteral(".cmdOK_Click"), [&] { transfer(); })) return;
    // The keyboard goes back to the conditions that got the figures.
    if (platform::Form* target = targetWindow_.window()) setOpener(target);
    Unload();
}

void frmMetricZQT::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmMetricZQT::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // Releasing the link keeps the closing callback from running once the dialog is unloaded.
    targetWindow_.release();
}
