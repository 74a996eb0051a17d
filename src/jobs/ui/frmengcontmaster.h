#pragma once
// The name list window: adds and deletes the names of the engineer or the contractor
// list. The main window names the list by the registry Mode and the window's Tag; the
// list shown and the table Save and Delete write are always the same one.
#include "jobs/jobheaderstore.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

class frmEngContMaster : public platform::Form {
    Q_OBJECT
public:
    frmEngContMaster();

    // Sets the captions and the status text from the Tag and refills the list.
    Q_INVOKABLE void FillListBox();
    // The main window named the other list while the window is open: it shows that one
    // from now on (a typed name stays, still counting as unsaved).
    Q_INVOKABLE void tagChanged();
    void SaveRecord();
    void DeleteRecord();
    QString SetTable() const;
    void tbToolbar_ButtonClick(const QString& key);
    bool changed() const { return changed_; }
    // The list the window shows (and Save and Delete write).
    jobs::NameList shownList() const { return list_; }

    QToolBar* tbToolbar = nullptr;
    QLabel* lblHeader = nullptr;
    QLineEdit* txtInput = nullptr;
    QListWidget* lstBox = nullptr;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    jobs::NameList list_ = jobs::NameList::Engineer;
    bool changed_ = false;
};
