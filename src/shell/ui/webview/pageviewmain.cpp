// The page view program: one web page on Qt WebEngine, in a process of its own. The program
// starts one for each browser or demonstration window (shell/ui/pageview.cpp), drives it over
// its standard input and learns what the page does from its standard output
// (shell/pageviewprotocol.h). So the program itself never loads the browser engine nor the
// OpenGL stack the engine draws with, and an engine that crashes or refuses to start ends
// this process only. On X11 the page's window goes inside the program's window (--into, the
// X window to fill); elsewhere it is a window of its own. It ends at once at "quit" or when
// its input closes (the program closed the window, or is gone), whatever its windows are
// doing; the program also has it killed should the program itself die (shell/ui/pageview.cpp).
//
// As root the engine's sandbox cannot run (the engine refuses to start with it), so the page
// view then runs without it and shows the program's own pages only (the demonstration and help
// pages of the program folder, which the program names with --program-folder; shell/ownpages.h),
// and runs no script of theirs (they have none): a page from the network would run its scripts
// unconfined with the administrator's rights, and any other page, a local one too, could read
// files of the system (a script, or an XML page's stylesheet through document()). In place of
// any other page it shows a note that says why and names the address, to be opened in a web
// browser as an ordinary user. A script address (javascript:) is never run as a page to go to.
#include "shell/ownpages.h"
#include "shell/pageviewprotocol.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// A script address runs in the page shown instead of opening a page.
bool isScript(const QUrl& url) {
    return url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0;
}

// Ends the page view at once. Leaving the event loop is not enough: the application may
// refuse to quit while a window of it cannot close (one put inside a window that is gone),
// and the engine's own teardown takes seconds. Its child processes end with it.
[[noreturn]] void endNow() {
    std::fflush(stdout);
    ::_exit(0);
}

void tell(const QByteArray& verb, const QString& argument = QString()) {
    const QByteArray line = pageview::encode(verb, argument);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// Without the sandbox nothing but the program's own pages is loaded, not even a picture or a
// file a page of them names.
class OwnPagesOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    QString programFolder;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!pageview::isOwnPage(info.requestUrl(), programFolder)) info.block(true);
    }
};

QString noteFor(const QUrl& address) {
    return QStringLiteral(
               "<html><head><title>Page not shown</title></head>"
               "<body style=\"font-family: sans-serif; margin: 2em\"><h3>Page not shown</h3>"
               "<p>Brontavik shows only its own pages (its demonstration and help) while it runs as the "
               "administrator (root): the web engine's sandbox, which keeps a page away from the system, "
               "cannot run then.</p>"
               "<p>Open this address in your web browser, or start Brontavik as an ordinary user:</p>"
               "<p><b>%1</b></p></body></html>")
        .arg(address.toString().toHtmlEscaped());
}

class Page : public QWebEnginePage {
public:
    // ownPagesOnly: only the pages of that program folder are shown (as root).
    Page(QWebEngineProfile* profile, bool ownPagesOnly, const QString& programFolder, QObject* parent)
        : QWebEnginePage(profile, parent), ownPagesOnly_(ownPagesOnly), programFolder_(programFolder) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!ownPagesOnly_ || pageview::isOwnPage(url, programFolder_)) {
            if (isMainFrame && url.scheme() != QLatin1String("data")) refused_ = QUrl();
            return true;
        }
        if (isMainFrame) {
            refused_ = url;
            retries_ = 0;
            QMetaObject::invokeMethod(
                this, [this, url] { setHtml(noteFor(url)); }, Qt::QueuedConnection);
        }
        return false;
    }

public:
    // A load has ended. The refused navigation is torn down while the note loads, and on a busy
    // machine that can leave an empty page in place of the note: the note is set again then.
    void loadEnded() {
        if (refused_.isValid() && url().scheme() != QLatin1String("data") && retries_++ < 3) setHtml(noteFor(refused_));
    }

