#pragma once
// Stand-in windows for the windows that later code provides: each probe type takes the
// class name it is registered under, counts its Loads and Unloads and notes the order
// in which windows unload.
#include "platform/ui/form.h"
#include "shell/commands.h"

#include <QStringList>
#include <functional>

inline QStringList& unloadOrder() {
    static QStringList order;
    return order;
}

template <int N>
class ProbeForm : public platform::Form {
public:
    ProbeForm() : Form(className()) {}
    static QString& className() {
        static QString n;
        return n;
    }
    // Builds the probe's controls at each Load (a toolbar, named boxes ...).
    static std::function<void(ProbeForm&)>& builder() {
        static std::function<void(ProbeForm&)> b;
        return b;
    }
    int loads = 0;
    int unloads = 0;
    bool refuseUnload = false;

protected:
    void createControls() override {
        if (builder()) builder()(*this);
    }
    void onLoad() override {
        ++loads;
        setTwipsSize(4000, 2500);
    }
    void onUnload(bool& cancel) override {
        ++unloads;
        unloadOrder().append(objectName());
        cancel = refuseUnload;
    }
};

// Registers probe N under a class name; forget them all with clearProbes().
inline QStringList& probeNames() {
    static QStringList names;
    return names;
}

template <int N>
ProbeForm<N>& probe(const QString& className, std::function<void(ProbeForm<N>&)> build = {}) {
    ProbeForm<N>::className() = className;
    ProbeForm<N>::builder() = std::move(build);
    platform::Forms::registerFactory(className, [] { return static_cast<platform::Form*>(&platform::Forms::get<ProbeForm<N>>()); });
    probeNames().append(className);
    return platform::Forms::get<ProbeForm<N>>();
}

inline void clearProbes() {
    for (const QString& n : probeNames()) platform::Forms::registerFactory(n, [] { return nullptr; });
    probeNames().clear();
    unloadOrder().clear();
}

// Records the named commands the shell runs, as "name:argument", in place of the
// commands connected before (which it puts back).
struct CommandRecorder {
    QStringList calls;
    QStringList names;
    QList<shell::Command> saved;
    explicit CommandRecorder(const QStringList& commandNames) : names(commandNames) {
        for (const QString& n : names) {
            saved.append(shell::command(n));
            shell::setCommand(n, [this, n](const QString& arg) { calls << n + QLatin1Char(':') + arg; });
        }
    }
    ~CommandRecorder() {
        for (int i = 0; i < names.size(); ++i) shell::setCommand(names[i], saved[i]);
    }
};
