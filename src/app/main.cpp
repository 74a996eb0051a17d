#include "platform/application.h"
#include "platform/form.h"
#include "shell/provisioning.h"
#include "shell/version.h"

#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brontavik"));
    QApplication::setApplicationDisplayName(ProductName());
    provisionDataFolder();

    QMainWindow main;
    main.setWindowTitle(ProductName());
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    platform::Forms::setMdiArea(area);
    main.showMaximized();
    const int rc = QApplication::exec();
    platform::Forms::destroyAll();
    return rc;
}
