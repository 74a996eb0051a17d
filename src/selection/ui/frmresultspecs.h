#pragma once
// The specification of the current job tank (registry TankID) with its values filled in,
// selected and ready to be copied into another application. The results windows and the
// glycol package window open it; it writes nothing. Opened again, or brought to the front,
// while the registry names another tank than the one shown, it shows that tank's text.
#include "platform/ui/form.h"
#include "selection/ui/speccopy.h"

#include <optional>

class QPlainTextEdit;
class QToolButton;

class frmResultSpecs : public platform::Form {
    Q_OBJECT
public:
    frmResultSpecs();

    void cmdCopy_Click();
    // The tank whose text the box holds (nothing when none was named).
    const std::optional<QString>& shownTank() const { return shownTank_; }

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
