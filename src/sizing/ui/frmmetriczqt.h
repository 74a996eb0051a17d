#pragma once
// The metric entry of the shock arrestor conditions: a metric pipe size, the pipe
// length in metres, the flow rate in litres a minute and the three pressures in kPa.
// OK looks the pipe up in the catalog (within the schedule it was picked from), converts
// the numbers and writes everything into the shock arrestor conditions window it was
// opened for, then closes. The close box discards the entries.
#include "platform/ui/form.h"
#include "sizing/ui/metricentry.h"

class QLabel;
class QLineEdit;
class QToolButton;

class frmMetricZQT : public platform::Form {
    Q_OBJECT
public:
    frmMetricZQT();

    void cmdOK_Click();
    void cmdFindPipe2_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void notePickedPipe(const QString& text);
    void transfer();

    TargetWindow targetWindow_;
    // The label the pipe size picker wrote last and the schedule it was showing then.
    QString pickedLabel_, pickedSchedule_;

    QLineEdit* txtPipeIndex = nullptr;
    QToolButton* cmdFindPipe2 = nullptr;
    QLineEdit* txtPipeLength = nullptr;
    QLineEdit* txtFlowRate = nullptr;
    QLineEdit* txtFlowPressure = nullptr;
    QLineEdit* txtStaticPressure = nullptr;
    QLineEdit* txtShockPressure = nullptr;
    QToolButton* cmdOK = nullptr;
};
