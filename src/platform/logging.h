#pragma once
// The program's logging categories. Where the program passes over an error on purpose (a
// rollback that fails on the way out of another failure, a small handler that goes on past
// its error, a prompt that could not be shown), it leaves a line here and never shows it to
// the user. The lines are at info level and hidden by default; turn them on with, e.g.,
// QT_LOGGING_RULES="brontavik.*.info=true".
#include <QLoggingCategory>
#include <QString>
#include <exception>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcDb)        // brontavik.db: the two database files
Q_DECLARE_LOGGING_CATEGORY(lcUi)        // brontavik.ui: windows, handlers, prompts, the error reporter
Q_DECLARE_LOGGING_CATEGORY(lcReport)    // brontavik.report: running and filling reports
Q_DECLARE_LOGGING_CATEGORY(lcRegistry)  // brontavik.registry: the registry stand-in

// "number description [source]" of a platform::Error, what() of any other exception.
QString describeError(const std::exception& e);
QString describeError(std::exception_ptr e);

// "jobs/frmjobheader.cpp:332": a source place, from the source folder on.
QString sourcePlace(const char* file, unsigned line);

// Logs an error passed over on purpose: where it happened and what it was. Never throws.
void logPassedOver(const QLoggingCategory& category, const QString& where, std::exception_ptr e) noexcept;
void logPassedOver(const QLoggingCategory& category, const QString& where, const QString& what) noexcept;

}  // namespace platform
