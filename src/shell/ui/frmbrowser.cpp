/*
 * Implements the program's own browser window. LaunchInternetExplorer turns a page key into an
 * address and offers it to the desktop's browser. When that fails it opens a new frmBrowser, sets
 * StartingAddress before Show, and lets the window delete itself when closed. createControls
 * builds the address strip, the page view and the timer from a control table plus a hand-built
 * toolbar, and connects them to the handlers. Every navigation starts the timer, which keeps a
 * working caption until the page view is no longer busy. Each completed navigation rebuilds the
 * address list, with bRewritingList set so that the rebuild cannot start another navigation.
 */
#include "shell/ui/frmbrowser.h"

#include "platform/desktop.h"
#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/pageview.h"
#include "shell/ui/windowservices.h"
#include "shell/webpages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
// Registers the class with the platform's form registry under this name.
const platform::FormRegistrar<frmBrowser> registered("frmBrowser");
using K = platform::ControlKind;
namespace S = platform::style;

// The address strip below the toolbar: the label, and the box under it.
constexpr double kStripHeight = 690;
// Label and box sit inside the strip in the control table's units: the box starts at 60 + 240 + 15
// = 315 and is 315 high, so it ends at 630, inside the strip's 690.
constexpr double kLabelTop = 60;
constexpr double kLabelHeight = 240;

// Adapter for the control table's make hook, which builds the page view as a custom control.
QWidget* newPageView(QWidget* parent) {
    return makePageView(parent);
}

// Registration runs during static initialisation. The bool exists only to force the call, and the
// key given to the command goes straight through to LaunchInternetExplorer.
const bool connected = shell::setCommand(QStringLiteral("LaunchInternetExplorer"),
                                         [](const QString& key) { LaunchInternetExplorer(key); });
}  // namespace

// Errors anywhere in the lookup or the fallback window are trapped under the command's name, so
// callers never see them.
void LaunchInternetExplorer(const QString& pageKey) {
    trapErrors(QStringLiteral("LaunchInternetExplorer"), [&] {
        const QUrl address = web::webPageAddress(pageKey);
        // The desktop's browser took the address, so no window of our own is made.
        if (platform::openInSystemBrowser(address)) return;
        // No browser answered: one more window of our own for every call.
        auto* browser = new frmBrowser();
        // Marks the window so that onUnload schedules its deletion; registry-made windows are not
        // deleted this way.
        browser->ownInstance_ = true;
        // Kept as text because onLoad puts it in the address box and converts it back through
        // addressToUrl.
        browser->StartingAddress = address.toString();
        browser->Show();
    });
}

frmBrowser::frmBrowser() : Form(QStringLiteral("frmBrowser")) {}

