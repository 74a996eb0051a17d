// The browser and demonstration windows on the real page view (offscreen, as in the
// program): the tour pages load from the program folder with their titles as the page's
// name, in a page view program of their own, so the browser engine and OpenGL never come into
// this process; a page view program that cannot start, ends or crashes leaves the program
// running with a note in the page's place; as root only the program's own pages are shown, and
// they read no other file; a script address opens nothing.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/programfolder.h"
#include "shell/ui/frmbrowser.h"
#include "shell/ui/frmdemo.h"
#include "shell/ui/pageview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <unistd.h>

namespace {

// The libraries of this process that belong to the browser engine or to an OpenGL driver.
QStringList engineOrOpenGlLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("/proc/self/maps unreadable")};
    // (Qt Gui itself links the small OpenGL dispatch libraries; the drivers are what weighs.)
    static const QRegularExpression heavy(QStringLiteral(
        "/(libQt6WebEngine|libQt6OpenGL|libGLX_mesa|libEGL_mesa|libgallium|libLLVM|libglapi)[^/]*\\.so|_dri\\.so"));
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString l = QString::fromLocal8Bit(line);
        if (heavy.match(l).hasMatch()) found << l.section(QLatin1Char(' '), -1);
    }
    found.removeDuplicates();
    return found;
}

QLabel* noteOf(PageView* page) { return page->findChild<QLabel*>(QStringLiteral("lblPageNotShown")); }

bool writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A browser window of its own on the real page view, showing that local page.
frmBrowser* browserOn(const QString& path) {
    frmBrowser& b = platform::Forms::get<frmBrowser>();
    b.StartingAddress = path;
    b.Show();
    return &b;
}

// The page has loaded and stays as it is for a moment (what its scripts would do is done).
bool settlesOn(PageView* page, const QString& title) {
    if (!QTest::qWaitFor([&] { return !page->busy() && page->pageName() == title; }, 60000)) return false;
    QTest::qWait(1500);
    return !page->busy() && page->pageName() == title;
}

}  // namespace

