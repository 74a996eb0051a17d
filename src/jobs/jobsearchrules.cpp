#include "jobs/jobsearchrules.h"

#include <QDateTime>
#include <QRegularExpression>

namespace jobs {

namespace {
enum class TextCompare { Equals, StartsWith, EndsWith, Contains };

std::optional<TextCompare> textCompareOf(const QString& text) {
    const QStringList names = textComparisons();
    const int i = names.indexOf(text);
    if (i < 0) return std::nullopt;
    return static_cast<TextCompare>(i);
}

// A LIKE pattern that matches the value itself: the wildcards and the escape character
// typed by the user are escaped.
QString likeLiteral(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// One text criterion; the column name comes from the fixed list below, never from input.
void addTextCriterion(JobSearchQuery& q, QStringList& parts, const char* column, const QString& compare,
                      const QString& value) {
    if (compare.isEmpty() || value.isEmpty()) return;
    const auto how = textCompareOf(compare);
    if (!how) return;  // a typed comparison that names none of the list's is ignored
    const QString col = QString::fromLatin1(column);
    if (*how == TextCompare::Equals) {
        parts << col + QStringLiteral(" = ?");
        q.binds << value;
        return;
    }
    const QString lit = likeLiteral(value);
    parts << col + QStringLiteral(" LIKE ? ESCAPE '\\'");
    switch (*how) {
        case TextCompare::StartsWith:
            q.binds << lit + u'%';
            break;
        case TextCompare::EndsWith:
            q.binds << u'%' + lit;
            break;
        default:
            q.binds << u'%' + lit + u'%';
            break;
    }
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
    for (qsizetype i = 0, n = formats.size(); i < n; ++i) {
        QString relaxed = formats[i];
        relaxed.replace(twoDigitDay, QStringLiteral("d")).replace(twoDigitMonth, QStringLiteral("M"));
        if (!formats.contains(relaxed)) formats << relaxed;
    }
    for (const QString& f : formats) {
        QDate d = locale.toDate(text, f);
        if (!d.isValid()) continue;
        // A two-digit year: Qt reads it as 19xx; the window of years is 1950 to 2049.
        if (!f.contains(QLatin1String("yyyy")) && d.year() < 1950) d = d.addYears(100);
        return d;
    }
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (iso.isValid()) return iso;
    return std::nullopt;
}

QString userDateText(const QDate& date, const QLocale& locale) {
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, f);
}

JobSearchQuery buildJobSearch(const JobSearchCriteria& c, const QLocale& locale) {
    JobSearchQuery q;
    QStringList parts;
    addTextCriterion(q, parts, "JobID", c.jobCompare, c.jobId);
    addTextCriterion(q, parts, "Contractor", c.contractorCompare, c.contractor);
    addTextCriterion(q, parts, "Engineer", c.engineerCompare, c.engineer);

    const int dateHow = dateComparisons().indexOf(c.dateCompare);
    if (!c.dateCompare.isEmpty() && !c.date1.isEmpty() && dateHow >= 0) {
        const auto d1 = readUserDate(c.date1, locale);
        if (!d1) return JobSearchQuery{true, {}, {}};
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
                if (!d2) return JobSearchQuery{true, {}, {}};
                parts << day + QStringLiteral(" >= ?") << day + QStringLiteral(" <= ?");
                q.binds << isoDay(*d1) << isoDay(*d2);
            }
        }
    }
    if (!parts.isEmpty()) q.where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return q;
}

QString listDate(const QString& stored) {
    if (stored.isEmpty()) return QString();
    QDateTime t = QDateTime::fromString(stored, Qt::ISODate);
    QDate d = t.isValid() ? t.date() : QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yy")) : QString();
}

}  // namespace jobs
