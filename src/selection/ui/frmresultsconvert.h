#pragma once
// The results window of a plain steel conversion: the bladder tank chosen for the
// existing steel tank, its figures and drawing, and the five-button results toolbar
// whose Add More and Recalc lead back to the conversion input. Like the other results
// windows it shows the tank as the user file holds it now: anew when a step stores it,
// and when it comes to the front.
#include "platform/ui/form.h"
#include "selection/conversionresults.h"
#include "shell/ui/taskwindows.h"

class QLabel;
class QLineEdit;
class QToolBar;

class frmResultsConvert : public platform::Form, public StoredTankWindow {
    Q_OBJECT
public:
    frmResultsConvert();

    // Writes the job and tank this window shows back into the task context; the main
    // window's Print and Preview call it before they act for this window.
    Q_INVOKABLE bool restoreTaskContext() const;
    const TaskContext& taskContext() const { return context_; }
    // It closes when its tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }
    // Stored again by another window's step: it shows the tank anew.
    void tankStored(platform::Form& self) override;

    void imgDrawing_Click();
    void tbToolbar_ButtonClick(const QString& key);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the tank anew when the user file holds it otherwise than shown; a read that
    // fails leaves the window as it is.
    void showTankOfNow();
    // The tank as the user file holds it now. Throws platform::Error on a database failure.
    selection::ConversionResultsView readView() const;
    void fill(const selection::ConversionResultsView& view);

    TaskContext context_;
    selection::ConversionResultsView shown_;
    QToolBar* tbToolbar = nullptr;
    QLabel* imgDrawing = nullptr;
    QLineEdit* txtDrawing = nullptr;
    QLabel* lblNotice = nullptr;
};
