#pragma once
// The one place where code that comes later plugs into the main window and the error
// window. Windows are opened by class name (platform::Forms::byName; a window registers
// itself with `static platform::FormRegistrar<frmJobHeader> reg("frmJobHeader");`). The few
// procedures the shell calls but does not own (reports, web pages, demo, export) are named
// commands, connected with one line in their own .cpp file or at start-up:
//     static const bool connected = shell::setCommand(QStringLiteral("PreviewSubmittal"),
//                                                     [](const QString& w) { PreviewSubmittal(w); });
// A window or a command that nobody has provided yet simply does nothing.
//
// Commands the shell calls (argument in brackets):
//   "PrintSubmittal"          (calling window name)  File > Print
//   "PreviewSubmittal"        (calling window name)  File > Preview
//   "FillScheduleTable"       ()                     Reports > Schedule, before "ShowReport"; throws
//                                                    platform::Error when the fill fails
//   "ShowReport"              (report name)          loads frmReportViewer with a new instance of
//                                                    "rptExpTankList", "rptGMPTankList" or "rptSchedule"
//                                                    and shows it
//   "Export"                  (format)               File > Export: "PDF", "TIFF", "HTML", "Excel", "RTF", "Text"
//   "LaunchInternetExplorer"  (page key)             "Register", "TechSupport", "Web"
//   "ShowDemo"                (start address)        the demonstration window, caption "Brontavik Demo"
//   "FillListView"            (table|caller key)     the engineer or contractor pick list, e.g.
//                                                    "tblEngineer|frmJobHeaderEngineer"
//   "OpenMetricCalc"          (Tag)                  Utilities > Metric on an estimator: the estimators'
//                                                    metric entry for that Tag, e.g. "frmCalcExpTSF-bttnBldg"
//   "ShowMetric"              (active window name)   Utilities > Convert Metric for "frmJobConditions",
//                                                    "frmConvertSteel" and "frmJobConditionsZQT"
#include <QString>
#include <functional>

namespace shell {

using Command = std::function<void(const QString& argument)>;

// Connects (or, with an empty function, disconnects) a named command.
bool setCommand(const QString& name, Command fn);
bool hasCommand(const QString& name);
// The command connected under that name (empty when none).
Command command(const QString& name);
// Runs the command; false when nothing is connected under that name.
bool runCommand(const QString& name, const QString& argument = QString());

}  // namespace shell
