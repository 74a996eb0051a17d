#pragma once
// The unit tags of the current job tank (registry TankID when the window loads): one row
// per unit, up to ten, each tag a prefix and a suffix joined by a hyphen. OK writes the
// rows the user changed into that same tank's row and closes; a tag nobody touched keeps
// its stored text, whatever its form. Asked for again while it is open, it opens afresh
// for the tank of the window that asked; only tags typed for that same tank and not yet
// stored keep it, with as many units shown as the tank holds now; tags typed for another
// tank go only after a question naming it, as they do at Exit.
#include "platform/ui/form.h"
#include "selection/unittagrules.h"
#include "selection/unittagstore.h"
#include "shell/ui/taskwindows.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

class frmUnitTagData : public platform::Form, public BesideWindow, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmUnitTagData();

    void cmdOK_Click();
    // The tank loaded (nothing when the registry named none or it has no row).
    const std::optional<QString>& loadedTank() const { return tank_; }
    // It closes when its tank is deleted.
    std::optional<QString> storedTank() const override { return tank_; }
    // Whether a box differs from the tag loaded for it.
    bool changed() const;
    // What was typed here and not stored is asked about before it goes.
    QString inputJob() const override { return job_; }
    QString inputTank() const override { return tank_.value_or(QString()); }
    bool holdsUnstoredEntries() const override { return isLoaded() && tank_ && changed(); }
    bool keepsForTaskOfNow() const override;
    bool reopenForTaskOfNow(platform::Form& self) override;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStored(const std::optional<selection::StoredUnitTags>& stored);
    void showRows(int qty);
    std::optional<QString> tank_;
    QString job_;
    int shownQty_ = 0;
    std::array<selection::TagParts, selection::kTaggedUnits> loaded_;
    std::array<QLabel*, selection::kTaggedUnits> lblUnitNo1{};
    std::array<QLineEdit*, selection::kTaggedUnits> txtPrefix1{};
    std::array<QLabel*, selection::kTaggedUnits> lblHyphen1{};
    std::array<QLineEdit*, selection::kTaggedUnits> txtSuffix1{};
    QToolButton* cmdOK = nullptr;
};
