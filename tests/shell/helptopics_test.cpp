// The help: every topic id that a window, one of its controls or a menu item carries has
// a page of its own in Help/, the pages' links lead to pages that are there, and F1 in
// each window opens the topic of the control or window it is in.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "acceptance/keyboardwalk.h"

#include "platform/programfolder.h"
#include "platform/ui/form.h"
#include "shell/registrycontext.h"
#include "shell/ui/help.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>

using platform::Form;
using platform::Forms;

namespace {

QString helpDir() {
    return QDir(platform::programFolder()).filePath("Help");
}

// The map as written in topics.txt.
QMap<int, QString> topicMap() {
    QMap<int, QString> map;
    QFile f(QDir(helpDir()).filePath("topics.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return map;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype eq = line.indexOf('=');
        map.insert(line.left(eq).toInt(), line.mid(eq + 1));
    }
    return map;
}

int ownTopic(const QObject* o) {
    return o->property("helpContextId").toInt();
}

// The windows opened here: every registered one but the start-up window, which goes on
// to the main window by itself.
QStringList windowsToOpen() {
    QStringList names = Forms::registeredNames();
    names.removeAll("frmSplash");
    return names;
}

QString pageOf(int topic) {
    return QDir(helpDir()).filePath(topicMap().value(topic));
}

// The page the help window shows after F1, and the help window closed again with the
// main window active, as a user would leave it.
QString pageAfterF1() {
    walk::systemKey(Qt::Key_F1);
    HelpWindow* help = HelpWindow::instance();
    const QString page = help && help->isVisible() ? help->currentPage() : QString();
    destroyHelpWindow();
    BrontavikMain::instance()->activateWindow();
    QApplication::setActiveWindow(BrontavikMain::instance());
    QCoreApplication::processEvents();
    return page;
}

void taskContext() {
    ctx::Mode.write(ctx::TaskMode::New);
    ctx::JobID.write("J1");
    ctx::TankID.write("J1.1");
    ctx::TankClass.write(AppNameExpansion());
}

}  // namespace

class HelpTopicsTest : public QObject {
    Q_OBJECT
private slots:
    void everyTopicCarriedHasAPageOfItsOwn() {
        const QMap<int, QString> map = topicMap();
        QVERIFY(!map.isEmpty());
        QMap<int, QString> carriers;  // topic -> who carries it
        {
            TestFixture fx;
            for (QAction* a : BrontavikMain::instance()->findChildren<QAction*>())
                if (ownTopic(a) > 0) carriers.insert(ownTopic(a), a->objectName());
            carriers.insert(BrontavikMain::instance()->helpContextId(), "BrontavikMain");
            for (const ApplicationInfo& app : applications()) carriers.insert(app.helpTopic, app.name);
        }
        for (const QString& name : windowsToOpen()) {
            TestFixture fx;
            taskContext();
            Form* f = Forms::byName(name);
            f->Show();
            if (f->helpContextId() > 0) carriers.insert(f->helpContextId(), name);
            for (QObject* o : f->findChildren<QObject*>())
                if (ownTopic(o) > 0) carriers.insert(ownTopic(o), name + "." + o->objectName());
        }
        // The engineer list's topic is set by the main window's command.
        carriers.insert(202, "frmEngContMaster as Engineers");
        QStringList missing;
        for (auto it = carriers.cbegin(); it != carriers.cend(); ++it) {
            const QString page = map.value(it.key());
            if (page.isEmpty() || !QFile::exists(QDir(helpDir()).filePath(page)))
                missing << QString("%1 (%2)").arg(it.key()).arg(it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no page for " + missing.join(", ")));
        QVERIFY(carriers.contains(300) && carriers.contains(306));  // the windows were really opened
    }

    void thePagesLinksLeadToPagesThatAreThere() {
        const QDir dir(helpDir());
        const QStringList pages = dir.entryList({"*.htm"});
        const QMap<int, QString> map = topicMap();
        const QSet<QString> mapped(map.cbegin(), map.cend());
        QSet<QString> linked;
        QStringList broken;
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)[^\"]*\""));
        for (const QString& p : pages) {
            QFile f(dir.filePath(p));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            QVERIFY2(text.contains("<title>"), qPrintable(p));
            for (auto m = href.globalMatch(text); m.hasNext();) {
                const QString target = m.next().captured(1);
                if (target.isEmpty() || target.startsWith("http")) continue;
                linked << target;
                if (!pages.contains(target)) broken << p + " -> " + target;
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("\n")));
        // Every page is reached from a topic or from another page.
        for (const QString& p : pages) QVERIFY2(mapped.contains(p) || linked.contains(p), qPrintable(p));
    }

