#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "shell/ui/appidentity.h"
#include "shell/appstate.h"
#include "shell/errorguard.h"
#include "shell/ui/mainwindow.h"
#include "shell/provisioning.h"
#include "shell/singleinstance.h"
#include "shell/ui/bringtofront.h"
#include "shell/ui/startup.h"
#include "shell/version.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    applyProgramIdentity();
    // One copy per user: a second start brings the running one forward and ends here.
    SingleInstance instance;
    if (!startAsOnlyInstance(instance, bringMainWindowToFront)) return 0;
    provisionDataFolder();
    // An error that a handler let through still reaches the user as an error report.
    platform::Forms::setUncaughtHandler(
        [](const std::exception& e, const QString& source) { ReportError(e, source); });
    installErrorTrap();

    platform::Forms::get<frmSplash>().Load();
    const int rc = QApplication::exec();
    platform::Forms::destroyAll();
    BrontavikMain::destroy();
    return rc;
}
