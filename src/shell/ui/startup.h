#pragma once
// Start-up: the start-up window proves that the user file opens, reads the first-run
// flag and opens the main window; when the user file cannot be opened where the
// registry says, the database-path window asks where it is.
#include "platform/connection.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QTimer;

// tblFirstTime.FirstTime as a whole number; 2 when the table has no row.
int readFirstTimeFlag(platform::Connection& userDb);

// Whether an error of the start-up's database step means that the user file cannot be
// used where it is configured (missing, not a database, unreadable): then the
// database-path window opens instead of the error window.
bool isUserFileFailure(const platform::Error& e);

// The folder that the database-path window stores for the text of txtPath (a path to
// the user file, its name in any letter case, or a folder), or the reason it is refused.
struct DatabasePathCheck {
    QString folder;
    QString message;  // empty when the folder holds a user file that opens
    bool ok() const { return message.isEmpty(); }
};
DatabasePathCheck checkDatabasePath(const QString& path);

class frmSplash : public platform::Form {
    Q_OBJECT
public:
    frmSplash();
    bool isMdiChild() const override { return false; }
    QTimer* timer() const { return timer_; }
    // The one tick: open the user file, read the first-run flag, go on to the main window.
    void Timer1_Timer();

protected:
    void createControls() override;
    void onLoad() override;

private:
    QTimer* timer_ = nullptr;
};

class frmDatabasePath : public platform::Form {
    Q_OBJECT
public:
    frmDatabasePath();
    void cmdOpen_Click();
    void OKButton_Click();
    void CancelButton_Click();
    // Stores the folder of txtPath as DatabaseDirectory; false (with a message) when the
    // text does not lead to a user file, and nothing is stored.
    bool SaveDatabasePath();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    QLineEdit* txtPath_ = nullptr;
};
