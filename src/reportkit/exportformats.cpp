// exportTiff and exportExcel: the first call loads the module that holds the two filters
// (reportkit/exportformats.h) from the folder of this library, where the build and the
// install put it; it stays loaded for the session.
#include "platform/error.h"
#include "reportkit/export.h"
#include "reportkit/exportformats.h"

#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace reportkit {

namespace {

// VB's "Error in loading DLL".
constexpr qint32 kErrLoadingLibrary = 48;

const ExportFormatEntries& entries() {
    static const ExportFormatEntries* loaded = nullptr;
    if (loaded) return *loaded;
    Dl_info self{};
    const QString folder = dladdr(reinterpret_cast<void*>(&entries), &self) && self.dli_fname
                               ? QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath()
                               : QString();
    QLibrary module(folder + QStringLiteral("/libbrontavik_exportformats.so"));
    using Entry = const ExportFormatEntries* (*)();
    const auto entry = module.load() ? reinterpret_cast<Entry>(module.resolve("brontavikExportFormats")) : nullptr;
    if (!entry || !entry())
        throw platform::Error(
            kErrLoadingLibrary,
            QStringLiteral("The TIFF and Excel export cannot be loaded: %1").arg(module.errorString()),
            QStringLiteral("reportkit"));
    loaded = entry();
    return *loaded;
}

}  // namespace

void exportTiff(const QList<Page>& pages, const QString& fileName, int dpi) {
    entries().tiff(pages, fileName, dpi);
}

void exportExcel(const QList<Page>& pages, const QString& fileName, const QString& title) {
    entries().excel(pages, fileName, title);
}

}  // namespace reportkit
