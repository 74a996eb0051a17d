#pragma once
// The expansion system volume estimator: five ways to estimate the fluid content of a
// closed heating or chilled-water system (building dimensions, boiler output, chiller
// tonnage, system components, an itemized list), one frame per way, picked on the
// toolbar. OK returns the figure into the job conditions window.
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

class frmCalcExpTSF : public platform::Form {
    Q_OBJECT
public:
    frmCalcExpTSF();

    bool recalcNeeded() const { return recalcNeeded_; }
    // Presses the mode button of the key (and no other) and shows its frame under the toolbar.
    void SetEstimateFrames(const QString& key);
    // The key of the pressed mode button.
    QString estimateMode() const;
    void OpenMetricForm();
    void CalculateResults();
    void tbToolbar_ButtonClick(const QString& key);
    void cmdAddItemized_Click();
    void cmdRestartItemized_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    void ReturnResultToJob();
    void markRecalc() { recalcNeeded_ = true; }
    QGroupBox* frameOfMode(const QString& key) const;
    bool checkItemizedEntries();

    bool recalcNeeded_ = false;
    QToolBar* tbToolbar = nullptr;

    QGroupBox* BldgFrame = nullptr;
    QLineEdit *BldgHeight = nullptr, *BldgWidth = nullptr, *BldgDepth = nullptr, *PipeIndex = nullptr;
    QToolButton* cmdFindPipe2 = nullptr;
    QLabel *lblBldgHeightImg = nullptr, *lblBldgWidthImg = nullptr, *lblBldgDepthImg = nullptr;
    QLabel* imgBuilding = nullptr;

    QGroupBox* BoilerFrame = nullptr;
    QComboBox *RadType = nullptr, *PipeType = nullptr;
    QLineEdit* BoilerOutput = nullptr;

    QGroupBox* ChillerFrame = nullptr;
    QLineEdit* ChillerTons = nullptr;

    QGroupBox* ComponentsFrame = nullptr;
    QLineEdit *BoilerCapacity = nullptr, *PipeIndexCom = nullptr, *PipeCapacity = nullptr,
              *AdditionalCapacity = nullptr;
    QToolButton* cmdFindPipe1 = nullptr;

    QGroupBox* frmDetailCalc = nullptr;
    QLineEdit *txtPipeSizeItemized = nullptr, *txtPipeLengthItemized = nullptr, *txtCapacityItem = nullptr;
    QToolButton* imgFindPipeItemized = nullptr;
    QLabel *lblPipeLengthItemizedUM = nullptr, *lblCapacityItemUM = nullptr;
    QComboBox* cmboFixtureItem = nullptr;
    QTreeWidget* lvItemized = nullptr;
    QPushButton *cmdAddItemized = nullptr, *cmdRestartItemized = nullptr;

    QLineEdit* TotSysFluidCalc = nullptr;
};
