/*
 * Turns a report's layout and rows into pages. Report keeps one section slot per kind and items
 * whose names are unique across the report; run calls the start code, fetches the rows and hands
 * both to Engine, which walks the rows once, printing headers, details and footers in order.
 * Before a section prints, Engine binds its fields to the current row and runs the format code,
 * then copies each visible item into a DisplayItem with its text laid out. A section that would
 * pass above the page footer starts a new page. The document is built on the first run and
 * returned as it is afterwards.
 */
#include "reportkit/report.h"

#include "platform/error.h"
#include "platform/errortrap.h"
#include "platform/logging.h"
#include "platform/vbnumbers.h"
#include "reportkit/textfit.h"
#include "reportkit/textlayout.h"

#include <cmath>

namespace reportkit {

namespace {

// Empty or null is false. A string counts as a number when it parses as one (" 0 " is false, "2"
// true), otherwise only "true" or "yes" in any case are true, so "no" is false. Other types count
// when nonzero or true.
bool isTruthy(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (auto n = platform::parseNumber(s)) return *n != 0.0;
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    }
    return v.toDouble() != 0.0 || v.toBool();
}

// Where a picture lands in its frame.
// The picture's natural size in twips: a drawing's own at 96 dpi, pixels at their
// stored resolution (files store dots per metre, rounded: 3780 is 96 dpi).
QSizeF naturalTwips(const Item& it) {
    // A drawing of 200 by 100 pixels is 3000 by 1500 twips, 15 twips per pixel at 96 dpi.
    if (!it.vectorPicture.isEmpty()) return QSizeF(it.vectorSize) * (kTwipsPerInch / 96.0);
    if (it.picture.isNull()) return QSizeF();
    // Dots per metre are turned back into whole dpi: 3780 times 0.0254 is 96.01, which rounds to
    // 96, and 11811 gives 300. A picture with no resolution counts as 96 dpi. A 600-pixel-wide
    // picture at 300 dpi is 2880 twips.
    auto dpi = [](int dotsPerMeter) { return dotsPerMeter > 0 ? qMax(1.0, std::round(dotsPerMeter * 0.0254)) : 96.0; };
    return QSizeF(it.picture.width() * kTwipsPerInch / dpi(it.picture.dotsPerMeterX()),
                  it.picture.height() * kTwipsPerInch / dpi(it.picture.dotsPerMeterY()));
}

QRectF pictureRect(const Item& it, const QRectF& frame) {
    QSizeF natural = naturalTwips(it);
    // No picture gives an empty rect, which the painter takes as nothing to draw.
    if (natural.isEmpty()) return QRectF();
    if (it.sizeMode == SizeMode::Stretch) return frame;
    // Zoom scales up or down to the largest size inside the frame: 4500 by 2250 in a 2000 by 1000
    // frame becomes 2000 by 1000. Clip keeps the natural size and the painter cuts it at the
    // frame.
    if (it.sizeMode == SizeMode::Zoom) natural.scale(frame.size(), Qt::KeepAspectRatio);
    if (it.pictureAlignment == PictureAlign::TopLeft) return QRectF(frame.topLeft(), natural);
    // Centred: a 500 by 500 picture in a 2000 by 1000 frame at the origin starts at (750, 250).
    return QRectF(frame.center().x() - natural.width() / 2.0, frame.center().y() - natural.height() / 2.0,
                  natural.width(), natural.height());
}

}  // namespace

// Lays a report's sections out on pages.
class Engine {
public:
    // The page setup is copied now, so code that changes it during the run does not move this
    // layout.
    Engine(Report& r, const QList<Row>& rows) : r_(r), rows_(rows), setup_(r.pageSetup()) {}

