/*
 * Defines two registered model-list reports on a shared base. The base sets the font, holds the
 * design query with no rows, and adds the computed Dimensions column. When the report starts,
 * reportStart reads TankClass, maps it through modelListApp to an application code, and only then
 * gives the data source a connection, a filtered and ordered query and its bind value. Each
 * constructor sets the paper and sections and groups on Class. It then places, in twips, the
 * shared header, the column headings, the group header and one detail field per column.
 */
#include "reports/modellists.h"

#include "platform/vbnumbers.h"
#include "reports/reportregistry.h"
#include "reports/sheetartwork.h"
#include "shell/database.h"
#include "shell/registrycontext.h"


using reportkit::HAlign;
using reportkit::Item;
using reportkit::SectionKind;

namespace {

// The registry gets a factory for each name, and each call makes a fresh report.
const ReportRegistration regTanks(QStringLiteral("rptExpTankList"), [] { return std::make_unique<rptExpTankList>(); });
const ReportRegistration regPackages(QStringLiteral("rptGMPTankList"),
                                     [] { return std::make_unique<rptGMPTankList>(); });

// The icon at 32 x 32 pixels, its natural size on the list; the vector form keeps it
// sharp on paper.
void setIconPicture(Item& it) { it.setSvgPicture(programIconSvg(), QSize(32, 32)); }

// Invalid or Null values become empty text, so a joined value keeps only its separator. Number
// values go through localeNumber and everything else is used as text.
QString generalText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (platform::isNumberValue(v)) return platform::localeNumber(v.toDouble());
    return v.toString();
}

}  // namespace

std::optional<QString> modelListApp(ModelListKind kind, const QString& tankClass) {
    struct Entry {
        ModelListKind kind;
        QString name;
        const char* app;
    };
    // The table is built once, on the first call. Each kind has its own entries, so the glycol
    // name under Tanks finds nothing.
    static const Entry table[] = {
        {ModelListKind::Tanks, AppNameExpansion(), "EXP"}, {ModelListKind::Tanks, AppNameThermal(), "THM"},
        {ModelListKind::Tanks, AppNameHydro(), "HYD"},     {ModelListKind::Tanks, AppNameShock(), "ZQT"},
        {ModelListKind::Packages, AppNameGlycol(), "GMP"},
    };
    for (const Entry& e : table)
        if (e.kind == kind && e.name == tankClass) return QString::fromLatin1(e.app);  // letter case included
    return std::nullopt;
}

QString joinedValues(const QVariant& first, const QString& between, const QVariant& second) {
    // TankOD 24 and OAL 60 with " X " give "24 X 60". A Null TankOD gives " X 60".
    return generalText(first) + between + generalText(second);
}

ModelList::ModelList(const QString& name, ModelListKind kind, const QString& designSql)
    : reportkit::Report(name), kind_(kind), designSql_(designSql) {
    defaultFont() = reportkit::FontSpec();  // Arial 10 pt
    // This is the design query without a WHERE clause. reportStart replaces it once an application
    // is known.
    dataSource().sql = designSql;
    // Until the start names an application the list has no rows.
    dataSource().setRows({});
    // Dimensions is defined here, so both lists can bind txtDimensions. The package list adds its
    // own columns in its constructor.
    dataSource().addComputedColumn(QStringLiteral("Dimensions"), [](const reportkit::Row& r) {
        return QVariant(
            joinedValues(r.value(QStringLiteral("TankOD")), QStringLiteral(" X "), r.value(QStringLiteral("OAL"))));
    });
}

void ModelList::reportStart() {
    const std::optional<QString> tankClass = ctx::TankClass.read();
    const std::optional<QString> app = tankClass ? modelListApp(kind_, *tankClass) : std::nullopt;
    // The empty row set from the constructor stays in place, and no connection or query is set.
    if (!app) return;  // no application named, or none this list serves: nothing is listed
    dataSource().setConnection(dbConnection(QStringLiteral("Sys")));
    // The tank list by series and rising volume, the package list in the catalog's own
    // order (rowid breaks the tanks' ties the same way).
    const QString order = kind_ == ModelListKind::Tanks
                              ? QStringLiteral(" ORDER BY Class, TankVolume, tblModelMaster.rowid")
                              : QStringLiteral(" ORDER BY tblModelMaster.rowid");
    // The design query ends with its JOIN and has no WHERE of its own, so the filter can be
    // appended. The application code is bound through ? rather than written into the text.
    dataSource().sql = designSql_ + QStringLiteral(" WHERE tblModelMaster.App = ?") + order;
    dataSource().binds = {*app};
    dataSource().clearRows();
}

