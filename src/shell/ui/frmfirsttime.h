#pragma once
// The first-run window: greets a new user, converts the prior version's data once and
// deletes what the installer's hand-off files name, then offers Register, Setup, Demo and
// Continue. Continue asks for the ZIP code (when the user file has none) and shows the
// representative for it in frmValidateRep. The close box runs Continue too; a program
// exit does not (its answer would be thrown away).
#include "platform/ui/form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class frmFirstTime : public platform::Form {
    Q_OBJECT
public:
    frmFirstTime();

    void cmdContinue_Click();
    void cmdCheck_Click();
    // Fills frmValidateRep with the catalog's representative; true when one was found.
    bool LookupRepInDb(const QString& zip);

    QLabel* Label1 = nullptr;
    QLabel* lblDescription = nullptr;
    QToolButton* cmdRegister = nullptr;
    QToolButton* cmdSetup = nullptr;
    QPushButton* cmdDemo = nullptr;
    QPushButton* cmdContinue = nullptr;
    QCheckBox* cmdCheck = nullptr;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onQueryUnload(bool& cancel, platform::UnloadMode mode) override;
    void onUnload(bool& cancel) override;

private:
    // Continue without closing the window: false when it failed (the window stays open).
    bool continueSteps();

    platform::UnloadMode unloadMode_ = platform::UnloadMode::Code;
};
