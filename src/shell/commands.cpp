#include "shell/commands.h"

#include <QHash>

namespace shell {
namespace {
// Function-local so that registrations from other files' static initialisers find it ready.
QHash<QString, Command>& commands() {
    static QHash<QString, Command> c;
    return c;
}
QHash<QString, FormFactory>& factories() {
    static QHash<QString, FormFactory> f;
    return f;
}
}  // namespace

bool setCommand(const QString& name, Command fn) {
    if (fn) commands().insert(name, std::move(fn));
    else commands().remove(name);
    return true;
}

bool hasCommand(const QString& name) { return commands().contains(name); }

bool runCommand(const QString& name, const QString& argument) {
    const auto it = commands().constFind(name);
    if (it == commands().constEnd() || !*it) return false;
    const Command fn = *it;  // a copy: the command may replace itself while it runs
    fn(argument);
    return true;
}

bool registerForm(const QString& className, FormFactory factory) {
    if (factory) factories().insert(className, std::move(factory));
    else factories().remove(className);
    return true;
}

platform::Form* form(const QString& className) {
    if (platform::Form* f = platform::Forms::find(className)) return f;
    const auto it = factories().constFind(className);
    if (it == factories().constEnd()) return nullptr;
    return &(*it)();
}

}  // namespace shell
