/*
 * buildControls goes through a window's control table in order. A Form row sets the caption, the
 * help id and the body font, and a Timer row makes a QTimer. Every other row gets its widget from
 * makeWidget, which applyLook then styles and places. Named controls go into the returned
 * Controls, which later rows use to find their frame, and each row's ControlSlot receives the
 * object made for it. Controls with a tab index are chained into the tab order at the end, and a
 * table that cannot be built throws std::logic_error through tableFault.
 */
#include "platform/ui/controltable.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

// [[noreturn]] lets makeWidget end on this call without returning a value; a row without a name
// gives an empty name in the message.
[[noreturn]] void tableFault(const Control& row, const char* what) {
    throw std::logic_error(std::string("control table: ") + (row.name ? row.name : "") + ": " + what);
}

// A size above 0 picks Arial at that size, otherwise the window's font is used; bold and italic
// are only ever added. For example, {0, true, false} gives the body's font in bold.
QFont resolvedFont(const ControlFont& f, const QFont& windowFont) {
    QFont font = f.points > 0 ? arialFont(f.points) : windowFont;
    if (f.bold) font.setBold(true);
    if (f.italic) font.setItalic(true);
    return font;
}

QWidget* makeWidget(const Control& row, QWidget* parent) {
    // Each kind reads only the style bits that concern it; the shared flags are applied later by
    // applyLook.
    const unsigned st = row.look.style;
    switch (row.kind) {
        case ControlKind::Label: {
            // A label may show what the user typed (a job ID, a name): shown as typed, never
            // read as markup.
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setText(row.caption);
            l->setWordWrap(st & style::WordWrap);
            return l;
        }
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            l->setScaledContents(true);
            return l;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(row.caption, parent);
            box->setReadOnly(st & style::ReadOnly);
            return box;
        }
        case ControlKind::MultiLineBox: {
            auto* box = new QPlainTextEdit(row.caption, parent);
            box->setReadOnly(st & style::ReadOnly);
            box->setTabChangesFocus(true);
            box->setVerticalScrollBarPolicy((st & style::VScrollBar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return box;
        }
        case ControlKind::Button: {
            auto* b = new QPushButton(row.caption, parent);
            b->setDefault(st & style::DefaultButton);
            return b;
        }
        case ControlKind::PictureButton: {
            auto* b = new QToolButton(parent);
            b->setText(row.caption);
            b->setAutoRaise(st & style::Flat);
            // StrongFocus lets the button take the focus by a click as well as by Tab.
            b->setFocusPolicy(Qt::StrongFocus);
            return b;
        }
        case ControlKind::ComboBox: {
            auto* c = new QComboBox(parent);
            c->setEditable(st & style::Editable);
            return c;
        }
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::ListView: {
            auto* lv = new QTreeWidget(parent);
            // With no root decoration and single, whole-row selection, the tree reads as a report
            // list.
            lv->setRootIsDecorated(false);
            lv->setSelectionMode(QAbstractItemView::SingleSelection);
            lv->setSelectionBehavior(QAbstractItemView::SelectRows);
            lv->setAllColumnsShowFocus(true);
            lv->setUniformRowHeights(true);
            lv->header()->setStretchLastSection(false);
            lv->header()->setSectionsMovable(false);
            return lv;
        }
        case ControlKind::Frame:
            return new QGroupBox(row.caption, parent);
        case ControlKind::Option:
            return new QRadioButton(row.caption, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(row.caption, parent);
        case ControlKind::Custom:
            if (!row.look.make) tableFault(row, "a custom control needs make");
            return row.look.make(parent);
        // These rows have no widget; buildControls handles them itself before it calls makeWidget.
        case ControlKind::Form:
        case ControlKind::Timer:
            break;
    }
    tableFault(row, "not a widget");
}

// A control with no font of its own that sits in a frame gets the body's font set on it, while one
// placed directly on the body already inherits that font.
void applyLook(const Control& row, QWidget* w, QWidget* body) {
    const ControlLook& look = row.look;
    const unsigned st = look.style;
    // Each control has its own font, as designed: a bold frame's font does not reach the
    // controls inside it.
    if (!look.font.isDefault())
        w->setFont(resolvedFont(look.font, body->font()));
    else if (w->parentWidget() != body)
        w->setFont(body->font());
    if (!row.toolTip.isEmpty()) w->setToolTip(row.toolTip);
    if (look.help) w->setProperty("helpContextId", look.help);
    // Only labels and line edits take an alignment; other kinds ignore it.
    if (look.align) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setAlignment(look.align);
        else if (auto* box = qobject_cast<QLineEdit*>(w))
            box->setAlignment(look.align);
    }
    if (look.foreColor) {
        QPalette pal = w->palette();
        // Both roles are set because labels and buttons draw with WindowText and boxes draw with
        // Text.
        pal.setColor(QPalette::WindowText, vbColor(*look.foreColor));
        pal.setColor(QPalette::Text, vbColor(*look.foreColor));
        w->setPalette(pal);
    }
    if (!look.icon.isNull()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setIcon(look.icon);
            // An iconSize of 0 keeps the button's default icon size.
            if (look.iconSize > 0) b->setIconSize(QSize(look.iconSize, look.iconSize));
        }
    }
    if (look.maxLength > 0) setMaxLength(w, look.maxLength);
    // Only widgets derived from QFrame, labels among them, take the border.
    if (st & style::BoxBorder)
        if (auto* f = qobject_cast<QFrame*>(w)) f->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (st & style::NoFocus) w->setFocusPolicy(Qt::NoFocus);
    if (st & style::Disabled) w->setEnabled(false);
    if (st & style::NoValidation) Form::setCausesValidation(w, false);
    // An auto-sized control keeps the size that adjustSize gave it; only the rectangle's left and
    // top are used.
    if (st & style::AutoSize) {
        w->adjustSize();
        w->move(twipsToPixels(row.rect.left), twipsToPixels(row.rect.top));
    } else {
        placeTwips(w, row.rect.left, row.rect.top, row.rect.width, row.rect.height);
    }
    // Hidden comes after placing, so a control that showControl reveals later already has its
    // place.
    if (st & style::Hidden) w->hide();
}

}  // namespace

