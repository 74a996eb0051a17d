/*
 * Lists the pipe sizes of a schedule from the Sys catalog and routes a picked size to the window
 * that asked for it. pipesOfSchedule returns each row's imperial and metric labels together.
 * shownLabel picks one label for the list view, and pipeCaller plus labelForCaller pick the boxes
 * and the label a caller receives.
 */
#include "sizing/pipeselectrules.h"

#include "platform/connection.h"
#include "shell/database.h"

namespace sizing {

QList<PipeSize> pipesOfSchedule(const QString& schedule) {
    QList<PipeSize> out;
    // An unknown schedule returns an empty list without opening the catalog.
    if (!pipeSchedules().contains(schedule)) return out;
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    QSqlQuery q =
        cn.exec(QStringLiteral("SELECT PipeIndex, MetricIndex FROM tblPipeMaster WHERE Schedule = ? ORDER BY rowid"),
                {schedule});
    while (q.next()) {
        const QSqlRecord r = q.record();
        out.append(
            {platform::textOf(r, QStringLiteral("PipeIndex")), platform::textOf(r, QStringLiteral("MetricIndex"))});
    }
    return out;
}

QString shownLabel(const PipeSize& size, bool metricView) {
    return metricView ? size.metric : size.imperial;
}

std::optional<PipeCaller> pipeCaller(const QString& tag) {
    // Only frmMetricZQT takes the metric label; frmCalcExpTSF fills three boxes.
    static const QList<PipeCaller> callers{
        {QStringLiteral("frmJobConditionsZQT"), {QStringLiteral("PipeIndex")}, false},
        {QStringLiteral("frmCalcExpTSF"),
         {QStringLiteral("txtPipeSizeItemized"), QStringLiteral("PipeIndexCom"), QStringLiteral("PipeIndex")},
         false},
        {QStringLiteral("frmcalcThmTSF"), {QStringLiteral("PipeIndex")}, false},
        {QStringLiteral("frmMetricZQT"), {QStringLiteral("txtPipeIndex")}, true},
    };
    for (const PipeCaller& c : callers)
        if (c.window == tag) return c;
    return std::nullopt;
}

QString labelForCaller(const PipeSize& size, const PipeCaller& caller) {
    return caller.metric ? size.metric : size.imperial;
}

}  // namespace sizing
