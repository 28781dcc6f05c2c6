#include "Course.h"

#include "AnswerPicture.h"
#include "MoleculeGraph.h"
#include "StructureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// Layout file names stay plain, so that they read the same on every system.
const QRegularExpression LayoutFileName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
const QRegularExpression BeginnerPicture(QStringLiteral("^[A-Za-z0-9_-]+\\.jpg$"));
const QRegularExpression WindowsDeviceName(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);

// The lists are 8-bit text read in the system's code page: only plain ASCII reads the same
// in every one.
bool isPrintableAscii(const QString &text)
{
    for (QChar character : text)
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            return false;
    return true;
}

// An advanced name is also a file name, on every system the program runs on.
QString fileNameProblem(const QString &name)
{
    static const QString Forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar character : name)
        if (Forbidden.contains(character))
            return QStringLiteral("'%1' is not allowed in a file name").arg(character);
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return QStringLiteral("a file name may not end with a dot or a blank");
    if (WindowsDeviceName.match(name).hasMatch())
        return QStringLiteral("\"%1\" is reserved on Windows").arg(name);
    return QString();
}

class CourseChecker
{
public:
    explicit CourseChecker(QStringList *problems) : m_problems(problems) {}

    /// Checks `entry` as an entry of the course `kind`. Names are unique within a course,
    /// pictures within the folder both courses' pictures share.
    void check(CourseKind kind, const Layout &entry)
    {
        const GraphReading reading = readMoleculeGraph(entry);
        for (const QString &problem : reading.problems)
            report(problem);
        checkNames(kind, entry);
        checkFit(kind, entry);
    }

    bool foundProblems() const { return m_found; }

    void report(const QString &problem)
    {
        m_found = true;
        if (m_problems)
            *m_problems << problem;
    }

private:
    void entryProblem(const Layout &entry, const QString &what)
    {
        report(QStringLiteral("%1 (%2): %3").arg(entry.name, entry.fileName, what));
    }

    void checkNames(CourseKind kind, const Layout &entry)
    {
        if (!isPrintableAscii(entry.name))
            entryProblem(entry, QStringLiteral("the name may hold only plain ASCII characters"));
        QSet<QString> &names = kind == CourseKind::Beginner ? m_beginnerNames : m_advancedNames;
        if (names.contains(entry.name)) {
            entryProblem(entry, QStringLiteral("the course has this name twice"));
            return;
        }
        names.insert(entry.name);

        if (kind == CourseKind::Beginner) {
            if (!BeginnerPicture.match(entry.picture).hasMatch())
                entryProblem(entry, QStringLiteral("\"picture:\" must be a file name of letters, "
                                                   "digits, '-' and '_' ending in \".jpg\""));
        } else {
            if (!entry.picture.isEmpty())
                entryProblem(entry, QStringLiteral("an advanced entry's picture is named after "
                                                   "the molecule; leave out \"picture:\""));
            if (const QString why = fileNameProblem(entry.name); !why.isEmpty())
                entryProblem(entry,
                             QStringLiteral("the name is its picture's file name: %1").arg(why));
        }
        // File systems that ignore case would hold two such pictures as one.
        const QString picture = pictureFileOf(kind, entry).toLower();
        if (m_pictures.contains(picture))
            entryProblem(entry, QStringLiteral("another entry already has the picture \"%1\"")
                                    .arg(pictureFileOf(kind, entry)));
        m_pictures.insert(picture);
    }

    void checkFit(CourseKind kind, const Layout &entry)
    {
        const QSize size = answerPictureSize(entry.grid);
        const QSize box = answerBoxOf(kind);
        if (size.width() > box.width() || size.height() > box.height())
            entryProblem(entry, QStringLiteral("the drawing spans %1 × %2 cells; its picture of "
                                               "%3 × %4 pixels does not fit the answer box of "
                                               "%5 × %6")
                                    .arg(drawingBounds(entry.grid).width())
                                    .arg(drawingBounds(entry.grid).height())
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(box.width())
                                    .arg(box.height()));
    }

    QStringList *m_problems;
    bool m_found = false;
    QSet<QString> m_beginnerNames;
    QSet<QString> m_advancedNames;
    QSet<QString> m_pictures;
};

} // namespace

QSize answerBoxOf(CourseKind kind)
{
    return kind == CourseKind::Beginner ? BeginnerAnswerBox : AdvancedAnswerBox;
}

CourseKind courseKindOf(const Layout &entry)
{
    return entry.picture.isEmpty() ? CourseKind::Advanced : CourseKind::Beginner;
}

QString pictureFileOf(CourseKind kind, const Layout &entry)
{
    return kind == CourseKind::Beginner ? entry.picture : entry.name + QStringLiteral(".jpg");
}

QString structureFileOf(CourseKind kind, const Layout &entry)
{
    return structureFileOf(pictureFileOf(kind, entry));
}

QStringList courseLayoutFiles(const QString &path, QStringList *problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problems)
            *problems << QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    const QDir folder = QFileInfo(path).dir();
    QStringList layouts;
    int lineNumber = 0;
    for (const QByteArray &bytes : file.readAll().split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (!LayoutFileName.match(line).hasMatch()) {
            if (problems)
                *problems << QStringLiteral("%1, line %2: a layout file name is made of letters, "
                                            "digits, '-', '_' and '.'")
                                 .arg(path)
                                 .arg(lineNumber);
            return {};
        }
        layouts << folder.filePath(line);
    }
    return layouts;
}

namespace {

// Reads the layouts a course file names and checks each one as an entry of the course
// `kindOf` gives it; nothing when any problem is found.
std::optional<std::vector<Layout>>
readCheckedLayouts(const QString &path, const std::function<CourseKind(const Layout &)> &kindOf,
                   QStringList *problems)
{
    QStringList fileProblems;
    const QStringList files = courseLayoutFiles(path, &fileProblems);
    CourseChecker checker(problems);
    for (const QString &problem : fileProblems)
        checker.report(problem);
    if (files.isEmpty() && fileProblems.isEmpty())
        checker.report(QStringLiteral("%1: the course names no layout").arg(path));

    std::vector<Layout> entries;
    for (const QString &file : files) {
        QString error;
        std::optional<Layout> entry = readLayout(file, &error);
        if (!entry) {
            checker.report(error);
            continue;
        }
        checker.check(kindOf(*entry), *entry);
        entries.push_back(std::move(*entry));
    }
    if (checker.foundProblems())
        return std::nullopt;
    return entries;
}

} // namespace

std::optional<Course> readCourse(const QString &path, CourseKind kind, QStringList *problems)
{
    std::optional<std::vector<Layout>> entries = readCheckedLayouts(
        path, [kind](const Layout &) { return kind; }, problems);
    if (!entries)
        return std::nullopt;
    return Course{kind, std::move(*entries)};
}

std::optional<TeacherCourse> readTeacherCourse(const QString &path, QStringList *problems)
{
    std::optional<std::vector<Layout>> entries = readCheckedLayouts(path, courseKindOf, problems);
    if (!entries)
        return std::nullopt;
    TeacherCourse course{{CourseKind::Beginner, {}}, {CourseKind::Advanced, {}}};
    for (Layout &entry : *entries)
        (courseKindOf(entry) == CourseKind::Beginner ? course.beginner : course.advanced)
            .entries.push_back(std::move(entry));
    return course;
}

bool checkEntry(const Layout &entry, QStringList *problems)
{
    CourseChecker checker(problems);
    checker.check(courseKindOf(entry), entry);
    return !checker.foundProblems();
}
