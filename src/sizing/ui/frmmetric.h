#pragma once
// The metric entry of the job conditions: the user types the atmospheric pressure and
// the operating pressures in kPa, the system volume in litres and the operating
// temperatures in °C; OK converts every filled box and writes it into the window the
// dialog was opened for (the job conditions or the steel conversion input), then
// closes. It shows only the rows that window takes. The close box discards the entries.
#include "platform/ui/form.h"
#include "sizing/metricentryrules.h"
#include "sizing/ui/metricentry.h"

class QLabel;
class QLineEdit;
class QToolButton;

class frmMetric : public platform::Form {
    Q_OBJECT
public:
    frmMetric();

    // Opens the dialog for the window it is called from ("frmJobConditions" in its
    // layout, "frmConvertSteel"); false for any other window.
    static bool openFrom(const QString& window);
    // Loads the dialog, lays it out for the target and shows it.
    void openFor(sizing::MetricTarget target);
    sizing::MetricTarget target() const { return target_; }

    void cmdOK_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void attachTarget(sizing::MetricTarget target);
    void applyTarget();

    sizing::MetricTarget target_ = sizing::MetricTarget::JobConditions;
    TargetWindow targetWindow_;

    QLabel* lblAtmPressure = nullptr;
    QLineEdit* txtAtmPressure = nullptr;
    QLabel* lblAtmPressureUM = nullptr;
    QLabel* lblSysFluidContent = nullptr;
    QLineEdit* txtTotSysFluid = nullptr;
    QLabel* lblTotSysFluidUM = nullptr;
    QLabel* lblSOP = nullptr;
    QLabel* lblSOPMin = nullptr;
    QLineEdit* txtSOPMin = nullptr;
    QLabel* lblSOPMinUM = nullptr;
    QLabel* lblSOPMax = nullptr;
    QLineEdit* txtSOPMax = nullptr;
    QLabel* lblSOPMaxUM = nullptr;
    QLabel* lblSOT = nullptr;
    QLabel* lblSOTMin = nullptr;
    QLineEdit* txtSOTMin = nullptr;
    QLabel* lblSOTMinUM = nullptr;
    QLabel* lblSOTMax = nullptr;
    QLineEdit* txtSOTMax = nullptr;
    QLabel* lblSOTMaxUM = nullptr;
    QToolButton* cmdOK = nullptr;
};
