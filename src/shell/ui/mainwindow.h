#pragma once
// The program's frame: a maximised window holding the MDI area in which every child
// window opens, with the menus and the left toolbar that start each task and the
// status bar whose first panel tells the current step.
#include "platform/ui/form.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QTimer;

// The window File > Print (print) or File > Preview hands to the report code for the
// active child window; empty when the command does nothing for it.
QString submittalCaller(const QString& activeWindow, bool print);
// The model-list report of an application: the glycol packages have their own.
QString modelListReport(const QString& applicationName);

// What Utilities > Metric opens for the active child window. No dialog: a beep. The
// estimators' metric entry is opened through the command "OpenMetricCalc" with the Tag,
// which decides its entries as the estimators' own Metric buttons do.
struct MetricRoute {
    QString dialog;  // window class to load and show
    QString tag;     // its Tag ("" leaves it alone)
};
// pressedKey: the key of the expansion estimator's pressed toolbar button ("" when none).
MetricRoute metricRoute(const QString& activeWindow, const QString& pressedKey);

// The Caps, Num and Scroll Lock states that a key event's native modifier state tells on
// the named platform (QGuiApplication::platformName()); nothing where it does not tell.
struct LockStates {
    std::optional<bool> caps, num, scroll;
};
LockStates lockStatesOf(const QString& platformName, quint32 nativeModifiers);

class BrontavikMain : public QMainWindow {
    Q_OBJECT
public:
    // The running main window, or nullptr before it is loaded.
    static BrontavikMain* instance();
    // Loads the main window when it is not (it is then hidden until showMain()).
    static BrontavikMain& load();
    static void destroy();
    // Makes the toolbar's pictures ahead of the window: they hold no text, so the start
    // makes them while the font configuration is still being read (frmSplash).
    static void prepareToolbarPictures();

    // Shows it in its window state (maximised after Load).
    void showMain();

    QMdiArea* mdiArea() const { return area_; }

    // Menu items by name ("mnuPrint", "mnuExport", "mnuSchedule", ...).
    QAction* menuAction(const QString& name) const;
    void setMenuEnabled(const QString& name, bool enabled);
    void setMenuVisible(const QString& name, bool visible);
    bool isMenuEnabled(const QString& name) const;
    bool isMenuVisible(const QString& name) const;
    // Toolbar buttons by key ("NewJob", ...).
    QAction* toolbarAction(const QString& key) const;

    // Status bar panels, 1 = the task text, then date, time, Caps, Num, Insert, Scroll.
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);

    int helpContextId() const { return 100; }
    bool insertMode() const { return insertMode_; }

    // Geometry that child windows are placed by (twips).
    double outerWidthTwips() const;
    double statusBarTopTwips() const;

    // Commands.
    void mnuNewJob_Click();
    void mnuEditJob_Click();
    void mnuDeleteJob_Click();
    void mnuConvert_Click();
    void mnuContractors_Click();
    void mnuEngineers_Click();
    void mnuSetup_Click();
    void modelList_Click(const QString& applicationName);
    void mnuSchedule_Click();
    void mnuSpecs_Click();
    void estimator_Click(const QString& window);
    void mnuMetric_Click();
    void mnuPrint_Click();
    void mnuPrintPreview_Click();
    void mnuExport_Click(const QString& format);
    void mnuClose_Click();
    void mnuExit_Click();
    void mnuHelpSub_Click();
    void web_Click(const QString& pageKey);
    void mnuDemo_Click();  // public: the first-run window calls it
    void mnuAboutSub_Click();
    // A toolbar button runs the command of its key.
    void tbToolbar_ButtonClick(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BrontavikMain();
    ~BrontavikMain() override;
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void onLoad();
    void onActivate();
    void updateClock();
    void updateLockPanels(const LockStates& states);
    void fillWindowList();
    void showForm(const QString& className);
    // Tasks > Edit and Delete: the job search, for the task just written.
    void showJobSearch();
    // The menus and status text of the window now in front (none: the version text).
    void followActiveWindow();
    const QString* stepTextOf(const platform::Form* form) const;
    // Exit and the close box: the child windows, newest first, each brought to the front
    // before it goes; false as soon as one stays open.
    bool unloadChildWindows(platform::UnloadMode mode);
    void bringWindowToFront(platform::Form& form);

    QMdiArea* area_ = nullptr;
    QToolBar* tbToolbar_ = nullptr;
    QMenu* windowsMenu_ = nullptr;
    QList<QLabel*> panels_;
    QTimer* clock_ = nullptr;
    bool insertMode_ = false;
    int ownHooks_ = 0;  // the child-window hooks this window installed
    QPointer<QWindow> lastFocusWindow_;
    // The step each loaded child window last wrote into panel 1, shown again when it
    // comes back to the front.
    std::vector<std::pair<QPointer<platform::Form>, QString>> stepTexts_;
};
