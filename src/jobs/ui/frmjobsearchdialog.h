#pragma once
// The job search: up to four criteria (job ID, contractor, engineer, date created), the
// jobs that meet them, and the hand-on of the chosen job to the edit or delete task the
// window was opened for (the registry Mode at its opening: a task started meanwhile in
// another window does not decide). A calendar drops below a date box while it has the focus.
#include "platform/ui/form.h"
#include "shell/contextvalues.h"

#include <optional>

class QAction;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

class frmjobsearchdialog : public platform::Form {
    Q_OBJECT
public:
    frmjobsearchdialog();
    ~frmjobsearchdialog() override;

    QComboBox* cmboCriteriaJob = nullptr;
    QLineEdit* txtJobID = nullptr;
    QComboBox* cmboCriteriaContractor = nullptr;
    QLineEdit* txtContractor = nullptr;
    QComboBox* cmboCriteriaEngineer = nullptr;
    QLineEdit* txtEngineer = nullptr;
    QComboBox* cmboCriteriaDateCreated = nullptr;
    QLineEdit* txtDate1 = nullptr;
    QLineEdit* txtDate2 = nullptr;
    QCalendarWidget* Calendar1 = nullptr;
    QToolBar* tbToolbar = nullptr;
    QAction* bttnOK = nullptr;
    QAction* bttnFind = nullptr;
    QTreeWidget* lvOptions = nullptr;

    // The search (toolbar "bttnFind").
    void FillResultsBox();
    // Hands the chosen job on (toolbar "bttnOK", double-click on a row).
    void SearchFinished();
    // Whether a date box holds a date (or nothing); tells the user when it does not.
    bool ValidateDate(QLineEdit* box);
    // The main window's Edit or Delete asked for the open search again: it goes on with
    // the task now started (the registry Mode), its criteria and results kept.
    Q_INVOKABLE void takeTaskOfNow();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void resetColumns();
    // The columns as wide as designed, or as their texts need.
    void fitColumns();
    void focusMoved(QWidget* now);
    void showCalendarFor(QLineEdit* box);
    void calendarClicked();

    QLineEdit* calendarFor_ = nullptr;
    std::optional<ctx::ModeValue> mode_;  // the task the search was opened for
    QMetaObject::Connection focusWatch_;  // the calendar's watch on the focus
};
