/*
 * Builds the shock arrestor submittal sheet on the shared SubmittalSheet base. It registers a
 * factory under its name and supplies measures: a shorter detail band and frame, and a wider
 * release-date box. It also supplies a design query that carries the job tank's water-hammer
 * columns. The constructor then adds the sheet's own labels, fields and drawing box to the detail
 * section. Bound fields (ModelNo, Qty, FlowRate and the condition rows) print from the query row.
 * The others start empty and are written by fillModel, which the base's model step calls once the
 * tank's catalog row is found.
 */
#include "reports/rptsubmittal4.h"

#include "reports/reportregistry.h"

using reportkit::HAlign;
using reportkit::SectionKind;

namespace {

// Static registration: the registry can build this sheet by the name rptSubmittal4, and the lambda
// returns a fresh instance on each call.
const ReportRegistration reg(QStringLiteral("rptSubmittal4"), [] { return std::make_unique<rptSubmittal4>(); });

// The detail band and frame are 13590 twips, 270 (one row) less than the base default of 13860.
// The release-date box runs from 7830 to 10530 (7830 + 2700). It ends where the default 8370 +
// 2160 ends but is 540 twips wider. The title keeps the default box and size.
SubmittalMeasures shockMeasures() {
    SubmittalMeasures m;
    m.detailHeight = 13590;
    m.footerHeight = 390;
    m.frameHeight = 13590;
    m.title = {6030, 180, 3600, 990};
    m.titlePointSize = 18;
    m.releaseDate = {7830, 1170, 2700, 180};
    // The base keeps this as its unfiltered design SQL and later appends a TankID filter to it, so
    // the query must end without a WHERE clause.
    m.designSql = rptSubmittal4::designSql();
    return m;
}

}  // namespace

// Unlike the default query, it selects the water-hammer columns that the condition rows bind to,
// and not the volume or operating-range columns.
QString rptSubmittal4::designSql() {
    return QStringLiteral(
        "SELECT TankID, tblJobHeader.JobID, Engineer, Contractor, ModelNo, Qty, FlowPressure, StaticPressure, "
        "ShockPressure, WaterVelocity, LeakLoad, PumpRunTime, FlowRate FROM tblJobHeader INNER JOIN tblJobData ON "
        "tblJobHeader.JobID = tblJobData.JobID");
}

