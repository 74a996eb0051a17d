/*
 * Shows a report's pages in a scrolling column and keeps the toolbar in step with the scroll
 * position and zoom. The Viewer owns the Report, runs it, and hands the canvas a pointer to the
 * report's page list, which the canvas reads but does not own. Every change of zoom, viewport size
 * or report goes through relayout, which turns the zoom mode into a scale. The canvas lays the
 * page rectangles out at that scale, and updateControls then refreshes the page label, the buttons
 * and the zoom box. The current page is derived from the scroll bar alone, so scrolling only has
 * to call updateControls.
 */
#include "reportkit/ui/viewer.h"

#include "platform/cursor.h"
#include "platform/errortrap.h"
#include "platform/prompter.h"
#include "reportkit/painter.h"
#include "reportkit/ui/printing.h"
#include "reportkit/report.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace reportkit {

namespace {
constexpr int kMargin = 16;  // pixels around and between pages
constexpr int kShadow = 4;
// Twips are 1440 per inch, so at 96 pixels per inch one pixel is 15 twips. At 100 % the scale is
// 1/15 pixel per twip: a 12240-twip-wide page is 816 pixels wide.
constexpr double kTwipsPerPixel = 15.0;  // 100 % shows a page at its real size on a 96 dpi screen
// These are the zoom box's preset items and the steps of zoomIn and zoomOut. stepZoom depends on
// them being in rising order.
const int kPresets[] = {50, 75, 100, 125, 150, 200};
// This is the empty list that pages() returns when there is no report. It is static, so a
// reference to it never dangles.
const QList<Page> kNoPages;
}  // namespace

// The pages, one under the other, drawn at one scale. A page is drawn straight onto the
// window, only where it shows: that takes a few milliseconds, less than making a picture
// of the whole page (megabytes of fresh memory for each page and each zoom) took.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("pageCanvas"));
        // paintEvent fills every exposed pixel itself, grey or page, so Qt need not erase the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The canvas does not own the list, and the pointer must stay valid while it is set. The
    // rectangles are rebuilt only by setScale, so a caller that changes the pages must relayout
    // afterwards, as setReport does.
    void setPages(const QList<Page>* pages) {
        pages_ = pages;
        update();
    }
    const QList<Page>& pages() const { return pages_ ? *pages_ : kNoPages; }

    // All pages share one width: the widest page plus two margins, or the viewport width if that
    // is larger. Each page is centred in it. With scale 1/15, a 12240 x 15840 page and a 700-pixel
    // viewport, width is 848, the first rect is (16, 16, 816, 1056) and the next page starts at y
    // = 1088.
    void setScale(double pixelsPerTwip, int minWidth) {
        scale_ = pixelsPerTwip;
        rects_.clear();
        int contentWidth = 0;
        for (const Page& p : pages()) contentWidth = qMax(contentWidth, int(std::lround(p.size.width() * scale_)));
        const int width = qMax(minWidth, contentWidth + 2 * kMargin);
        int y = kMargin;
        for (const Page& p : pages()) {
            const int w = int(std::lround(p.size.width() * scale_)), h = int(std::lround(p.size.height() * scale_));
            rects_.append(QRect((width - w) / 2, y, w, h));
            y += h + kMargin;
        }
        // Without pages the canvas is still two margins high.
        setFixedSize(width, qMax(y, kMargin * 2));
        update();
    }
    double scale() const { return scale_; }
    const QList<QRect>& pageRects() const { return rects_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(128, 128, 128));
        for (int i = 0; i < rects_.size(); ++i) {
            const QRect r = rects_[i];
            // The page's area is widened by the shadow, so a shadow strip that is exposed on its
            // own is still redrawn.
            if (!r.adjusted(0, 0, kShadow, kShadow).intersects(e->rect())) continue;
            // The shadow is filled before the page, so the page covers all of it except the offset
            // strip.
            p.fillRect(r.translated(kShadow, kShadow), QColor(64, 64, 64));
            p.save();
            // The clip limits paintPage to the exposed part of the page, which keeps a scroll step
            // cheap.
            p.setClipRect(r.intersected(e->rect()));
            paintPage(p, pages()[i], QRectF(r), true);
            p.restore();
            p.setPen(QColor(32, 32, 32));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    const QList<Page>* pages_ = nullptr;
    double scale_ = 1.0 / kTwipsPerPixel;
    QList<QRect> rects_;
};

