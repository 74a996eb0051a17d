/*
 * Builds the error window and, when the library loads, fills the error reporter's hooks with it.
 * The reporter's showReport loads the window, tags it Splash for a start-up error, hands it the
 * report and shows it. A main window that exists but is hidden is shown first. The report kept in
 * report_ feeds both the selectable label and the clipboard copy made by Technical Support. With
 * the Splash tag, OK ends the program instead of only closing the window.
 */
#include "shell/ui/errorwindow.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/windowservices.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
const platform::FormRegistrar<frmError> kRegistered("frmError");
using K = platform::ControlKind;
namespace S = platform::style;

// Loading the ui library gives the error reporter its windows.
const bool kReporterWindows = [] {
    // The hooks are set once, during static initialisation, by this lambda; kReporterWindows
    // itself only holds its result.
    ErrorReporterWindows& w = errorReporterWindows();
    w.markStatusBar = [] { BrontavikMain::load().setStatusText(1, QStringLiteral("Error")); };
    w.showReport = [](const QString& report, bool atStartUp) {
        frmError& f = platform::Forms::get<frmError>();
        f.Load();
        if (atStartUp) f.setTag(QStringLiteral("Splash"));
        f.setReportText(report);
        // A main window that exists but is not yet visible is shown before the report, so the
        // report opens over it.
        if (BrontavikMain* m = BrontavikMain::instance(); m && !m->isVisible()) m->showMain();
        f.Show();
        // The tag is set again after Show, so the tag that cmdOK_Click tests is Splash once the
        // window is up.
        if (atStartUp) f.setTag(QStringLiteral("Splash"));
        // When the window did not load, the failure goes back to the reporter as a
        // std::runtime_error rather than passing silently.
        if (!f.isLoaded()) throw std::runtime_error("the error window did not open");
        f.setFocus();
    };
    w.endProgram = [] { platform::Forms::end(); };
    return true;
}();
}  // namespace

// ---- the error window ------------------------------------------------------------------

frmError::frmError() : Form(QStringLiteral("frmError")) {}

void frmError::createControls() {
    // The three buttons' left edges are set by Load, from the window's width.
    // clang-format off
    const platform::Control table[] = {
        {K::Label, "lblTechSupport", &lblTechSupport_, {}, {}, {120, 120, 6735, 3015}, -1,
         {.align = Qt::AlignLeft | Qt::AlignTop, .style = S::WordWrap | S::BoxBorder}},
        {K::Label, "Label1", {},
         "If you click on the Technical Support button, you can paste this error message on the website and send "
         "it to Tolmere Company.",
         {}, {120, 3240, 6735, 480}, -1, {.style = S::WordWrap}},
        {K::Button, "cmdOK", {}, "&OK", {}, {0, 3840, 1575, 375}},
        {K::Button, "cmdTechSupport", {}, "&Technical Support", {}, {0, 3840, 1935, 375}},
        {K::Button, "cmdDemo", {}, {}, "How do I paste to Technical Support?", {0, 3780, 495, 495}, -1,
         {.icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion), .iconSize = 24}},
    };
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);
    // The report reads as a page that can be selected and copied.
    lblTechSupport_->setAutoFillBackground(true);
    lblTechSupport_->setBackgroundRole(QPalette::Base);
    lblTechSupport_->setForegroundRole(QPalette::Text);
    // Plain text, so any markup-like characters in a report are shown as typed.
    lblTechSupport_->setTextFormat(Qt::PlainText);
    lblTechSupport_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // report_ may already hold text when the controls are built; later changes arrive through
    // setReportText.
    lblTechSupport_->setText(platform::displayText(report_));

    auto* cmdOK = built.get<QPushButton>(QStringLiteral("cmdOK"));
    // Focus given to the window passes on to OK.
    setFocusProxy(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(built.get<QPushButton>(QStringLiteral("cmdTechSupport")), &QPushButton::clicked, this,
            [this] { cmdTechSupport_Click(); });
    connect(built.get<QPushButton>(QStringLiteral("cmdDemo")), &QPushButton::clicked, this,
            [this] { cmdDemo_Click(); });
}

void frmError::onLoad() {
    platform::setDefaultCursor();
    setCaption(QStringLiteral("Error"));
    setTwipsSize(7050, 4965);
    setTwipsPosition(0, 0);
    // OK ends at half the width, Technical Support starts there, Demo sits at the right.
    const double width = twipsGeometry().width;
    auto* cmdOK = body()->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* cmdTech = body()->findChild<QPushButton*>(QStringLiteral("cmdTechSupport"));
    auto* cmdDemo = body()->findChild<QPushButton*>(QStringLiteral("cmdDemo"));
    cmdOK->move(platform::twipsToPixels(width / 2 - platform::pixelsToTwips(cmdOK->width())), cmdOK->y());
    cmdTech->move(platform::twipsToPixels(width / 2), cmdTech->y());
    cmdDemo->move(platform::twipsToPixels(width - platform::pixelsToTwips(cmdDemo->width()) - 150), cmdDemo->y());
    setFixedDialogFrame(*this);
}

void frmError::setReportText(const QString& text) {
    report_ = text;
    // Before the window is loaded only report_ changes; createControls puts it on the label when
    // the label is built.
    if (lblTechSupport_ && isLoaded()) lblTechSupport_->setText(platform::displayText(text));
}

void frmError::cmdOK_Click() {
    // With the Splash tag, OK ends the whole program through Forms::end; otherwise it only unloads
    // this window.
    if (Tag() == QLatin1String("Splash")) {
        platform::Forms::end();
        return;
    }
    Unload();
}

void frmError::cmdTechSupport_Click() {
    // The report goes to the clipboard with its CR LF kept, before the support page opens, so it
    // can be pasted there.
    platform::Prompter::instance().setClipboardText(report_);
    shell::runCommand(QStringLiteral("LaunchInternetExplorer"), QStringLiteral("TechSupport"));
}

void frmError::cmdDemo_Click() {
    // The demo page's path is built from the program folder.
    shell::runCommand(QStringLiteral("ShowDemo"), QDir(platform::programFolder()).filePath(QStringLiteral("Demo/ErrorDemo.htm")));
}
