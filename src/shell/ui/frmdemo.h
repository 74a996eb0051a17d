#pragma once
// The demonstration window: the program's local tour pages (Demo/ beside the program) in
// a window of its own, opened maximised above the main window and without an entry in the
// task bar. One window for the run: a later call brings it to the front, and goes to the
// page it names when that is another one.
#include "platform/ui/form.h"

#include <QString>

class PageView;
class QComboBox;

// Shows the demonstration window at the address (ShowDemo command).
void ShowDemo(const QString& startAddress);

class frmDemo : public platform::Form {
    Q_OBJECT
public:
    frmDemo();
    bool isMdiChild() const override { return false; }

    // The address to open when the window loads.
    QString StartingAddress;
    PageView* page() const { return brwWebBrowser; }
    // Goes to another page while the window is open.
    void navigate(const QString& address);

protected:
    void createControls() override;
    void onLoad() override;
    void onResize() override;

private:
    PageView* brwWebBrowser = nullptr;
    QComboBox* cboAddress = nullptr;
};
