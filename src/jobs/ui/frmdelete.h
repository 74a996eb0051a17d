#pragma once
// The deletion of a whole job or of chosen tanks of it, the second step of the delete
// task after the job search. The job is the one the registry names when the window
// loads; without one, nothing can be deleted.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"

#include <optional>

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;
class QTreeWidget;

class frmDelete : public platform::Form, public StoredTankWindow {
    Q_OBJECT
public:
    frmDelete();

    // It lists only the job's tanks on file: tanks deleted elsewhere (the schedule) leave
    // the list, the ticks of the others kept.
    std::optional<QString> storedJob() const override { return jobId_; }
    void tanksDeleted(platform::Form& self) override;

    QLabel* lblHeader = nullptr;
    QLabel* lblJobID = nullptr;
    QRadioButton* optJob = nullptr;
    QRadioButton* OptTanks = nullptr;
    QTreeWidget* lvOptions = nullptr;
    QToolBar* tbToolbar = nullptr;
    QAction* bttnDelete = nullptr;
    QAction* bttnSearch = nullptr;

    // Lists the job's tanks, each with a check box.
    void FillListView(const QString& jobId);
    // Asks, then deletes the job or the checked tanks.
    void DeleteRecords();
    // Back to the job search for another job.
    void ShowJobSearch();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    std::optional<QString> jobId_;  // the job loaded; nothing when the registry named none
};
