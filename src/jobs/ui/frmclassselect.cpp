/*
 * Window that chooses the application of a new tank. Each of its five picture buttons writes its
 * application name into the registry TankClass and opens the input window for that application.
 * Cancel removes a header made by a new-job task that still has no tank. The Tag string tells
 * onUnload whether a button already handled the close: "1" means it did, and any other close runs
 * Cancel's path. onLoad must run before a choice, because chooseApplication restores the task
 * context it read.
 */
#include "jobs/ui/frmclassselect.h"

#include "jobs/tanknumbering.h"
#include "jobs/ui/canceljobinput.h"
#include "platform/cursor.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <vector>

namespace {
// Registers the form under "frmClassSelect", the window name that addNewWindow returns.
const platform::FormRegistrar<frmClassSelect> registered("frmClassSelect");
using K = platform::ControlKind;
namespace S = platform::style;

// A small pictogram per application: a tank outline with the application's mark.
QIcon pictogram(const QString& kind) {
    // The pictograms are drawn on a 96 by 96 transparent pixmap and scaled to each button's icon
    // size.
    QPixmap pm(96, 96);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 90), 3));
    // Cancel gets a red cross and returns before any tank shape is drawn.
    if (kind == QLatin1String("Cancel")) {
        p.setPen(QPen(QColor(170, 30, 30), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(24, 24, 72, 72);
        p.drawLine(72, 24, 24, 72);
        return QIcon(pm);
    }
    if (kind == QLatin1String("GMP")) {
        p.setBrush(QColor(210, 225, 240));
        p.drawRect(14, 30, 50, 56);
        p.drawEllipse(QRectF(66, 56, 22, 22));
        p.drawLine(64, 67, 66, 67);
    } else if (kind == QLatin1String("ZQT")) {
        p.setBrush(QColor(210, 225, 240));
        p.drawRoundedRect(QRectF(30, 8, 36, 62), 16, 16);
        p.drawLine(48, 70, 48, 88);
        p.drawLine(10, 88, 86, 88);
    } else {
        // EXP is blue and THM red; any other code that reaches this branch (HYD among the choices)
        // gets the green fill.
        const QColor fill = kind == QLatin1String("EXP")   ? QColor(200, 220, 245)
                            : kind == QLatin1String("THM") ? QColor(245, 210, 200)
                                                           : QColor(205, 235, 215);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(24, 6, 48, 76), 20, 20);
        p.drawLine(36, 82, 30, 92);
        p.drawLine(60, 82, 66, 92);
        p.setPen(QPen(QColor(40, 60, 90), 2, Qt::DashLine));
        p.drawLine(26, 44, 70, 44);
    }
    return QIcon(pm);
}
}  // namespace

frmClassSelect::frmClassSelect() : Form(QStringLiteral("frmClassSelect")) {}

