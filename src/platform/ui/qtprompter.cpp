#include "platform/ui/qtprompter.h"

#include "platform/ui/form.h"
#include "platform/ui/textboxes.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {
namespace {
// The window a box belongs to: the active one. With none active (no window manager, and the
// program's window not yet given the keyboard, as at start-up) the program's main window,
// so that the box hands the keyboard to it when it closes, not to nothing.
QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    QWidget* main = Forms::mdiArea() ? Forms::mdiArea()->window() : nullptr;
    return main && main->isVisible() ? main : nullptr;
}

// Gives the window under a closed dialog its activation back. Without a window manager
// nothing else does: its focused box would still get the keys, but no shortcut, no leave
// check and no Tab would know where the user is.
void reactivate(QWidget* window) {
    if (window && window->isVisible()) window->activateWindow();
}

// Loading the ui library makes the Qt prompter the one that asks the user.
const bool kDefault = [] {
    Prompter::setDefaultFactory([]() -> std::unique_ptr<Prompter> { return std::make_unique<QtPrompter>(); });
    return true;
}();
}  // namespace

int titleBarWidth(const QString& title) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true);
    // The frame's icon on the left and three buttons on the right, with some air.
    return QFontMetrics(f).horizontalAdvance(title) + 160;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                            const QString& title, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    const QString shown = title.isEmpty() ? defaultMessageTitle() : title;
    box->setWindowTitle(shown);
    box->setWindowIcon(QApplication::windowIcon());
    // Messages name what the user typed (a job ID, a file name): shown as typed, never read
    // as markup. No message of the program is written in markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    switch (icon) {
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons sb;
    switch (buttons) {
    case MsgButtons::OK: sb = QMessageBox::Ok; break;
    case MsgButtons::OKCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::AbortRetryIgnore: sb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    case MsgButtons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::RetryCancel: sb = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box->setStandardButtons(sb);
    // QMessageBox fixes its own size from its layout, so the room for the title goes in
    // as a spacer row.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins m = grid->contentsMargins();
        const int room = titleBarWidth(shown) - m.left() - m.right();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

MsgResult QtPrompter::msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    return msgBoxDefault(text, buttons, icon, title, MsgResult::OK);
}

MsgResult QtPrompter::msgBoxDefault(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                    MsgResult defaultAnswer) {
    QWidget* parent = dialogParent();
    const auto box = makeMessageBox(text, buttons, icon, title, parent);
    const QMessageBox::StandardButton wanted = defaultAnswer == MsgResult::No       ? QMessageBox::No
                                               : defaultAnswer == MsgResult::Cancel ? QMessageBox::Cancel
                                               : defaultAnswer == MsgResult::Ignore ? QMessageBox::Ignore
                                                                                    : QMessageBox::NoButton;
    if (wanted != QMessageBox::NoButton && box->button(wanted)) box->setDefaultButton(wanted);
    const int answer = box->exec();
    box->hide();
    reactivate(parent);
    switch (answer) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QWidget* parent = dialogParent();
    QInputDialog d(parent);
    d.setWindowTitle(title.isEmpty() ? defaultMessageTitle() : title);
    d.setInputMode(QInputDialog::TextInput);
    d.setLabelText(displayText(prompt));
    // The prompt shown as typed, as in the message boxes.
    if (auto* label = d.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    d.setTextValue(defaultText);
    const bool ok = d.exec() == QDialog::Accepted;
    const QString t = d.textValue();
    d.hide();
    reactivate(parent);
    if (!ok) return std::nullopt;
    return withoutControlCharacters(t, false);  // as every other box takes it
}

void QtPrompter::beep() { QApplication::beep(); }

std::optional<QString> QtPrompter::openFileName(const QString& title, const QString& filter,
                                                const QString& initialPath) {
    QWidget* parent = dialogParent();
    const QString f = QFileDialog::getOpenFileName(parent, title, initialPath, qtFilterFromVb(filter));
    reactivate(parent);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> QtPrompter::saveFileName(const QString& title, const QString& filter,
                                                const QString& initialPath) {
    QWidget* parent = dialogParent();
    const QString f = QFileDialog::getSaveFileName(parent, title, initialPath, qtFilterFromVb(filter));
    reactivate(parent);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

bool QtPrompter::printDialog(QPrinter& printer) {
    QWidget* parent = dialogParent();
    QPrintDialog d(&printer, parent);
    const bool chosen = d.exec() == QDialog::Accepted;
    d.hide();
    reactivate(parent);
    return chosen;
}

void QtPrompter::setClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }
QString QtPrompter::clipboardText() { return QApplication::clipboard()->text(); }

}  // namespace platform
