#pragma once
// The shock arrestor submittal sheet: the common sheet with the tank's clearance in the
// model rows (no acceptance volume), the bladder as the catalog words it, and the job
// tank's water-hammer figures (flow, pressures, velocity, leak load, pump start-up
// delay) as its system conditions.
#include "reports/submittalsheet.h"

class rptSubmittal4 : public SubmittalSheet {
public:
    rptSubmittal4();

    // The job tank with its job and its water-hammer figures, on one line.
    static QString designSql();

protected:
    void fillModel(const QSqlRecord& model) override;
};
