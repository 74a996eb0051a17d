#pragma once
// The program's own web browser, for when the desktop has no browser to take a page of
// the maker's site: a window of its own with the toolbar (Back, Forward, Stop, Refresh,
// Home, Search), the address box with the addresses visited (newest first) and the page.
// A timer tells "Working..." in the caption while a page loads. Every opening is a new
// window (LaunchInternetExplorer), which goes away when the user closes it. Its handlers
// pass over errors: a page that cannot be loaded is shown by the page view itself.
#include "platform/ui/form.h"

#include <QString>

class PageView;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QGroupBox;

// Opens a page of the maker's site by its key ("Register", "TechSupport", anything else
// the home page) in the desktop's browser, or, when none takes it, in a new frmBrowser.
void LaunchInternetExplorer(const QString& pageKey);

class frmBrowser : public platform::Form {
    Q_OBJECT
public:
    frmBrowser();
    bool isMdiChild() const override { return false; }

    // The address to open when the window loads (set before Show).
    QString StartingAddress;

    // Handlers (public for the tests).
    void tbToolBar_ButtonClick(const QString& key);
    void cboAddress_Click();
    void timTimer_Timer();
    void brwWebBrowser_NavigateComplete2(const QUrl& location);
    void brwWebBrowser_DownloadComplete();

    QStringList addressList() const;
    PageView* page() const { return brwWebBrowser; }

protected:
    void createControls() override;
    void onLoad() override;
    void onResize() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navigateTo(const QString& address);

    QToolBar* tbToolBar = nullptr;
    QGroupBox* picAddress = nullptr;
    QLabel* lblAddress = nullptr;
    QComboBox* cboAddress = nullptr;
    PageView* brwWebBrowser = nullptr;
    QTimer* timTimer = nullptr;
    bool bRewritingList = false;
    bool ownInstance_ = false;  // made by LaunchInternetExplorer: deleted when closed
    friend void LaunchInternetExplorer(const QString&);
};
