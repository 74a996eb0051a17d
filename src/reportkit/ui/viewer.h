#pragma once
// The report viewer: runs the report given to it and shows its pages one under the
// other on a grey background, with page navigation, "Page N of M", zoom (fit width,
// whole page, 50 to 200 %, Ctrl+wheel) and a Print button.
#include "reportkit/document.h"

#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace reportkit {

class Report;
class PageCanvas;

class Viewer : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { FitWidth, WholePage, Percent };
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 200;

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // Runs the report (unless it ran already) and shows its pages, replacing the report
    // shown before. The viewer keeps the report until it is replaced or cleared.
    void setReport(std::unique_ptr<Report> report);
    void clear();
    Report* report() const { return report_.get(); }

    // The pages shown (the page collection the export commands read).
    const QList<Page>& pages() const;
    const Document* document() const;
    int pageCount() const { return int(pages().size()); }

    int currentPage() const;  // 1-based; 0 without pages
    void goToPage(int number);
    QString pageText() const;  // "Page 2 of 5"

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent);  // 50 to 200; switches to ZoomMode::Percent
    // The scale in use, in percent of the page's real size.
    double effectiveZoom() const;
    void zoomIn();
    void zoomOut();

    // Prints the pages shown: the printer dialog first; false when cancelled or empty.
    bool print();

signals:
    void currentPageChanged(int number);
    void zoomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void updateControls();
    void stepZoom(int direction);

    std::unique_ptr<Report> report_;
    ZoomMode zoomMode_ = ZoomMode::FitWidth;
    int zoomPercent_ = 100;
    QToolBar* toolBar_ = nullptr;
    QAction* actPrint_ = nullptr;
    QAction* actFirst_ = nullptr;
    QAction* actPrevious_ = nullptr;
    QAction* actNext_ = nullptr;
    QAction* actLast_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QComboBox* cboZoom_ = nullptr;
    QScrollArea* area_ = nullptr;
    PageCanvas* canvas_ = nullptr;
    int lastReportedPage_ = -1;
    bool inRelayout_ = false;
};

}  // namespace reportkit
