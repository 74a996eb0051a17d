#pragma once
// The series choice of an expansion, thermal expansion or hydropneumatic tank, and the
// series step of a plain steel conversion. Next computes the required volumes, stores
// them with the series code and opens the tank selection window (frmtankselection).
#include "platform/ui/form.h"
#include "shell/ui/taskwindows.h"
#include "shell/contextvalues.h"
#include "sizing/seriesrules.h"

#include <QMap>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTankSeries : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmTankSeries();

    // It closes when its job or its tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }
    // Its Cancel removes a new job without a tank: closed for another job, it asks first.
    QString inputJob() const override { return context_.jobId.value_or(QString()); }
    bool holdsUnstoredEntries() const override { return false; }
    bool closingRemovesJob() const override;

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    // The click and the double-click of a series option, by its name (OptRME).
    void option_Click(const QString& name);
    void option_DblClick(const QString& name);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preselectStoredSeries(std::optional<sizing::SeriesFrame> shown);
    void hidePlainSteel();
    bool offered(const QString& name) const;
    void focusNext();
    void fitHeading();

    TaskContext context_;

    QLabel* lblHeader = nullptr;
    QLabel* lblJobIDHeader = nullptr;
    QLabel* lblJobID = nullptr;
    QLabel* lblTankID = nullptr;
    QLineEdit* txtTankType = nullptr;
    QGroupBox* OptGroupEXP = nullptr;
    QGroupBox* OptGroupTHM = nullptr;
    QGroupBox* OptGroupHYD = nullptr;
    QMap<QString, QRadioButton*> options_;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
};
