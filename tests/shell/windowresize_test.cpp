// The windows whose buttons follow the window's edges: opened at their own size, made
// larger and then maximised, each keeps its anchored buttons at the distance from the
// bottom (and right) edge they had at Load, and they come back when the window is
// restored. The demonstration window fits its page to its size.
#include "support/fixture.h"
#include "support/stubpageview.h"
#include "support/testmain.h"

#include "platform/geometry.h"
#include "platform/ui/form.h"
#include "shell/ui/frmdemo.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QTest>

using platform::Forms;

namespace {

struct Anchored {
    const char* control;
    bool right;  // BottomRight; else BottomLeft
};

// Where each anchored control sits: its left (or its distance from the right edge) and
// its distance from the bottom edge.
QList<QPoint> places(platform::Form& f, const QList<Anchored>& controls) {
    QList<QPoint> out;
    for (const Anchored& a : controls) {
        auto* w = f.findChild<QWidget*>(a.control);
        if (!w) qFatal("no control %s", a.control);
        const QWidget* p = w->parentWidget();
        out << QPoint(a.right ? p->width() - w->x() : w->x(), p->height() - w->y());
    }
    return out;
}

QList<QPoint> positions(platform::Form& f, const QList<Anchored>& controls) {
    QList<QPoint> out;
    for (const Anchored& a : controls) out << f.findChild<QWidget*>(a.control)->pos();
    return out;
}

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(QList<Anchored>)

class WindowResizeTest : public QObject {
    Q_OBJECT
private slots:
    void anchoredButtonsFollowTheWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<Anchored>>("anchored");
        QTest::newRow("job conditions") << "frmJobConditions"
                                        << QList<Anchored>{{"cmdCancel", true},
                                                           {"cmdNext", true},
                                                           {"cmdPrevious", true},
                                                           {"cmdMetric", false}};
        QTest::newRow("shock arrestor conditions")
            << "frmJobConditionsZQT"
            << QList<Anchored>{{"cmdCancel", true}, {"cmdNext", true}, {"cmdPrevious", true}, {"cmdMetric", false}};
        QTest::newRow("job header") << "frmJobHeader" << QList<Anchored>{{"cmdCancel", true}, {"cmdNext", true}};
        QTest::newRow("application choice") << "frmClassSelect" << QList<Anchored>{{"cmdCancel", true}};
        QTest::newRow("pick list") << "frmOneColumnLookup" << QList<Anchored>{{"cmdOK", true}};
        QTest::newRow("steel conversion")
            << "frmConvertSteel" << QList<Anchored>{{"cmdNext", true}, {"cmdCancel", true}, {"cmdPrevious", true}};
    }
    void anchoredButtonsFollowTheWindow() {
        QFETCH(QString, window);
        QFETCH(QList<Anchored>, anchored);
        TestFixture fx;
        platform::Form* f = Forms::byName(window);
        QVERIFY(f);
        f->Show();
        settle();
        QCOMPARE(f->windowStateVb(), Qt::WindowNoState);
        const QList<QPoint> atLoad = positions(*f, anchored);
        const QList<QPoint> placed = places(*f, anchored);

        // Larger: the buttons move with the edges.
        const platform::TwipsRect g = f->twipsGeometry();
        f->setTwipsSize(g.width + 1500, g.height + 900);
        settle();
        QCOMPARE(places(*f, anchored), placed);
        const QList<QPoint> moved = positions(*f, anchored);
        for (int i = 0; i < anchored.size(); ++i) {
            QCOMPARE(moved[i].y(), atLoad[i].y() + platform::twipsToPixels(900));
            QCOMPARE(moved[i].x(), atLoad[i].x() + (anchored[i].right ? platform::twipsToPixels(1500) : 0));
        }

        // Maximised: the same distances from the main window's client area edges.
        f->setWindowStateVb(Qt::WindowMaximized);
        settle();
        QCOMPARE(f->windowStateVb(), Qt::WindowMaximized);
        QCOMPARE(places(*f, anchored), placed);
        QVERIFY(positions(*f, anchored) != moved);

        // Restored to the size of Load, everything is where it was.
        f->setWindowStateVb(Qt::WindowNoState);
        f->setTwipsSize(g.width, g.height);
        settle();
        QCOMPARE(positions(*f, anchored), atLoad);
    }

    void theDemoPageFitsTheWindow() {
        TestFixture fx;
        BrontavikMain::instance()->mnuDemo_Click();
        frmDemo& demo = Forms::get<frmDemo>();
        QVERIFY(demo.isLoaded());
        for (const QSize size : {QSize(800, 600), QSize(640, 420)}) {
            demo.setWindowState(Qt::WindowNoState);
            demo.resize(size);
            settle();
            const int margin = platform::twipsToPixels(100);
            QVERIFY(qAbs(demo.page()->width() - (demo.width() - margin)) <= 1);
            QVERIFY(qAbs(demo.page()->height() - (demo.height() - margin)) <= 1);
        }
    }
};

BRONTAVIK_TEST_MAIN(WindowResizeTest)
#include "windowresize_test.moc"
