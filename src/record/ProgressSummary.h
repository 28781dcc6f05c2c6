#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class QSqlDatabase;

/// What the progress window shows of one entry of a course.
struct EntrySummary
{
    QString course;
    QString entry;
    qint64 attempts = 0;
    bool firstCorrect = false; ///< the first check of the entry ever was correct
    QString lastVerdict;
    QDateTime lastTime;
};

/// One day of the chart: of the entries checked that day, the share whose first check
/// of the day was correct.
struct DayShare
{
    QDate day; ///< in UTC, as the times are kept
    qint64 entries = 0;
    double share = 0;
};

/// An entry with the number of its checks that were not correct.
struct WrongEntry
{
    QString course;
    QString entry;
    qint64 wrong = 0;
};

struct ProgressSummary
{
    QList<EntrySummary> entries; ///< by course, then entry
    QList<DayShare> days;        ///< oldest first
    QList<WrongEntry> mostWrong; ///< most often wrong first
};

/// Sums up the progress record open on `database`; an empty summary when it has no
/// table of checks. At most `mostWrongCount` entries are kept as most often wrong.
ProgressSummary summarizeProgress(const QSqlDatabase &database, int mostWrongCount = 10);

/// The words for a verdict code, for the table: "loose_bond" reads "loose bond".
QString verdictWords(const QString &code);
