#pragma once
// The tanks of one job in the user file, as the tank choice and the deletion window
// list them, the catalog application of a tank, and the deletion of tanks or of a whole
// job. Each function opens the file it needs for itself, binds every value and throws
// platform::Error on a database failure.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace jobs {

// One tblJobData row as the lists show it; Null fields read as empty.
struct JobTank {
    QString tankId;
    QString qty;      // the quantity as text, "" when Null
    QString modelNo;  // the chosen model, "" when none was chosen yet
    QString series;   // the stored series code or package class (tblJobData.TankClass)
    QString created;  // DateCreated as stored (ISO text), "" when Null
};

// The job's tanks (its ID matched as the file matches its key, filekeys.h), in the file's order.
QList<JobTank> tanksOfJob(const QString& jobId);

// The catalog application code ("EXP", ...) of a model, and of a series code (the
// application of the catalog's models of that class); nothing for an empty or unknown one.
std::optional<QString> applicationOfModel(const QString& modelNo);
std::optional<QString> applicationOfSeries(const QString& series);

// Removes the job's tanks and its header together: either both go or neither does.
void deleteJob(const QString& jobId);
// Removes the named tanks, all or none. The job header stays, also when no tank is
// left, and the remaining tanks keep their IDs and numbers.
void deleteTanks(const QStringList& tankIds);

}  // namespace jobs
