// Excel: the texts of the pages placed into one sheet. The edges of the texts make the
// grid: every left and right edge of any page starts a column, every top and bottom edge
// of a page starts a row, so each text lands in the cell where its frame begins and spans
// (merged) the cells its frame covers. The pages follow one another down the sheet.
#include "reportkit/export.h"
#include "reportkit/exportformats.h"
#include "reportkit/exportsupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <set>
#include <xlsxwriter.h>

namespace reportkit {

namespace {

// Edges closer than this (three pixels) are one grid line.
constexpr double kSnap = 45;
// Excel holds no more than this in one cell.
constexpr qsizetype kMaxCellText = 32767;

// Sorted edges with the near ones merged into the first of them.
QList<double> gridLines(QList<double> edges) {
    std::sort(edges.begin(), edges.end());
    QList<double> out;
    for (double e : edges)
        if (out.isEmpty() || e - out.last() > kSnap) out << e;
    // Texts thinner than the snap still get a cell.
    if (out.size() == 1) out << out[0] + std::max(kSnap, edges.last() - out[0]);
    return out;
}

// The grid line at or just before x.
int lineIndex(const QList<double>& lines, double x) {
    const auto it = std::upper_bound(lines.begin(), lines.end(), x + kSnap);
    return int(std::max<qsizetype>(0, (it - lines.begin()) - 1));
}

struct Span {
    int first, last;
};

// The cells between the grid lines of [from, to): at least one.
Span spanOf(const QList<double>& lines, double from, double to) {
    const int cells = int(lines.size()) - 1;
    const int first = std::min(lineIndex(lines, from), cells - 1);
    const int last = std::clamp(lineIndex(lines, to) - 1, first, cells - 1);
    return {first, last};
}

struct Cell {
    const DisplayItem* item;
    Span rows, cols;
    QString text;
};

QString cellText(const DisplayItem& d) {
    QString text = exportsupport::visibleText(d);
    if (d.kind == ItemKind::CheckBox)
        text.prepend(d.checked ? QChar(0x2612) : QChar(0x2610)).insert(1, QLatin1Char(' '));
    return text.left(kMaxCellText);
}

lxw_color_t excelColor(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}

