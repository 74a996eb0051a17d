#pragma once
// Start-up: the start-up window proves that the user file opens, reads the first-run
// flag and opens the main window; when the user file cannot be opened where the
// registry says, the database-path window asks where it is. The checks behind both
// windows are in shell/startupchecks.h.
#include "platform/ui/form.h"
#include "shell/startupchecks.h"
#include "shell/startupstore.h"

#include <QImage>

#include <future>

class QLabel;
class QLineEdit;
class QTimer;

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
    QLabel* imgSplash_ = nullptr;
    std::future<QImage> pictureMade_;  // the start-up picture, drawn on a thread of its own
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
