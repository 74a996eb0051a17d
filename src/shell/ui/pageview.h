#pragma once
// The web browser control of the browser and demonstration windows. The windows talk to
// this small interface; the real one drives a Qt WebEngine view in a page view program of
// its own (shell/ui/pageview.cpp), so the program never loads the browser engine and a
// failing engine cannot end it; tests put a page view of their own in its place
// (setPageViewFactory), so the windows' behaviour is checked without starting a browser engine.
#include <QUrl>
#include <QWidget>
#include <functional>

class PageView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void navigate(const QUrl& url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    // Whether a page is being loaded.
    virtual bool busy() const = 0;
    // The page's name (its title, else its address) and its location.
    virtual QString pageName() const = 0;
    virtual QUrl location() const = 0;

signals:
    // The view has reached an address (the page's location).
    void navigateComplete(const QUrl& location);
    // A page has finished loading (also after a failure or a stop).
    void downloadComplete();
};

using PageViewFactory = std::function<PageView*(QWidget* parent)>;
// Makes the page view of a window; the page view program's unless a factory was set.
PageView* makePageView(QWidget* parent);
// Sets the factory and returns the previous one; an empty one restores the real page view.
PageViewFactory setPageViewFactory(PageViewFactory factory);
// The page view program the real page view starts (tests name one that fails); "" is the
// program's own. Returns the previous one.
QString setPageViewProgram(const QString& program);
