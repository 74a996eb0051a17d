#pragma once
// The plain tank submittal sheet, for catalog models without bladder data: construction
// (shell and finish only), performance limitations, model rows with the acceptance
// volume, the job tank's system conditions, drawing and typical specification. It has no
// bladder, connection type or precharge rows, no listing marks and one layout for every
// application.
#include "reports/submittalsheet.h"

class rptSubmittal2 : public SubmittalSheet {
public:
    rptSubmittal2();

protected:
    void fillModel(const QSqlRecord& model) override;
    // "@SysConn@" takes the connection as the catalog displays it ("1-1/4\"").
    QString sysConnField() const override { return QStringLiteral("SysConnStd"); }
};
