#pragma once
// The pipe size picker apart from its window: the sizes of one schedule with both of
// their labels, the label each view shows, and which boxes of which caller receive the
// chosen size in which unit. Each listed pipe keeps its imperial and its metric label
// together, so a pick in either view hands on the labels of that very pipe.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sizing {

struct PipeSize {
    QString imperial;  // tblPipeMaster.PipeIndex, the label the windows store
    QString metric;    // tblPipeMaster.MetricIndex
    bool operator==(const PipeSize&) const = default;
};

// The three schedules of the option buttons.
inline const QStringList& pipeSchedules() {
    static const QStringList s{QStringLiteral("40"), QStringLiteral("80"), QStringLiteral("Cu")};
    return s;
}

// The sizes of a schedule in catalog order; a schedule other than the three lists
// nothing. The catalog opens read-only for the call; a failure throws platform::Error.
QList<PipeSize> pipesOfSchedule(const QString& schedule);

// The label the list shows for a size: its metric label in the metric view.
QString shownLabel(const PipeSize& size, bool metricView);

// A window that opens the picker: the boxes the chosen size goes into, in this order,
// and whether it takes the metric label.
struct PipeCaller {
    QString window;
    QStringList boxes;
    bool metric = false;
};
// The caller the picker's Tag names (exact comparison); nothing for any other Tag.
std::optional<PipeCaller> pipeCaller(const QString& tag);
// The label a caller receives for the chosen size.
QString labelForCaller(const PipeSize& size, const PipeCaller& caller);

}  // namespace sizing
