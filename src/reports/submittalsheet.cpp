/*
 * Implements the shared submittal sheet. The constructor lays out Letter paper, the frame, the
 * header, the job box and the footer. reportStart fills the sheet by running eleven steps in turn
 * through runStep, which catches and reports each failure so that the following steps still run.
 * Steps hand results forward through values_: the tank ID, then the model number, then the
 * specification key, drawing and application that later steps read. unopenable_ records each
 * database that failed to open, so later steps needing it are only logged. format() then blanks
 * bound fields for each detail row.
 */
#include "reports/submittalsheet.h"

#include "platform/error.h"
#include "platform/vbnumbers.h"
#include "reports/sheetartwork.h"
#include "reportkit/textlayout.h"
#include "selection/tanklimits.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/version.h"
#include "shell/drawingfiles.h"

using reportkit::HAlign;
using reportkit::Item;
using reportkit::SectionKind;

namespace {

// A step that is left out because its database already failed (reported before).
struct SkippedStep {};

// Null or invalid values print empty, and numbers go through localeNumber so the decimal separator
// follows the locale. Anything else uses its string form.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (platform::isNumberValue(v)) return platform::localeNumber(v.toDouble());
    return v.toString();
}

}  // namespace

// This is the default design query for sheets that keep the base measures. The tank step appends a
// WHERE clause to it, so it must end after the join. The CR/LF inside is only whitespace to SQL.
QString SubmittalMeasures::submittalDesignSql() {
    return QStringLiteral(
        "SELECT TankID, tblJobHeader.JobID, Engineer, Contractor, ModelNo, Qty, TotSysVolume, SysFluidType, SOTMin, "
        "SOTMax, SOPMin, SOPMax\r\n"
        "FROM tblJobHeader INNER JOIN tblJobData ON tblJobHeader.JobID = tblJobData.JobID");
}

// Uses valueText, so a Null Qty gives an empty text and a stored number gives its locale form.
QString SubmittalValues::qtyText() const { return valueText(qty); }

// Maps the kept job and catalog values to their placeholders, read at call time. placeholderStep
// must therefore run after the job tank, representative and model steps that set them.
PlaceholderValues SubmittalValues::placeholderValues() const {
    PlaceholderValues v;
    v[Placeholder::TankGal] = tankGal;
    v[Placeholder::Qty] = qtyText();
    v[Placeholder::TankOD] = tankOD;
    v[Placeholder::TankOAL] = oal;
    v[Placeholder::SysConn] = sysConn;
    v[Placeholder::ModelNo] = modelNo;
    v[Placeholder::WkPressure] = wkPressure;
    v[Placeholder::Precharge] = precharge;
    v[Placeholder::Rep] = repName;
    v[Placeholder::MakeUpCapacity] = makeUpCapacity;
    v[Placeholder::Hp] = hp;
    return v;
}

// The order mirrors the runStep calls in reportStart, so a step added or moved there needs the
// same change here. The list is built once, on the first call.
const QStringList& SubmittalSheet::stepNames() {
    static const QStringList names = {
        QStringLiteral("Connection"),  QStringLiteral("Tank restriction"), QStringLiteral("Job tank"),
        QStringLiteral("Representative"), QStringLiteral("Model"),        QStringLiteral("Specification"),
        QStringLiteral("Placeholder"), QStringLiteral("Text"),             QStringLiteral("Version"),
        QStringLiteral("Drawing"),     QStringLiteral("Application layout")};
    return names;
}

// designSql_ keeps the unfiltered query so tankRestrictionStep can rebuild the filtered SQL on
// every run. The shared layout exists before the derived constructor adds its items.
SubmittalSheet::SubmittalSheet(const QString& name, const SubmittalMeasures& measures)
    : reportkit::Report(name), designSql_(measures.designSql) {
    buildCommonLayout(measures);
}

// Example: for the shock sheet this gives "rptSubmittal4.ActiveReport_ReportStart".
QString SubmittalSheet::codeSource() const { return name() + QStringLiteral(".ActiveReport_ReportStart"); }

