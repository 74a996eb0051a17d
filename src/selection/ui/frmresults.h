#pragma once
// The results window of one expansion, thermal expansion or hydropneumatic job tank:
// the tank's sizing figures, the chosen model's data and drawing, and the results
// toolbar that leads on from the tank.
#include "platform/ui/form.h"
#include "selection/resultsview.h"
#include "selection/taskcontext.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

class frmResults : public platform::Form {
    Q_OBJECT
public:
    frmResults();

    // Writes the job and tank this window shows back into the task context; the main
    // window's Print, Preview and Schedule call it before they act for this window.
    Q_INVOKABLE bool restoreTaskContext() const;
    const selection::TaskContext& taskContext() const { return context_; }
    const selection::ResultsView& view() const { return view_; }

    void imgDrawing_Click();
    void tbToolbar_ButtonClick(const QString& key);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void showDrawing();

    selection::TaskContext context_;
    selection::ResultsView view_;
    QToolBar* tbToolbar = nullptr;
    QLabel* imgDrawing = nullptr;
    QLineEdit* txtDrawing = nullptr;
    QLabel* lblConsultFactory = nullptr;
    QLabel* lblMsgFlag = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* lblSysVolume = nullptr;
    QPlainTextEdit* txtBladderType = nullptr;
};
