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

/// The picture file of an entry: the beginner entry's "picture:", the advanced entry's
/// name followed by ".jpg".
QString pictureFileOf(CourseKind kind, const Layout &entry);

/// Reads a course file and every layout it names, and checks that each is a molecule
/// whose picture fits the course's answer box and whose names the list files can carry.
/// The course file names one layout file a line, relative to its own folder; blank lines
/// and lines starting with '#' are skipped. Gives nothing when any problem is found, and
/// every problem in `problems`.
std::optional<Course> readCourse(const QString &path, CourseKind kind, QStringList *problems);

/// The layout files a course file names, as paths; empty with a problem when it cannot
/// be read.
QStringList courseLayoutFiles(const QString &path, QStringList *problems);
