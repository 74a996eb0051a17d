// The doors to the web: which page a key opens, the desktop's browser and the program's
// own browser window when none takes the page (its address list, busy caption and
// toolbar), the demonstration window, the about box and the system-information program.
#include "support/fixture.h"
#include "support/stubpageview.h"
#include "support/testmain.h"

#include "platform/desktop.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/aboutrules.h"
#include "shell/commands.h"
#include "shell/ownpages.h"
#include "shell/registrycontext.h"
#include "shell/sysinfo.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/frmabout.h"
#include "shell/ui/frmbrowser.h"
#include "shell/ui/frmdemo.h"
#include "shell/ui/mainwindow.h"
#include "shell/version.h"
#include "shell/webpages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

using platform::Forms;

namespace {

const QString kSite = QStringLiteral("https://www.example.com/");

// The browser windows LaunchInternetExplorer opened, oldest first.
QList<frmBrowser*> browserWindows() {
    // Filters Forms::loadedForms() by a successful qobject_cast, so other loaded forms (the about
    // box, the demo) are skipped and the order is whatever loadedForms yields.
    QList<frmBrowser*> out;
    for (platform::Form* f : Forms::loadedForms())
        if (auto* b = qobject_cast<frmBrowser*>(f)) out << b;
    return out;
}

void closeBrowsers() {
    // Unload alone can leave a deletion posted. Flushing deferred deletions right after makes sure
    // those windows are destroyed before the next test looks at loadedForms.
    for (frmBrowser* b : browserWindows()) b->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Aborts the whole run rather than failing one check: without the stub page there is no record of
// navigations, so no later comparison could mean anything.
StubPageView* stubOf(PageView* page) {
    auto* stub = qobject_cast<StubPageView*>(page);
    if (!stub) qFatal("the window has no stub page");
    return stub;
}

QComboBox* addressBox(frmBrowser& b) {
    // Looks the box up by object name, so renaming the widget in frmBrowser breaks every test
    // using this helper.
    return b.findChild<QComboBox*>("cboAddress");
}

// A browser window of our own, loaded on an address.
frmBrowser& openBrowser(TestFixture& fx, const QString& key = QStringLiteral("Register")) {
    // With the desktop browser refusing the page, LaunchInternetExplorer falls back to a window of
    // its own. The newest such window is last in the list.
    fx.systemBrowserAnswers = false;
    LaunchInternetExplorer(key);
    return *browserWindows().last();
}

void setMachineValue(const ctx::RegistryText& value, const QString& text) {
    // Writes a text value under the local-machine hive at the program's key, named by the context
    // entry, so the lookup sees a machine-wide setting that no user value overrides.
    QVERIFY(platform::Registry::setValue(platform::Hive::LocalMachine, RegKeyPath(), value.name(),
                                         {platform::RegType::Text, text}));
}

}  // namespace

class WebTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so each test starts with no browser windows and its window
    // counts start at zero.
    void cleanup() { closeBrowsers(); }

    // ---- pages of the maker's site ------------------------------------------------------

