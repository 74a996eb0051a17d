#pragma once
// The thermal expansion volume estimator: the water heater plus the water in its
// recirculation line, returned into the job conditions window's system volume.
#include "platform/ui/form.h"

class QLineEdit;
class QToolBar;
class QToolButton;

class frmcalcThmTSF : public platform::Form {
    Q_OBJECT
public:
    frmcalcThmTSF();

    bool recalcNeeded() const { return recalcNeeded_; }
    void CalculateResults();
    void OpenMetricForm();
    void tbToolBar_ButtonClick(const QString& key);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReturnResultToJob();

    bool recalcNeeded_ = false;
    QToolBar* tbToolBar = nullptr;
    QLineEdit* WtrHtrVolume = nullptr;
    QLineEdit* PipeIndex = nullptr;
    QToolButton* cmdFindPipe2 = nullptr;
    QLineEdit* Pipeft = nullptr;
    QLineEdit* TotSysFluidCalc = nullptr;
};
