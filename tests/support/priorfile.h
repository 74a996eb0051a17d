/*
 * Builds a SQLite file with a prior version's tables, for tests that read such a file. makePrior
 * opens a connection named "prior", creates the tables, seeds one contractor and one engineer,
 * optionally adds a user row, then inserts one header per distinct job and one data row per
 * PriorTank in a single transaction. Each step is chained into ok, so after the first failure the
 * later statements are not run and false is returned.
 */
#pragma once
// A prior version's data file for the tests, written as a SQLite file with the prior
// version's tables: names, the user row, and jobs with their tanks.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A prior data file as a SQLite file with the prior version's tables.
struct PriorTank {
    // Tanks with the same job share one tblJobHeader row.
    QString job;
    QVariant model;  // an invalid QVariant is Null
    QString tag;
    double pipeFt;
};
inline bool makePrior(const QString& path, const QList<PriorTank>& tanks, const QVariant& psia = QVariant(),
                      bool withUserRow = true) {
    bool ok = true;
    {
        // The enclosing block destroys db and q before removeDatabase below, which expects no
        // handle to the connection to remain.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prior");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        const QStringList ddl{
            "CREATE TABLE tblContractor (Contractor TEXT)",
            "CREATE TABLE tblEngineer (Engineer TEXT)",
            "CREATE TABLE tblUser (DefaultContractor TEXT, DefaultEngineer TEXT, DefaultPSIa DOUBLE)",
            "CREATE TABLE tblJobHeader (JobID TEXT, JobDscrptn TEXT, DateCreated DATETIME, Engineer TEXT, "
            "Contractor TEXT, JobInfo TEXT)",
            "CREATE TABLE tblJobData (JobID TEXT, ModelNo TEXT, PipeFt DOUBLE, FlowRate DOUBLE, FlowPressure DOUBLE, "
            "StaticPressure DOUBLE, ShockPressure DOUBLE, Qty INTEGER, WaterVelocity DOUBLE, KineticEnergy DOUBLE, "
            "TotalKineticEnergy DOUBLE, RequiredVolume DOUBLE, Leakload DOUBLE, PumpRunTime DOUBLE, PipeIndex TEXT, "
            "AtmPressure DOUBLE, SOPMin DOUBLE, SOPMax DOUBLE, SOTMin DOUBLE, SOTMax DOUBLE, SysFluidType TEXT, "
            "TotSysVolume DOUBLE, TagID TEXT, RequiredAcceptance DOUBLE)",
            "INSERT INTO tblContractor VALUES ('Acme Piping')",
            "INSERT INTO tblEngineer VALUES ('O''Hara')"};
        // Once a statement fails, && short-circuits and the remaining statements are skipped.
        for (const QString& s : ddl) ok = ok && q.exec(s);
        if (withUserRow) {
            // DefaultEngineer is left NULL, and the default psia, an invalid QVariant, binds NULL
            // as well.
            q.prepare("INSERT INTO tblUser VALUES ('Acme Piping', NULL, ?)");
            q.addBindValue(psia);
            ok = ok && q.exec();
        }
        ok = ok && db.transaction();
        QStringList jobs;
        for (const PriorTank& t : tanks) {
            // Two tanks of job "J1" give one header and two data rows.
            if (!jobs.contains(t.job)) {
                jobs << t.job;
                q.prepare(
                    "INSERT INTO tblJobHeader VALUES (?, 'desc', '2001-02-03T04:05:06', 'O''Hara', "
                    "'Acme Piping', 'info')");
                q.addBindValue(t.job);
                ok = ok && q.exec();
            }
            q.prepare(
                "INSERT INTO tblJobData (JobID, ModelNo, PipeFt, TagID, Qty, Leakload) VALUES (?, ?, ?, ?, 2, 1.5)");
            q.addBindValue(t.job);
            q.addBindValue(t.model);
            q.addBindValue(t.pipeFt);
            q.addBindValue(t.tag);
            ok = ok && q.exec();
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("prior");
    return ok;
}
