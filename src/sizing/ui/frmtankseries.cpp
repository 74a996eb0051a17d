/*
 * Builds the tank series window from a control table whose frames and options come from the series
 * rules. It shows only the frame that suits the task's tank class and hands the chosen series code
 * on to the sizing of required volumes. onLoad reads the TaskContext, fits the heading, hides the
 * plain steel option in a conversion and preselects the stored series. Each option click puts its
 * code into the hidden txtTankType box, and Next reads that box. The Tag is "0" while the window
 * is open for input and "1" once Next, Previous or Cancel has handled it. onUnload treats any
 * close with "0" as a Cancel.
 */
#include "sizing/ui/frmtankseries.h"

#include "jobs/tanknumbering.h"
#include "jobs/ui/canceljobinput.h"
#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/frmjobconditions.h"
#include "sizing/requiredvolume.h"
#include "sizing/seriesstore.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <vector>

using namespace sizing;

namespace {
// Registered under the name other windows use to find it with Forms::byName.
const platform::FormRegistrar<frmTankSeries> kRegistrar("frmTankSeries");

const QString kWindow = QStringLiteral("frmTankSeries");
// The option that hidePlainSteel removes when the task is a conversion.
const QString kPlainSteelOption = QStringLiteral("OptRE");
using K = platform::ControlKind;
namespace S = platform::style;

// Resets the cursor first, so a box raised while a BusyCursor is alive does not show the busy
// cursor. The box's caption is always "Error".
void message(const QString& text, platform::MsgIcon icon) {
    platform::setDefaultCursor();
    platform::Prompter::instance().msgBox(text, platform::MsgButtons::OK, icon, QStringLiteral("Error"));
}
}  // namespace

frmTankSeries::frmTankSeries() : Form(QStringLiteral("frmTankSeries")) {}

void frmTankSeries::createControls() {
    const platform::ControlLook heading{.font = {14.25, true}};
    // Table rows keep constData() pointers into these names. emplace_back on a deque leaves
    // earlier elements in place, whereas a growing vector would move them and leave those pointers
    // dangling.
    std::deque<QByteArray> names;  // the rows' names, kept while the table is built
    // Every button is 1095 x 375 twips at the given left and top.
    auto button = [](double left, double top) { return platform::TwipsRect{left, top, 1095, 375}; };
    // clang-format off
    std::vector<platform::Control> table = {
        {K::Label, "lblHeader", &lblHeader, "Select Type of Expansion Tank...", {}, {120, 120, 5100, 375}, -1,
         heading},
        {K::Label, "lblJobIDHeader", &lblJobIDHeader, "Job ID:", {}, {120, 555, 1155, 375}, -1, heading},
        {K::Label, "lblJobID", &lblJobID, {}, {}, {1320, 555, 3900, 375}, -1, heading},
        {K::Label, "lblTankID", &lblTankID, {}, {}, {120, 4380, 1200, 255}, -1, {.style = S::Hidden}},
        {K::TextBox, "txtTankType", &txtTankType, {}, {}, {120, 4380, 1200, 315}, -1, {.style = S::Hidden}},
    };
    // One frame per application, its options listed top to bottom under their group labels;
    // the frame is as tall as its options.
    for (SeriesFrame frame : {SeriesFrame::Expansion, SeriesFrame::Thermal, SeriesFrame::Hydropneumatic}) {
        const SeriesFrameInfo info = seriesFrameInfo(frame);
        const QByteArray& frameName = names.emplace_back(info.name.toLatin1());
        QGroupBox** member = frame == SeriesFrame::Expansion ? &OptGroupEXP
                             : frame == SeriesFrame::Thermal ? &OptGroupTHM
                                                             : &OptGroupHYD;
        // The frame's row is kept by index, not by pointer, because the push_backs below can
        // reallocate table. Its height is filled in once the options have been laid out.
        const size_t frameRow = table.size();
        table.push_back({K::Frame, frameName.constData(), member, info.caption, {}, {}, -1,
                         {.style = S::Hidden, .help = info.helpTopic}});
        // Layout in twips, starting 240 below the frame's top. Take a group label and then two
        // options: the label sits at 240, the options at 480 and 720, y ends at 960, and the frame
        // is 960 + 90 = 1050 tall.
        double y = 240;
        bool first = true;
        for (const SeriesOption& o : seriesOptions()) {
            if (o.frame != frame) continue;
            if (!o.group.isEmpty()) {
                // The 45-twip gap goes only between groups, never above the first row of a frame.
                if (!first) y += 45;
                table.push_back({K::Label, "", {}, o.group, {}, {180, y, 4700, 240}, -1,
                                 {.font = {0, true}, .frame = frameName.constData()}});
                y += 240;
            }
            first = false;
            const QByteArray& optionName = names.emplace_back(o.name.toLatin1());
            table.push_back({K::Option, optionName.constData(), {}, o.caption, {}, {420, y, 4500, 240}, -1,
                             {.frame = frameName.constData(), .help = info.helpTopic}});
            y += 240;
        }
        // The frame's top is left at 0. onLoad moves the one frame it shows to sit under the job
        // ID line.
        table[frameRow].rect = {120, 0, 5100, y + 90};
    }
    // Tab order: Next 0, Cancel 1, Previous 2.
    table.push_back({K::Button, "cmdPrevious", &cmdPrevious, "&Previous", {}, button(1560, 4200), 2});
    table.push_back({K::Button, "cmdNext", &cmdNext, "&Next", {}, button(2760, 4200), 0, {.style = S::DefaultButton}});
    table.push_back({K::Button, "cmdCancel", &cmdCancel, "&Cancel", {}, button(3960, 4200), 1});
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);

    // options_ maps each option's object name to its button. eventFilter and offered look options
    // up here.
    options_.clear();
    for (const SeriesOption& o : seriesOptions()) {
        auto* opt = built.get<QRadioButton>(o.name);
        // Double-clicks on options reach option_DblClick through eventFilter.
        opt->installEventFilter(this);
        const QString name = o.name;
        connect(opt, &QRadioButton::clicked, this, [this, name] { option_Click(name); });
        options_.insert(o.name, opt);
    }
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// A heading wider than its label ("Select series of Hydropneumatic Tank" in its bold
// 14 pt) takes a second line, and the job ID and the series frame below move down with it.
void frmTankSeries::fitHeading() {
    const QFontMetrics fm(lblHeader->font());
    const int room = lblHeader->width();
    // A heading that fits on one line leaves the layout untouched.
    if (fm.horizontalAdvance(lblHeader->text()) <= room) return;
    lblHeader->setWordWrap(true);
    // Height of the text wrapped to the label's current width. The 10000 is only a height large
    // enough not to clip it.
    const int needed = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, lblHeader->text()).height();
    const int extra = needed - lblHeader->height();
    if (extra <= 0) return;
    lblHeader->resize(room, needed);
    // Only the job ID line moves here. onLoad places the shown frame relative to lblJobID
    // afterwards, so the frame follows it.
    for (QLabel* l : {lblJobIDHeader, lblJobID}) l->move(l->x(), l->y() + extra);
}

