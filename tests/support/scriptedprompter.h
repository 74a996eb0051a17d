#pragma once
// A prompter for tests: it records every prompt, beep and clipboard text, and answers
// from queues (message boxes answer OK, or their first button, when nothing is queued).
#include "platform/prompter.h"

#include <QList>
#include <QQueue>
#include <QStringList>

struct RecordedPrompt {
    QString kind;  // "msgBox", "inputBox", "open", "save", "print"
    QString text;
    QString title;
    platform::MsgButtons buttons = platform::MsgButtons::OK;
    platform::MsgIcon icon = platform::MsgIcon::None;
};

class ScriptedPrompter : public platform::Prompter {
public:
    QList<RecordedPrompt> prompts;
    int beeps = 0;
    QString clipboard;
    QQueue<platform::MsgResult> msgAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<QString>> fileAnswers;
    QQueue<bool> printAnswers;
    // Called while a message box is "open" (for checks of what the window does then).
    std::function<void(const RecordedPrompt&)> onPrompt;
    // Called while the printer dialog is "open": what the user would choose there
    // (a PDF file as the printer, a page range).
    std::function<void(QPrinter&)> onPrintDialog;

    platform::MsgResult msgBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                               const QString& title) override;
    // With nothing queued, the default answer: what Enter would give.
    platform::MsgResult msgBoxDefault(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                      const QString& title, platform::MsgResult defaultAnswer) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override { ++beeps; }
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& initialPath) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& initialPath) override;
    bool printDialog(QPrinter& printer) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }

    // Texts of the message boxes shown so far.
    QStringList messages() const;
    void clear();
};
