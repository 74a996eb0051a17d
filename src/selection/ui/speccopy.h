#pragma once
// The specification box and its Copy button, as both specification windows use them:
// the text shown selected whole, Copy putting it on the clipboard (see clipboardTextOf),
// and the question on closing, whose "No" clears the clipboard only while it still holds
// the window's own copy.
#include <QString>

class QPlainTextEdit;

namespace selection {

class SpecCopy {
public:
    // Shows a specification text (its line pairs as line breaks), selected whole.
    void show(QPlainTextEdit* box, const QString& text);
    void clear(QPlainTextEdit* box);
    // Copy: the box's text to the clipboard; the copied flag is set.
    void copy(QPlainTextEdit* box);
    // Closing: asks whether to keep the copy when the flag is set.
    void askOnClose();

    // Whether the user has changed the box's text since it was shown.
    bool edited(const QPlainTextEdit* box) const;
    bool copied() const { return copied_; }
    void resetCopied() { copied_ = false; }
    const QString& filledText() const { return filled_; }

private:
    QString filled_;       // the text as it was put into the box
    QString onClipboard_;  // what this window last put on the clipboard
    bool copied_ = false;
};

}  // namespace selection
