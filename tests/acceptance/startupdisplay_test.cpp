// The first start on a real X11 display (an Xvfb of the test's own), with and without a
// window manager. Without one, a message box that closes hands the keyboard to no window
// unless the program gives it back, and at start-up the program's own window has not had
// the keyboard yet. After the start-up's questions, answered as each row says, the window
// in front must have it: the first-run window on its Continue button, or the main window
// when no first-run window opens; and the first-run window has its designed size. This test
// program starts a copy of itself as the program (--host) on that display, with real
// message boxes and file dialog answered when they have the keyboard; it writes what it
// finds on its standard output.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/xvfbdisplay.h"
#include "support/userwalk.h"

#include "platform/geometry.h"
#include "platform/ui/qtprompter.h"
#include "shell/database.h"
#include "shell/firsttimestore.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QQueue>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>

using platform::MsgResult;

namespace {

// ---- the program's side (--host) ----------------------------------------------------------

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Waits until the dialog now shown has the keyboard (as a user answers it), then does what
// the user would.
void whenDialogIsUp(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::destroyed, [clock] { delete clock; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, act] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) return;
        if (QApplication::activeWindow() != dialog && clock->elapsed() < 5000) return;
        poll->deleteLater();
        act(dialog);
    });
    poll->start(50);
}

// The real boxes and file dialog, answered as the row says.
class AnsweringPrompter : public platform::QtPrompter {
public:
    QQueue<MsgResult> answers;

    MsgResult msgBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                     const QString& title) override {
        const MsgResult answer = answers.isEmpty() ? MsgResult::OK : answers.dequeue();
        whenDialogIsUp([answer](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            const QMessageBox::StandardButton button = answer == MsgResult::Yes  ? QMessageBox::Yes
                                                       : answer == MsgResult::No ? QMessageBox::No
                                                                                 : QMessageBox::Ok;
            if (box && box->button(button)) box->button(button)->click();
        });
        say(QStringLiteral("asked ") + title);
        return QtPrompter::msgBox(text, buttons, icon, title);
    }
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& initialPath) override {
        whenDialogIsUp([](QWidget* dialog) {
            if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
        });
        say(QStringLiteral("asked for a file"));
        return QtPrompter::openFileName(title, filter, initialPath);
    }
};

// The first start as the row names it: "no" and "yes" answer "Convert Data?" (the file
// dialog closed without a choice), "converted" asks nothing, "catalog" is a later start with
// the catalog missing (one message), "catalog+no" a first start with the catalog missing.
int runHost(const QString& row) {
    TestFixture fx(false);
    auto prompter = std::make_unique<AnsweringPrompter>();
    AnsweringPrompter& answering = *prompter;
    platform::Prompter::install(std::move(prompter));
    if (row.startsWith(QLatin1String("catalog"))) QFile::remove(fx.dataDir() + "/" + CatalogFileName());
    if (row == QLatin1String("catalog")) shell::writeFirstTime(true);
    if (row == QLatin1String("converted")) shell::writeConvertDone();
    if (row.startsWith(QLatin1String("catalog"))) answering.answers.enqueue(MsgResult::OK);  // the missing catalog
    if (row.endsWith(QLatin1String("no"))) answering.answers.enqueue(MsgResult::No);
    if (row == QLatin1String("yes")) answering.answers.enqueue(MsgResult::Yes);
    const bool firstRun = row != QLatin1String("catalog");

    platform::Forms::get<frmSplash>().Load();
    // The start-up done, and the keyboard given where it goes (the system takes its time).
    auto settled = [&] {
        BrontavikMain* main = BrontavikMain::instance();
        platform::Form* first = platform::Forms::find(QStringLiteral("frmFirstTime"));
        const bool started = main && main->isVisible() && !QApplication::activeModalWidget() &&
                             (!firstRun || (first && first->isLoaded() && first->subWindow()->isVisible()));
        return started && QApplication::activeWindow() == main &&
               (!firstRun || walk::focused() == QLatin1String("frmFirstTime.cmdContinue"));
    };
    QElapsedTimer clock;
    clock.start();
    while (!settled() && clock.elapsed() < 15000) QTest::qWait(50);
    QTest::qWait(300);  // nothing moves it after

    QWidget* active = QApplication::activeWindow();
    say(QStringLiteral("active ") + (active ? active->objectName() : QStringLiteral("none")));
    say(QStringLiteral("focus ") + walk::focused());
    platform::Form* first = platform::Forms::find(QStringLiteral("frmFirstTime"));
    if (first && first->isLoaded() && first->subWindow()) {
        const QSize size = first->subWindow()->size();
        say(QStringLiteral("first-run window %1x%2").arg(size.width()).arg(size.height()));
    } else {
        say(QStringLiteral("first-run window none"));
    }
    return 0;
}

// ---- the test's side -------------------------------------------------------------------------

QString lineStarting(const QStringList& lines, const QString& start) {
    for (const QString& l : lines)
        if (l.startsWith(start)) return l;
    return QStringLiteral("<no line \"%1\">").arg(start);
}

}  // namespace

class StartupDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is missing (scripts/setup.sh installs it)");
        // A display of its own, clear of those people start by hand and of the other tests'.
        QVERIFY2(xvfb_.start(300, 350), "Xvfb did not start");
    }
    void cleanupTestCase() { xvfb_.stop(); }

    void theWindowInFrontHasTheKeyboard_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("windowManager");
        for (bool wm : {false, true}) {
            const char* on = wm ? ", openbox" : ", no window manager";
            QTest::addRow("\"Convert Data?\" No%s", on) << "no" << wm;
            QTest::addRow("\"Convert Data?\" Yes, no file chosen%s", on) << "yes" << wm;
            QTest::addRow("converted before, no question%s", on) << "converted" << wm;
            QTest::addRow("catalog missing, not a first start%s", on) << "catalog" << wm;
            QTest::addRow("catalog missing, then \"Convert Data?\" No%s", on) << "catalog+no" << wm;
        }
    }
    void theWindowInFrontHasTheKeyboard() {
        QFETCH(QString, row);
        QFETCH(bool, windowManager);
        const XvfbDisplay::WindowManager wm = xvfb_.useWindowManager(windowManager);
        if (wm == XvfbDisplay::WindowManager::Missing) QSKIP("openbox or xprop is missing (scripts/setup.sh installs them)");
        QVERIFY2(wm == XvfbDisplay::WindowManager::Ready, "openbox did not start");

        const XvfbDisplay::HostRun host = xvfb_.runHost(row);
        QVERIFY2(host.exitCode != -1, "the program did not end");
        const QStringList& lines = host.lines;
        QCOMPARE(host.exitCode, 0);

        const bool firstRun = row != "catalog";
        QCOMPARE(lineStarting(lines, "active "), QString("active BrontavikMain"));
        QCOMPARE(lineStarting(lines, "focus "), QString(firstRun ? "focus frmFirstTime.cmdContinue" : "focus "));
        const QSize designed(platform::twipsToPixels(7545), platform::twipsToPixels(5190));
        QCOMPARE(lineStarting(lines, "first-run window "),
                 firstRun ? QString("first-run window %1x%2").arg(designed.width()).arg(designed.height())
                          : QString("first-run window none"));
    }

private:
    XvfbDisplay xvfb_;
};

BRONTAVIK_HOST_TEST_MAIN(StartupDisplayTest, runHost)

#include "startupdisplay_test.moc"
