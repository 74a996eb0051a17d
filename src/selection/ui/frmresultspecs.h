#pragma once
// The specification of the current job tank (registry TankID) with its values filled in,
// selected and ready to be copied into another application. The results windows and the
// glycol package window open it; it writes nothing. While it stays open it keeps its text,
// with the user's edits, however the windows take turns at the front; asked for by a
// window of another tank, it shows that tank's text.
#include "platform/ui/form.h"
#include "selection/ui/speccopy.h"
#include "shell/ui/taskwindows.h"

#include <optional>

class QPlainTextEdit;
class QToolButton;

class frmResultSpecs : public platform::Form, public BesideWindow, public StoredTankWindow {
    Q_OBJECT
public:
    frmResultSpecs();

    void cmdCopy_Click();
    // The tank whose text the box holds (nothing when none was named).
    const std::optional<QString>& shownTank() const { return shownTank_; }
    // It closes when its tank is deleted.
    std::optional<QString> storedTank() const override { return shownTank_; }

    // Asked for the tank shown, or for no tank, the text stays as the user left it.
    bool keepsForTaskOfNow() const override;
    // Asked for another tank: that tank's text replaces the one shown.
    bool reopenForTaskOfNow(platform::Form& self) override;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void fillFor(const std::optional<QString>& tankId);

    // The copied flag lives as long as the window object: after a Copy, every closing in
    // this run asks about the clipboard.
    selection::SpecCopy copy_;
    std::optional<QString> shownTank_;
    QPlainTextEdit* txtSpecBox = nullptr;
    QToolButton* cmdCopy = nullptr;
};
