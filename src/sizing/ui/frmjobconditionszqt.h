#pragma once
// The input window of a shock arrestor tank: the pipe run the tank protects (pipe size,
// length, flow rate) and the flow, static and shock pressures, with a drawing of the
// pipe dimensioned from the entries. Next sizes the tank (sizing/jobconditionszqtrules.h),
// stores the tank row and opens the tank selection.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "sizing/jobconditionszqtrules.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;

class frmJobConditionsZQT : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmJobConditionsZQT();

    // It closes when its job or its stored tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }

    // Closed for another job or tank, it asks first (taskwindows.h).
    QString inputJob() const override { return context_.jobId.value_or(QString()); }
    QString inputTank() const override { return rowAtLoad_ ? context_.tankId.value_or(QString()) : QString(); }
    bool holdsUnstoredEntries() const override;
    bool closingRemovesJob() const override;

    // Stores the tank row with the figures of the sizing and writes the registry TankID;
    // false when nothing was stored or the registry could not name the tank (the user
    // has been told why), so Next must stop.
    bool SaveRecord(double atmPressure, const sizing::ShockEntryTexts& entries, const sizing::ShockFigures& figures);
    // Redraws the pipe picture from the pipe size and length.
    void SetPipeGraphic();

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdFindPipe2_Click();
    void cmdMetric_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onUnload(bool& cancel) override;

private:
    void loadTankRow();
    sizing::ShockEntryTexts entries() const;
    QLineEdit* boxOf(sizing::ShockBox box) const;
    // SetPipeGraphic without its error trap.
    void drawPipe();

    // The task context as read at Load.
    TaskContext context_;
    bool rowAtLoad_ = false;
    EntriesAtOpening entriesAtOpening_;

    QLabel* FormLabel = nullptr;
    QLabel* lblJobID = nullptr;
    QLineEdit* PipeIndex = nullptr;
    QToolButton* cmdFindPipe2 = nullptr;
    QLineEdit* PipeLength = nullptr;
    QLineEdit* FlowRate = nullptr;
    QLineEdit* FlowPressure = nullptr;
    QLineEdit* StaticPressure = nullptr;
    QLineEdit* ShockPressure = nullptr;
    QLineEdit* txtAtmPressure = nullptr;
    QLabel* imgPipe = nullptr;
    QFrame* lnID1 = nullptr;
    QFrame* lnID2 = nullptr;
    QFrame* lnID3 = nullptr;
    QLabel* lblPipeIDGraphic = nullptr;
    QFrame* lnLen1 = nullptr;
    QFrame* lnLen2 = nullptr;
    QFrame* lnLen3 = nullptr;
    QLabel* lblLenGraphic = nullptr;
    QToolButton* cmdMetric = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
};
