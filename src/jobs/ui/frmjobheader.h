#pragma once
// The job header: the five header fields of one job, new or existing.
#include "platform/ui/form.h"
#include "shell/contextvalues.h"
#include "shell/ui/taskwindows.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmJobHeader : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmJobHeader();

    // The header of a job on file closes when that job is deleted, without asking to save.
    std::optional<QString> storedJob() const override { return editedJob_; }
    void closeDeleted(platform::Form& self) override;
    // Closed for another task with a change typed, it comes to the front for its "Save?".
    QString inputJob() const override;
    bool holdsUnstoredEntries() const override;
    bool asksWhenClosed() const override { return true; }

    // Stores the header; true when the row is in the database afterwards.
    bool SaveRecord();
    bool changed() const { return changed_; }

    QLabel* FormLabel = nullptr;
    QLineEdit* txtJobID = nullptr;
    QPlainTextEdit* txtJobDscrptn = nullptr;
    QLineEdit* txtEng = nullptr;
    QToolButton* cmdFindEng = nullptr;
    QLineEdit* txtCont = nullptr;
    QToolButton* cmdFindCont = nullptr;
    QPlainTextEdit* txtJobInfo = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdNext_Click();
    void cmdCancel_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;
    void onUnload(bool& cancel) override;

private:
    bool txtJobID_Validate();
    bool nameBox_Validate(QLineEdit* box, bool engineer);
    void fillDefaultNames();
    void findName(bool engineer);

    bool changed_ = false;
    // The task the header was opened for (a missing Mode is a new job), as read at Load:
    // a task started meanwhile in another window leaves its own in the registry.
    std::optional<ctx::ModeValue> mode_;
    // The job on file the header shows; nothing for a new one.
    std::optional<QString> editedJob_;
};