    void pageKeys_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        // With no setting, the two named keys each map to a file at the root of the default site.
        QTest::newRow("register") << ""
                                  << "Register" << kSite + "brontavikres.htm";
        QTest::newRow("support") << ""
                                 << "TechSupport" << kSite + "brontaviksupport.htm";
        QTest::newRow("web") << ""
                             << "Web" << kSite;
        // Keys are matched case by case: "register" is not "Register", so it falls through to the
        // home page like any unknown key.
        QTest::newRow("key in another case") << ""
                                             << "register" << kSite;
        // An empty key is unknown too and gives the home page.
        QTest::newRow("empty key") << ""
                                   << "" << kSite;
        // The two pages lie at the root of the maker's site, wherever its home page is.
        QTest::newRow("named site, register") << "https://tanks.example.org/en/start.htm"
                                              << "Register"
                                              << "https://tanks.example.org/brontavikres.htm";
        // "Web" returns the home page exactly, path and file kept, while the named pages (row
        // above) drop the path and sit at the site root.
        QTest::newRow("named site, home") << "https://tanks.example.org/en/start.htm"
                                          << "Web"
                                          << "https://tanks.example.org/en/start.htm";
        // A bare host gains a trailing slash once parsed as a URL.
        QTest::newRow("host only") << "http://tanks.example.org"
                                   << "Web"
                                   << "http://tanks.example.org/";
        // A setting that is no web address cannot send a page key elsewhere.
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "TechSupport" << kSite + "brontaviksupport.htm";
        // The three rows from here cover a script scheme, a web scheme with no host, and a word
        // with no scheme: each is rejected and the default site is used.
        QTest::newRow("script") << "javascript:alert(1)"
                                << "Web" << kSite;
        QTest::newRow("no host") << "https:///index.htm"
                                 << "Web" << kSite;
        QTest::newRow("plain word") << "tolmere"
                                    << "Web" << kSite;
    }
    void pageKeys() {
        QFETCH(QString, setting);
        QFETCH(QString, key);
        QFETCH(QString, page);
        // Turns the empty marker into nullopt, so the rows test an absent setting rather than a
        // setting holding an empty string.
        const std::optional<QString> s = setting.isEmpty() ? std::nullopt : std::optional<QString>(setting);
        // homePageFrom decides whether the setting is a usable web address; webPageAddress then
        // maps the key against that home page.
        QCOMPARE(web::webPageAddress(key, web::homePageFrom(s)).toString(), page);
    }

    void theSiteSettingIsTheUsersElseTheMachines() {
        // With nothing written yet, the site is the default one.
        TestFixture fx(false);
        QCOMPARE(web::makerSite().toString(), kSite);
        // A machine value alone is enough to move the named pages to the machine's site root.
        setMachineValue(ctx::WebSiteAddress, "https://machine.example.net/");
        QCOMPARE(web::webPageAddress("Register").toString(),
                 QStringLiteral("https://machine.example.net/brontavikres.htm"));
        // The user value written now wins over the machine value written above.
        ctx::WebSiteAddress.write("https://user.example.net/");
        QCOMPARE(web::makerSite().toString(), QStringLiteral("https://user.example.net/"));
        // The browser's home button uses the same site as the page keys.
        QCOMPARE(web::browserHomePage(), web::makerSite());
        // With no search setting, the search page is the site address with "search" appended.
        QCOMPARE(web::browserSearchPage().toString(), QStringLiteral("https://user.example.net/search"));
        // An explicit search setting is used as written, not appended to the site.
        ctx::SearchPageAddress.write("https://find.example.net/?q=");
        QCOMPARE(web::browserSearchPage().toString(), QStringLiteral("https://find.example.net/?q="));
    }

    void addressListAfterNavigation_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("after");
        // Each row gives the list before, the address reached and the list after: the address goes
        // to the top and its earlier entry is removed.
        QTest::newRow("empty") << QStringList{} << "a" << QStringList{"a"};
        QTest::newRow("new on top") << QStringList{"b", "c"} << "a" << QStringList{"a", "b", "c"};
        QTest::newRow("known moves up") << QStringList{"b", "a", "c"} << "a" << QStringList{"a", "b", "c"};
        QTest::newRow("already first") << QStringList{"a", "b"} << "a" << QStringList{"a", "b"};
        // Comparison is on the exact text: a missing trailing slash counts as a different address,
        // so both entries are kept.
        QTest::newRow("exact comparison") << QStringList{"http://x.example.com/"} << "http://x.example.com"
                                          << QStringList{"http://x.example.com", "http://x.example.com/"};
        // Only the first earlier match is removed. With "b, a, a", reaching "a" gives "a, b, a",
        // and the later duplicate stays.
        QTest::newRow("first match only") << QStringList{"b", "a", "a"} << "a" << QStringList{"a", "b", "a"};
    }
    void addressListAfterNavigation() {
        QFETCH(QStringList, before);
        QFETCH(QString, address);
        QFETCH(QStringList, after);
        QCOMPARE(web::addressListAfterNavigation(before, address), after);
    }

    void browserSizesNeverGoBelowZero() {
        // Worked numbers: the address box and page are the width less 100 (12000 - 100 = 11900).
        // The page height is the height less the sum of the last two arguments (450 + 690 = 1140)
        // and a further 100.
        const web::BrowserSizes normal = web::browserSizes(12000, 9000, 450, 690);
        QCOMPARE(normal.addressWidth, 11900.0);
        QCOMPARE(normal.pageWidth, 11900.0);
        QCOMPARE(normal.pageHeight, 9000.0 - 1140 - 100);
        // A width of 60 would give -40 and a height of 900 would give 900 - 1140 - 100 = -340;
        // both are clamped to zero instead.
        const web::BrowserSizes tiny = web::browserSizes(60, 900, 450, 690);
        QCOMPARE(tiny.addressWidth, 0.0);
        QCOMPARE(tiny.pageHeight, 0.0);
    }

    void typedAddresses() {
        // An address of blanks only yields an invalid URL, which callers treat as nowhere to go.
        QVERIFY(!web::addressToUrl("  ").isValid());
        // A bare host with no scheme is given the http scheme.
        QCOMPARE(web::addressToUrl("www.example.com").toString(), QStringLiteral("http://www.example.com"));
        // An absolute path becomes a local-file URL rather than a host name.
        QCOMPARE(web::addressToUrl("/opt/brontavik/Demo/BrontavikDemo.htm"),
                 QUrl::fromLocalFile("/opt/brontavik/Demo/BrontavikDemo.htm"));
        // Script addresses open nothing, however they are written.
        for (const char* script : {"javascript:alert(1)", " JavaScript:document.title='x'", "JAVASCRIPT:void(0)"})
            QVERIFY2(!web::addressToUrl(script).isValid(), script);
    }

    // As root the page view loads the program's own pages only: the files of its demonstration
    // and help folders, links resolved, and the engine's blank and inline pages.
    void asRootOnlyTheProgramsOwnPagesLoad_data() {
        QTest::addColumn<QString>("address");  // PROGRAM: the program folder; ELSEWHERE: beside it
        QTest::addColumn<bool>("own");
        QTest::newRow("demonstration page") << "file://PROGRAM/Demo/BrontavikDemo.htm" << true;
        QTest::newRow("help page, with a place in it") << "file://PROGRAM/Help/index.htm#top" << true;
        QTest::newRow("in a folder of the demonstration") << "file://PROGRAM/Demo/pictures/tank.png" << true;
        // Only files inside the folders count, not the folder itself.
        QTest::newRow("demonstration folder itself") << "file://PROGRAM/Demo" << false;
        QTest::newRow("program folder's own file") << "file://PROGRAM/brontavikuserdata.db" << false;
        // A folder whose name merely begins like "Demo" is a different folder and is refused.
        QTest::newRow("folder named alike") << "file://PROGRAM/DemoPages/page.htm" << false;
        // The ".." steps are resolved before the check, so a path that leaves the folder is
        // refused even though it starts inside it.
        QTest::newRow("up and out of the folder") << "file://PROGRAM/Demo/../../ELSEWHERE/page.xml" << false;
        QTest::newRow("link out of the folder") << "file://PROGRAM/Demo/link.xml" << false;
        // A file that does not exist is refused even inside the demonstration folder.
        QTest::newRow("not there") << "file://PROGRAM/Demo/missing.htm" << false;
        QTest::newRow("elsewhere") << "file://ELSEWHERE/page.xml" << false;
        QTest::newRow("system file") << "file:///etc/passwd" << false;
        // A local file on a named host is refused even when its path would be own.
        QTest::newRow("file on another host") << "file://host/PROGRAM/Demo/BrontavikDemo.htm" << false;
        QTest::newRow("web page") << "https://www.example.com/" << false;
        QTest::newRow("blank page") << "about:blank" << true;
        QTest::newRow("other about page") << "about:version" << false;
        QTest::newRow("inline page") << "data:text/html,<p>note</p>" << true;
    }
    void asRootOnlyTheProgramsOwnPagesLoad() {
        QFETCH(QString, address);
        QFETCH(bool, own);
        // The temporary folder and everything made in it are removed when the test function
        // returns.
        QTemporaryDir dir;
        const QString program = dir.filePath("program"), elsewhere = dir.filePath("elsewhere");
        for (const QString& folder : {program + "/Demo/pictures", program + "/Help", program + "/DemoPages", elsewhere})
            QVERIFY(QDir().mkpath(folder));
        for (const QString& file :
             {program + "/Demo/BrontavikDemo.htm", program + "/Help/index.htm", program + "/Demo/pictures/tank.png",
              program + "/brontavikuserdata.db", program + "/DemoPages/page.htm", elsewhere + "/page.xml"}) {
            // Opening for writing creates an empty file. Each QFile closes as it leaves scope at
            // the end of its loop pass.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Made after the target exists, inside Demo, pointing at the file beside the program
        // folder.
        QVERIFY(QFile::link(elsewhere + "/page.xml", program + "/Demo/link.xml"));
        address.replace("PROGRAM", program.mid(1)).replace("ELSEWHERE", elsewhere.mid(1));
        // Adds the third slash so the folder path becomes the URL's path rather than its host. The
        // host row keeps "host" as its host.
        if (!address.startsWith("file://host")) address.replace("file://", "file:///");
        const QUrl url(address);
        QVERIFY2(url.isValid(), qPrintable(address));
        QCOMPARE(pageview::isOwnPage(url, program), own);
        // With an empty program folder no local file counts as own, whatever its path.
        if (url.isLocalFile()) QVERIFY(!pageview::isOwnPage(url, QString()));  // no folder named: no file is own
    }

    // ---- LaunchInternetExplorer -----------------------------------------------------------

    void theDesktopsBrowserTakesThePage() {
        // By default the fixture's desktop browser accepts the page and records the address in
        // openedUrls.
        TestFixture fx;
        LaunchInternetExplorer("Register");
        QCOMPARE(fx.openedUrls, (QList<QUrl>{QUrl(kSite + "brontavikres.htm")}));
        // The desktop took the page, so no browser window of the program's own is opened.
        QVERIFY(browserWindows().isEmpty());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void withoutABrowserEachCallOpensAWindowOfItsOwn() {
        TestFixture fx;
        fx.systemBrowserAnswers = false;
        // Goes through the command dispatcher by name, so the mapping from command text to
        // LaunchInternetExplorer is covered too.
        shell::runCommand("LaunchInternetExplorer", "TechSupport");
        QCOMPARE(browserWindows().size(), 1);
        frmBrowser& first = *browserWindows().first();
        QVERIFY(first.isVisible());
        QVERIFY(first.windowState() & Qt::WindowMaximized);
        QVERIFY(!first.subWindow());  // a window of its own, not a child of the main window
        const QString page = kSite + "brontaviksupport.htm";
        QCOMPARE(addressBox(first)->currentText(), page);
        // The start address is the only entry in the address list.
        QCOMPARE(first.addressList(), QStringList{page});
        QCOMPARE(stubOf(first.page())->navigations, QList<QUrl>{QUrl(page)});

        // A second call does not reuse the open window; it opens another.
        shell::runCommand("LaunchInternetExplorer", "Web");
        QCOMPARE(browserWindows().size(), 2);
        QCOMPARE(stubOf(browserWindows().last()->page())->navigations, QList<QUrl>{QUrl(kSite)});

        // Closing one deletes it; the other stays.
        QPointer<frmBrowser> gone = &first;
        first.close();
        // The deletion is posted, so it has to be flushed before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        QCOMPARE(browserWindows().size(), 1);
    }

    void anEmptyStartingAddressOpensABlankPage() {
        TestFixture fx;
        frmBrowser& b = Forms::get<frmBrowser>();
        // Cleared before Show, which is where the start address is read.
        b.StartingAddress.clear();
        b.Show();
        // No call reaches the page at all, not even a navigation, and nothing is added to the
        // address list.
        QVERIFY(stubOf(b.page())->calls.isEmpty());
        QVERIFY(b.addressList().isEmpty());
        b.Unload();
    }

    // ---- the browser window ----------------------------------------------------------------

    void reachingAPageRewritesTheListWithoutNavigating() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        StubPageView* page = stubOf(b.page());
        const QString reg = kSite + "brontavikres.htm";
        // reach stands for the page reporting an address it has arrived at. It rewrites the list
        // through addressListAfterNavigation.
        page->reach(QUrl(reg));
        QCOMPARE(b.addressList(), QStringList{reg});  // reached again: not twice
        page->reach(QUrl("https://other.example.com/a.htm"));
        page->reach(QUrl(reg));
        // Reaching the start page again moves it back to the top ahead of the other address.
        QCOMPARE(b.addressList(), (QStringList{reg, "https://other.example.com/a.htm"}));
        // After each rewrite the box shows the newest entry, at index 0.
        QCOMPARE(addressBox(b)->currentIndex(), 0);
        QCOMPARE(page->navigations.size(), 1);  // only the start: the rewriting went nowhere
        // finish stands for the page having loaded; its title becomes the window caption.
        page->finish("Registration");
        QCOMPARE(b.caption(), QStringLiteral("Registration"));
    }

    void choosingAnEntryOrEnterNavigates() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        StubPageView* page = stubOf(b.page());
        page->reach(QUrl("https://a.example.com/"));
        page->reach(QUrl("https://b.example.com/"));
        // The start page's calls are cleared so only the calls made below are compared.
        page->calls.clear();

        QComboBox* box = addressBox(b);
        box->setCurrentIndex(1);  // the user picks the second entry
        // Changing the index from code does not navigate; only the activated signal does.
        QVERIFY(page->calls.isEmpty());
        emit box->activated(1);
        // Entry 1 is the address reached first, because the later one sits at index 0.
        QCOMPARE(page->calls, QStringList{"navigate https://a.example.com/"});

        page->calls.clear();
        box->setFocus();
        box->lineEdit()->setText("www.example.org/tanks");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // Typed text goes through addressToUrl, so the bare host gains the http scheme.
        QCOMPARE(page->calls, QStringList{"navigate http://www.example.org/tanks"});
        // The list is still as reach left it, with the start page last: typing and navigating
        // change it only once the page reports arriving.
        QCOMPARE(b.addressList(), (QStringList{"https://b.example.com/", "https://a.example.com/",
                                               kSite + "brontavikres.htm"}));  // typing adds nothing

        page->calls.clear();
        box->lineEdit()->clear();
        // The keypad Enter key is handled like Return. With the text cleared, addressToUrl gives
        // an invalid URL and nothing is called.
        QTest::keyClick(box->lineEdit(), Qt::Key_Enter);
        QVERIFY(page->calls.isEmpty());  // no address, nowhere to go
    }

    void theCaptionSaysWorkingUntilThePageHasLoaded() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        StubPageView* page = stubOf(b.page());
        auto* timer = b.findChild<QTimer*>("timTimer");
        // Navigating starts the caption timer at a 5 ms interval.
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 5);
        // Called directly instead of waiting for the timer, so the "Working..." caption is checked
        // without depending on timing.
        b.timTimer_Timer();
        QCOMPARE(b.caption(), QStringLiteral("Working..."));
        page->title = "Register your program";
        // Queued, so finish runs inside QTRY_VERIFY's event loop, as a real page load would, and
        // not before the wait starts.
        QMetaObject::invokeMethod(
            page, [page] { page->finish(page->title); }, Qt::QueuedConnection);
        // Finishing the load stops the timer, and the caption changes from the busy text to the
        // page title.
        QTRY_VERIFY(!timer->isActive());
        QCOMPARE(b.caption(), QStringLiteral("Register your program"));
    }

    void stopEndsTheLoadAndShowsThePageNameAtOnce() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        StubPageView* page = stubOf(b.page());
        page->title = "Half a page";
        // Stop calls the page's stop, halts the timer and takes the caption from the title the
        // page has now, without waiting for a finish.
        b.tbToolBar_ButtonClick("Stop");
        QVERIFY(page->calls.contains("stop"));
        QVERIFY(!b.findChild<QTimer*>("timTimer")->isActive());
        QCOMPARE(b.caption(), QStringLiteral("Half a page"));
    }

    void theToolbarButtons() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        StubPageView* page = stubOf(b.page());
        auto* toolbar = b.findChild<QToolBar*>("tbToolBar");
        QStringList keys;
        // Every toolbar action's tooltip equals its object name, which is also the key the click
        // handler dispatches on.
        for (QAction* a : toolbar->actions()) {
            keys << a->objectName();
            QCOMPARE(a->toolTip(), a->objectName());
        }
        QCOMPARE(keys, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
        page->calls.clear();
        for (const char* k : {"Back", "Forward", "Refresh", "Home", "Search"})
            for (QAction* a : toolbar->actions())
                if (a->objectName() == QLatin1String(k)) a->trigger();
        QCOMPARE(page->calls,
                 (QStringList{"back", "forward", "reload", "navigate " + kSite, "navigate " + kSite + "search"}));
        // Any of these navigations leaves the busy-caption timer running.
        QVERIFY(b.findChild<QTimer*>("timTimer")->isActive());
    }

    void theAddressBoxAndPageFollowTheWindowsSize() {
        TestFixture fx;
        frmBrowser& b = openBrowser(fx);
        // A maximized window keeps its size, so the state is reset first for the resize to take
        // effect.
        b.setWindowState(Qt::WindowNoState);
        b.resize(800, 600);
        // Delivers the resize so the layout handler has run before the widths are read.
        QCoreApplication::processEvents();
        const int inner = b.body()->width();
        // The margin of 100 twips is applied in twips and converted back, the same round trip the
        // window makes, so rounding matches.
        QCOMPARE(addressBox(b)->width(), platform::twipsToPixels(platform::pixelsToTwips(inner) - 100));
        QCOMPARE(b.page()->width(), addressBox(b)->width());
        // The page stays inside the body, above its bottom edge.
        QVERIFY(b.page()->geometry().bottom() < b.body()->height());
        b.resize(30, 30);  // smaller than the margins: nothing goes negative
        QCoreApplication::processEvents();
        QVERIFY(b.page()->width() >= 0 && b.page()->height() >= 0);
    }

    // ---- the demonstration window -----------------------------------------------------------

    void theDemoOpensItsPageAndGoesToAnotherWhenAsked() {
        TestFixture fx;
        // Both demonstration pages are expected in the program folder under Demo.
        const QString tour = QDir(platform::programFolder()).filePath("Demo/BrontavikDemo.htm");
        const QString errors = QDir(platform::programFolder()).filePath("Demo/ErrorDemo.htm");
        QVERIFY(QFile::exists(tour));
        QVERIFY(QFile::exists(errors));

        BrontavikMain::instance()->mnuDemo_Click();
        frmDemo& demo = Forms::get<frmDemo>();
        QVERIFY(demo.isLoaded() && demo.isVisible());
        QCOMPARE(demo.caption(), QStringLiteral("Brontavik Demo"));
        // The demo opens as a top-level window, maximized, with its address box hidden.
        QVERIFY(!demo.subWindow());
        QVERIFY(demo.windowState() & Qt::WindowMaximized);
        QVERIFY(!demo.findChild<QComboBox*>("cboAddress")->isVisible());
        StubPageView* page = stubOf(demo.page());
        // The demo starts on the tour page, given as a local-file URL.
        QCOMPARE(page->navigations, QList<QUrl>{QUrl::fromLocalFile(tour)});

        BrontavikMain::instance()->mnuDemo_Click();  // the same page: only to the front
        QCOMPARE(page->navigations.size(), 1);

        // The error window's demo button names the error demonstration page.
        frmError& err = Forms::get<frmError>();
        err.Show();
        err.cmdDemo_Click();  // another page while open: it goes there
        // The open demo navigates there instead of opening a second window, and it stays loaded.
        QCOMPARE(page->navigations, (QList<QUrl>{QUrl::fromLocalFile(tour), QUrl::fromLocalFile(errors)}));
        QVERIFY(demo.isLoaded());
        err.Unload();
        demo.Unload();
    }

    // ---- the about box -----------------------------------------------------------------------

    void theAboutBoxTexts() {
        TestFixture fx;
        // Unlike the browser and demo windows, the about box opens as a child of the main window.
        BrontavikMain::instance()->mnuAboutSub_Click();
        frmAbout& about = Forms::get<frmAbout>();
        QVERIFY(about.isLoaded());
        QVERIFY(about.subWindow());  // a child of the main window
        QCOMPARE(about.caption(), QStringLiteral("About Brontavik"));
        // The help context number the about box reports is 100.
        QCOMPARE(about.helpContextId(), 100);
        // findChild returns null when a label is missing, so a renamed label fails here as a
        // crash, not a mismatch.
        const auto label = [&](const char* name) { return about.findChild<QLabel*>(name)->text(); };
        QCOMPARE(label("lblTitle"), QStringLiteral("Tolmere Company Brontavik Program"));
        // The version text is built from the version constants.
        QCOMPARE(label("lblVersion"),
                 QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
        QCOMPARE(label("lblDescription"), QStringLiteral("Developed by Tolmere Company to help engineering "
                                                         "professionals select a Tolmere expansion tank."));
        // These two labels are checked only for having some text.
        QVERIFY(!label("Label1").isEmpty() && !label("Label4").isEmpty());
        // The numbers are written as they are, with no padding: a minor version of 10 stays "10".
        QCOMPARE(aboutVersionText(2, 10, 0), QStringLiteral("Version 2.10.0"));
        // The frame offers no maximise button.
        QCOMPARE(about.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint, Qt::WindowFlags());

        // The register button goes through the desktop browser, which the default fixture accepts,
        // and opens the registration page.
        about.findChild<QPushButton*>("cmdRegister")->click();
        QCOMPARE(fx.openedUrls, QList<QUrl>{QUrl(kSite + "brontavikres.htm")});

        // OK, Enter and Escape close it.
        about.findChild<QPushButton*>("cmdOK")->click();
        // OK unloads the box, not just hides it, so each close below is followed by a fresh Show.
        QVERIFY(!about.isLoaded());
        about.Show();
        about.findChild<QPushButton*>("cmdSysInfo")->setFocus();
        // Escape closes the box even while another button has focus.
        QTest::keyClick(about.findChild<QPushButton*>("cmdSysInfo"), Qt::Key_Escape);
        QVERIFY(!about.isLoaded());
        about.Show();
        about.findChild<QPushButton*>("cmdOK")->setFocus();
        // Return on the focused OK button closes it.
        QTest::keyClick(about.findChild<QPushButton*>("cmdOK"), Qt::Key_Return);
        QVERIFY(!about.isLoaded());
    }

    // The about box's frame has a close box, and no minimise or maximise box: a click on
    // the close box, where the frame draws it, closes the window.
    void theAboutBoxHasACloseBox() {
        TestFixture fx;
        BrontavikMain::instance()->mnuAboutSub_Click();
        frmAbout& about = Forms::get<frmAbout>();
        QMdiSubWindow* frame = about.subWindow();
        QVERIFY(frame);
        // The title-bar option is filled from the frame's own flags, state and width, so the style
        // lays out the buttons as it would draw them.
        QStyleOptionTitleBar bar;
        bar.initFrom(frame);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = frame->windowFlags();
        bar.titleBarState = frame->windowState();
        // Only the title bar's strip, one title-bar height tall, is measured.
        bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
        const auto box = [&](QStyle::SubControl control) {
            return frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, control, frame);
        };
        // An empty rectangle means the style lays out no such button.
        QVERIFY(box(QStyle::SC_TitleBarMinButton).isEmpty());
        QVERIFY(box(QStyle::SC_TitleBarMaxButton).isEmpty());
        const QRect close = box(QStyle::SC_TitleBarCloseButton);
        QVERIFY(!close.isEmpty());
        // The style agrees that the centre of the close rectangle hits the close button.
        QCOMPARE(frame->style()->hitTestComplexControl(QStyle::CC_TitleBar, &bar, close.center(), frame),
                 QStyle::SC_TitleBarCloseButton);
        // As the mouse comes: over the box first, then pressed and let go there.
        QWindow* window = frame->window()->windowHandle();
        // Style rectangles are in frame coordinates; QTest sends events to the top-level window,
        // so the point is mapped there.
        const QPoint at = frame->mapTo(frame->window(), close.center());
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QVERIFY(!about.isLoaded());
        // No error is reported on the way out.
        QVERIFY(fx.errorReports().isEmpty());
    }

    // ---- the system-information program --------------------------------------------------------

    void sysInfoStartsTheNamedProgramWithoutArguments() {
        TestFixture fx;
        // A configured program is started as named, with nothing after its path.
        ctx::SystemInfoProgram.write("/usr/local/bin/sysinfo");
        Forms::get<frmAbout>().Show();
        Forms::get<frmAbout>().findChild<QPushButton*>("cmdSysInfo")->click();
        // Each started program is recorded as its command line; one entry holding only the path
        // means no arguments.
        QCOMPARE(fx.startedPrograms, QList<QStringList>{QStringList{"/usr/local/bin/sysinfo"}});
        // A successful start shows no message.
        QVERIFY(fx.prompter().prompts.isEmpty());
    }

    void sysInfoUnavailable_data() {
        QTest::addColumn<QString>("named");
        QTest::newRow("named program missing") << "/nonexistent/msinfo";
        QTest::newRow("none named, none on PATH") << "";
    }
    void sysInfoUnavailable() {
        QFETCH(QString, named);
        TestFixture fx;
        // The fixture's recording handlers are replaced with the real start, so a missing program
        // really fails.
        platform::setDesktopHandlers({});  // the real start
        if (!named.isEmpty()) ctx::SystemInfoProgram.write(named);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", fx.path("empty").toLocal8Bit());
        Forms::get<frmAbout>().Show();
        Forms::get<frmAbout>().StartSysInfo();
        qputenv("PATH", path);
        // A failed start shows exactly one message: OK button only, no icon, titled with the
        // program's title.
        QCOMPARE(fx.prompter().prompts.size(), 1);
        const RecordedPrompt& p = fx.prompter().prompts.first();
        QCOMPARE(p.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(p.title, ApplicationTitle());
        QCOMPARE(p.buttons, platform::MsgButtons::OK);
        QCOMPARE(p.icon, platform::MsgIcon::None);
    }

    void sysInfoRunsTheProgramItselfNotAShellCommand() {
        TestFixture fx;
        platform::setDesktopHandlers({});
        // A path with a blank and a semicolon: a shell would run "touch" on what follows.
        const QString dir = fx.path("tools; touch " + fx.path("injected"));
        QVERIFY(QDir().mkpath(dir));
        // A blank in the file name as well, which a shell would split into two words.
        const QString program = dir + "/sys info";
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its argument count to a file, so the test sees both that it ran and
        // how many arguments it got.
        script.write(QString("#!/bin/sh\necho \"$#\" > '%1'\n").arg(fx.path("ran")).toUtf8());
        script.close();
        // Only the owner may run it, which is enough for the test process.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ctx::SystemInfoProgram.write(program);
        // The setting is returned exactly as written, blanks and semicolon included.
        QCOMPARE(systemInfoProgram(), program);
        QVERIFY(startSystemInfoProgram());
        // The program runs on its own, so the test waits until its output file appears.
        QTRY_VERIFY(QFile::exists(fx.path("ran")));
        QFile ran(fx.path("ran"));
        QVERIFY(ran.open(QIODevice::ReadOnly));
        QCOMPARE(ran.readAll().trimmed(), QByteArray("0"));  // no arguments
        // The text after the semicolon never ran as a command, so no file was made there.
        QVERIFY(!QFile::exists(fx.path("injected")));
    }
};

BRONTAVIK_TEST_MAIN(WebTest)
#include "web_test.moc"
