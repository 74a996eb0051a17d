// The page view on Qt WebEngine, in a library of its own: the program loads it the first
// time a browser or demonstration window opens (shell/ui/pageview.cpp), so a start that
// never shows a web page does not load the browser engine, by far the largest library.
#include "shell/ui/pageview.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace {

// The page view on Qt WebEngine: busy from the start of a load to its end.
class WebEnginePageView : public PageView {
public:
    explicit WebEnginePageView(QWidget* parent) : PageView(parent) {
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        view_ = new QWebEngineView(this);
        view_->setObjectName(QStringLiteral("webEngineView"));
        lay->addWidget(view_);
        connect(view_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
        connect(view_, &QWebEngineView::loadFinished, this, [this] {
            busy_ = false;
            emit downloadComplete();
        });
        connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& u) {
            if (!u.isEmpty()) emit navigateComplete(u);
        });
    }
    void navigate(const QUrl& url) override {
        busy_ = true;
        view_->load(url);
    }
    void goBack() override { view_->back(); }
    void goForward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    void stop() override {
        view_->stop();
        busy_ = false;
    }
    bool busy() const override { return busy_; }
    QString pageName() const override {
        const QString t = view_->title();
        return t.isEmpty() ? view_->url().toString() : t;
    }
    QUrl location() const override { return view_->url(); }

private:
    QWebEngineView* view_ = nullptr;
    bool busy_ = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT PageView* brontavikWebEnginePageView(QWidget* parent) {
    return new WebEnginePageView(parent);
}
