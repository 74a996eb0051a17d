#pragma once
// The schedule of the current job (registry JobID when the window loads): one row per
// physical unit with its tag, model, application, volume, dimensions and operating
// limits. Load rebuilds the schedule table for the report; the toolbar deletes the tank
// of the selected row (all its units), previews and prints the schedule report.
// Asked for again beside a results window while it is open, it opens afresh for that
// window's job, so neither another job nor a stale quantity is shown.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"

#include <optional>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;

class frmSchedule : public platform::Form, public BesideWindow, public StoredTankWindow {
    Q_OBJECT
public:
    frmSchedule();

    // Rebuilds the columns and rows of the list for the job shown.
    void FillListView();
    // Asks, then deletes the job tank of the selected row and refills the list.
    void DeleteRecord();
    void tbToolbar_ButtonClick(const QString& key);

    const std::optional<QString>& jobShown() const { return jobId_; }
    // It closes when its job is deleted, and lists the units again when tanks of it are.
    std::optional<QString> storedJob() const override { return jobId_; }
    void tanksDeleted(platform::Form&) override { FillListView(); }
    // The list holds nothing of the user's: asked for again, it is always built afresh.
    bool keepsForTaskOfNow() const override { return false; }

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Runs the schedule report of the window's job; the task in progress is put back after.
    void runReport(bool print);

    TaskContext context_;
    std::optional<QString> jobId_;
    QLabel* lblJobID = nullptr;
    QToolBar* tbToolbar = nullptr;
    QTreeWidget* lvOptions = nullptr;
};
