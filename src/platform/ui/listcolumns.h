#pragma once
// Column widths of the report-view lists that show names. A width given in the design is
// where a column starts; a column is widened to the text of its header and of its rows,
// so a typical name is shown whole, not cut to "...". A list of one column spans the
// list, and stays wider than the list (with a scroll bar) only while a name needs it.
#include <QList>

class QTreeWidget;

namespace platform {

// Sets each column to its design width (pixels), or wider where its header or a row's
// text needs more; call after the rows are in. A missing width counts as 0.
void fitColumnsToTexts(QTreeWidget* list, const QList<int>& designWidths);

// Keeps the single column of the list at least as wide as the list's visible area, and
// as wide as its longest text; follows the list when it is resized or its scroll bar
// comes or goes. Call once after the list is made; refit with spanSingleColumnNow after
// filling it.
void spanSingleColumn(QTreeWidget* list);
void spanSingleColumnNow(QTreeWidget* list);

}  // namespace platform
