// The windows' states as a user meets them: the report viewer stays maximised under the
// windows opened over it and gives its page the keyboard, the first-run window opens
// whole, the browser and demonstration windows open maximised on the screen, File > Print
// and Preview and the status text follow the window in front, and Exit stops where a
// window's "Save?" is answered with Cancel. After every step the walk checks which child
// window is active and which control has the keyboard.
#include "acceptance/newtankwalk.h"
#include "support/testmain.h"

#include "platform/geometry.h"
#include "platform/programfolder.h"
#include "platform/ui/form.h"
#include "shell/firsttimestore.h"
#include "shell/ui/startup.h"
#include "shell/appstate.h"
#include "shell/windowgeometry.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

using platform::Form;
using platform::Forms;
using platform::MsgResult;

namespace {

BrontavikMain& mainWindow() { return *BrontavikMain::instance(); }

// The active child window ("" for none), by the runtime and by the MDI area alike.
QString activeChild() {
    const Form* f = Forms::activeForm();
    const QString name = f ? f->objectName() : QString();
    QMdiSubWindow* sw = Forms::mdiArea() ? Forms::mdiArea()->activeSubWindow() : nullptr;
    const QString areaName = sw && sw->widget() ? sw->widget()->objectName() : QString();
    return name == areaName ? name : name + " (area: " + areaName + ")";
}

// The widget with the keyboard as "window.control": its window, and the nearest named
// widget at or above it ("" when nothing has the focus).
QString focused() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return QString();
    QString control;
    QString window;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (control.isEmpty() && !p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            control = p->objectName();
        if (qobject_cast<Form*>(p)) {
            window = p->objectName();
            break;
        }
    }
    return window + "." + control;
}

// After a step: that window in front and the keyboard in it (on that control when named).
// A window whose boxes are all locked, without tab stops (the results), has no control to
// take the keyboard: only that it is in front is checked there.
bool inFront(const QString& window, const QString& control = {}) {
    static const QStringList noTabStops{"frmResults", "frmResultsConvert"};
    if (noTabStops.contains(window)) {
        if (activeChild() != window) qWarning("expected %s in front, not %s", qPrintable(window), qPrintable(activeChild()));
        return activeChild() == window;
    }
    const QString active = activeChild();
    const QString focus = focused();
    const bool ok = active == window && (window.isEmpty() || (control.isEmpty() ? focus.startsWith(window + ".")
                                                                                 : focus == window + "." + control));
    if (!ok)
        qWarning("expected %s with the keyboard on %s; active %s, keyboard on %s", qPrintable(window),
                 qPrintable(control.isEmpty() ? QStringLiteral("any of its controls") : control),
                 qPrintable(active), qPrintable(focus));
    return ok;
}

// After a window closed: some window in front, with the keyboard in it (which one is the
// business of the activation order).
bool someWindowInFront() {
    const QString active = activeChild();
    return !active.isEmpty() && walk::isOpen(active) && inFront(active);
}

bool maximisedOverTheArea(const QString& window) {
    Form* f = walk::window(window);
    if (!f || !f->subWindow()) return false;
    const QSize area = Forms::mdiArea()->viewport()->size();
    const bool ok = f->windowStateVb() == Qt::WindowMaximized && f->subWindow()->size() == area;
    if (!ok)
        qWarning("%s: state %d, %dx%d in an area of %dx%d", qPrintable(window), int(f->windowStateVb()),
                 f->subWindow()->width(), f->subWindow()->height(), area.width(), area.height());
    return ok;
}

void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w ? w : static_cast<QWidget*>(&mainWindow()), Qt::Key(key), modifiers);
    walk::settle();
}

// A window of its own, of that class, shown.
QWidget* topLevel(const QString& className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == className && w->isVisible()) return w;
    return nullptr;
}

