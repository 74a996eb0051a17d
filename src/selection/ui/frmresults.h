#pragma once
// The results window of one expansion, thermal expansion or hydropneumatic job tank:
// the tank's sizing figures, the chosen model's data and drawing, and the results
// toolbar that leads on from the tank.
#include "selection/ui/resultswindow.h"

class QLabel;
class QPlainTextEdit;

class frmResults : public ResultsWindow {
    Q_OBJECT
public:
    frmResults();

protected:
    void createControls() override;
    void onLoad() override;
    selection::ResultsView readView() const override;
    void showView(const selection::ResultsView& before) override;

private:
    void fill();
    void showDrawing();

    QLabel* lblConsultFactory = nullptr;
    QLabel* lblMsgFlag = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* lblSysVolume = nullptr;
    QPlainTextEdit* txtBladderType = nullptr;
};
