// The demonstration window on the real browser engine (offscreen, as in the program):
// the tour page loads from the program folder with its title as the page's name, and a
// second call with the other tour page goes there.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/programfolder.h"
#include "shell/ui/frmdemo.h"
#include "shell/ui/pageview.h"

#include <QDir>
#include <QSignalSpy>

class PageViewTest : public QObject {
    Q_OBJECT
private slots:
    void theDemoLoadsItsPagesInTheBrowserEngine() {
        TestFixture fx;
        setPageViewFactory({});  // the engine itself, not the fixture's stand-in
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
        demo.Unload();
    }
};

BRONTAVIK_TEST_MAIN(PageViewTest)
#include "pageview_test.moc"
