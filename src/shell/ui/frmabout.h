#pragma once
// The about box: the product, its version, what it is for, the maker's address and who
// developed it, with buttons for the system-information program and the registration
// page. A child window of the main window with a fixed dialog frame; OK (also Enter and
// Escape) closes it. Its Load and buttons pass over errors.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

class frmAbout : public platform::Form {
    Q_OBJECT
public:
    frmAbout();

    // Starts the system-information program, or says that there is none.
    void StartSysInfo();

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void cmdRegister_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdRegister = nullptr;
};
