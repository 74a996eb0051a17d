#pragma once
// The pipe size picker: the sizes of one schedule (steel schedule 40 or 80, copper) by
// their imperial or their metric label. The window that opens it sets the picker's Tag
// to its own name; OK or a double-click writes the chosen size into that window's pipe
// size boxes, in the unit the caller takes, and closes the picker.
#include "platform/ui/form.h"
#include "sizing/pipeselectrules.h"

#include <QAction>
#include <QPointer>

class QRadioButton;
class QToolBar;
class QTreeWidget;

class frmPipeSelect : public platform::Form {
    Q_OBJECT
public:
    frmPipeSelect();

    void FillListView(const QString& schedule);
    void ViewMetric();
    void ReturnValue();
    void tbToolbar_ButtonClick(const QString& key);

    bool metricView() const;
    // The sizes listed, in list order.
    const QList<sizing::PipeSize>& listed() const { return listed_; }

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;

private:
    QList<sizing::PipeSize> listed_;
    QRadioButton* radSch40 = nullptr;
    QRadioButton* radSch80 = nullptr;
    QRadioButton* radTypeCu = nullptr;
    QTreeWidget* lvPipeSizes = nullptr;
    QToolBar* tbToolbar = nullptr;
    QPointer<QAction> bttnMetric;  // gone with the controls once the picker unloads
};

namespace sizing {
// Loads the picker by name, tags it with the caller's window name, ties it to the
// caller's opening and shows it; a beep when the program has no picker.
void openPipePicker(const QString& caller);
}  // namespace sizing
