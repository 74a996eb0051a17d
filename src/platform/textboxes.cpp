/*
 * Gives line boxes and multi-line boxes select-on-focus, select-on-click and clear-on-double-click
 * through one event filter per box. filterOf finds that filter among the box's children, or makes
 * one with every behaviour off. The public functions then switch single behaviours on, and none of
 * them switches one off. The filter is a child of the box, so it is destroyed with it;
 * setMaxLength works apart from it.
 */
#include "platform/textboxes.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace platform {
namespace {

void selectAll(QWidget* box) {
    if (auto* le = qobject_cast<QLineEdit*>(box)) le->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) pe->selectAll();
}

class BoxFilter : public QObject {
public:
    BoxFilter(QWidget* box, bool onFocus, bool onClick, bool clearOnDouble)
        : QObject(box), onFocus_(onFocus), onClick_(onClick), clear_(clearOnDouble), box_(box) {
        box->installEventFilter(this);
        // A multi-line box gets its mouse events on its viewport, so the filter watches both.
        if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) pe->viewport()->installEventFilter(this);
    }
    bool onFocus_, onClick_, clear_;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            // After Qt has placed the cursor for the click that gave the focus.
            if (onFocus_) QTimer::singleShot(0, box_, [b = box_] { selectAll(b); });
            break;
        case QEvent::MouseButtonRelease:
            if (onClick_) selectAll(box_);
            break;
        case QEvent::MouseButtonDblClick:
            if (clear_) {
                if (auto* le = qobject_cast<QLineEdit*>(box_)) le->clear();
                else if (auto* pe = qobject_cast<QPlainTextEdit*>(box_)) pe->clear();
                // Returning true consumes the double-click, so the box does not go on to select a
                // word in the text it just cleared.
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* box_;
};

BoxFilter* filterOf(QWidget* box) {
    for (QObject* c : box->children())
        if (auto* f = dynamic_cast<BoxFilter*>(c)) return f;
    return new BoxFilter(box, false, false, false);
}

}  // namespace

void selectAllOnFocus(QWidget* box, bool alsoOnClick) {
    BoxFilter* f = filterOf(box);
    f->onFocus_ = true;
    f->onClick_ = f->onClick_ || alsoOnClick;
}

void selectAllOnClick(QWidget* box) { filterOf(box)->onClick_ = true; }
void clearOnDoubleClick(QWidget* box) { filterOf(box)->clear_ = true; }

void setMaxLength(QWidget* box, int length) {
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        // A length of 0 or less gives 32767, the line edit's own default limit.
        le->setMaxLength(length > 0 ? length : 32767);
        return;
    }
    auto* pe = qobject_cast<QPlainTextEdit*>(box);
    if (!pe) return;
    // The limit lives in a property, so a later call only changes it, and maxLengthHooked keeps
    // the handler connected once; 0 or less means no limit. With a limit of 5, pasting "abcdefg"
    // leaves "abcde". setPlainText fires textChanged again, but by then the text is within the
    // limit.
    pe->setProperty("maxLength", length);
    if (pe->property("maxLengthHooked").toBool()) return;
    pe->setProperty("maxLengthHooked", true);
    QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [pe] {
        const int max = pe->property("maxLength").toInt();
        const QString t = pe->toPlainText();
        if (max > 0 && t.size() > max) {
            pe->setPlainText(t.left(max));
            pe->moveCursor(QTextCursor::End);
        }
    });
}

}  // namespace platform
