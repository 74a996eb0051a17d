/*
 * Turns the job search window's typed criteria into what a search runs. The date criterion becomes
 * SQL text with bound day values. The job ID, contractor and engineer criteria stay folded values
 * that meetsTextCriteria checks against each row read; likeNarrowing gives a looser LIKE pattern
 * that SQL can filter with first. readUserDate and userDateText read and write dates in the user's
 * locale, so a date the calendar writes reads back as the same day. listDate formats stored dates
 * for the result lists.
 */
#include "jobs/jobsearchrules.h"

#include "jobs/nameorder.h"

#include <QDateTime>
#include <QRegularExpression>

namespace jobs {

namespace {
// One text criterion; a typed comparison that names none of the list's is ignored.
void addTextCriterion(JobSearchQuery& q, TextCriterion::Field field, const QString& compare, const QString& value) {
    // An empty comparison or value leaves the field out. A typed comparison that is not one of the
    // four is dropped without an error. Its index in textComparisons becomes the Compare value, so
    // the list and the enum must keep the same order.
    if (compare.isEmpty() || value.isEmpty()) return;
    const int how = textComparisons().indexOf(compare);
    if (how < 0) return;
    q.texts.push_back({field, static_cast<TextCriterion::Compare>(how), foldedName(value)});
}

QString isoDay(const QDate& d) {
    return d.toString(Qt::ISODate);
}
}  // namespace

QStringList textComparisons() {
    return {QStringLiteral("Equals"), QStringLiteral("Starts With"), QStringLiteral("Ends With"),
            QStringLiteral("Contains")};
}

QStringList dateComparisons() {
    return {QStringLiteral("Equals"), QStringLiteral("Later than"), QStringLiteral("Earlier than"),
            QStringLiteral("Range")};
}

std::optional<QDate> readUserDate(const QString& typed, const QLocale& locale) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    QStringList formats;
    // For each of the short and the long format, a format with only a two-digit year is tried
    // first with the year widened to four digits, and then as written.
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QString f = locale.dateFormat(type);
        if (!f.contains(QLatin1String("yyyy")) && f.contains(QLatin1String("yy"))) {
            formats << QString(f).replace(QLatin1String("yy"), QLatin1String("yyyy"));
        }
        formats << f;
    }
    // A day or month written with one digit ("5.3.2024" for "dd.MM.yyyy"), as the user's
    // locale accepts it: the same formats with "d" and "M", which read one or two digits.
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    // n is fixed before the loop, so the relaxed forms appended here are not relaxed again. The
    // lookarounds leave "ddd", "dddd", "MMM" and "MMMM" as they are, while "dd.MM.yyyy" becomes
    // "d.M.yyyy".
    for (qsizetype i = 0, n = formats.size(); i < n; ++i) {
        QString relaxed = formats[i];
        relaxed.replace(twoDigitDay, QStringLiteral("d")).replace(twoDigitMonth, QStringLiteral("M"));
        // A format that already uses "d" and "M" relaxes to itself and is not added twice.
        if (!formats.contains(relaxed)) formats << relaxed;
    }
    for (const QString& f : formats) {
        QDate d = locale.toDate(text, f);
        if (!d.isValid()) continue;
        // A two-digit year: Qt reads it as 19xx; the window of years is 1950 to 2049.
        if (!f.contains(QLatin1String("yyyy")) && d.year() < 1950) d = d.addYears(100);
        return d;
    }
    // The ISO form "yyyy-MM-dd" is tried last, so it is read in any locale once the locale's own
    // formats have failed.
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (iso.isValid()) return iso;
    return std::nullopt;
}

QString userDateText(const QDate& date, const QLocale& locale) {
    // The year is widened to four digits so readUserDate reads the text back through its widened
    // format, and the two-digit year window never applies.
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, f);
}

JobSearchQuery buildJobSearch(const JobSearchCriteria& c, const QLocale& locale) {
    JobSearchQuery q;
    QStringList parts;
    addTextCriterion(q, TextCriterion::Field::JobId, c.jobCompare, c.jobId);
    addTextCriterion(q, TextCriterion::Field::Contractor, c.contractorCompare, c.contractor);
    addTextCriterion(q, TextCriterion::Field::Engineer, c.engineerCompare, c.engineer);

    // The date counts only with a comparison that is one of the four and a first date. For Range,
    // the second date is read further down.
    const int dateHow = dateComparisons().indexOf(c.dateCompare);
    if (!c.dateCompare.isEmpty() && !c.date1.isEmpty() && dateHow >= 0) {
        const auto d1 = readUserDate(c.date1, locale);
        // An unreadable first date turns the whole query into badDate and drops the text criteria
        // already collected.
        if (!d1) return JobSearchQuery{true, {}, {}, {}};
        // Comparing date(DateCreated) compares days, so the time of day stored with a job does not
        // keep it out of an Equals match.
        const QString day = QStringLiteral("date(DateCreated)");
        switch (dateHow) {
            case 0:
                parts << day + QStringLiteral(" = ?");
                q.binds << isoDay(*d1);
                break;
            // "Later than" and "Earlier than" include the day itself.
            case 1:
                parts << day + QStringLiteral(" >= ?");
                q.binds << isoDay(*d1);
                break;
            case 2:
                parts << day + QStringLiteral(" <= ?");
                q.binds << isoDay(*d1);
                break;
            default: {
                const auto d2 = readUserDate(c.date2, locale);
                if (!d2) return JobSearchQuery{true, {}, {}, {}};
                // Both ends of a range are included; a first date later than the second matches no
                // row.
                parts << day + QStringLiteral(" >= ?") << day + QStringLiteral(" <= ?");
                q.binds << isoDay(*d1) << isoDay(*d2);
            }
        }
    }
    // With no date criterion, where stays empty; the text criteria never go into where.
    if (!parts.isEmpty()) q.where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return q;
}

