#pragma once
// The typical specifications window: the user picks a series or package type and gets
// its typical text with blanks in place of the values, to copy into another
// application. It needs no job and no tank.
#include "platform/ui/form.h"
#include "selection/ui/speccopy.h"

class QPlainTextEdit;
class QToolButton;

class frmSpecs : public platform::Form {
    Q_OBJECT
public:
    frmSpecs();

    // Shows the blanked text of a submittal code.
    void FillSpecsBox(const QString& submittal);
    void cmdCopy_Click();
    bool copied() const { return copy_.copied(); }

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    selection::SpecCopy copy_;
    QPlainTextEdit* txtSpecBox = nullptr;
    QToolButton* cmdCopy = nullptr;
};
