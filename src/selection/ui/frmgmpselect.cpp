/*
 * Builds the glycol make-up package window and its toolbar, then keeps one package's entries in
 * step with the task context. The toolbar's eight actions and the four type buttons are wired in
 * createControls: actions go to tbToolbar_ButtonClick by object name, and type buttons go to
 * chooseType by index. onLoad reads the TaskContext and shows type 0. When the context names a
 * tank, it loads the stored package, which may switch the type. Edits to the three entry boxes set
 * changed_, which SaveRecord, runSubmittal and onUnload consult. A successful save adopts the
 * returned tank id into both package_ and context_, and the toolbar actions that open other
 * windows restore that context first.
 */
#include "selection/ui/frmgmpselect.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"
#include "reports/ui/submittal.h"
#include "selection/ui/resultstoolbar.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/registrycontext.h"
#include "shell/ui/taskwindows.h"
#include "shell/ui/validationboxes.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <vector>

namespace {

const platform::FormRegistrar<frmGMPSelect> registered("frmGMPSelect");

using K = platform::ControlKind;
namespace S = platform::style;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::Prompter;

// Serves as the form's name and as the prefix of every error label passed to trapErrors, such as
// "frmGMPSelect.Load".
const QString kWindow = QStringLiteral("frmGMPSelect");

// The drawing of a package type fits this box (twips) at the list's left edge.
constexpr int kDrawingWidth = 7335;
// The same two values size the imgDrawing control in the table and bound LoadTankDrawing in
// chooseType, so the picture is loaded for the box it is shown in.
constexpr int kDrawingHeight = 4095;

// One toolbar action: key becomes the action's object name, which is the only thing
// tbToolbar_ButtonClick receives and compares.
struct ToolbarButton {
    const char* key;
    const char* tip;
    const char* icon;  // a resource, or "" for the style's save picture
};
// Array order is the order on the toolbar. A key that tbToolbar_ButtonClick does not list gives a
// button that does nothing.
const ToolbarButton kButtons[] = {
    {"bttnSave", "Save", ""},
    {"bttnPreview", "Preview Submittal", ":/selection/icons/preview.svg"},
    {"bttnPrint", "Print Submittal", ":/selection/icons/print.svg"},
    {"bttnSpecs", "Typical Specifications", ":/selection/icons/specs.svg"},
    {"bttnAddMore", "Add More Tanks", ":/selection/icons/addmore.svg"},
    {"bttnRecalc", "Recalc Job Conditions", ":/selection/icons/recalc.svg"},
    {"bttnUnitTagID", "Maintain Unit Tag ID's", ":/selection/icons/unittag.svg"},
    {"bttnSchedule", "View Schedule", ":/selection/icons/schedule.svg"},
};

// Builds an icon-only, fixed toolbar with one action per kButtons entry. Actions carry no text, so
// the tooltip is their only label.
QToolBar* createToolbar(QWidget* parent) {
    auto* tb = new QToolBar(parent);
    tb->setObjectName(QStringLiteral("tbToolbar"));
    tb->setIconSize(QSize(24, 24));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& b : kButtons) {
        // The test *b.icon is true only when the string's first character is not the terminator.
        // Of the listed buttons, only bttnSave falls back to the style's standard save icon.
        const QIcon icon = *b.icon ? QIcon(QString::fromLatin1(b.icon))
                                   : QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
        QAction* a = tb->addAction(icon, QString());
        a->setObjectName(QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.tip));
    }
    // Fixed at the window's top-left corner, 4800 by 630 twips.
    platform::placeTwips(tb, 0, 0, 4800, 630);
    return tb;
}

}  // namespace

frmGMPSelect::frmGMPSelect() : Form(kWindow) {}

