#pragma once

#include "Layout.h"

#include <QSize>
#include <QStringList>

#include <optional>
#include <vector>

/// The beginner window's course ("Start") or the advanced window's ("Advanced").
enum class CourseKind { Beginner, Advanced };

struct Course
{
    CourseKind kind;
    std::vector<Layout> entries; ///< in the order the student meets them
};

/// The answer box a course's pictures are shown in.
QSize answerBoxOf(CourseKind kind);

/// The course a layout of a teacher's own course belongs to: with "picture:" the beginner
/// window's, without it the advanced window's.
CourseKind courseKindOf(const Layout &entry);

/// The picture file of an entry: the beginner entry's "picture:", the advanced entry's
/// name followed by ".jpg".
QString pictureFileOf(CourseKind kind, const Layout &entry);

/// The structure file (a molfile) beside an entry's picture: its name with ".mol" in
/// place of ".jpg".
QString structureFileOf(CourseKind kind, const Layout &entry);

/// Reads a course file and every layout it names, and checks that each is a molecule
/// whose picture fits the course's answer box and whose names the list files can carry.
/// The course file names one layout file a line, relative to its own folder; blank lines
/// and lines starting with '#' are skipped. Gives nothing when any problem is found, and
/// every problem in `problems`.
std::optional<Course> readCourse(const QString &path, CourseKind kind, QStringList *problems);

/// A teacher's own course: one course file whose entries fill both windows' lists, each in
/// the order the file names them.
struct TeacherCourse
{
    Course beginner; ///< the entries with "picture:"
    Course advanced; ///< the entries without
};

/// Reads a teacher's course file and every layout it names, each checked as an entry of the
/// course `courseKindOf` gives it, with the checks of `readCourse`.
std::optional<TeacherCourse> readTeacherCourse(const QString &path, QStringList *problems);

/// Checks one layout on its own as an entry of the course `courseKindOf` gives it: a
/// molecule whose picture fits the answer box and whose name the lists can carry.
bool checkEntry(const Layout &entry, QStringList *problems);

/// The layout files a course file names, as paths; empty with a problem when it cannot
/// be read.
QStringList courseLayoutFiles(const QString &path, QStringList *problems);
