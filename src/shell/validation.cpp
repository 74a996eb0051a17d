#include "shell/validation.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/vbnumbers.h"
#include "shell/errorguard.h"
#include "shell/pipestore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

namespace validation {
namespace {

using platform::MsgIcon;

const QString kErrorTitle = QStringLiteral("Error");

CheckMessage errorMessage(const QString& text) { return CheckMessage{text, MsgIcon::Exclamation, kErrorTitle}; }

// A failed check with a message shown before the colours change; the focus stays put.
CheckOutcome failFirstMessage(const QString& text) {
    CheckOutcome o;
    o.message = errorMessage(text);
    o.defaultCursor = true;
    o.messageFirst = true;
    return o;
}

// Roles that make up a box's background and text: line edits and editable combos
// draw with Base/Text, drop-down lists with Button/ButtonText.
constexpr QPalette::ColorRole kBackgroundRoles[] = {QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::Text, QPalette::ButtonText};
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

QString notNumericMessage() { return QStringLiteral("Please enter a valid numeric value!"); }
QString negativeMessage() { return QStringLiteral("Please enter a positive number!"); }
QString rangeMessage(double min, double max) {
    return QStringLiteral("Please enter a value between ") + platform::shortestNumber(min) + QStringLiteral(" and ") +
           platform::shortestNumber(max) + QStringLiteral(".");
}
QString minBelowMaxMessage() { return QStringLiteral("The maximum value must be greater than the minimum value!"); }
QString noValueMessage() { return QStringLiteral("Please enter a valid value!"); }
QString pipeSizeMessage() { return QStringLiteral("Please select a value from the list."); }

CheckOutcome checkNumeric(const QString& text, bool showMessage) {
    CheckOutcome o;
    if (text.isEmpty()) {
        o.passed = true;
        o.newText = QStringLiteral("0");
        return o;
    }
    const std::optional<double> v = platform::parseNumber(text);
    if (v && *v >= 0) {
        o.passed = true;
        o.colours = BoxColours::Normal;
        return o;
    }
    o.colours = BoxColours::Bad;
    o.takeFocus = true;
    if (showMessage) {
        o.defaultCursor = true;
        o.message = errorMessage(v ? negativeMessage() : notNumericMessage());
    } else {
        o.newText = QStringLiteral("0");
    }
    return o;
}

CheckOutcome checkMinMax(const QString& text, double min, double max) {
    const std::optional<double> v = platform::parseNumber(text);
    if (!v) {
        CheckOutcome o = failFirstMessage(notNumericMessage());
        o.colours = BoxColours::Bad;
        return o;
    }
    if (*v == 0.0) {
        CheckOutcome o;
        o.passed = true;
        return o;
    }
    if (min <= *v && *v <= max) {
        CheckOutcome o;
        o.passed = true;
        o.colours = BoxColours::Normal;
        return o;
    }
    CheckOutcome o = failFirstMessage(rangeMessage(min, max));
    o.colours = BoxColours::Bad;
    return o;
}

CheckOutcome checkValueRange(const QString& minText, const QString& maxText) {
    const std::optional<double> lo = platform::parseNumber(minText);
    const std::optional<double> hi = platform::parseNumber(maxText);
    if (!lo || !hi) {
        // Only the box that holds no number is marked.
        CheckOutcome o = failFirstMessage(notNumericMessage());
        o.colours = lo ? BoxColours::Keep : BoxColours::Bad;
        o.maxColours = hi ? BoxColours::Keep : BoxColours::Bad;
        return o;
    }
    if (*lo < *hi) {
        CheckOutcome o;
        o.passed = true;
        o.colours = o.maxColours = BoxColours::Normal;
        return o;
    }
    CheckOutcome o = failFirstMessage(minBelowMaxMessage());
    o.colours = o.maxColours = BoxColours::Bad;
    return o;
}

CheckOutcome checkValueEntered(const QString& text, bool showMessage) {
    CheckOutcome o;
    if (!text.isEmpty()) {
        o.passed = true;
        o.colours = BoxColours::Normal;
        return o;
    }
    o.defaultCursor = true;
    if (showMessage) {
        o.colours = BoxColours::Bad;
        o.takeFocus = true;
        o.message = errorMessage(noValueMessage());
    }
    return o;
}

CheckOutcome checkItemSelected(const QString& text, bool showMessage) {
    CheckOutcome o;
    if (!text.isEmpty()) {
        o.passed = true;
        o.colours = BoxColours::Normal;
        return o;
    }
    o.colours = BoxColours::Bad;
    o.takeFocus = true;
    if (showMessage) {
        o.defaultCursor = true;
        o.message = errorMessage(noValueMessage());
    }
    return o;
}

CheckOutcome checkPipeSize(const QString& size, const QString& unit) {
    CheckOutcome o;
    if (size.isEmpty()) {
        o.passed = true;
        return o;
    }
    if (pipeSizeOnFile(size, unit)) {
        o.passed = true;
        return o;
    }
    o.defaultCursor = true;
    o.message = CheckMessage{pipeSizeMessage(), MsgIcon::Critical, QStringLiteral("Invalid")};
    return o;
}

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

void applyOutcome(const CheckOutcome& outcome, QWidget* box, QWidget* maxBox) {
    auto colour = [](QWidget* w, BoxColours c) {
        if (c == BoxColours::Bad) setBadColours(w);
        else if (c == BoxColours::Normal) setNormalColours(w);
    };
    auto colours = [&] {
        colour(box, outcome.colours);
        if (maxBox) colour(maxBox, outcome.maxColours);
    };
    if (outcome.newText) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(*outcome.newText);
    }
    if (outcome.defaultCursor) platform::setDefaultCursor();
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
    if (!box) throw platform::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return box;
}

template <class F>
bool runCheck(const QString& name, F&& check) {
    bool passed = false;
    if (!trapErrors(name, [&] { passed = check(); })) return false;
    return passed;
}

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

bool ValidateItemSelected(QListWidget* list, bool showMessage) {
    return runCheck(QStringLiteral("ValidateItemSelected"), [&] {
        const auto o = validation::checkItemSelected(selectedText(required(list)), showMessage);
        validation::applyOutcome(o, list);
        return o.passed;
    });
}

bool ValidatePipeSize(const QString& size, const QString& unit) {
    return runCheck(QStringLiteral("ValidatePipeSize"), [&] {
        const auto o = validation::checkPipeSize(size, unit);
        validation::applyOutcome(o, nullptr);
        return o.passed;
    });
}
