#pragma once
// The error-trapping convention: a procedure that traps its errors runs its body in
// trapErrors, which hands any error to the central error reporter with the code
// source (window name, ".", procedure name). Connections opened inside the body are
// closed on the way out by their own destructors.
#include "platform/connection.h"
#include "platform/error.h"
#include "platform/logging.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <source_location>

// The central error reporter: writes "Error" into the status bar, closes the given
// connections, restores the cursor and shows the error window (through
// errorReporterWindows()). Never throws.
void ReportError(qint32 number, const QString& description, const QString& lastDllError,
                 const QString& errorSource, const QString& codeSource, platform::Connection* cn1 = nullptr,
                 platform::Connection* cn2 = nullptr, const QString& splash = QString()) noexcept;
void ReportError(const platform::Error& e, const QString& codeSource, platform::Connection* cn1 = nullptr,
                 platform::Connection* cn2 = nullptr, const QString& splash = QString()) noexcept;
void ReportError(const std::exception& e, const QString& codeSource, const QString& splash = QString()) noexcept;

// The report the error window shows: thirteen lines joined by CR LF, no line break after
// the last. The system source is the error source, or the code source when that is empty.
// Any configured secret is masked wherever it appears.
QString ErrorReportText(qint32 number, const QString& description, const QString& lastDllError,
                        const QString& errorSource, const QString& codeSource,
                        const QDateTime& when = QDateTime::currentDateTime());
// Texts that an error report must never show ("********" in their place). SQLite files
// carry no password, so the program itself configures none.
void setReportSecrets(const QStringList& secrets);
QString maskSecrets(const QString& text);
// Called with the text of every report shown (tests follow the reports through it).
void setErrorReportListener(std::function<void(const QString& report)> listener);
// How the reporter reaches the windows without depending on them: the ui library sets
// these when it loads (shell/ui/errorwindow.cpp). Without them a report is a message box.
struct ErrorReporterWindows {
    std::function<void()> markStatusBar;  // "Error" in panel 1 of the main window's status bar
    // Shows the report in the error window (at start-up its OK ends the program); throws
    // when the window cannot be shown.
    std::function<void(const QString& report, bool atStartUp)> showReport;
    std::function<void()> endProgram;  // End, after the fallback message at start-up
};
ErrorReporterWindows& errorReporterWindows();
// Points the platform's error trap (platform/errortrap.h) at ReportError, so the errors
// that lower components trap reach the error window. The program calls it at start.
void installErrorTrap();

// Runs body; on an error reports it and returns false.
template <class F>
bool trapErrors(const QString& codeSource, F&& body, const QString& splash = QString()) {
    try {
        body();
        return true;
    } catch (const platform::Error& e) {
        ReportError(e, codeSource, nullptr, nullptr, splash);
    } catch (const std::exception& e) {
        ReportError(e, codeSource, splash);
    }
    return false;
}

// Runs body and passes over any error: for the small control handlers that go on past
// them. The error leaves a line under brontavik.ui (with the caller's place), never a prompt.
template <class F>
void ignoreErrors(F&& body, const std::source_location where = std::source_location::current()) {
    try {
        body();
    } catch (...) {
        platform::logPassedOver(platform::lcUi(), platform::sourcePlace(where.file_name(), where.line()),
                                std::current_exception());
    }
}
