#pragma once
// The one-column pick list of engineer or contractor names. FillListView fills and shows
// it, puts the caller key into its Tag and ties it to the caller's opening now loaded; OK
// (or a double-click) writes the picked name into that opening's box only, and the list
// closes when that opening closes.
#include "platform/ui/form.h"

class QPushButton;
class QTreeWidget;
class QToolButton;

class frmOneColumnLookup : public platform::Form {
    Q_OBJECT
public:
    frmOneColumnLookup();

    void cmdOK_Click();

    QTreeWidget* lvSearch = nullptr;
    QToolButton* cmdOK = nullptr;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
};

// Fills and shows the pick list with the names of the table ("tblEngineer" or
// "tblContractor"; any other table shows nothing) and gives it the caller key. Also the
// shell's command "FillListView", whose argument is "table|caller key".
void FillListView(const QString& table, const QString& callerKey);
