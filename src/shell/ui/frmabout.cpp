/*
 * Builds the about box from aboutTexts and wires its three buttons. OK closes the box; System Info
 * starts the system-information program or says that none is available; Register opens the
 * registration page. Each load step and each click runs inside its own ignoreErrors call, one call
 * per step. The title and version labels are filled at load time, and the other texts when the
 * controls are built.
 */
#include "shell/ui/frmabout.h"

#include "platform/cursor.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/aboutrules.h"
#include "shell/errorguard.h"
#include "shell/sysinfo.h"
#include "shell/ui/appidentity.h"
#include "shell/ui/frmbrowser.h"
#include "shell/ui/windowservices.h"
#include "shell/version.h"

#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
const platform::FormRegistrar<frmAbout> registered("frmAbout");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout")) {}

void frmAbout::createControls() {
    const AboutTexts texts = aboutTexts();
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmAbout", {}, texts.caption, {}, {}, -1, {.help = 100}},
        {K::Image, "Image1", &Image1, {}, {}, {240, 240, 1080, 1080}},
        {K::Label, "lblTitle", &lblTitle, {}, {}, {1560, 240, 4095, 720}, -1,
         {.font = {12, true}, .style = S::WordWrap}},
        {K::Label, "lblVersion", &lblVersion, {}, {}, {1560, 1020, 4095, 255}},
        {K::Label, "lblDescription", {}, texts.description, {}, {1560, 1350, 4095, 720}, -1, {.style = S::WordWrap}},
        {K::Label, "Label1", {}, texts.makerAddress, {}, {240, 2160, 3735, 720}, -1, {.style = S::WordWrap}},
        {K::Label, "Label4", {}, texts.developer, {}, {240, 2940, 3735, 255}, -1, {.style = S::WordWrap}},
        {K::Image, "Image2", &Image2, {}, {}, {240, 3360, 480, 480}},
        {K::Button, "cmdOK", &cmdOK, "&OK", {}, {4200, 2160, 1455, 375}, 0},
        {K::Button, "cmdSysInfo", &cmdSysInfo, "&System Info...", {}, {4200, 2640, 1455, 375}, 1},
        {K::Button, "cmdRegister", &cmdRegister, "&Register", {}, {4200, 3120, 1455, 375}, 2},
    };
    // clang-format on
    platform::buildControls(*this, table);
    // The product picture is drawn from its SVG at the label's size and centred, not stretched.
    const QIcon product(QDir(platform::programFolder()).filePath(QStringLiteral("Drawings/VertTank.svg")));
    Image1->setPixmap(product.pixmap(Image1->size()));
    Image1->setScaledContents(false);
    Image1->setAlignment(Qt::AlignCenter);
    // Image2 shows the program's own icon at the image's size.
    Image2->setPixmap(programIcon().pixmap(Image2->size()));
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    // Focus given to the window passes on to OK.
    setFocusProxy(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    connect(cmdRegister, &QPushButton::clicked, this, [this] { cmdRegister_Click(); });
}

void frmAbout::onLoad() {
    // Separate ignoreErrors calls keep the steps apart: sizing, centring, window state, texts and
    // frame are each wrapped alone.
    ignoreErrors([&] { setTwipsSize(5955, 4680); });
    ignoreErrors([&] { CenterInMainWindow(*this); });
    ignoreErrors([&] { setWindowStateVb(Qt::WindowNoState); });
    ignoreErrors([&] {
        // aboutTexts is read again here for the title and version, which the control table leaves
        // empty.
        const AboutTexts texts = aboutTexts();
        lblVersion->setText(texts.version);
        lblTitle->setText(texts.title);
    });
    ignoreErrors([&] { setFixedDialogFrame(*this); });
    platform::setDefaultCursor();
}

void frmAbout::onActivate() {
    // Each activation puts the window back to its normal state.
    ignoreErrors([&] { setWindowStateVb(Qt::WindowNoState); });
}

void frmAbout::cmdOK_Click() {
    ignoreErrors([&] { Unload(); });
}

void frmAbout::cmdSysInfo_Click() {
    ignoreErrors([&] { StartSysInfo(); });
}

void frmAbout::cmdRegister_Click() {
    ignoreErrors([] { LaunchInternetExplorer(QStringLiteral("Register")); });
}

void frmAbout::StartSysInfo() {
    // When a program starts, the click is done; when none is found or the start fails, the user is
    // told in a box titled with ApplicationTitle.
    if (startSystemInfoProgram()) return;
    platform::Prompter::instance().msgBox(sysInfoUnavailableText(), platform::MsgButtons::OK, platform::MsgIcon::None,
                                          ApplicationTitle());
}
