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
