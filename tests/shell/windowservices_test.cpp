/*
 * Checks the window services: centring a child window over the main window's area above the status
 * bar, fitting an X-by-Y drawing into a box, loading a catalogued tank drawing into a label, and
 * writing the version text to the status bar. The drawing tests share prepareDrawings, which
 * writes catalog rows and picture files into the fixture's own folder and then points the program
 * folder at it. Each test builds its own TestFixture, and cleanup clears the probe windows after
 * every test function and data row.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "probeforms.h"

#include "platform/connection.h"
#include "platform/cursor.h"
#include "platform/programfolder.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/windowservices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

using platform::Forms;
using platform::TwipsRect;
// Registering TwipsRect lets fitDrawing_data use it as a QTest data column.
Q_DECLARE_METATYPE(platform::TwipsRect)

namespace {
// Catalog rows and drawing files of a small program folder of the test's own.
void prepareDrawings(TestFixture& fx) {
    {
        // The inner block limits the connection's life to the inserts, before the files are
        // written and the program folder is switched.
        platform::Connection cn(platform::DbDescription{fx.catalogDb(), false, {}});
        // Each row is one case: a 2:1 picture with a file, a 1:2 vector drawing, a row with no
        // file, X of 0, a Null Y, an extension holding a separator, a key with an apostrophe, and
        // a file that is not a picture.
        const QList<QVariantList> rows = {{"TANKW", 2, 1, "png"},   {"TANKT", 1, 2, "svg"},
                                          {"NOFILE", 1, 1, "png"},  {"ZEROX", 0, 1, "png"},
                                          {"NULLY", 1, QVariant(), "png"}, {"BADEXT", 1, 1, "/png"},
                                          {"O'NEIL", 2, 1, "png"},  {"JUNK", 1, 1, "png"}};
        // The values are bound as parameters, so the apostrophe in O'NEIL goes in as a plain
        // character.
        for (const QVariantList& r : rows)
            cn.exec("INSERT INTO tblTankDrawMaster (TankDraw, X, Y, Ext) VALUES (?, ?, ?, ?)", r);
    }
    const QString dir = fx.path("prog/Drawings");
    QDir().mkpath(dir);
    // A 200 x 100 raster matches the 2:1 proportions the catalog gives TANKW and O'NEIL.
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(dir + "/TANKW.png"));
    QVERIFY(img.save(dir + "/O'NEIL.png"));
    QFile svg(dir + "/TANKT.svg");
    QVERIFY(svg.open(QIODevice::WriteOnly));
    // The vector drawing is 50 x 100, matching TANKT's 1:2 proportions.
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="100"><rect width="50" height="100" fill="red"/></svg>)");
    svg.close();
    QFile junk(dir + "/JUNK.png");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    // Set last, so drawing lookups resolve under the fixture's prog folder, whose Drawings folder
    // is now complete.
    platform::setProgramFolder(fx.path("prog"));
}

// Each call adds a fresh label to the form's body, 1500 twips square at (300, 450), named imgTank,
// with the body as its parent.
QLabel* pictureIn(platform::Form& f) {
    auto* l = new QLabel(f.body());
    l->setObjectName("imgTank");
    platform::placeTwips(l, 300, 450, 1500, 1500);
    return l;
}
}  // namespace

class WindowServicesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { clearProbes(); }

    void centeredChildPosition_data() {
        QTest::addColumn<double>("mainWidth");
        QTest::addColumn<double>("statusTop");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Path window: (15000 - 7695) / 2 = 3652.5 across and (9000 - 2280) / 2 = 3360 down.
        QTest::newRow("path window") << 15000.0 << 9000.0 << 7695.0 << 2280.0 << 3652.5 << 3360.0;
        // Equal heights give (9000 - 9000) / 2 = 0 for the top.
        QTest::newRow("as tall as the area") << 15000.0 << 9000.0 << 7050.0 << 9000.0 << 3975.0 << 0.0;
        // (9000 - 9500) / 2 = -250 is clamped to 0, so the title bar stays reachable.
        QTest::newRow("taller than the area") << 15000.0 << 9000.0 << 7050.0 << 9500.0 << 3975.0 << 0.0;
        // The left is not clamped: (6000 - 8000) / 2 = -1000.
        QTest::newRow("wider than the main window") << 6000.0 << 9000.0 << 8000.0 << 1000.0 << -1000.0 << 4000.0;
        // Whole twips first (half to even), then halved.
        QTest::newRow("fractions") << 15000.4 << 9000.6 << 7695.5 << 2280.5 << 3652.0 << 3360.5;
    }
    void centeredChildPosition() {
        QFETCH(double, mainWidth);
        QFETCH(double, statusTop);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, left);
        QFETCH(double, top);
        // The leading :: selects the free function rather than this test slot of the same name.
        const QPointF p = ::centeredChildPosition(mainWidth, statusTop, width, height);
        QCOMPARE(p.x(), left);
        QCOMPARE(p.y(), top);
    }

    void centerInMainWindowPlacesAChildWindow() {
        TestFixture fx;
        BrontavikMain& m = *BrontavikMain::instance();
        auto& f = probe<1>("frmA");
        f.Show();
        CenterInMainWindow(f);
        // The status bar's top is read in pixels and converted, and statusBarTopTwips must report
        // the same value exactly.
        const double sbTop = platform::pixelsToTwips(m.statusBar()->geometry().top());
        QVERIFY(sbTop > 0);
        QCOMPARE(m.statusBarTopTwips(), sbTop);
        const TwipsRect g = f.twipsGeometry();
        const QPointF want = ::centeredChildPosition(m.outerWidthTwips(), sbTop, g.width, g.height);
        // 7.5 twips is half a pixel at the 15 twips per pixel used below, so rounding to whole
        // pixels keeps it within that.
        QVERIFY(qAbs(g.left - want.x()) <= 7.5);  // placed to the nearest pixel
        QVERIFY(qAbs(g.top - want.y()) <= 7.5);

        // A height 600 twips beyond the status bar's top must clamp the top to 0.
        f.setTwipsSize(4000, sbTop + 600);  // taller than the area above the status bar
        CenterInMainWindow(f);
        QCOMPARE(f.twipsGeometry().top, 0.0);
    }

    void fitDrawing_data() {
        QTest::addColumn<double>("boxWidth");
        QTest::addColumn<double>("boxHeight");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<TwipsRect>("fitted");  // box corner at (100, 200)
        // 2:1 at full width is 7575 x 3787.5, which fits under 4095, so it is centred down: 200 +
        // (4095 - 3787.5) / 2.
        QTest::newRow("2:1 into the results box") << 7575.0 << 4095.0 << 2 << 1
                                                  << TwipsRect{100, 200 + 153.75, 7575, 3787.5};
        // 4000 x 4000 fits the 6000-high box; top 200 + (6000 - 4000) / 2 = 1200.
        QTest::newRow("square, its height fits: full width") << 4000.0 << 6000.0 << 1 << 1
                                                             << TwipsRect{100, 1200, 4000, 4000};
        // Full width would be 7575 high, so the height is 4095 and left is 100 + (7575 - 4095) / 2
        // = 1840.
        QTest::newRow("square into a wide box: full height") << 7575.0 << 4095.0 << 1 << 1
                                                             << TwipsRect{1840, 200, 4095, 4095};
        // 3:1 at full width would be 1000 high, so 500 high, 1500 wide, left 100 + (3000 - 1500) /
        // 2 = 850.
        QTest::newRow("wide, too tall at full width") << 3000.0 << 500.0 << 3 << 1 << TwipsRect{850, 200, 1500, 500};
        // Height 4095 gives width 2047.5; left 100 + (7575 - 2047.5) / 2 = 2863.75.
        QTest::newRow("tall: full height") << 7575.0 << 4095.0 << 1 << 2 << TwipsRect{2863.75, 200, 2047.5, 4095};
        // Full height would be 2047.5 wide, over 1000, so 1000 x 2000 with top 200 + (4095 - 2000)
        // / 2 = 1247.5.
        QTest::newRow("tall, too wide at full height") << 1000.0 << 4095.0 << 1 << 2
                                                       << TwipsRect{100, 1247.5, 1000, 2000};
        // Only the ratio counts: 20:10 gives the same rectangle as 2:1.
        QTest::newRow("scaled up") << 7575.0 << 4095.0 << 20 << 10 << TwipsRect{100, 353.75, 7575, 3787.5};
    }
    void fitDrawing() {
        QFETCH(double, boxWidth);
        QFETCH(double, boxHeight);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(TwipsRect, fitted);
        const TwipsRect r = ::fitDrawing(100, 200, boxWidth, boxHeight, x, y);
        QCOMPARE(r.left, fitted.left);
        QCOMPARE(r.top, fitted.top);
        QCOMPARE(r.width, fitted.width);
        QCOMPARE(r.height, fitted.height);
    }

    void loadTankDrawingFitsThePictureIntoTheBox() {
        TestFixture fx;
        prepareDrawings(fx);
        auto& f = probe<1>("frmResults");
        f.Show();
        QLabel* pic = pictureIn(f);
        QString path;
        QVERIFY(LoadTankDrawing(pic, 7575, 4095, "TANKW", path));
        QCOMPARE(path, QDir(fx.path("prog")).filePath("Drawings/TANKW.png"));
        QVERIFY(!pic->pixmap().isNull());
        QVERIFY(pic->hasScaledContents());
        // 7575 x 3787.5 twips: whole pixels, then moved down to the middle of the box.
        QCOMPARE(pic->width(), 505);
        QCOMPARE(pic->height(), 253);
        QCOMPARE(pic->x(), 20);
        // Box centre 450 + 2047.5 = 2497.5 twips, less half of 253 pixels (1897.5 twips), gives
        // 600 twips, that is 40 pixels.
        QCOMPARE(pic->y(), platform::twipsToPixels(450 + 4095 / 2.0 - 253 * 15 / 2.0));
        // The busy cursor shown during the load must be gone afterwards, and a successful load
        // does not beep.
        QVERIFY(!platform::isBusyCursor());
        QCOMPARE(fx.prompter().beeps, 0);

        // A tall vector drawing is centred across.
        QLabel* tall = pictureIn(f);
        QVERIFY(LoadTankDrawing(tall, 7575, 4095, "TANKT", path));
        // Full height 4095 / 15 = 273 pixels; width 2047.5 / 15 = 136.5 rounds to 137; top 450 /
        // 15 = 30.
        QCOMPARE(tall->height(), 273);
        QCOMPARE(tall->width(), 137);
        QCOMPARE(tall->y(), 30);
        QCOMPARE(tall->x(), platform::twipsToPixels(300 + 7575 / 2.0 - 137 * 15 / 2.0));
        // The 50 x 100 vector is rendered at the label's pixel size, not at its own size.
        QCOMPARE(tall->pixmap().size(), QSize(137, 273));

        // The key is bound, so an apostrophe is just a character of it.
        QVERIFY(LoadTankDrawing(pictureIn(f), 7575, 4095, "O'NEIL", path));
    }

    void drawingsThatCannotBeFoundBeepAndChangeNothing_data() {
        QTest::addColumn<QString>("key");
        // Each key fails before any file is opened: no row, a zero or Null proportion, or a key or
        // extension that would reach outside the Drawings folder.
        QTest::newRow("no catalog row") << "NOPE";
        QTest::newRow("X is 0") << "ZEROX";
        QTest::newRow("Y is Null") << "NULLY";
        QTest::newRow("key leaving the folder") << "../TANKW";
        QTest::newRow("key with a separator") << "sub/TANKW";
        QTest::newRow("extension with a separator") << "BADEXT";
    }
    void drawingsThatCannotBeFoundBeepAndChangeNothing() {
        QFETCH(QString, key);
        TestFixture fx;
        prepareDrawings(fx);
        // A copy under a sub folder means a file does exist at the place the key sub/TANKW names.
        QDir().mkpath(fx.path("prog/Drawings/sub"));
        QFile::copy(fx.path("prog/Drawings/TANKW.png"), fx.path("prog/Drawings/sub/TANKW.png"));
        auto& f = probe<1>("frmResults");
        f.Show();
        QLabel* pic = pictureIn(f);
        const QRect before = pic->geometry();
        // Preset so the test can see that a failure leaves the caller's path untouched.
        QString path = "unchanged";
        QVERIFY(!LoadTankDrawing(pic, 7575, 4095, key, path));
        QCOMPARE(fx.prompter().beeps, 1);
        QCOMPARE(path, QStringLiteral("unchanged"));
        QCOMPARE(pic->geometry(), before);
        QVERIFY(pic->pixmap().isNull());
        QVERIFY(!platform::isBusyCursor());
        QVERIFY(!Forms::find("frmError"));
    }

    void aPictureThatWillNotLoadIsReportedInTheErrorWindow_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Each expected report has the title with an error number, the message, a zero and the
        // program's name, each line ending in CRLF.
        QTest::newRow("missing file") << "NOFILE" << "Error Loading Picture53\r\nFile not found\r\n0\r\nBrontavik\r\n";
        QTest::newRow("not a picture") << "JUNK" << "Error Loading Picture481\r\nInvalid picture\r\n0\r\nBrontavik\r\n";
    }
    void aPictureThatWillNotLoadIsReportedInTheErrorWindow() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        TestFixture fx;
        prepareDrawings(fx);
        auto& f = probe<1>("frmResults");
        f.Show();
        QLabel* pic = pictureIn(f);
        const QRect before = pic->geometry();
        QString path;
        QVERIFY(!LoadTankDrawing(pic, 7575, 4095, key, path));
        // A failed load leaves the path empty and the label where it was.
        QVERIFY(path.isEmpty());
        QCOMPARE(pic->geometry(), before);
        auto& err = Forms::get<frmError>();
        QVERIFY(err.isLoaded());
        QCOMPARE(err.reportText(), text);
        QCOMPARE(err.Tag(), QString());  // not the start-up: OK only closes it
        QVERIFY(!platform::isBusyCursor());
    }

    void setStatusBarTextWritesTheVersionText() {
        TestFixture fx(false);
        SetStatusBarText();  // loads the main window when it is not
        QVERIFY(BrontavikMain::instance());
        // Panel 1 of the status bar holds the version text.
        QCOMPARE(BrontavikMain::instance()->statusText(1), QStringLiteral("Tolmere Company Brontavik Version 1.0"));
    }
};

BRONTAVIK_TEST_MAIN(WindowServicesTest)
#include "windowservices_test.moc"
