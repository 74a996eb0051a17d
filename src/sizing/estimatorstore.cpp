/*
 * Each call opens its own Sys connection and looks up the size's catalog row. It returns the row's
 * two columns as the figures, or nothing when there is no row or either column is Null.
 */
#include "sizing/estimatorstore.h"

#include "platform/connection.h"
#include "shell/database.h"

#include <QSqlRecord>

namespace sizing {

std::optional<PipeFigures> catalogPipeFigures(const QString& size) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    const auto row = cn.first(QStringLiteral("SELECT ID, TransArea FROM tblPipeMaster WHERE PipeIndex = ?"), {size});
    if (!row) return std::nullopt;
    const QVariant id = row->value(QStringLiteral("ID"));
    const QVariant area = row->value(QStringLiteral("TransArea"));
    if (id.isNull() || area.isNull()) return std::nullopt;
    return PipeFigures{id.toDouble(), area.toDouble()};
}

}  // namespace sizing