void frmClassSelect::createControls() {
    struct Choice {
        QToolButton** button;
        const char* name;
        const char* code;
        const char* labelName;
        QString application;
        const char* tip;
        int help;
    };
    // Each application's label text is its registry application name, the same value that
    // chooseApplication writes into TankClass.
    const Choice choices[] = {
        {&cmdEXP, "cmdEXP", "EXP", "cmdEXPLabel", AppNameExpansion(), "HVAC Heating & Cooling Expansion Tanks", 101},
        {&cmdTHM, "cmdTHM", "THM", "cmdTHMLabel", AppNameThermal(), "Potable Hot Water Expansion Tanks", 102},
        {&cmdHYD, "cmdHYD", "HYD", "cmdHYDLabel", AppNameHydro(), "Potable Water Pressure Tanks", 103},
        {&cmdZQT, "cmdZQT", "ZQT", "cmdZQTLabel", AppNameShock(),
         "Water Hammer Shock & Pump Start-up/Shut-Down Surge Protection Tanks", 104},
        {&cmdGMP, "cmdGMP", "GMP", "Label1", AppNameGlycol(), "Glycol Make-up Packages", 105},
    };
    // Coordinates are in twips. Each picture button sits 780 twips below the previous one,
    // starting at 660, so the fifth starts at 3780; its label sits 150 lower, beside the picture.
    const platform::ControlFont big{14.25};
    // clang-format off
    std::vector<platform::Control> table = {
        {K::Form, "frmClassSelect", {}, "Select Application...", {}, {}, -1, {.help = 1}},
        {K::Label, "Label2", &Label2, "Job ID:", {}, {240, 120, 1200, 390}, -1, {.font = big}},
        {K::Label, "lblJobID", &lblJobID, {}, {}, {1440, 120, 4080, 390}, -1, {.font = big}},
    };
    // One picture and its label per application, a row of 780 twips each.
    double top = 660;
    for (const Choice& c : choices) {
        table.push_back({K::PictureButton, c.name, c.button, {}, c.tip, {240, top, 780, 690}, -1,
                         {.help = c.help, .icon = pictogram(QString::fromLatin1(c.code)), .iconSize = 40}});
        table.push_back({K::Label, c.labelName, {}, c.application, c.tip, {1200, top + 150, 4320, 390}, -1,
                         {.font = big}});
        top += 780;
    }
    table.push_back({K::PictureButton, "cmdCancel", &cmdCancel, {}, "Cancel", {4920, 4200, 600, 540}, -1,
                     {.style = S::NoValidation, .help = 1, .icon = pictogram(QStringLiteral("Cancel")),
                      .iconSize = 28}});
    // clang-format on
    platform::buildControls(*this, table);

    // The window chosen here follows the same application mapping as routeForTank, except that no
    // conversion-job case is made: shock opens frmJobConditionsZQT, glycol opens frmGMPSelect, and
    // the rest open frmJobConditions.
    for (const Choice& c : choices) {
        const QString app = c.application;
        const QString window = app == AppNameShock()    ? QStringLiteral("frmJobConditionsZQT")
                               : app == AppNameGlycol() ? QStringLiteral("frmGMPSelect")
                                                        : QStringLiteral("frmJobConditions");
        connect(*c.button, &QToolButton::clicked, this, [this, app, window] { chooseApplication(app, window); });
    }
    connect(cmdCancel, &QToolButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmClassSelect::onLoad() {
    trapErrors(QStringLiteral("frmClassSelect.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(5760, 5160);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("Select application"));
        // Tag "0" means no choice or Cancel has closed the window yet.
        setTag(QStringLiteral("0"));
        // The application is what this window chooses: its task is the rest.
        context_ = TaskContext::read();
        // The tank class is dropped so that restoring the context later does not bring back an
        // application left by an earlier task.
        context_.tankClass.reset();
        lblJobID->setText(context_.jobId.value_or(QString()));
    });
}

// Tells whether closing now would delete the job's header, by asking CancelRemovesJob about this
// window's input job.
bool frmClassSelect::closingRemovesJob() const {
    return CancelRemovesJob(inputJob());
}

void frmClassSelect::onActivate() { setWindowStateVb(Qt::WindowNoState); }
void frmClassSelect::onResize() { FormResize(cmdCancel, nullptr, QStringLiteral("BottomRight")); }

void frmClassSelect::chooseApplication(const QString& applicationName, const QString& window) {
    ignoreErrors([&] {
        platform::setBusyCursor();
        // Set before the input window is shown, so that a close of this window during the switch
        // is not taken as a Cancel.
        setTag(QStringLiteral("1"));
        // The task context is written back first and TankClass after it; if either write fails,
        // Tag returns to "0" and the window stays open.
        if (!context_.restore() || !ctx::TankClass.write(applicationName)) {
            setTag(QStringLiteral("0"));  // the choice did not take: the window stays
            platform::setDefaultCursor();
            return;
        }
        // An input window still open for another tank may keep itself (Cancel to its
        // "Save?"): then nothing was chosen and this window stays with its job.
        auto* f = platform::Forms::byName(window);
        // When the named window is not found, this window still unloads.
        if (f && !ShowForTask(*f)) {
            setTag(QStringLiteral("0"));
            platform::setDefaultCursor();
            return;
        }
        Unload();
        platform::setDefaultCursor();
    });
    // Also resets the cursor when an error swallowed by ignoreErrors skipped the resets inside.
    platform::setDefaultCursor();
}

void frmClassSelect::cmdCancel_Click() {
    ignoreErrors([&] {
        setTag(QStringLiteral("1"));
        // The job ID shown in the label is the job that gets cancelled.
        CancelJobInputOf(lblJobID->text(), *this);
        Unload();
    });
}

void frmClassSelect::onUnload(bool&) {
    ignoreErrors([&] {
        // Any Tag other than 1 means the window is closing by some other means than a choice or
        // Cancel, so the Cancel path runs and the status bar text is reset.
        if (Tag().toDouble() != 1) {
            cmdCancel_Click();
            SetStatusBarText();
        }
    });
}
