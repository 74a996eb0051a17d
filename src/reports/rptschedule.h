#pragma once
// The schedule report: every unit of the registry's job as FillScheduleTable left it in
// tblSchedule, joined with its job tank (a tank deleted since the fill drops out), one
// line each: tag, model, application, volume, dimensions, pressures and temperatures.
// The table holds the job of its last fill, which may not be the job of now: the report
// lists only the units of the registry's job, and none without one. A pressure or
// temperature that the tank's application does not have prints blank.
#include "reportkit/report.h"

class rptSchedule : public reportkit::Report {
public:
    rptSchedule();

    // The query as the layout was designed; reportStart adds the job and the order.
    static QString designSql();

protected:
    void reportStart() override;
    void format(reportkit::Section& section) override;
};
