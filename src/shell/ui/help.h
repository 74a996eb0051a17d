#pragma once
// Help: pages in the program folder's Help/ with a map from topic id to page
// (Help/topics.txt, lines "id=page"). F1 opens the topic of the focused control, else
// of its window, else of the main window; in an open menu, the topic of the item.
#include <QString>
#include <QWidget>

class QTextBrowser;

// The topic id of a control, read from its "helpContextId" property.
void setHelpContextId(QObject* controlOrAction, int topic);
int helpTopicFor(const QWidget* focus);
// The page file of a topic; the contents page for a topic the map does not know.
QString helpPageForTopic(int topic);

void showHelpTopic(int topic);
void showHelpFor(const QWidget* focus);
// Closes and deletes the help window (at the end of the run).
void destroyHelpWindow();

// The help window (one for the run).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static HelpWindow* instance();  // nullptr until help was first shown
    void showPage(const QString& file);
    QString currentPage() const { return page_; }
    QTextBrowser* browser() const { return browser_; }

protected:
    void hideEvent(QHideEvent* event) override;
    // Escape closes the window: without a window manager it has no frame to close it by.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend void showHelpTopic(int topic);
    HelpWindow();
    QTextBrowser* browser_ = nullptr;
    QString page_;
};