Item& ModelList::heading(const QString& name, double left, double top, double width, double height,
                         const QString& caption) {
    // Every heading goes in the page header, so it repeats on each page.
    Item& it = addLabel(SectionKind::PageHeader, name, left, top, width, height, caption);
    it.font.bold = true;
    it.alignment = HAlign::Center;
    it.border = reportkit::Border::all();
    return it;
}

Item& ModelList::column(const QString& name, double left, double width, const QString& dataField,
                        const QString& outputFormat, HAlign align) {
    // Detail fields sit at top 0 with height 270, the height both lists give the detail section.
    Item& it = addField(SectionKind::Detail, name, left, 0, width, 270, dataField, outputFormat);
    it.alignment = align;
    return it;
}

void ModelList::addReportHeader(double logoLeft, double left) {
    // The 900 x 630 logo is clipped rather than scaled, and its picture is centred.
    Item& logo = addImage(SectionKind::ReportHeader, QStringLiteral("imgLogo"), logoLeft, 0, 900, 630,
                          reportkit::SizeMode::Clip);
    logo.pictureAlignment = reportkit::PictureAlign::Center;
    setIconPicture(logo);
    Item& title = addLabel(SectionKind::ReportHeader, QStringLiteral("lblRptHeader"), left, 0, 3690, 270,
                           QStringLiteral("List of Standard Models"));
    title.font.pointSize = 12;
    title.font.bold = true;
    // The description sits below the title, from 270 to 630. That fits the 660-twip tank header
    // and exactly fills the 630-twip package header. Description comes from the joined application
    // table.
    Item& app = addField(SectionKind::ReportHeader, QStringLiteral("txtApp"), left, 270, 5400, 360,
                         QStringLiteral("Description"));
    app.font.pointSize = 12;
    app.font.bold = true;
}

// ---- the tank list ----

QString rptExpTankList::designSql() {
    return QStringLiteral(
        "SELECT tblModelMaster.App, Description, Class, Bladder, ASME, ModelDscrptn, TankOD, OAL, TankVolume, "
        "AcceptanceVolume, SysConnStd, TankWkPressure, ShipWeight FROM tblModelMaster INNER JOIN tblAppMaster ON "
        "tblModelMaster.App = tblAppMaster.App");
}

