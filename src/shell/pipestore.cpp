/*
 * Answers catalog questions about pipe sizes; each call opens the "Sys" connection for itself and
 * binds the values it is given.
 */
#include "shell/pipestore.h"

#include "platform/connection.h"
#include "shell/database.h"

bool pipeSizeOnFile(const QString& size, const QString& unit) {
    // The column comes from this fixed pair; the size itself is bound.
    const QString sql = unit == QLatin1String("Metric")
                            ? QStringLiteral("SELECT PipeIndex FROM tblPipeMaster WHERE MetricIndex = ?")
                            : QStringLiteral("SELECT PipeIndex FROM tblPipeMaster WHERE PipeIndex = ?");
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    return cn.first(sql, {size}).has_value();
}

std::optional<QString> pipeIndexOfMetric(const QString& metricLabel, const QString& schedule) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    // The CASE sorts rows of the requested schedule first, and rowid breaks ties, e.g. rows with
    // schedules 80 then 40 give the 40 row for "40" and the 80 row for any other schedule.
    const auto row = cn.first(QStringLiteral("SELECT PipeIndex FROM tblPipeMaster WHERE MetricIndex = ? "
                                             "ORDER BY CASE WHEN Schedule = ? THEN 0 ELSE 1 END, rowid LIMIT 1"),
                              {metricLabel, schedule});
    if (!row) return std::nullopt;
    return platform::textOf(*row, QStringLiteral("PipeIndex"));
}
