#pragma once
// Which of a job tank's operating limits belong to it. Every tank row has the four
// fields SOPMin, SOPMax, SOTMin and SOTMax, but not every application enters them: the
// hydropneumatic window hides the temperatures and stores 0 and 1 in their place, the
// shock arrestor window enters none of the four (its pressures are static, flow and
// shock pressure), the glycol package window enters one system pressure (SOPMax), and
// the steel conversion enters the minimum pressure alone (the others are stored as 0).
// The schedule and the submittal sheets print a limit the tank does not have blank, as
// the windows show it, rather than as "0°F" or "Max 0 psi".
#include <QString>

namespace selection {

struct TankLimits {
    bool sopMin = true, sopMax = true, sotMin = true, sotMax = true;
    bool operator==(const TankLimits&) const = default;

    // By field name ("SOPMin" .. "SOTMax", any letter case); true for any other field.
    bool has(const QString& field) const;
};

// The limits of a tank of that catalog application ("EXP", "THM", "HYD", "ZQT", "GMP")
// in that job; a tank of the reserved conversion job is a steel conversion.
TankLimits tankLimits(const QString& app, const QString& jobId);

}  // namespace selection