    // With no rows the report header and footer still print, bound to no row, so their bound
    // fields get an empty value.
    void run(Document& doc) {
        doc_ = &doc;
        const Row* first = rows_.isEmpty() ? nullptr : &rows_.first();
        const Row* last = rows_.isEmpty() ? nullptr : &rows_.last();
        // The report header opens the first page, above its page header.
        startPage(first, false);
        print(SectionKind::ReportHeader, first);
        // Placed directly, without the page-break test, and bound to the first row.
        if (Section* s = prepare(SectionKind::PageHeader, first)) place(*s);
        Section* group = r_.findSection(SectionKind::GroupHeader);
        const Row* prev = nullptr;
        for (const Row& row : rows_) {
            if (group) {
                // A group starts at the first row and wherever the group field's text differs from
                // the previous row's; values compare as strings, so 1 and "1" fall into one group.
                const bool changed =
                    !prev || row.value(group->groupField).toString() != prev->value(group->groupField).toString();
                // The closing footer binds to the previous row, the last of its group, before the
                // new header binds to this one.
                if (changed && prev) print(SectionKind::GroupFooter, prev);
                if (changed) print(SectionKind::GroupHeader, &row);
            }
            print(SectionKind::Detail, &row);
            prev = &row;
        }
        // The last group's footer prints only when there were rows.
        if (group && prev) print(SectionKind::GroupFooter, prev);
        print(SectionKind::ReportFooter, last);
        // The last page's footer binds to the row of the last printed section, or to the last row
        // when nothing printed.
        finishPage(lastPrinted_ ? lastPrinted_ : last);
        r_.currentRow_ = nullptr;
    }

private:
    // The lowest y a section may reach: page height less the bottom margin and the page footer
    // when it is visible. Letter with a 360-twip footer gives 15840 - 1440 - 360 = 14040.
    double limit() const {
        const Section* footer = r_.findSection(SectionKind::PageFooter);
        const double h = footer && footer->visible ? footer->height : 0.0;
        return setup_.pageHeight() - setup_.bottomMargin - h;
    }

    // A new page's body starts empty, so its first section is placed even when taller than the
    // room, instead of opening page after page.
    void startPage(const Row* row, bool withHeader = true) {
        Page page;
        // Pages are numbered from 1 in the order they are appended.
        page.number = int(doc_->pages.size()) + 1;
        page.size = QSizeF(setup_.pageWidth(), setup_.pageHeight());
        doc_->pages.append(page);
        y_ = setup_.topMargin;
        hasBody_ = false;
        if (!withHeader) return;
        if (Section* s = prepare(SectionKind::PageHeader, row)) place(*s);
    }

    void finishPage(const Row* row) {
        if (Section* s = prepare(SectionKind::PageFooter, row)) {
            // The footer sits at the foot of the page whatever room is left: 14040 for the example
            // above.
            y_ = setup_.pageHeight() - setup_.bottomMargin - s->height;
            place(*s);
        }
    }

    void print(SectionKind kind, const Row* row) {
        Section* s = prepare(kind, row);
        if (!s) return;
        // The half twip absorbs rounding, so a section ending within 0.5 twip of the limit still
        // fits. A page with no body yet does not break.
        if (hasBody_ && y_ + s->height > limit() + 0.5) {
            // The old page's footer binds to the row of its last section, the new page's header to
            // this row. The section, prepared already, is placed on the new page without running
            // its format code again.
            finishPage(lastPrinted_);
            startPage(row);
            // prepare for the footer moved currentRow_ to the previous row; it points at this row
            // again before placing.
            r_.currentRow_ = row;
        }
        place(*s);
        hasBody_ = true;
        lastPrinted_ = row;
    }

    // Binds the section's fields to the row and runs its format code (also for a hidden
    // section, which the code may show again); nullptr when it does not print.
    Section* prepare(SectionKind kind, const Row* row) {
        Section* s = r_.findSection(kind);
        if (!s) return nullptr;
        r_.currentRow_ = row;
        for (const auto& item : s->items) {
            // Items without a data field keep the text or check mark that code set.
            if (item->dataField.isEmpty()) continue;
            // With no row the value is empty, so a check box clears and a field shows the empty
            // value formatted.
            const QVariant v = row ? row->value(item->dataField) : QVariant();
            if (item->kind == ItemKind::CheckBox) item->checked = isTruthy(v);
            else item->text = platform::vbFormat(v, item->outputFormat);
        }
        // A failing format code is reported once, not once per row.
        try {
            r_.format(*s);
        } catch (const std::exception& e) {
            // Only the first failure of the run is shown; later ones go to the log. The section
            // still prints with whatever the code set before it failed.
            if (!formatFailed_) platform::reportTrappedError(e, r_.name());
            else platform::logPassedOver(platform::lcReport(), r_.name() + QStringLiteral(".Format"),
                                         platform::describeError(e));
            formatFailed_ = true;
        }
        // The format code can hide or show the section, so visibility is read after it.
        return s->visible ? s : nullptr;
    }

