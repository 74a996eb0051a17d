// TIFF: every page drawn as a picture and written as one page of a multi-page file.
// libtiff writes into memory through its client procedures, so the file on disk is
// only replaced once the whole document is done.
#include "reportkit/export.h"
#include "reportkit/exportformats.h"
#include "reportkit/exportsupport.h"
#include "reportkit/painter.h"

#include <cstring>
#include <tiffio.h>
#include <vector>

namespace reportkit {

namespace {

// A growing memory file for libtiff.
struct MemoryFile {
    // The file as libtiff has written it so far; memWrite only ever grows it.
    QByteArray data;
    // Where the next read or write starts; memSeek may put it past the end, and a later write then
    // pads the gap with zero bytes.
    qint64 pos = 0;
};

// Copies at most the bytes left after pos; the bound keeps n between 0 and size, so a read at or
// past the end returns 0.
tmsize_t memRead(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const qint64 n = qBound<qint64>(0, qint64(f->data.size()) - f->pos, qint64(size));
    if (n > 0) std::memcpy(buf, f->data.constData() + f->pos, size_t(n));
    f->pos += n;
    return tmsize_t(n);
}

// Writes at pos, first growing data with zero bytes when the write reaches past its end, and
// reports the whole size as written.
tmsize_t memWrite(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const qint64 end = f->pos + size;
    if (end > f->data.size()) f->data.resize(end, '\0');
    std::memcpy(f->data.data() + f->pos, buf, size_t(size));
    f->pos = end;
    return size;
}

// Measures off from the start, from pos or from the end, as fseek does; a target before the start
// returns -1 and leaves pos where it was.
toff_t memSeek(thandle_t h, toff_t off, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR) base = f->pos;
    else if (whence == SEEK_END) base = f->data.size();
    const qint64 target = base + qint64(off);
    if (target < 0) return toff_t(-1);
    f->pos = target;
    return toff_t(target);
}

// The memory file belongs to writeTiff, so closing frees nothing; mapping reports failure, which
// makes libtiff read through memRead instead.
int memClose(thandle_t) { return 0; }
toff_t memSize(thandle_t h) { return toff_t(static_cast<MemoryFile*>(h)->data.size()); }
int memMap(thandle_t, void**, toff_t*) { return 0; }
void memUnmap(thandle_t, void*, toff_t) {}

struct TiffCloser {
    void operator()(TIFF* t) const {
        if (t) TIFFClose(t);
    }
};

}  // namespace

// The folder is checked before any page is drawn. mem is declared before tif, so when something
// throws, TIFFClose still writes into a live buffer while the file on disk stays untouched.
void writeTiff(const QList<Page>& pages, const QString& fileName, int dpi) {
    exportsupport::checkFolder(fileName);
    MemoryFile mem;
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpen("report.tif", "w", &mem, memRead, memWrite, memSeek, memClose,
                                                         memSize, memMap, memUnmap));
    if (!tif) exportsupport::throwWriteError(fileName, QStringLiteral("the TIFF could not be started"));
    // throwWriteError does not return, so a failure leaves the loop and writeFile at the end is
    // never reached.
    const auto fail = [&](const char* what) {
        exportsupport::throwWriteError(fileName, QStringLiteral("TIFF: %1").arg(QLatin1String(what)));
    };
    const int count = int(pages.size());
    for (int n = 0; n < count; ++n) {
        QImage img = renderPage(pages[n], dpi);
        // Most pages hold no colour: grey takes a third of the room.
        const bool grey = img.allGray();
        // renderPage gives 4-byte RGB32 pixels; converting packs them into the 1 or 3 samples per
        // pixel that the tags below declare.
        img = img.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        const int channels = grey ? 1 : 3;
        TIFF* t = tif.get();
        TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // Pages are numbered from 0 and carry the page count: the third of 5 pages carries 2 and
        // 5.
        TIFFSetField(t, TIFFTAG_PAGENUMBER, uint16_t(n), uint16_t(count));
        TIFFSetField(t, TIFFTAG_SOFTWARE, "Brontavik");
        // Passing 0 lets libtiff pick its default rows per strip for this row width.
        const uint32_t rowsPerStrip = TIFFDefaultStripSize(t, 0);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
        const size_t rowBytes = size_t(img.width()) * size_t(channels);
        // The encoder may change what it is given: each strip goes in as a copy.
        std::vector<unsigned char> strip;
        // The last strip takes the rows that remain: 1100 rows at 7 per strip give 157 full strips
        // and a last one of 1 row, strip numbers 0 to 157.
        for (uint32_t row = 0, s = 0; row < uint32_t(img.height()); row += rowsPerStrip, ++s) {
            const uint32_t rows = std::min<uint32_t>(rowsPerStrip, uint32_t(img.height()) - row);
            strip.resize(rowBytes * rows);
            for (uint32_t r = 0; r < rows; ++r)
                std::memcpy(strip.data() + r * rowBytes, img.constScanLine(int(row + r)), rowBytes);
            if (TIFFWriteEncodedStrip(t, s, strip.data(), tmsize_t(strip.size())) < 0) fail("a page could not be encoded");
        }
        // Ends this page's directory, so the next page's tags start a new one.
        if (!TIFFWriteDirectory(t)) fail("a page could not be written");
    }
    tif.reset();  // closing writes what is left
    // Only after closing is mem.data the complete file; writeFile then replaces the file on disk
    // in one step.
    exportsupport::writeFile(fileName, mem.data);
}

}  // namespace reportkit
