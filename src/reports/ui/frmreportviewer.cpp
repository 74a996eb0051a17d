#include "reports/ui/frmreportviewer.h"

#include "reportkit/report.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/windowgeometry.h"
#include "platform/prompter.h"
#include "platform/ui/controltable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
const QString kStatusText = QStringLiteral("Brontavik Report Viewer");
const QList<reportkit::Page> kNoPages;
const platform::FormRegistrar<frmReportViewer> kRegistered("frmReportViewer");
using K = platform::ControlKind;
}  // namespace

frmReportViewer::frmReportViewer() : platform::Form(QStringLiteral("frmReportViewer")) {
    setHelpContextId(309);
}

void frmReportViewer::createControls() {
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmReportViewer", {}, "Report"},
        {K::Custom, "ARViewer21", {}, {}, {}, {}, -1,
         {.make = [](QWidget* parent) -> QWidget* { return new reportkit::Viewer(parent); }}},
    };
    // clang-format on
    viewer_ = platform::buildControls(*this, table).get<reportkit::Viewer>(QStringLiteral("ARViewer21"));
    viewer_->setGeometry(rect());  // the viewer fills the window
}

void frmReportViewer::maximize() {
    // A window loaded without being shown stays hidden; its Activate maximises it when it shows.
    if (frame()->isVisible()) setWindowStateVb(Qt::WindowMaximized);
}

void frmReportViewer::onLoad() {
    // Its normal size is the whole area, so a viewer the user restores is a window to read in.
    if (QMdiSubWindow* sw = subWindow(); sw && sw->mdiArea()) sw->setGeometry(sw->mdiArea()->viewport()->rect());
    maximize();
    setStatusPanelText(kStatusText);
}

void frmReportViewer::onActivate() {
    trapErrors(QStringLiteral("frmReportViewer.Activate"), [&] {
        setExportMenuEnabled(true);
        setPrintMenuEnabled(true);
        maximize();
        setStatusPanelText(kStatusText);
        if (focusPage_) focusPage();
    });
}

void frmReportViewer::focusPage() {
    // The pages take the keyboard (Page Up/Down, the menu shortcuts), not the zoom box.
    focusPage_ = false;
    if (viewer_) viewer_->setFocus(Qt::OtherFocusReason);
}

void frmReportViewer::onDeactivate() {
    trapErrors(QStringLiteral("frmReportViewer.Deactivate"), [&] {
        setExportMenuEnabled(false);
        setPrintMenuEnabled(false);
    });
}

void frmReportViewer::onUnload(bool&) {
    trapErrors(QStringLiteral("frmReportViewer.Unload"), [&] {
        setExportMenuEnabled(false);
        setPrintMenuEnabled(false);
        if (viewer_) viewer_->clear();  // the report goes with the window
        setStatusPanelText(VersionText());  // and its status text, which is about it
    });
}

void frmReportViewer::onResize() {
    // The viewer fills the window's inner area, so nothing of it is cut off.
    trapErrors(QStringLiteral("frmReportViewer.Resize"), [&] {
        if (viewer_) viewer_->setGeometry(rect());
    });
}

void frmReportViewer::setReport(std::unique_ptr<reportkit::Report> report) {
    Load();
    if (viewer_) viewer_->setReport(std::move(report));
    // A new report's first page has the keyboard once the viewer is in front.
    focusPage_ = true;
    if (platform::Forms::activeForm() == this) focusPage();
}

const QList<reportkit::Page>& ReportViewerPages() {
    auto* f = qobject_cast<frmReportViewer*>(platform::Forms::find(QStringLiteral("frmReportViewer")));
    if (!f || !f->isLoaded() || !f->ARViewer21()) return kNoPages;
    return f->ARViewer21()->pages();
}

const reportkit::Document* ReportViewerDocument() {
    auto* f = qobject_cast<frmReportViewer*>(platform::Forms::find(QStringLiteral("frmReportViewer")));
    if (!f || !f->isLoaded() || !f->ARViewer21()) return nullptr;
    return f->ARViewer21()->document();
}

bool PrintReportViewer() {
    auto* f = qobject_cast<frmReportViewer*>(platform::Forms::find(QStringLiteral("frmReportViewer")));
    if (!f || !f->isLoaded() || !f->ARViewer21()) {
        platform::Prompter::instance().beep();
        return false;
    }
    return f->ARViewer21()->print();
}
