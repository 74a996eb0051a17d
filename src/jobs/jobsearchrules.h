#pragma once
// The job search's rules apart from the window: which criteria count, the condition
// they make, and how a typed date is read. Up to four criteria (job ID, contractor,
// engineer, date created), each a comparison picked or typed into a combo box and a
// value, are joined with AND. The job ID, contractor and engineer are searched for in the
// program, case aside for every letter (foldedName, nameorder.h), where SQL would fold A
// to Z only; a typed apostrophe, '%' or '_' matches itself. A search finds more than the
// file's key would call the same (filekeys.h): "émile" finds "Émile Ltd". The date goes to
// SQL with its values bound; it is read in the user's locale and compared as days, so a
// search finds the same jobs whatever the locale.
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace jobs {

// The comparison lists of the window's combo boxes, in their order.
QStringList textComparisons();  // "Equals", "Starts With", "Ends With", "Contains"
QStringList dateComparisons();  // "Equals", "Later than", "Earlier than", "Range"

// The criteria as typed into the window.
struct JobSearchCriteria {
    QString jobCompare, jobId;
    QString contractorCompare, contractor;
    QString engineerCompare, engineer;
    QString dateCompare, date1, date2;
};

// A job ID, contractor or engineer criterion that counts, its value folded (foldedName).
struct TextCriterion {
    enum class Field { JobId, Contractor, Engineer } field;
    enum class Compare { Equals, StartsWith, EndsWith, Contains } compare;
    QString folded;
};

// What a search runs: the date condition after "SELECT * FROM tblJobHeader" ("" for
// none) and its bound values, and the text criteria the rows read must meet; or, for a
// date that cannot be read, nothing to run (the window beeps and lists nothing).
struct JobSearchQuery {
    bool badDate = false;
    QString where;
    QVariantList binds;
    QList<TextCriterion> texts;
};

JobSearchQuery buildJobSearch(const JobSearchCriteria& criteria, const QLocale& locale = QLocale());

// A LIKE pattern (escaped with a backslash) that every value meeting the criterion matches,
// so that SQL can set aside most rows before the program applies the criterion itself.
// SQL's LIKE folds A to Z only, so each letter beyond ASCII in the value stands as '_'
// (any one character): the rows it lets through are a superset, never fewer.
QString likeNarrowing(const TextCriterion& criterion);

// Whether a job meets every text criterion of the query (all of them when there is none).
bool meetsTextCriteria(const JobSearchQuery& query, const QString& jobId, const QString& contractor,
                       const QString& engineer);

// A date as the user types it: the locale's short and long formats, the same with a
// four-digit year and with one-digit days and months, and the ISO form. A two-digit year falls in 1950 to 2049. Nothing
// for an empty text or one that is no date.
std::optional<QDate> readUserDate(const QString& text, const QLocale& locale = QLocale());
// The text the calendar writes into a date box: the locale's short format, with the
// whole year so that it reads back as the same day.
QString userDateText(const QDate& date, const QLocale& locale = QLocale());

// The "mm/dd/yy" form the result lists show a stored date in ("" for none): the day as
// written, whatever the time after it.
QString listDate(const QString& stored);

}  // namespace jobs
