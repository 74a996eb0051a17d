#pragma once
// The results window of one shock arrestor job tank: the water hammer figures of the
// tank row (velocity, kinetic energies, required volume), the leak load and pump
// start-up delay of the chosen option, the entered pipe and pressure conditions, the
// chosen model's data and its drawing, and the results toolbar.
#include "selection/ui/resultswindow.h"

class QLabel;
class QLineEdit;

class frmResultZQT : public ResultsWindow {
    Q_OBJECT
public:
    frmResultZQT();

protected:
    void createControls() override;
    void onLoad() override;
    selection::ResultsView readView() const override;
    // What the user typed into the per tank volume stays when the tank is shown anew.
    void showView(const selection::ResultsView& before) override;

private:
    void fill();

    QLabel* lblNotice = nullptr;
    QLineEdit* TankVolume = nullptr;
};
