/*
 * Finds the report for whatever a calling window shows, and prints or previews it.
 * ReportNameForWindow picks the report: frmSchedule has a fixed one, and the model windows go
 * through ModelNoShownIn (the model box of a loaded window, otherwise the stored model of the
 * registry tank) and then SetReport. Print and preview accept only names in submittalReportNames
 * before creating the report, so an empty or unknown name ends in a beep. Each path sets the busy
 * cursor first and restores the default cursor itself before returning.
 */
#include "reports/ui/submittal.h"

#include "platform/cursor.h"
#include "platform/ui/form.h"
#include "platform/prompter.h"
#include "reportkit/ui/printing.h"
#include "reports/reportchoicestore.h"
#include "reports/ui/frmreportviewer.h"
#include "reports/reportregistry.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The windows that show a model, and the box that holds its number.
QString modelBoxOf(const QString& windowName) {
    if (windowName == QLatin1String("frmResults")) return QStringLiteral("txtModelNo");
    if (windowName == QLatin1String("frmResultZQT")) return QStringLiteral("ModelNo");
    if (windowName == QLatin1String("frmGMPSelect")) return QStringLiteral("txtModelNo");
    if (windowName == QLatin1String("frmResultsConvert")) return QStringLiteral("txtModelNo");
    // Any other window has no model box, which ReportNameForWindow treats as having no report.
    return QString();
}

std::optional<QString> textOfControl(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    // Other widgets count only when they have a text property; without one, the caller falls back
    // to the registry tank.
    const QVariant v = w->property("text");
    if (v.isValid()) return v.toString();
    return std::nullopt;
}

}  // namespace

QString SetReport(const QString& modelNo) {
    QString report;
    // A failing lookup goes to the error reporter and leaves the name empty, so callers see no
    // report.
    trapErrors(QStringLiteral("SetReport"), [&] {
        report = reportOfModel(modelNo);
    });
    return report;
}

QString ModelNoShownIn(const QString& windowName) {
    const QString box = modelBoxOf(windowName);
    if (box.isEmpty()) return QString();
    // Only a loaded window with a box of that name whose text can be read is used; anything else
    // falls through to the stored model.
    if (platform::Form* f = platform::Forms::find(windowName); f && f->isLoaded())
        if (auto* w = f->findChild<QWidget*>(box))
            if (auto text = textOfControl(w)) return *text;
    // A window that is not open would load the tank of the registry TankID.
    const QString tankId = ctx::TankID.text();
    return storedModelNo(tankId);
}

QString ReportNameForWindow(const QString& windowName) {
    // Checked first because frmSchedule has no model box and would otherwise get no report.
    if (windowName == QLatin1String("frmSchedule")) return QStringLiteral("rptSchedule");
    if (modelBoxOf(windowName).isEmpty()) return QString();
    return SetReport(ModelNoShownIn(windowName));
}

namespace {
std::unique_ptr<reportkit::Report> reportFor(const QString& windowName) {
    const QString name = ReportNameForWindow(windowName);
    if (!submittalReportNames().contains(name)) return nullptr;
    return createReport(name);
}
}  // namespace

void PrintSubmittal(const QString& windowName) {
    trapErrors(QStringLiteral("PrintSubmittal"), [&] {
        platform::setBusyCursor();
        if (windowName == QLatin1String("frmReportViewer")) {
            // The viewer prints its own pages and beeps itself when it is not loaded, so its
            // result is not needed here.
            PrintReportViewer();
            platform::setDefaultCursor();
            return;
        }
        std::unique_ptr<reportkit::Report> report = reportFor(windowName);
        if (!report) {
            platform::Prompter::instance().beep();
            platform::setDefaultCursor();
            return;
        }
        reportkit::printReport(*report, true);
        platform::setDefaultCursor();
    });
}

void PreviewSubmittal(const QString& windowName) {
    trapErrors(QStringLiteral("PreviewSubmittal"), [&] {
        platform::setBusyCursor();
        const QString name = ReportNameForWindow(windowName);
        auto& viewer = platform::Forms::get<frmReportViewer>();
        viewer.Load();
        std::unique_ptr<reportkit::Report> report =
            submittalReportNames().contains(name) ? createReport(name) : nullptr;
        if (!report) {
            platform::Prompter::instance().beep();
            platform::setDefaultCursor();
            return;
        }
        viewer.setReport(std::move(report));
        viewer.Show();
        platform::setDefaultCursor();
    });
}
