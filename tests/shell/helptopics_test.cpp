// The help: every topic id that a window, one of its controls or a menu item carries has
// a page of its own in Help/, the pages' links lead to pages that are there, and F1 in
// each window opens the topic of the control or window it is in.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/programfolder.h"
#include "platform/ui/form.h"
#include "shell/registrycontext.h"
#include "shell/ui/help.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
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