Viewer::Viewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportViewer"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("tbViewer"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The style's icons are read from their picture files each time they are asked for,
    // which cost more than a sheet's whole run: the viewer keeps them for the session
    // (never freed, so no picture outlives the application's end), each at the size the
    // toolbar shows, not at every size from 16 to 128 pixels that the style's icon holds.
    const auto shownAt = [this](QStyle::StandardPixmap sp) {
        return QIcon(style()->standardIcon(sp).pixmap(toolBar_->iconSize(), devicePixelRatioF()));
    };
    // The icons are built once, on the first Viewer ever made, using that viewer's style, toolbar
    // icon size and pixel ratio. Every later viewer reuses them.
    static const QIcon* const icons =
        new QIcon[4]{shownAt(QStyle::SP_MediaSkipBackward), shownAt(QStyle::SP_ArrowLeft),
                     shownAt(QStyle::SP_ArrowRight), shownAt(QStyle::SP_MediaSkipForward)};
    const QIcon &first = icons[0], &previous = icons[1], &next = icons[2], &last = icons[3];
    actPrint_ = toolBar_->addAction(QStringLiteral("Print..."));
    actPrint_->setObjectName(QStringLiteral("actPrint"));
    toolBar_->addSeparator();
    actFirst_ = toolBar_->addAction(first, QStringLiteral("First"));
    actFirst_->setObjectName(QStringLiteral("actFirstPage"));
    actPrevious_ = toolBar_->addAction(previous, QStringLiteral("Previous"));
    actPrevious_->setObjectName(QStringLiteral("actPreviousPage"));
    lblPage_ = new QLabel(toolBar_);
    lblPage_->setTextFormat(Qt::PlainText);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setContentsMargins(8, 0, 8, 0);
    toolBar_->addWidget(lblPage_);
    actNext_ = toolBar_->addAction(next, QStringLiteral("Next"));
    actNext_->setObjectName(QStringLiteral("actNextPage"));
    actLast_ = toolBar_->addAction(last, QStringLiteral("Last"));
    actLast_->setObjectName(QStringLiteral("actLastPage"));
    // With TextBesideIcon the navigation buttons would show their captions. Clearing the icon text
    // leaves them icon-only. Print has no icon and keeps its text.
    for (QAction* a : {actFirst_, actPrevious_, actNext_, actLast_}) a->setIconText(QString());
    actFirst_->setToolTip(QStringLiteral("First page"));
    actPrevious_->setToolTip(QStringLiteral("Previous page"));
    actNext_->setToolTip(QStringLiteral("Next page"));
    actLast_->setToolTip(QStringLiteral("Last page"));
    toolBar_->addSeparator();
    cboZoom_ = new QComboBox(toolBar_);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    cboZoom_->setEditable(true);
    // Typed zoom values are applied but never added as new items.
    cboZoom_->setInsertPolicy(QComboBox::NoInsert);
    // The item data is -1 or -2 for the two modes and the percent for a preset. The activated
    // handler below decodes these.
    cboZoom_->addItem(QStringLiteral("Fit Width"), -1);
    cboZoom_->addItem(QStringLiteral("Whole Page"), -2);
    for (int z : kPresets) cboZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    cboZoom_->setMinimumContentsLength(10);
    cboZoom_->setToolTip(QStringLiteral("Zoom (Ctrl+wheel)"));
    // The pages take the keyboard first (Page Up/Down): the box, and the line it types into
    // (which takes the focus in its place), only on a click.
    cboZoom_->setFocusPolicy(Qt::ClickFocus);
    cboZoom_->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    toolBar_->addWidget(cboZoom_);
    lay->addWidget(toolBar_);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("pageArea"));
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // keeps "fit width" from see-sawing
    area_->setBackgroundRole(QPalette::Dark);
    canvas_ = new PageCanvas(area_);
    area_->setWidget(canvas_);
    // The viewport's resizes and Ctrl+wheel events come to eventFilter.
    area_->viewport()->installEventFilter(this);
    area_->setFocusPolicy(Qt::StrongFocus);
    // Giving the viewer the focus focuses the scroll area, which handles Page Up and Page Down.
    setFocusProxy(area_);
    lay->addWidget(area_, 1);

    connect(actPrint_, &QAction::triggered, this, [this] { print(); });
    connect(actFirst_, &QAction::triggered, this, [this] { goToPage(1); });
    connect(actPrevious_, &QAction::triggered, this, [this] { goToPage(currentPage() - 1); });
    connect(actNext_, &QAction::triggered, this, [this] { goToPage(currentPage() + 1); });
    connect(actLast_, &QAction::triggered, this, [this] { goToPage(pageCount()); });
    // Scrolling can change the current page, so the label and buttons are refreshed on every value
    // change.
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateControls(); });
    connect(cboZoom_, &QComboBox::activated, this, [this](int index) {
        const int v = cboZoom_->itemData(index).toInt();
        if (v == -1) setZoomMode(ZoomMode::FitWidth);
        else if (v == -2) setZoomMode(ZoomMode::WholePage);
        else setZoomPercent(v);
    });
    // The pattern accepts one to three digits with an optional percent sign and spaces, such as "
    // 150 %". The range is enforced later: typing 999 ends as 200.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d{1,3}\\s*%?\\s*")), this);
    cboZoom_->lineEdit()->setValidator(validator);
    connect(cboZoom_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QString t = cboZoom_->lineEdit()->text();
        t.remove(QLatin1Char('%'));
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        // The line is marked unmodified before applying, so updateControls rewrites it with the
        // clamped value. Text that does not parse, such as an empty box, makes updateControls
        // restore the current zoom.
        cboZoom_->lineEdit()->setModified(false);
        if (ok) setZoomPercent(v);
        else updateControls();
    });
    // With no pages yet, this lays out an empty canvas and sets the initial controls.
    relayout();
}

