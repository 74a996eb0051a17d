/*
 * Builds the collator behind the name order, case-folds names for searching, and sorts name lists
 * stably.
 */
#include "jobs/nameorder.h"

#include <QLocale>
#include <algorithm>

namespace jobs {

QCollator nameCollator() {
    QLocale locale;
    // The C locale has no language order, so US English stands in.
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString foldedName(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        char32_t folded = QChar::toCaseFolded(c);
        // The Kelvin sign U+212A folds to ASCII 'k'; a non-ASCII letter that folds into ASCII is
        // kept as it is.
        if (c > 0x7f && folded <= 0x7f) folded = c;
        out += QString::fromUcs4(&folded, 1);
    }
    return out;
}

void sortNames(QStringList& names) {
    const QCollator collator = nameCollator();
    // The stable sort keeps names that compare equal in their incoming order.
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

}  // namespace jobs
