#pragma once
// The estimators' metric entry: building dimensions in metres, volumes in litres, pipe
// length in metres, chiller tons in metric tons and pump capacity in litres per minute.
// The opener names itself (and the expansion estimator its mode) in the Tag; only that
// Tag's entries are enabled, and OK converts the filled ones into the opener's boxes.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QToolButton;

class frmMetricCalc : public platform::Form {
    Q_OBJECT
public:
    frmMetricCalc();

    void cmdOK_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    QLabel *lblBldDimensions = nullptr, *lblHeight = nullptr, *lblWidth = nullptr, *lblDepth = nullptr;
    QLineEdit *txtBldgHeight = nullptr, *txtBldgWidth = nullptr, *txtBldgDepth = nullptr;
    QLabel *lblBldgHeightUM = nullptr, *lblBldgWidthUM = nullptr, *lblBldgDepthUM = nullptr;
    QLabel *lblVolumes = nullptr, *lblBoiler = nullptr, *lblOthrComp = nullptr, *lblWtrHtr = nullptr;
    QLineEdit *txtVolBoiler = nullptr, *txtVolOthrComp = nullptr, *txtVolWtrHtr = nullptr;
    QLabel *lblBoilerUM = nullptr, *lblOthrCompUM = nullptr, *lblWtrHtrUM = nullptr;
    QLabel *lblPipeLength = nullptr, *lblPipeLengthUM = nullptr;
    QLineEdit* txtPipeLength = nullptr;
    QLabel *lblChillerTons = nullptr, *lblChillerTonsUM = nullptr;
    QLineEdit* txtChillerTons = nullptr;
    QLabel *lblPumpCapacity = nullptr, *lblPumpCapacityUM = nullptr;
    QLineEdit* txtPumpCapacity = nullptr;
    QToolButton* cmdOK = nullptr;
};

// Opens the metric entry for an estimator's Tag (sizing::metricCalcTag): every entry is
// disabled first, then those of the Tag enabled. A Tag with no metric entry (the boiler
// mode) closes the dialog if it was open for that estimator (one serving another stays),
// shows nothing and beeps; false then. The main
// window reaches it as the command "OpenMetricCalc".
bool openMetricCalc(const QString& tag);
