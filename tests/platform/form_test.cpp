/*
 * Tests for windows built on Form and looked up through Forms. Forms hands out one instance per
 * window class. Show loads the window: it creates its controls, then runs onLoad. Unload asks
 * onQueryUnload, runs onUnload, and throws the controls away, while the Form object and its plain
 * members stay for the next Show. Leave checks on boxes hold back focus moves, clicks, Tab and
 * mnemonics. Enter and Escape reach the default and cancel buttons. Boxes refuse control
 * characters. Each test first builds a TestFixture, which supplies the main window, the MDI area,
 * the end call count and a prompter that records messages and beeps.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/error.h"
#include "platform/ui/form.h"
#include "platform/prompter.h"
#include "platform/ui/textboxes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::Form;
using platform::Forms;

namespace {

// A small window with two checked boxes, a Next button and a Cancel button that skips the check.
class frmProbe : public Form {
public:
    // The name passed here is what Forms::find matches, so find("frmProbe") returns this instance
    // once Forms::get has made it.
    frmProbe() : Form("frmProbe") {}
    QLineEdit* txtA = nullptr;
    QLineEdit* txtB = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Each handler bumps one counter, so tests can count the calls: across Show, Show, Unload,
    // Show, loads goes 1, 1, 2.
    int loads = 0, activates = 0, deactivates = 0, unloads = 0, nextClicks = 0, cancelClicks = 0;
    // A plain member, not a control, so Unload leaves its value in place; the single-instance test
    // sets 7 and reads 7 back after reopening.
    int memberThatSurvives = 0;
    // Switches the tests flip: cancelUnload is handed to onQueryUnload as its cancel, failUnload
    // makes onUnload throw, and unloadInNext makes Next unload its own window.
    bool cancelUnload = false;
    bool failUnload = false;
    bool unloadInNext = false;

protected:
    // Runs on every load and builds new controls under body(); after a reopen txtA is empty and
    // there is exactly one child named txtA, so the earlier controls are gone, not just hidden.
    void createControls() override {
        txtA = new QLineEdit(body());
        txtA->setObjectName("txtA");
        txtB = new QLineEdit(body());
        txtB->setObjectName("txtB");
        cmdNext = new QPushButton("&Next", body());
        cmdNext->setObjectName("cmdNext");
        cmdCancel = new QPushButton("Cancel", body());
        cmdCancel->setObjectName("cmdCancel");
        platform::placeTwips(txtA, 120, 120, 1500, 300);
        platform::placeTwips(txtB, 120, 600, 1500, 300);
        platform::placeTwips(cmdNext, 120, 1080, 1200, 360);
        platform::placeTwips(cmdCancel, 1440, 1080, 1200, 360);
        // Lets a Cancel click through while a box fails its check: the check is skipped, no
        // message shows, and the click is counted.
        setCausesValidation(cmdCancel, false);
        // Builds one check per box. It accepts any value whose toInt() is zero or more; text that
        // is not a number gives 0 and passes. On failure it shows "bad " plus the box name, puts
        // focus back on the box and returns false, which holds the pending move back.
        auto positive = [](QLineEdit* box) {
            return [box] {
                if (box->text().toInt() >= 0) return true;
                platform::Prompter::instance().msgBox("bad " + box->objectName());
                box->setFocus();
                return false;
            };
        };
        // The check runs when focus would leave the box; the tests show a failure holds back
        // clicks, Tab, Shift+Tab, mnemonics and the default button.
        setLeaveCheck(txtA, positive(txtA));
        setLeaveCheck(txtB, positive(txtB));
        connect(cmdNext, &QPushButton::clicked, this, [this] {
            ++nextClicks;
            if (unloadInNext) {
                Unload();
                txtA->setText("still here");  // controls live until the handler returns
            }
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { ++cancelClicks; });
    }
    // txtB is already usable here, so createControls has run before onLoad.
    void onLoad() override {
        ++loads;
        // The fixture turns this into a 267 by 167 pixel subwindow: 4000/15 = 266.7 and 2500/15 =
        // 166.7, each rounded up by one.
        setTwipsSize(4000, 2500);
        if (focusInLoad) txtB->setFocus();
    }
public:
    bool focusInLoad = false;

protected:
    void onActivate() override { ++activates; }
    void onDeactivate() override { ++deactivates; }
    // Setting cancel makes Unload return false, and the subwindow's close box also leaves the
    // window loaded.
    void onQueryUnload(bool& cancel, platform::UnloadMode) override { cancel = cancelUnload; }
    void onUnload(bool&) override {
        // The throw comes before the count, so a failed attempt leaves unloads unchanged and the
        // window still loaded for a retry.
        if (failUnload) throw platform::Error(5, "unload failed");
        ++unloads;
    }
};

// Counts its unloads and, when a list is given, appends its name to that list, so unloadAll's
// order can be checked.
class frmOther : public Form {
public:
    frmOther() : Form("frmOther") {}
    int unloads = 0;
    // Not owned; it points at a list local to the test, set only while that test runs.
    QList<QString>* order = nullptr;

protected:
    void onUnload(bool&) override {
        ++unloads;
        if (order) order->append(objectName());
    }
};

// Registers the class under its name, so Forms::byName can create it; a name nobody registered
// gives nullptr.
platform::FormRegistrar<frmOther> registerOther("frmOther");

// Every kind of entry box a window has.
class frmBoxes : public Form {
public:
    frmBoxes() : Form("frmBoxes") {}
    QLineEdit* txtLine = nullptr;
    QPlainTextEdit* txtMulti = nullptr;
    QComboBox* cboEditable = nullptr;

protected:
    void createControls() override {
        txtLine = new QLineEdit(body());
        txtMulti = new QPlainTextEdit(body());
        cboEditable = new QComboBox(body());
        // Making the combo editable gives it a line edit, which the control-character test types
        // and pastes into like any other box.
        cboEditable->setEditable(true);
        platform::placeTwips(txtLine, 120, 120, 3000, 300);
        platform::placeTwips(txtMulti, 120, 600, 3000, 900);
        platform::placeTwips(cboEditable, 120, 1600, 3000, 300);
    }
};

// A window of its own, outside the main window.
class frmOwn : public Form {
public:
    frmOwn() : Form("frmOwn") {}
    QLineEdit* txtA = nullptr;
    // Returning false keeps this window out of the MDI area, so it gets a top-level native window
    // of its own.
    bool isMdiChild() const override { return false; }

protected:
    void createControls() override {
        txtA = new QLineEdit(body());
        platform::placeTwips(txtA, 120, 120, 3000, 300);
    }
    void onLoad() override { setTwipsSize(4000, 1500); }
};

// Registered like frmOther, so it can also be opened by name.
platform::FormRegistrar<frmOwn> registerOwn("frmOwn");

}  // namespace

class FormTest : public QObject {
    Q_OBJECT
private slots:
    // Counters start from zero in later tests too, so each fixture gives these tests a fresh
    // window instance.
    void singleInstanceAndMembersSurviveUnload() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        QCOMPARE(&Forms::get<frmProbe>(), &f);
        QCOMPARE(Forms::find("frmProbe"), &f);
        f.Show();
        QVERIFY(f.isLoaded());
        QCOMPARE(f.loads, 1);
        f.Show();  // already open: brought to the front, no second Load
        QCOMPARE(f.loads, 1);
        f.memberThatSurvives = 7;
        f.txtA->setText("typed");
        QVERIFY(f.Unload());
        QVERIFY(!f.isLoaded());
        QCOMPARE(f.unloads, 1);
        // Unloading takes the window's subwindow out of the MDI area entirely.
        QCOMPARE(fx.mdiArea()->subWindowList().size(), 0);
        f.Show();
        QCOMPARE(f.loads, 2);
        QCOMPARE(f.memberThatSurvives, 7);
        QCOMPARE(f.txtA->text(), QString());  // fresh controls
        QCOMPARE(f.findChildren<QLineEdit*>("txtA").size(), 1);
    }

    void focusSetWhileLoadingKeepsTheFrame() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.focusInLoad = true;
        f.Show();
        // The focus moved inside onLoad must not change the size set there, or hide the frame.
        QCOMPARE(f.subWindow()->size(), QSize(267, 167));
        QVERIFY(f.subWindow()->isVisible());
    }

    void windowsOpenByName() {
        TestFixture fx;
        Form* f = Forms::byName("frmOther");
        QVERIFY(f);
        QCOMPARE(f, &Forms::get<frmOther>());
        QCOMPARE(Forms::byName("frmOther"), f);
        QCOMPARE(Forms::byName("frmNobody"), nullptr);
    }

    void tagResetsAtLoadButSurvivesSetBeforeShow() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.setTag("frmCaller");  // loads the window first
        QCOMPARE(f.loads, 1);
        f.Show();
        // A tag set before Show survives, because setting it already did the load; the next load
        // clears it.
        QCOMPARE(f.Tag(), QString("frmCaller"));
        f.Unload();
        f.Show();
        QCOMPARE(f.Tag(), QString());
    }

    void aReopenedWindowShowsItsControls() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        QVERIFY(f.txtA->isVisible());
        f.Unload();
        f.Show();
        // After a reopen, the new controls must be shown along with the window.
        QVERIFY(f.isVisible());
        QVERIFY(f.txtA->isVisible());
    }

    void aWindowOfItsOwnGivesBackItsNativeWindowAndOpensAgain() {
        TestFixture fx;
        auto& f = Forms::get<frmOwn>();
        f.Show();
        // Waits until the window system has really shown the window, so unloading it afterwards
        // has a native window to give back.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.txtA->setText("typed");
        QVERIFY(f.Unload());
        // Gone with it: the picture of the window the display kept (its backing store).
        QVERIFY(!f.windowHandle());
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.txtA->isVisible());
        QCOMPARE(f.txtA->text(), QString());
        // A grab as large as the window shows the reopened window paints whole again.
        QCOMPARE(f.grab().size(), f.size());
    }

    void queryUnloadCancelsAndCloseBoxUnloads() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        f.cancelUnload = true;
        QVERIFY(!f.Unload());
        QVERIFY(f.isLoaded());
        // The close box goes through onQueryUnload too, so while cancelUnload is set it is
        // refused.
        f.subWindow()->close();
        QVERIFY(f.isLoaded());
        f.cancelUnload = false;
        f.subWindow()->close();
        QVERIFY(!f.isLoaded());
    }

    void aFailedUnloadCanBeRetried() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        f.failUnload = true;
        QVERIFY_THROWS_EXCEPTION(platform::Error, f.Unload());
        QVERIFY(f.isLoaded());
        f.failUnload = false;
        QVERIFY(f.Unload());
        QVERIFY(!f.isLoaded());
        // Only the second, successful attempt counts.
        QCOMPARE(f.unloads, 1);
    }

    void unloadInsideOwnHandlerIsSafe() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        f.unloadInNext = true;
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QVERIFY(!f.isLoaded());
        // Unloading inside the Next handler puts off deleting the controls until the handler
        // returns; flushing the deferred deletions here finishes that before the window opens
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.Show();
        QCOMPARE(f.txtA->text(), QString());
    }

    void activateAndDeactivate() {
        TestFixture fx;
        auto& a = Forms::get<frmProbe>();
        auto& b = Forms::get<frmOther>();
        a.Show();
        QCOMPARE(a.activates, 1);
        // Showing a window makes it the active one and sends the previously active window
        // Deactivate.
        QCOMPARE(Forms::activeForm(), &a);
        b.Show();
        QCOMPARE(a.deactivates, 1);
        QCOMPARE(Forms::activeForm(), &b);
        a.Show();
        QCOMPARE(a.activates, 2);
        // Unloading the active window sends it no Deactivate.
        a.Unload();
        QCOMPARE(a.deactivates, 1);
    }

    void exitUnloadsNewestFirstAndEndRunsNoHandler() {
        TestFixture fx;
        QList<QString> order;
        auto& a = Forms::get<frmProbe>();
        auto& b = Forms::get<frmOther>();
        b.order = &order;
        a.Show();
        b.Show();
        // end runs no unload handler; the fixture records only that it was called.
        Forms::end();
        QCOMPARE(fx.endCalls(), 1);
        QCOMPARE(a.unloads, 0);
        QCOMPARE(b.unloads, 0);
        a.cancelUnload = true;
        QVERIFY(!Forms::unloadAll());  // b (newest) goes first, then a cancels
        QCOMPARE(order, QList<QString>{"frmOther"});
        QVERIFY(a.isLoaded());
        a.cancelUnload = false;
        QVERIFY(Forms::unloadAll());
        // Once nothing cancels, unloadAll leaves no window loaded.
        QVERIFY(Forms::loadedForms().isEmpty());
    }

    void leaveCheckKeepsFocusOnBadBox() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        // Focus only moves inside the active window, and QTRY_VERIFY waits for it to arrive.
        QApplication::setActiveWindow(fx.mainWindow());
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        f.txtA->setText("-1");
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        // The click is swallowed because txtA fails its check; the button never sees it.
        QCOMPARE(f.nextClicks, 0);
        QVERIFY(f.txtA->hasFocus());
        QCOMPARE(fx.prompter().messages(), QStringList{"bad txtA"});
        // Tab is held back too.
        QTest::keyClick(f.txtA, Qt::Key_Tab);
        QVERIFY(f.txtA->hasFocus());
        // The mnemonic of Next is held back.
        QTest::keyClick(f.txtA, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(f.nextClicks, 0);
        // A click on another box is held back as well.
        QTest::mouseClick(f.txtB, Qt::LeftButton);
        QVERIFY(f.txtA->hasFocus());
        // Cancel does not check.
        fx.prompter().clear();
        QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        QCOMPARE(f.cancelClicks, 1);
        QVERIFY(fx.prompter().messages().isEmpty());
    }

    void goodBoxLetsTheClickThrough() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        QApplication::setActiveWindow(fx.mainWindow());
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        f.txtA->setText("5");
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.nextClicks, 1);
        QVERIFY(fx.prompter().messages().isEmpty());
    }

    void tabWrappingAroundTheWindowIsChecked() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        QApplication::setActiveWindow(fx.mainWindow());
        f.cmdCancel->hide();  // Next is then the window's last control
        f.txtA->setText("-1");
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        // Shift+Tab from the first box wraps around inside the window, to Next.
        QTest::keyClick(f.txtA, Qt::Key_Backtab, Qt::ShiftModifier);
        // The check runs even though focus wraps inside the window, not only on a plain forward
        // move.
        QCOMPARE(fx.prompter().messages(), QStringList{"bad txtA"});
        QVERIFY(f.txtA->hasFocus());
        f.txtA->setText("1");
        QTest::keyClick(f.txtA, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(f.cmdNext->hasFocus());
    }

    // Enter (either key) clicks the focused command button; with a default and a cancel
    // button named, Enter in a box clicks the default one after the box's check, and
    // Escape clicks the cancel one.
    void enterAndEscapeReachTheButtons() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        QApplication::setActiveWindow(fx.mainWindow());
        auto* notes = new QPlainTextEdit(f.body());
        notes->setObjectName("txtNotes");
        notes->show();

        f.cmdCancel->setFocus();
        QTest::keyClick(f.cmdCancel, Qt::Key_Return);
        // The keypad Enter is a separate key code, so it is tested alongside Return.
        QTest::keyClick(f.cmdCancel, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.cancelClicks, 2);
        QCOMPARE(f.nextClicks, 0);
        // A picture button clicks on Enter as well; a toggle does not.
        int pictureClicks = 0;
        // The count stays at 2 after the second, checkable button, which shows a toggle ignores
        // Enter.
        for (const bool checkable : {false, true}) {
            auto* pic = new QToolButton(f.body());
            pic->setCheckable(checkable);
            pic->show();
            connect(pic, &QToolButton::clicked, &f, [&] { ++pictureClicks; });
            pic->setFocus();
            QTest::keyClick(pic, Qt::Key_Return);
            QTest::keyClick(pic, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(pictureClicks, 2);
        }
        // Without a default button Enter in a box clicks nothing, nor does a held key repeat.
        QTest::keyClick(f.txtA, Qt::Key_Return);
        QTest::keyClick(f.txtA, Qt::Key_Escape);
        // The last argument marks the event as an auto-repeat, which must not click Next.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(f.cmdNext, &repeat);
        // The two counted clicks are the earlier ones on Cancel; none of the later keys added any.
        QCOMPARE(f.nextClicks + f.cancelClicks, 2);

        // Only after these are named does Enter in a single-line box click Next, and Escape click
        // Cancel.
        f.setDefaultButton(f.cmdNext);
        f.setCancelButton(f.cmdCancel);
        f.txtA->setFocus();
        QTest::keyClick(f.txtA, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.nextClicks, 1);
        QTest::keyClick(f.txtA, Qt::Key_Escape);
        QCOMPARE(f.cancelClicks, 3);
        // Enter on another command button clicks that one; a multi-line box keeps its Enter.
        QTest::keyClick(f.cmdCancel, Qt::Key_Return);
        QCOMPARE(f.cancelClicks, 4);
        QTest::keyClick(notes, Qt::Key_Return);
        QCOMPARE(f.nextClicks, 1);
        // The multi-line box takes the Return as a line break instead of clicking the default
        // button.
        QCOMPARE(notes->toPlainText(), QString("\n"));
        // A box that fails its check keeps the default button from acting, as a click would.
        f.txtA->setText("-1");
        QTest::keyClick(f.txtA, Qt::Key_Return);
        QCOMPARE(f.nextClicks, 1);
        QCOMPARE(fx.prompter().messages(), QStringList{"bad txtA"});
        // A disabled default button does nothing.
        f.txtA->setText("1");
        f.cmdNext->setEnabled(false);
        QTest::keyClick(f.txtA, Qt::Key_Return);
        QCOMPARE(f.nextClicks, 1);
    }

    void noLoopBetweenTwoBadBoxes() {
        TestFixture fx;
        auto& f = Forms::get<frmProbe>();
        f.Show();
        QApplication::setActiveWindow(fx.mainWindow());
        f.txtB->setText("-2");
        f.txtA->setText("-1");
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        // While the message of A is up, focus games must not start B's check.
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { f.txtB->setFocus(); };
        QTest::mouseClick(f.txtB, Qt::LeftButton);
        fx.prompter().onPrompt = nullptr;
        QCOMPARE(fx.prompter().messages(), QStringList{"bad txtA"});
        QVERIFY(f.txtA->hasFocus());
    }

    // Control characters typed or pasted into any box are refused (with a beep); a
    // multi-line box keeps its line breaks; the program's own texts are left alone.
    void boxesRefuseControlCharacters() {
        TestFixture fx;
        auto& f = Forms::get<frmBoxes>();
        f.Show();
        // Mixes C0 controls, tab, DEL and a C1 control among letters; only ABCDE should get
        // through.
        const QString dirty = QString("AB") + QChar(0) + "C\x1b\tD" + QChar(0x7f) + QChar(0x9b) + "E";
        QApplication::clipboard()->setText(dirty);
        for (QLineEdit* box : {f.txtLine, f.cboEditable->lineEdit()}) {
            box->setFocus();
            box->paste();
            QCOMPARE(box->text(), QString("ABCDE"));
            QTest::keyClicks(box, "x");
            QCOMPARE(box->text(), QString("ABCDEx"));  // the cursor stays where the paste ended
            box->insert(QString("1") + QChar(0x1) + "2");
            QCOMPARE(box->text(), QString("ABCDEx12"));
        }
        QCOMPARE(f.cboEditable->currentText(), QString("ABCDEx12"));
        f.txtMulti->setFocus();
        f.txtMulti->insertPlainText(QString("one\ntwo") + QChar(0) + "\x07three");
        QCOMPARE(f.txtMulti->toPlainText(), QString("one\ntwothree"));
        f.txtMulti->paste();
        QCOMPARE(f.txtMulti->toPlainText(), QString("one\ntwothreeABCDE"));
        // Each refused input beeps: two pastes and two inserts on the single-line boxes already
        // make four.
        QVERIFY(fx.prompter().beeps >= 4);
        const int beeps = fx.prompter().beeps;
        f.txtLine->setText("clean text");
        f.txtMulti->setPlainText("line 1\nline 2");
        // Text set by the program goes through unfiltered and makes no beep.
        QCOMPARE(fx.prompter().beeps, beeps);
        // With true, carriage return and line feed stay and the tab goes; with false, all three
        // go.
        QCOMPARE(platform::withoutControlCharacters("a\r\nb\tc", true), QString("a\r\nbc"));
        QCOMPARE(platform::withoutControlCharacters("a\r\nb\tc", false), QString("abc"));
        f.Unload();
    }
};

BRONTAVIK_TEST_MAIN(FormTest)
#include "form_test.moc"
