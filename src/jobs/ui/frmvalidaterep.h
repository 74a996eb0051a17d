#pragma once
// The representative confirmation: shows a representative in six boxes and stores it as
// the user's own (one row of the user file's tblRepMaster, with the ZIP code in tblUser).
// Opened by the first-run window and by the user setup, which it reopens when it closes.
#include "jobs/usersetuprules.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QToolButton;

class frmValidateRep : public platform::Form {
    Q_OBJECT
public:
    frmValidateRep();

    // Stores the boxes and closes; false when the save failed (the window stays open).
    bool cmdSave_Click();
    bool changed() const { return changed_; }
    jobs::Representative boxes() const;

    QLabel* lblHeader = nullptr;
    QLineEdit* txtPostalCode = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtPhoneNo = nullptr;
    QLineEdit* txtFAXNo = nullptr;
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdOK = nullptr;

protected:
    void createControls() override;
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    // Stores the boxes (nothing, with a beep, when all are empty); false when it failed.
    bool store();

    bool changed_ = false;
};
