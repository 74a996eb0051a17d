/*
 * Builds the typical specifications window from the catalog's option list. Each group gets a bold
 * label, a rule and a column of radio options at a fixed place, followed by one shared text box
 * and the Copy button. Clicking an option reads the spec row of its submittal code and shows its
 * blanked text through the SpecCopy helper, which also copies the text and runs the closing step.
 * Load only places the window and resets the copied flag.
 */
#include "selection/ui/frmspecs.h"

#include "platform/ui/controltable.h"
#include "selection/specsrules.h"
#include "selection/specstore.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/windowservices.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <deque>

namespace {
const platform::FormRegistrar<frmSpecs> registered("frmSpecs");
using K = platform::ControlKind;
namespace S = platform::style;

// Builder for the Custom row, making the sunken horizontal line drawn under each group label.
QWidget* makeRule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Where each group stands: its column's left edge and its label's top.
struct GroupPlace {
    double left, top;
};
GroupPlace groupPlace(const QString& group) {
    const QStringList& g = selection::typicalSpecGroups();
    if (group == g[0]) return {120, 480};    // Expansion Tanks
    if (group == g[1]) return {2520, 480};   // Thermal Expansion Tanks
    if (group == g[2]) return {2520, 1500};  // Glycol Make-up Packages
    if (group == g[3]) return {4920, 480};   // Hydro-pneumatic Tanks
    return {4920, 2220};                     // ZQT Tanks
}
// The last column runs to the text box's right edge: its options are the longest.
double columnWidth(const QString& group) {
    const QStringList& g = selection::typicalSpecGroups();
    return group == g[3] || group == g[4] ? 2895 : 2400;
}
// Vertical distance between options in one column: the first option sits at label top + 330, so
// Expansion Tanks options fall at 810, 1080, 1350 and so on.
constexpr double kOptionStep = 270;
}  // namespace

frmSpecs::frmSpecs() : Form(QStringLiteral("frmSpecs")) {}

void frmSpecs::createControls() {
    std::deque<QByteArray> names;  // the rows' names, kept while the table is built
    // clang-format off
    std::vector<platform::Control> table = {
        {K::Form, "frmSpecs", {}, "Typical Specifications", {}, {}, -1, {.help = 304}},
        {K::Label, "lblHeading", {}, "Select Style of Tank", {}, {120, 60, 4000, 330}, -1, {.font = {12, true}}},
    };
    // Each group: its bold label, a rule under it, its options top to bottom.
    QString group;
    double y = 0;
    int tab = 0;
    // Options of one group must come one after another: a group met again after another one would
    // get a second label and rule at the same place, and its options would restart at the top.
    for (const selection::TypicalSpecOption& o : selection::typicalSpecOptions()) {
        if (o.group != group) {
            group = o.group;
            const GroupPlace at = groupPlace(group);
            // A deque keeps references to earlier elements valid as it grows, so each constData
            // pointer handed to the table stays valid until buildControls has run.
            const QByteArray& label = names.emplace_back(("lbl" + group).toLatin1().replace(' ', "").replace('-', ""));
            table.push_back({K::Label, label.constData(), {}, group, {}, {at.left, at.top, columnWidth(group), 255},
                             -1, {.font = {0, true}}});
            table.push_back({K::Custom, "", {}, {}, {}, {at.left, at.top + 255, columnWidth(group) - 120, 30}, -1,
                             {.make = makeRule}});
            y = at.top + 330;
        }
        const QByteArray& name = names.emplace_back(o.name.toLatin1());
        // Options are indented 120 twips inside their column and narrowed by the same amount. For
        // example, Expansion Tanks options sit at left 240 with width 2280.
        table.push_back({K::Option, name.constData(), {}, o.caption, {},
                         {groupPlace(group).left + 120, y, columnWidth(group) - 120, 255}, tab++, {.help = 304}});
        y += kOptionStep;
    }
    table.push_back({K::MultiLineBox, "txtSpecBox", &txtSpecBox, {}, {}, {120, 2880, 7695, 2775}, tab++,
                     {.font = {9.75}, .style = S::VScrollBar, .help = 304}});
    table.push_back({K::PictureButton, "cmdCopy", &cmdCopy, "&Copy", {}, {3360, 5760, 1215, 735}, tab++,
                     {.help = 304, .icon = QIcon(QStringLiteral(":/selection/icons/copy.svg")), .iconSize = 24}});
    // clang-format on
    const platform::Controls built = platform::buildControls(*this, table);

    cmdCopy->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(cmdCopy, &QToolButton::clicked, this, [this] { cmdCopy_Click(); });
    for (const selection::TypicalSpecOption& o : selection::typicalSpecOptions()) {
        // The submittal code is captured by value, so each button shows its own option's text
        // whatever the loop variable becomes.
        const QString code = o.submittal;
        connect(built.get<QRadioButton>(o.name), &QRadioButton::clicked, this, [this, code] { FillSpecsBox(code); });
    }
}

void frmSpecs::onLoad() {
    ignoreErrors([&] {
        setWindowStateVb(Qt::WindowNoState);
        setTwipsSize(8130, 7125);
        CenterInMainWindow(*this);
    });
    ignoreErrors([&] { setStatusPanelText(QStringLiteral("Copy & paste specifications to another application")); });
    setTag(QStringLiteral("0"));
    // The copied flag starts false for each opening of the window.
    copy_.resetCopied();
}

void frmSpecs::onActivate() {
    setWindowStateVb(Qt::WindowNoState);
}

void frmSpecs::FillSpecsBox(const QString& submittal) {
    trapErrors(QStringLiteral("frmSpecs.FillSpecsBox"), [&] {
        // What the user copied elsewhere stays on the clipboard.
        copy_.clear(txtSpecBox);
        // A code with no stored row is shown as the blanked text of a default SpecRow instead of
        // failing.
        const std::optional<SpecRow> row = selection::readSpecRow(submittal);
        copy_.show(txtSpecBox, selection::blankedSpecificationText(row.value_or(SpecRow())));
    });
}

void frmSpecs::cmdCopy_Click() {
    ignoreErrors([&] { copy_.copy(txtSpecBox); });
}

// The cancel flag is never set, so closing always goes on. Each step is guarded on its own, so a
// failing close question still lets the status bar be reset.
void frmSpecs::onUnload(bool&) {
    ignoreErrors([&] { copy_.askOnClose(); });
    ignoreErrors([] { SetStatusBarText(); });
}