// Maximised for the program and for the desktop (its native window), its frame's corner on
// the screen's free area.
bool maximisedOnScreen(QWidget* w) {
    const bool ok = w && (w->windowState() & Qt::WindowMaximized) && w->windowHandle() &&
                    (w->windowHandle()->windowStates() & Qt::WindowMaximized) &&
                    w->screen()->availableGeometry().contains(w->frameGeometry().topLeft());
    if (!ok && w)
        qWarning("%s: state %d, native state %d, frame at %d,%d", qPrintable(w->objectName()), int(w->windowState()),
                 w->windowHandle() ? int(w->windowHandle()->windowStates()) : -1, w->frameGeometry().x(),
                 w->frameGeometry().y());
    return ok;
}

// The native window made anew, as the page view makes it when it first draws on X11.
struct NativeWindow : QWidget {
    using QWidget::create;
    using QWidget::destroy;
};
void remakeNativeWindow(QWidget* w) {
    const auto destroy = &NativeWindow::destroy;
    const auto create = &NativeWindow::create;
    (w->*destroy)(true, true);
    (w->*create)(0, true, true);
    w->show();
}

// A new expansion tank of water from the main window to its results.
bool expansionResults(const QString& jobId) {
    return newtank::startJob(jobId, "Ruth Engineer") && walk::click("frmClassSelect", "cmdEXP") &&
           newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "Water"},
                                                      {"txtTotSysFluid", "500"},
                                                      {"txtSOTMin", "40"},
                                                      {"txtSOTMax", "180"},
                                                      {"txtSOPMin", "12"},
                                                      {"txtSOPMax", "30"}}) &&
           newtank::conditionsToResults("frmJobConditions", "OptRME", "frmResults");
}

// The status text of the window in front ("" for none: the version text).
bool statusIs(const QString& text) {
    const QString shown = mainWindow().statusText(1);
    const QString expected = text.isEmpty() ? VersionText() : text;
    if (shown != expected)
        qWarning("status \"%s\" with %s in front, expected \"%s\"", qPrintable(shown), qPrintable(activeChild()),
                 qPrintable(expected));
    return shown == expected;
}

// The step text of each window these walks bring to the front.
QString stepOf(const QString& window) {
    static const QMap<QString, QString> steps{{"frmResults", "View results"},
                                              {"frmResultsConvert", "View results"},
                                              {"frmJobHeader", "Spec a new job"},
                                              {"frmReportViewer", "Brontavik Report Viewer"}};
    return steps.value(window, "<no step for " + window + ">");
}

bool printAndPreview(bool print, bool preview) {
    const bool ok = mainWindow().isMenuEnabled("mnuPrint") == print &&
                    mainWindow().isMenuEnabled("mnuPrintPreview") == preview;
    if (!ok)
        qWarning("Print %d, Preview %d with %s in front", mainWindow().isMenuEnabled("mnuPrint"),
                 mainWindow().isMenuEnabled("mnuPrintPreview"), qPrintable(activeChild()));
    return ok;
}

}  // namespace

class WindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void theViewerStaysMaximisedAndItsPageHasTheKeyboard() {
        TestFixture fx;
        fx.prompter().msgAnswers.enqueue(MsgResult::OK);  // the engineer is added to the list
        QVERIFY(expansionResults("JOB-V"));
        QVERIFY(inFront("frmResults"));

        // File > Preview: the sheet, maximised, its page with the keyboard.
        QVERIFY(walk::menu("mnuPrintPreview"));
        QVERIFY(inFront("frmReportViewer", "pageArea"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));

        // Another window over it: the viewer stays maximised behind it, not a bare title bar.
        QVERIFY(walk::menu("mnuNewJob"));
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        QCOMPARE(walk::window("frmJobHeader")->windowStateVb(), Qt::WindowNoState);
        QVERIFY(walk::window("frmJobHeader")->subWindow()->width() < Forms::mdiArea()->viewport()->width());

