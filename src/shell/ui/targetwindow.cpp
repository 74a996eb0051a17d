#include "shell/ui/targetwindow.h"

#include "platform/ui/form.h"
#include "shell/errorguard.h"

#include <QLineEdit>
#include <QTimer>

void TargetWindow::attach(const QString& className, QObject* context, std::function<void()> onClosed) {
    release();
    name_ = className;
    platform::Form* f = platform::Forms::byName(className);
    if (!f || !f->isLoaded() || !f->body()) return;
    body_ = f->body();
    // Told on the next turn of the event loop, so a window torn down together with the
    // dialog (at the program's end) is not unloaded in the middle of it.
    closed_ = QObject::connect(body_, &QObject::destroyed, context, [this, context, onClosed = std::move(onClosed)] {
        QObject::disconnect(closed_);
        if (onClosed) QTimer::singleShot(0, context, onClosed);
    });
}

void TargetWindow::release() {
    if (closed_) QObject::disconnect(closed_);
    closed_ = {};
    body_.clear();
}

platform::Form* TargetWindow::window() const {
    if (!body_) return nullptr;
    platform::Form* f = platform::Forms::find(name_);
    return f && f->isLoaded() && f->body() == body_.data() ? f : nullptr;
}

bool TargetWindow::follows(const QString& className) const {
    return name_ == className && window();
}

QLineEdit* TargetWindow::box(const QString& name) const {
    platform::Form* f = window();
    return f ? f->findChild<QLineEdit*>(name) : nullptr;
}

namespace {
const QString kFollower = QStringLiteral("__followedWindow");

// Lives with the dialog's window object, which lives for the whole run.
class Follower : public QObject {
public:
    explicit Follower(QObject* parent) : QObject(parent) { setObjectName(kFollower); }
    TargetWindow target;
};

Follower* followerOf(const platform::Form& dialog) {
    // Found by its name: the class has no meta-object of its own to be told apart by.
    return static_cast<Follower*>(dialog.findChild<QObject*>(kFollower, Qt::FindDirectChildrenOnly));
}
}  // namespace

void followWindow(platform::Form& dialog, const QString& className, std::function<bool()> keepOpen) {
    Follower* f = followerOf(dialog);
    if (!f) f = new Follower(&dialog);
    if (className.isEmpty()) {
        f->target.release();
        return;
    }
    QPointer<platform::Form> d(&dialog);
    f->target.attach(className, f, [d, keepOpen = std::move(keepOpen)] {
        if (!d || !d->isLoaded() || followedWindow(*d)) return;
        if (keepOpen && keepOpen()) return;
        ignoreErrors([&] { d->Unload(); });
    });
}

platform::Form* followedWindow(const platform::Form& dialog) {
    const Follower* f = followerOf(dialog);
    return f && dialog.isLoaded() ? f->target.window() : nullptr;
}
