#pragma once
// The catalog's pipe sizes (tblPipeMaster), read apart from the checks and windows that
// take a pipe size.
#include <QString>
#include <optional>

// Whether the size is in the catalog's list: the metric list for the unit "Metric", the
// inch list for any other. The size is bound; the catalog opens read-only for the call
// and a database failure throws platform::Error.
bool pipeSizeOnFile(const QString& size, const QString& unit);

// The catalog's pipe size (PipeIndex) of a metric label, within the given schedule
// ("40", "80", "Cu") where the label names pipes of several schedules; without a row of
// that schedule (or without a schedule) the first pipe of that label in catalog order.
// Nothing when no pipe carries the label.
std::optional<QString> pipeIndexOfMetric(const QString& metricLabel, const QString& schedule);
