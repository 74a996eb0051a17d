/*
 * Looks up a page's entries by their layout item's name, without regard to case: the first match,
 * every match, or their texts, each in the order of the page's items.
 */
#include "reportkit/document.h"

namespace reportkit {

const DisplayItem* Page::find(const QString& name) const {
    for (const DisplayItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

QList<const DisplayItem*> Page::findAll(const QString& name) const {
    QList<const DisplayItem*> out;
    for (const DisplayItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) out.append(&i);
    return out;
}

QStringList Page::texts(const QString& name) const {
    QStringList out;
    for (const DisplayItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) out.append(i.text);
    return out;
}

}  // namespace reportkit
