#pragma once
// The walker's answers to the program's questions: every message box gets one of its
// buttons, drawn from the step's seed, so a replayed step answers as it did. The file
// dialog of an export gets a file of the run's own folder (or Cancel), the printer dialog
// a PDF file (or Cancel). Offscreen the boxes are answered at once (the scripted
// prompter's records kept); with real boxes (a display with a window manager) each box is
// shown and its button clicked once the box has the keyboard.
#include "support/scriptedprompter.h"
#include "walker/walkstep.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace walker {

class WalkPrompter : public ScriptedPrompter {
public:
    // folder: where exports and printed files go. realBoxes: show the real message boxes.
    WalkPrompter(QString folder, bool realBoxes);
    ~WalkPrompter() override;

    // The answers of the next step come from this seed.
    void beginStep(quint64 seed);
    // What was asked and answered during the step, one line each.
    const QStringList& log() const { return log_; }
    // The file the last export or print of the step wrote ("" when none was asked for).
    const QString& lastFile() const { return lastFile_; }
    const QString& lastFilter() const { return lastFilter_; }
    // Called as each message box comes up, before it is answered (to see what is in front).
    std::function<void()> onAsk;

    platform::MsgResult msgBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                               const QString& title) override;
    platform::MsgResult msgBoxDefault(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                      const QString& title, platform::MsgResult defaultAnswer) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& initialPath) override;
    // The first run's ZIP code: one the catalog knows, one it does not, or Cancel.
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool printDialog(QPrinter& printer) override;

private:
    platform::MsgResult answer(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                               const QString& title);

    QString folder_;
    bool realBoxes_;
    std::unique_ptr<platform::Prompter> real_;
    Draw draw_{0};
    QStringList log_;
    QString lastFile_, lastFilter_;
    int files_ = 0;
};

}  // namespace walker
