#pragma once
// The error window: the report of the last error, which the user can copy for the
// maker's support page. Opened at the start-up (Tag "Splash"), its OK ends the program.
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

class frmError : public platform::Form {
    Q_OBJECT
public:
    frmError();

    // The report as given (CR LF kept, as it goes to the clipboard); the label shows it
    // with plain line breaks.
    void setReportText(const QString& text);
    QString reportText() const { return report_; }

    void cmdOK_Click();
    void cmdTechSupport_Click();
    void cmdDemo_Click();

protected:
    void createControls() override;
    void onLoad() override;

private:
    QString report_;
    QLabel* lblTechSupport_ = nullptr;
};