    lxw_format* of(const DisplayItem& d, bool wrap) {
        const QString key = QStringList{d.font.family,
                                        QString::number(d.font.pointSize),
                                        QString::number(int(d.font.bold) | int(d.font.italic) << 1 |
                                                        int(d.font.underline) << 2 | int(wrap) << 3),
                                        QString::number(d.foreColor.rgba()),
                                        QString::number(d.backColor.isValid() ? d.backColor.rgba() : 0u),
                                        QString::number(int(d.alignment)),
                                        QString::number(int(d.border.left) | int(d.border.top) << 1 |
                                                        int(d.border.right) << 2 | int(d.border.bottom) << 3),
                                        QString::number(d.border.color.rgba())}
                                .join(QLatin1Char('|'));
        if (lxw_format* f = cache_.value(key)) return f;
        lxw_format* f = workbook_add_format(wb_);
        const QByteArray family = d.font.family.toUtf8();
        format_set_font_name(f, family.constData());
        format_set_font_size(f, d.font.pointSize);
        if (d.font.bold) format_set_bold(f);
        if (d.font.italic) format_set_italic(f);
        if (d.font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (d.foreColor != Qt::black) format_set_font_color(f, excelColor(d.foreColor));
        if (d.backColor.isValid() && d.backColor.alpha() > 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, excelColor(d.backColor));
        }
        format_set_align(f, d.alignment == HAlign::Center  ? LXW_ALIGN_CENTER
                            : d.alignment == HAlign::Right ? LXW_ALIGN_RIGHT
                                                           : LXW_ALIGN_LEFT);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (wrap) format_set_text_wrap(f);
        const lxw_color_t bc = excelColor(d.border.color);
        if (d.border.left) format_set_left(f, LXW_BORDER_THIN), format_set_left_color(f, bc);
        if (d.border.top) format_set_top(f, LXW_BORDER_THIN), format_set_top_color(f, bc);
        if (d.border.right) format_set_right(f, LXW_BORDER_THIN), format_set_right_color(f, bc);
        if (d.border.bottom) format_set_bottom(f, LXW_BORDER_THIN), format_set_bottom_color(f, bc);
        cache_.insert(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    QHash<QString, lxw_format*> cache_;
};

// The cells of one page: each text where its frame starts, merged over what it covers
// unless another text already holds part of that; a text whose first cell is taken is
// added below what that cell holds.
QList<Cell> placeTexts(const QList<const DisplayItem*>& items, const QList<double>& cols,
                       const QList<double>& rows) {
    QList<Cell> cells;
    QHash<qint64, qsizetype> owner;  // row << 32 | column -> index in cells
    const auto key = [](int r, int c) { return (qint64(r) << 32) | qint64(c); };
    const auto isFree = [&](Span rs, Span cs) {
        for (int r = rs.first; r <= rs.last; ++r)
            for (int c = cs.first; c <= cs.last; ++c)
                if (owner.contains(key(r, c))) return false;
        return true;
    };
    for (const DisplayItem* d : items) {
        Span rs = spanOf(rows, d->rect.top(), d->rect.bottom());
        Span cs = spanOf(cols, d->rect.left(), d->rect.right());
        const QString text = cellText(*d);
        if (const auto it = owner.constFind(key(rs.first, cs.first)); it != owner.constEnd()) {
            Cell& c = cells[*it];
            c.text = (c.text + QLatin1Char('\n') + text).left(kMaxCellText);
            continue;
        }
        if (!isFree(rs, cs)) rs.last = rs.first;
        while (!isFree(rs, cs)) --cs.last;
        for (int r = rs.first; r <= rs.last; ++r)
            for (int c = cs.first; c <= cs.last; ++c) owner.insert(key(r, c), cells.size());
        cells.append({d, rs, cs, text});
    }
    return cells;
}

// Printed, the sheet takes the report's paper with narrow margins, so a page's columns fit
// across one sheet of paper.
void printSetup(lxw_worksheet* ws, const QSizeF& page) {
    const QSizeF portrait(std::min(page.width(), page.height()), std::max(page.width(), page.height()));
    const auto near = [&](double w, double h) { return qAbs(portrait.width() - w) < 30 && qAbs(portrait.height() - h) < 30; };
    if (near(12240, 15840)) worksheet_set_paper(ws, 1);  // Letter
    else if (near(12240, 20160)) worksheet_set_paper(ws, 5);  // Legal
    else if (near(11906, 16838)) worksheet_set_paper(ws, 9);  // A4
    if (page.width() > page.height()) worksheet_set_landscape(ws);
    worksheet_set_margins(ws, 0.25, 0.25, 0.25, 0.25);
}

}  // namespace

void writeExcel(const QList<Page>& pages, const QString& fileName, const QString& title) {
    exportsupport::checkFolder(fileName);

    // The texts to place, and the columns shared by all pages.
    QList<QList<const DisplayItem*>> texts;
    QList<double> colEdges;
    for (const Page& page : pages) {
        QList<const DisplayItem*> items;
        for (const DisplayItem& d : page.items) {
            if (!exportsupport::isTextItem(d) || d.rect.width() <= 0 || d.rect.height() <= 0) continue;
            if (d.kind != ItemKind::CheckBox && exportsupport::visibleText(d).trimmed().isEmpty()) continue;
            items << &d;
            colEdges << d.rect.left() << d.rect.right();
        }
        texts << items;
    }
    const QList<double> cols = gridLines(colEdges);

    // libxlsxwriter writes a file of its own: it goes to a private folder first.
    QTemporaryDir tmp;
    if (!tmp.isValid()) exportsupport::throwWriteError(fileName, QStringLiteral("no temporary folder"));
    const QByteArray tmpName = QFile::encodeName(tmp.filePath(QStringLiteral("export.xlsx")));
    const QByteArray tmpDir = QFile::encodeName(tmp.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* wb = workbook_new_opt(tmpName.constData(), &options);
    if (!wb) exportsupport::throwWriteError(fileName, QStringLiteral("the workbook could not be started"));
    const QByteArray titleUtf8 = title.toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(titleUtf8.constData());
    workbook_set_properties(wb, &props);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Report");
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    if (!pages.isEmpty()) printSetup(ws, pages.first().size);
    Formats formats(wb);
    lxw_error err = LXW_NO_ERROR;
    const auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    };

    for (qsizetype c = 0; c + 1 < cols.size(); ++c)
        check(worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), (cols[c + 1] - cols[c]) / 15.0, nullptr));