// report_ is destroyed after this body, but the canvas, a child widget, is deleted even later by
// QWidget. Detaching first keeps the canvas from holding a pointer to freed pages.
Viewer::~Viewer() { canvas_->setPages(nullptr); }

void Viewer::setReport(std::unique_ptr<Report> report) {
    // The report is run before its pages are taken.
    if (report) report->run();
    // The canvas is detached before the move-assignment frees the old report and its pages.
    canvas_->setPages(nullptr);
    report_ = std::move(report);
    canvas_->setPages(report_ ? &report_->document().pages : nullptr);
    // Resetting this forces updateControls to emit currentPageChanged for the new report, even if
    // the page number is the same.
    lastReportedPage_ = -1;
    relayout();
    area_->verticalScrollBar()->setValue(0);
    updateControls();
}

void Viewer::clear() { setReport(nullptr); }

const QList<Page>& Viewer::pages() const { return report_ ? report_->document().pages : kNoPages; }

const Document* Viewer::document() const { return report_ ? &report_->document() : nullptr; }

int Viewer::currentPage() const {
    const QList<QRect>& rects = canvas_->pageRects();
    if (rects.isEmpty()) return 0;
    // The probe sits a third of the way down the view. The current page is the last one whose top,
    // less half a margin, lies above the probe. With a 600-pixel view and page tops at 16 and
    // 1088: at scroll 0 the probe is 200, giving page 1; at scroll 900 the probe is 1100 and 1080
    // ≤ 1100, giving page 2.
    const int probe = area_->verticalScrollBar()->value() + area_->viewport()->height() / 3;
    int n = 1;
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].top() - kMargin / 2 <= probe) n = i + 1;
    return n;
}

void Viewer::goToPage(int number) {
    const QList<QRect>& rects = canvas_->pageRects();
    if (rects.isEmpty()) return;
    // Out-of-range requests clamp, so Previous on page 1 stays on page 1.
    number = qBound(1, number, int(rects.size()));
    // The page's top is placed one margin below the top of the view. QScrollBar clamps the value,
    // so pages near the end may stop lower.
    area_->verticalScrollBar()->setValue(rects[number - 1].top() - kMargin);
    updateControls();
}

QString Viewer::pageText() const {
    if (pageCount() == 0) return QStringLiteral("No pages");
    return QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount());
}

void Viewer::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    relayout();
    // The signal is emitted even when the mode is unchanged.
    emit zoomChanged();
}

void Viewer::setZoomPercent(int percent) {
    zoomPercent_ = qBound(kMinZoom, percent, kMaxZoom);
    setZoomMode(ZoomMode::Percent);
}

// This converts the scale back to percent: 1/15 × 15 × 100 = 100. In the fit modes the result is
// usually not a preset.
double Viewer::effectiveZoom() const { return canvas_->scale() * kTwipsPerPixel * 100.0; }

void Viewer::zoomIn() { stepZoom(1); }
void Viewer::zoomOut() { stepZoom(-1); }

// The 0.5 tolerance keeps rounding noise from counting as a step. At 100.2 %, zoom in goes to 125
// and zoom out to 75. At 87.3 %, zoom in goes to 100 and zoom out to 75. At 200 %, zoom in finds
// nothing and changes nothing.
void Viewer::stepZoom(int direction) {
    const double now = effectiveZoom();
    int next = -1;
    if (direction > 0) {
        for (int z : kPresets)
            if (z > now + 0.5) {
                next = z;
                break;
            }
    } else {
        for (int z : kPresets)
            if (z < now - 0.5) next = z;
    }
    if (next > 0) setZoomPercent(next);
}

