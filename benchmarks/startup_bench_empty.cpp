// The baseline of startup_bench: a plain Qt Widgets program that shows an empty main
// window with an MDI area, prints the time of its first paint and ends.
//
//   startup_bench_empty [--size WxH]
#include "firstframe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

int main(int argc, char** argv) {
    stampStep("main() entered");
    QApplication app(argc, argv);
    stampStep("application");
    FirstFrame painted([] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    app.installEventFilter(&painted);
    QMainWindow w;
    w.setCentralWidget(new QMdiArea(&w));
    const QStringList args = app.arguments();
    const int i = int(args.indexOf("--size"));
    const QStringList size = i > 0 && i + 1 < args.size() ? args[i + 1].split('x') : QStringList{"1024", "768"};
    w.resize(size.value(0).toInt(), size.value(1).toInt());
    w.show();
    stampStep("shown");
    return app.exec();
}
