/*
 * Builds a job's schedule from two sources: its tanks, read in stored order from the user file,
 * and each tank's model, read from the system catalog through a ScheduleModels cache. unitTags
 * then expands every tank into one line per physical unit. fillScheduleTable does all reads first
 * and then replaces tblSchedule inside one transaction. scheduleList turns the same units into the
 * window's text columns through scheduleListRow, which blanks the limits that tankLimits says the
 * tank lacks. Both the FillScheduleTable procedure and the shell command of that name take the job
 * from the registry context.
 */
#include "selection/schedulestore.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "selection/tanklimits.h"
#include "selection/unittagrules.h"
#include "shell/commands.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"

#include <QSqlRecord>

namespace selection {

namespace {

// A stored value as text: Null is "", a number as the user writes numbers.
QString valueText(const QVariant& v) {
    // Invalid and Null both give empty text, so withUnit adds no unit to a missing value.
    if (!v.isValid() || v.isNull()) return QString();
    if (platform::isNumberValue(v)) return platform::localeNumber(v.toDouble());
    return v.toString();
}

QString withUnit(const QVariant& v, const QString& unit) {
    const QString t = valueText(v);
    // The unit is appended only to a non-empty text: 125 with " psi" gives "125 psi", while Null
    // gives "" rather than a bare " psi".
    return t.isEmpty() ? t : t + unit;
}

// The columns a schedule reads of a job tank, in the order tankOf takes them.
QString tankColumns() {
    // tankOf reads these columns by position, so any change to this order must be made there too.
    QStringList columns = {QStringLiteral("TankID"), QStringLiteral("ModelNo"), QStringLiteral("Qty"),
                           QStringLiteral("SOPMin"), QStringLiteral("SOPMax"),  QStringLiteral("SOTMin"),
                           QStringLiteral("SOTMax")};
    // Unit n's tag field follows the seven fixed columns, at position 6 + n; JobID comes right
    // after the last tag, at 7 + kTaggedUnits.
    for (int unit = 1; unit <= kTaggedUnits; ++unit) columns << tagField(unit);
    columns << QStringLiteral("JobID");
    return columns.join(QStringLiteral(", "));
}

// Null becomes empty text; any other value is taken as its string.
QString textValue(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

ScheduleTank tankOf(const QSqlQuery& q) {
    ScheduleTank t;
    t.tankId = textValue(q.value(0));
    t.modelNo = textValue(q.value(1));
    // qty bounds the loop in unitTags, so a quantity of zero or less produces no schedule lines
    // for the tank.
    t.qty = unitCount(q.value(2));
    t.sopMin = q.value(3);
    t.sopMax = q.value(4);
    t.sotMin = q.value(5);
    t.sotMax = q.value(6);
    // The positions match tankColumns: tag columns start at index 7 for unit 1.
    for (int unit = 1; unit <= kTaggedUnits; ++unit) t.tags[size_t(unit - 1)] = q.value(6 + unit);
    t.jobId = textValue(q.value(7 + kTaggedUnits));
    return t;
}

}  // namespace

// Returns one tag per unit, so qty 3 gives the tags of units 1, 2 and 3.
QStringList ScheduleTank::unitTags() const {
    QStringList out;
    out.reserve(qty);
    for (int unit = 1; unit <= qty; ++unit)
        out << scheduleTag(tankId, unit, unit <= kTaggedUnits ? tags[size_t(unit - 1)] : QVariant());
    return out;
}

ScheduleModels::ScheduleModels() = default;
ScheduleModels::~ScheduleModels() = default;

ScheduleModel ScheduleModels::find(const QString& modelNo) {
    // An empty model number returns a default ScheduleModel with found false, without touching the
    // cache or the database.
    if (modelNo.isEmpty()) return {};
    if (const auto it = known_.constFind(modelNo); it != known_.constEnd()) return *it;
    // The catalog connection opens only on the first cache miss and lasts as long as this object.
    if (!cn_) cn_ = std::make_unique<platform::Connection>(dbConnection(QStringLiteral("Sys")));
    ScheduleModel m;
    if (const auto r = cn_->first(QStringLiteral("SELECT tblModelMaster.*, tblAppMaster.Description AS AppDescription "
                                                 "FROM tblModelMaster LEFT JOIN tblAppMaster "
                                                 "ON tblModelMaster.App = tblAppMaster.App WHERE ModelDscrptn = ?"),
                                  {modelNo})) {
        m.found = true;
        m.app = platform::textOf(*r, QStringLiteral("App"));
        m.description = platform::textOf(*r, QStringLiteral("AppDescription"));
        m.tankOD = valueText(r->value(QStringLiteral("TankOD")));
        m.oal = valueText(r->value(QStringLiteral("OAL")));
        const QVariant volume = r->value(QStringLiteral("TankVolume"));
        // volume stays an invalid QVariant unless the field is a non-Null number; callers test
        // isValid to tell a known volume.
        if (platform::isNumberValue(volume) && !volume.isNull()) m.volume = volume.toDouble();
    }
    // Models the catalog lacks are cached too, with found false, so each model number is queried
    // at most once per object.
    known_.insert(modelNo, m);
    return m;
}

QList<ScheduleTank> scheduleTanks(const QString& jobId) {
    // The statement is built once, on the first call; ORDER BY rowid keeps the tanks in the order
    // the file stores them.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM tblJobData WHERE JobID = ? ORDER BY rowid").arg(tankColumns());
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    QList<ScheduleTank> out;
    for (QSqlQuery q = cn.exec(sql, {jobId}); q.next();) out << tankOf(q);
    return out;
}

void fillScheduleTable(const std::optional<QString>& jobId) {
    // Everything is read before the table is touched, so the write is short.
    QList<ScheduleTank> tanks;
    // Without a job the tank list stays empty, so the table is only emptied.
    if (jobId) tanks = scheduleTanks(*jobId);
    ScheduleModels models;
    QList<ScheduleModel> modelOf;
    // modelOf runs parallel to tanks: index i of one pairs with index i of the other in the write
    // loop.
    for (const ScheduleTank& t : tanks) modelOf << models.find(t.modelNo);

    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // Nothing is committed until the loop ends, so the delete and all the inserts stand or fall
    // together.
    platform::Transaction transaction(cn);
    cn.exec(QStringLiteral("DELETE FROM tblSchedule"));
    for (qsizetype i = 0; i < tanks.size(); ++i) {
        const ScheduleTank& t = tanks[i];
        const ScheduleModel& m = modelOf[i];
        // An unknown volume is written as a Null double, not as an invalid QVariant.
        const QVariant volume = m.volume.isValid() ? m.volume : QVariant(QMetaType(QMetaType::Double));
        // Every unit of a tank gets its own row; all of them share the tank ID and the model
        // figures.
        for (const QString& tag : t.unitTags())
            cn.exec(QStringLiteral("INSERT INTO tblSchedule (TagID, TankID, TankOD, OAL, TankVol, App) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {tag, t.tankId, m.tankOD, m.oal, volume, m.app});
    }
    transaction.commit();
}

QStringList scheduleListRow(const ScheduleTank& t, const ScheduleModel& m, const QString& tag) {
    // The tank's application and job decide which limits are shown. A ZQT tank shows none of the
    // four; an HYD tank shows the two pressures but not the temperatures.
    const TankLimits has = tankLimits(m.app, t.jobId);
    const QString psi = QStringLiteral(" psi"), degrees = QStringLiteral("\u00B0F");
    return {tag,
            t.modelNo,
            m.description,
            m.volume.isValid() ? platform::vbFormat(m.volume, QStringLiteral("#,##0 gal")) : QString(),
            m.tankOD,
            m.oal,
            has.sopMin ? withUnit(t.sopMin, psi) : QString(),
            has.sopMax ? withUnit(t.sopMax, psi) : QString(),
            has.sotMin ? withUnit(t.sotMin, degrees) : QString(),
            has.sotMax ? withUnit(t.sotMax, degrees) : QString(),
            t.tankId};
}

QList<QStringList> scheduleList(const QString& jobId) {
    // One ScheduleModels serves the whole loop, so tanks that share a model read it once.
    const QList<ScheduleTank> tanks = scheduleTanks(jobId);
    ScheduleModels models;
    QList<QStringList> rows;
    for (const ScheduleTank& t : tanks) {
        const ScheduleModel m = models.find(t.modelNo);
        for (const QString& tag : t.unitTags()) rows << scheduleListRow(t, m, tag);
    }
    return rows;
}

}  // namespace selection

bool FillScheduleTable() {
    // trapErrors reports any exception under the name "FillScheduleTable" and its result becomes
    // the procedure's return value.
    return trapErrors(QStringLiteral("FillScheduleTable"), [] { selection::fillScheduleTable(ctx::JobID.read()); });
}

namespace {
// The flag exists only so that the command is registered during static initialisation. The command
// ignores its argument and calls fillScheduleTable without trapErrors, so errors propagate to the
// shell.
const bool connected =
    shell::setCommand(QStringLiteral("FillScheduleTable"),
                      [](const QString&) { selection::fillScheduleTable(ctx::JobID.read()); });
}  // namespace
