#pragma once
// The specification of the current job tank (registry TankID) with its values filled in,
// selected and ready to be copied into another application. The results windows and the
// glycol package window open it; it writes nothing. It shows the text of the tank's model
// as it is now: coming to the front or asked for again, it shows the tank's text anew when
// the tank has been given another model (a Recalc) or another quantity meanwhile, unless
// the user has edited the text of that same tank and model; asked for by a window of
// another tank, it shows that tank's text. Asked for by a tank not saved yet (a new glycol
// package), it shows nothing of any other tank and says there is no specification. The
// user's edits of the text shown are dropped for another tank only after a question.
#include "platform/ui/form.h"
#include "selection/ui/speccopy.h"
#include "shell/ui/taskwindows.h"

#include <optional>

class QPlainTextEdit;
class QToolButton;

namespace selection {
struct TankSpecSource;
}

class frmResultSpecs : public platform::Form, public BesideWindow, public StoredTankWindow {
    Q_OBJECT
public:
    frmResultSpecs();

    void cmdCopy_Click();
    // The tank whose text the box holds (nothing when none, or one not saved yet, was named).
    const std::optional<QString>& shownTank() const { return shownTank_; }
    // It closes when its tank is deleted.
    std::optional<QString> storedTank() const override { return shownTank_; }

    // Never simply comes to the front: the tank asked for decides what it shows.
    bool keepsForTaskOfNow() const override;
    // Asked for a tank: its text as it is now replaces the one shown, but for the user's
    // edits of the text of that tank and the model it still has. Asked for a tank not saved
    // yet: no text, and the box says there is none. Either way, edits of the text of the
    // tank shown go only after a question that names it; No keeps them and the window.
    bool reopenForTaskOfNow(platform::Form& self) override;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void fillFor(const std::optional<QString>& tankId);
    // Whether the box holds the tank's text as it is now, or the user's edits of the text of
    // the model the tank still has.
    bool showsTextOfNow(const selection::TankSpecSource& source) const;
    // Whether the box may show the text of tankId (or none): true unless it holds the
    // user's edits of another tank's text and the user, asked, keeps them.
    bool mayDropEditsFor(const std::optional<QString>& tankId);

    // Its copied flag belongs to the text shown: a closing asks about the clipboard only
    // after a Copy of that text, never for a copy the user chose to keep at an earlier
    // closing.
    selection::SpecCopy copy_;
    std::optional<QString> shownTank_;
    QString shownModel_;  // the model of the tank when its text was shown
    QPlainTextEdit* txtSpecBox = nullptr;
    QToolButton* cmdCopy = nullptr;
};
