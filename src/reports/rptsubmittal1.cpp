/*
 * Builds the bladder tank submittal sheet on SubmittalSheet's default measures and registers it as
 * "rptSubmittal1". The constructor places labels, fields and images in the detail section, in
 * twips. fillModel writes the catalog model's values into the unbound fields, while fields given a
 * data column (ModelNo, Qty and the job tank's conditions) are tied to that column.
 * applicationLayout hides or moves items for a hydropneumatic tank and shows each listing mark
 * only when the sheet's values flag it.
 */
#include "reports/rptsubmittal1.h"

#include "reports/reportregistry.h"
#include "reports/sheetartwork.h"

using reportkit::HAlign;
using reportkit::Item;
using reportkit::SectionKind;

namespace {
const ReportRegistration reg(QStringLiteral("rptSubmittal1"), [] { return std::make_unique<rptSubmittal1>(); });
}  // namespace

// Default-constructed SubmittalMeasures keep the base sheet's section and title sizes, while
// rptSubmittal2 and rptSubmittal3 pass their own.
rptSubmittal1::rptSubmittal1() : SubmittalSheet(QStringLiteral("rptSubmittal1"), SubmittalMeasures()) {
    const HAlign right = HAlign::Right;

    // Description.
    label(QStringLiteral("lblDescription"), 90, 3600, 2250, 270, QStringLiteral("DESCRIPTION"), true);
    field(QStringLiteral("txtDescription"), 90, 3870, 4500, 2250);

    // Construction.
    label(QStringLiteral("lblConstruction"), 4860, 3600, 2610, 270, QStringLiteral("CONSTRUCTION"), true);
    label(QStringLiteral("lblShell"), 4860, 3870, 900, 270, QStringLiteral("Shell:"));
    field(QStringLiteral("txtShell"), 5850, 3870, 4680, 270);
    label(QStringLiteral("lblBladder"), 4860, 4140, 900, 270, QStringLiteral("Bladder:"));
    field(QStringLiteral("txtBladder"), 5850, 4140, 4680, 270);
    label(QStringLiteral("lblFinish"), 4860, 4410, 900, 270, QStringLiteral("Finish:"));
    field(QStringLiteral("txtFinish"), 5850, 4410, 4680, 270);
    label(QStringLiteral("lblSysConnType"), 4860, 4680, 1980, 270, QStringLiteral("System Connection:"));
    field(QStringLiteral("txtSysConnType"), 6840, 4680, 3690, 270);

    // Performance limitations.
    label(QStringLiteral("lblPerformance"), 4860, 5040, 3420, 270, QStringLiteral("PERFORMANCE LIMITATIONS"), true);
    label(QStringLiteral("lblMaxTemp"), 4860, 5310, 2880, 270, QStringLiteral("Maximum Design Temperature:"));
    // fillModel sets this text from MaxTemp with "°F" appended.
    field(QStringLiteral("txtMaxTemp"), 7740, 5310, 1620, 270, right, QString(), QStringLiteral("#,##0°F"));
    label(QStringLiteral("lblMaxPressure"), 4860, 5580, 2880, 270, QStringLiteral("Maximum Design Pressure:"));
    field(QStringLiteral("txtMaxPressure"), 7830, 5580, 1530, 270, right, QString(), QStringLiteral("#,##0 psi"));
    label(QStringLiteral("lblPreCharge"), 4860, 5850, 1890, 270, QStringLiteral("Factory PreCharge:"));
    field(QStringLiteral("txtPrecharge"), 6840, 5850, 2520, 270, right, QString(), QStringLiteral("#,##0 psi"));

    // The drawing frame fills the right side below the performance rows, from top 6210 down to
    // 11430 (6210 + 5220), above the specification label at 11610.
    addImage(SectionKind::Detail, QStringLiteral("imgDrawing"), 5310, 6210, 5130, 5220, reportkit::SizeMode::Zoom);

    // Model rows.
    label(QStringLiteral("lblModelNo"), 90, 6300, 1620, 270, QStringLiteral("Model Selected"), true);
    // The model number is bound to ModelNo and is the only value on this sheet set in bold.
    field(QStringLiteral("txtModelNo"), 1800, 6300, 2700, 270, right, QStringLiteral("ModelNo")).font.bold = true;
    label(QStringLiteral("lblQty"), 90, 6570, 1350, 270, QStringLiteral("Quantity"));
    field(QStringLiteral("txtQty"), 1800, 6570, 2700, 270, right, QStringLiteral("Qty"));
    label(QStringLiteral("lblTankVol"), 90, 6840, 1440, 270, QStringLiteral("Tank Volume"));
    field(QStringLiteral("txtTankVol"), 1800, 6840, 2700, 270, right, QString(), QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblAccVol"), 90, 7110, 1890, 270, QStringLiteral("Acceptance Volume"));
    // From here down, values start at 1980 and are 2520 wide, so they still end at 4500 like the
    // rows above (1800 + 2700).
    field(QStringLiteral("txtAccVol"), 1980, 7110, 2520, 270, right, QString(), QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblDia"), 90, 7380, 1350, 270, QStringLiteral("Diameter"));
    field(QStringLiteral("txtDia"), 1980, 7380, 2520, 270, right);
    label(QStringLiteral("lblHeight"), 90, 7650, 1530, 270, QStringLiteral("Height"));
    field(QStringLiteral("txtHeight"), 1980, 7650, 2520, 270, right);
    label(QStringLiteral("lblNPT"), 90, 7920, 1260, 270, QStringLiteral("NPT"));
    field(QStringLiteral("txtSysConnSize"), 1980, 7920, 2520, 270, right);
    label(QStringLiteral("lblWeight"), 90, 8190, 1530, 270, QStringLiteral("Approx. Weight"));
    field(QStringLiteral("txtWeight"), 1980, 8190, 2520, 270, right, QString(), QStringLiteral("#,##0 lbs"));

    // System conditions, bound to the job tank.
    label(QStringLiteral("lblSysConditions"), 90, 8550, 1890, 270, QStringLiteral("System Conditions"), true);
    label(QStringLiteral("lblTSFC"), 90, 8820, 1980, 270, QStringLiteral("System Fluid Content"));
    // TotSysVolume prints as the system fluid content, or as the drawdown once applicationLayout
    // relabels the row for HYD.
    field(QStringLiteral("txtTSFC"), 2160, 8820, 2340, 270, right, QStringLiteral("TotSysVolume"),
          QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblFluid"), 90, 9090, 1980, 270, QStringLiteral("Fluid"));
    field(QStringLiteral("txtFluid"), 2160, 9090, 2340, 270, right, QStringLiteral("SysFluidType"));
    label(QStringLiteral("lblSOP"), 90, 9360, 1980, 270, QStringLiteral("Pressures"));
    // Min and Max split the 2340-twip row into two 1170-twip halves. The quoted word in the format
    // prints before the number, as in "Min 12 psi".
    field(QStringLiteral("txtSOPMin"), 2160, 9360, 1170, 270, HAlign::Center, QStringLiteral("SOPMin"),
          QStringLiteral("\"Min\" #,##0 psi"));
    field(QStringLiteral("txtSOPMax"), 3330, 9360, 1170, 270, HAlign::Center, QStringLiteral("SOPMax"),
          QStringLiteral("\"Max\" #,##0 psi"));
    label(QStringLiteral("lblSOT"), 90, 9630, 1980, 270, QStringLiteral("Temperatures"));
    field(QStringLiteral("txtSOTMin"), 2160, 9630, 1170, 270, HAlign::Center, QStringLiteral("SOTMin"),
          QStringLiteral("\"Min\" #,##0°F"));
    field(QStringLiteral("txtSOTMax"), 3330, 9630, 1170, 270, HAlign::Center, QStringLiteral("SOTMax"),
          QStringLiteral("\"Max\" #,##0°F"));

    // Listing marks: the NSF mark stretched to its frame, the IAPMO mark zoomed.
    Item& nsf = addImage(SectionKind::Detail, QStringLiteral("imgNSF"), 1080, 10170, 1170, 1080,
                         reportkit::SizeMode::Stretch);
    // Each listing mark gets its SVG artwork here, and applicationLayout decides whether it shows.
    nsf.setSvgPicture(nsfMarkSvg());
    Item& iapmo = addImage(SectionKind::Detail, QStringLiteral("imgIAPMO"), 2340, 10170, 1170, 1080,
                           reportkit::SizeMode::Zoom);
    iapmo.setSvgPicture(iapmoMarkSvg());

    // Typical specifications.
    label(QStringLiteral("lblTypSpecs"), 90, 11610, 2610, 270, QStringLiteral("Typical Specifications"), true);
    field(QStringLiteral("txtTypSpecs"), 90, 11880, 10440, 1710);
}

void rptSubmittal1::fillModel(const QSqlRecord& m) {
    setText(QStringLiteral("txtShell"), modelText(m, QStringLiteral("Shell")));
    // "Replaceable Butyl Bladder" prints after "Bladder:" as "Replaceable Butyl".
    setText(QStringLiteral("txtBladder"), modelText(m, QStringLiteral("Bladder")).remove(QStringLiteral("Bladder")));
    setText(QStringLiteral("txtFinish"), modelText(m, QStringLiteral("Finish")));
    setText(QStringLiteral("txtSysConnType"), modelText(m, QStringLiteral("SysConnType")));
    // The unit is appended to the stored text, so if modelText gives an empty string, only the
    // unit prints.
    setText(QStringLiteral("txtMaxTemp"), modelText(m, QStringLiteral("MaxTemp")) + QStringLiteral("°F"));
    setText(QStringLiteral("txtMaxPressure"), modelText(m, QStringLiteral("TankWkPressure")) + QStringLiteral(" psi"));
    setText(QStringLiteral("txtPrecharge"), modelText(m, QStringLiteral("PreCharge")) + QStringLiteral(" psi"));
    // The volumes, unlike the rows around them, go through modelFormat with a grouped pattern, so
    // 1500 prints as "1,500 gal".
    setText(QStringLiteral("txtTankVol"), modelFormat(m, QStringLiteral("TankVolume"), QStringLiteral("#,##0 gal")));
    setText(QStringLiteral("txtAccVol"), modelFormat(m, QStringLiteral("AcceptanceVolume"), QStringLiteral("#,##0 gal")));
    setText(QStringLiteral("txtDia"), modelText(m, QStringLiteral("TankOD")));
    setText(QStringLiteral("txtHeight"), modelText(m, QStringLiteral("OAL")));
    setText(QStringLiteral("txtSysConnSize"), modelText(m, QStringLiteral("SysConnStd")));
    setText(QStringLiteral("txtWeight"), modelText(m, QStringLiteral("ShipWeight")) + QStringLiteral(" lbs"));
}

// For HYD, hides the temperature and fluid rows, renames the content row and lifts Pressures into
// the fluid row's place. For every application, shows each listing mark only when its flag is set.
void rptSubmittal1::applicationLayout() {
    const SubmittalValues& v = values();
    if (v.app == QLatin1String("HYD")) {
        // The job tank's TotSysVolume holds the drawdown; the pressures take the fluid row.
        for (const char* name : {"txtSOTMax", "txtSOTMin", "lblSOT", "lblFluid", "txtFluid"})
            item(QLatin1String(name)).visible = false;
        setText(QStringLiteral("lblTSFC"), QStringLiteral("Drawdown"));
        Item& sop = item(QStringLiteral("lblSOP"));
        // lblFluid is hidden but keeps its top of 9090, so Pressures moves up from 9360 to 9090
        // and leaves no gap under Drawdown.
        sop.moveTo(sop.left, item(QStringLiteral("lblFluid")).top);
        for (const char* name : {"txtSOPMin", "txtSOPMax"}) {
            Item& it = item(QLatin1String(name));
            // The pressure fields follow their label to the same top and keep their lefts at 2160
            // and 3330.
            it.moveTo(it.left, sop.top);
        }
    }
    // Any flag other than exactly "Y", including an empty one, hides the mark.
    item(QStringLiteral("imgIAPMO")).visible = v.iapmo == QLatin1String("Y");
    item(QStringLiteral("imgNSF")).visible = v.nsf == QLatin1String("Y");
}
