#pragma once
// The schedule of a job: one line per physical unit of each of its tanks, with the
// unit's tag and the model's catalog figures. FillScheduleTable writes the lines of the
// registry's job into tblSchedule for the schedule report; the schedule window lists
// the same units from scheduleList. Both read a model once, however many units use it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

namespace platform {
class Connection;
}

namespace selection {

// One job tank as the schedule reads it.
struct ScheduleTank {
    QString tankId;
    QString jobId;
    QString modelNo;
    int qty = 0;  // a Null quantity is no unit
    std::array<QVariant, 10> tags;
    QVariant sopMin, sopMax, sotMin, sotMax;

    // The tag of each unit, 1 .. qty.
    QStringList unitTags() const;
};

// A model's catalog figures; found is false for a tank without a model or one the
// catalog lacks, whose figures are then empty.
struct ScheduleModel {
    bool found = false;
    QString app;          // tblModelMaster.App
    QString description;  // tblAppMaster.Description of that application
    QString tankOD;       // as text
    QString oal;
    QVariant volume;  // gallons; Null when not known
};

// Reads models from one catalog connection, each model once.
class ScheduleModels {
public:
    ScheduleModels();
    ~ScheduleModels();
    ScheduleModel find(const QString& modelNo);

private:
    std::unique_ptr<platform::Connection> cn_;
    QHash<QString, ScheduleModel> known_;
};

// The job's tanks in the order the file keeps them. Throws platform::Error.
QList<ScheduleTank> scheduleTanks(const QString& jobId);

// Empties tblSchedule and writes the units of the job's tanks (none without a job), all
// in one transaction: a failure leaves the table as it was. Throws platform::Error.
void fillScheduleTable(const std::optional<QString>& jobId);

// The schedule window's columns of one unit: tag, model, application, volume, diameter,
// height, SOP min and max, SOT min and max (empty where the tank has no such limit,
// selection/tanklimits.h), tank ID.
QStringList scheduleListRow(const ScheduleTank& tank, const ScheduleModel& model, const QString& tag);
// Every unit of the job's tanks as the window lists it. Throws platform::Error.
QList<QStringList> scheduleList(const QString& jobId);

}  // namespace selection

// Fills tblSchedule for the registry JobID; an error goes to the error reporter
// ("FillScheduleTable") and the procedure returns false, so its caller shows no schedule.
// The shell's command of that name throws instead, so the menu's caller stops there.
bool FillScheduleTable();