// The page is 12240 x 15840 twips (8.5 x 11 inches at 1440 per inch). With 725 on each side, 14390
// twips of height remain, which hold the default 13860 detail plus the 390 footer (14250).
void SubmittalSheet::buildCommonLayout(const SubmittalMeasures& m) {
    reportkit::PageSetup& page = pageSetup();
    page.paperWidth = 12240;
    page.paperHeight = 15840;
    page.setMargins(725);
    defaultFont() = reportkit::FontSpec();  // Arial 10 pt

    // The page header has zero height, so the whole header block is drawn inside the detail frame.
    addSection(SectionKind::PageHeader, 0);
    addSection(SectionKind::Detail, m.detailHeight);
    addSection(SectionKind::PageFooter, m.footerHeight);
    dataSource().sql = m.designSql;

    const SectionKind d = SectionKind::Detail;
    // The outer frame spans the full detail width of 10620 twips, with its height taken from the
    // sheet's measures.
    addShape(d, QStringLiteral("Shape1"), 0, 0, 10620, m.frameHeight);

    // Header block.
    Item& logo = addImage(d, QStringLiteral("imgLogo"), 90, 90, 4680, 1350, reportkit::SizeMode::Zoom);
    logo.setSvgPicture(makerLogoSvg());
    addLine(d, QStringLiteral("Line1"), 4860, 90, 4860, 1440, 3);
    addLine(d, QStringLiteral("Line2"), 90, 1440, 10530, 1440, 3);
    Item& title = label(QStringLiteral("lblSubmittal"), m.title.left, m.title.top, m.title.width, m.title.height,
                        QStringLiteral("Brontavik Submittal"), true);
    title.font.family = QStringLiteral("Arial Black");
    title.font.pointSize = m.titlePointSize;
    title.alignment = HAlign::Center;
    // The version and release-date labels start empty, and versionStep writes them.
    Item& version = label(QStringLiteral("lblVersion"), 4950, 1170, 1440, 180, QString());
    version.font.pointSize = 8;
    version.font.italic = true;
    Item& release = label(QStringLiteral("lblReleaseDate"), m.releaseDate.left, m.releaseDate.top,
                          m.releaseDate.width, m.releaseDate.height, QString());
    release.font.pointSize = 8;
    release.font.italic = true;
    release.alignment = HAlign::Right;

    // Job box; the dates and the lines after Order No., Submitted By and Approved By
    // are written in by hand.
    addShape(d, QStringLiteral("Shape2"), 90, 1530, 10440, 1980);
    label(QStringLiteral("lblJob"), 180, 1530, 540, 270, QStringLiteral("JOB"), true);
    // The job ID is bound to the query's JobID column. The representative fields and the unit tags
    // are unbound and written by the steps.
    Item& job = field(QStringLiteral("txtJob"), 180, 1800, 4500, 450, HAlign::Center, QStringLiteral("JobID"));
    job.font.pointSize = 12;
    label(QStringLiteral("lblRep"), 4860, 1530, 2250, 270, QStringLiteral("Tolmere Representative"));
    field(QStringLiteral("txtRepName"), 5040, 1800, 5400, 270, HAlign::Center);
    field(QStringLiteral("txtRepPhone"), 5040, 2070, 5400, 270, HAlign::Center);
    label(QStringLiteral("lblUnitTagNo"), 180, 2430, 1170, 270, QStringLiteral("Unit Tag No."));
    field(QStringLiteral("txtUnitTagNo"), 1440, 2340, 3060, 450).font.pointSize = 8;
    label(QStringLiteral("lblEngineer"), 180, 2790, 900, 270, QStringLiteral("Engineer"));
    field(QStringLiteral("txtEngineer"), 1260, 2790, 3150, 270, HAlign::Left, QStringLiteral("Engineer"));
    label(QStringLiteral("lblContractor"), 180, 3150, 990, 270, QStringLiteral("Contractor"));
    field(QStringLiteral("txtContractor"), 1260, 3150, 3150, 270, HAlign::Left, QStringLiteral("Contractor"));
    label(QStringLiteral("lblOrderNo"), 4860, 2430, 1260, 270, QStringLiteral("Order No."));
    label(QStringLiteral("lblSubmittedBy"), 4860, 2790, 1260, 270, QStringLiteral("Submitted By"));
    label(QStringLiteral("lblApprovedBy"), 4860, 3150, 1260, 270, QStringLiteral("Approved By"));
    label(QStringLiteral("lblOrderDate"), 8550, 2430, 540, 270, QStringLiteral("Date"));
    label(QStringLiteral("lblSubmittedDate"), 8550, 2790, 540, 270, QStringLiteral("Date"));
    label(QStringLiteral("lblApprovedDate"), 8550, 3150, 540, 270, QStringLiteral("Date"));
    addLine(d, QStringLiteral("Line3"), 1350, 2700, 4860, 2700);
    addLine(d, QStringLiteral("Line4"), 990, 3060, 4860, 3060);
    addLine(d, QStringLiteral("Line5"), 1080, 3420, 4860, 3420);
    addLine(d, QStringLiteral("Line6"), 5760, 2700, 8460, 2700);
    addLine(d, QStringLiteral("Line7"), 6120, 3060, 8460, 3060);
    addLine(d, QStringLiteral("Line8"), 6030, 3420, 8460, 3420);
    addLine(d, QStringLiteral("Line9"), 9000, 2700, 10440, 2700);
    addLine(d, QStringLiteral("Line10"), 9000, 3060, 10440, 3060);
    addLine(d, QStringLiteral("Line11"), 9000, 3420, 10440, 3420);

    // Page footer: the maker's address and web site.
    Item& info = addLabel(SectionKind::PageFooter, QStringLiteral("lblTolmereInfo"), 0, 0, 10530, 180,
                          makerAddressLine());
    info.font.pointSize = 8;
    info.alignment = HAlign::Center;
    // Both footer lines are fixed at construction, and no step of the filling rewrites them.
    Item& web = addLabel(SectionKind::PageFooter, QStringLiteral("lblWebSite"), 0, 180, 10530, 180, makerWebLine());
    web.font.pointSize = 8;
    web.alignment = HAlign::Center;
}

