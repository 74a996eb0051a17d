#pragma once
// Control tables: a window describes its controls in one table, row by row as its design
// lists them (name, kind, caption, tool tip, rectangle in twips, tab index, and the few
// looks a control has besides), and buildControls makes them on the window's body. The
// window's code then keeps only its behaviour and the layouts that move controls at run
// time. Rows are built in table order, so a frame comes before the controls inside it and
// a later row lies over an earlier one; the tab order follows the tab indexes.
#include "platform/geometry.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

class QWidget;

namespace platform {

class Form;

enum class ControlKind {
    Form,           // the window itself: caption, help context and font of its body
    Label,          // QLabel
    TextBox,        // QLineEdit
    MultiLineBox,   // QPlainTextEdit; Tab moves on, scroll bars only when asked for
    Button,         // QPushButton
    PictureButton,  // QToolButton showing a picture (or a short text)
    ComboBox,       // QComboBox, a drop-down list unless Editable
    ListBox,        // QListWidget
    ListView,       // QTreeWidget in report view: whole rows, one selected, no tree
    Frame,          // QGroupBox
    Option,         // QRadioButton
    CheckBox,       // QCheckBox
    Image,          // QLabel whose picture stretches to the control
    Timer,          // QTimer (not a widget; no rectangle)
    Custom,         // a widget made by ControlLook::make
};

// Looks and ways of a control besides its text and place (ControlLook::style).
namespace style {
enum : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    NoFocus = 1u << 2,        // never takes the focus (pictures, locked boxes)
    ReadOnly = 1u << 3,       // a locked box
    WordWrap = 1u << 4,       // a label that wraps
    AutoSize = 1u << 5,       // a label sized to its text at the rectangle's left and top
    VScrollBar = 1u << 6,     // a multi-line box with its vertical scroll bar always shown
    Editable = 1u << 7,       // a combo box that takes typed text
    DefaultButton = 1u << 8,  // the button Enter clicks in a dialog
    NoValidation = 1u << 9,   // leaving a box for this control runs no leave check
    BoxBorder = 1u << 10,     // a label or picture with a single-line border
    Flat = 1u << 11,          // a picture button without a raised edge until pointed at
};
}  // namespace style

// A font: a point size of Arial, or (0) the window's font; bold and italic on top.
struct ControlFont {
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool isDefault() const { return points <= 0 && !bold && !italic; }
};

struct ControlLook {
    ControlFont font = {};
    Qt::Alignment align = {};
    const char* frame = nullptr;            // the Frame row the control sits in
    int maxLength = 0;                      // text boxes; 0: no limit
    unsigned style = 0;                     // style:: flags
    int help = 0;                           // help context id (property "helpContextId")
    std::optional<quint32> foreColor = {};  // a VB colour &HBBGGRR
    QIcon icon = {};
    int iconSize = 0;                             // pixels, square
    QWidget* (*make)(QWidget* parent) = nullptr;  // Custom rows
};

// Where a built control goes: the address of the window's member pointer (QLabel** ...),
// or nothing. A control of another class than the member's is a fault of the table.
class ControlSlot {
public:
    ControlSlot() = default;
    ControlSlot(std::nullptr_t) {}
    template <class T>
    ControlSlot(T** member)
        : assign_([member](QObject* o) {
              *member = qobject_cast<T*>(o);
              return *member != nullptr;
          }) {}
    bool assign(QObject* o) const { return !assign_ || assign_(o); }

private:
    std::function<bool(QObject*)> assign_;
};

// One row of a window's control table.
struct Control {
    ControlKind kind;
    const char* name;  // the object name; "" for a label nobody refers to
    ControlSlot into = {};
    QString caption = {};
    QString toolTip = {};
    TwipsRect rect = {};
    int tabIndex = -1;  // -1: not in the tab order the table sets
    ControlLook look = {};
};

// The controls a table built, by name.
class Controls {
public:
    QObject* object(const QString& name) const { return byName_.value(name); }
    template <class T>
    T* get(const QString& name) const {
        T* t = qobject_cast<T*>(object(name));
        if (!t) throw std::logic_error("control table: no control " + name.toStdString() + " of that kind");
        return t;
    }
    void add(const QString& name, QObject* o) { byName_.insert(name, o); }

private:
    QHash<QString, QObject*> byName_;
};

// Builds the table's controls on the form's body (or in their frames) and sets the tab
// order. A row naming an unknown or later frame, or a member of another class, throws
// std::logic_error: the table is wrong, not the user's input.
Controls buildControls(Form& form, std::span<const Control> table);

// Arial at a point size (the fonts the windows were designed with).
QFont arialFont(double points, bool bold = false, bool italic = false);

// Sizes a window so that its client area (inside title bar and borders) is w x h twips.
void setClientTwipsSize(Form& form, double width, double height);

// Makes a hidden control of a window visible by name (nothing when there is none).
void showControl(QWidget* window, const QString& name);

}  // namespace platform
