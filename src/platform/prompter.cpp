/*
 * Holds the one Prompter for the process in a function-local slot: instance() fills it on first
 * use from the default factory, or else with UnattendedPrompter, and install swaps it out. The
 * slot, factory and title are function-local statics, so they exist before any caller reaches
 * them. The file also turns VB file filters into Qt ones, normalizes line ends for display and
 * keeps the default message title.
 */
#include "platform/prompter.h"

#include "platform/logging.h"

#include <QStringList>

namespace platform {
namespace {
std::unique_ptr<Prompter>& slot() {
    static std::unique_ptr<Prompter> p;
    return p;
}
// Returns a reference to the factory pointer so that setDefaultFactory can assign it and
// instance() can read it.
std::unique_ptr<Prompter> (*&defaultFactory())() {
    static std::unique_ptr<Prompter> (*f)() = nullptr;
    return f;
}
QString& defaultTitle() {
    static QString t;
    return t;
}

// The prompter of a program without windows: nobody to ask, so every question is logged
// and gets the answer that changes nothing (Cancel, No, Abort where offered).
class UnattendedPrompter : public Prompter {
public:
    MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        logPassedOver(lcUi(), QStringLiteral("message without a window"), text);
        switch (buttons) {
        case MsgButtons::OK: return MsgResult::OK;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
        // OKCancel, YesNoCancel and RetryCancel all answer Cancel.
        default: return MsgResult::Cancel;
        }
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override {
        logPassedOver(lcUi(), QStringLiteral("input box without a window"), prompt);
        return std::nullopt;
    }
    void beep() override {}
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool printDialog(QPrinter&) override { return false; }
    // The clipboard is only this object's field, so text set here is not seen by other programs.
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() override { return clipboard_; }

private:
    QString clipboard_;
};
}  // namespace

Prompter& Prompter::instance() {
    auto& p = slot();
    // The factory is only asked when the slot is empty, so after install(nullptr) the next
    // instance() builds a new prompter.
    if (!p) p = defaultFactory() ? defaultFactory()() : std::make_unique<UnattendedPrompter>();
    return *p;
}

std::unique_ptr<Prompter> Prompter::install(std::unique_ptr<Prompter> p) {
    // The old prompter is handed back, so a reference taken from an earlier instance() stays valid
    // as long as the caller keeps it.
    auto old = std::move(slot());
    slot() = std::move(p);
    return old;
}

void Prompter::setDefaultFactory(std::unique_ptr<Prompter> (*factory)()) { defaultFactory() = factory; }

QString qtFilterFromVb(const QString& vbFilter) {
    const QStringList parts = vbFilter.split('|');
    QStringList out;
    // Entries are read in label and pattern pairs, and a trailing label with no pattern is
    // dropped: "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString displayText(const QString& text) {
    QString t = text;
    // "\n\r" is replaced first; otherwise the later '\r' replacement would turn it into two
    // breaks. "a\r\nb" and "a\rb" both become "a\nb".
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    return t;
}

void setDefaultMessageTitle(const QString& title) { defaultTitle() = title; }
const QString& defaultMessageTitle() { return defaultTitle(); }

}  // namespace platform
