/*
 * Decides which of the four operating limits a tank has, from its job and application; has() then
 * looks a limit up by field name.
 */
#include "selection/tanklimits.h"

#include "jobs/jobheaderrules.h"
#include "shell/filekeys.h"

namespace selection {

namespace {
// Only the first argument is trimmed; the comparison ignores letter case.
bool same(const QString& a, const QString& b) { return a.trimmed().compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

bool TankLimits::has(const QString& field) const {
    if (same(field, QStringLiteral("SOPMin"))) return sopMin;
    if (same(field, QStringLiteral("SOPMax"))) return sopMax;
    if (same(field, QStringLiteral("SOTMin"))) return sotMin;
    if (same(field, QStringLiteral("SOTMax"))) return sotMax;
    return true;
}

TankLimits tankLimits(const QString& app, const QString& jobId) {
    // The conversion job is checked first, so it wins over any application.
    if (sameKey(jobId, jobs::kConversionJobId)) return {true, false, false, false};
    if (same(app, QStringLiteral("HYD"))) return {true, true, false, false};
    if (same(app, QStringLiteral("ZQT"))) return {false, false, false, false};
    if (same(app, QStringLiteral("GMP"))) return {false, true, false, false};
    // Any other application, such as EXP or THM, has all four limits.
    return {};
}

}  // namespace selection
