#pragma once
// A tank drawing enlarged. A click on the drawing of a results window opens it, afresh
// for that window's drawing; a click on the enlarged picture closes it.
#include "platform/ui/form.h"
#include "selection/ui/resultstoolbar.h"

class QLabel;
class QLineEdit;
class QTimer;

class frmDrawing : public platform::Form {
    Q_OBJECT
public:
    frmDrawing();

    // Opens the drawing of the key from a results window: loads the picture, fits the
    // window to it and centres it. From frmResults a drawing that cannot be loaded leaves
    // the window open with an empty caption box; from the other two results windows it
    // closes the window again.
    static void openFrom(selection::ResultsKind caller, const QString& drawingKey);

    void Timer1_Timer();
    void imgDrawing_Click();

protected:
    void createControls() override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* imgDrawing = nullptr;
    QLineEdit* txtDrawing = nullptr;
    QTimer* Timer1 = nullptr;
};
