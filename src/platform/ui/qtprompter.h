#pragma once
// The prompter that asks the user with Qt's dialogs: message and input boxes, file
// dialogs, the printer dialog, the clipboard. Loading the ui library makes it the one
// Prompter::instance() gives unless another (a test's) is installed.
#include "platform/prompter.h"

class QMessageBox;
class QWidget;

namespace platform {

// The message box QtPrompter shows: the title as given, the program's window icon, and
// wide enough that a window manager shows the whole title.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                            const QString& title, QWidget* parent = nullptr);
// The width a top-level window needs for its title: the text in the desktop's title font
// plus the frame's icon and buttons.
int titleBarWidth(const QString& title);

class QtPrompter : public Prompter {
public:
    MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    MsgResult msgBoxDefault(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                            MsgResult defaultAnswer) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override;
    std::optional<QString> openFileName(const QString& title, const QString& filter, const QString& initialPath) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter, const QString& initialPath) override;
    bool printDialog(QPrinter& printer) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
};

}  // namespace platform