        // Back to the viewer: maximised, the page has the keyboard, and Ctrl+M closes it.
        QVERIFY(walk::activate("frmReportViewer"));
        QVERIFY(inFront("frmReportViewer", "pageArea"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        pressKey(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!walk::isOpen("frmReportViewer"));
        QVERIFY(someWindowInFront());

        // A model list from the menu, over the results: the same, and restored by the user it
        // is a window of the area's size.
        QVERIFY(walk::menu("mnuRptEXP"));
        QVERIFY(inFront("frmReportViewer", "pageArea"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        QMdiSubWindow* viewer = walk::window("frmReportViewer")->subWindow();
        viewer->showNormal();
        const QSize area = Forms::mdiArea()->viewport()->size();
        QVERIFY2(viewer->width() >= area.width() * 9 / 10 && viewer->height() >= area.height() * 9 / 10,
                 qPrintable(QString("%1x%2").arg(viewer->width()).arg(viewer->height())));
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(inFront("frmResults"));
        QVERIFY(walk::activate("frmReportViewer"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        pressKey(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!walk::isOpen("frmReportViewer"));
        QVERIFY(someWindowInFront());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void theFirstRunWindowOpensWholeOnAFirstStart_data() {
        QTest::addColumn<QList<MsgResult>>("answers");  // to "Convert Data?"; none: not asked
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("No") << QList<MsgResult>{MsgResult::No} << false;
        // Without a window manager no window is active under the question; when the program
        // comes back to the front, the MDI area makes the window still loading (hidden) its
        // active one.
        QTest::newRow("No, the program comes back to the front meanwhile") << QList<MsgResult>{MsgResult::No} << true;
        QTest::newRow("Yes, no file chosen, the program comes back meanwhile")
            << QList<MsgResult>{MsgResult::Yes} << true;
        QTest::newRow("converted before: no question") << QList<MsgResult>{} << false;
    }

    void theFirstRunWindowOpensWholeOnAFirstStart() {
        QFETCH(QList<MsgResult>, answers);
        QFETCH(bool, comesBack);
        TestFixture fx(false);
        if (answers.isEmpty()) shell::writeConvertDone();
        for (MsgResult a : answers) fx.prompter().msgAnswers.enqueue(a);
        fx.prompter().fileAnswers.enqueue(std::nullopt);  // the file dialog closed
        fx.prompter().onPrompt = [comesBack](const RecordedPrompt& p) {
            if (!comesBack || p.kind != "msgBox") return;
            // No window active under the question, then the program in front again as the
            // box takes the keyboard.
            QApplication::setActiveWindow(nullptr);
            QEvent back(QEvent::ApplicationActivate);
            QCoreApplication::sendEvent(qApp, &back);
        };
        Forms::get<frmSplash>().Load();
        QTRY_VERIFY_WITH_TIMEOUT(walk::isOpen("frmFirstTime"), 5000);
        walk::settle();
        fx.prompter().onPrompt = nullptr;
        QCOMPARE(fx.prompter().messages().size(), answers.size());
        Form* first = walk::window("frmFirstTime");
        const QSize designed(platform::twipsToPixels(7545), platform::twipsToPixels(5190));
        QVERIFY(inFront("frmFirstTime"));
        QCOMPARE(first->windowStateVb(), Qt::WindowNoState);
        QCOMPARE(first->subWindow()->size(), designed);
        QVERIFY(statusIs(""));  // nothing was converted: no conversion text stays behind

        // A model list over it, and back: the viewer stays maximised, the first-run window
        // is as it opened.
        QVERIFY(walk::menu("mnuRptEXP"));
        QVERIFY(inFront("frmReportViewer", "pageArea"));
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        QVERIFY(walk::activate("frmFirstTime"));
        QVERIFY(inFront("frmFirstTime"));
        QCOMPARE(first->windowStateVb(), Qt::WindowNoState);
        QCOMPARE(first->subWindow()->size(), designed);
        QVERIFY(maximisedOverTheArea("frmReportViewer"));
        // Its step is the version text it wrote when nothing was converted; a window that
        // wrote none leaves the text as it is.
        if (!answers.isEmpty()) QVERIFY(statusIs(""));
        QCOMPARE(fx.endCalls(), 0);
    }

    void theBrowserAndTheDemoOpenMaximisedOnTheScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Help > Web Site, no desktop browser") << "mnuWebSite" << "frmBrowser";
        QTest::newRow("Help > Demo") << "mnuDemo" << "frmDemo";
    }

    void theBrowserAndTheDemoOpenMaximisedOnTheScreen() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        TestFixture fx;
        fx.systemBrowserAnswers = false;
        QVERIFY(walk::menu(command));
        QWidget* w = topLevel(window);
        QVERIFY(w);
        QVERIFY(maximisedOnScreen(w));
        QVERIFY(inFront(""));  // a window of its own: no child window comes forward

        // The page view makes the native window again: it is maximised again.
        remakeNativeWindow(w);
        QTRY_VERIFY(maximisedOnScreen(w));
        QVERIFY(inFront(""));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void printPreviewAndTheStatusFollowTheWindowInFront() {
        TestFixture fx;
        QVERIFY(inFront(""));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs(""));

        QVERIFY(expansionResults("JOB-P"));
        QVERIFY(inFront("frmResults"));
        QVERIFY(printAndPreview(true, true));
        QVERIFY(statusIs("Selection completed"));  // the tank selection's last word

        QVERIFY(walk::menu("mnuNewJob"));
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs("Spec a new job"));

        // Back and forth: each window brings its own step back.
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(inFront("frmResults"));
        QVERIFY(printAndPreview(true, true));
        QVERIFY(statusIs("View results"));
        QVERIFY(walk::activate("frmJobHeader"));
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs("Spec a new job"));

        // The viewer prints the pages it shows; closed, its text goes with it.
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::menu("mnuPrintPreview"));
        QVERIFY(inFront("frmReportViewer", "pageArea"));
        QVERIFY(printAndPreview(true, false));
        QVERIFY(statusIs("Brontavik Report Viewer"));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmReportViewer"));
        QVERIFY(someWindowInFront());
        QVERIFY(printAndPreview(activeChild() == "frmResults", activeChild() == "frmResults"));
        QVERIFY(statusIs(stepOf(activeChild())));

        // File > Close on the results: the job header is left, with nothing to print.
        QVERIFY(walk::activate("frmResults"));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmResults"));
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs("Spec a new job"));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(inFront(""));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs(""));

