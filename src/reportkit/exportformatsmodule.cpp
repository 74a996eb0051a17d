// The entry point of libbrontavik_exportformats.so (reportkit/exportformats.h).
#include "reportkit/exportformats.h"

extern "C" Q_DECL_EXPORT const reportkit::ExportFormatEntries* brontavikExportFormats() {
    static const reportkit::ExportFormatEntries entries{&reportkit::writeTiff, &reportkit::writeExcel};
    return &entries;
}