// Every label made through this helper goes in the detail section.
Item& SubmittalSheet::label(const QString& name, double left, double top, double width, double height,
                            const QString& caption, bool bold) {
    Item& it = addLabel(SectionKind::Detail, name, left, top, width, height, caption);
    it.font.bold = bold;
    it.shrinkToFit = true;  // a caption filled from the catalog prints whole
    return it;
}

// Clearing the text means an unbound field prints nothing until a step sets it. A bound field
// takes its value from the current row.
Item& SubmittalSheet::field(const QString& name, double left, double top, double width, double height, HAlign align,
                            const QString& dataField, const QString& outputFormat) {
    Item& it = addField(SectionKind::Detail, name, left, top, width, height, dataField, outputFormat);
    it.alignment = align;
    it.text.clear();  // never the design name on paper
    // A long entry (a job ID, a contractor's name, the unit tags) is made smaller to fit
    // its box rather than cut at the box's edge.
    it.shrinkToFit = true;
    return it;
}

// Looks the item up by name and overwrites its text, so the name must be one of this sheet's
// items.
void SubmittalSheet::setText(const QString& name, const QString& text) { item(name).text = text; }

// Lays the text out at the item's width in a box 1e7 twips tall, so its height is never clipped.
// It then compares the last line's bottom to the item height, with half a twip of slack. The
// lambda holds the item by reference, so each test uses the current point size. Example: at 10 pt
// with the default minimum of 7, it tries 9.5, 9 and so on down to 7. It stops there even if the
// text still overflows. Empty text gives no lines and counts as fitting.
void SubmittalSheet::setFittedText(const QString& name, const QString& text, double minPointSize) {
    Item& it = item(name);
    it.text = text;
    auto fits = [&] {
        const QList<reportkit::TextLine> lines = reportkit::layoutText(
            text, it.font, QRectF(0, 0, it.width, 1e7), it.alignment, it.wordWrap, false);
        return lines.isEmpty() || lines.last().rect.bottom() <= it.height + 0.5;
    };
    while (!fits() && it.font.pointSize - 0.5 >= minPointSize) it.font.pointSize -= 0.5;
}