private:
    QUrl refused_;  // the address of the note shown or on its way
    int retries_ = 0;
    bool ownPagesOnly_;
    QString programFolder_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool asRoot = geteuid() == 0;
    if (asRoot) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    WId into = 0;
    QSize size(800, 600);
    QString programFolder;  // none named: no file is the program's own
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--into")) into = WId(args[i + 1].toULongLong());
        if (args[i] == pageview::programFolderOption()) programFolder = args[i + 1];
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt()).expandedTo(QSize(1, 1));
        }
    }

    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    static OwnPagesOnly ownPagesOnly;  // outlives the profile
    if (asRoot) {
        ownPagesOnly.programFolder = programFolder;
        profile->setUrlRequestInterceptor(&ownPagesOnly);
        // No script runs without the sandbox either. (The own pages keep their access to local
        // addresses: without it a link from one of them to the next is refused too.)
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }
    QWebEngineView view;
    auto* page = new Page(profile, asRoot, programFolder, &view);
    view.setPage(page);
    view.resize(size);
    // The engine makes the view's native window anew when it first draws (its surface changes
    // kind), and the new one starts as a window of its own, which a window manager then frames
    // on top of the program's window: each new native window is put back inside.
    QWindow* host = into ? QWindow::fromWinId(into) : nullptr;
    struct StayInside : QObject {
        QWidget* view = nullptr;
        QWindow* host = nullptr;
        void putInside() const {
            QWindow* own = view->windowHandle();
            if (!own || own->parent() == host) return;
            own->setParent(host);
            view->move(0, 0);
        }
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) putInside();
            return false;
        }
    } stayInside;
    if (host) {
        view.setWindowFlags(Qt::FramelessWindowHint);
        view.winId();
        stayInside.view = &view;
        stayInside.host = host;
        stayInside.putInside();
        view.installEventFilter(&stayInside);
    }

    bool loading = false;
    QObject::connect(&view, &QWebEngineView::loadStarted, [&] {
        loading = true;
        tell("started");
    });
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) {
        loading = false;
        tell("finished", ok ? QStringLiteral("1") : QStringLiteral("0"));
        page->loadEnded();
    });
    // The address of the page shown. In place of a refused page that is the note's own (the
    // note names the refused address), so the address box and its list never hold a page that
    // was not shown.
    QObject::connect(&view, &QWebEngineView::urlChanged, [&](const QUrl& u) {
        if (!u.isEmpty()) tell("url", QString::fromLatin1(u.toEncoded()));
    });
    QObject::connect(&view, &QWebEngineView::titleChanged, [&](const QString& t) { tell("title", t); });

    auto handle = [&](const pageview::Message& m) {
        if (m.verb == "navigate") {
            const QUrl url = QUrl::fromEncoded(m.argument.toUtf8());
            if (isScript(url)) {
                tell("idle");
                return;
            }
            view.load(url);
        } else if (m.verb == "back" || m.verb == "forward" || m.verb == "reload") {
            const bool loads = m.verb == "back"      ? view.history()->canGoBack()
                               : m.verb == "forward" ? view.history()->canGoForward()
                                                     : !view.url().isEmpty();
            if (m.verb == "back") view.back();
            if (m.verb == "forward") view.forward();
            if (m.verb == "reload") view.reload();
            if (!loads && !loading) tell("idle");
        } else if (m.verb == "stop") {
            view.stop();
        } else if (m.verb == "resize") {
            const QStringList wh = m.argument.split(QLatin1Char(' '));
            if (wh.size() == 2) view.resize(QSize(wh[0].toInt(), wh[1].toInt()).expandedTo(QSize(1, 1)));
        } else if (m.verb == "quit") {
            endNow();
        }
    };

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) endNow();  // the program closed this view, or is gone
        pending.append(chunk, qsizetype(n));
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const auto m = pageview::decode(pending.left(end));
            pending.remove(0, end + 1);
            if (m) handle(*m);
        }
    });

    // Inside the program's window no window manager gives the page the keyboard: a click does,
    // and the program is told, to take it back at a click of its own.
    struct TakeKeyboardOnClick : QObject {
        QWidget* view = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress && view->windowHandle() && !view->isActiveWindow()) {
                view->windowHandle()->requestActivate();
                tell("focus");
            }
            return false;
        }
    } takeKeyboard;
    takeKeyboard.view = &view;
    if (into) app.installEventFilter(&takeKeyboard);

    view.show();
    return app.exec();
}
