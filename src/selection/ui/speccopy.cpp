/*
 * Remembers what a specification box was filled with and what Copy put on the clipboard. This lets
 * edited compare the box against the filled text, and lets askOnClose tell whether the clipboard
 * still holds this window's copy.
 */
#include "selection/ui/speccopy.h"

#include "platform/prompter.h"
#include "selection/specsrules.h"

#include <QPlainTextEdit>

namespace selection {

void SpecCopy::show(QPlainTextEdit* box, const QString& text) {
    filled_ = text;
    // filled_ keeps the raw text while the box shows its display form, so edited compares against
    // displayText of filled_ as well.
    box->setPlainText(platform::displayText(text));
    box->selectAll();
}

void SpecCopy::clear(QPlainTextEdit* box) {
    filled_.clear();
    box->clear();
}

bool SpecCopy::edited(const QPlainTextEdit* box) const {
    return box->toPlainText() != platform::displayText(filled_);
}

void SpecCopy::copy(QPlainTextEdit* box) {
    // The exact text put on the clipboard is kept for the check on close.
    onClipboard_ = clipboardTextOf(box->toPlainText(), filled_);
    platform::Prompter::instance().setClipboardText(onClipboard_);
    copied_ = true;
}

void SpecCopy::askOnClose() {
    if (!copied_) return;
    platform::Prompter& p = platform::Prompter::instance();
    const auto answer = p.msgBox(QStringLiteral("Do you wish to keep your selection on the clipboard?"),
                                 platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Save?"));
    // Only No clears the clipboard, and only when mayClearClipboard accepts its current text
    // against this window's copy.
    if (answer == platform::MsgResult::No && mayClearClipboard(p.clipboardText(), onClipboard_))
        p.setClipboardText(QString());
}

}  // namespace selection
