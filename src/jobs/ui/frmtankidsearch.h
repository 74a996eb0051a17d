#pragma once
// The tank choice of an edited job: the job's tanks and a last row "Add New...". A tank
// reopens in the input window of its application; "Add New..." adds a tank to the job.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "shell/contextvalues.h"

#include <optional>

class QPushButton;
class QTreeWidget;

class frmTankIDSearch : public platform::Form, public StoredTankWindow {
    Q_OBJECT
public:
    frmTankIDSearch();

    // It closes when its job is deleted, and lists the tanks again when some of them are.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    void tanksDeleted(platform::Form&) override { fillList(); }

    QTreeWidget* lvOptions = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;

    void cmdNext_Click();
    void cmdCancel_Click();
    void cmdPrevious_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    QString selectedText() const;
    // The job's tanks and the "Add New..." row.
    void fillList();
    // Opens the next window, then closes this one; stays when that window kept itself
    // open for another task.
    void goOnTo(const QString& window);
    // The job and task the list was filled for, written back before the next window opens:
    // another task may have run in other windows meanwhile.
    TaskContext context_;
};
