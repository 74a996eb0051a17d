#pragma once
// Report layouts by name. Each layout's own code registers a factory that creates a
// fresh instance, so the report choice can create a sheet named by the catalog:
//
//   static const ReportRegistration reg(QStringLiteral("rptSubmittal1"),
//                                       [] { return std::make_unique<rptSubmittal1>(); });
#include "reportkit/report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

using ReportFactory = std::function<std::unique_ptr<reportkit::Report>()>;

// Makes name (exact text) create reports with factory; an empty factory removes the
// name. Returns the factory it replaced.
ReportFactory registerReport(const QString& name, ReportFactory factory);
// A new instance of the named report; nullptr when no layout has that exact name.
std::unique_ptr<reportkit::Report> createReport(const QString& name);

// The reports that printing and preview by window may create: the four submittal sheets
// and the schedule report.
const QStringList& submittalReportNames();

struct ReportRegistration {
    ReportRegistration(const QString& name, ReportFactory factory) { registerReport(name, std::move(factory)); }
};
