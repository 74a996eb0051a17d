/*
 * Builds the pipe size picker from a control table plus a toolbar, lists the sizes of the schedule
 * picked by the radio buttons and writes the chosen size back into the window named by the
 * picker's Tag. openPipePicker loads the picker, sets that Tag, ties the picker to the caller's
 * window and shows it. The radio buttons, the toolbar's metric toggle, its Cancel and OK actions
 * and a row double-click all lead into FillListView, ViewMetric, ReturnValue or Unload. listed_
 * keeps each row's PipeSize in list order, and each row stores its index into listed_, so
 * ReturnValue reads the size from that list and not from the row's text.
 */
#include "sizing/ui/frmpipeselect.h"

#include "platform/geometry.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/ui/targetwindow.h"
#include "shell/ui/windowservices.h"
#include "sizing/ui/sizingpictures.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace {
// Registers the form under the same name that openPipePicker passes to Forms::byName when it looks
// the picker up.
const platform::FormRegistrar<frmPipeSelect> registered("frmPipeSelect");
using K = platform::ControlKind;
// Prefix of the names given to trapErrors, for example "frmPipeSelect.FillListView".
const QString kWindow = QStringLiteral("frmPipeSelect");
}  // namespace

frmPipeSelect::frmPipeSelect() : Form(QStringLiteral("frmPipeSelect")) {}

void frmPipeSelect::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmPipeSelect", {}, "Select Pipe Type", {}, {}, -1, {.help = 907}},
        {K::Option, "radSch40", &radSch40, "Sch 40", {}, {120, 120, 1095, 255}, 0},
        {K::Option, "radSch80", &radSch80, "Sch 80", {}, {120, 420, 1095, 255}, 1},
        {K::Option, "radTypeCu", &radTypeCu, "Copper", {}, {120, 720, 1095, 255}, 2},
        {K::ListView, "lvPipeSizes", &lvPipeSizes, {}, {}, {120, 1080, 2775, 4335}, 3},
    };
    // clang-format on
    platform::buildControls(*this, table);

    // The toolbar is built in code, outside the control table. Each action's object name is the
    // key that tbToolbar_ButtonClick compares.
    tbToolbar = new QToolBar(body());
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setIconSize(QSize(24, 24));
    tbToolbar->setMovable(false);
    tbToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        const char* key;
        const char* tip;
        QIcon icon;
    };
    const Button buttons[] = {
        {"bttnMetric", "View Metric", sizing::metricPicture()},
        {"bttnCancel", "Cancel", QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton)},
        {"bttnOK", "Return Value to Form", QApplication::style()->standardIcon(QStyle::SP_DialogOkButton)},
    };
    // The actions get no text, only an icon and a tooltip. The object name set here is what
    // actionTriggered hands on as the key.
    for (const Button& b : buttons) {
        QAction* a = tbToolbar->addAction(b.icon, QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
    }
    // Looked up by the object name just set. It is made checkable so that metricView can read
    // whether the metric labels are on.
    bttnMetric = tbToolbar->findChild<QAction*>(QStringLiteral("bttnMetric"));
    bttnMetric->setCheckable(true);
    // Placed under the list: the list starts at 1080 twips and is 4335 tall, so it ends at 5415,
    // and the toolbar starts at 5520.
    platform::placeTwips(tbToolbar, 120, 5520, 2775, 510);

    // These schedule codes are the same ones that onLoad and ViewMetric pass to FillListView.
    const std::pair<QRadioButton*, QString> options[] = {
        {radSch40, QStringLiteral("40")}, {radSch80, QStringLiteral("80")}, {radTypeCu, QStringLiteral("Cu")}};
    for (const auto& [option, schedule] : options)
        connect(option, &QRadioButton::clicked, this, [this, schedule] { FillListView(schedule); });
    connect(lvPipeSizes, &QTreeWidget::itemDoubleClicked, this, [this] { ReturnValue(); });
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
}

// Every load starts on schedule 40 with an empty listed_. A failure to size or centre the window
// is ignored, so it does not stop the list from being filled.
void frmPipeSelect::onLoad() {
    listed_.clear();
    ignoreErrors([&] {
        setTwipsSize(3135, 6675);
        CenterInMainWindow(*this);
    });
    radSch40->setChecked(true);
    FillListView(QStringLiteral("40"));
}