void frmTankSeries::onLoad() {
    trapErrors(kWindow + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(5460, 5205);
        setCaption(QStringLiteral("Select Type of Expansion Tank..."));
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("Select series"));
        // "0" marks the window as open for input, so onUnload turns an ordinary close into a
        // Cancel.
        setTag(QStringLiteral("0"));

        // The task context is read once at load. Next and Previous later restore it, even when
        // another task has started since.
        context_ = TaskContext::read();
        if (context_.tankId) lblTankID->setText(*context_.tankId);
        if (context_.jobId) lblJobID->setText(*context_.jobId);

        if (context_.tankClass) {
            lblHeader->setText(QStringLiteral("Select series of ") + *context_.tankClass);
            setCaption(QStringLiteral("Select series of ") + *context_.tankClass);
        } else {
            lblHeader->setText(QStringLiteral("Select series"));
        }

        // With no matching frame, an error box appears, no frame is shown, and preselection runs
        // with no frame.
        const auto frame = seriesFrameFor(context_.tankClass);
        QGroupBox* shown = nullptr;
        if (!frame) {
            message(QStringLiteral("Error loading data"), platform::MsgIcon::Exclamation);
        } else if (*frame == SeriesFrame::Expansion) {
            shown = OptGroupEXP;
        } else if (*frame == SeriesFrame::Thermal) {
            shown = OptGroupTHM;
            // A thermal tank's heading is the class name alone, without "Select series of".
            lblHeader->setText(*context_.tankClass);
        } else {
            shown = OptGroupHYD;
        }
        // Order matters: the heading may wrap and push the job ID down before the frame is placed
        // under the job ID.
        fitHeading();
        // Done before preselection, so a stored plain steel series is not checked in a conversion.
        if (context_.mode && *context_.mode == ctx::TaskMode::Convert) hidePlainSteel();
        if (shown) {
            // The frame sits 15 twips under the job ID line, aligned with the "Job ID:" label.
            shown->move(lblJobIDHeader->x(), lblJobID->y() + lblJobID->height() + platform::twipsToPixels(15));
            shown->show();
        }

        preselectStoredSeries(frame);
        setHelpContextId(SetHelpContext());
    });
}