// The Frame row is the parent of the label and the box (their .frame names it). The page view
// comes from newPageView, not from a pointer slot.
void frmBrowser::createControls() {
    // The strip and the page are placed by Resize.
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmBrowser", {}, {}, {}, {}, -1, {.font = {8.25}}},
        {K::Frame, "picAddress", &picAddress, {}, {}, {0, 0, 9000, kStripHeight}},
        {K::Label, "lblAddress", &lblAddress, "&Address:", {}, {50, kLabelTop, 3075, kLabelHeight}, -1,
         {.frame = "picAddress"}},
        {K::ComboBox, "cboAddress", &cboAddress, {}, {}, {50, kLabelTop + kLabelHeight + 15, 8900, 315}, 0,
         {.frame = "picAddress", .style = S::Editable}},
        {K::Custom, "brwWebBrowser", {}, {}, {}, {50, kStripHeight + 50, 8900, 5000}, 1, {.make = newPageView}},
        {K::Timer, "timTimer", &timTimer},
    };
    // clang-format on
    tbToolBar = new QToolBar(body());
    // The object name lets the toolbar be found by name, as with the table-built controls.
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(20, 20));
    const struct {
        const char* key;
        QStyle::StandardPixmap icon;
    } buttons[] = {{"Back", QStyle::SP_ArrowBack},   {"Forward", QStyle::SP_ArrowForward},
                   {"Stop", QStyle::SP_BrowserStop}, {"Refresh", QStyle::SP_BrowserReload},
                   {"Home", QStyle::SP_DirHomeIcon}, {"Search", QStyle::SP_FileDialogContentsView}};
    // Each action's object name is its key. actionTriggered hands that name to
    // tbToolBar_ButtonClick, which chooses what to do by comparing strings, so a key here must
    // match the one tested there.
    for (const auto& b : buttons) {
        QAction* a = tbToolBar->addAction(QApplication::style()->standardIcon(b.icon), QLatin1String(b.key));
        a->setObjectName(QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.key));
    }
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolBar_ButtonClick(a->objectName()); });

    // The toolbar already exists on body() by this point; onResize checks both body() and
    // tbToolBar before it lays anything out.
    const platform::Controls built = platform::buildControls(*this, table);
    // The page view has no pointer slot in the table, so it is fetched from the build result by
    // name. The cast gives null if the factory made some other kind of object.
    brwWebBrowser = qobject_cast<PageView*>(built.object(QStringLiteral("brwWebBrowser")));
    // A flat group box with no border, margin or padding makes the strip look like plain
    // background under the toolbar.
    picAddress->setFlat(true);
    picAddress->setStyleSheet(QStringLiteral("QGroupBox#picAddress { border: 0; margin: 0; padding: 0; }"));
    // The "&Address:" mnemonic then moves the focus into the box.
    lblAddress->setBuddy(cboAddress);
    // The list is the program's: what is typed is not added by the box itself.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typed text is not filled in from earlier entries.
    cboAddress->setCompleter(nullptr);
    // The filter goes on both the box and its line edit, because in an editable box the key press
    // reaches the line edit; eventFilter accepts either one.
    cboAddress->installEventFilter(this);
    if (cboAddress->lineEdit()) cboAddress->lineEdit()->installEventFilter(this);
    // Polls every 5 ms. It is stopped here so that it runs only between the start of a navigation
    // and the moment the page is no longer busy.
    timTimer->setInterval(5);
    timTimer->stop();

    // activated covers a choice from the list; Return and Enter reach cboAddress_Click through
    // eventFilter.
    connect(cboAddress, &QComboBox::activated, this, [this] { cboAddress_Click(); });
    connect(timTimer, &QTimer::timeout, this, [this] { timTimer_Timer(); });
    connect(brwWebBrowser, &PageView::navigateComplete, this,
            [this](const QUrl& u) { brwWebBrowser_NavigateComplete2(u); });
    connect(brwWebBrowser, &PageView::downloadComplete, this, [this] { brwWebBrowser_DownloadComplete(); });
}

// Two separate error guards: a failure in sizing or showing does not stop the start page from
// loading, and the reverse holds too.
void frmBrowser::onLoad() {
    ignoreErrors([&] {
        setWindowIcon(QApplication::windowIcon());
        showMaximisedOnScreen(*this);
        tbToolBar->update();
        // Called directly so that the toolbar, strip and page are laid out for the maximised size
        // before the first page loads.
        onResize();
    });
    ignoreErrors([&] {
        // With no starting address the window shows an empty page and starts no navigation.
        if (StartingAddress.isEmpty()) return;
        cboAddress->setEditText(StartingAddress);
        cboAddress->addItem(StartingAddress);
        // The timer starts before navigate, so the caption shows the working text from its first
        // tick.
        timTimer->start();
        brwWebBrowser->navigate(web::addressToUrl(StartingAddress));
    });
}

// Positions are worked out in twips and converted by placeTwips. The toolbar gets the full pixel
// width at its preferred height, the strip goes just below it, and web::browserSizes gives the
// address box width and the page size for the rest.
void frmBrowser::onResize() {
    ignoreErrors([&] {
        // Resize events can arrive before createControls has made the controls; nothing is placed
        // until they exist.
        if (!body() || !tbToolBar) return;
        const double innerWidth = platform::pixelsToTwips(width());
        const double innerHeight = platform::pixelsToTwips(height());
        tbToolBar->setGeometry(0, 0, width(), tbToolBar->sizeHint().height());
        const double stripTop = platform::pixelsToTwips(tbToolBar->height());
        platform::placeTwips(picAddress, 0, stripTop, innerWidth, kStripHeight);
        const web::BrowserSizes sizes = web::browserSizes(innerWidth, innerHeight, stripTop, kStripHeight);
        cboAddress->resize(platform::twipsToPixels(sizes.addressWidth), cboAddress->height());
        // The page sits 50 twips in from the left, right under the strip.
        platform::placeTwips(brwWebBrowser, 50, stripTop + kStripHeight, sizes.pageWidth, sizes.pageHeight);
    });
}

