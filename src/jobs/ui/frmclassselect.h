#pragma once
// The choice of application for a new tank.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "shell/contextvalues.h"

#include <optional>

class QLabel;
class QToolButton;

class frmClassSelect : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmClassSelect();

    // It closes when its job is deleted: a tank added then would belong to no job.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    // Its Cancel removes a new job without a tank: closed for another job, it asks first.
    QString inputJob() const override { return context_.jobId.value_or(QString()); }
    bool holdsUnstoredEntries() const override { return false; }
    bool closingRemovesJob() const override;

    QLabel* Label2 = nullptr;
    QLabel* lblJobID = nullptr;
    QToolButton* cmdEXP = nullptr;
    QToolButton* cmdTHM = nullptr;
    QToolButton* cmdHYD = nullptr;
    QToolButton* cmdZQT = nullptr;
    QToolButton* cmdGMP = nullptr;
    QToolButton* cmdCancel = nullptr;

    // Writes the application into the registry and opens its input window.
    void chooseApplication(const QString& applicationName, const QString& window);
    void cmdCancel_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onUnload(bool& cancel) override;

private:
    // The task the choice is for, as read at Load: a task started meanwhile in another
    // window leaves its own in the registry.
    TaskContext context_;
};
