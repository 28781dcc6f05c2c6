#pragma once

#include <QDateTime>
#include <QString>

/// One CHECK as the progress record keeps it.
struct CheckRecord
{
    QDateTime time;           ///< when the student checked, in UTC
    QString course;           ///< "beginner", "advanced" or "names"
    QString entry;            ///< the name of the molecule on show
    QString folder;           ///< the folder the entry was read from
    QString verdict;          ///< a stable code of what CHECK found: "correct", "loose_bond", …
    double seconds = 0;       ///< since the entry was shown
    bool answerShown = false; ///< whether SHOW ANSWER had shown it before the check
};