    QList<lxw_row_t> pageStarts;
    lxw_row_t firstRow = 0;
    for (qsizetype p = 0; p < texts.size() && err == LXW_NO_ERROR; ++p) {
        const QList<const DisplayItem*>& items = texts[p];
        if (items.isEmpty()) continue;
        QList<double> rowEdges;
        for (const DisplayItem* d : items) rowEdges << d->rect.top() << d->rect.bottom();
        const QList<double> rows = gridLines(rowEdges);
        if (firstRow > 0) pageStarts << firstRow;
        for (qsizetype r = 0; r + 1 < rows.size(); ++r)
            // Excel refuses rows taller than 409 points; only empty gaps between texts get that tall.
            check(worksheet_set_row(ws, firstRow + lxw_row_t(r),
                                    std::min(409.0, (rows[r + 1] - rows[r]) / kTwipsPerPoint), nullptr));
        for (const Cell& cell : placeTexts(items, cols, rows)) {
            const QByteArray text = cell.text.toUtf8();
            lxw_format* f = formats.of(*cell.item, cell.text.contains(QLatin1Char('\n')) || cell.rows.last > cell.rows.first);
            const lxw_row_t r1 = firstRow + lxw_row_t(cell.rows.first), r2 = firstRow + lxw_row_t(cell.rows.last);
            const lxw_col_t c1 = lxw_col_t(cell.cols.first), c2 = lxw_col_t(cell.cols.last);
            if (r1 == r2 && c1 == c2) check(worksheet_write_string(ws, r1, c1, text.constData(), f));
            else check(worksheet_merge_range(ws, r1, c1, r2, c2, text.constData(), f));
        }
        firstRow += lxw_row_t(rows.size() - 1);
    }
    // A printed sheet breaks where the report's pages did.
    if (pageStarts.size() > 1023) pageStarts.resize(1023);  // as many as a sheet takes
    pageStarts << 0;                                        // the list ends with a zero
    if (pageStarts.size() > 1) check(worksheet_set_h_pagebreaks(ws, pageStarts.data()));

    errno = 0;
    const lxw_error closed = workbook_close(wb);  // writes the file and frees the workbook
    const int systemError = errno;
    check(closed);
    if (err != LXW_NO_ERROR) {
        // The library's own words, and the system's reason when it had one (a full disk).
        QString reason = QString::fromUtf8(lxw_strerror(err));
        if (systemError != 0) reason += QStringLiteral(" (%1)").arg(qt_error_string(systemError));
        exportsupport::throwWriteError(fileName, reason);
    }
    QFile written(QFile::decodeName(tmpName));
    if (!written.open(QIODevice::ReadOnly)) exportsupport::throwWriteError(fileName, written.errorString());
    const QByteArray bytes = written.readAll();
    if (bytes.size() != written.size()) exportsupport::throwWriteError(fileName, written.errorString());
    exportsupport::writeFile(fileName, bytes);
}

}  // namespace reportkit
