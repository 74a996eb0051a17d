#pragma once
// The input window of an expansion, thermal expansion or hydropneumatic tank: the
// fluid, the system volume (or drawdown), the operating temperatures and pressures.
// Next checks and stores them in the tank row and opens the series choice.
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "sizing/jobconditionsrules.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmJobConditions : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmJobConditions();

    // It closes when its job or its stored tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }

    // Closed for another job or tank, it asks first (taskwindows.h).
    QString inputJob() const override { return context_.jobId.value_or(QString()); }
    QString inputTank() const override { return rowAtLoad_ ? context_.tankId.value_or(QString()) : QString(); }
    bool holdsUnstoredEntries() const override;
    bool closingRemovesJob() const override;

    // Stores the entries in the tank row; false when nothing could be stored (the user
    // has been told why).
    bool SaveRecord();

    // The layout of the application read at Load (the metric dialog follows it).
    sizing::ConditionsLayout applicationLayout() const { return layout_; }
    // The ranges the fluid list has set (expansion tank ranges).
    const sizing::TemperatureRanges& temperatureRanges() const { return ranges_; }

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdCalcTSF_Click();
    void cmdMetric_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onUnload(bool& cancel) override;

private:
    void loadTankRow();
    void applyFluid(const QString& fluid);
    void applyLayout();
    void setRangeTips();
    std::optional<sizing::TemperatureRanges> checkRanges() const;
    bool leaveTemperature(QLineEdit* box, bool minimum);
    bool runNextChecks();

    // The task context as read at Load.
    TaskContext context_;
    bool rowAtLoad_ = false;
    EntriesAtOpening entriesAtOpening_;
    sizing::ConditionsLayout layout_ = sizing::ConditionsLayout::Design;
    sizing::TemperatureRanges ranges_ = sizing::kWaterRanges;

    QLabel* lblHeader = nullptr;
    QLabel* lblJobIDHeader = nullptr;
    QLabel* lblJobID = nullptr;
    QLabel* lblFluidType = nullptr;
    QComboBox* cmboFluidType = nullptr;
    QLabel* lblSysFluidContent = nullptr;
    QLineEdit* txtTotSysFluid = nullptr;
    QLabel* lblTotSysFluidUM = nullptr;
    QToolButton* cmdCalcTSF = nullptr;
    QLabel* lblSOT = nullptr;
    QLabel* lblSOTMin = nullptr;
    QLabel* lblSOTMax = nullptr;
    QLineEdit* txtSOTMin = nullptr;
    QLineEdit* txtSOTMax = nullptr;
    QLabel* lblSOTMinUM = nullptr;
    QLabel* lblSOTMaxUM = nullptr;
    QLabel* lblSOP = nullptr;
    QLabel* lblSOPMin = nullptr;
    QLabel* lblSOPMax = nullptr;
    QLineEdit* txtSOPMin = nullptr;
    QLineEdit* txtSOPMax = nullptr;
    QLabel* lblSOPMinUM = nullptr;
    QLabel* lblSOPMaxUM = nullptr;
    QLabel* lblAtmPressure = nullptr;
    QLineEdit* txtAtmPressure = nullptr;
    QLabel* lblAtmPressureUM = nullptr;
    QToolButton* cmdMetric = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
};
