#pragma once
// What the results windows share: the copy of the task context they show (written back
// before the main menu or the toolbar acts for them), the main window's Print, Preview
// and Schedule switched on while one is active, the status text on closing, the picture
// that opens the drawing window, and the results toolbar. The tank shown is the tank as
// the user file holds it now: another road may store it while the window stays open (the
// tank edited again and given another option), so the window shows it anew when a step
// stores it and, should anything else have changed it, when it comes to the front.
// frmResults and frmResultZQT derive from it and add their boxes and the way they read
// and fill them.
#include "platform/ui/form.h"
#include "selection/resultsview.h"
#include "selection/ui/resultstoolbar.h"
#include "shell/ui/taskwindows.h"

class QLabel;
class QLineEdit;
class QToolBar;

class ResultsWindow : public platform::Form, public StoredTankWindow {
    Q_OBJECT
public:
    ResultsWindow(const QString& className, selection::ResultsKind kind);

    // Writes the job and tank this window shows back into the task context; the main
    // window's Print, Preview and Schedule call it before they act for this window.
    Q_INVOKABLE bool restoreTaskContext() const;
    const TaskContext& taskContext() const { return context_; }
    const selection::ResultsView& view() const { return view_; }
    // It closes when its tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }
    // Stored again by another window's step: it shows the tank anew.
    void tankStored(platform::Form& self) override;

    void imgDrawing_Click();
    void tbToolbar_ButtonClick(const QString& key);

protected:
    // Shows the tank anew when the user file holds it otherwise than shown; a read that
    // fails leaves the window as it is.
    void showTankOfNow();
    // The view of the tank as the user file holds it now. Throws platform::Error on a
    // database failure.
    virtual selection::ResultsView readView() const = 0;
    // Shows view_, just read anew, in the boxes and the picture; `before` is the view shown
    // until then.
    virtual void showView(const selection::ResultsView& before) = 0;

    // Builds the toolbar on the body; the derived window's createControls calls it.
    void createToolbar();
    // Clicks on the picture open the drawing window; call once the picture exists.
    void watchDrawing(QLabel* picture, QLineEdit* caption);
    // Loads the view's drawing into the picture; true when it shows.
    bool loadDrawing();

    void onActivate() override;
    void onDeactivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    selection::ResultsKind kind_;
    TaskContext context_;
    selection::ResultsView view_;
    QToolBar* tbToolbar = nullptr;
    QLabel* imgDrawing = nullptr;
    QLineEdit* txtDrawing = nullptr;
};
