#pragma once
// A page view for tests in place of the browser engine: it records what the window asks
// of it and reaches or finishes a page when the test says so.
#include "shell/ui/pageview.h"

#include <QStringList>

class StubPageView : public PageView {
    Q_OBJECT
public:
    using PageView::PageView;

    QStringList calls;  // "navigate <url>", "back", "forward", "reload", "stop"
    QList<QUrl> navigations;
    QString title;

    void navigate(const QUrl& url) override {
        calls << "navigate " + url.toString();
        navigations << url;
        location_ = url;
        busy_ = true;
    }
    void goBack() override { calls << "back"; }
    void goForward() override { calls << "forward"; }
    void reload() override {
        calls << "reload";
        busy_ = true;
    }
    void stop() override {
        calls << "stop";
        busy_ = false;
    }
    bool busy() const override { return busy_; }
    QString pageName() const override { return title.isEmpty() ? location_.toString() : title; }
    QUrl location() const override { return location_; }

    // The page at the address is reached (and still loading).
    void reach(const QUrl& url) {
        location_ = url;
        emit navigateComplete(url);
    }
    // The page has loaded, with that title.
    void finish(const QString& pageTitle) {
        title = pageTitle;
        busy_ = false;
        emit downloadComplete();
    }

private:
    QUrl location_;
    bool busy_ = false;
};
