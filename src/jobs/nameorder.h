#pragma once
// Names (engineers, contractors, job IDs) in the order a reader of the user's language
// expects, case aside: "Émile Ltd" comes between "E" and "F", where SQL, whose NOCASE
// columns fold A to Z only, would put it after "Zeta"; so the lists are ordered here. The
// order only: whether two texts are one name is the file's rule (filekeys.h), whatever the
// language, so that a name the list says is new is one the file can take.
#include <QCollator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace jobs {

// A collator of the user's language that ignores case; the program's own language,
// English, where the system names none (the C locale).
QCollator nameCollator();

// A text with the case of every letter folded, accents kept, for finding a name or a part
// of one ("émile" in "Bureau ÉMILE"), which a collator cannot do. The Kelvin sign and the
// long s, which would fold into "k" and "s", are kept, so a plain ASCII text finds what
// the files' NOCASE and LIKE found.
QString foldedName(const QString& text);
// The names in that order; names that compare the same keep their order.
void sortNames(QStringList& names);
// The same for any rows, by the name each one gives. Each name's sort key is made once, so
// a long list (the job search's) is not compared text by text at every step of the sort.
template <class Row>
void sortByName(QList<Row>& rows, const std::function<QString(const Row&)>& nameOf) {
    const QCollator collator = nameCollator();
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) keys.emplace_back(collator.sortKey(nameOf(rows[i])), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

}  // namespace jobs