QString SubmittalSheet::modelText(const QSqlRecord& r, const QString& field) { return valueText(r.value(field)); }

// vbFormat applies the pattern to the raw column value.
QString SubmittalSheet::modelFormat(const QSqlRecord& r, const QString& field, const QString& pattern) {
    return platform::vbFormat(r.value(field), pattern);
}

// ---- the filling ----

void SubmittalSheet::reportStart() {
    // The reset lets a sheet run more than once start from empty values and retry every database.
    // Afterwards, only unbound fields whose text still equals their name are cleared.
    values_ = SubmittalValues();
    unopenable_.clear();
    // A field that the sheet's code fills never shows its design name.
    for (Item* it : items())
        if (it->kind == reportkit::ItemKind::Field && it->dataField.isEmpty() && it->text == it->name) it->text.clear();

    // The order matters, because each step reads what earlier ones kept in values_. If a step
    // fails, its dependents find empty values, and most of them return early.
    runStep([this] { connectionStep(); });
    runStep([this] { tankRestrictionStep(); });
    runStep([this] { jobTankStep(); });
    runStep([this] { representativeStep(); });
    runStep([this] { modelStep(); });
    runStep([this] { specificationStep(); });
    runStep([this] { placeholderStep(); });
    runStep([this] { fillTexts(); });
    runStep([this] { versionStep(); });
    runStep([this] { drawingStep(); });
    // applicationLayout is empty by default. After this last step, a user file marked unopenable
    // empties the data source's rows, so printing does not try it again.
    runStep([this] { applicationLayout(); });

    // The user file failed already: reading the rows would only report it again.
    if (unopenable_.contains(QStringLiteral("User"))) dataSource().setRows({});
}

// Runs for each section, and only detail sections with a current row are touched. Tank limits are
// looked up by the model's application and the row's JobID. Each bound field whose column the
// limits lack is cleared for that row.
void SubmittalSheet::format(reportkit::Section& section) {
    const reportkit::Row* row = currentRow();
    if (section.kind != SectionKind::Detail || !row) return;
    const selection::TankLimits has =
        selection::tankLimits(values_.app, row->value(QStringLiteral("JobID")).toString());
    for (const auto& it : section.items)
        if (!it->dataField.isEmpty() && !has.has(it->dataField)) it->text.clear();
}

// The catch order matters. SkippedStep is only logged, and platform::Error is caught before
// std::exception. Any other exception type leaves runStep and ends the filling.
void SubmittalSheet::runStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const SkippedStep&) {
        // Its database failed to open in an earlier step, which reported it once.
        platform::logPassedOver(platform::lcReport(), codeSource(), QStringLiteral("step skipped"));
    } catch (const platform::Error& e) {
        ReportError(e, codeSource());
    } catch (const std::exception& e) {
        ReportError(e, codeSource());
    }
}

// Throws SkippedStep, which runStep only logs, when this database already failed. Only a failure
// numbered kErrDbOpen marks it unopenable. Other errors are rethrown without marking, so the next
// step tries again. Rethrowing lets runStep report the first failure.
void SubmittalSheet::open(platform::Connection& cn, const QString& which) {
    if (unopenable_.contains(which)) throw SkippedStep{};
    try {
        cn.open(dbConnection(which));
    } catch (const platform::Error& e) {
        if (e.number() == platform::kErrDbOpen) unopenable_.insert(which);
        throw;
    }
}

