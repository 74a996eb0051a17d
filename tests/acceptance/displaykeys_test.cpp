// The keyboard on a real X11 display (an Xvfb of the test's own), with and without a window
// manager, where the window system decides what an offscreen run does not show: its key
// bindings (a line box there takes Ctrl+E as the end of its line), and which window gets
// the keyboard when the help window closes (the window manager's choice, or none without
// one). Two roads are walked there: every shortcut of the menus in each kind of control,
// and help opened from the menus and closed again. This test program starts a copy of itself
// as the program (--host) on that display; the copy walks the road, its keys delivered as
// the window system delivers them, and writes a line for each case, "ok" or what went wrong.
#include "acceptance/keyboardwalk.h"
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/xvfbdisplay.h"

#include "shell/ui/mainwindow.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// The cases of a road ("shortcuts" or "help"), each with its name and its walk.
struct Case {
    QString name;
    std::function<QString()> walk;
};
QList<Case> casesOf(const QString& road) {
    QList<Case> cases;
    if (road == QLatin1String("shortcuts")) {
        for (const keyboardwalk::ShortcutPlace& p : keyboardwalk::shortcutPlaces())
            for (const keyboardwalk::MenuShortcut& m : keyboardwalk::kMenuShortcuts)
                cases.append({QStringLiteral("Ctrl+%1 in the %2").arg(QChar(m.key)).arg(QLatin1String(p.name)),
                              [p, m] { return keyboardwalk::shortcutFault(p, m); }});
    } else {
        for (const keyboardwalk::HelpRoad& r : keyboardwalk::helpRoads())
            cases.append({QLatin1String(r.name), [r] { return keyboardwalk::helpRoadFault(r); }});
    }
    return cases;
}

// ---- the program's side (--host) ----------------------------------------------------------

// Each case in a fresh fixture, the main window having the keyboard first.
int runHost(const QString& road) {
    for (const Case& c : casesOf(road)) {
        TestFixture fx;
        QWidget* main = BrontavikMain::instance();
        main->activateWindow();
        QString fault =
            QTest::qWaitForWindowActive(main) ? c.walk() : QStringLiteral("the main window has no keyboard");
        if (fault.isEmpty() && !fx.errorReports().isEmpty())
            fault = QStringLiteral("error report: ") + fx.errorReports().first();
        std::printf("%s: %s\n", qPrintable(c.name), fault.isEmpty() ? "ok" : qPrintable(fault));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

class DisplayKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is missing (scripts/setup.sh installs it)");
        QVERIFY2(xvfb_.start(350, 400), "Xvfb did not start");
    }
    void cleanupTestCase() { xvfb_.stop(); }

    void eachCaseOfTheRoadHolds_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("windowManager");
        for (bool wm : {false, true}) {
            const char* on = wm ? ", openbox" : ", no window manager";
            QTest::addRow("the menus' shortcuts in each kind of control%s", on) << "shortcuts" << wm;
            QTest::addRow("help from the menus%s", on) << "help" << wm;
        }
    }
    void eachCaseOfTheRoadHolds() {
        QFETCH(QString, road);
        QFETCH(bool, windowManager);
        const XvfbDisplay::WindowManager wm = xvfb_.useWindowManager(windowManager);
        if (wm == XvfbDisplay::WindowManager::Missing)
            QSKIP("openbox or xprop is missing (scripts/setup.sh installs them)");
        QVERIFY2(wm == XvfbDisplay::WindowManager::Ready, "openbox did not start");
        const XvfbDisplay::HostRun host = xvfb_.runHost(road, 300000);
        QVERIFY2(host.exitCode != -1, "the program did not end");
        QCOMPARE(host.exitCode, 0);
        QStringList wrong;
        for (const Case& c : casesOf(road)) {
            const QStringList said =
                host.lines.filter(QRegularExpression("^" + QRegularExpression::escape(c.name) + ": "));
            if (said.size() != 1)
                wrong << c.name + ": not walked";
            else if (!said.first().endsWith(": ok"))
                wrong << said.first();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

private:
    XvfbDisplay xvfb_;
};

BRONTAVIK_HOST_TEST_MAIN(DisplayKeysTest, runHost)

#include "displaykeys_test.moc"
