#include "ProgressSummary.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

ProgressSummary summarizeProgress(const QSqlDatabase &database, int mostWrongCount)
{
    ProgressSummary summary;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Each entry's first and last check are found by their row numbers, in the index order.
    if (query.exec(QStringLiteral(
            "SELECT g.course, g.entry, g.attempts, f.verdict, l.verdict, l.checked_at"
            " FROM (SELECT course, entry, COUNT(*) AS attempts, MIN(id) AS first_id,"
            "       MAX(id) AS last_id FROM checks GROUP BY course, entry) AS g"
            " JOIN checks AS f ON f.id = g.first_id JOIN checks AS l ON l.id = g.last_id"
            " ORDER BY g.course, g.entry"))) {
        while (query.next())
            summary.entries.append(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                 query.value(3).toString() == QLatin1String("correct"), query.value(4).toString(),
                 QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs)});
    }
    if (query.exec(QStringLiteral(
            "SELECT g.day, COUNT(*), AVG(f.verdict = 'correct')"
            " FROM (SELECT substr(checked_at, 1, 10) AS day, MIN(id) AS first_id FROM checks"
            "       GROUP BY day, course, entry) AS g"
            " JOIN checks AS f ON f.id = g.first_id GROUP BY g.day ORDER BY g.day"))) {
        while (query.next())
            summary.days.append({QDate::fromString(query.value(0).toString(), Qt::ISODate),
                                 query.value(1).toLongLong(), query.value(2).toDouble()});
    }
    query.prepare(QStringLiteral("SELECT course, entry, COUNT(*) AS wrong FROM checks"
                                 " WHERE verdict <> 'correct' GROUP BY course, entry"
                                 " ORDER BY wrong DESC, course, entry LIMIT ?"));
    query.addBindValue(mostWrongCount);
    if (query.exec()) {
        while (query.next())
            summary.mostWrong.append({query.value(0).toString(), query.value(1).toString(),
                                      query.value(2).toLongLong()});
    }
    return summary;
}

QString verdictWords(const QString &code)
{
    QString words = code;
    return words.replace(u'_', u' ');
}