class PageViewTest : public QObject {
    Q_OBJECT
private slots:
    void theDemoLoadsItsPagesInAPageViewOfItsOwn() {
        TestFixture fx;
        setPageViewFactory({});  // the engine itself, not the fixture's stand-in
        // As root the engine refuses to start with its sandbox on: the program must not rely
        // on its caller to turn it off.
        const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QDir folder(platform::programFolder());
        ShowDemo(folder.filePath("Demo/BrontavikDemo.htm"));
        frmDemo& demo = platform::Forms::get<frmDemo>();
        PageView* page = demo.page();
        QVERIFY(page);
        QVERIFY(!qobject_cast<QObject*>(page)->inherits("StubPageView"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && page->pageName() == "Brontavik Demo", 60000);
        QCOMPARE(page->location(), QUrl::fromLocalFile(folder.filePath("Demo/BrontavikDemo.htm")));

        QSignalSpy reached(page, &PageView::navigateComplete);
        ShowDemo(folder.filePath("Demo/ErrorDemo.htm"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && page->pageName().contains("error report"), 60000);
        QVERIFY(!reached.isEmpty());
        QCOMPARE(page->location(), QUrl::fromLocalFile(folder.filePath("Demo/ErrorDemo.htm")));
        QVERIFY(!noteOf(page)->isVisible());
        QCOMPARE(engineOrOpenGlLibraries(), QStringList());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        demo.Unload();
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    }

    void aPageViewThatFailsLeavesANoteAndTheNextPageTriesAgain_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("note");
        QTest::newRow("missing") << "missing" << "could not be started";
        QTest::newRow("ends at once") << "ends" << "ended (exit code 3)";
        QTest::newRow("crashes") << "crashes" << "stopped unexpectedly";
        QTest::newRow("crashes after a page began") << "crashes later" << "stopped unexpectedly";
    }
    void aPageViewThatFailsLeavesANoteAndTheNextPageTriesAgain() {
        QFETCH(QString, program);
        QFETCH(QString, note);
        TestFixture fx;
        setPageViewFactory({});
        const QString path = fx.path("pageview");
        const QByteArray scripts[] = {"exit 3", "kill -SEGV $$", "echo 'pv started'; sleep 0.2; kill -SEGV $$"};
        const int which = program == "ends" ? 0 : program == "crashes" ? 1 : 2;
        if (program != "missing") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + scripts[which] + "\n");
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString before = setPageViewProgram(path);
        const QDir folder(platform::programFolder());
        const QString tour = folder.filePath("Demo/BrontavikDemo.htm");
        fx.systemBrowserAnswers = false;
        LaunchInternetExplorer("Register");
        frmBrowser* browser = nullptr;
        for (platform::Form* f : platform::Forms::loadedForms())
            if (auto* b = qobject_cast<frmBrowser*>(f)) browser = b;
        QVERIFY(browser);
        PageView* page = browser->page();
        QTRY_VERIFY_WITH_TIMEOUT(noteOf(page)->isVisible(), 20000);
        QVERIFY2(noteOf(page)->text().contains(note), qPrintable(noteOf(page)->text()));
        QVERIFY(!page->busy());
        QTRY_VERIFY(browser->caption() != "Working...");
        QCOMPARE(fx.endCalls(), 0);

        // The program's own page view again: the next page shows.
        setPageViewProgram(before);
        page->navigate(QUrl::fromLocalFile(tour));
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && page->pageName() == "Brontavik Demo", 60000);
        QVERIFY(!noteOf(page)->isVisible());
        browser->Unload();
    }

    // As root, without the sandbox, the page view shows the program's own pages only (the
    // demonstration and help folders of the program folder). One of them gets nothing of
    // another file, neither through a script nor through an XML stylesheet's document(): not
    // one beside the program folder, nor one of the system. Its links (here a refresh to the
    // next page, which a link click also is: the page asks for the navigation) still go to the
    // next page. A local page elsewhere is not shown: a note says why, as for the network.
    void asRootALocalPageReadsNoOtherFile() {
        if (geteuid() != 0) QSKIP("only as root");
        TestFixture fx;
        setPageViewFactory({});
        platform::setProgramFolder(fx.path("program"));
        QVERIFY(QDir().mkpath(fx.path("program/Demo")));
        QVERIFY(QDir().mkpath(fx.path("elsewhere")));
        QVERIFY(writeFile(fx.path("secret.txt"), "the secret"));
        QVERIFY(writeFile(fx.path("secret.xml"), "<?xml version=\"1.0\"?><secret>the secret</secret>"));
        QByteArray script =
            "<script>function read(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send(null);"
            " return x.responseText || ''; } catch (e) { return ''; } }"
            "var got = read('SECRET') + read('file:///etc/passwd');"
            "if (got) document.title = 'Read: ' + got.slice(0, 20);"
            "fetch('file:///etc/passwd').then(r => r.text()).then(t => { document.title = 'Fetched: ' + t.length; });"
            "</script>";
        script.replace("SECRET", QUrl::fromLocalFile(fx.path("secret.txt")).toEncoded());
        const QByteArray page =
            "<html><head><title>Nothing read</title>" + script + "</head><body>A page</body></html>";
        QVERIFY(writeFile(fx.path("program/Demo/page.htm"), page));
        QVERIFY(writeFile(fx.path("program/Demo/moves.htm"),
                          "<html><head><title>First</title><meta http-equiv=\"refresh\""
                          " content=\"0; url=page.htm\"></head><body>On</body></html>"));
        const QByteArray xml = "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"style.xsl\"?><root/>";
        QByteArray style =
            "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:template match=\"/\"><html><head><title><xsl:choose>"
            "<xsl:when test=\"document('../../secret.xml')/secret or document('SECRET')/secret or "
            "document('file:///etc/fonts/fonts.conf')/*\">Read</xsl:when><xsl:otherwise>Nothing read</xsl:otherwise>"
            "</xsl:choose></title></head><body>A page</body></html></xsl:template></xsl:stylesheet>";
        style.replace("SECRET", QUrl::fromLocalFile(fx.path("secret.xml")).toEncoded());
        for (const char* folder : {"program/Demo", "elsewhere"}) {
            QVERIFY(writeFile(fx.path(folder) + "/page.xml", xml));
            QVERIFY(writeFile(fx.path(folder) + "/style.xsl", style));
            QVERIFY(writeFile(fx.path(folder) + "/page.htm", page));
        }
        frmBrowser* browser = browserOn(fx.path("program/Demo/page.htm"));
        PageView* view = browser->page();
        QVERIFY2(settlesOn(view, "Nothing read"), qPrintable(view->pageName()));

        view->navigate(QUrl::fromLocalFile(fx.path("program/Demo/moves.htm")));
        QVERIFY2(settlesOn(view, "Nothing read"), qPrintable(view->pageName()));
        QCOMPARE(view->location(), QUrl::fromLocalFile(fx.path("program/Demo/page.htm")));

        view->navigate(QUrl::fromLocalFile(fx.path("program/Demo/page.xml")));
        QVERIFY2(settlesOn(view, "Nothing read"), qPrintable(view->pageName()));

        for (const char* elsewhere : {"elsewhere/page.xml", "elsewhere/page.htm", "program/Demo/../../secret.xml"}) {
            const QUrl address = QUrl::fromLocalFile(fx.path(elsewhere));
            view->navigate(address);
            QVERIFY2(settlesOn(view, "Page not shown"), qPrintable(elsewhere + (": " + view->pageName())));
            QCOMPARE(view->location().scheme(), QString("data"));  // the note's address
        }
        browser->Unload();
    }

    // A script address typed into the address box, or handed to the page view, runs nothing
    // in the page shown.
    void aScriptAddressRunsNothing() {
        TestFixture fx;
        setPageViewFactory({});
        const QString tour = QDir(platform::programFolder()).filePath("Demo/BrontavikDemo.htm");
        frmBrowser* browser = browserOn(tour);
        PageView* page = browser->page();
        QVERIFY2(settlesOn(page, "Brontavik Demo"), qPrintable(page->pageName()));

        auto* box = browser->findChild<QComboBox*>("cboAddress");
        box->setEditText("javascript:document.title='Ran'");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(settlesOn(page, "Brontavik Demo"), qPrintable(page->pageName()));
        page->navigate(QUrl("javascript:document.title='Ran'"));
        QVERIFY2(settlesOn(page, "Brontavik Demo"), qPrintable(page->pageName()));
        QCOMPARE(page->location(), QUrl::fromLocalFile(tour));
        QTRY_COMPARE(browser->caption(), QString("Brontavik Demo"));
        browser->Unload();
    }

    // As root the engine runs without its sandbox, so it shows the program's own pages only; in
    // place of a page from the network a note says why and names the address. The address
    // reported, and shown in the address box and its list, is the note's: never the refused
    // page's, which is not shown.
    void asRootAPageFromTheNetworkIsReplacedByANote() {
        if (geteuid() != 0) QSKIP("only as root");
        TestFixture fx;
        setPageViewFactory({});
        fx.systemBrowserAnswers = false;
        LaunchInternetExplorer("TechSupport");
        frmBrowser* browser = nullptr;
        for (platform::Form* f : platform::Forms::loadedForms())
            if (auto* b = qobject_cast<frmBrowser*>(f)) browser = b;
        QVERIFY(browser);
        PageView* page = browser->page();
        const QUrl remote(QStringLiteral("http://127.0.0.1:9/brontaviksupport.htm"));
        page->navigate(remote);
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && page->pageName() == "Page not shown", 60000);
        QCOMPARE(page->location().scheme(), QString("data"));
        QTRY_COMPARE(browser->caption(), QString("Page not shown"));
        auto* box = browser->findChild<QComboBox*>("cboAddress");
        QCOMPARE(box->currentText(), page->location().toString());
        for (int i = 0; i < box->count(); ++i) QVERIFY(QUrl(box->itemText(i)) != remote);

        // A local page still shows.
        const QUrl tour = QUrl::fromLocalFile(QDir(platform::programFolder()).filePath("Demo/BrontavikDemo.htm"));
        page->navigate(tour);
        QTRY_VERIFY2_WITH_TIMEOUT(!page->busy() && page->pageName() == "Brontavik Demo",
                                  qPrintable(page->pageName().left(80) + (page->busy() ? " busy" : "")), 60000);
        QCOMPARE(page->location(), tour);
        browser->Unload();
    }
};

BRONTAVIK_TEST_MAIN(PageViewTest)
#include "pageview_test.moc"