QString likeNarrowing(const TextCriterion& criterion) {
    QString pattern;
    pattern.reserve(criterion.folded.size() + 2);
    // Reading code points with toUcs4 makes a character outside the basic plane one '_' rather
    // than two. Any character beyond ASCII becomes '_', so "émile" gives "_mile" and LIKE's A to Z
    // folding never misses a row.
    for (const char32_t c : criterion.folded.toUcs4()) {
        if (c > 0x7f) {
            pattern += QLatin1Char('_');
            continue;
        }
        // A backslash before '%', '_' and '\' makes them match themselves: a typed "50%" gives
        // "50\%".
        if (c == U'%' || c == U'_' || c == U'\\') pattern += QLatin1Char('\\');
        pattern += QChar(char16_t(c));
    }
    switch (criterion.compare) {
        case TextCriterion::Compare::Equals:
            return pattern;
        case TextCriterion::Compare::StartsWith:
            return pattern + QLatin1Char('%');
        case TextCriterion::Compare::EndsWith:
            return QLatin1Char('%') + pattern;
        case TextCriterion::Compare::Contains:
            break;
    }
    // Contains wraps the pattern on both sides: "ab" gives "%ab%".
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

bool meetsTextCriteria(const JobSearchQuery& query, const QString& jobId, const QString& contractor,
                       const QString& engineer) {
    for (const TextCriterion& t : query.texts) {
        // The row's value is folded the same way as the criterion, so each comparison sets case
        // aside for every letter.
        const QString text = foldedName(t.field == TextCriterion::Field::JobId        ? jobId
                                        : t.field == TextCriterion::Field::Contractor ? contractor
                                                                                      : engineer);
        bool met = false;
        switch (t.compare) {
            case TextCriterion::Compare::Equals:
                met = text == t.folded;
                break;
            case TextCriterion::Compare::StartsWith:
                met = text.startsWith(t.folded);
                break;
            case TextCriterion::Compare::EndsWith:
                met = text.endsWith(t.folded);
                break;
            case TextCriterion::Compare::Contains:
                met = text.contains(t.folded);
                break;
        }
        // The first unmet criterion ends the check; with no criteria the loop is skipped and the
        // row passes.
        if (!met) return false;
    }
    return true;
}

namespace {
// Gives -1 as soon as any character in the span is not a digit, e.g. "20a4". The caller must make
// sure that s holds from + count characters.
int digits(const QString& s, qsizetype from, qsizetype count) {
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The day of the stored form "yyyy-MM-dd", alone or before a time of day before 24:00,
// read straight from the text: the day as written, with no time zone asked (a file
// lookup per row). Anything else is left to the full ISO reading.
QDate writtenDay(const QString& s) {
    // The length and dash checks come first, so every read of s below stays inside the text.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return {};
    if (s.size() > 10) {
        if (s[10] != u'T' && s[10] != u' ') return {};
        // A text of 11 or 12 characters has no full hour and is rejected, as is an hour such as
        // 25.
        const int hour = s.size() >= 13 ? digits(s, 11, 2) : -1;
        if (hour < 0 || hour > 23) return {};
    }
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0) return {};
    // Digits that form no day, such as month 13, give an invalid QDate, which listDate passes on
    // to the full ISO reading.
    return QDate(y, m, d);
}
}  // namespace

QString listDate(const QString& stored) {
    if (stored.isEmpty()) return QString();
    if (const QDate day = writtenDay(stored); day.isValid()) {
        // Month 3 and day 5 of a year ending in 24 give "03/05/24".
        return QStringLiteral("%1/%2/%3")
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(day.day(), 2, 10, QLatin1Char('0'))
            .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
    }
    // Other forms, such as a time with a zone, get a full ISO date-time reading; failing that, the
    // first ten characters are read as an ISO date, and failing both the list shows an empty text.
    QDateTime t = QDateTime::fromString(stored, Qt::ISODate);
    QDate d = t.isValid() ? t.date() : QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yy")) : QString();
}

}  // namespace jobs
