/*
 * Shows the outcome of validation checks on widgets. A box is coloured bad (light yellow behind
 * red text) or back to the application's palette, and coloursOf reads back which of the two it
 * shows. applyOutcome then sets text, cursor, focus and message in the order the outcome asks.
 * Each Validate function runs one validation check on a control's text under trapErrors, applies
 * its outcome and returns whether it passed. Any error, a null control included, is reported and
 * returns false.
 */
#include "shell/ui/validationboxes.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "shell/errorguard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

namespace validation {
namespace {

// Roles that make up a box's background and text: line edits and editable combos
// draw with Base/Text, drop-down lists with Button/ButtonText.
constexpr QPalette::ColorRole kBackgroundRoles[] = {QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::ButtonText};
// All three groups are set so the colours stay when the window loses focus or the box is disabled.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

// Does nothing for a null box. It starts from the box's own palette, so roles outside the two
// pairs keep what they had.
void setBadColours(QWidget* box) {
    if (!box) return;
    QPalette p = box->palette();
    const QColor back = platform::vbColor(platform::kVbLightYellow);
    const QColor text = platform::vbColor(platform::kVbRed);
    for (QPalette::ColorGroup g : kGroups) {
        for (QPalette::ColorRole r : kBackgroundRoles) p.setColor(g, r, back);
        for (QPalette::ColorRole r : kTextRoles) p.setColor(g, r, text);
    }
    box->setPalette(p);
}

// Only the same roles and groups are put back, each from the application palette for this widget,
// so other roles set on the box stay.
void setNormalColours(QWidget* box) {
    if (!box) return;
    QPalette p = box->palette();
    const QPalette system = QApplication::palette(box);
    for (QPalette::ColorGroup g : kGroups) {
        for (QPalette::ColorRole r : kBackgroundRoles) p.setColor(g, r, system.color(g, r));
        for (QPalette::ColorRole r : kTextRoles) p.setColor(g, r, system.color(g, r));
    }
    box->setPalette(p);
}

// Only the Active Base and Text colours are compared, and box must not be null. Keep means neither
// the bad nor the normal pair is shown, for example a box given other colours elsewhere.
BoxColours coloursOf(const QWidget* box) {
    const QPalette& p = box->palette();
    const QColor back = p.color(QPalette::Active, QPalette::Base);
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    if (back == platform::vbColor(platform::kVbLightYellow) && text == platform::vbColor(platform::kVbRed))
        return BoxColours::Bad;
    const QPalette system = QApplication::palette(box);
    if (back == system.color(QPalette::Active, QPalette::Base) && text == system.color(QPalette::Active, QPalette::Text))
        return BoxColours::Normal;
    return BoxColours::Keep;
}

// Keep leaves a box's colours alone. A null box is harmless because the colour setters and the
// focus step both check for it.
void applyOutcome(const CheckOutcome& outcome, QWidget* box, QWidget* maxBox) {
    auto colour = [](QWidget* w, BoxColours c) {
        if (c == BoxColours::Bad) setBadColours(w);
        else if (c == BoxColours::Normal) setNormalColours(w);
    };
    auto colours = [&] {
        colour(box, outcome.colours);
        if (maxBox) colour(maxBox, outcome.maxColours);
    };
    // New text is written only into a QLineEdit; a combo or list box is left as it is.
    if (outcome.newText) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(*outcome.newText);
    }
    // The cursor is reset before any message box is shown.
    if (outcome.defaultCursor) platform::setDefaultCursor();
    // Without messageFirst the colours change before the message box; with it they change only
    // after msgBox returns.
    if (!outcome.messageFirst) colours();
    if (outcome.takeFocus && box) box->setFocus();
    if (outcome.message) {
        platform::Prompter::instance().msgBox(outcome.message->text, platform::MsgButtons::OK, outcome.message->icon,
                                              outcome.message->title);
    }
    if (outcome.messageFirst) colours();
}

}  // namespace validation

namespace {

// Runs a check under the error convention: an error is reported and fails the check.
// A missing control is the program's own fault; it fails the check through the error path.
template <class W>
W* required(W* box) {
    // A null control throws error 91, so trapErrors reports it under the check's name.
    if (!box) throw platform::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return box;
}

// passed starts false, so an error thrown inside check leaves the result false.
template <class F>
bool runCheck(const QString& name, F&& check) {
    bool passed = false;
    if (!trapErrors(name, [&] { passed = check(); })) return false;
    return passed;
}

// A current item that is not selected counts as no selection and gives the empty string.
QString selectedText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

}  // namespace

bool ValidateNumeric(QLineEdit* box, bool showMessage) {
    return runCheck(QStringLiteral("ValidateNumeric"), [&] {
        const auto o = validation::checkNumeric(required(box)->text(), showMessage);
        validation::applyOutcome(o, box);
        return o.passed;
    });
}

bool ValidateMinMax(QLineEdit* box, double min, double max) {
    return runCheck(QStringLiteral("ValidateMinMax"), [&] {
        const auto o = validation::checkMinMax(required(box)->text(), min, max);
        validation::applyOutcome(o, box);
        return o.passed;
    });
}

// Both boxes must exist. minBox takes the outcome's colours and maxBox its maxColours.
bool ValidateValueRange(QLineEdit* minBox, QLineEdit* maxBox) {
    return runCheck(QStringLiteral("ValidateValueRange"), [&] {
        const auto o = validation::checkValueRange(required(minBox)->text(), required(maxBox)->text());
        validation::applyOutcome(o, minBox, maxBox);
        return o.passed;
    });
}

bool ValidateValueEntered(QLineEdit* box, bool showMessage) {
    return runCheck(QStringLiteral("ValidateValueEntered"), [&] {
        const auto o = validation::checkValueEntered(required(box)->text(), showMessage);
        validation::applyOutcome(o, box);
        return o.passed;
    });
}

bool ValidateItemSelected(QComboBox* list, bool showMessage) {
    return runCheck(QStringLiteral("ValidateItemSelected"), [&] {
        const auto o = validation::checkItemSelected(required(list)->currentText(), showMessage);
        validation::applyOutcome(o, list);
        return o.passed;
    });
}

// The list's selected item text goes through the same check as a combo's current text.
bool ValidateItemSelected(QListWidget* list, bool showMessage) {
    return runCheck(QStringLiteral("ValidateItemSelected"), [&] {
        const auto o = validation::checkItemSelected(selectedText(required(list)), showMessage);
        validation::applyOutcome(o, list);
        return o.passed;
    });
}

// There is no box, so applyOutcome can only reset the cursor and show the message.
bool ValidatePipeSize(const QString& size, const QString& unit) {
    return runCheck(QStringLiteral("ValidatePipeSize"), [&] {
        const auto o = validation::checkPipeSize(size, unit);
        validation::applyOutcome(o, nullptr);
        return o.passed;
    });
}
