#pragma once
// The first step of converting an existing plain steel expansion tank into a bladder
// tank: the steel tank's size, the atmospheric pressure and the minimum operating
// pressure. Next stores them as a tank of the reserved job "CONVERT" and opens the
// series window, which sizes the bladder tank from them (the plain steel series is not
// offered there).
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "shell/contextvalues.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmConvertSteel : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmConvertSteel();

    // It closes when the conversion tank it edits is deleted.
    std::optional<QString> storedTank() const override { return tankId_; }

    // Closed for another tank, it asks first (taskwindows.h).
    QString inputJob() const override;
    QString inputTank() const override { return rowAtLoad_ ? tankId_.value_or(QString()) : QString(); }
    bool holdsUnstoredEntries() const override;

    // Stores the entries as the conversion tank; false when nothing could be stored (the
    // user has been told why).
    bool SaveRecord();

    void cmdNext_Click();
    void cmdCancel_Click();
    void cmdPrevious_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void onResize() override;

private:
    void loadTank();
    bool leaveAtmPressure();
    bool runNextChecks();

    // The task as read at Load; the save updates this tank when its row existed then.
    std::optional<ctx::ModeValue> mode_;
    std::optional<QString> tankId_;
    bool rowAtLoad_ = false;
    EntriesAtOpening entriesAtOpening_;

    QLabel* Label1 = nullptr;
    QLineEdit* txtTotSysFluid = nullptr;
    QLineEdit* txtAtmPressure = nullptr;
    QLineEdit* txtSOPMin = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
};