// Sets a point size, where dialogFont sets a pixel size.
QFont arialFont(double points, bool bold, bool italic) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

Controls buildControls(Form& form, std::span<const Control> table) {
    QWidget* body = form.body();
    // Without a loaded body there is no widget to put the controls on.
    if (!body) throw std::logic_error("control table: the window is not loaded");
    Controls built;
    std::vector<std::pair<int, QWidget*>> tabbed;
    for (const Control& row : table) {
        const QString name = QString::fromUtf8(row.name ? row.name : "");
        if (row.kind == ControlKind::Form) {
            if (!row.caption.isEmpty()) form.setCaption(row.caption);
            if (row.look.help) form.setHelpContextId(row.look.help);
            body->setFont(resolvedFont(row.look.font, dialogFont()));
            continue;
        }
        // A name is checked only against the controls built so far, which is enough to catch a
        // second row with the same name.
        if (!name.isEmpty() && built.object(name)) tableFault(row, "named twice");
        QObject* made = nullptr;
        if (row.kind == ControlKind::Timer) {
            // A timer has the body as its parent, and no rectangle, look or tab index.
            made = new QTimer(body);
        } else {
            QWidget* parent = body;
            if (row.look.frame) {
                // The frame is looked up among the rows already built, so it must come earlier in
                // the table and be a QGroupBox, that is a Frame row.
                parent = qobject_cast<QGroupBox*>(built.object(QString::fromUtf8(row.look.frame)));
                if (!parent) tableFault(row, "its frame is not an earlier Frame row");
            }
            QWidget* w = makeWidget(row, parent);
            made = w;
            if (!name.isEmpty()) w->setObjectName(name);
            applyLook(row, w, body);
            if (row.tabIndex >= 0) {
                tabbed.emplace_back(row.tabIndex, w);
                // A window opens on the first of these (Form::firstControl).
                w->setProperty("tabIndex", row.tabIndex);
            }
        }
        if (!name.isEmpty()) {
            made->setObjectName(name);
            built.add(name, made);
        }
        // A row with no slot always passes; otherwise the object made must cast to the member's
        // class.
        if (!row.into.assign(made)) tableFault(row, "its member is of another class");
    }
    // stable_sort keeps table order among equal tab indexes, and rows with -1 never entered
    // tabbed. For example, indexes 2, 0 and 1 are chained as 0, then 1, then 2.
    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i + 1 < tabbed.size(); ++i) QWidget::setTabOrder(tabbed[i].second, tabbed[i + 1].second);
    return built;
}

void setClientTwipsSize(Form& form, double width, double height) {
    const int w = twipsToPixels(width), h = twipsToPixels(height);
    if (QMdiSubWindow* sw = form.subWindow()) {
        // The sub-window's margins hold its title bar and border. A client area of 300 by 200
        // pixels, with margins of 4, 24, 4 and 4 (left, top, right, bottom), sizes the sub-window
        // to 308 by 228.
        const QMargins m = sw->contentsMargins();
        sw->resize(w + m.left() + m.right(), h + m.top() + m.bottom());
    } else {
        form.resize(w, h);
    }
}

void showControl(QWidget* window, const QString& name) {
    if (!window) return;
    // findChild searches the whole tree below the window and takes the first widget with that
    // name.
    if (auto* w = window->findChild<QWidget*>(name)) w->setVisible(true);
}

}  // namespace platform
