/*
 * Stands in for the program's dialogs in tests. Each call appends a RecordedPrompt to prompts,
 * then answers from the queue for its kind, or, when that queue is empty, with a fixed fallback.
 * Open and save take their answers from the same fileAnswers queue, in call order. clear() empties
 * the records, the beep count and the queues, but keeps the clipboard text and both callbacks.
 */
#include "support/scriptedprompter.h"

using platform::MsgButtons;
using platform::MsgResult;

MsgResult ScriptedPrompter::msgBox(const QString& text, MsgButtons buttons, platform::MsgIcon icon,
                                   const QString& title) {
    RecordedPrompt p{QStringLiteral("msgBox"), text, title, buttons, icon};
    prompts.append(p);
    // The callback runs after the prompt is recorded and before the answer is chosen, so it can
    // inspect prompts and queue the answer this call returns.
    if (onPrompt) onPrompt(p);
    if (!msgAnswers.isEmpty()) return msgAnswers.dequeue();
    // Yes/No boxes answer Yes, Abort/Retry/Ignore answers Abort, Retry/Cancel answers Retry, and
    // any other set answers OK.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::OK;
    }
}

MsgResult ScriptedPrompter::msgBoxDefault(const QString& text, MsgButtons buttons, platform::MsgIcon icon,
                                          const QString& title, MsgResult defaultAnswer) {
    // The default is used only when nothing is queued, and it passes through msgBox, so it is
    // recorded as an ordinary "msgBox" prompt.
    if (msgAnswers.isEmpty()) msgAnswers.enqueue(defaultAnswer);
    return msgBox(text, buttons, icon, title);
}

std::optional<QString> ScriptedPrompter::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText) {
    prompts.append({QStringLiteral("inputBox"), prompt, title});
    if (!inputAnswers.isEmpty()) return inputAnswers.dequeue();
    // With nothing queued, the box returns its default text, as if OK were pressed without typing.
    return defaultText;
}

std::optional<QString> ScriptedPrompter::openFileName(const QString& title, const QString& filter,
                                                      const QString& initialPath) {
    // The filter and the initial path are recorded together, joined by "|", in the prompt's text.
    prompts.append({QStringLiteral("open"), filter + QStringLiteral("|") + initialPath, title});
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    return std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFileName(const QString& title, const QString& filter,
                                                      const QString& initialPath) {
    prompts.append({QStringLiteral("save"), filter + QStringLiteral("|") + initialPath, title});
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    return std::nullopt;
}

bool ScriptedPrompter::printDialog(QPrinter& printer) {
    prompts.append({QStringLiteral("print"), QString(), QString()});
    if (onPrintDialog) onPrintDialog(printer);
    if (!printAnswers.isEmpty()) return printAnswers.dequeue();
    // With nothing queued, the print dialog counts as cancelled.
    return false;
}

QStringList ScriptedPrompter::messages() const {
    QStringList out;
    for (const auto& p : prompts)
        if (p.kind == QLatin1String("msgBox")) out << p.text;
    return out;
}

void ScriptedPrompter::clear() {
    prompts.clear();
    beeps = 0;
    msgAnswers.clear();
    inputAnswers.clear();
    fileAnswers.clear();
    printAnswers.clear();
}
