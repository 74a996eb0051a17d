#pragma once
// The shared entry checks. Each check has a plain core that decides from the box's
// text what happens (result, message, new text, colours, focus); a wrapper in
// shell/ui/validationboxes.h applies that decision to the box. Windows call the
// wrappers when a box is left or before they move on; tests can call the cores
// without a window.
#include "platform/prompter.h"

#include <QString>
#include <optional>

namespace validation {

// What a check does to a box's colours.
enum class BoxColours {
    Keep,    // left as they are
    Bad,     // light yellow background, red text
    Normal,  // the system window background and text
};

struct CheckMessage {
    QString text;
    platform::MsgIcon icon = platform::MsgIcon::Exclamation;
    QString title;
    bool operator==(const CheckMessage&) const = default;
};

struct CheckOutcome {
    bool passed = false;
    std::optional<QString> newText;            // the text the box gets, when it changes
    BoxColours colours = BoxColours::Keep;     // the box (the minimum box of a range)
    BoxColours maxColours = BoxColours::Keep;  // the maximum box of ValidateValueRange
    bool takeFocus = false;                    // the focus goes to the box
    bool defaultCursor = false;                // the mouse cursor goes back to the default
    std::optional<CheckMessage> message;       // an OK message box
    bool messageFirst = false;                 // the message comes before the colours
};

// The fixed messages of the checks.
QString notNumericMessage();   // "Please enter a valid numeric value!"
QString negativeMessage();     // "Please enter a positive number!"
QString rangeMessage(double min, double max);
QString minBelowMaxMessage();  // "The maximum value must be greater than the minimum value!"
QString noValueMessage();      // "Please enter a valid value!"
QString pipeSizeMessage();     // "Please select a value from the list."

CheckOutcome checkNumeric(const QString& text, bool showMessage);
// What checkNumeric does with a text that is no number, message shown: for checks that
// refuse more than it does.
CheckOutcome notNumericOutcome();
CheckOutcome checkMinMax(const QString& text, double min, double max);
CheckOutcome checkValueRange(const QString& minText, const QString& maxText);
CheckOutcome checkValueEntered(const QString& text, bool showMessage);
CheckOutcome checkItemSelected(const QString& text, bool showMessage);
// Looks the size up in tblPipeMaster (PipeIndex, or MetricIndex when unit is "Metric").
// Throws platform::Error when the catalog cannot be read.
CheckOutcome checkPipeSize(const QString& size, const QString& unit);

}  // namespace validation
