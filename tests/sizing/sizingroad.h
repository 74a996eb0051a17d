#pragma once
// A test bench for the sizing windows: the fixture with the main window (status bar and
// MDI area), a job header row and the task context of a new tank.
#include "support/fixture.h"

#include "jobs/tanknumbering.h"
#include "platform/connection.h"
#include "platform/ui/form.h"
#include "shell/database.h"
#include "shell/ui/mainwindow.h"
#include "shell/registrycontext.h"

#include <QApplication>
#include <QSqlRecord>

// The windows the sizing windows hand over to are built elsewhere; a test stands one
// in under the window's name and sees whether it was opened.
class ShownProbe : public platform::Form {
public:
    explicit ShownProbe(const QString& name) : Form(name) {}
    int loads = 0;
    QString tankIdAtLoad;

protected:
    void onLoad() override {
        ++loads;
        tankIdAtLoad = ctx::TankID.text();
    }
};
#define SIZING_PROBE(Type, windowName)                           \
    class Type : public ShownProbe {                             \
    public:                                                      \
        Type() : ShownProbe(QStringLiteral(windowName)) {}       \
    };                                                           \
    const platform::FormRegistrar<Type> kRegister##Type(windowName)

struct SizingRoad {
    TestFixture fx;  // with the main window

    // A new tank of a new job, as the job header and the application choice leave it.
    void newTank(const QString& jobId, const QString& tankClass) {
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("INSERT OR IGNORE INTO tblJobHeader (JobID, DateCreated) VALUES (?, '2024-01-01T00:00:00')",
                    {jobId});
        }
        noteNewJobHeader(jobId);
        ctx::Mode.write(ctx::TaskMode::New);
        ctx::JobID.write(jobId);
        ctx::TankID.write("");
        ctx::TankClass.write(tankClass);
    }

    static void exec(const QString& sql, const QVariantList& binds = {}) {
        platform::Connection cn(dbConnection("User"));
        cn.exec(sql, binds);
    }
    static std::optional<QSqlRecord> tank(const QString& tankId) {
        platform::Connection cn(dbConnection("User"));
        return cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId});
    }
    static int count(const QString& sql, const QVariantList& binds = {}) {
        platform::Connection cn(dbConnection("User"));
        return cn.scalar(sql, binds).toInt();
    }
    static QString status() { return BrontavikMain::instance()->statusText(1); }
};
