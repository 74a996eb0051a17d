#pragma once
// What the two metric entry dialogs share: the window they write into, followed from
// the moment they are opened for it (a dialog goes with its window, and never writes
// into a later opening of it, which holds another tank), the check of their boxes, and
// their pictures.
#include "sizing/metricentryrules.h"

#include <QIcon>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace platform {
class Form;
}

namespace sizing {

class MetricTargetWindow {
public:
    ~MetricTargetWindow() { release(); }
    // Follows the window of that class name when it is loaded (else none); onClosed runs
    // once its controls are gone (it was unloaded), with context alive.
    void attach(const QString& className, QObject* context, std::function<void()> onClosed);
    void release();
    // The window, while the opening attached to is still loaded; nullptr after it closed.
    platform::Form* window() const;
    // A text box of the window by name, while it is loaded.
    QLineEdit* box(const QString& name) const;

private:
    QString name_;
    QPointer<QWidget> body_;
    QMetaObject::Connection closed_;
};

// Makes a box of a metric dialog select its text on entry and checks it when it is left
// (checkMetricEntry: an empty box stays empty).
void setMetricBox(platform::Form& form, QLineEdit* box, MetricQuantity quantity);

// The picture of the dialogs' OK button and of the pipe size picker's button.
QIcon okPicture();
QIcon pipePicture();

}  // namespace sizing
