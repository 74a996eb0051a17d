#pragma once
// One user step of a walk as data: what kind of step, the window and control it acts on,
// the value it types or picks, and the seed from which the questions it raises are
// answered. A walk is a list of them, written one readable line a step, so a sequence
// that broke a rule can be replayed, cut down and read.
#include <QString>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace walker {

enum class StepKind {
    Menu,        // a command of the main window's menus, by name (mnuNewJob)
    Toolbar,     // a button of the main window's toolbar, by key (NewJob)
    Shortcut,    // a Ctrl+letter of the menus pressed where the keyboard is (window: the active one)
    Click,       // a button, option, check box or picture button of a window
    Press,       // a button of a window's own toolbar (bttnPreview)
    Type,        // a box clicked, its text replaced by the value and left with Tab
    Choose,      // an entry of a drop-down list
    Pick,        // a row of a list clicked (value "index:text")
    DoublePick,  // a row of a list double-clicked
    Tick,        // a row of a list with check boxes picked and ticked with the space bar
    Close,       // the window's close box
    Escape,      // Escape where the keyboard is (window: the active one)
    Enter,       // Enter where the keyboard is
    Activate,    // a click on the window's frame: it comes to the front
    WindowMenu,  // the window chosen in the Windows menu
    CtrlTab,     // Ctrl+Tab where the keyboard is
    Help,        // F1 where the keyboard is
    CloseHelp,   // the help window closed (a click on its close box brings it to the front first)
    MenuKeys,    // the menus from the keyboard, as the window system delivers the keys: "Alt" (the
                 // menu bar taken) or "Alt+M" and Down arrows (a menu opened), then F1 there
    Outside,     // another copy of the program on the same user file stores a value (window: the
                 // table, control: the field, value: what it stores)
};

struct Step {
    StepKind kind = StepKind::Menu;
    QString window;       // the window's class name; "" for the main window's own steps
    QString control;      // control, toolbar key or menu item name; "" when none
    QString value;        // text typed, entry or row chosen; "" when none
    quint64 answers = 0;  // seeds the answers to the questions the step raises
};

// "type frmJobConditions.txtSOTMin \"52.37\" @1234"
QString stepText(const Step& step);
std::optional<Step> parseStep(const QString& line);

// A random source that gives the same numbers on every platform and library version:
// the 64-bit Mersenne twister with uniform picks of its own (the standard distributions
// may differ between library versions).
class Draw {
public:
    explicit Draw(quint64 seed) : engine_(seed) {}
    quint64 next() { return engine_(); }
    // Uniform in [0, n); n > 0.
    quint64 below(quint64 n);
    // Index by weight; the weights are positive.
    size_t weighted(const std::vector<double>& weights);
    // True with probability p.
    bool chance(double p) { return double(below(1u << 30)) < p * double(1u << 30); }

private:
    std::mt19937_64 engine_;
};

}  // namespace walker
