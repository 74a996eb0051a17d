#pragma once
// The user setup: the default engineer, contractor and atmospheric pressure that new jobs
// and new tanks start with, and the user's ZIP code and representative (changed through
// the representative confirmation window).
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

class frmUserInput : public platform::Form {
    Q_OBJECT
public:
    frmUserInput();

    // Writes the tblUser row; false when the pressure is refused (nothing is stored) or the
    // write failed.
    bool SaveRecord();
    void LookupRepInDb(const QString& postalCode);
    // The ZIP code and representative were stored by another window: shows them as on file
    // now. The boxes the user types into are left as they are.
    void showStoredRepresentative();
    void tbToolbar_ButtonClick(const QString& key);
    bool changed() const { return changed_; }

    QToolBar* tbToolbar = nullptr;
    QLineEdit* txtPostalCode = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblRepAddress = nullptr;
    QLabel* lblPhone = nullptr;
    QLabel* lblFAX = nullptr;
    QLabel* lblRepCompanyNameVal = nullptr;
    QLabel* lblAddress1Val = nullptr;
    QLabel* lblAddress2Val = nullptr;
    QLabel* lblPhoneNoVal = nullptr;
    QLabel* lblFAXNoVal = nullptr;
    QLineEdit* txtEng = nullptr;
    QToolButton* cmdFindEng = nullptr;
    QLineEdit* txtCont = nullptr;
    QToolButton* cmdFindCont = nullptr;
    QLineEdit* txtDefaultPSIa = nullptr;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    bool ValidateforNewEntry(QLineEdit* box, bool engineer);
    void showRepBlock(bool visible);
    // Reads the stored ZIP code and shows it with its representative (throws on a failure).
    void readStoredRepresentative();
    // Shows the ZIP code box's representative, or "No Rep Selected" when the box is empty.
    void showRepresentativeOfZip();
    void changeRepInfo();

    bool changed_ = false;
};
