/*
 * Maps widgets to help topics and shows topic pages in one help window. helpTopicFor walks from
 * the focused widget up through its parents and takes the first positive topic, either from the
 * property or from a form, stopping at the main window. It then falls back to the active form, the
 * main window and finally 100. helpPageForTopic turns a topic into a file in the Help folder
 * through topics.txt. showHelpTopic creates the window on first use and loads that page into it.
 */
#include "shell/ui/help.h"

#include "platform/ui/form.h"
#include "platform/programfolder.h"
#include "shell/ui/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One property name shared by the setter and helpTopicFor, on widgets and actions alike.
const char* kTopicProperty = "helpContextId";
// A QPointer becomes null when the window is deleted, so the next showHelpTopic makes a new one.
QPointer<HelpWindow> g_help;

QString helpFolder() { return QDir(platform::programFolder()).filePath(QStringLiteral("Help")); }
}  // namespace

void setHelpContextId(QObject* o, int topic) {
    if (o) o->setProperty(kTopicProperty, topic);
}

int helpTopicFor(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        // A missing or non-numeric property reads as 0, so only values above zero count as set.
        const int own = p->property(kTopicProperty).toInt();
        if (own > 0) return own;
        // A window without a control that takes the focus (a results window) has it on
        // its frame: the frame stands for the window.
        const auto* f = qobject_cast<const platform::Form*>(p);
        // For a subwindow frame, the form inside it supplies the topic.
        if (auto* frame = qobject_cast<const QMdiSubWindow*>(p))
            f = qobject_cast<const platform::Form*>(frame->widget());
        if (f && f->helpContextId() > 0) return f->helpContextId();
        // The walk stops at the main window, so its own topic is used only by the fallbacks below.
        if (qobject_cast<const BrontavikMain*>(p)) break;
    }
    // The focus on nothing, or on the main window's own parts: the window in front.
    if (platform::Form* f = platform::Forms::activeForm(); f && f->helpContextId() > 0) return f->helpContextId();
    if (const BrontavikMain* m = BrontavikMain::instance(); m && m->helpContextId() > 0) return m->helpContextId();
    return 100;
}

QString helpPageForTopic(int topic) {
    const QDir dir(helpFolder());
    // The contents page is used when the map cannot be opened or has no line for the topic.
    QString page = QStringLiteral("index.htm");
    QFile map(dir.filePath(QStringLiteral("topics.txt")));
    if (map.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&map);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // Blank lines and lines starting with # are skipped. For "12 = setup.htm", the id is
            // 12 and the file is "setup.htm". A line with a non-numeric id is skipped, and the
            // first matching line wins.
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            bool ok = false;
            const int id = line.left(eq).trimmed().toInt(&ok);
            const QString file = line.mid(eq + 1).trimmed();
            // The map names files of the help folder only.
            if (ok && id == topic && !file.contains(QLatin1Char('/')) && !file.contains(QStringLiteral(".."))) {
                page = file;
                break;
            }
        }
    }
    return dir.filePath(page);
}

void showHelpTopic(int topic) {
    // The constructor sets g_help itself, so the pointer is valid on the next line.
    if (!g_help) new HelpWindow();  // one for the run; it registers itself
    g_help->showPage(helpPageForTopic(topic));
}

void showHelpFor(const QWidget* focus) { showHelpTopic(helpTopicFor(focus)); }

// Deleting through a null pointer does nothing, so this works whether or not help was ever shown.
void destroyHelpWindow() { delete g_help.data(); }

HelpWindow* HelpWindow::instance() { return g_help; }

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing then only hides the window, so g_help keeps pointing at it for the next topic.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Brontavik Help"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setOpenExternalLinks(true);
    // Relative links inside a page resolve against the Help folder.
    browser_->setSearchPaths({helpFolder()});
    lay->addWidget(browser_);
    resize(640, 560);
    g_help = this;
}

void HelpWindow::showPage(const QString& file) {
    page_ = file;
    browser_->setSource(QUrl::fromLocalFile(file));
    // A missing file replaces whatever setSource loaded with a short notice, while page_ still
    // names the requested file.
    if (!QFile::exists(file))
        browser_->setHtml(QStringLiteral("<p>This help topic is not installed.</p>"));
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape counts only on its own or from the keypad; with Ctrl, Shift or Alt it goes on to
    // QWidget.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Runs after the base handling: once the window is hidden, the keyboard is handed back through
    // the form registry.
    platform::Forms::keyboardBackFrom(this);
}
