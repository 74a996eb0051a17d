#pragma once
// The TIFF and Excel filters. libtiff and libxlsxwriter (with the libcrypto it needs) hold
// some 2 MB of memory once loaded, so these two filters live in a module of their own,
// libbrontavik_exportformats.so beside the model library, which exportTiff and
// exportExcel (export.h) load at the first such export of a session: a session that
// writes neither never maps them.
#include "reportkit/document.h"

#include <QString>

namespace reportkit {

// What export.h describes for exportTiff and exportExcel; only the module has them.
void writeTiff(const QList<Page>& pages, const QString& fileName, int dpi);
void writeExcel(const QList<Page>& pages, const QString& fileName, const QString& title);

struct ExportFormatEntries {
    decltype(&writeTiff) tiff;
    decltype(&writeExcel) excel;
};

}  // namespace reportkit

// The module's one entry point.
extern "C" const reportkit::ExportFormatEntries* brontavikExportFormats();
