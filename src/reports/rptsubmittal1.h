#pragma once
// The bladder tank submittal sheet: construction, performance limitations, model rows,
// drawing, system conditions (the drawdown for a hydropneumatic tank), the NSF and
// IAPMO listing marks and the typical specification.
#include "reports/submittalsheet.h"

class rptSubmittal1 : public SubmittalSheet {
public:
    rptSubmittal1();

protected:
    void fillModel(const QSqlRecord& model) override;
    void applicationLayout() override;
};
