#pragma once
// The tank choice of an edited job: the job's tanks and a last row "Add New...". A tank
// reopens in the input window of its application; "Add New..." adds a tank to the job.
#include "platform/ui/form.h"
#include "shell/contextvalues.h"

#include <optional>

class QPushButton;
class QTreeWidget;

class frmTankIDSearch : public platform::Form {
    Q_OBJECT
public:
    frmTankIDSearch();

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
    // The job and task the list was filled for, written back before the next window opens:
    // another task may have run in other windows meanwhile.
    std::optional<ctx::ModeValue> mode_;
    std::optional<QString> jobId_;
};