    void place(const Section& s) {
        Page& page = doc_->pages.last();
        // Items sit at the left margin plus their offset, and at the section's current y.
        const double x0 = setup_.leftMargin, y0 = y_;
        for (const auto& ip : s.items) {
            const Item& it = *ip;
            // Hidden items leave no display item on the page.
            if (!it.visible) continue;
            DisplayItem d;
            d.name = it.name;
            d.kind = it.kind;
            d.section = s.kind;
            d.rect = QRectF(x0 + it.left, y0 + it.top, it.width, it.height);
            d.foreColor = it.foreColor;
            d.backColor = it.backColor;
            d.border = it.border;
            switch (it.kind) {
            case ItemKind::Label:
            case ItemKind::Field:
            case ItemKind::CheckBox: {
                d.text = normalizeLineEnds(it.text);
                d.font = it.font;
                d.alignment = it.alignment;
                d.wordWrap = it.wordWrap;
                d.textRect = d.rect;
                if (it.kind == ItemKind::CheckBox) {
                    d.checked = it.checked;
                    // The box is the frame's height up to 180 twips, 15 twips in from the left and
                    // centred; the text starts 75 twips right of it. A 240-twip-high item gets a
                    // 180-twip box whose top is its centre less 90.
                    const double side = qMin(d.rect.height(), 180.0);
                    d.boxRect = QRectF(d.rect.left() + 15, d.rect.center().y() - side / 2.0, side, side);
                    d.textRect.setLeft(d.boxRect.right() + 75);
                }
                d.lines = layouts_.layout(d.text, d.font, d.textRect, d.alignment, d.wordWrap);
                // The fitted font needs a second layout; the first one is kept when the whole text
                // shows.
                if (it.shrinkToFit && !showsWholeText(d.text, d.lines, d.textRect)) {
                    d.font = fittedFont(d.text, d.font, d.textRect, d.alignment, d.wordWrap);
                    d.lines = layouts_.layout(d.text, d.font, d.textRect, d.alignment, d.wordWrap);
                }
                break;
            }
            case ItemKind::Line:
                d.line = QLineF(x0 + it.x1, y0 + it.y1, x0 + it.x2, y0 + it.y2);
                // A line's rect is the box of its two ends, 0 wide or high for a straight rule; it
                // then takes the pen settings below like a shape.
                d.rect = QRectF(d.line.p1(), d.line.p2()).normalized();
                [[fallthrough]];
            case ItemKind::Shape:
                d.lineWeight = it.lineWeight;
                d.lineStyle = it.lineStyle;
                d.lineColor = it.lineColor;
                break;
            case ItemKind::Image:
                d.image = it.picture;
                d.vectorImage = it.vectorPicture;
                d.sizeMode = it.sizeMode;
                // The picture's rect may be larger than the frame (Clip) or set off within it; the
                // painter clips to d.rect.
                d.imageRect = pictureRect(it, d.rect);
                break;
            }
            page.items.append(std::move(d));
        }
        // The section takes its set height, however far its items reach.
        y_ += s.height;
    }

    Report& r_;
    const QList<Row>& rows_;
    const PageSetup setup_;
    Document* doc_ = nullptr;
    double y_ = 0;
    bool hasBody_ = false;
    // The row of the last section printed; page footers bind to it.
    const Row* lastPrinted_ = nullptr;
    // Set by the first failing format code, so that later failures are only logged.
    bool formatFailed_ = false;
    TextLayoutCache layouts_;  // the run's texts, each shaped once
};

// The three sections every report has start empty and 0 high; the other kinds appear only when
// added.
Report::Report(QString name) : name_(std::move(name)) {
    section(SectionKind::PageHeader);
    section(SectionKind::Detail);
    section(SectionKind::PageFooter);
}

Report::~Report() = default;

Section& Report::section(SectionKind kind) {
    // One slot per kind, indexed by its value, so a report holds at most one section of each kind.
    auto& slot = sections_[size_t(kind)];
    if (!slot) slot = std::make_unique<Section>(kind, sectionKindName(kind), 0.0);
    return *slot;
}

Section* Report::findSection(SectionKind kind) const { return sections_[size_t(kind)].get(); }

Section& Report::addSection(SectionKind kind, double height, const QString& name) {
    // Adding a section that exists keeps its items and only sets its height and, when one is
    // given, its name.
    Section& s = section(kind);
    s.height = height;
    if (!name.isEmpty()) s.name = name;
    return s;
}

void Report::setGroup(const QString& field, double headerHeight, double footerHeight) {
    // One group level: a second call replaces the field and heights of the first.
    addSection(SectionKind::GroupHeader, headerHeight).groupField = field;
    addSection(SectionKind::GroupFooter, footerHeight);
}

