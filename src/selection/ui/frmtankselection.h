#pragma once
// The step between sizing and the results of a job tank: the catalog search lists the
// quantity-and-model options, the user picks one, Next stores it and opens the results
// window, Previous stores it and goes back to sizing, Cancel leaves.
#include "platform/ui/form.h"
#include "selection/catalogsearch.h"
#include "shell/ui/taskwindows.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class frmtankselection : public platform::Form, public StoredTankWindow, public TaskInputWindow {
    Q_OBJECT
public:
    frmtankselection();

    // It closes when its job or its tank is deleted.
    std::optional<QString> storedJob() const override { return context_.jobId; }
    std::optional<QString> storedTank() const override { return context_.tankId; }
    // Its Cancel removes a new job without a tank: closed for another job, it asks first.
    QString inputJob() const override { return context_.jobId.value_or(QString()); }
    bool holdsUnstoredEntries() const override { return false; }
    bool closingRemovesJob() const override;

    // Stores the selected option in the tank row named by lblTankID. True when stored, or
    // when there is nothing to store (no option listed); false, after telling the user,
    // when it could not be stored.
    bool SaveRecord();

    // The searches fill the list from the tank of the registry TankID.
    void FindOtherTanks();
    void FindConvertedTanks();
    void FindZQTTanks();

    // "ZQT" or "NonZQT" after a completed search, else empty.
    QString SearchKind() const { return result_.searchKind; }
    const selection::SearchResult& searchResult() const { return result_; }

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void runSearch(selection::SearchType type, const QString& procedure);
    void showOptions();
    void showEmptyState(const QString& why);
    void cancelSteps();
    const selection::OptionRow* selectedOption() const;

    selection::SearchResult result_;
    TaskContext context_;

    QLabel* lblJobIDHeader = nullptr;
    QLabel* lblJobID = nullptr;
    QLabel* lblHeader1 = nullptr;
    QLabel* lblHeader2 = nullptr;
    QTreeWidget* lvOptions = nullptr;
    QLabel* lblConsultFactory = nullptr;
    QLabel* lblNoTanks = nullptr;
    QLabel* lblTankID = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdNext = nullptr;
};
