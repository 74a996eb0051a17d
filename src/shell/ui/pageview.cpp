// The real page view: a page view program (shell/ui/webview/pageviewmain.cpp) of its own for
// each window, started when the window first shows a page. The program keeps the browser
// engine, and the OpenGL stack it draws with, out of its own process: a start pays nothing
// for web pages, and an engine that crashes or refuses to start ends the page view program
// only. Then this view says in its place why the page is not shown, and the next page asked
// for starts a new page view program. On X11 the page view's window is put inside this
// widget's window (which is made native for it); elsewhere it is a window of its own.
// The page view program never outlives the program: it ends when this view goes (its input
// closes) and is killed by the system when the program dies, however it ends.
#include "shell/ui/pageview.h"

#include "platform/programfolder.h"
#include "shell/ownpages.h"
#include "shell/pageviewprotocol.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <dlfcn.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

PageViewFactory& factory() {
    static PageViewFactory f;
    return f;
}

QString& programOverride() {
    static QString program;
    return program;
}

// The page view program lies beside this library: bin/ in the build tree, the libraries'
// folder when installed.
QString pageViewProgram() {
    if (!programOverride().isEmpty()) return programOverride();
    Dl_info info{};
    QString folder;
    if (dladdr(reinterpret_cast<void*>(&makePageView), &info) && info.dli_fname)
        folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return folder + QStringLiteral("/brontavik_pageview");
}

// Only X11 lets one program's window go inside another's.
bool embedsWindows() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class ProcessPageView : public PageView {
public:
    explicit ProcessPageView(QWidget* parent) : PageView(parent) {
        note_ = new QLabel(this);
        note_->setTextFormat(Qt::PlainText);
        note_->setObjectName(QStringLiteral("lblPageNotShown"));
        note_->setAlignment(Qt::AlignCenter);
        note_->setWordWrap(true);
        note_->setMargin(20);
        note_->hide();
        if (embedsWindows()) {
            setAttribute(Qt::WA_NativeWindow);
            qApp->installEventFilter(this);
        }
    }
    ~ProcessPageView() override { release(); }

    void navigate(const QUrl& url) override {
        busy_ = true;
        send("navigate", QString::fromLatin1(url.toEncoded()));
        start();
    }
    void goBack() override { command("back"); }
    void goForward() override { command("forward"); }
    void reload() override { command("reload"); }
    void stop() override {
        send("stop");
        busy_ = false;
    }
    bool busy() const override { return busy_; }
    QString pageName() const override { return title_.isEmpty() ? location_.toString() : title_; }
    QUrl location() const override { return location_; }

protected:
    void showEvent(QShowEvent* e) override {
        PageView::showEvent(e);
        if (!pending_.isEmpty()) start();
    }
    void resizeEvent(QResizeEvent* e) override {
        PageView::resizeEvent(e);
        note_->setGeometry(rect());
        if (proc_) send("resize", QStringLiteral("%1 %2").arg(width()).arg(height()));
    }
    // A click into the page gives the page view the keyboard; a click on the window around it
    // must take it back, which no window manager does inside one window.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (pageHasKeyboard_ && e->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window()) {
            pageHasKeyboard_ = false;
            if (QWindow* w = window()->windowHandle()) w->requestActivate();
        }
        return PageView::eventFilter(watched, e);
    }
    bool event(QEvent* e) override {
        // The window the page view was put into is gone, and its page with it: start anew.
        if (e->type() == QEvent::WinIdChange && proc_ && hostId_ && hostId_ != winId()) {
            release();
            if (location_.isValid()) navigate(location_);
        }
        return PageView::event(e);
    }