void Viewer::relayout() {
    // setFixedSize and the scroll-bar changes can resize the viewport. This flag keeps eventFilter
    // from starting a nested relayout meanwhile.
    inRelayout_ = true;
    const QScrollBar* bar = area_->verticalScrollBar();
    // The scroll position is kept as a fraction of the canvas height, so the same part of the
    // document stays in view. For example, 500 of 2000 becomes 1000 of 4000 after doubling the
    // zoom.
    const double fraction = canvas_->height() > 0 ? double(bar->value()) / canvas_->height() : 0.0;
    double widest = 0, tallest = 0;
    for (const Page& p : pages()) {
        widest = qMax(widest, p.size.width());
        tallest = qMax(tallest, p.size.height());
    }
    // Without pages the layout assumes 8.5 x 11 inches at 1440 twips per inch.
    if (widest <= 0) widest = 12240, tallest = 15840;
    const QSize view = area_->viewport()->size();
    // The 1.0 floor keeps the scale positive when the viewport is narrower than two margins.
    const double fitWidth = qMax(1.0, double(view.width() - 2 * kMargin)) / widest;
    double scale = 1.0 / kTwipsPerPixel;
    switch (zoomMode_) {
    case ZoomMode::FitWidth: scale = fitWidth; break;
    // Whole Page takes the smaller of the width fit and the height fit, so the tallest page fits
    // both ways.
    case ZoomMode::WholePage: scale = qMin(fitWidth, qMax(1.0, double(view.height() - 2 * kMargin)) / tallest); break;
    case ZoomMode::Percent: scale = zoomPercent_ / 100.0 / kTwipsPerPixel; break;
    }
    scale = qMax(scale, 0.005);
    // The viewport width is passed as the minimum, so narrow pages are centred in the view.
    canvas_->setScale(scale, view.width());
    area_->verticalScrollBar()->setValue(int(std::lround(fraction * canvas_->height())));
    inRelayout_ = false;
    // Called after the flag is cleared, so the label and the currentPageChanged signal reflect the
    // new layout.
    updateControls();
}

void Viewer::updateControls() {
    const int n = pageCount(), cur = currentPage();
    lblPage_->setText(pageText());
    // Without pages both cur and n are 0, so every navigation button and Print are disabled.
    actFirst_->setEnabled(cur > 1);
    actPrevious_->setEnabled(cur > 1);
    actNext_->setEnabled(cur < n);
    actLast_->setEnabled(cur < n);
    actPrint_->setEnabled(n > 0);
    if (!cboZoom_->lineEdit()->isModified()) {  // not while the user types a zoom
        int index = -1;
        if (zoomMode_ == ZoomMode::FitWidth) index = 0;
        else if (zoomMode_ == ZoomMode::WholePage) index = 1;
        else index = cboZoom_->findData(zoomPercent_);
        // A preset percent selects its item. Any other percent, such as 90 typed in, is shown only
        // as the edit text.
        if (index >= 0) cboZoom_->setCurrentIndex(index);
        else cboZoom_->setEditText(QStringLiteral("%1%").arg(zoomPercent_));
    }
    // currentPageChanged fires only when the number actually changes, not on every scroll step.
    if (cur != lastReportedPage_) {
        lastReportedPage_ = cur;
        emit currentPageChanged(cur);
    }
}

bool Viewer::print() {
    const Document* doc = document();
    // Nothing to print: the user hears a beep and gets false without seeing the printer dialog.
    if (!doc || doc->isEmpty()) {
        platform::Prompter::instance().beep();
        return false;
    }
    bool printed = false;
    // printed is assigned only if printDocumentWithDialog returns. If it throws, print returns
    // false.
    platform::trapErrors(objectName() + QStringLiteral(".Print"), [&] { printed = printDocumentWithDialog(*doc); });
    return printed;
}

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize && !inRelayout_) {
        relayout();
        // Returning false lets the scroll area handle the resize as well.
        return false;
    }
    if (watched == area_->viewport() && event->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(event);
        if (we->modifiers() & Qt::ControlModifier) {
            const int dy = we->angleDelta().y();
            // Each wheel event zooms one preset step, whatever the size of its delta. A purely
            // horizontal event with Ctrl is swallowed without zooming.
            if (dy != 0) stepZoom(dy > 0 ? 1 : -1);
            we->accept();
            // Consuming the event keeps Ctrl+wheel from also scrolling the pages.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing the viewer relayouts even when the viewport's own resize has not reached the
    // filter.
    relayout();
}

}  // namespace reportkit
