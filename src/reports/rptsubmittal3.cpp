/*
 * Builds the glycol make-up package sheet and registers it as "rptSubmittal3". The constructor
 * puts the description and drawing on the left and generates the right column's model rows from a
 * table, one row each. fillModel writes combined capacity, pressure-range and horsepower texts
 * from the model. keepDescription takes the description and heading from the spec row's pieces,
 * and fillTexts puts that heading in place of "DESCRIPTION".
 */
#include "reports/rptsubmittal3.h"

#include "reports/reportregistry.h"

using reportkit::HAlign;
using reportkit::SectionKind;

namespace {

const ReportRegistration reg(QStringLiteral("rptSubmittal3"), [] { return std::make_unique<rptSubmittal3>(); });

// These are the same values that rptSubmittal2's plainMeasures sets.
SubmittalMeasures packageMeasures() {
    SubmittalMeasures m;
    m.detailHeight = 13335;
    m.footerHeight = 360;
    m.frameHeight = 13320;
    m.title = {5310, 0, 5040, 1170};
    m.titlePointSize = 22;
    m.releaseDate = {8550, 1170, 1980, 180};
    return m;
}

}  // namespace

rptSubmittal3::rptSubmittal3() : SubmittalSheet(QStringLiteral("rptSubmittal3"), packageMeasures()) {
    // Left column: description and drawing.
    label(QStringLiteral("lblDescription"), 90, 3510, 4500, 270, QStringLiteral("DESCRIPTION"), true);
    // At 8.5 pt, the description box runs from 3780 to 6750, just above the drawing at 6930.
    field(QStringLiteral("txtDescription"), 90, 3780, 4500, 2970).font.pointSize = 8.5;
    addImage(SectionKind::Detail, QStringLiteral("imgDrawing"), 90, 6930, 4590, 6300, reportkit::SizeMode::Zoom);

    // Right column: the model rows, 270 twips each.
    struct Row {
        const char* label;
        const char* caption;
        double labelWidth;
        const char* field;
        const char* dataField;
        const char* format;
    };
    const Row rows[] = {
        {"lblModelNo", "Model Selected", 1620, "txtModelNo", "ModelNo", ""},
        {"lblQty", "Quantity", 1350, "txtQty", "Qty", ""},
        {"lblMakeUpCap", "Make-up Capacity", 1710, "txtMakeUpCap", "", "#,##0 gal"},
        {"lblPressureRange", "Pressure Range", 1890, "txtPressureRange", "", "#,##0 gal"},
        {"lblHp", "Horsepower:", 1890, "txtHorsePower", "", "#,##0 gal"},
        {"lblTankVol", "Solution Container", 1890, "txtTankVol", "", ""},
        {"lblHeight", "Height", 1530, "txtHeight", "", ""},
        {"lblWidth", "Width", 1260, "txtWidth", "", ""},
        {"lblWeight", "Approx. Weight", 1530, "txtWeight", "", "#,##0 lbs"},
    };
    // Rows step down by 270 from 3600, so the nine rows end at 6030, above the specification label
    // at 6210.
    double top = 3600;
    int index = 0;
    for (const Row& r : rows) {
        // The first three values start at 6570 and are 2700 wide, and the rest start at 6750 and
        // are 2520 wide, so every value ends at 9270.
        const bool wide = index < 3;  // the first three values start further left
        // Only the model row has a bold label and a bold value.
        const bool modelRow = index == 0;
        label(QLatin1String(r.label), 4860, top, r.labelWidth, 270, QString::fromLatin1(r.caption), modelRow);
        reportkit::Item& value = field(QLatin1String(r.field), wide ? 6570 : 6750, top, wide ? 2700 : 2520, 270,
                                       HAlign::Right, QLatin1String(r.dataField), QLatin1String(r.format));
        value.font.bold = modelRow;
        top += 270;
        ++index;
    }

    // Right column: typical specifications.
    label(QStringLiteral("lblTypSpecs"), 4860, 6210, 2610, 270, QStringLiteral("Typical Specifications"), true);
    field(QStringLiteral("txtTypSpecs"), 4860, 6480, 5670, 6750).font.pointSize = 8.5;
}

void rptSubmittal3::fillModel(const QSqlRecord& m) {
    // The working pressure appears in both the make-up capacity and the pressure range, as in "5
    // gpm @ 30 psi" and "12 psi - 30 psi".
    const QString wk = modelText(m, QStringLiteral("TankWkPressure"));
    setText(QStringLiteral("txtMakeUpCap"),
            modelText(m, QStringLiteral("MakeUpCapacity")) + QStringLiteral(" gpm @ ") + wk + QStringLiteral(" psi"));
    setText(QStringLiteral("txtPressureRange"),
            modelText(m, QStringLiteral("MinSysPressure")) + QStringLiteral(" psi - ") + wk + QStringLiteral(" psi"));
    setText(QStringLiteral("txtHorsePower"), modelText(m, QStringLiteral("PumpHp")) + QStringLiteral(" hp"));
    setText(QStringLiteral("txtTankVol"), modelFormat(m, QStringLiteral("TankVolume"), QStringLiteral("#,##0 gal")));
    // The package width prints from the model's TankOD.
    setText(QStringLiteral("txtWidth"), modelText(m, QStringLiteral("TankOD")));
    setText(QStringLiteral("txtHeight"), modelText(m, QStringLiteral("OAL")));
    setText(QStringLiteral("txtWeight"), modelText(m, QStringLiteral("ShipWeight")) + QStringLiteral(" lbs"));
}

// The first two description pieces are joined with nothing between them, and the third becomes the
// heading.
void rptSubmittal3::keepDescription(const SpecRow& row) {
    kept().description = row.descriptions[0] + row.descriptions[1];
    kept().heading = row.descriptions[2];
}

void rptSubmittal3::fillTexts() {
    // Running the base fill first makes this label text the last one written.
    SubmittalSheet::fillTexts();
    // The heading replaces "DESCRIPTION", even when it is empty.
    setText(QStringLiteral("lblDescription"), values().heading);
}
