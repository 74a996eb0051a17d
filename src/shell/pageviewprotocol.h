#pragma once
// The lines the program and its page view program (shell/ui/webview/pageviewmain.cpp)
// exchange: the program writes to the page view's standard input, the page view answers on
// its standard output. One message a line: "pv", a word and at most one argument, the
// argument percent-encoded so that an address or a title with a blank or a line break in it
// stays one argument. Lines without the "pv" word (the browser engine's own output) are not
// messages.
//
// To the page view: navigate <address>, back, forward, reload, stop, resize <width height>,
// quit. From it: started (a page began loading), finished <1|0> (it ended, loaded or not),
// idle (back, forward or reload had nothing to load, or navigate was refused), url <address>
// (the page's location), title <text>, focus (a click gave the page the keyboard).
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace pageview {

struct Message {
    QByteArray verb;
    QString argument;
};

inline QByteArray encode(const QByteArray& verb, const QString& argument = QString()) {
    QByteArray line = "pv " + verb;
    if (!argument.isNull()) line += ' ' + QUrl::toPercentEncoding(argument);
    return line + '\n';
}

// The message of one line; nothing for a line that is not one.
inline std::optional<Message> decode(QByteArray line) {
    line = line.trimmed();
    if (!line.startsWith("pv ")) return std::nullopt;
    line = line.mid(3);
    const qsizetype blank = line.indexOf(' ');
    Message m;
    m.verb = blank < 0 ? line : line.left(blank);
    if (blank >= 0) m.argument = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(blank + 1)));
    return m;
}

}  // namespace pageview
