#pragma once
// A dialog that writes into another window (the metric entries, the estimators, the pipe
// size picker, the name pick list) serves the opening of that window it was opened for:
// it follows that opening, closes with it, and never writes into a later opening of the
// same window, which holds another job or tank. This tie is the only way a window closes
// the dialogs it opened: nothing closes a dialog by its name, so one that serves another
// window (or none, as a calculator of the Utilities menu) stays with what was typed in it.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace platform {
class Form;
}

class TargetWindow {
public:
    ~TargetWindow() { release(); }
    // Follows the window of that class name when it is loaded (else none); onClosed runs
    // once its controls are gone (it was unloaded), with context alive.
    void attach(const QString& className, QObject* context, std::function<void()> onClosed);
    void release();
    // The window, while the opening attached to is still loaded; nullptr after it closed.
    platform::Form* window() const;
    // Whether it follows the opening of that window that is loaded now.
    bool follows(const QString& className) const;
    // A text box of the window by name, while it is loaded.
    QLineEdit* box(const QString& name) const;

private:
    QString name_;
    QPointer<QWidget> body_;
    QMetaObject::Connection closed_;
};

// Ties a dialog to the opening of the window now loaded under that class name: the
// dialog closes when that window closes (unless keepOpen says otherwise then). A dialog
// follows one window at a time; the empty name lets it follow none.
void followWindow(platform::Form& dialog, const QString& className, std::function<bool()> keepOpen = {});
// The opening the dialog follows, while it is still loaded; nullptr when it has closed
// or the dialog follows none.
platform::Form* followedWindow(const platform::Form& dialog);
