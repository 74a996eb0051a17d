#include "selection/ui/frmresultspecs.h"

#include "platform/cursor.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "selection/specsrules.h"
#include "selection/specstore.h"
#include "shell/errorguard.h"
#include "shell/filekeys.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace {
const platform::FormRegistrar<frmResultSpecs> registered("frmResultSpecs");
using K = platform::ControlKind;
namespace S = platform::style;
}  // namespace

frmResultSpecs::frmResultSpecs() : Form(QStringLiteral("frmResultSpecs")) {}

void frmResultSpecs::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmResultSpecs", {}, "Specifications...", {}, {}, -1, {.help = 304}},
        {K::MultiLineBox, "txtSpecBox", &txtSpecBox, {}, {}, {120, 120, 6375, 3975}, 1,
         {.style = S::VScrollBar, .help = 304}},
        {K::PictureButton, "cmdCopy", &cmdCopy, "&Copy", {}, {2280, 4200, 1935, 735}, 0,
         {.help = 304, .icon = QIcon(QStringLiteral(":/selection/icons/copy.svg")), .iconSize = 24}},
    };
    // clang-format on
    platform::buildControls(*this, table);
    cmdCopy->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(cmdCopy, &QToolButton::clicked, this, [this] { cmdCopy_Click(); });
}

void frmResultSpecs::onLoad() {
    platform::BusyCursor busy;
    shownTank_.reset();
    copy_.resetCopied();
    trapErrors(QStringLiteral("frmResultSpecs.Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(6825, 5580);
        CenterInMainWindow(*this);
        setStatusPanelText(QStringLiteral("Copy & paste specifications to another application"));
        // The clipboard keeps what the user put there.
        fillFor(ctx::TankID.read());
    });
}

namespace {
// The stored tank a registry TankID names: none when it is missing or empty (a new tank or
// package not saved yet), or names no row ("Add New..." of the tank choice stands there
// until the new tank is saved; a tank deleted since).
std::optional<QString> storedTankNamed(const std::optional<QString>& tankId) {
    if (!tankId || tankId->isEmpty() || !selection::readTankSpecSource(*tankId).tank) return std::nullopt;
    return tankId;
}
}  // namespace

void frmResultSpecs::fillFor(const std::optional<QString>& tankId) {
    shownTank_ = storedTankNamed(tankId);
    shownModel_.clear();
    copy_.resetCopied();
    copy_.clear(txtSpecBox);
    // Asked for a tank not saved yet, the box says so instead of staying blank.
    txtSpecBox->setPlaceholderText(
        shownTank_ ? QString() : QStringLiteral("There is no specification to show: the tank has not been saved yet."));
    if (!shownTank_) return;
    const selection::TankSpecSource source = selection::readTankSpecSource(*shownTank_);
    shownModel_ = selection::modelOf(source);
    copy_.show(txtSpecBox, selection::tankSpecificationText(source));
}

bool frmResultSpecs::showsTextOfNow(const selection::TankSpecSource& source) const {
    // The text of a model the tank no longer has is never shown, edited or not; the user's
    // edits of the text of the model it still has stay; otherwise the text is the one its
    // values (the quantity too) give now.
    return selection::modelOf(source) == shownModel_ &&
           (copy_.edited(txtSpecBox) || selection::tankSpecificationText(source) == copy_.filledText());
}

void frmResultSpecs::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    ignoreErrors([&] {
        if (shownTank_ && !showsTextOfNow(selection::readTankSpecSource(*shownTank_))) fillFor(shownTank_);
    });
}

bool frmResultSpecs::keepsForTaskOfNow() const {
    // Whatever it shows, the tank of the window asking decides (reopenForTaskOfNow).
    return false;
}

bool frmResultSpecs::reopenForTaskOfNow(platform::Form&) {
    // In front first: the status text written next is this window's own, not that of the
    // window that asked for it.
    Show();
    if (!isLoaded()) return false;
    platform::BusyCursor busy;
    trapErrors(QStringLiteral("frmResultSpecs.Load"), [&] {
        setStatusPanelText(QStringLiteral("Copy & paste specifications to another application"));
        const std::optional<QString> tankId = storedTankNamed(ctx::TankID.read());
        // The same tank: the text stays while it is the one of now (or the user's edits of it);
        // asked again for none, what the box holds stays too.
        if (!tankId && !shownTank_) return;
        if (tankId && shownTank_ && sameKey(*tankId, *shownTank_) &&
            showsTextOfNow(selection::readTankSpecSource(*tankId)))
            return;
        // The user's edits of another tank's text go only when the user says so; No keeps
        // the window and its text as they are.
        if (!mayDropEditsFor(tankId)) return;
        fillFor(tankId);
    });
    return isLoaded();
}

bool frmResultSpecs::mayDropEditsFor(const std::optional<QString>& tankId) {
    if (!shownTank_ || !copy_.edited(txtSpecBox) || (tankId && sameKey(*tankId, *shownTank_))) return true;
    // No is the default answer: Enter drops nothing.
    platform::setDefaultCursor();
    const auto answer = platform::Prompter::instance().msgBoxDefault(
        selection::discardSpecEditsQuestion(*shownTank_), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
        QStringLiteral("Discard?"), platform::MsgResult::No);
    if (answer != platform::MsgResult::Yes) return false;
    platform::setBusyCursor();
    return true;
}

void frmResultSpecs::cmdCopy_Click() {
    ignoreErrors([&] { copy_.copy(txtSpecBox); });
}

void frmResultSpecs::onUnload(bool&) {
    ignoreErrors([&] { copy_.askOnClose(); });
}
