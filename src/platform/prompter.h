#pragma once
// The program's questions and answers: message and input boxes, the beep, file
// dialogs, the printer dialog and the clipboard. The real prompter uses Qt's
// dialogs (platform/ui/qtprompter.h, which the ui library makes the default); tests
// install a scripted one so that no test ever waits on a dialog. The model asks through
// this interface only.
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

namespace platform {

// Button sets and results keep the VB numbers.
enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                             MsgIcon icon = MsgIcon::None, const QString& title = QString()) = 0;
    // A message box whose default button (the one Enter presses) gives defaultAnswer, for a
    // question whose first button must not be the easy one ("Delete?": No). A prompter that
    // has no default button of its own asks as msgBox does.
    virtual MsgResult msgBoxDefault(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                    MsgResult defaultAnswer) {
        Q_UNUSED(defaultAnswer);
        return msgBox(text, buttons, icon, title);
    }
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                            const QString& defaultText = QString()) = 0;
    virtual void beep() = 0;
    // nullopt when cancelled. The filter is VB style ("MDB Files|*.mdb|All|*.*").
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter,
                                                const QString& initialPath) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                const QString& initialPath) = 0;
    // Shows the printer dialog for the printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    static Prompter& instance();
    // Replaces the prompter (tests); returns the one that was installed.
    static std::unique_ptr<Prompter> install(std::unique_ptr<Prompter> p);
    // What instance() makes when none is installed. The ui library sets the Qt prompter;
    // without one, a prompter that answers nothing and logs under brontavik.ui is used.
    static void setDefaultFactory(std::unique_ptr<Prompter> (*factory)());
};

// Turns a VB filter ("Text|*.txt|All|*.*") into a Qt one ("Text (*.txt);;All (*.*)").
QString qtFilterFromVb(const QString& vbFilter);
// Shows a message text the way a widget should: the line feed + carriage return pair,
// and any other line end, become one line break.
QString displayText(const QString& text);

// The title of a message that names none (the program's title; set at start).
void setDefaultMessageTitle(const QString& title);
const QString& defaultMessageTitle();

}  // namespace platform
