#pragma once
// The glycol make-up package submittal sheet: the description and the package drawing
// in the left column; the model rows (make-up capacity, pressure range, pump horsepower,
// solution container) and the typical specification in the right one. The heading over
// the description is the specification row's third description piece, and the
// specification text is printed in paragraphs.
#include "reports/submittalsheet.h"

class rptSubmittal3 : public SubmittalSheet {
public:
    rptSubmittal3();

protected:
    void fillModel(const QSqlRecord& model) override;
    QString sysConnField() const override { return QStringLiteral("SysConnStd"); }
    bool glycolBreaks() const override { return true; }
    void keepDescription(const SpecRow& row) override;
    void fillTexts() override;
};