// Whether the option is on the window (shown with its frame).
bool frmTankSeries::offered(const QString& name) const {
    // isVisibleTo the option's own frame ignores whether the frame itself is shown. Only an option
    // hidden on its own, as hidePlainSteel does, or a name with no option, counts as not offered.
    const QRadioButton* opt = options_.value(name);
    return opt && opt->isVisibleTo(opt->parentWidget());
}

// A conversion sizes a bladder tank: the plain steel series is not offered. Its group
// label goes with it and the options below move up, so the frame shows no gap.
void frmTankSeries::hidePlainSteel() {
    QRadioButton* plain = options_.value(kPlainSteelOption);
    // Does nothing when the option is missing or already hidden, so a second call changes nothing.
    if (!offered(kPlainSteelOption)) return;
    const SeriesOption* o = seriesOptionByName(kPlainSteelOption);
    QWidget* frame = plain->parentWidget();
    int top = plain->y();
    if (o && !o->group.isEmpty()) {
        for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // Only a label above the option with the option's group text is hidden. top then moves
            // up to that label, so the gap that closes covers both the label and the option.
            if (l->text() == o->group && l->y() < plain->y()) {
                l->hide();
                top = l->y();
            }
        }
    }
    plain->hide();
    const int bottom = plain->y() + plain->height();
    int below = -1;  // the top of the first control under the plain steel option
    // Finds the nearest direct child that starts at or below the hidden option's bottom edge.
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() >= bottom && (below < 0 || w->y() < below)) below = w->y();
    // When nothing lies below the option, nothing moves and the frame keeps its height.
    if (below < 0) return;
    // For example, with the label at 16, the option at 32 and 16 tall, and the next control at 48,
    // the shift is 48 - 16 = 32. Everything from 48 down rises by 32 and the frame shrinks by 32.
    const int shift = below - top;
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() >= bottom) w->move(w->x(), w->y() - shift);
    frame->resize(frame->width(), frame->height() - shift);
}

void frmTankSeries::preselectStoredSeries(std::optional<SeriesFrame> shown) {
    // Without a tank ID there is no stored series to look up.
    if (!context_.tankId) return;
    const QString stored = storedSeriesCode(*context_.tankId);
    // The stored code is mapped to an option of the shown frame. It is applied only when that
    // option is offered, and option_Click then copies its code into txtTankType.
    if (const auto name = preselectedSeriesOption(stored, shown); name && offered(*name)) {
        options_.value(*name)->setChecked(true);
        option_Click(*name);
    }
}

void frmTankSeries::option_Click(const QString& name) {
    ignoreErrors([&] {
        const SeriesOption* o = seriesOptionByName(name);
        if (!o) return;
        if (!offered(name)) return;  // the plain steel series of a conversion
        // Checks the button when the call comes from code, such as preselection, rather than from
        // a click.
        if (QRadioButton* opt = options_.value(name); !opt->isChecked()) opt->setChecked(true);
        // The hidden box holds the series code that cmdNext_Click sizes with.
        txtTankType->setText(o->code);
        focusNext();
    });
}

void frmTankSeries::option_DblClick(const QString& name) {
    // The queued call from eventFilter may arrive after the window has unloaded.
    if (!isLoaded()) return;
    const SeriesOption* o = seriesOptionByName(name);
    if (!o || !offered(name)) return;
    option_Click(name);
    // What a double-click does after the choice comes from the option's rule.
    switch (o->doubleClick) {
    case SeriesDoubleClick::ChooseAndNext:
        cmdNext_Click();
        break;
    case SeriesDoubleClick::ChooseAndFocusNext:
        focusNext();
        break;
    case SeriesDoubleClick::ChooseOnly:
        break;
    }
}