// The base constructor lays out the shared page, header, job box and footer first, and the items
// below join the same detail section afterwards. They include the five items the base fills by
// name: txtDescription, txtTypSpecs, txtModelNo, txtQty and imgDrawing.
rptSubmittal4::rptSubmittal4() : SubmittalSheet(QStringLiteral("rptSubmittal4"), shockMeasures()) {
    const HAlign right = HAlign::Right;
    // An empty data field. Fields given it stay unbound and are written by code, while the
    // argument after it still sets their output format.
    const QString none;

    // Description.
    label(QStringLiteral("lblDescription"), 90, 3600, 2250, 270, QStringLiteral("DESCRIPTION"), true);
    // Unbound and 2250 twips tall. fillTexts writes the catalog description here through
    // setFittedText, which shrinks the font until it fits this box.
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
    // This and the two pressure fields below are set by fillModel, which appends its own unit
    // suffix to the raw catalog text.
    field(QStringLiteral("txtMaxTemp"), 7740, 5310, 1620, 270, right, none, QStringLiteral("#,##0°F"));
    label(QStringLiteral("lblMaxPressure"), 4860, 5580, 2880, 270, QStringLiteral("Maximum Design Pressure:"));
    field(QStringLiteral("txtMaxPressure"), 7830, 5580, 1530, 270, right, none, QStringLiteral("#,##0 psi"));
    label(QStringLiteral("lblPreCharge"), 4860, 5850, 1890, 270, QStringLiteral("Factory PreCharge:"));
    field(QStringLiteral("txtPrecharge"), 6840, 5850, 2520, 270, right, none, QStringLiteral("#,##0 psi"));

    // Model rows, with the drawing beside them.
    label(QStringLiteral("lblModelNo"), 90, 6300, 1620, 270, QStringLiteral("Model Selected"), true);
    // ModelNo and Qty are bound to the design query's columns, so they print from each detail row.
    // The returned item is used to make the model name bold.
    field(QStringLiteral("txtModelNo"), 1800, 6300, 2700, 270, right, QStringLiteral("ModelNo")).font.bold = true;
    label(QStringLiteral("lblQty"), 90, 6570, 1350, 270, QStringLiteral("Quantity"));
    field(QStringLiteral("txtQty"), 1800, 6570, 2700, 270, right, QStringLiteral("Qty"));
    label(QStringLiteral("lblTankVol"), 90, 6840, 1440, 270, QStringLiteral("Tank Volume"));
    field(QStringLiteral("txtTankVol"), 1800, 6840, 2700, 270, right, none, QStringLiteral("#,##0 gal"));
    label(QStringLiteral("lblDia"), 90, 7110, 1350, 270, QStringLiteral("Diameter"));
    field(QStringLiteral("txtDia"), 1980, 7110, 2520, 270, right);
    label(QStringLiteral("lblHeight"), 90, 7380, 1530, 270, QStringLiteral("Height"));
    field(QStringLiteral("txtHeight"), 1980, 7380, 2520, 270, right);
    label(QStringLiteral("lblNPT"), 90, 7650, 1260, 270, QStringLiteral("NPT"));
    field(QStringLiteral("txtSysConnSize"), 1980, 7650, 2520, 270, right);
    label(QStringLiteral("Label1"), 90, 7920, 1260, 270, QStringLiteral("Clearance"));
    field(QStringLiteral("txtClearance"), 1980, 7920, 2520, 270, right);
    label(QStringLiteral("lblWeight"), 90, 8190, 1530, 270, QStringLiteral("Approx. Weight"));
    field(QStringLiteral("txtWeight"), 1980, 8190, 2520, 270, right, none, QStringLiteral("#,##0 lbs"));
    // The drawing box spans 6210 to 11430 vertically, beside the model and condition rows.
    // drawingStep loads the tank's picture into it and resets zoom and centering on each run.
    addImage(SectionKind::Detail, QStringLiteral("imgDrawing"), 4590, 6210, 5850, 5220, reportkit::SizeMode::Zoom);

    // System conditions: the job tank's water-hammer figures. The stored leak load is a
    // fraction, which "0.0%" prints times 100.
    label(QStringLiteral("lblSysConditions"), 90, 8640, 1890, 270, QStringLiteral("System Conditions"), true);
    label(QStringLiteral("lblFlow"), 90, 8910, 1890, 270, QStringLiteral("Flow"));
    field(QStringLiteral("txtFlow"), 1980, 8910, 2520, 270, right, QStringLiteral("FlowRate"),
          QStringLiteral("#,##0 gpm"));
    // One entry per condition row: the label name, caption, field name, bound column and output
    // format, all laid out by the loop below.
    struct Condition {
        const char* label;
        const char* caption;
        const char* field;
        const char* dataField;
        const char* format;
    };
    const Condition rows[] = {
        {"lblFlowPressure", "Flow Pressure", "txtFlowPressure", "FlowPressure", "#,##0 psi"},
        {"lblFluid", "Static Pressure", "txtStaticPressure", "StaticPressure", "#,##0 psi"},
        {"lblShockPressure", "Shock Pressure", "txtShockPressure", "ShockPressure", "#,##0 psi"},
        {"lblVelocity", "Velocity", "txtSOTMax", "WaterVelocity", "#,##0.0 fps"},
        {"lblLeakLoad", "LeakLoad", "txtLeakLoad", "LeakLoad", "0.0%"},
        {"lblPSD", "Pump Startup Delay", "txtPSD", "PumpRunTime", "#,##0.0 sec"},
    };
    // Rows start one row below txtFlow (8910 + 270) and step by 270. The six rows sit at 9180,
    // 9450, 9720, 9990, 10260 and 10530, so the last one ends at 10800, well before the
    // specifications at 11610.
    double top = 9180;
    for (const Condition& r : rows) {
        label(QLatin1String(r.label), 90, top, 1980, 270, QString::fromUtf8(r.caption));
        // These are bound fields. On each detail row, the base's format() clears any of them whose
        // column the tank limits of the model's application lack.
        field(QLatin1String(r.field), 2160, top, 2340, 270, right, QLatin1String(r.dataField), QLatin1String(r.format));
        top += 270;
    }

    // Typical specifications.
    label(QStringLiteral("lblTypSpecs"), 90, 11610, 2610, 270, QStringLiteral("Typical Specifications"), true);
    // Unbound. fillTexts writes the specification body and last line here, shrunk to fit 1710
    // twips.
    field(QStringLiteral("txtTypSpecs"), 90, 11880, 10440, 1710);
}

// Called by the base's modelStep right after keepModel, with the catalog row matched on the job
// tank's model number. Values go through modelText, so a Null column yields an empty text before
// any suffix is added.
void rptSubmittal4::fillModel(const QSqlRecord& m) {
    setText(QStringLiteral("txtShell"), modelText(m, QStringLiteral("Shell")));
    // As the catalog words it: "Replaceable Heavy Duty Butyl Bladder" keeps its last word.
    setText(QStringLiteral("txtBladder"), modelText(m, QStringLiteral("Bladder")));
    setText(QStringLiteral("txtFinish"), modelText(m, QStringLiteral("Finish")));
    setText(QStringLiteral("txtSysConnType"), modelText(m, QStringLiteral("SysConnType")));
    // Unit suffixes are appended to the text here rather than taken from the items' output
    // formats.
    setText(QStringLiteral("txtMaxTemp"), modelText(m, QStringLiteral("MaxTemp")) + QStringLiteral("°F"));
    setText(QStringLiteral("txtMaxPressure"), modelText(m, QStringLiteral("TankWkPressure")) + QStringLiteral(" psi"));
    setText(QStringLiteral("txtPrecharge"), modelText(m, QStringLiteral("PreCharge")) + QStringLiteral(" psi"));
    // Tank volume is formatted with the same pattern as the item's design format, so the thousands
    // are grouped.
    setText(QStringLiteral("txtTankVol"), modelFormat(m, QStringLiteral("TankVolume"), QStringLiteral("#,##0 gal")));
    setText(QStringLiteral("txtDia"), modelText(m, QStringLiteral("TankOD")));
    setText(QStringLiteral("txtHeight"), modelText(m, QStringLiteral("OAL")));
    setText(QStringLiteral("txtSysConnSize"), modelText(m, QStringLiteral("SysConnStd")));
    setText(QStringLiteral("txtClearance"), modelText(m, QStringLiteral("Clearance")));
    setText(QStringLiteral("txtWeight"), modelText(m, QStringLiteral("ShipWeight")) + QStringLiteral(" lbs"));
}