// Stopping the timer keeps a tick from reaching a closing window. Only windows from
// LaunchInternetExplorer are scheduled for deletion; any others stay alive after closing.
void frmBrowser::onUnload(bool& cancel) {
    Q_UNUSED(cancel);
    if (timTimer) timTimer->stop();
    if (ownInstance_) deleteLater();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
    // The kind of event first: the box may be part way through its destruction (a focus
    // change as the window goes), when it can no longer be asked for its line edit.
    if (event->type() == QEvent::KeyPress && cboAddress &&
        (watched == cboAddress || watched == cboAddress->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboAddress_Click();
            return true;  // the box would otherwise report the same choice again
        }
    }
    return Form::eventFilter(watched, event);
}

// An address that does not give a valid URL is dropped silently: the timer is not started and the
// page does not change.
void frmBrowser::navigateTo(const QString& address) {
    const QUrl url = web::addressToUrl(address);
    if (!url.isValid()) return;
    timTimer->start();
    brwWebBrowser->navigate(url);
}

// The timer starts for every key, so even an unknown key gets one tick, which stops it again once
// the page is not busy. Stop stops the timer at once and puts the page name in the caption without
// waiting for a tick.
void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
    ignoreErrors([&] {
        timTimer->start();
        if (key == QLatin1String("Back"))
            brwWebBrowser->goBack();
        else if (key == QLatin1String("Forward"))
            brwWebBrowser->goForward();
        else if (key == QLatin1String("Refresh"))
            brwWebBrowser->reload();
        else if (key == QLatin1String("Home"))
            brwWebBrowser->navigate(web::browserHomePage());
        else if (key == QLatin1String("Search"))
            brwWebBrowser->navigate(web::browserSearchPage());
        else if (key == QLatin1String("Stop")) {
            timTimer->stop();
            brwWebBrowser->stop();
            setCaption(brwWebBrowser->pageName());
        }
    });
}

void frmBrowser::cboAddress_Click() {
    ignoreErrors([&] {
        // While NavigateComplete2 clears and refills the list, any call that comes in is dropped,
        // so the rebuild cannot start a navigation of its own.
        if (bRewritingList) return;
        // Uses the text now in the box, whether it was typed or chosen from the list.
        navigateTo(cboAddress->currentText());
    });
}

// Each tick either ends the wait, stopping the timer and putting the page name in the caption, or
// shows the working text again.
void frmBrowser::timTimer_Timer() {
    ignoreErrors([&] {
        if (!brwWebBrowser->busy()) {
            timTimer->stop();
            setCaption(brwWebBrowser->pageName());
        } else {
            setCaption(web::workingCaption());
        }
    });
}

void frmBrowser::brwWebBrowser_DownloadComplete() {
    ignoreErrors([&] { setCaption(brwWebBrowser->pageName()); });
}

// Rebuilds the box from web::addressListAfterNavigation, which gets the current items and the new
// address. The flag is set around the whole clear, fill and select, and index 0 puts the helper's
// first entry into the edit text.
void frmBrowser::brwWebBrowser_NavigateComplete2(const QUrl& location) {
    ignoreErrors([&] {
        setCaption(brwWebBrowser->pageName());
        const QString address = location.toString();
        bRewritingList = true;
        const QStringList list = web::addressListAfterNavigation(addressList(), address);
        cboAddress->clear();
        cboAddress->addItems(list);
        cboAddress->setCurrentIndex(0);
        bRewritingList = false;
    });
}

// The items in box order; the list is empty before createControls has made the box.
QStringList frmBrowser::addressList() const {
    QStringList list;
    if (!cboAddress) return list;
    for (int i = 0; i < cboAddress->count(); ++i) list << cboAddress->itemText(i);
    return list;
}
