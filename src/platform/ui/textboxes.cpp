#include "platform/ui/textboxes.h"

#include "platform/prompter.h"
#include "platform/wholecharacters.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QValidator>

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

namespace {

// A line box's maximum length, cut at a whole character. QLineEdit's own limit cuts what
// is typed or pasted at the unit, which can leave half of an emoji; here the box takes any
// length, and what went past the limit is taken back from the end of what was just typed
// or pasted (it ends at the cursor), back to a whole character.
class WholeCharacterLimit : public QValidator {
public:
    WholeCharacterLimit(QLineEdit* box, int length) : QValidator(box), length(length), previous_(box->text()) {}
    int length;

    State validate(QString& input, int& pos) const override {
        if (length > 0 && input.size() > length) {
            const qsizetype excess = input.size() - length;
            const qsizetype end = qBound(excess, qsizetype(pos), input.size());
            // What the box held before the new text: kept as it was.
            qsizetype kept = 0;
            const qsizetype common = std::min(previous_.size(), end - excess);
            while (kept < common && previous_[kept] == input[kept]) ++kept;
            const qsizetype cut = wholeCharacterCut(input, end - excess, kept);
            input.remove(cut, end - cut);
            pos = int(cut);
        }
        previous_ = input;
        return Acceptable;
    }

private:
    mutable QString previous_;
};

}  // namespace

void setMaxLength(QWidget* box, int length) {
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        auto* limit = dynamic_cast<WholeCharacterLimit*>(const_cast<QValidator*>(le->validator()));
        if (!limit && le->validator()) {
            le->setMaxLength(length > 0 ? length : 32767);  // a box with a validator of its own
            return;
        }
        le->setMaxLength(32767);
        if (limit)
            limit->length = length;
        else if (length > 0)
            le->setValidator(new WholeCharacterLimit(le, length));
        le->setText(le->text());  // a text already there is cut too
        return;
    }
    auto* pe = qobject_cast<QPlainTextEdit*>(box);
    if (!pe) return;
    pe->setProperty("maxLength", length);
    if (pe->property("maxLengthHooked").toBool()) return;
    pe->setProperty("maxLengthHooked", true);
    QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [pe] {
        const int max = pe->property("maxLength").toInt();
        const QString t = pe->toPlainText();
        if (max > 0 && t.size() > max) {
            pe->setPlainText(leftWholeCharacters(t, max));
            pe->moveCursor(QTextCursor::End);
        }
    });
}

int maxLength(const QWidget* box) {
    if (auto* le = qobject_cast<const QLineEdit*>(box)) {
        auto* limit = dynamic_cast<const WholeCharacterLimit*>(le->validator());
        return limit ? limit->length : 0;
    }
    return box ? box->property("maxLength").toInt() : 0;
}

QString withoutControlCharacters(const QString& text, bool keepLineBreaks) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        if (!control || (keepLineBreaks && (u == '\n' || u == '\r'))) out += c;
    }
    return out;
}

namespace {

// How many characters before pos the cleaning takes out.
int removedBefore(const QString& text, int pos, bool keepLineBreaks) {
    return pos - int(withoutControlCharacters(text.left(pos), keepLineBreaks).size());
}

void hookLineBox(QLineEdit* le) {
    // textEdited comes only from the user (typing, paste, drop), never from setText.
    QObject::connect(le, &QLineEdit::textEdited, le, [le](const QString& text) {
        const QString clean = withoutControlCharacters(text, false);
        if (clean == text) return;
        const int pos = le->cursorPosition() - removedBefore(text, le->cursorPosition(), false);
        le->setText(clean);
        le->setCursorPosition(pos);
        Prompter::instance().beep();
    });
}

void hookMultiLineBox(QPlainTextEdit* pe) {
    QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [pe] {
        const QString text = pe->toPlainText();
        const QString clean = withoutControlCharacters(text, true);
        if (clean == text) return;
        const int cursor = pe->textCursor().position();
        const int pos = cursor - removedBefore(text, cursor, true);
        pe->setPlainText(clean);
        QTextCursor c = pe->textCursor();
        c.setPosition(std::min(pos, int(clean.size())));
        pe->setTextCursor(c);
        Prompter::instance().beep();
    });
}

}  // namespace

void refuseControlCharacters(QWidget* root) {
    if (!root) return;
    const char* hooked = "controlCharactersRefused";
    for (QLineEdit* le : root->findChildren<QLineEdit*>()) {
        if (le->property(hooked).toBool()) continue;
        le->setProperty(hooked, true);
        hookLineBox(le);
    }
    for (QPlainTextEdit* pe : root->findChildren<QPlainTextEdit*>()) {
        if (pe->property(hooked).toBool()) continue;
        pe->setProperty(hooked, true);
        hookMultiLineBox(pe);
    }
}

}  // namespace platform
