/*
 * Keeps a process-wide map from report name to factory and a fixed list of printable names. Static
 * ReportRegistration objects in each layout's file fill the map, and createReport reads it.
 */
#include "reports/reportregistry.h"

#include <QHash>

namespace {
QHash<QString, ReportFactory>& factories() {
    // The function-local static is built on first use, so registrations made by other files'
    // static objects find the map ready whatever their initialization order.
    static QHash<QString, ReportFactory> map;
    return map;
}
}  // namespace

ReportFactory registerReport(const QString& name, ReportFactory factory) {
    // value() gives an empty factory for an unknown name, so a first registration returns an empty
    // one.
    ReportFactory previous = factories().value(name);
    if (factory) factories().insert(name, std::move(factory));
    else factories().remove(name);
    return previous;
}

std::unique_ptr<reportkit::Report> createReport(const QString& name) {
    const auto it = factories().constFind(name);
    if (it == factories().constEnd() || !*it) return nullptr;
    return (*it)();
}

const QStringList& submittalReportNames() {
    static const QStringList names = {QStringLiteral("rptSubmittal1"), QStringLiteral("rptSubmittal2"),
                                      QStringLiteral("rptSubmittal3"), QStringLiteral("rptSubmittal4"),
                                      QStringLiteral("rptSchedule")};
    return names;
}
