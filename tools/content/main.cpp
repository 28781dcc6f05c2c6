// tessaran-content: turns the answer layouts under data/ into the files of the program
// folder, and reads a layout as a molecule for the chemistry check.

#include "Course.h"
#include "Layout.h"
#include "MoleculeGraph.h"
#include "ProgramFolderContent.h"
#include "SdRecord.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr const char *Usage =
    "usage: tessaran-content program-folder FOLDER BEGINNER-COURSE ADVANCED-COURSE\n"
    "       tessaran-content molecule LAYOUT\n"
    "       tessaran-content layouts COURSE\n"
    "\n"
    "program-folder  writes the item bitmaps, the three lists and every answer picture\n"
    "molecule        prints the layout's drawing as an SD record, every hydrogen an atom\n"
    "layouts         prints the paths of the layout files a course names, one a line\n";

int fail(const QStringList &problems)
{
    QTextStream err(stderr);
    for (const QString &problem : problems)
        err << problem << '\n';
    return 1;
}

int writeProgramFolder(const QString &folder, const QString &beginnerPath,
                       const QString &advancedPath)
{
    QStringList problems;
    const std::optional<Course> beginner =
        readCourse(beginnerPath, CourseKind::Beginner, &problems);
    const std::optional<Course> advanced =
        readCourse(advancedPath, CourseKind::Advanced, &problems);
    if (!beginner || !advanced)
        return fail(problems);
    if (!writeProgramFolderContent(folder, *beginner, *advanced, &problems))
        return fail(problems);
    return 0;
}

int printMolecule(const QString &path)
{
    QString error;
    const std::optional<Layout> layout = readLayout(path, &error);
    if (!layout)
        return fail({error});
    const GraphReading reading = readMoleculeGraph(*layout);
    if (!reading.problems.isEmpty())
        return fail(reading.problems);
    const QByteArray text = sdRecord(*layout, reading.graph);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}

int printLayouts(const QString &course)
{
    QStringList problems;
    const QStringList layouts = courseLayoutFiles(course, &problems);
    if (!problems.isEmpty())
        return fail(problems);
    QTextStream out(stdout);
    for (const QString &layout : layouts)
        out << layout << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // finds the image format plugins
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 4 && arguments[0] == u"program-folder")
        return writeProgramFolder(arguments[1], arguments[2], arguments[3]);
    if (arguments.size() == 2 && arguments[0] == u"molecule")
        return printMolecule(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == u"layouts")
        return printLayouts(arguments[1]);
    std::fputs(Usage, stderr);
    return 2;
}
