#pragma once
// The report viewer window: a child window of the main window, always maximised, that
// shows the pages of the report given to its viewer control ARViewer21. While it is the
// active window the main window's File > Export (and File > Print, which prints the
// pages shown) are switched on.
#include "platform/ui/form.h"
#include "reportkit/ui/viewer.h"

#include <QPointer>
#include <memory>

class frmReportViewer : public platform::Form {
    Q_OBJECT
public:
    frmReportViewer();

    // The viewer control; nullptr while the window is not loaded.
    reportkit::Viewer* ARViewer21() const { return viewer_; }
    // Gives the viewer a report to run and show (loads the window when needed), in
    // place of the one it shows.
    void setReport(std::unique_ptr<reportkit::Report> report);

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onUnload(bool& cancel) override;
    void onResize() override;

private:
    void maximize();
    void focusPage();
    QPointer<reportkit::Viewer> viewer_;
    bool focusPage_ = false;
};

// The page collection of ARViewer21 (empty when the viewer is not loaded or shows
// nothing): what the export commands write.
const QList<reportkit::Page>& ReportViewerPages();
const reportkit::Document* ReportViewerDocument();
// File > Print while the viewer is active: the printer dialog, then the pages shown.
// Beeps when there is nothing to print; false when nothing was printed.
bool PrintReportViewer();
