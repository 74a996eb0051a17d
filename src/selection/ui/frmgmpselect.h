#pragma once
// The glycol make-up package window: the user picks a package type, a model of that
// type from the catalog list, the quantity and the system pressure, and saves the
// package as a tank of the job. Its toolbar then serves as the package's results
// toolbar: preview and print the submittal sheet, the typical specification, another
// tank for the job, the unit tags and the job's schedule.
#include "platform/ui/form.h"
#include "selection/gmpselectrules.h"
#include "shell/ui/taskwindows.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class QTreeWidget;

class frmGMPSelect : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmGMPSelect();

    // Writes the job and package this window shows back into the task context; the main
    // window's Print, Preview and Schedule call it before they act for this window.
    Q_INVOKABLE bool restoreTaskContext() const;
    const TaskContext& taskContext() const { return context_; }
    // The package the window edits; empty while a new one is not saved yet.
    QString packageTankId() const { return package_.tankId; }
    bool hasUnsavedChanges() const { return changed_; }
    // It closes when its job or its stored package is deleted, without asking to save.
    std::optional<QString> storedJob() const override { return package_.jobId; }
    std::optional<QString> storedTank() const override { return package_.tankId; }
    void closeDeleted(platform::Form& self) override;
    // Closed for another task with a change not saved, it comes to the front for its "Save?".
    QString inputJob() const override { return package_.jobId; }
    QString inputTank() const override { return package_.tankId; }
    bool holdsUnstoredEntries() const override { return changed_; }
    bool asksWhenClosed() const override { return true; }

    // Fills the model list with the catalog models of one class code.
    void FillListView(const QString& classCode);
    // Stores the package when something changed since the last save. True when there was
    // nothing to store or it was stored; false when an entry was refused or the save
    // failed (the user has been told, the changes are kept).
    bool SaveRecord();
    void ViewSpecs();
    void AddMorePackages();
    void PreviewGmpSubmittal();
    void PrintGmpSubmittal();
    void tbToolbar_ButtonClick(const QString& key);
    // A package type chosen (index into selection::packageTypes()).
    void chooseType(int type);
    void lvOptions_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onUnload(bool& cancel) override;

private:
    void loadPackage();
    void openBeside(const QString& window);
    // Runs a preview or print of the stored package, saving first when needed.
    void runSubmittal(bool print);

    TaskContext context_;
    selection::PackageContext package_;
    bool changed_ = false;

    QToolBar* tbToolbar = nullptr;
    std::array<QRadioButton*, 4> options_{};
    QRadioButton* optGMP = nullptr;
    QRadioButton* optGMPJ = nullptr;
    QRadioButton* OptGMPV = nullptr;
    QRadioButton* optHMU = nullptr;
    QTreeWidget* lvOptions = nullptr;
    QLineEdit* txtModelNo = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtSysPressure = nullptr;
    QLabel* imgDrawing = nullptr;
    QLabel* lblJobID = nullptr;
};
