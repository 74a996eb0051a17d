#pragma once
// The desktop's services that the program hands work to: the user's web browser and the
// start of another program. A browser is asked through the desktop (no command line is
// ever built), a program is started from its path with an argument list that no shell
// reads. Tests replace both with recorders, so no test opens a browser or runs a program
// it did not mean to.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

// Opens the address in the desktop's web browser; false when no browser took it.
bool openInSystemBrowser(const QUrl& url);
// Starts the program (a path, or a name found on PATH) detached, with these arguments
// passed as they are; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments = {});

struct DesktopHandlers {
    std::function<bool(const QUrl&)> openUrl;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
};
// Replaces the handlers and returns the previous ones; an empty function stands for the
// desktop's own service.
DesktopHandlers setDesktopHandlers(DesktopHandlers handlers);

}  // namespace platform