// Binds the data source to the user database without going through open(), so a failure here does
// not add to unopenable_.
void SubmittalSheet::connectionStep() { dataSource().setConnection(dbConnection(QStringLiteral("User"))); }

// The filter is appended to designSql_ rather than to the current SQL, so a rerun never stacks two
// WHERE clauses. The tank ID is passed as a bound parameter.
void SubmittalSheet::tankRestrictionStep() {
    const std::optional<QString> id = ctx::TankID.read();
    values_.hasTankId = id.has_value();
    values_.tankId = id.value_or(QString());
    if (!id) {
        // No tank named: the sheet lists none (not every tank of every job).
        dataSource().setRows({});
        return;
    }
    dataSource().sql = designSql_ + QStringLiteral(" WHERE TankID = ?");
    dataSource().binds = {values_.tankId};
}

// Example: arg pads i to two digits, so 1 gives TagID01 and 10 gives TagID10. The surviving tags
// are joined with ", ". txtUnitTagNo is written even when there is no tank, and then it ends
// empty.
void SubmittalSheet::jobTankStep() {
    QStringList tags;
    if (values_.hasTankId) {
        platform::Connection cn;
        open(cn, QStringLiteral("User"));
        if (auto r = cn.first(QStringLiteral("SELECT * FROM tblJobData WHERE TankID = ?"), {values_.tankId})) {
            values_.modelNo = platform::textOf(*r, QStringLiteral("ModelNo"));
            values_.qty = r->value(QStringLiteral("Qty"));
            for (int i = 1; i <= 10; ++i) {
                const QString tag = platform::textOf(*r, QStringLiteral("TagID%1").arg(i, 2, 10, QLatin1Char('0')));
                if (!tag.isEmpty() && tag != QLatin1String("-")) tags << tag;  // "-" is an unset tag
            }
        }
    }
    values_.unitTags = tags.join(QStringLiteral(", "));
    setText(QStringLiteral("txtUnitTagNo"), values_.unitTags);
}

// Opens the user file even without a tank and takes the first representative row. If the table has
// no row, the representative fields keep their empty text.
void SubmittalSheet::representativeStep() {
    platform::Connection cn;
    open(cn, QStringLiteral("User"));
    if (auto r = cn.first(QStringLiteral("SELECT * FROM tblRepMaster"))) {
        values_.repName = platform::textOf(*r, QStringLiteral("CompanyName")).replace(QStringLiteral("&&"), QStringLiteral("&"));
        values_.repPhone = platform::textOf(*r, QStringLiteral("PhoneNo"));
        setText(QStringLiteral("txtRepName"), values_.repName);
        setText(QStringLiteral("txtRepPhone"), values_.repPhone);
    }
}

// Matches the catalog row by ModelDscrptn against the tank's ModelNo. The connection is scoped to
// the inner block, so it ends before the values are kept and the fields filled.
void SubmittalSheet::modelStep() {
    if (values_.modelNo.isEmpty()) return;  // no tank, or a tank without a model
    std::optional<QSqlRecord> model;
    {
        platform::Connection cn;
        open(cn, QStringLiteral("Sys"));
        model = cn.first(QStringLiteral("SELECT * FROM tblModelMaster WHERE ModelDscrptn = ?"), {values_.modelNo});
    }
    if (!model) return;
    values_.modelFound = true;
    keepModel(*model);  // first, so a fault in the sheet's own fields loses no kept value
    fillModel(*model);
}

