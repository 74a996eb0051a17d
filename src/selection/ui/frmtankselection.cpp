#include "selection/ui/frmtankselection.h"

#include "jobs/tanknumbering.h"
#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/prompter.h"
#include "selection/optionstore.h"
#include "selection/ui/windowkit.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/windowservices.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::Prompter;
using selection::SearchType;

namespace {

const platform::FormRegistrar<frmtankselection> registered("frmtankselection");

// A double-click anywhere on the option list counts as Next.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) {
            fn_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> fn_;
};

QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(selection::arial(8.25));
    return b;
}

const QString kLineBreak = QStringLiteral("\n\r");

}  // namespace

frmtankselection::frmtankselection() : Form(QStringLiteral("frmtankselection")) {
    setHelpContextId(302);
}

void frmtankselection::createControls() {
    using selection::arial;
    QWidget* b = body();
    b->setFont(arial(9.75));

    lblJobIDHeader = label(b, "lblJobIDHeader", QStringLiteral("Job ID:"), arial(14.25, true));
    lblJobIDHeader->adjustSize();
    lblJobIDHeader->move(platform::twipsToPixels(120), platform::twipsToPixels(120));
    lblJobID = label(b, "lblJobID", QString(), arial(14.25, true));
    platform::placeTwips(lblJobID, 1200, 120, 3975, 375);
    lblHeader1 = label(b, "lblHeader1", QStringLiteral("Your input has resulted in multiple system options.  "),
                       arial(8.25));
    lblHeader1->adjustSize();
    lblHeader1->move(platform::twipsToPixels(120), platform::twipsToPixels(600));
    lblHeader2 = label(b, "lblHeader2", QStringLiteral("Please select from the following options:"), arial(8.25));
    lblHeader2->adjustSize();
    lblHeader2->move(platform::twipsToPixels(120), platform::twipsToPixels(840));

    lvOptions = new QTreeWidget(b);
    lvOptions->setObjectName(QStringLiteral("lvOptions"));
    lvOptions->setRootIsDecorated(false);
    lvOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    lvOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOptions->setAllColumnsShowFocus(true);
    lvOptions->setUniformRowHeights(true);
    lvOptions->header()->setStretchLastSection(false);
    lvOptions->header()->setSectionsMovable(false);
    platform::placeTwips(lvOptions, 120, 1200, 5175, 2175);
    lvOptions->viewport()->installEventFilter(new DoubleClickFilter(lvOptions, [this] { cmdNext_Click(); }));

    lblConsultFactory = label(b, "lblConsultFactory", QStringLiteral("Consult Factory"), arial(20.25, true));
    lblConsultFactory->setAlignment(Qt::AlignCenter);
    lblConsultFactory->setWordWrap(true);
    lblConsultFactory->setStyleSheet(QStringLiteral("color: #FF0000;"));
    platform::placeTwips(lblConsultFactory, 1200, 600, 2775, 975);
    lblConsultFactory->hide();
    lblNoTanks = label(b, "lblNoTanks", QStringLiteral("Your requirements exceeds available model sizes"), b->font());
    lblNoTanks->setAlignment(Qt::AlignCenter);
    lblNoTanks->setWordWrap(true);
    platform::placeTwips(lblNoTanks, 1200, 1800, 2775, 615);
    lblNoTanks->hide();
    lblTankID = label(b, "lblTankID", QString(), b->font());
    platform::placeTwips(lblTankID, 360, 3600, 615, 375);
    lblTankID->hide();

    cmdPrevious = button(b, "cmdPrevious", QStringLiteral("&Previous"));
    platform::placeTwips(cmdPrevious, 2520, 3600, 855, 375);
    cmdCancel = button(b, "cmdCancel", QStringLiteral("&Cancel"));
    platform::placeTwips(cmdCancel, 3480, 3600, 855, 375);
    cmdNext = button(b, "cmdNext", QStringLiteral("&Next"));
    platform::placeTwips(cmdNext, 4440, 3600, 855, 375);
    setTabOrder(cmdNext, cmdCancel);
    setTabOrder(cmdCancel, cmdPrevious);
    setTabOrder(cmdPrevious, lvOptions);
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmtankselection::onLoad() {
    setCaption(QStringLiteral("Please select tank..."));
    setWindowStateVb(Qt::WindowNoState);
    setTwipsSize(5535, 4680);
    CenterInMainWindow(*this);
    setTag(QStringLiteral("0"));
    selection::setStatusPanel(QStringLiteral("Multiple options"));
    result_ = selection::SearchResult();

    // This window works on the task it was opened for, whatever another window writes later.
    context_ = selection::TaskContext::read();
    if (context_.jobId) lblJobID->setText(*context_.jobId);

    if (!context_.mode || (*context_.mode != QLatin1String("Convert") && !context_.tankClass)) {
        selection::setStatusPanel(QStringLiteral("Error"));
        Prompter::instance().msgBox(QStringLiteral("Error loading data"), MsgButtons::OK, MsgIcon::Critical,
                                    QStringLiteral("Error"));
        Unload();
        return;
    }

    switch (selection::chooseSearch(*context_.mode, context_.tankClass.value_or(QString()))) {
    case SearchType::Converted:
        FindConvertedTanks();
        break;
    case SearchType::ZQT:
        FindZQTTanks();
        break;
    case SearchType::Other:
        FindOtherTanks();
        break;
    }
}

void frmtankselection::FindOtherTanks() { runSearch(SearchType::Other, QStringLiteral("FindOtherTanks")); }
void frmtankselection::FindConvertedTanks() {
    runSearch(SearchType::Converted, QStringLiteral("FindConvertedTanks"));
}
void frmtankselection::FindZQTTanks() { runSearch(SearchType::ZQT, QStringLiteral("FindZQTTanks")); }

void frmtankselection::runSearch(SearchType type, const QString& procedure) {
    result_ = selection::SearchResult();
    result_.type = type;
    result_.columns = selection::optionColumns(type);
    lvOptions->clear();
    lblTankID->clear();

    const std::optional<QString> tankId = context_.tankId;
    if (!tankId) {
        platform::setDefaultCursor();
        result_.problem = QStringLiteral("Error loading data!") + kLineBreak + QStringLiteral("Please try again!");
        Prompter::instance().msgBox(result_.problem, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        showOptions();
        return;
    }
    lblTankID->setText(*tankId);
    const bool ran = trapErrors(objectName() + QLatin1Char('.') + procedure,
                                [&] { result_ = selection::runSearch(type, *tankId); });
    if (!ran) {
        // Nothing half done is shown.
        result_.rows.clear();
        result_.searchKind.clear();
        result_.problem = QStringLiteral("The search could not be completed.");
    } else if (!result_.problem.isEmpty()) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(result_.problem, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
    }
    if (type == SearchType::ZQT) platform::setDefaultCursor();
    showOptions();
}

void frmtankselection::showOptions() {
    lvOptions->clear();
    QStringList headers;
    for (const selection::OptionColumn& c : result_.columns) headers << c.header;
    lvOptions->setColumnCount(int(headers.size()));
    lvOptions->setHeaderLabels(headers);
    for (int i = 0; i < result_.columns.size(); ++i)
        lvOptions->setColumnWidth(i, platform::twipsToPixels(result_.columns[i].widthTwips));
    for (int i = 0; i < result_.rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvOptions, result_.rows[i].cells(result_.type));
        item->setData(0, Qt::UserRole, i);
    }
    if (result_.rows.isEmpty()) {
        showEmptyState(result_.problem);
        return;
    }
    lvOptions->show();
    lblHeader1->show();
    lblHeader2->show();
    lblConsultFactory->hide();
    lblNoTanks->hide();
    cmdNext->setEnabled(true);
    lvOptions->setCurrentItem(lvOptions->topLevelItem(0));
}

void frmtankselection::showEmptyState(const QString& why) {
    lvOptions->hide();
    lblHeader1->hide();
    lblHeader2->hide();
    cmdNext->setEnabled(false);
    if (why.isEmpty()) {
        lblConsultFactory->show();
        lblNoTanks->setText(QStringLiteral("Your requirements exceeds available model sizes"));
    } else {
        // The search did not run: the window says why rather than blaming the catalog.
        lblConsultFactory->hide();
        lblNoTanks->setText(why.section(kLineBreak, 0, 0));
    }
    lblNoTanks->show();
}

const selection::OptionRow* frmtankselection::selectedOption() const {
    const QTreeWidgetItem* item = lvOptions->currentItem();
    if (!item) return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    return (i >= 0 && i < result_.rows.size()) ? &result_.rows[i] : nullptr;
}

bool frmtankselection::SaveRecord() {
    const selection::OptionRow* option = selectedOption();
    if (lvOptions->isHidden() || !option || option->qty <= 0) return true;
    bool stored = false;
    const QString tankId = lblTankID->text();
    const bool ok = trapErrors(objectName() + QStringLiteral(".SaveRecord"), [&] {
        platform::BusyCursor busy;
        stored = selection::storeOption(tankId, *option, SearchKind() == QLatin1String("ZQT"));
    });
    if (!ok) return false;
    if (!stored) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(QStringLiteral("The selection could not be saved: no data was found for tank %1.")
                                        .arg(tankId),
                                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
        return false;
    }
    return true;
}

void frmtankselection::cmdNext_Click() {
    if (!cmdNext->isEnabled()) return;
    trapErrors(objectName() + QStringLiteral(".cmdNext_Click"), [&] {
        const bool convert = context_.mode == QStringLiteral("Convert");
        QString next;
        if (convert)
            next = QStringLiteral("frmResultsConvert");
        else if (context_.tankClass)
            next = *context_.tankClass == AppNameShock() ? QStringLiteral("frmResultZQT") : QStringLiteral("frmResults");
        platform::Form* target = next.isEmpty() ? nullptr : selection::windowNamed(next);
        if (!next.isEmpty() && !target) {
            Prompter::instance().beep();  // that window is not part of this program
            return;
        }
        if (!SaveRecord()) return;
        setTag(QStringLiteral("1"));
        const bool consultFactory = !result_.rows.isEmpty() && result_.rows.first().qty > 1;
        Unload();
        if (target) {
            if (!context_.restore()) return;
            if (LoadForTask(*target)) {
                if (consultFactory && !convert) {
                    selection::showLabel(target, QStringLiteral("lblConsultFactory"));
                    selection::showLabel(target, QStringLiteral("lblMsgFlag"));
                }
                target->Show();
            }
        }
        platform::setDefaultCursor();
        selection::setStatusPanel(QStringLiteral("Selection completed"));
    });
}

void frmtankselection::cmdPrevious_Click() {
    trapErrors(objectName() + QStringLiteral(".cmdPrevious_Click"), [&] {
        QString previous;
        if (context_.tankClass)
            previous = *context_.tankClass == AppNameShock() ? QStringLiteral("frmJobConditionsZQT")
                                                             : QStringLiteral("frmTankSeries");
        platform::Form* target = previous.isEmpty() ? nullptr : selection::windowNamed(previous);
        if (!previous.isEmpty() && !target) {
            Prompter::instance().beep();
            return;
        }
        if (!SaveRecord()) return;
        setTag(QStringLiteral("1"));
        Unload();
        if (target) {
            if (!context_.restore()) return;
            ShowForTask(*target);
        }
    });
}

void frmtankselection::cancelSteps() {
    const QString jobId = lblJobID ? lblJobID->text() : QString();
    ignoreErrors([&] { CancelJobInput(jobId); });
    ignoreErrors([] { selection::setStatusPanel(QStringLiteral("Recalc")); });
}

void frmtankselection::cmdCancel_Click() {
    ignoreErrors([&] { setTag(QStringLiteral("1")); });
    cancelSteps();
    ignoreErrors([&] { Unload(); });
}

void frmtankselection::onActivate() { setWindowStateVb(Qt::WindowNoState); }

void frmtankselection::onUnload(bool&) {
    if (Tag() == QLatin1String("1")) return;
    cancelSteps();
    ignoreErrors([] { SetStatusBarText(); });
}
