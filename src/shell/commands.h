#pragma once
// The one place where code that comes later plugs into the main window and the error
// window: windows are known by class name, and the few procedures the shell calls but
// does not own (reports, web pages, demo, export) are named commands. A window or a
// command that nobody has provided yet simply does nothing.
//
// A window makes itself known with one line in its .cpp file:
//     static const bool registered = shell::registerForm<frmJobHeader>(QStringLiteral("frmJobHeader"));
// A procedure is connected the same way, or at start-up:
//     shell::setCommand(QStringLiteral("PreviewSubmittal"), [](const QString& w) { PreviewSubmittal(w); });
//
// Commands the shell calls (argument in brackets):
//   "PrintSubmittal"          (calling window name)  File > Print
//   "PreviewSubmittal"        (calling window name)  File > Preview
//   "FillScheduleTable"       ()                     Reports > Schedule, before "ShowReport"
//   "ShowReport"              (report name)          loads frmReportViewer with a new instance of
//                                                    "rptExpTankList", "rptGMPTankList" or "rptSchedule"
//                                                    and shows it
//   "Export"                  (format)               File > Export: "PDF", "TIFF", "HTML", "Excel", "RTF", "Text"
//   "LaunchInternetExplorer"  (page key)             "Register", "TechSupport", "Web"
//   "ShowDemo"                (start address)        the demonstration window, caption "Brontavik Demo"
#include "platform/form.h"

#include <QString>
#include <functional>

namespace shell {

using Command = std::function<void(const QString& argument)>;

// Connects (or, with an empty function, disconnects) a named command.
bool setCommand(const QString& name, Command fn);
bool hasCommand(const QString& name);
// Runs the command; false when nothing is connected under that name.
bool runCommand(const QString& name, const QString& argument = QString());

using FormFactory = std::function<platform::Form&()>;
bool registerForm(const QString& className, FormFactory factory);
template <class T>
bool registerForm(const QString& className) {
    return registerForm(className, []() -> platform::Form& { return platform::Forms::get<T>(); });
}
// The window object of that class (created on first use); nullptr when no code provides it.
platform::Form* form(const QString& className);

}  // namespace shell
