#include "support/fixture.h"
#include "support/testmain.h"

#include "shell/ui/mainwindow.h"

#include <QKeyEvent>
#include <QLineEdit>

// The Caps, Num and Scroll Lock panels of the status bar show what the platform tells of
// the lock states in its key events, and stay empty where it tells nothing.
class LockPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void statesFromTheNativeModifiers_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<uint>("native");
        QTest::addColumn<QString>("expected");  // caps, num, scroll: 1, 0 or - (not told)
        QTest::newRow("X11, none on") << "xcb" << 0x00u << "00-";
        QTest::newRow("X11, Caps Lock") << "xcb" << 0x02u << "10-";
        QTest::newRow("X11, Num Lock") << "xcb" << 0x10u << "01-";
        QTest::newRow("X11, both, with Shift and Ctrl") << "xcb" << 0x17u << "11-";
        QTest::newRow("X11, other modifiers only") << "xcb" << 0x2Du << "00-";
        QTest::newRow("offscreen") << "offscreen" << 0x12u << "---";
        QTest::newRow("unknown platform") << "minimal" << 0x12u << "---";
    }
    void statesFromTheNativeModifiers() {
        QFETCH(QString, platform);
        QFETCH(uint, native);
        QFETCH(QString, expected);
        const LockStates s = lockStatesOf(platform, native);
        QString got;
        for (const std::optional<bool>& v : {s.caps, s.num, s.scroll}) got += !v ? '-' : *v ? '1' : '0';
        QCOMPARE(got, expected);
    }

    void panelsStayEmptyWhereNothingTellsTheStates() {
        TestFixture fx;
        BrontavikMain& main = *BrontavikMain::instance();
        QLineEdit box(fx.mainWindow());
        box.show();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, 66, 0xffe5, 0x12);
        QCoreApplication::sendEvent(&box, &press);
        for (int panel : {4, 5, 7}) QCOMPARE(main.statusText(panel), QString());
        QCOMPARE(main.statusText(6), QString("INS"));
    }
};

BRONTAVIK_TEST_MAIN(LockPanelsTest)
#include "lockpanels_test.moc"
