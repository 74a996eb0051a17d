#include "shell/commands.h"

#include <QHash>

namespace shell {
namespace {
// Function-local so that registrations from other files' static initialisers find it ready.
QHash<QString, Command>& commands() {
    static QHash<QString, Command> c;
    return c;
}
}  // namespace

bool setCommand(const QString& name, Command fn) {
    if (fn) commands().insert(name, std::move(fn));
    else commands().remove(name);
    return true;
}

bool hasCommand(const QString& name) { return commands().contains(name); }

Command command(const QString& name) { return commands().value(name); }

bool runCommand(const QString& name, const QString& argument) {
    const auto it = commands().constFind(name);
    if (it == commands().constEnd() || !*it) return false;
    const Command fn = *it;  // a copy: the command may replace itself while it runs
    fn(argument);
    return true;
}

}  // namespace shell
