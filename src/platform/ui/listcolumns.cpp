#include "platform/ui/listcolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QTreeWidget>

namespace platform {
namespace {

// Room between one column's text and the next column's, and against rounding of the
// text's width: a text measured to the pixel may still be cut to "...".
constexpr int kGap = 8;

// The width the header and the rows of a column need.
int textWidth(QTreeWidget* list, int column) {
    // QTreeView hides the item views' public measure; the view's own one runs either way.
    const QAbstractItemView* view = list;
    return qMax(list->header()->sectionSizeHint(column), view->sizeHintForColumn(column) + kGap);
}

// Refits the single column whenever the visible area changes size.
class SpanFilter : public QObject {
public:
    SpanFilter(QTreeWidget* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) spanSingleColumnNow(list_);
        return false;
    }

private:
    QTreeWidget* list_;
};

}  // namespace

void fitColumnsToTexts(QTreeWidget* list, const QList<int>& designWidths) {
    for (int i = 0; i < list->columnCount(); ++i) {
        if (list->isColumnHidden(i)) continue;
        list->setColumnWidth(i, qMax(designWidths.value(i), textWidth(list, i)));
    }
}

void spanSingleColumn(QTreeWidget* list) {
    list->viewport()->installEventFilter(new SpanFilter(list));
    spanSingleColumnNow(list);
}

void spanSingleColumnNow(QTreeWidget* list) {
    if (list->columnCount() < 1) return;
    list->setColumnWidth(0, qMax(list->viewport()->width(), textWidth(list, 0)));
}

}  // namespace platform
