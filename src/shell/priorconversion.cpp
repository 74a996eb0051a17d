/*
 * Brings a prior version's data into the user file. ConvertPriorData finds the prior file, from
 * the hand-off or from a dialog. convertPriorFile then copies names, user settings, job headers
 * and tanks in one transaction on the "User" connection, while the "Sys" connection supplies each
 * tank's class. The Convert flag is written in that same transaction, and trapErrors catches any
 * exception, leaving converted false.
 */
#include "shell/priorconversion.h"

#include "platform/prompter.h"
#include "shell/database.h"
#include "shell/errorguard.h"
#include "shell/firsttimerules.h"
#include "shell/firsttimestore.h"
#include "shell/mainwindowhooks.h"

#include <QDateTime>
#include <QFileInfo>

namespace shell {

namespace {

// Fields of a tank that keep their name (Leakload is LeakLoad of the user file).
const char* const kSameNamedTankFields[] = {"ModelNo",        "FlowRate",      "FlowPressure",
                                            "StaticPressure", "ShockPressure", "Qty",
                                            "WaterVelocity",  "KineticEnergy", "TotalKineticEnergy",
                                            "RequiredVolume", "LeakLoad",      "PumpRunTime",
                                            "PipeIndex",      "AtmPressure",   "SOPMin",
                                            "SOPMax",         "SOTMin",        "SOTMax",
                                            "SysFluidType",   "TotSysVolume",  "RequiredAcceptance"};

// Date-times are stored as ISO 8601 text; every other value passes through unchanged.
QVariant dbValue(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate);
    return v;
}

// Each non-Null value of the prior field becomes an fldName row of the user table with the same
// name; the table name comes only from the callers' fixed strings.
void copyNames(platform::TableReader& prior, platform::Connection& cn, const QString& table, const QString& field) {
    for (const platform::TableRecord& r : prior.readAll(table)) {
        if (r.isNull(field)) continue;
        // A name the user file already lists is kept once.
        cn.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (fldName) VALUES (?)").arg(table), {r.value(field)});
    }
}

void copyUser(platform::TableReader& prior, platform::Connection& cn) {
    const QList<platform::TableRecord> rows = prior.readAll(QStringLiteral("tblUser"));
    if (rows.isEmpty()) return;
    const platform::TableRecord& r = rows.first();
    const bool hasRow = cn.first(QStringLiteral("SELECT rowid FROM tblUser LIMIT 1")).has_value();
    // An empty user table first gets a row, so that the UPDATEs below, which target the smallest
    // rowid, have a row to change.
    if (!hasRow) cn.exec(QStringLiteral("INSERT INTO tblUser (DefaultPSIa) VALUES (14.7)"));
    const QString first = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM tblUser)");
    for (const char* f : {"DefaultContractor", "DefaultEngineer"}) {
        const QString name = QString::fromLatin1(f);
        if (!r.isNull(name)) cn.exec(QStringLiteral("UPDATE tblUser SET %1 = ?").arg(name) + first, {r.value(name)});
    }
    // A Null prior pressure falls back to 14.7, the same value an inserted row starts with.
    const QVariant psia =
        r.isNull(QStringLiteral("DefaultPSIa")) ? QVariant(14.7) : r.value(QStringLiteral("DefaultPSIa"));
    cn.exec(QStringLiteral("UPDATE tblUser SET DefaultPSIa = ?") + first, {psia});
}

}  // namespace

