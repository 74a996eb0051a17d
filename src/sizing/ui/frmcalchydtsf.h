#pragma once
// The hydropneumatic drawdown estimator: pump capacity times pump run time, returned
// into the job conditions window's drawdown box.
#include "platform/ui/form.h"

class QLineEdit;
class QToolBar;

class frmCalcHydTSF : public platform::Form {
    Q_OBJECT
public:
    frmCalcHydTSF();

    bool recalcNeeded() const { return recalcNeeded_; }
    void CalculateResults();
    void OpenMetricForm();
    void tbToolBar_ButtonClick(const QString& key);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    void ReturnResultToJob();

    bool recalcNeeded_ = false;
    QToolBar* tbToolBar = nullptr;
    QLineEdit* PumpCapacity = nullptr;
    QLineEdit* PumpRunTime = nullptr;
    QLineEdit* TotSysFluidCalc = nullptr;
};
