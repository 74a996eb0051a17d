#pragma once
// The schedule of the current job (registry JobID when the window loads): one row per
// physical unit with its tag, model, application, volume, dimensions and operating
// limits. Load rebuilds the schedule table for the report; the toolbar deletes the tank
// of the selected row (all its units), previews and prints the schedule report.
// Opening the window again while it is open only brings it to the front.
#include "platform/ui/form.h"
#include "selection/taskcontext.h"

#include <optional>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;

class frmSchedule : public platform::Form {
    Q_OBJECT
public:
    frmSchedule();

    // Rebuilds the columns and rows of the list for the job shown.
    void FillListView();
    // Asks, then deletes the job tank of the selected row and refills the list.
    void DeleteRecord();
    void tbToolbar_ButtonClick(const QString& key);

    const std::optional<QString>& jobShown() const { return jobId_; }

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Runs the schedule report of the window's job; the task in progress is put back after.
    void runReport(bool print);

    selection::TaskContext context_;
    std::optional<QString> jobId_;
    QLabel* lblJobID = nullptr;
    QToolBar* tbToolbar = nullptr;
    QTreeWidget* lvOptions = nullptr;
};