bool frmTankSeries::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only buttons registered in options_ are handled here. Returning true swallows the
        // double-click.
        if (auto* opt = qobject_cast<QRadioButton*>(watched); opt && options_.value(opt->objectName()) == opt) {
            const QString name = opt->objectName();
            // After Qt has finished with the click, since Next may unload the window.
            QMetaObject::invokeMethod(this, [this, name] { option_DblClick(name); }, Qt::QueuedConnection);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmTankSeries::cmdNext_Click() {
    platform::BusyCursor busy;
    const QString series = txtTankType->text();
    // An empty code means no series option has been chosen yet.
    if (series.isEmpty()) {
        message(QStringLiteral("Please enter a valid value!"), platform::MsgIcon::Exclamation);
        return;
    }
    if (!context_.tankId) {
        message(QStringLiteral("Error loading data!") + QStringLiteral("\n\r") + QStringLiteral("Please try again!"),
                platform::MsgIcon::Critical);
        return;
    }
    const QString tankId = *context_.tankId;
    // The label is set before saving, because saveRequiredVolumes takes the tank ID from
    // lblTankID.
    lblTankID->setText(tankId);

    bool stored = false;
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [&] {
        const std::optional<SizingInputs> in = loadSizingInputs(tankId);
        if (!in) {
            message(missingTankMessage(tankId), platform::MsgIcon::Exclamation);
            return;
        }
        // A conversion takes precedence. Otherwise the hydropneumatic case is chosen when
        // OptGroupHYD is shown, which onLoad does only for that class.
        SizingCase sizingCase = SizingCase::Expansion;
        if (context_.mode && *context_.mode == ctx::TaskMode::Convert)
            sizingCase = SizingCase::Conversion;
        else if (!OptGroupHYD->isHidden()) sizingCase = SizingCase::Hydropneumatic;

        // The catalog's net expansion lookup is passed in as a function for the volume computation
        // to use.
        const SizingResult r = computeRequiredVolumes(*in, series, sizingCase, catalogWaterNetExpansion);
        if (r.status != SizingStatus::Ok) {
            message(sizingMessage(r.status, *in), platform::MsgIcon::Exclamation);
            return;
        }
        // A row deleted meanwhile is not recreated; the selection then finds nothing to size.
        saveRequiredVolumes(lblTankID->text(), series, r);
        stored = true;
    });
    // stored stays false after any trapped error, a missing tank or a sizing status other than Ok,
    // and the window then stays open.
    if (!stored) return;
    TankStored(tankId, this);
    // The selection searches for this window's tank, whatever task was started since it opened.
    if (!context_.restore()) return;

    // Set to "1" before Unload, so onUnload does not cancel the job input.
    setTag(QStringLiteral("1"));
    trapErrors(kWindow + QStringLiteral(".cmdNext_Click"), [] {
        if (platform::Form* next = platform::Forms::byName(QStringLiteral("frmtankselection"))) ShowForTask(*next);
    });
    // Unloads whether or not the tank selection window could be shown.
    Unload();
}

void frmTankSeries::cmdPrevious_Click() {
    platform::BusyCursor busy;
    // Set before asking, so that any unload triggered while the previous window is offered does
    // not cancel the job. If the user refuses, the Tag goes back to "0" and this window stays the
    // input window.
    setTag(QStringLiteral("1"));
    const bool conversion = context_.mode && *context_.mode == ctx::TaskMode::Convert;
    // An input window kept for another job or tank (No to its question) keeps this one.
    platform::Form* previous = conversion ? platform::Forms::byName(QStringLiteral("frmConvertSteel"))
                                          : &platform::Forms::get<frmJobConditions>();
    // A missing job or tank ID is passed as an empty string.
    if (previous && AskOpenWindow(*previous, context_.jobId.value_or(QString()), context_.tankId.value_or(QString())) ==
                        OpenWindowAnswer::Refused) {
        setTag(QStringLiteral("0"));
        return;
    }
    // This window unloads first. The previous input window is shown only after the context has
    // been restored.
    Unload();
    ignoreErrors([&] {
        if (!context_.restore()) return;
        if (conversion) {
            if (platform::Form* f = platform::Forms::byName(QStringLiteral("frmConvertSteel"))) ShowForTask(*f);
        } else {
            ShowForTask(platform::Forms::get<frmJobConditions>());
        }
    });
}

bool frmTankSeries::closingRemovesJob() const {
    return CancelRemovesJob(inputJob());
}

void frmTankSeries::cmdCancel_Click() {
    platform::BusyCursor busy;
    // The Tag is set before anything else, so the Unload below does not run the cancel a second
    // time through onUnload.
    ignoreErrors([&] { setTag(QStringLiteral("1")); });
    // Uses the job ID shown on the window, which onLoad filled from the context.
    ignoreErrors([&] { CancelJobInputOf(lblJobID->text(), *this); });
    Unload();
}

void frmTankSeries::focusNext() {
    // Not while loading: focusing into a frame that is not shown yet collapses it.
    if (isLoaded() && isVisible()) cmdNext->setFocus();
}

void frmTankSeries::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    // Next has the first tab stop, so it has the focus when the window opens.
    if (!body()->isAncestorOf(QApplication::focusWidget())) cmdNext->setFocus();
}

void frmTankSeries::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    // Any Tag other than "0" means Next, Previous or Cancel has already handled the close.
    if (Tag() != QLatin1String("0")) return;
    ignoreErrors([&] {
        cmdCancel_Click();
        SetStatusBarText();
    });
}