rptExpTankList::rptExpTankList() : ModelList(QStringLiteral("rptExpTankList"), ModelListKind::Tanks, designSql()) {
    reportkit::PageSetup& page = pageSetup();
    page.paperWidth = 12240;
    page.paperHeight = 15840;
    // The 1440 margins leave 9360 twips of width. The weight column ends exactly there (8370 +
    // 990), as does the ASME box (8100 + 1260).
    page.leftMargin = page.rightMargin = 1440;
    page.topMargin = page.bottomMargin = 725;

    addSection(SectionKind::ReportHeader, 660);
    addSection(SectionKind::PageHeader, 480);
    // The group is on Class, the first key of the tank list's ORDER BY, so each series forms one
    // run of rows.
    setGroup(QStringLiteral("Class"), 270, 0);
    addSection(SectionKind::Detail, 270);
    addSection(SectionKind::PageFooter, 0);
    addSection(SectionKind::ReportFooter, 0);

    addReportHeader(0, 900);

    // Column headings; "Diameter" and "Height" split the "Dimensions" column.
    heading(QStringLiteral("lblModelNo"), 630, 0, 1800, 450, QStringLiteral("Model Number"));
    // Dimensions spans 2430 to 4230, which exactly covers the two 900-wide sub-headings below it.
    // Their bottom, 270 + 180, matches the 450 of the other headings.
    heading(QStringLiteral("Label4"), 2430, 0, 1800, 270, QStringLiteral("Dimensions"));
    // The two sub-headings are only 180 twips high: at 8 pt their text fits.
    heading(QStringLiteral("lblWidth"), 2430, 270, 900, 180, QStringLiteral("Diameter")).font.pointSize = 8;
    heading(QStringLiteral("lblHeight"), 3330, 270, 900, 180, QStringLiteral("Height")).font.pointSize = 8;
    heading(QStringLiteral("lblTankVol"), 4230, 0, 1080, 450, QStringLiteral("Tank Volume"));
    heading(QStringLiteral("lblAccVolume"), 5310, 0, 1080, 450, QStringLiteral("Accept. Volume"));
    heading(QStringLiteral("lblSysConn"), 6390, 0, 1080, 450, QStringLiteral("System Cnnctn"));
    heading(QStringLiteral("lblWkPressure"), 7470, 0, 900, 450, QStringLiteral("Working Pressure"));
    heading(QStringLiteral("lblShipWeight"), 8370, 0, 990, 450, QStringLiteral("Approx. Weight"));

    // The series, with the bladder and ASME build of its first model.
    const SectionKind g = SectionKind::GroupHeader;
    addLabel(g, QStringLiteral("lblSeries"), 90, 0, 720, 270, QStringLiteral("Series")).font.bold = true;
    addField(g, QStringLiteral("txtClass"), 810, 0, 630, 270, QStringLiteral("Class"));
    addLabel(g, QStringLiteral("Label5"), 1980, 0, 1440, 270, QStringLiteral("Bladder Type:")).font.bold = true;
    addField(g, QStringLiteral("txtBladder"), 3420, 0, 3690, 270, QStringLiteral("Bladder"));
    // The check box is bound to ASME and right-aligned, so its caption and box end at the right
    // margin.
    addCheckBox(g, QStringLiteral("chkASME"), 8100, 0, 1260, 270, QStringLiteral("ASME?  "), QStringLiteral("ASME"))
        .alignment = HAlign::Right;

    // The columns use the same left edges and widths as their headings above.
    column(QStringLiteral("txtModel"), 630, 1800, QStringLiteral("ModelDscrptn"));
    column(QStringLiteral("txtDimensions"), 2430, 1800, QStringLiteral("Dimensions"));
    column(QStringLiteral("txtTankVol"), 4230, 1080, QStringLiteral("TankVolume"), QStringLiteral("#,##0.0 gal"));
    column(QStringLiteral("txtAcceptanceVol"), 5310, 1080, QStringLiteral("AcceptanceVolume"),
           QStringLiteral("#,##0.0 gal"));
    column(QStringLiteral("txtSysConn"), 6390, 1080, QStringLiteral("SysConnStd"));
    column(QStringLiteral("txtWkPressure"), 7470, 900, QStringLiteral("TankWkPressure"), QStringLiteral("#,##0 psi"));
    column(QStringLiteral("txtShipWeight"), 8370, 990, QStringLiteral("ShipWeight"), QStringLiteral("#,##0 lbs"));
}

// ---- the package list ----

QString rptGMPTankList::designSql() {
    return QStringLiteral(
        "SELECT tblModelMaster.App, Description, Class, Bladder, ASME, ModelDscrptn, TankOD, OAL, TankVolume, "
        "AcceptanceVolume, SysConnStd, TankWkPressure, ShipWeight, MinSysPressure, MakeUpCapacity, PumpHp FROM "
        "tblModelMaster INNER JOIN tblAppMaster ON tblModelMaster.App = tblAppMaster.App");
}