// sysConnField() is virtual, so each sheet chooses which catalog column feeds @SysConn@.
// Submittal, TankDraw and App drive the specification step, the drawing step and format().
void SubmittalSheet::keepModel(const QSqlRecord& m) {
    values_.tankGal = modelFormat(m, QStringLiteral("TankVolume"), QStringLiteral("#,##0"));
    values_.tankOD = modelText(m, QStringLiteral("TankOD"));
    values_.oal = modelText(m, QStringLiteral("OAL"));
    values_.sysConn = modelText(m, sysConnField());
    values_.wkPressure = modelText(m, QStringLiteral("TankWkPressure"));
    values_.precharge = modelText(m, QStringLiteral("Precharge"));
    values_.makeUpCapacity = modelText(m, QStringLiteral("MakeUpCapacity"));
    values_.hp = modelText(m, QStringLiteral("PumpHp"));
    values_.submittal = modelText(m, QStringLiteral("Submittal"));
    values_.tankDraw = modelText(m, QStringLiteral("TankDraw"));
    values_.app = modelText(m, QStringLiteral("App"));
    values_.nsf = modelText(m, QStringLiteral("NSF"));
    values_.iapmo = modelText(m, QStringLiteral("IAPMO"));
}

// The row becomes a SpecRow, and its body is built with the sheet's glycol choice. keepDescription
// is virtual, so a sheet can take its description differently.
void SubmittalSheet::specificationStep() {
    if (values_.submittal.isEmpty()) return;
    std::optional<QSqlRecord> r;
    {
        platform::Connection cn;
        open(cn, QStringLiteral("Sys"));
        r = cn.first(QStringLiteral("SELECT * FROM tblSpecMaster WHERE Submittal = ?"), {values_.submittal});
    }
    if (!r) return;
    values_.specFound = true;
    values_.spec = SpecRow::fromRecord(*r);
    values_.body = specBody(values_.spec, glycolBreaks());
    values_.lastLine = values_.spec.lastLine;
    keepDescription(values_.spec);
}

// The three descriptions are joined with no separator between them.
void SubmittalSheet::keepDescription(const SpecRow& row) {
    values_.description = row.descriptions[0] + row.descriptions[1] + row.descriptions[2];
}

// The body and the last line get the same values. With no specification, both stay empty and the
// step changes nothing.
void SubmittalSheet::placeholderStep() {
    const PlaceholderValues v = values_.placeholderValues();
    values_.body = fillPlaceholders(values_.body, v);
    values_.lastLine = fillPlaceholders(values_.lastLine, v);
}

// Joins the body and the last line with specLineBreak(). Both texts shrink down to the default 7
// pt minimum at most.
void SubmittalSheet::fillTexts() {
    setFittedText(QStringLiteral("txtTypSpecs"), values_.body + specLineBreak() + values_.lastLine);
    setFittedText(QStringLiteral("txtDescription"), values_.description);
}

void SubmittalSheet::versionStep() {
    setText(QStringLiteral("lblVersion"), QStringLiteral("Version ") + VersionNumber());
    setText(QStringLiteral("lblReleaseDate"), ReleaseDate());
}

// Clearing the picture and resetting Zoom and Center first means that a model without a drawing,
// or any failure below, leaves the box blank rather than showing an earlier drawing.
void SubmittalSheet::drawingStep() {
    Item& picture = item(QStringLiteral("imgDrawing"));
    picture.clearPicture();
    picture.sizeMode = reportkit::SizeMode::Zoom;
    picture.pictureAlignment = reportkit::PictureAlign::Center;
    if (values_.tankDraw.isEmpty()) return;  // a model without a drawing
    QString ext;
    {
        platform::Connection cn;
        open(cn, QStringLiteral("Sys"));
        if (auto r = cn.first(QStringLiteral("SELECT * FROM tblTankDrawMaster WHERE TankDraw = ?"), {values_.tankDraw}))
            ext = platform::textOf(*r, QStringLiteral("Ext"));
    }
    // When no tblTankDrawMaster row matches, ext stays empty and the file is looked up with an
    // empty extension.
    const QString file = tankDrawingFile(values_.tankDraw, ext);
    // An empty path is raised as kErrFileNotFound, so runStep reports it like any other failure.
    if (file.isEmpty())
        throw platform::Error(platform::kErrFileNotFound, QStringLiteral("File not found"), QStringLiteral("LoadPicture"));
    picture.loadPicture(file);
}
