/*
 * Implements the one demonstration window for the run. ShowDemo gets the single frmDemo from the
 * form registry. The first time, it sets StartingAddress and shows the window, and onLoad
 * navigates there. Once the window is loaded, a call navigates only when the address differs from
 * the last one. The window holds a page view that fills it and a hidden editable address box that
 * records the addresses shown.
 */
#include "shell/ui/frmdemo.h"

#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/pageview.h"
#include "shell/ui/windowservices.h"
#include "shell/webpages.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>

namespace {
const platform::FormRegistrar<frmDemo> registered("frmDemo");
using K = platform::ControlKind;
namespace S = platform::style;

QWidget* newPageView(QWidget* parent) {
    return makePageView(parent);
}

// Registered during static initialisation; the bool only forces the call.
const bool connected = shell::setCommand(QStringLiteral("ShowDemo"), [](const QString& address) { ShowDemo(address); });
}  // namespace

void ShowDemo(const QString& startAddress) {
    frmDemo& demo = platform::Forms::get<frmDemo>();
    if (demo.isLoaded()) {
        // Open already: another tour page is shown at once, the same one is left as it is.
        if (startAddress != demo.StartingAddress) {
            demo.StartingAddress = startAddress;
            demo.navigate(startAddress);
        }
        demo.Show();
        return;
    }
    // Set before Show because onLoad reads it to choose the first page.
    demo.StartingAddress = startAddress;
    demo.Show();
}

frmDemo::frmDemo() : Form(QStringLiteral("frmDemo")) {}

void frmDemo::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmDemo", {}, "Brontavik Demo"},
        {K::Custom, "brwWebBrowser", {}, {}, {}, {0, 0, 9000, 6000}, 0, {.make = newPageView}},
        {K::ComboBox, "cboAddress", &cboAddress, {}, {}, {0, 0, 3000, 315}, -1, {.style = S::Hidden | S::Editable}},
    };
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);
    brwWebBrowser = qobject_cast<PageView*>(built.object(QStringLiteral("brwWebBrowser")));
}

void frmDemo::onLoad() {
    ignoreErrors([&] {
        // Above the main window and out of the task bar, as a window that belongs to it.
        if (BrontavikMain* m = BrontavikMain::instance(); m && parentWidget() != m) setParent(m, Qt::Window);
        setWindowIcon(QApplication::windowIcon());
        showMaximisedOnScreen(*this);
        onResize();
    });
    ignoreErrors([&] {
        if (StartingAddress.isEmpty()) return;
        cboAddress->setEditText(StartingAddress);
        cboAddress->addItem(StartingAddress);
        brwWebBrowser->navigate(web::addressToUrl(StartingAddress));
    });
}

// Does nothing before the window is loaded; in that case onLoad navigates using StartingAddress
// instead.
void frmDemo::navigate(const QString& address) {
    ignoreErrors([&] {
        if (!isLoaded()) return;
        cboAddress->setEditText(address);
        // A new address is inserted at the front, and one already in the list is not added again.
        if (cboAddress->findText(address) < 0) cboAddress->insertItem(0, address);
        brwWebBrowser->navigate(web::addressToUrl(address));
    });
}

void frmDemo::onResize() {
    ignoreErrors([&] {
        if (!body() || !brwWebBrowser) return;
        const double innerWidth = platform::pixelsToTwips(width());
        const double innerHeight = platform::pixelsToTwips(height());
        // The page is 100 twips smaller than the window each way, and never negative: a window 60
        // twips wide gives a page 0 wide.
        platform::placeTwips(brwWebBrowser, 0, 0, std::max(0.0, innerWidth - 100), std::max(0.0, innerHeight - 100));
    });
}
