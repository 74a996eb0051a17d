#pragma once
// Rows of our own for the selection tests: catalog models (in the test's copy of the
// catalog, opened writable) and job tanks in the test's user file.
#include "support/fixture.h"

#include "platform/connection.h"

#include <QStringList>
#include <QVariantMap>

namespace testdata {

inline void insertRow(const QString& file, const QString& table, const QVariantMap& fields) {
    platform::Connection cn(platform::DbDescription{file, false, {}});
    QStringList marks;
    QVariantList binds;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        marks << QStringLiteral("?");
        binds << it.value();
    }
    cn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.keys().join(','), marks.join(',')),
            binds);
}

// A model of a series; further fields (App, Bladder, TankDraw ...) may be given.
inline void addModel(const TestFixture& fx, const QString& name, const QString& series, const QVariant& tankVolume,
                     const QVariant& acceptanceVolume, QVariantMap more = {}) {
    more.insert(QStringLiteral("ModelDscrptn"), name);
    more.insert(QStringLiteral("Class"), series);
    more.insert(QStringLiteral("TankVolume"), tankVolume);
    more.insert(QStringLiteral("AcceptanceVolume"), acceptanceVolume);
    insertRow(fx.catalogDb(), QStringLiteral("tblModelMaster"), more);
}

inline void addTank(const TestFixture& fx, const QString& tankId, QVariantMap fields) {
    fields.insert(QStringLiteral("TankID"), tankId);
    if (!fields.contains(QStringLiteral("JobID"))) fields.insert(QStringLiteral("JobID"), tankId.section('.', 0, 0));
    insertRow(fx.userDb(), QStringLiteral("tblJobData"), fields);
}

inline void addDrawing(const TestFixture& fx, const QString& key, int x, int y, const QString& ext) {
    insertRow(fx.catalogDb(), QStringLiteral("tblTankDrawMaster"),
              {{QStringLiteral("TankDraw"), key}, {QStringLiteral("X"), x}, {QStringLiteral("Y"), y},
               {QStringLiteral("Ext"), ext}});
}

// The four series models of the search examples: acceptance / tank volume 5/10, 10/20, 15/30, 25/50.
inline void addExampleSeries(const TestFixture& fx, const QString& series = QStringLiteral("QX")) {
    addModel(fx, series + "-A", series, 10, 5, {{"TankOD", 12}, {"OAL", 20.5}});
    addModel(fx, series + "-B", series, 20, 10, {{"TankOD", 14}, {"OAL", 24}});
    addModel(fx, series + "-C", series, 30, 15, {{"TankOD", 16}, {"OAL", 30}});
    addModel(fx, series + "-D", series, 50, 25, {{"TankOD", 20}, {"OAL", 36.5}});
}

}  // namespace testdata
