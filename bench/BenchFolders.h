#pragma once

#include "Course.h"

#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

/// Both shipped courses, the beginner one first, read from the program folder `data`;
/// a course that does not read stops the benchmark with its problems.
std::vector<std::pair<CourseKind, Course>> readShippedCourses(const QString &data);

/// Points the windows at `folder` from now on, until the next call or `useNoFolder`.
void useProgramFolder(const QString &folder);
/// Gives the program its own folder back.
void useNoFolder();

/// The program folders the benchmark reads from: the shipped one when the build has
/// written it, and made-up ones for the cases the shipped content does not cover
/// (a 500-name list, a 50 MB list, a 385 × 417 answer picture).
class BenchFolders
{
public:
    /// `shipped` is the program folder the build writes; it is used when it holds the
    /// lists, otherwise the made-up folders stand in for it.
    explicit BenchFolders(const QString &shipped);

    /// The folder the windows open from: the shipped one, or a made-up one like it.
    QString program() const { return m_program; }
    bool usesShippedContent() const { return m_usesShipped; }

    /// A folder whose beginner and advanced lists hold `names` names (10, 100, 500 or
    /// LongListLines), with the item bitmaps and the answer pictures beside them.
    QString withNames(int names) const;
    /// A folder whose beginner list is a 50 MB file of names.
    QString withHugeList() const { return m_root.path() + QStringLiteral("/huge"); }

    /// The 385 × 417 JPEG, by its name inside every made-up folder and the program folder.
    static QString largeAnswerName() { return QStringLiteral("bench-answer-385x417.jpg"); }

    static constexpr int NameCounts[] = {10, 100, 500};
    /// Lines of the lists in withNames(LongListLines), far more than a list may use.
    static constexpr int LongListLines = 100000;
    static constexpr qint64 HugeListBytes = qint64{50} << 20;

private:
    void makeFolder(const QString &path, int names) const;
    void writeItemBitmaps(const QString &folder) const;
    void writeLargeAnswer(const QString &folder) const;

    QTemporaryDir m_root;
    QString m_shipped;
    QString m_program;
    bool m_usesShipped = false;
};
