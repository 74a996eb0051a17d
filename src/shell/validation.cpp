/*
 * Works out the shared entry checks as CheckOutcome values from a box's text alone. Each check
 * starts from the default outcome (failed, colours kept, no new text, no message) and sets only
 * what its case needs. Error messages share the "Error" title and the exclamation icon. The
 * pipe-size check is the exception: it uses the critical icon and its own title. Numbers are read
 * through platform::parseNumber, and the range checks show their message before the colours
 * change.
 */
#include "shell/validation.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/pipestore.h"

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

}  // namespace

QString notNumericMessage() { return QStringLiteral("Please enter a valid numeric value!"); }
QString negativeMessage() { return QStringLiteral("Please enter a positive number!"); }
// Each bound is written as platform::shortestNumber formats it.
QString rangeMessage(double min, double max) {
    return QStringLiteral("Please enter a value between ") + platform::shortestNumber(min) + QStringLiteral(" and ") +
           platform::shortestNumber(max) + QStringLiteral(".");
}
QString minBelowMaxMessage() { return QStringLiteral("The maximum value must be greater than the minimum value!"); }
QString noValueMessage() { return QStringLiteral("Please enter a valid value!"); }
QString pipeSizeMessage() { return QStringLiteral("Please select a value from the list."); }

// An empty box passes and becomes "0" with its colours kept. Example: "-3" parses but fails. With
// a message it turns Bad, takes the focus and says "Please enter a positive number!". Without one
// the text is reset to "0" silently.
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

// Matches the non-number branch of checkNumeric with showMessage true.
CheckOutcome notNumericOutcome() {
    CheckOutcome o;
    o.colours = BoxColours::Bad;
    o.takeFocus = true;
    o.defaultCursor = true;
    o.message = errorMessage(notNumericMessage());
    return o;
}

// Zero passes whatever the bounds and keeps the colours. Both bounds are inclusive. Example: with
// 1 to 10, "0" and "10" pass, while "11" fails with the range message and a Bad box.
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

// The comparison is strict, so equal entries such as "5" and "5" fail and both boxes turn Bad.
CheckOutcome checkValueRange(const QString& minText, const QString& maxText) {
    const std::optional<double> lo = platform::parseNumber(minText);
    const std::optional<double> hi = platform::parseNumber(maxText);
    if (!lo || !hi) {
        // Only the box that holds no number is marked.
        CheckOutcome o = failFirstMessage(notNumericMessage());
        // Example: a number in the minimum box and text in the maximum box leaves the minimum Keep
        // and marks the maximum Bad.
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

// Without a message, an empty box fails silently: colours kept, no focus, only the cursor reset.
// This differs from checkItemSelected.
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

// Unlike checkValueEntered, an empty box is marked Bad and takes the focus even when no message is
// shown.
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

// An empty size passes without a lookup. An unknown size fails with a message, but its colours and
// focus are left alone.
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

}  // namespace validation
