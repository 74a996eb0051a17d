/*
 * Reads a tank's job, quantity and ten stored tags from its row, and writes chosen tags back in
 * one UPDATE that names only the fields given.
 */
#include "selection/unittagstore.h"

#include "platform/connection.h"
#include "shell/database.h"

#include <QStringList>

namespace selection {

std::optional<StoredUnitTags> readUnitTags(const QString& tankId) {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // Only the first matching row is used; no row gives nothing.
    const auto r = cn.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {tankId});
    if (!r) return std::nullopt;
    StoredUnitTags out;
    out.jobId = r->value(QStringLiteral("JobID")).toString();
    out.qty = unitCount(r->value(QStringLiteral("Qty")));
    // tags[0] holds TagID01, with each value kept as stored, Null included.
    for (int unit = 1; unit <= kTaggedUnits; ++unit) out.tags[size_t(unit - 1)] = r->value(tagField(unit));
    return out;
}

bool writeUnitTags(const QString& tankId, const QMap<int, QString>& tags) {
    QStringList sets;
    QVariantList binds;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const QString field = tagField(it.key());  // one of the ten fixed names
        // Units outside 1..10 have no field, so they are neither set nor bound.
        if (field.isEmpty()) continue;
        sets << field + QStringLiteral(" = ?");
        binds << it.value();
    }
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // The row is counted first. A missing tank returns false even with nothing to write, and an
    // existing tank with nothing to write returns true without an UPDATE.
    const bool found =
        cn.scalar(QStringLiteral("SELECT COUNT(*) FROM tblJobData WHERE TankID = ?"), {tankId}).toInt() > 0;
    if (!found || sets.isEmpty()) return found;
    // The tank ID is bound last, after the values in SET order. QMap runs in unit order, so
    // {3:"A-1", 1:"B-2"} sets TagID01 then TagID03, bound to "B-2", "A-1" and the tank.
    binds << tankId;
    cn.exec(QStringLiteral("UPDATE tblJobData SET %1 WHERE TankID = ?").arg(sets.join(QStringLiteral(", "))), binds);
    return true;
}

}  // namespace selection