rptGMPTankList::rptGMPTankList() : ModelList(QStringLiteral("rptGMPTankList"), ModelListKind::Packages, designSql()) {
    reportkit::PageSetup& page = pageSetup();
    page.paperWidth = 12240;
    page.paperHeight = 15840;
    // The narrower 725 side margins leave 10790 twips, enough for the columns, which end at 10530
    // (9540 + 990).
    page.leftMargin = page.rightMargin = 725;
    page.topMargin = page.bottomMargin = 1440;

    addSection(SectionKind::ReportHeader, 630);
    addSection(SectionKind::PageHeader, 750);
    setGroup(QStringLiteral("Class"), 270, 0);
    addSection(SectionKind::Detail, 270);
    addSection(SectionKind::PageFooter, 0);
    addSection(SectionKind::ReportFooter, 0);

    // With MinSysPressure 10 and TankWkPressure 35 this gives "10 - 35".
    dataSource().addComputedColumn(QStringLiteral("PressureRange"), [](const reportkit::Row& r) {
        return QVariant(joinedValues(r.value(QStringLiteral("MinSysPressure")), QStringLiteral(" - "),
                                     r.value(QStringLiteral("TankWkPressure"))));
    });
    // The figure after " @ " is the working pressure, matching the "gpm @ psi" heading: for
    // example "1.5 @ 35".
    dataSource().addComputedColumn(QStringLiteral("MUCapacity"), [](const reportkit::Row& r) {
        return QVariant(joinedValues(r.value(QStringLiteral("MakeUpCapacity")), QStringLiteral(" @ "),
                                     r.value(QStringLiteral("TankWkPressure"))));
    });

    addReportHeader(180, 1170);

    // Column headings; "Width" and "Height" split the "Dimensions" column, in the order of
    // its figures (TankOD, the package's width, " X ", OAL, its height).
    heading(QStringLiteral("lblModelNo"), 450, 0, 1710, 720, QStringLiteral("Model Number"));
    heading(QStringLiteral("lblMUCapacity"), 2160, 0, 1350, 720, QStringLiteral("Make-up Capacity (gpm @ psi)"));
    heading(QStringLiteral("lblPumpHp"), 3510, 0, 1080, 720, QStringLiteral("Pump Hp"));
    heading(QStringLiteral("lblTankVol"), 4590, 0, 1080, 720, QStringLiteral("Tank Volume (gal.)"));
    heading(QStringLiteral("lblPressureRange"), 5670, 0, 1080, 720, QStringLiteral("Pressure Range (psi)"));
    heading(QStringLiteral("Label4"), 6750, 0, 1620, 450, QStringLiteral("Dimensions"));
    // Width and Height each take half of the 1620-wide Dimensions heading, 810 twips.
    heading(QStringLiteral("Label6"), 6750, 450, 810, 270, QStringLiteral("Width"));
    heading(QStringLiteral("lblHeight"), 7560, 450, 810, 270, QStringLiteral("Height"));
    heading(QStringLiteral("lblSysConn"), 8370, 0, 1170, 720, QStringLiteral("System Connection"));
    heading(QStringLiteral("lblShipWeight"), 9540, 0, 990, 720, QStringLiteral("Approx. Weight (lbs.)"));

    const SectionKind g = SectionKind::GroupHeader;
    addLabel(g, QStringLiteral("lblSeries"), 90, 0, 720, 270, QStringLiteral("Series")).font.bold = true;
    // The package list's group header shows only the series. There is no bladder or ASME line, and
    // txtClass is wider than on the tank list.
    addField(g, QStringLiteral("txtClass"), 810, 0, 1260, 270, QStringLiteral("Class"));

    // The model is left-aligned and the weight right-aligned. Every other column keeps the centred
    // default.
    column(QStringLiteral("txtModel"), 450, 1710, QStringLiteral("ModelDscrptn"), QString(), HAlign::Left);
    column(QStringLiteral("txtMakeUpCapacity"), 2160, 1350, QStringLiteral("MUCapacity"), QStringLiteral("#,##0 gal"));
    column(QStringLiteral("txtPumpHp"), 3510, 1080, QStringLiteral("PumpHp"));
    // The unit is left out of the format because the heading already says gallons.
    column(QStringLiteral("txtTankVol"), 4590, 1080, QStringLiteral("TankVolume"), QStringLiteral("#,##0"));
    column(QStringLiteral("txtPressureRange"), 5670, 1080, QStringLiteral("PressureRange"));
    column(QStringLiteral("txtDimensions"), 6750, 1620, QStringLiteral("Dimensions"));
    column(QStringLiteral("txtSysConn"), 8370, 1170, QStringLiteral("SysConnStd"));
    column(QStringLiteral("txtShipWeight"), 9540, 990, QStringLiteral("ShipWeight"), QStringLiteral("#,##0 lbs"),
           HAlign::Right);
}
