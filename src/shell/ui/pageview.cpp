#include "shell/ui/pageview.h"

#include "platform/error.h"

#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace {

PageViewFactory& factory() {
    static PageViewFactory f;
    return f;
}

// The WebEngine page view's library lies beside this one (bin/ in the build tree, the
// libraries' folder when installed); it is loaded once, at the first page view.
using MakeWebEngineView = PageView* (*)(QWidget*);
MakeWebEngineView webEngineMaker() {
    static MakeWebEngineView maker = nullptr;
    if (maker) return maker;
    Dl_info info{};
    QString folder;
    if (dladdr(reinterpret_cast<void*>(&makePageView), &info) && info.dli_fname)
        folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    static QLibrary library;
    library.setFileName(folder + QStringLiteral("/libbrontavik_webview.so"));
    maker = reinterpret_cast<MakeWebEngineView>(library.resolve("brontavikWebEnginePageView"));
    if (!maker)
        throw platform::Error(platform::kErrInvalidUse,
                              QStringLiteral("The web page view cannot be shown: %1").arg(library.errorString()),
                              QStringLiteral("Brontavik"));
    return maker;
}

}  // namespace

PageView* makePageView(QWidget* parent) {
    if (factory()) return factory()(parent);
    return webEngineMaker()(parent);
}

PageViewFactory setPageViewFactory(PageViewFactory f) {
    std::swap(factory(), f);
    return f;
}