    void f1InEachWindowOpensItsTopic() {
        for (const QString& name : windowsToOpen()) {
            TestFixture fx;
            taskContext();
            Form* f = Forms::byName(name);
            f->Show();
            if (!f->isLoaded()) continue;
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !f->isAncestorOf(focus)) {
                f->setFocus();
                focus = f;
            }
            int expected = 100;
            for (QWidget* w = focus; w; w = w->parentWidget()) {
                if (ownTopic(w) > 0) {
                    expected = ownTopic(w);
                    break;
                }
                if (w == f) {
                    if (f->helpContextId() > 0) expected = f->helpContextId();
                    break;
                }
            }
            QTest::keyClick(focus, Qt::Key_F1);
            QVERIFY2(HelpWindow::instance(), qPrintable(name));
            const QString page = HelpWindow::instance()->currentPage();
            QCOMPARE(page, QDir(helpDir()).filePath(topicMap().value(expected)));
            QVERIFY2(!HelpWindow::instance()->browser()->toPlainText().contains("not installed"), qPrintable(name));
        }
    }

    // F1 as the user presses it, in every window: the topic of the focused control, else of
    // its window; with none of the window's controls focused (its frame has the focus, as
    // in a results window, or nothing has) the window's own topic. The results window takes
    // its topic from the tank's application when it loads.
    void f1FromTheKeyboardInEachWindow() {
        for (const QString& name : windowsToOpen()) {
            TestFixture fx;
            taskContext();
            Form* f = Forms::byName(name);
            f->Show();
            if (!f->isLoaded() || !f->isVisible()) continue;
            if (name == "frmResults") QCOMPARE(f->helpContextId(), 101);
            const int windowTopic = f->helpContextId() > 0 ? f->helpContextId() : 100;
            QList<QWidget*> controls;
            for (QWidget* w : f->body()->findChildren<QWidget*>())
                if (w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                    controls << w;
            const auto expectedFor = [&](QWidget* control) {
                for (QWidget* w = control; w && w != f; w = w->parentWidget())
                    if (ownTopic(w) > 0) return ownTopic(w);
                return windowTopic;
            };
            for (QWidget* control : controls) {
                if (!f->isLoaded()) break;
                control->setFocus(Qt::OtherFocusReason);
                if (QApplication::focusWidget() != control) continue;  // its window is not the active one
                QVERIFY2(pageAfterF1() == pageOf(expectedFor(control)), qPrintable(name + "." + control->objectName()));
            }
            if (!f->isLoaded()) continue;
            if (QMdiSubWindow* frame = f->subWindow()) {
                // The frame hands the focus on to the window's last control, if it has one.
                frame->setFocus(Qt::OtherFocusReason);
                QWidget* now = QApplication::focusWidget();
                const int expected = now && f->isAncestorOf(now) ? expectedFor(now) : windowTopic;
                QVERIFY2(pageAfterF1() == pageOf(expected), qPrintable(name + " (its frame focused)"));
            }
            if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
            QVERIFY2(pageAfterF1() == pageOf(windowTopic), qPrintable(name + " (nothing focused)"));
        }
    }

    // Help > Help over a results window, whose controls take no focus: the page of the
    // tank's application.
    void helpMenuOverAResultsWindow_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<int>("topic");
        QTest::newRow("expansion") << AppNameExpansion() << 101;
        QTest::newRow("thermal") << AppNameThermal() << 102;
        QTest::newRow("hydropneumatic") << AppNameHydro() << 103;
    }
    void helpMenuOverAResultsWindow() {
        QFETCH(QString, tankClass);
        QFETCH(int, topic);
        TestFixture fx;
        taskContext();
        ctx::TankClass.write(tankClass);
        // A model of the demonstration catalog, with its drawing: no box of the window
        // takes the focus, its frame has it.
        platform::Connection catalog(platform::DbDescription{fx.catalogDb(), true, {}});
        const QString model =
            catalog.scalar("SELECT ModelDscrptn FROM tblModelMaster WHERE App = 'EXP' ORDER BY rowid").toString();
        catalog.close();
        testdata::addTank(fx, "J1.1", {{"Qty", 1}, {"ModelNo", model}});
        Form* f = Forms::byName("frmResults");
        f->Show();
        QCOMPARE(Forms::activeForm(), f);
        QVERIFY(f->findChild<QWidget*>("imgDrawing")->isVisible());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || focus == f->subWindow());
        QCOMPARE(pageAfterF1(), pageOf(topic));
        BrontavikMain::instance()->menuAction("mnuHelpSub")->trigger();
        QVERIFY(HelpWindow::instance());
        QCOMPARE(HelpWindow::instance()->currentPage(), pageOf(topic));
    }

    // Closing the help hands the keyboard back to the program's window, the box the user
    // was in still focused (without a window manager nothing else does).
    void closingTheHelpGivesTheKeyboardBack() {
        TestFixture fx;
        BrontavikMain::instance()->mnuNewJob_Click();
        Form* header = Forms::byName("frmJobHeader");
        QWidget* eng = header->findChild<QWidget*>("txtEng");
        eng->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), eng);
        showHelpFor(eng);
        QTRY_COMPARE(QApplication::activeWindow(), HelpWindow::instance());
        HelpWindow::instance()->close();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(BrontavikMain::instance()));
        QCOMPARE(QApplication::focusWidget(), eng);
    }

    // Help opened with F1 while the keyboard is on the menus (a menu opened with it, or the
    // menu bar taken by Alt): once the help closes (by its close box, or by Escape where no
    // window manager gives it a frame) the keyboard is back in the box the user was in, and
    // what is typed next goes on there.
    void helpFromTheMenusGivesTheKeyboardBack_data() {
        QTest::addColumn<int>("road");
        const QList<keyboardwalk::HelpRoad> roads = keyboardwalk::helpRoads();
        for (int i = 0; i < roads.size(); ++i) QTest::newRow(roads[i].name) << i;
    }
    void helpFromTheMenusGivesTheKeyboardBack() {
        QFETCH(int, road);
        TestFixture fx;
        QCOMPARE(keyboardwalk::helpRoadFault(keyboardwalk::helpRoads().at(road)), QString());
    }

    // The same with no window open: there is no control to go back to, and the menu bar
    // does not keep the keyboard (nothing highlighted, no key doing anything there).
    void helpFromAMenuWithNoWindowOpen() {
        TestFixture fx;
        QWidget* main = BrontavikMain::instance();
        main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), main);
        walk::systemKey(Qt::Key_U, Qt::AltModifier);
        walk::systemKey(Qt::Key_Down);
        walk::systemKey(Qt::Key_F1);
        HelpWindow* help = HelpWindow::instance();
        QVERIFY(help && help->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), help);
        help->close();
        QTRY_COMPARE(QApplication::activeWindow(), main);
        QVERIFY2(!qobject_cast<QMenuBar*>(QApplication::focusWidget()), qPrintable(walk::focused()));
        // The menus still answer the keyboard.
        walk::systemKey(Qt::Key_T, Qt::AltModifier);
        QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        walk::systemKey(Qt::Key_Escape);
        walk::systemKey(Qt::Key_Escape);
    }

    // F1 on a menu item highlighted with the keyboard opens that item's topic; an item
    // without one, the topic of the window in front.
    void f1OnAHighlightedMenuItem_data() {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("topic");
        const int down = Qt::Key_Down;
        QTest::newRow("Tasks > Convert") << int(Qt::Key_T) << QList<int>{down, down} << "mnuConvert" << 303;
        QTest::newRow("Tasks > Delete job") << int(Qt::Key_T) << QList<int>{down, down, down} << "mnuDeleteJob" << 306;
        QTest::newRow("Maintain > Contractors") << int(Qt::Key_M) << QList<int>{} << "mnuContractors" << 201;
        QTest::newRow("Reports > Thermal") << int(Qt::Key_R) << QList<int>{down} << "mnuTHM" << 102;
        QTest::newRow("Help > Register") << int(Qt::Key_H) << QList<int>{down, down} << "mnuRegister" << 905;
        QTest::newRow("Utilities > Estimate > Expansion")
            << int(Qt::Key_U) << QList<int>{down, down, int(Qt::Key_Right)} << "mnuEstEXP" << 101;
        QTest::newRow("Tasks > Spec a new job, no topic") << int(Qt::Key_T) << QList<int>{} << "mnuNewJob" << 100;
    }
    void f1OnAHighlightedMenuItem() {
        QFETCH(int, menuKey);
        QFETCH(QList<int>, keys);
        QFETCH(QString, item);
        QFETCH(int, topic);
        TestFixture fx;
        walk::systemKey(Qt::Key(menuKey), Qt::AltModifier);
        for (const int k : keys) walk::systemKey(Qt::Key(k));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), item);
        QCOMPARE(pageAfterF1(), pageOf(topic));
        // The menu took the key: nothing of the item ran.
        QVERIFY(Forms::loadedForms().isEmpty());
    }

    // The contractor and engineer lists open their own page from any of their boxes, as the
    // main window's commands name it.
    void f1InTheNameListsOpensTheirOwnPage() {
        TestFixture fx;
        auto* m = BrontavikMain::instance();
        const std::pair<void (BrontavikMain::*)(), QString> lists[] = {
            {&BrontavikMain::mnuContractors_Click, "contractors.htm"},
            {&BrontavikMain::mnuEngineers_Click, "engineers.htm"}};
        for (const auto& [command, page] : lists) {
            (m->*command)();
            Form* f = Forms::find("frmEngContMaster");
            QVERIFY(f && f->isLoaded());
            for (const char* box : {"txtInput", "lstBox"}) {
                auto* w = f->findChild<QWidget*>(box);
                w->setFocus();
                QTest::keyClick(w, Qt::Key_F1);
                QVERIFY(HelpWindow::instance());
                QCOMPARE(HelpWindow::instance()->currentPage(), QDir(helpDir()).filePath(page));
            }
        }
    }
};

BRONTAVIK_TEST_MAIN(HelpTopicsTest)
#include "helptopics_test.moc"