void frmPipeSelect::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

// The QPointer is null once the controls are gone. The list then shows imperial labels.
bool frmPipeSelect::metricView() const {
    return bttnMetric && bttnMetric->isChecked();
}

// Rebuilds the whole list. Each row's UserRole holds its position in listed_: the third size gets
// 2 and is read back as listed_[2].
void frmPipeSelect::FillListView(const QString& schedule) {
    trapErrors(kWindow + QStringLiteral(".FillListView"), [&] {
        lvPipeSizes->clear();
        listed_.clear();
        lvPipeSizes->setColumnCount(1);
        lvPipeSizes->setHeaderLabels({QStringLiteral("Size")});
        lvPipeSizes->header()->resizeSection(0, platform::twipsToPixels(2000));
        const bool metric = metricView();
        for (const sizing::PipeSize& size : sizing::pipesOfSchedule(schedule)) {
            auto* item = new QTreeWidgetItem(lvPipeSizes, {sizing::shownLabel(size, metric)});
            item->setData(0, Qt::UserRole, int(listed_.size()));
            listed_.append(size);
        }
    });
}

// The toolbar toggles a checkable action before it emits actionTriggered, so metricView already
// reads the new state here. When no schedule option is checked, the list is left as it is.
void frmPipeSelect::ViewMetric() {
    trapErrors(kWindow + QStringLiteral(".ViewMetric"), [&] {
        if (radSch40->isChecked())
            FillListView(QStringLiteral("40"));
        else if (radSch80->isChecked())
            FillListView(QStringLiteral("80"));
        else if (radTypeCu->isChecked())
            FillListView(QStringLiteral("Cu"));
    });
}

void frmPipeSelect::ReturnValue() {
    trapErrors(kWindow + QStringLiteral(".ReturnValue"), [&] {
        const QTreeWidgetItem* item = lvPipeSizes->currentItem();
        if (!item || !item->isSelected()) return;  // nothing chosen: the picker stays as it is
        const int i = item->data(0, Qt::UserRole).toInt();
        // Ignores an index that does not match the current listed_, so a stale row cannot index
        // past the list.
        if (i < 0 || i >= listed_.size()) return;
        // Both labels come from the row listed, so the caller gets the pipe that was chosen.
        if (const auto caller = sizing::pipeCaller(Tag())) {
            // The text written is the label in the unit the caller takes, which can differ from
            // the label the row shows.
            const QString label = sizing::labelForCaller(listed_[i], *caller);
            // Only the opening of the caller the picker was opened for.
            platform::Form* window = followedWindow(*this);
            // The size is written only when the window the picker follows still has the caller's
            // name. Boxes named by the caller that the window lacks are skipped.
            if (window && window->objectName() == caller->window) {
                for (const QString& name : caller->boxes)
                    if (auto* box = window->findChild<QLineEdit*>(name)) box->setText(label);
                setOpener(window);  // the window that got the size comes to the front
            }
        }
        // The picker closes even when the Tag names no known caller or the caller's window is
        // gone.
        Unload();
    });
}

// Keys that match no action are ignored.
void frmPipeSelect::tbToolbar_ButtonClick(const QString& key) {
    trapErrors(kWindow + QStringLiteral(".tbToolbar_ButtonClick"), [&] {
        if (key == QLatin1String("bttnOK"))
            ReturnValue();
        else if (key == QLatin1String("bttnCancel"))
            Unload();
        else if (key == QLatin1String("bttnMetric"))
            ViewMetric();
    });
}

namespace sizing {

// The Tag is set after Load and before Show. ReturnValue reads it back through pipeCaller(Tag())
// to find where the size goes.
void openPipePicker(const QString& caller) {
    platform::Form* picker = platform::Forms::byName(QStringLiteral("frmPipeSelect"));
    if (!picker) {
        platform::Prompter::instance().beep();
        return;
    }
    picker->Load();
    picker->setTag(caller);
    followWindow(*picker, caller);
    picker->Show();
}

}  // namespace sizing
