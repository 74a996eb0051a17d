#pragma once
// Names (engineers, contractors, job IDs) in the order a reader of the user's language
// expects, case aside: "Émile Ltd" comes between "E" and "F", where SQL, whose NOCASE
// columns fold A to Z only, would put it after "Zeta"; so the lists are ordered here. The
// order only: whether two texts are one name is the file's rule (filekeys.h), whatever the
// language, so that a name the list says is new is one the file can take.
#include <QCollator>
#include <QString>
#include <QStringList>
#include <functional>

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
// The same for any rows, by the name each one gives.
template <class Row>
void sortByName(QList<Row>& rows, const std::function<QString(const Row&)>& nameOf) {
    const QCollator collator = nameCollator();
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return collator.compare(nameOf(a), nameOf(b)) < 0; });
}

}  // namespace jobs
