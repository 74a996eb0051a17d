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
    // The main window is about to name a list (its Tag). A name typed for the other list
    // on show and not saved is asked about first: Yes saves it into that list, No drops
    // it. False on Cancel: the window keeps its list and the name, and the main window
    // leaves its Tag as it is.
    Q_INVOKABLE bool mayShowList(const QString& tag);
    // The main window has named a list: the window shows that one from now on (a name
    // typed for the same list stays, still counting as unsaved).
    Q_INVOKABLE void tagChanged();
    // Adds the typed name to the list shown; false when the write failed (the error is
    // reported, the name stays in the box, still unsaved).
    bool SaveRecord();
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
    // "Save?" about a typed name that is not saved: Yes saves it, No drops it; false on
    // Cancel or a failed save (the focus goes back into the box).
    bool settleTypedName();

    jobs::NameList list_ = jobs::NameList::Engineer;
    bool changed_ = false;
};