        // A steel conversion's results print too, only while they are in front.
        QVERIFY(walk::menu("mnuConvert"));
        QVERIFY(newtank::typeEntries("frmConvertSteel", {{"txtTotSysFluid", "100"}, {"txtSOPMin", "12"}}));
        QVERIFY(newtank::conditionsToResults("frmConvertSteel", "OptRWE", "frmResultsConvert"));
        QVERIFY(inFront("frmResultsConvert"));
        QVERIFY(printAndPreview(true, true));
        QVERIFY(statusIs("Selection completed"));
        QVERIFY(walk::menu("mnuNewJob"));
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs("Spec a new job"));
        QVERIFY(walk::activate("frmResultsConvert"));
        QVERIFY(printAndPreview(true, true));
        QVERIFY(statusIs("View results"));
        QVERIFY(walk::window("frmResultsConvert")->Unload(platform::UnloadMode::ControlMenu));  // its close box
        QVERIFY(inFront("frmJobHeader"));
        QVERIFY(printAndPreview(false, false));
        QVERIFY(statusIs("Spec a new job"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The glycol window and the tank specification window opened from it: each shows its own
    // step when it comes to the front, also when the tank specification window was open for
    // another job's tank and opened anew for the package, and the package's step when the
    // tank specification window closes.
    void theGlycolWindowGetsItsOwnStatusBack() {
        TestFixture fx;
        fx.prompter().msgAnswers.enqueue(MsgResult::OK);  // the engineer is added to the list
        QVERIFY(expansionResults("JOB-A"));
        QVERIFY(walk::press("frmResults", "bttnSpecs"));
        QVERIFY(inFront("frmResultSpecs"));
        QVERIFY(newtank::startJob("JOB-G", "Ruth Engineer"));
        QVERIFY(walk::click("frmClassSelect", "cmdGMP"));
        QVERIFY(inFront("frmGMPSelect"));
        QVERIFY(statusIs("Select Package"));
        QVERIFY(walk::pick("frmGMPSelect", "lvOptions", 0));
        QVERIFY(walk::type("frmGMPSelect", "txtQty", "2"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSave"));
        QVERIFY(statusIs("Record Saved"));
        const QString specStep = "Copy & paste specifications to another application";
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        QVERIFY(inFront("frmResultSpecs"));
        QVERIFY(statusIs(specStep));
        QVERIFY(walk::activate("frmGMPSelect"));
        QVERIFY(statusIs("Record Saved"));

        // Saved again (a further package of the job), and its tank specification shown.
        QVERIFY(walk::type("frmGMPSelect", "txtQty", "3"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSave"));
        QVERIFY(walk::press("frmGMPSelect", "bttnSpecs"));
        QVERIFY(inFront("frmResultSpecs"));
        QVERIFY(statusIs(specStep));
        QVERIFY(walk::activate("frmGMPSelect"));
        QVERIFY(statusIs("Record Saved"));
        QVERIFY(walk::activate("frmResultSpecs"));
        QVERIFY(statusIs(specStep));
        QVERIFY(walk::menu("mnuClose"));
        QVERIFY(!walk::isOpen("frmResultSpecs"));
        QVERIFY(someWindowInFront());
        QVERIFY(statusIs(activeChild() == "frmGMPSelect" ? "Record Saved" : stepOf(activeChild())));
        QVERIFY(walk::activate("frmGMPSelect"));
        QVERIFY(statusIs("Record Saved"));
        // The last window closed: the version text.
        for (int open = 0; open < 5 && someWindowInFront(); ++open) QVERIFY(walk::menu("mnuClose"));
        QVERIFY(inFront(""));
        QVERIFY(statusIs(""));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void exitStopsAtCancel_data() {
        QTest::addColumn<QString>("before");  // a window opened before the job header
        QTest::addColumn<QString>("after");   // one opened over it
        QTest::addColumn<QString>("front");   // the window the user has in front at Exit
        QTest::newRow("the job header alone") << "" << "" << "frmJobHeader";
        QTest::newRow("an older window in front") << "mnuAboutSub" << "" << "frmAbout";
        QTest::newRow("under a newer window") << "" << "mnuAboutSub" << "frmAbout";
    }

    void exitStopsAtCancel() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, front);
        TestFixture fx;
        if (!before.isEmpty()) QVERIFY(walk::menu(before));
        QVERIFY(walk::menu("mnuNewJob"));
        QVERIFY(walk::type("frmJobHeader", "txtJobID", "JOB-X"));
        QVERIFY(inFront("frmJobHeader"));
        if (!after.isEmpty()) QVERIFY(walk::menu(after));
        QVERIFY(walk::activate(front));
        QVERIFY(inFront(front));

        // Exit: the job header's question is asked with the job header in front; Cancel.
        QStringList inFrontAtQuestion;
        fx.prompter().onPrompt = [&](const RecordedPrompt& p) { inFrontAtQuestion << p.title + ": " + activeChild(); };
        fx.prompter().msgAnswers.enqueue(MsgResult::Cancel);
        QVERIFY(walk::menu("mnuExit"));
        QCOMPARE(inFrontAtQuestion, QStringList{"Save?: frmJobHeader"});
        QCOMPARE(fx.endCalls(), 0);
        QVERIFY(inFront("frmJobHeader"));
        QCOMPARE(walk::control<QLineEdit>("frmJobHeader", "txtJobID")->text(), QString("JOB-X"));
        QCOMPARE(walk::isOpen("frmAbout"), !before.isEmpty() || !after.isEmpty());  // no window closed
        QVERIFY(!runtimeSettings()->contains("Settings/MainLeft"));

        // Exit again, No: the job is not saved and the program ends.
        inFrontAtQuestion.clear();
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        QVERIFY(walk::menu("mnuExit"));
        QCOMPARE(inFrontAtQuestion, QStringList{"Save?: frmJobHeader"});
        QCOMPARE(fx.endCalls(), 1);
        QVERIFY(!walk::isOpen("frmJobHeader") && !walk::isOpen("frmAbout"));
        QCOMPARE(newtank::tankCount("JOB-X"), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }
};

BRONTAVIK_TEST_MAIN(WindowStateTest)
#include "windowstate_test.moc"