void frmGMPSelect::createControls() {
    // Entries 0 to 3 of packageTypes() are read directly, so the list must hold at least four.
    // Their order is the index that options_ and chooseType use.
    const auto& types = selection::packageTypes();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // clang-format off
    std::vector<platform::Control> table = {
        {K::Form, "frmGMPSelect", {}, "Select Glycol Make-up Package", {}, {}, -1, {.help = 105}},
        {K::Option, types[0].option, &optGMP, QString::fromUtf8(types[0].caption), {}, {120, 780, 2760, 285}, 0},
        {K::Option, types[1].option, &optGMPJ, QString::fromUtf8(types[1].caption), {}, {120, 1110, 2760, 285}, 1},
        {K::Option, types[2].option, &OptGMPV, QString::fromUtf8(types[2].caption), {}, {120, 1440, 2760, 285}, 2},
        {K::Option, types[3].option, &optHMU, QString::fromUtf8(types[3].caption), {}, {120, 1770, 2760, 285}, 3},
        {K::ListView, "lvOptions", &lvOptions, {}, {}, {3000, 720, 7335, 1695}, 4},
        {K::Label, "lblModelNo", {}, "Model Selected", {}, {120, 2250, 2760, 255}},
        {K::TextBox, "txtModelNo", &txtModelNo, {}, {}, {120, 2490, 2760, 315}, 5},
        {K::Label, "lblQty", {}, "Quantity", {}, {120, 3000, 1560, 255}},
        {K::TextBox, "txtQty", &txtQty, {}, {}, {1800, 2970, 1080, 315}, 6, {.align = right, .help = 1000}},
        {K::Label, "lblSysPressure", {}, "System Pressure", {}, {120, 3420, 1560, 255}},
        {K::TextBox, "txtSysPressure", &txtSysPressure, "35", "Range: 10-70 psi, depending on model",
         {1800, 3390, 1080, 315}, 7, {.align = right, .help = 1000}},
        {K::Image, "imgDrawing", &imgDrawing, {}, {}, {3000, 2520, kDrawingWidth, kDrawingHeight}, -1,
         {.style = S::NoFocus}},
        {K::Label, "lblJobID", &lblJobID, {}, {}, {120, 3900, 2760, 255}, -1, {.style = S::Hidden}},
    };
    // clang-format on
    tbToolbar = createToolbar(body());
    // Forwards only the triggered action's object name, so dispatch depends on the keys set in
    // createToolbar.
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
    platform::buildControls(*this, table);
    // Same order as types[0..3] in the table, so clicking button i calls chooseType(i), and
    // loadPackage can check options_[type].
    options_ = {optGMP, optGMPJ, OptGMPV, optHMU};
    for (int i = 0; i < int(options_.size()); ++i)
        connect(options_[size_t(i)], &QRadioButton::clicked, this, [this, i] { chooseType(i); });
    connect(lvOptions, &QTreeWidget::itemClicked, this, [this] { lvOptions_Click(); });

    // Any text change sets changed_, including the setText calls made by loadPackage and
    // lvOptions_Click. The table's default "35" is set by buildControls before this connect, so it
    // does not count as a change.
    for (QLineEdit* box : {txtModelNo, txtQty, txtSysPressure})
        connect(box, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    // Quantity and pressure select their text on focus, clear on double-click, and are checked
    // with ValidateNumeric when focus leaves them.
    for (QLineEdit* box : {txtQty, txtSysPressure}) {
        platform::selectAllOnFocus(box, true);
        platform::clearOnDoubleClick(box);
        setLeaveCheck(box, [box] { return ValidateNumeric(box, true); });
    }
}

// changed_ is cleared before and after loading: the setText calls in loadPackage fire textChanged,
// and the final reset makes a freshly loaded package count as unchanged.
void frmGMPSelect::onLoad() {
    changed_ = false;
    package_ = {};
    trapErrors(kWindow + QStringLiteral(".Load"), [&] {
        // The client area is 10455 by 6675 twips, set before centring so that centring uses the
        // final size.
        platform::setClientTwipsSize(*this, 10455, 6675);
        CenterInMainWindow(*this);
        // Type 0 is the default and is always shown first; chooseType fills the list and the
        // drawing for it.
        optGMP->setChecked(true);
        chooseType(0);
        setStatusPanelText(QStringLiteral("Select Package"));

        // The job and package this window is for, kept for its saves, toolbar and the main menu.
        context_ = TaskContext::read();
        // The package keeps the task's mode, which loadPackage checks for New when the stored row
        // is not found.
        package_.mode = context_.mode;
        if (context_.jobId) {
            setCaption(QStringLiteral("Select Glycol Make-up Package for Job: ") + *context_.jobId);
            lblJobID->setText(*context_.jobId);
            package_.jobId = *context_.jobId;
        }
        // A package is loaded only when the context names a tank with a non-empty id; otherwise
        // the window starts blank for a new package.
        if (context_.tankId && !context_.tankId->isEmpty()) loadPackage();
    });
    changed_ = false;
}

// Expects context_.tankId to hold a value, which onLoad checks before calling.
void frmGMPSelect::loadPackage() {
    const std::optional<selection::StoredPackage> stored = selection::loadPackage(*context_.tankId);
    if (!stored) {
        // A new package starts afresh; a package that is gone is not recreated by a save.
        if (!(package_.mode && *package_.mode == ctx::TaskMode::New)) package_.tankId = *context_.tankId;
        return;
    }
    package_.tankId = *context_.tankId;
    txtModelNo->setText(stored->modelNo);
    txtQty->setText(stored->qty);
    txtSysPressure->setText(stored->sysPressure);
    // The package opens with its own type: that of its model, else the class it was stored with.
    const std::optional<QString> modelClass = selection::catalogClassOfModel(stored->modelNo);
    // The model's catalog class is preferred; the stored tank class is used only when the model is
    // not found in the catalog.
    const int type = selection::packageTypeOfClass(modelClass.value_or(stored->tankClass));
    // Type 0 is already shown by onLoad, so only another type needs its button checked and its
    // list refilled.
    if (type != 0) {
        options_[size_t(type)]->setChecked(true);
        chooseType(type);
    }
    // The stored model is the list's current row when the list shows it.
    const QList<QTreeWidgetItem*> found = lvOptions->findItems(stored->modelNo, Qt::MatchFixedString);
    if (!found.isEmpty()) lvOptions->setCurrentItem(found.first());
}

// Errors here are ignored rather than reported. The drawing keeps its vertical place and moves to
// the list's left edge, and it is hidden when its drawing cannot be loaded.
void frmGMPSelect::chooseType(int type) {
    ignoreErrors([&] {
        const selection::PackageType& t = selection::packageTypes()[size_t(type)];
        FillListView(QString::fromLatin1(t.classCode));
        imgDrawing->move(lvOptions->x(), imgDrawing->y());
        QString path;
        const bool loaded =
            LoadTankDrawing(imgDrawing, kDrawingWidth, kDrawingHeight, QString::fromLatin1(t.drawingKey), path);
        imgDrawing->setVisible(loaded);
    });
}

// Rebuilds the list from scratch on each call: clears the rows, sets the column count, headers,
// widths (converted from twips) and header alignment. It then adds one row per catalog model of
// the class, with each cell aligned like its column.
void frmGMPSelect::FillListView(const QString& classCode) {
    trapErrors(kWindow + QStringLiteral(".FillListView"), [&] {
        setStatusPanelText(QStringLiteral("Select Package"));
        lvOptions->clear();
        const auto& columns = selection::packageListColumns();
        lvOptions->setColumnCount(int(columns.size()));
        QStringList headers;
        for (const selection::ListColumn& c : columns) headers << QString::fromLatin1(c.header);
        lvOptions->setHeaderLabels(headers);
        for (int i = 0; i < int(columns.size()); ++i) {
            lvOptions->setColumnWidth(i, platform::twipsToPixels(columns[size_t(i)].width));
            lvOptions->headerItem()->setTextAlignment(i, columns[size_t(i)].align | Qt::AlignVCenter);
        }
        for (const QSqlRecord& model : selection::packageModelsOfClass(classCode)) {
            auto* item = new QTreeWidgetItem(lvOptions, selection::packageListRow(model));
            for (int i = 0; i < int(columns.size()); ++i)
                item->setTextAlignment(i, columns[size_t(i)].align | Qt::AlignVCenter);
        }
    });
}

// Takes the model number from column 0 of the current row. The quantity becomes "1" only when its
// box does not already hold an accepted value. Focus then moves to the quantity with its text
// selected, ready for typing.
void frmGMPSelect::lvOptions_Click() {
    trapErrors(kWindow + QStringLiteral(".lvOptions"), [&] {
        const QTreeWidgetItem* item = lvOptions->currentItem();
        if (!item) return;
        txtModelNo->setText(item->text(0));
        if (!ValidateValueEntered(txtQty, false)) txtQty->setText(QStringLiteral("1"));
        txtQty->setFocus();
        txtQty->selectAll();
    });
}

// Returns true at once when nothing changed. The BusyCursor lasts for the whole call, and the
// cursor is set back to default before any message box. A refused entry and a failed save both
// return false, leaving changed_ set.
bool frmGMPSelect::SaveRecord() {
    if (!changed_) return true;
    platform::BusyCursor busy;
    std::optional<selection::EntryProblem> refused;
    selection::PackageSave result;
    // ran is false when trapErrors caught an error inside the lambda; nothing more is shown here
    // in that case.
    const bool ran = trapErrors(kWindow + QStringLiteral(".SaveRecord"), [&] {
        const selection::PackageEntries entries{txtModelNo->text(), txtQty->text(), txtSysPressure->text()};
        const selection::EntryCheck check =
            selection::checkPackageEntries(entries, selection::catalogClassOfModel(entries.modelNo));
        // A refused entry leaves the lambda before savePackage, so nothing is stored.
        if (check.problem) {
            refused = check.problem;
            return;
        }
        result = selection::savePackage(package_, check.values);
    });
    if (!ran) return false;
    if (refused) {
        // The refused box is found by its object name. Every box named in the problem except the
        // model box is coloured as bad; when the box is found, it then gets the focus with its
        // text selected.
        auto* box = findChild<QLineEdit*>(refused->box);
        platform::setDefaultCursor();
        if (box != txtModelNo) validation::setBadColours(box);
        Prompter::instance().msgBox(refused->message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
        if (box) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    if (!result.saved) {
        platform::setDefaultCursor();
        Prompter::instance().msgBox(result.failure, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    // From now on this window edits the package it stored.
    package_.tankId = result.tankId;
    context_.tankId = result.tankId;
    // The registry names the new package only now that its row exists.
    if (result.added) ctx::TankID.write(result.tankId);
    changed_ = false;
    setStatusPanelText(QStringLiteral("Record Saved"));
    return true;
}

bool frmGMPSelect::restoreTaskContext() const {
    return context_.restore();
}

// Nothing opens when the context cannot be written back. A window name that Forms::byName does not
// know gives a beep.
void frmGMPSelect::openBeside(const QString& window) {
    // The window beside reads the stored package; the task in progress is put back afterwards.
    KeptTaskContext keep;
    if (!context_.restore()) return;
    if (platform::Form* f = platform::Forms::byName(window))
        ShowBeside(*f);
    else
        Prompter::instance().beep();
}

void frmGMPSelect::ViewSpecs() {
    trapErrors(kWindow + QStringLiteral(".ViewSpecs"), [&] { openBeside(QStringLiteral("frmResultSpecs")); });
}

// Preview and print both save first: a refused or failed save shows nothing, and an unchanged
// package goes straight to the sheet.
void frmGMPSelect::runSubmittal(bool print) {
    trapErrors(kWindow, [&] {
        // The sheet shows the stored package: save first, and nothing to show when that fails.
        if (changed_ && !SaveRecord()) return;
        KeptTaskContext keep;
        if (!context_.restore()) return;
        if (print)
            PrintSubmittal(kWindow);
        else
            PreviewSubmittal(kWindow);
    });
}

void frmGMPSelect::PreviewGmpSubmittal() {
    runSubmittal(false);
}
void frmGMPSelect::PrintGmpSubmittal() {
    runSubmittal(true);
}

// Tag "1" marks this close as a hand-over, so onUnload skips SetStatusBarText. The tag is cleared
// again when Unload is cancelled, keeping the window as it was.
void frmGMPSelect::AddMorePackages() {
    // An application choice kept for another job (No to its question) keeps this window.
    if (auto* f = platform::Forms::byName(QStringLiteral("frmClassSelect"));
        f && AskOpenWindow(*f, package_.jobId, QString()) == OpenWindowAnswer::Refused)
        return;
    setTag(QStringLiteral("1"));
    // Closing asks about unsaved changes first; Cancel keeps the window and its entries.
    if (!Unload()) {
        setTag(QString());
        return;
    }
    // The next tank of the same job starts as a new one.
    if (!context_.restore() || !ctx::TankID.write(QString()) || !ctx::Mode.write(ctx::TaskMode::New)) return;
    if (platform::Form* next = platform::Forms::byName(QStringLiteral("frmClassSelect")))
        ShowForTask(*next);
    else
        Prompter::instance().beep();
}

// Keys come from the action object names set in createToolbar; a key not listed here does nothing.
void frmGMPSelect::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(kWindow + QStringLiteral(".tbToolbar_ButtonClick"), [&] {
        if (key == QLatin1String("bttnSave"))
            SaveRecord();
        else if (key == QLatin1String("bttnPreview"))
            PreviewGmpSubmittal();
        else if (key == QLatin1String("bttnPrint"))
            PrintGmpSubmittal();
        else if (key == QLatin1String("bttnSpecs"))
            ViewSpecs();
        else if (key == QLatin1String("bttnAddMore"))
            AddMorePackages();
        else if (key == QLatin1String("bttnRecalc"))
            Prompter::instance().beep();  // a package has no job conditions
        else if (key == QLatin1String("bttnUnitTagID"))
            openBeside(QStringLiteral("frmUnitTagData"));
        else if (key == QLatin1String("bttnSchedule"))
            openBeside(QStringLiteral("frmSchedule"));
    });
}

// Restores the normal window state and switches the results menus with (true, false); onDeactivate
// switches them with (false, false). Errors from the switch are ignored.
void frmGMPSelect::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
    ignoreErrors([] { selection::switchResultsMenus(true, false); });
}

void frmGMPSelect::onDeactivate() {
    ignoreErrors([] { selection::switchResultsMenus(false, false); });
}

// Clearing changed_ before the base close keeps onUnload from offering to save.
void frmGMPSelect::closeDeleted(platform::Form& self) {
    changed_ = false;  // there is no package left to save them into
    StoredTankWindow::closeDeleted(self);
}

// Yes saves, and the window stays open if that save returns false. No closes without saving.
// Cancel sets cancel and keeps the window.
void frmGMPSelect::onUnload(bool& cancel) {
    ignoreErrors([&] {
        if (changed_) {
            const MsgResult answer = Prompter::instance().msgBox(
                QStringLiteral("Record has not been saved!\n\rWould you like to save the record?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save?"));
            // A refused or failed save keeps the window open, so nothing typed is lost.
            if (answer == MsgResult::Cancel || (answer == MsgResult::Yes && !SaveRecord())) {
                cancel = true;
                return;
            }
        }
        // Tag "1" is set only by AddMorePackages while it closes this window.
        if (Tag() != QLatin1String("1")) SetStatusBarText();
    });
}
