/*
 * Tests for the report Viewer widget. Each test builds a small CountedReport, hands it to a Viewer
 * and checks one area: page navigation and the page label, toolbar icons, drawing at 96 dpi
 * against renderPage, zoom modes and Ctrl+wheel steps, release of owned reports, and printing
 * through the fixture's prompter. Each test creates a TestFixture before its Viewer. The shared
 * counter g_alive shows when the viewer has destroyed the reports it owns.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "reportkit/painter.h"
#include "reportkit/report.h"
#include "reportkit/ui/viewer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

using namespace reportkit;

namespace {

// Number of CountedReport objects alive: the constructor raises it and the destructor lowers it,
// so it returns to 0 only once every report has been deleted.
int g_alive = 0;

// Report with a 4000-twip detail section holding one field, plus a page footer label, fed rows
// "Row 1" to "Row n"; starts counts reportStart calls, so a test can tell a fresh run from reuse
// of pages already built.
class CountedReport : public Report {
public:
    explicit CountedReport(int rows) : Report("rptCounted") {
        ++g_alive;
        pageSetup().setMargins(720);
        addSection(SectionKind::Detail, 4000);
        addField(SectionKind::Detail, "txtName", 0, 0, 3000, 270, "Name");
        addLabel(SectionKind::PageFooter, "lblFoot", 0, 0, 3000, 270, "Footer");
        QList<Row> data;
        for (int i = 1; i <= rows; ++i) {
            Row r;
            r.set("Name", QString("Row %1").arg(i));
            data << r;
        }
        dataSource().setRows(data);
    }
    ~CountedReport() override { --g_alive; }
    int starts = 0;

protected:
    void reportStart() override { ++starts; }
};

// Builds a vertical wheel event at the widget's centre (120 is one notch, negative scrolls down)
// and delivers it synchronously with sendEvent, so the zoom or scroll change is visible on the
// next line.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers mods) {
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(target, &e);
}

}  // namespace

class ViewerTest : public QObject {
    Q_OBJECT
private slots:
    void showsPagesAndNavigates() {
        TestFixture fx(false);
        Viewer v;
        v.resize(900, 700);
        v.show();
        QCOMPARE(v.pageText(), QString("No pages"));
        auto* lbl = v.findChild<QLabel*>("lblPage");
        v.setReport(std::make_unique<CountedReport>(9));  // 3 details of 4000 twips a page
        QCOMPARE(v.pageCount(), 3);
        QCOMPARE(v.currentPage(), 1);
        QCOMPARE(lbl->text(), QString("Page 1 of 3"));
        QVERIFY(!v.findChild<QAction*>("actPreviousPage")->isEnabled());
        v.findChild<QAction*>("actLastPage")->trigger();
        QCOMPARE(v.currentPage(), 3);
        QCOMPARE(lbl->text(), QString("Page 3 of 3"));
        QVERIFY(!v.findChild<QAction*>("actNextPage")->isEnabled());
        v.findChild<QAction*>("actPreviousPage")->trigger();
        QCOMPARE(v.currentPage(), 2);
        // Asking for a page past the end clamps to the last page: 99 becomes 3.
        v.goToPage(99);
        QCOMPARE(v.currentPage(), 3);
        v.findChild<QAction*>("actFirstPage")->trigger();
        QCOMPARE(v.currentPage(), 1);
        // Scrolling down the pages moves the page number along.
        auto* bar = v.findChild<QScrollArea*>("pageArea")->verticalScrollBar();
        // Moving the scroll bar alone must update the label, with no navigation action triggered.
        bar->setValue(bar->maximum());
        QCOMPARE(lbl->text(), QString("Page 3 of 3"));
        // The page buttons show the style's pictures at the toolbar's size, enabled or not.
        const QSize size = v.findChild<QToolBar*>("tbViewer")->iconSize();
        // Each navigation action paired with the style's standard pixmap it must show; both Normal
        // and Disabled modes are compared, so a disabled button must also match the style's
        // disabled rendering.
        const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
            {"actFirstPage", QStyle::SP_MediaSkipBackward},
            {"actPreviousPage", QStyle::SP_ArrowLeft},
            {"actNextPage", QStyle::SP_ArrowRight},
            {"actLastPage", QStyle::SP_MediaSkipForward}};
        for (const auto& [name, picture] : buttons) {
            const QIcon shown = v.findChild<QAction*>(name)->icon(), style = v.style()->standardIcon(picture);
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                QCOMPARE(shown.pixmap(size, mode).toImage(), style.pixmap(size, mode).toImage());
        }
    }

    void showsThePageAsItPrintsAtScreenResolution() {
        // At 100 % a page is 816 x 1056 pixels: what the viewer shows of it is the page drawn
        // at 96 dpi, also after scrolling to the second page and back.
        TestFixture fx(false);
        Viewer v;
        v.resize(1000, 700);
        v.show();
        v.setReport(std::make_unique<CountedReport>(6));
        v.setZoomPercent(100);
        auto* canvas = v.findChild<QWidget*>("pageCanvas");
        QVERIFY(canvas);
        v.goToPage(2);
        v.goToPage(1);
        QApplication::processEvents();
        auto* area = v.findChild<QScrollArea*>("pageArea");
        // The visible part of the canvas in canvas coordinates: when scrolled, the canvas position
        // is negative, so translating by its negation gives the visible rectangle.
        const QRect shown = area->viewport()->rect().translated(-canvas->pos());
        const QImage grabbed = canvas->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
        // Reference image: at 100 % the viewer should match renderPage at 96 dpi pixel for pixel.
        const QImage page = renderPage(v.pages()[0], 96);
        // The page sits centred across the canvas, 16 px below its top.
        const QPoint origin((canvas->width() - page.width()) / 2, 16);  // centred, below the margin
        int compared = 0, differing = 0;
        for (int y = 0; y < grabbed.height(); ++y)
            for (int x = 0; x < grabbed.width(); ++x) {
                const QPoint at = QPoint(x, y) + shown.topLeft() - origin;
                // Pixels on the outer one-pixel ring of the page are skipped, because the viewer
                // draws a frame line there.
                if (!page.rect().adjusted(1, 1, -1, -1).contains(at)) continue;  // the page's own frame line
                differing += grabbed.pixel(x, y) != page.pixel(at);
                ++compared;
            }
        // Guards against a comparison that passes only because almost no pixels overlapped.
        QVERIFY(compared > 100000);
        QCOMPARE(differing, 0);
    }

    void zoomModesAndCtrlWheel() {
        TestFixture fx(false);
        Viewer v;
        v.resize(1000, 700);
        v.show();
        v.setReport(std::make_unique<CountedReport>(3));
        auto* area = v.findChild<QScrollArea*>("pageArea");
        QWidget* canvas = area->widget();
        // Fit width (the start): the page is as wide as the view less its margins.
        QCOMPARE(v.zoomMode(), Viewer::ZoomMode::FitWidth);
        // 12240 twips / 15 = 816 px of page width at 100 %; the viewport loses 16 px on each side.
        // For example, a viewport 848 px wide gives (848 - 32) / 816 * 100 = 100 %.
        const double fit = (area->viewport()->width() - 32) / 12240.0 * 15 * 100;
        QVERIFY(qAbs(v.effectiveZoom() - fit) < 0.01);
        QCOMPARE(canvas->width(), area->viewport()->width());

        v.setZoomMode(Viewer::ZoomMode::WholePage);
        // Page height at zoom z is 15840 * z / 1500 px (1056 px at 100 %); it must fit the
        // viewport height less its 32 px of margins, with 0.5 px slack for rounding.
        QVERIFY(15840 * v.effectiveZoom() / 1500 <= area->viewport()->height() - 32 + 0.5);

        v.setZoomPercent(100);
        QCOMPARE(v.effectiveZoom(), 100.0);
        QCOMPARE(v.findChild<QComboBox*>("cboZoom")->currentText(), QString("100%"));
        // Percent zoom is clamped to the 50 to 200 range: 300 gives 200 and 10 gives 50.
        v.setZoomPercent(300);
        QCOMPARE(v.effectiveZoom(), 200.0);
        v.setZoomPercent(10);
        QCOMPARE(v.effectiveZoom(), 50.0);

        // Ctrl+wheel moves in 25-point steps: 50 to 75 to 100, then back down, stopping at 50.
        wheel(area->viewport(), 120, Qt::ControlModifier);
        QCOMPARE(v.effectiveZoom(), 75.0);
        wheel(area->viewport(), 120, Qt::ControlModifier);
        QCOMPARE(v.effectiveZoom(), 100.0);
        wheel(area->viewport(), -120, Qt::ControlModifier);
        QCOMPARE(v.effectiveZoom(), 75.0);
        wheel(area->viewport(), -120, Qt::ControlModifier);
        wheel(area->viewport(), -120, Qt::ControlModifier);
        QCOMPARE(v.effectiveZoom(), 50.0);  // not below 50 %
        // A plain wheel scrolls and leaves the zoom alone.
        wheel(area->viewport(), -120, Qt::NoModifier);
        QCOMPARE(v.effectiveZoom(), 50.0);
        // From a fitted scale, Ctrl+wheel goes to the next step.
        v.setZoomMode(Viewer::ZoomMode::FitWidth);
        // Fit width gives a scale that is not one of the steps; one notch up must move to a larger
        // step and switch the mode to Percent.
        const double before = v.effectiveZoom();
        wheel(area->viewport(), 120, Qt::ControlModifier);
        QVERIFY(v.effectiveZoom() > before);
        QCOMPARE(v.zoomMode(), Viewer::ZoomMode::Percent);

        // The zoom box picks the modes too.
        auto* box = v.findChild<QComboBox*>("cboZoom");
        box->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the
        // signal is emitted by hand to reach the viewer's handler.
        emit box->activated(1);
        QCOMPARE(v.zoomMode(), Viewer::ZoomMode::WholePage);
    }

    void replacingTheReportReleasesTheOldOne() {
        TestFixture fx(false);
        {
            Viewer v;
            auto first = std::make_unique<CountedReport>(1);
            CountedReport* firstPtr = first.get();
            v.setReport(std::move(first));
            // setReport runs the report once to build its pages.
            QCOMPARE(firstPtr->starts, 1);
            QCOMPARE(g_alive, 1);
            // Replacing the report destroys the first one, so the count stays at 1.
            v.setReport(std::make_unique<CountedReport>(6));
            QCOMPARE(g_alive, 1);
            QCOMPARE(v.pageCount(), 2);
            // With 3 details per page, 6 rows give 2 pages, and the second holds rows 4 to 6.
            QCOMPARE(v.pages()[1].texts("txtName"), QStringList({"Row 4", "Row 5", "Row 6"}));
            // clear destroys the owned report and drops its pages.
            v.clear();
            QCOMPARE(g_alive, 0);
            QCOMPARE(v.pageCount(), 0);
            v.setReport(std::make_unique<CountedReport>(1));
        }
        QCOMPARE(g_alive, 0);
    }

    void printButtonPrintsThePagesShown() {
        TestFixture fx(false);
        Viewer v;
        // Printing stays disabled until a report is set.
        QVERIFY(!v.findChild<QAction*>("actPrint")->isEnabled());
        auto report = std::make_unique<CountedReport>(4);
        CountedReport* r = report.get();
        v.setReport(std::move(report));
        QVERIFY(v.findChild<QAction*>("actPrint")->isEnabled());
        const QString pdf = fx.path("viewer.pdf");
        // The fixture's prompter stands in for the print dialog; this hook sends output to a PDF
        // file, so whether the file exists shows whether printing happened.
        fx.prompter().onPrintDialog = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        // A false answer cancels the dialog, so no file may be written.
        fx.prompter().printAnswers.enqueue(false);
        v.findChild<QAction*>("actPrint")->trigger();
        QVERIFY(!QFile::exists(pdf));
        fx.prompter().printAnswers.enqueue(true);
        v.findChild<QAction*>("actPrint")->trigger();
        QVERIFY(QFile::exists(pdf));
        // Printing reuses the pages already shown instead of running the report again.
        QCOMPARE(r->starts, 1);  // the pages shown, not a new run
        // The prompter counts beeps, and a successful print must not produce any.
        QCOMPARE(fx.prompter().beeps, 0);
    }
};

BRONTAVIK_TEST_MAIN(ViewerTest)
#include "viewer_test.moc"
