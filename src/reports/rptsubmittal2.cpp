/*
 * Builds the plain tank submittal sheet and registers it as "rptSubmittal2". plainMeasures sets
 * its own detail, footer and frame heights and its title placement. The constructor lays the
 * detail out in two columns, with the model rows on the left and the construction, limits and job
 * tank conditions on the right. fillModel writes the catalog model's text into the unbound fields,
 * formatting none of them.
 */
#include "reports/rptsubmittal2.h"

#include "reports/reportregistry.h"

using reportkit::HAlign;
using reportkit::SectionKind;

namespace {

const ReportRegistration reg(QStringLiteral("rptSubmittal2"), [] { return std::make_unique<rptSubmittal2>(); });

// The 13335-twip detail section holds the 13320-twip frame with 15 to spare. The title box sits at
// left 5310 and is 5040 wide, and the release date goes at top 1170, where the title's 1170 height
// ends.
SubmittalMeasures plainMeasures() {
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

rptSubmittal2::rptSubmittal2() : SubmittalSheet(QStringLiteral("rptSubmittal2"), plainMeasures()) {
    const HAlign right = HAlign::Right;
    // Fields passed none have no data column, so only their format is given.
    const QString none;

    // Description and construction.
    label(QStringLiteral("lblDescription"), 90, 3510, 2250, 270, QStringLiteral("DESCRIPTION"), true);
    label(QStringLiteral("lblConstruction"), 4860, 3510, 2610, 270, QStringLiteral("CONSTRUCTION"), true);
    // The description box ends at 5040 (3780 + 1260), just above the first model row at 5130.
    field(QStringLiteral("txtDescription"), 90, 3780, 4500, 1260);
    label(QStringLiteral("lblShell"), 4860, 3780, 900, 270, QStringLiteral("Shell:"));
    field(QStringLiteral("txtShell"), 5850, 3780, 3600, 270);
    label(QStringLiteral("lblFinish"), 4860, 4050, 900, 270, QStringLiteral("Finish:"));
    field(QStringLiteral("txtFinish"), 5850, 4050, 3600, 270);

    // Performance limitations.
    label(QStringLiteral("lblPerformance"), 4860, 4680, 3420, 270, QStringLiteral("PERFORMANCE LIMITATIONS"), true);
    label(QStringLiteral("lblMaxTemp"), 4860, 4950, 2880, 270, QStringLiteral("Maximum Design Temperature:"));
    field(QStringLiteral("txtMaxTemp"), 7740, 4950, 1620, 270, right, none, QStringLiteral("#,##0°F"));
    label(QStringLiteral("lblMaxPressure"), 4860, 5220, 2880, 270, QStringLiteral("Maximum Design Pressure:"));
    field(QStringLiteral("txtMaxPressure"), 7830, 5220, 1530, 270, right, none, QStringLiteral("#,##0 psi"));

    // Model rows (left) and the job tank's system conditions (right).
    label(QStringLiteral("lblModelNo"), 90, 5130, 1620, 270, QStringLiteral("Model Selected"), true);
    field(QStringLiteral("txtModelNo"), 1800, 5130, 2700, 270, right, QStringLiteral("ModelNo")).font.bold = true;
    label(QStringLiteral("lblQty"), 90, 5400, 1350, 270, QStringLiteral("Quantity"));
    field(QStringLiteral("txtQty"), 1800, 5400, 2700, 270, right, QStringLiteral("Qty"));
    label(QStringLiteral("lblTankVol"), 90, 5670, 1440, 270, QStringLiteral("Tank Volume"));
    field(QStringLiteral("txtTankVol"), 1800, 5670, 2700, 270, right, none, QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblAccVol"), 90, 5940, 1890, 270, QStringLiteral("Acceptance Volume"));
    field(QStringLiteral("txtAccVol"), 1980, 5940, 2520, 270, right, none, QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblSysConditions"), 4860, 5940, 1890, 270, QStringLiteral("System Conditions"), true);
    label(QStringLiteral("lblDia"), 90, 6210, 1350, 270, QStringLiteral("Diameter"));
    field(QStringLiteral("txtDia"), 1980, 6210, 2520, 270, right);
    label(QStringLiteral("lblTSFC"), 4860, 6210, 1980, 270, QStringLiteral("System Fluid Content"));
    // Bound to the job tank's TotSysVolume. This class does not relabel it for HYD the way
    // rptSubmittal1 does.
    field(QStringLiteral("txtTSFC"), 6930, 6210, 2340, 270, right, QStringLiteral("TotSysVolume"),
          QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblHeight"), 90, 6480, 1530, 270, QStringLiteral("Height/Length"));
    field(QStringLiteral("txtHeight"), 1980, 6480, 2520, 270, right);
    label(QStringLiteral("lblFluid"), 4860, 6480, 1980, 270, QStringLiteral("Fluid"));
    field(QStringLiteral("txtFluid"), 6930, 6480, 2340, 270, right, QStringLiteral("SysFluidType"));
    label(QStringLiteral("lblNPT"), 90, 6750, 1260, 270, QStringLiteral("NPT"));
    field(QStringLiteral("txtSysConnSize"), 1980, 6750, 2520, 270, right);
    label(QStringLiteral("lblSOP"), 4860, 6750, 1980, 270, QStringLiteral("Pressures"));
    field(QStringLiteral("txtSOPMin"), 6930, 6750, 1170, 270, HAlign::Center, QStringLiteral("SOPMin"),
          QStringLiteral("\"Min\" #,##0 psi"));
    field(QStringLiteral("txtSOPMax"), 8100, 6750, 1170, 270, HAlign::Center, QStringLiteral("SOPMax"),
          QStringLiteral("\"Max\" #,##0 psi"));
    label(QStringLiteral("lblWeight"), 90, 7020, 1530, 270, QStringLiteral("Approx. Weight"));
    field(QStringLiteral("txtWeight"), 1980, 7020, 2520, 270, right, none, QStringLiteral("#,##0 lbs"));
    label(QStringLiteral("lblSOT"), 4860, 7020, 1980, 270, QStringLiteral("Temperatures"));
    field(QStringLiteral("txtSOTMin"), 6930, 7020, 1170, 270, HAlign::Center, QStringLiteral("SOTMin"),
          QStringLiteral("\"Min\" #,##0°F"));
    field(QStringLiteral("txtSOTMax"), 8100, 7020, 1170, 270, HAlign::Center, QStringLiteral("SOTMax"),
          QStringLiteral("\"Max\" #,##0°F"));

    // Drawing and typical specifications.
    addImage(SectionKind::Detail, QStringLiteral("imgDrawing"), 1440, 7380, 7830, 4050, reportkit::SizeMode::Zoom);
    label(QStringLiteral("lblTypSpecs"), 90, 11610, 2610, 270, QStringLiteral("Typical Specifications"), true);
    // The specification text ends at 13230 (11880 + 1350), inside the 13320-twip frame.
    field(QStringLiteral("txtTypSpecs"), 90, 11880, 10350, 1350);
}

// Fills only the rows this sheet has. There is no bladder, connection type or precharge, and no
// value goes through modelFormat.
void rptSubmittal2::fillModel(const QSqlRecord& m) {
    setText(QStringLiteral("txtShell"), modelText(m, QStringLiteral("Shell")));
    setText(QStringLiteral("txtFinish"), modelText(m, QStringLiteral("Finish")));
    setText(QStringLiteral("txtMaxTemp"), modelText(m, QStringLiteral("MaxTemp")) + QStringLiteral("°F"));
    setText(QStringLiteral("txtMaxPressure"), modelText(m, QStringLiteral("TankWkPressure")) + QStringLiteral(" psi"));
    // The volumes in their plain form, decimals as stored and no grouping: "1500 gal",
    // "14.5 gal" (the typical text's "@TankGal@" is grouped: "1,500").
    setText(QStringLiteral("txtTankVol"), modelText(m, QStringLiteral("TankVolume")) + QStringLiteral(" gal"));
    setText(QStringLiteral("txtAccVol"), modelText(m, QStringLiteral("AcceptanceVolume")) + QStringLiteral(" gal"));
    // Dimensions and the connection size print as stored, with no unit added.
    setText(QStringLiteral("txtDia"), modelText(m, QStringLiteral("TankOD")));
    setText(QStringLiteral("txtHeight"), modelText(m, QStringLiteral("OAL")));
    setText(QStringLiteral("txtSysConnSize"), modelText(m, QStringLiteral("SysConnStd")));
    setText(QStringLiteral("txtWeight"), modelText(m, QStringLiteral("ShipWeight")) + QStringLiteral(" lbs"));
}
