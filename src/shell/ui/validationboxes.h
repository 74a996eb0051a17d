#pragma once
// The shared entry checks as windows call them: each runs the plain check of
// shell/validation.h on the box's text and applies its outcome to the box (text, cursor,
// colours, focus and the message, in the check's order).
#include "shell/validation.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace validation {

// Applies an outcome to one box (and the maximum box of a range check, when given):
// text, cursor, colours, focus and the message, in the check's order.
void applyOutcome(const CheckOutcome& outcome, QWidget* box, QWidget* maxBox = nullptr);

// The colours of a checked box. Other windows use them to mark or clear a box themselves.
void setBadColours(QWidget* box);
void setNormalColours(QWidget* box);
BoxColours coloursOf(const QWidget* box);  // Bad, Normal, or Keep for anything else

}  // namespace validation

// The checks as windows call them. Each returns true when the box passes; an error on
// the way is reported with the check's name as code source and gives false.
bool ValidateNumeric(QLineEdit* box, bool showMessage);
bool ValidateMinMax(QLineEdit* box, double min, double max);
bool ValidateValueRange(QLineEdit* minBox, QLineEdit* maxBox);
bool ValidateValueEntered(QLineEdit* box, bool showMessage);
bool ValidateItemSelected(QComboBox* list, bool showMessage);
bool ValidateItemSelected(QListWidget* list, bool showMessage);
// size is a pipe size label as typed; unit "Metric" for a metric label, anything else imperial.
bool ValidatePipeSize(const QString& size, const QString& unit);