private:
    // Back, Forward and Refresh: loading until the page view says it had nothing to load.
    void command(const QByteArray& verb) {
        if (!proc_) return;
        busy_ = true;
        send(verb);
    }

    void send(const QByteArray& verb, const QString& argument = QString()) {
        const QByteArray line = pageview::encode(verb, argument);
        if (proc_ && proc_->state() == QProcess::Running)
            proc_->write(line);
        else
            pending_ << line;
    }

    void start() {
        if (proc_) return;
        // On X11 the window to go into must be where it stays: it is made when this one shows.
        if (embedsWindows() && !isVisible()) return;
        proc_ = new QProcess;  // no parent: it may outlive this view by the moment it takes to end
        QStringList args{QStringLiteral("-platform"), QGuiApplication::platformName(), QStringLiteral("--size"),
                         QStringLiteral("%1x%2").arg(width()).arg(height())};
        // As root the page view shows the own pages of this program folder only.
        args << pageview::programFolderOption() << platform::programFolder();
        hostId_ = 0;
        if (embedsWindows()) {
            hostId_ = winId();
            args << QStringLiteral("--into") << QString::number(hostId_);
        }
        proc_->setProgram(pageViewProgram());
        proc_->setArguments(args);
        proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Killed by the system when this program ends, even killed itself; a program already
        // gone while the page view was being started is seen here and ends it at once.
        const pid_t program = ::getpid();
        proc_->setChildProcessModifier([program] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != program) ::_exit(1);
        });
        connect(proc_, &QProcess::started, this, [this] {
            for (const QByteArray& line : std::as_const(pending_)) proc_->write(line);
            pending_.clear();
        });
        connect(proc_, &QProcess::readyReadStandardOutput, this, [this] { readMessages(); });
        connect(proc_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                ended(QStringLiteral("The page cannot be shown: the page viewer %1 could not be started (%2).")
                          .arg(proc_->program(), proc_->errorString()));
        });
        connect(proc_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            ended(status == QProcess::CrashExit
                      ? QStringLiteral("The page cannot be shown: the page viewer stopped unexpectedly.")
                      : QStringLiteral("The page cannot be shown: the page viewer ended (exit code %1).").arg(code));
        });
        note_->hide();
        proc_->start();
    }

    void readMessages() {
        const QPointer<ProcessPageView> self(this);
        while (self && proc_ && proc_->canReadLine()) {
            const auto m = pageview::decode(proc_->readLine());
            if (!m) continue;
            if (m->verb == "started") {
                busy_ = true;
            } else if (m->verb == "finished") {
                busy_ = false;
                emit downloadComplete();
            } else if (m->verb == "idle") {
                busy_ = false;
            } else if (m->verb == "url") {
                location_ = QUrl::fromEncoded(m->argument.toLatin1());
                emit navigateComplete(location_);
            } else if (m->verb == "title") {
                title_ = m->argument;
            } else if (m->verb == "focus") {
                pageHasKeyboard_ = true;
            }
        }
    }

    // The page view program failed or ended on its own: this view says so in the page's place.
    void ended(const QString& why) {
        if (!proc_) return;
        proc_->disconnect(this);
        proc_->deleteLater();
        proc_ = nullptr;
        pending_.clear();
        busy_ = false;
        note_->setText(why);
        note_->setGeometry(rect());
        note_->show();
        note_->raise();
        emit downloadComplete();
    }

    // Lets the page view program end by itself (it ends at once when its input closes), and
    // makes sure it does.
    void release() {
        QProcess* p = std::exchange(proc_, nullptr);
        pending_.clear();
        if (!p) return;
        p->disconnect(this);
        if (p->state() == QProcess::NotRunning) {
            p->deleteLater();
            return;
        }
        p->write(pageview::encode("quit"));
        p->closeWriteChannel();
        connect(p, &QProcess::finished, p, &QObject::deleteLater);
        QTimer::singleShot(1000, p, [p] { p->kill(); });
    }

    QLabel* note_ = nullptr;
    QProcess* proc_ = nullptr;
    WId hostId_ = 0;
    QList<QByteArray> pending_;
    bool busy_ = false;
    bool pageHasKeyboard_ = false;
    QString title_;
    QUrl location_;
};

}  // namespace

PageView* makePageView(QWidget* parent) {
    if (factory()) return factory()(parent);
    return new ProcessPageView(parent);
}

PageViewFactory setPageViewFactory(PageViewFactory f) {
    std::swap(factory(), f);
    return f;
}

QString setPageViewProgram(const QString& program) {
    return std::exchange(programOverride(), program);
}