Item& Report::add(SectionKind s, std::unique_ptr<Item> item) {
    // Names are unique across all sections without regard to case, as findItem matches; the
    // report's default font replaces the item's own.
    if (item->name.isEmpty() || findItem(item->name))
        throw platform::Error(platform::kErrInvalidUse,
                              QStringLiteral("Item name '%1' is empty or already used.").arg(item->name), name_);
    item->font = defaultFont_;
    Section& sec = section(s);
    sec.items.push_back(std::move(item));
    return *sec.items.back();
}

Item& Report::addLabel(SectionKind s, const QString& name, double left, double top, double width, double height,
                       const QString& caption) {
    auto it = std::make_unique<Item>(ItemKind::Label, name);
    it->left = left, it->top = top, it->width = width, it->height = height;
    it->text = caption;
    return add(s, std::move(it));
}

Item& Report::addField(SectionKind s, const QString& name, double left, double top, double width, double height,
                       const QString& dataField, const QString& outputFormat) {
    auto it = std::make_unique<Item>(ItemKind::Field, name);
    it->left = left, it->top = top, it->width = width, it->height = height;
    // The field shows its own name until a row binds it, or with no data field until code sets its
    // text.
    it->text = name;
    it->dataField = dataField;
    it->outputFormat = outputFormat;
    return add(s, std::move(it));
}

Item& Report::addCheckBox(SectionKind s, const QString& name, double left, double top, double width, double height,
                          const QString& caption, const QString& dataField) {
    auto it = std::make_unique<Item>(ItemKind::CheckBox, name);
    it->left = left, it->top = top, it->width = width, it->height = height;
    it->text = caption;
    it->dataField = dataField;
    return add(s, std::move(it));
}

Item& Report::addLine(SectionKind s, const QString& name, double x1, double y1, double x2, double y2, double weight) {
    auto it = std::make_unique<Item>(ItemKind::Line, name);
    it->x1 = x1, it->y1 = y1, it->x2 = x2, it->y2 = y2;
    // The box spans both ends: (2000,100)-(0,100) gives left 0, top 100, width 2000, height 0.
    it->left = qMin(x1, x2), it->top = qMin(y1, y2);
    it->width = qAbs(x2 - x1), it->height = qAbs(y2 - y1);
    it->lineWeight = weight;
    return add(s, std::move(it));
}

Item& Report::addShape(SectionKind s, const QString& name, double left, double top, double width, double height) {
    auto it = std::make_unique<Item>(ItemKind::Shape, name);
    it->left = left, it->top = top, it->width = width, it->height = height;
    return add(s, std::move(it));
}

Item& Report::addImage(SectionKind s, const QString& name, double left, double top, double width, double height,
                       SizeMode mode) {
    auto it = std::make_unique<Item>(ItemKind::Image, name);
    it->left = left, it->top = top, it->width = width, it->height = height;
    it->sizeMode = mode;
    return add(s, std::move(it));
}

Item* Report::findItem(const QString& name) const {
    // Sections are searched in print order, report header first.
    for (const auto& s : sections_)
        if (s)
            if (Item* i = s->findItem(name)) return i;
    return nullptr;
}

Item& Report::item(const QString& name) const {
    if (Item* i = findItem(name)) return *i;
    throw platform::Error(platform::kErrInvalidUse, QStringLiteral("The report has no item '%1'.").arg(name), name_);
}

QList<Item*> Report::items() const {
    QList<Item*> out;
    for (const auto& s : sections_)
        if (s)
            for (const auto& i : s->items) out.append(i.get());
    return out;
}

void Report::reportStart() {
    if (startHook) startHook(*this);
}

void Report::format(Section& section) {
    if (formatHook) formatHook(*this, section);
}

const Document& Report::run() {
    // Later calls return the first document without running again, even when the layout has
    // changed since.
    if (ran_) return document_;
    ran_ = true;
    document_ = Document();
    document_.reportName = name_;
    // The start code runs before the rows are fetched and before the caption and page setup are
    // copied, so changes it makes to them take effect.
    platform::trapErrors(name_, [&] { reportStart(); });
    document_.caption = caption_;  // the start code may set it
    QList<Row> rows;
    platform::trapErrors(name_, [&] { rows = dataSource_.fetch(); });
    document_.pageSetup = pageSetup_;
    // Engine copies the page setup again for its layout.
    Engine(*this, rows).run(document_);
    return document_;
}

}  // namespace reportkit