ConversionOutcome convertPriorFile(const QString& priorPath, const platform::TableReaderFactory& open) {
    ConversionOutcome out;
    out.path = priorPath;
    std::unique_ptr<platform::TableReader> prior = open(priorPath);
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Connection catalog(dbConnection(QStringLiteral("Sys")));
    platform::Transaction tx(cn);

    copyNames(*prior, cn, QStringLiteral("tblContractor"), QStringLiteral("Contractor"));
    copyNames(*prior, cn, QStringLiteral("tblEngineer"), QStringLiteral("Engineer"));
    copyUser(*prior, cn);

    // Headers are copied column for column and keep the prior JobID, which the tanks below build
    // their IDs from.
    for (const platform::TableRecord& r : prior->readAll(QStringLiteral("tblJobHeader"))) {
        cn.exec(QStringLiteral("INSERT INTO tblJobHeader (JobID, JobDscrptn, DateCreated, Engineer, Contractor, "
                               "JobInfo) VALUES (?, ?, ?, ?, ?, ?)"),
                {r.value(QStringLiteral("JobID")), r.value(QStringLiteral("JobDscrptn")),
                 dbValue(r.value(QStringLiteral("DateCreated"))), r.value(QStringLiteral("Engineer")),
                 r.value(QStringLiteral("Contractor")), r.value(QStringLiteral("JobInfo"))});
        ++out.headers;
    }

    // Tank numbers run across all jobs, so every converted tank ID is unique.
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    // n counts tanks across all jobs and also becomes TankNo, e.g. job A's two rows and job B's
    // one row become A.1, A.2 and B.3.
    qint64 n = 0;
    for (const platform::TableRecord& r : prior->readAll(QStringLiteral("tblJobData"))) {
        ++n;
        const QString jobId = r.value(QStringLiteral("JobID")).toString();
        const QString model = r.value(QStringLiteral("ModelNo")).toString();  // Null reads as ""
        QString tankClass;
        if (!model.isEmpty()) {
            // An empty model, or one not found in tblModelMaster, leaves the class empty instead
            // of failing the conversion.
            if (auto m =
                    catalog.first(QStringLiteral("SELECT Class FROM tblModelMaster WHERE ModelDscrptn = ?"), {model}))
                tankClass = platform::textOf(*m, QStringLiteral("Class"));
        }
        QStringList fields{QStringLiteral("TankID"),     QStringLiteral("JobID"),   QStringLiteral("TankNo"),
                           QStringLiteral("PipeLength"), QStringLiteral("TagID01"), QStringLiteral("DateCreated"),
                           QStringLiteral("TankClass")};
        // binds must stay in the same order as fields. PipeFt and TagID are renamed, and
        // DateCreated takes the conversion time, not the prior value.
        QVariantList binds{jobId + QLatin1Char('.') + QString::number(n),
                           jobId,
                           n,
                           r.value(QStringLiteral("PipeFt")),
                           r.value(QStringLiteral("TagID")),
                           now,
                           tankClass};
        // Names append in pairs, which keeps fields and binds aligned: 7 fixed columns plus 21
        // names give 28 columns and 28 marks.
        for (const char* f : kSameNamedTankFields) {
            fields << QString::fromLatin1(f);
            binds << dbValue(r.value(QString::fromLatin1(f)));
        }
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
        cn.exec(QStringLiteral("INSERT INTO tblJobData (%1) VALUES (%2)")
                    .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                binds);
        ++out.tanks;
    }

    // Writing Convert on cn puts the flag inside the transaction, so it reads 1 only together with
    // the committed rows.
    cn.exec(
        QStringLiteral("UPDATE tblFirstTime SET \"Convert\" = 1 WHERE rowid = (SELECT MIN(rowid) FROM "
                       "tblFirstTime)"));
    tx.commit();
    // converted is set only after the commit, so a throw anywhere above never reports success.
    out.converted = true;
    return out;
}

ConversionOutcome ConvertPriorData(const platform::TableReaderFactory& open) {
    setStatusPanelText(QStringLiteral("Converting Prior Data..."));
    ConversionOutcome out;
    std::optional<QString> path = handOffTarget(HandOff::Data);
    if (path && !QFileInfo::exists(*path)) {
        // The installer named a file that is gone: nothing to take over, and no question
        // at every start.
        out.path = *path;
        // Marking Convert done when the file is gone stops the question from returning; if that
        // write fails, converted stays false.
        trapErrors(QStringLiteral("ConvertPriorData"), [&] {
            writeConvertDone();
            out.converted = true;
        });
        setStatusPanelText(QStringLiteral("Finished!"));
        return out;
    }
    if (!path) {
        platform::Prompter& p = platform::Prompter::instance();
        // Any answer except Yes returns with Convert untouched, so the question comes back at the
        // next start.
        if (p.msgBox(QStringLiteral("Prior database not found!\n\rDo you have prior data to convert?"),
                     platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                     QStringLiteral("Convert Data?")) != platform::MsgResult::Yes)
            return out;
        path = p.openFileName(QStringLiteral("Convert Prior Version Data"), QStringLiteral("*.mdb|*.mdb|"),
                              QStringLiteral("Data.mdb"));
        // A closed dialog leaves the preset name.
        if (!path || path->isEmpty() || *path == QLatin1String("Data.mdb")) return out;
    }
    out.path = *path;
    // If the conversion throws, out keeps only the path set above, because the result is assigned
    // only when convertPriorFile returns.
    trapErrors(QStringLiteral("ConvertPriorData"), [&] { out = convertPriorFile(*path, open); });
    setStatusPanelText(QStringLiteral("Finished!"));
    return out;
}

}  // namespace shell
