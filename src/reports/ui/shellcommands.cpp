// The main window's report commands: File > Print, Preview and Export, the model lists
// and the schedule of the Reports menu.
#include "platform/cursor.h"
#include "platform/ui/form.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/ui/reportexport.h"
#include "reports/reportregistry.h"
#include "reports/ui/submittal.h"
#include "shell/commands.h"

namespace {

// Loads the viewer, hands it a new instance of the named report and shows it. A report
// that no layout provides yet shows nothing.
void showReport(const QString& name) {
    std::unique_ptr<reportkit::Report> report = createReport(name);
    if (!report) return;
    auto& viewer = platform::Forms::get<frmReportViewer>();
    viewer.Load();
    viewer.setReport(std::move(report));
    viewer.Show();
}

const bool connected = [] {
    shell::setCommand(QStringLiteral("PrintSubmittal"), [](const QString& w) { PrintSubmittal(w); });
    shell::setCommand(QStringLiteral("PreviewSubmittal"), [](const QString& w) { PreviewSubmittal(w); });
    shell::setCommand(QStringLiteral("ShowReport"), [](const QString& name) { showReport(name); });
    shell::setCommand(QStringLiteral("Export"), [](const QString& format) { ExportReport(format); });
    return true;
}();

}  // namespace
