/*
 * Writes the chosen option into an existing tank row with a single UPDATE, without a transaction
 * or a prior existence check; success is read from the affected row count.
 */
#include "selection/optionstore.h"

#include "platform/connection.h"
#include "shell/database.h"

namespace selection {

bool storeOption(const QString& tankId, const OptionRow& option, bool shockArrestor) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // The shock arrestor form also stores the option's leak load, and puts its pump start-up delay
    // into the PumpRunTime column.
    QSqlQuery q = shockArrestor
                      ? cn.exec(QStringLiteral("UPDATE tblJobData SET Qty = ?, ModelNo = ?, LeakLoad = ?, "
                                               "PumpRunTime = ? WHERE TankID = ?"),
                                {option.qty, option.model, option.leakLoad, option.pumpStartupDelay, tankId})
                      : cn.exec(QStringLiteral("UPDATE tblJobData SET Qty = ?, ModelNo = ? WHERE TankID = ?"),
                                {option.qty, option.model, tankId});
    return q.numRowsAffected() > 0;
}

}  // namespace selection
