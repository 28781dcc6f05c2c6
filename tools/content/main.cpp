// tessaran-content: turns answer layouts into the files Tessaran reads, for the build's
// program folder and for a teacher's own folder, and reads a layout as a molecule for the
// chemistry check.

#include "Course.h"
#include "DrawCommand.h"
#include "Layout.h"
#include "MoleculeGraph.h"
#include "ProgramFolderContent.h"
#include "SdRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr const char *Usage = R"(Usage: tessaran-content picture LAYOUT... -o FOLDER
       tessaran-content course FOLDER
       tessaran-content molecule LAYOUT
       tessaran-content layouts COURSE
       tessaran-content draw NAME...
       tessaran-content redraw [--beside] FILE...
       tessaran-content program-folder FOLDER BEGINNER-COURSE ADVANCED-COURSE

Turns answer layouts, molecules drawn in text one grid cell a character, into the files
Tessaran reads: the names lists, the answer pictures (JPEG) and the structure files (MDL
molfiles, every hydrogen an atom, each atom at its grid cell). A teacher's folder made by
"course" is opened with "tessaran --folder FOLDER".

Commands:
  picture LAYOUT... -o FOLDER
      Checks each layout and writes its answer picture and structure file into FOLDER,
      which is made when missing. Every problem is printed with the file, the row and the
      column of the cell; the sound layouts are written all the same.
  course FOLDER
      Reads FOLDER/course.txt, which names the folder's layout files one a line in the
      order the student meets them (blank lines and lines starting with # are skipped),
      and writes into FOLDER the three names lists, an answer picture and a structure
      file for every entry, and the item bitmaps the folder does not have yet. Entries
      with "picture:" go to the beginner window ("Start"), the others to the advanced
      window ("Advanced"). Nothing is written when any layout has a problem.
  molecule LAYOUT
      Prints the layout's drawing as an SD record, for other chemistry software.
  layouts COURSE
      Prints the paths of the layout files a course file names, one a line.
  draw NAME...
      Prints a layout file ("name:" and "grid:") of the molecule each name names,
      drawn as Tessaran draws it, to fit either window's answer box. Any name Tessaran
      reads will do; a name that is not the school name is drawn, with the rule it
      breaks on standard error; a name it cannot read or draw gets the reason.
  redraw [--beside] FILE...
      Draws the molecule of each layout afresh, as Tessaran draws a molecule it knows
      only by its structure, and prints the layout file of that drawing; with --beside,
      the layout's own drawing and the new one side by side. A FILE ending in .mol is a
      structure file, drawn for the advanced window's answer box under its title.
  program-folder FOLDER BEGINNER-COURSE ADVANCED-COURSE
      Writes the program folder as the build does, from a beginner and an advanced
      course file.

Options:
  -o, --output FOLDER  the folder "picture" writes into
  -h, --help           print this help and exit
  -v, --version        print the version and exit

A layout file:
  name: ethanol          the name the student is shown
  smiles: CCO            the molecule, for the chemistry check
  picture: ethanol.jpg   beginner entries only; the advanced picture is the name + .jpg
  grid:                  then the drawing, exactly as a student places the tiles
    H H
    | |
  H-C-C-O-H
    | |
    H H
Atoms: C H O N S, L for chlorine. Bonds, vertical, horizontal, falling, rising:
single | - \ /, double " = > <, triple ! # } {. Every hydrogen is drawn.

Exit status: 0 when everything was written, 1 when a layout or a file had a problem,
2 when the command line is wrong.
)";

constexpr int Problem = 1;
constexpr int WrongCommandLine = 2;

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int wrongCommandLine(const QString &why)
{
    print(stderr,
          QStringLiteral("tessaran-content: %1\nTry \"tessaran-content --help\".\n").arg(why));
    return WrongCommandLine;
}

int fail(const QStringList &problems)
{
    QTextStream err(stderr);
    for (const QString &problem : problems)
        err << problem << '\n';
    return Problem;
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

int writePictures(const QStringList &arguments)
{
    QStringList layouts;
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"-o" || arguments[i] == u"--output") {
            if (++i == arguments.size())
                return wrongCommandLine(QStringLiteral("%1 needs a folder").arg(arguments[i - 1]));
            folder = arguments[i];
        } else if (arguments[i].startsWith(u'-')) {
            return wrongCommandLine(QStringLiteral("unknown option %1").arg(arguments[i]));
        } else {
            layouts << arguments[i];
        }
    }
    if (layouts.isEmpty())
        return wrongCommandLine(QStringLiteral("picture needs at least one layout file"));
    if (folder.isEmpty())
        return wrongCommandLine(QStringLiteral("picture needs -o FOLDER, the folder to write to"));

    QStringList problems;
    for (const QString &path : layouts) {
        QString error;
        const std::optional<Layout> layout = readLayout(path, &error);
        if (!layout)
            problems << error;
        else if (checkEntry(*layout, &problems))
            writeEntryFiles(folder, *layout, &problems);
    }
    return problems.isEmpty() ? 0 : fail(problems);
}

int writeTeacherFolder(const QString &folder)
{
    QStringList problems;
    const std::optional<TeacherCourse> course =
        readTeacherCourse(QDir(folder).filePath(QStringLiteral("course.txt")), &problems);
    if (!course)
        return fail(problems);
    if (!writeProgramFolderContent(folder, course->beginner, course->advanced, &problems,
                                   ItemBitmaps::KeepPresent))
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
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (arguments.contains(u"-h") || arguments.contains(u"--help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (arguments.contains(u"-v") || arguments.contains(u"--version")) {
        std::fputs("tessaran-content " TESSARAN_VERSION "\n", stdout);
        return 0;
    }
    if (command == u"picture")
        return writePictures(rest);
    if (command == u"course" && rest.size() == 1)
        return writeTeacherFolder(rest[0]);
    if (command == u"molecule" && rest.size() == 1)
        return printMolecule(rest[0]);
    if (command == u"layouts" && rest.size() == 1)
        return printLayouts(rest[0]);
    if (command == u"redraw" && !rest.isEmpty())
        return redrawLayouts(rest);
    if (command == u"draw" && !rest.isEmpty())
        return drawNames(rest);
    if (command == u"program-folder" && rest.size() == 3)
        return writeProgramFolder(rest[0], rest[1], rest[2]);
    if (command.isEmpty())
        return wrongCommandLine(QStringLiteral("no command given"));
    if (QStringList{"course", "molecule", "layouts", "draw", "redraw", "program-folder"}.contains(
            command))
        return wrongCommandLine(QStringLiteral("wrong number of arguments for %1").arg(command));
    return wrongCommandLine(QStringLiteral("unknown command \"%1\"").arg(command));
}
