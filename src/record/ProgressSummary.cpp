#include "ProgressSummary.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

ProgressSummary summarizeProgress(const QSqlDatabase &database, int mostWrongCount)
{
    ProgressSummary summary;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT course, entry, attempts, first_verdict, last_verdict,"
                                  " last_at FROM entry_summary ORDER BY course, entry"))) {
        while (query.next())
            summary.entries.append(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                 query.value(3).toString() == QLatin1String("correct"), query.value(4).toString(),
                 QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs)});
    }
    if (query.exec(
            QStringLiteral("SELECT day, entries, first_correct FROM day_summary ORDER BY day"))) {
        while (query.next()) {
            const qint64 entries = query.value(1).toLongLong();
            summary.days.append(
                {QDate::fromString(query.value(0).toString(), Qt::ISODate), entries,
                 entries ? double(query.value(2).toLongLong()) / double(entries) : 0.0});
        }
    }
    query.prepare(QStringLiteral("SELECT course, entry, wrong FROM entry_summary WHERE wrong > 0"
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
