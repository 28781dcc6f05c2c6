#include "CheckBenchmarks.h"

#include "BenchFolders.h"

#include "Course.h"
#include "Form2.h"
#include "GridBoard.h"
#include "ItemArt.h"
#include "MoleculeGraph.h"
#include "MolfileWriter.h"
#include "SharedQuiz.h"
#include "Timing.h"
#include "Toolkit.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

QTemporaryDir *checkFolder;
SharedQuiz checkQuiz;
BuilderCourse checkQuizCourse; ///< a course whose answer file the benchmarks set
std::unique_ptr<Form2> checkWindow;

void write(const QString &name, const QByteArray &bytes)
{
    QFile file(checkFolder->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

Layout layoutOf(const QString &grid)
{
    QString error;
    const std::optional<Layout> layout = parseLayout(
        QStringLiteral("name: m\nsmiles: C\ngrid:\n") + grid, QStringLiteral("m"), &error);
    if (!layout)
        qFatal("%s", qPrintable(error));
    return *layout;
}

// A program folder whose beginner list holds every entry of both courses, each with its
// structure file, so that CHECK can name another entry; and the largest molecule.
Layout makeCheckFolder(const QString &data)
{
    checkFolder = new QTemporaryDir;
    QByteArray names;
    QByteArray pictures;
    Layout largest;
    int largestAtoms = 0;
    for (const auto &[kind, course] : {std::pair(CourseKind::Beginner, "/beginner/course.txt"),
                                       std::pair(CourseKind::Advanced, "/advanced/course.txt")}) {
        QStringList problems;
        const std::optional<Course> read =
            readCourse(data + QLatin1String(course), kind, &problems);
        if (!read)
            qFatal("%s", qPrintable(problems.join(u'\n')));
        for (const Layout &entry : read->entries) {
            const QString picture = entry.name + QStringLiteral(".jpg");
            names += entry.name.toUtf8() + "\r\n";
            pictures += '"' + picture.toUtf8() + "\"\r\n"; // names may hold commas
            const GraphReading reading = readMoleculeGraph(entry);
            write(entry.name + QStringLiteral(".mol"), molfile(entry.name, reading.graph));
            const int atoms = int(reading.graph.atoms.size());
            if (atoms > largestAtoms) {
                largest = entry;
                largestAtoms = atoms;
            }
        }
    }
    write(QStringLiteral("alkanelist.txt"), names);
    write(QStringLiteral("AlkanePic.txt"), pictures);
    std::printf("CHECK's largest molecule: %s, %d atoms\n", qPrintable(largest.name), largestAtoms);
    return largest;
}

Form2 &shownCheckWindow()
{
    useProgramFolder(checkFolder->path());
    if (!checkWindow) {
        checkWindow = std::make_unique<Form2>(checkQuiz, &checkQuizCourse);
        checkWindow->show();
        QCoreApplication::processEvents();
    }
    return *checkWindow;
}

void draw(GridBoard &board, const LayoutGrid &grid)
{
    board.ClearAll();
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c)
            if (const int code = grid.at(r, c); code != 0)
                board.setCellPicture(r * GridBoard::Columns + c, itemPicture(code), code);
}

// CHECK of `drawing` against the answer `answer` ("ethanol" for ethanol.mol), to the
// repaint of the feedback line and the board.
void registerCheck(const char *name, const LayoutGrid &drawing, const QString &answer)
{
    registerTimed(name, [=](benchmark::State &state) {
        Form2 &window = shownCheckWindow();
        checkQuizCourse.quiz.AnswerFile =
            QuizValue((answer + QStringLiteral(".jpg")).toStdString());
        timeEach(
            state,
            [&] {
                draw(*window.board(), drawing);
                QCoreApplication::processEvents();
            },
            [&] {
                window.Check();
                window.feedback()->repaint();
                window.board()->repaint();
            });
    });
}

} // namespace

void registerCheckBenchmarks(const QString &dataFolder)
{
    const Layout largest = makeCheckFolder(dataFolder);

    // Every cell filled, carbons and bonds in turn along each row.
    LayoutGrid full(GridBoard::Columns, GridBoard::Columns);
    for (int r = 0; r < GridBoard::Columns; ++r)
        for (int c = 0; c < GridBoard::Columns; ++c)
            full.set(r, c, (r + c) % 2 ? 5 : 2);

    const QString ethanol = QStringLiteral("  H H\n  | |\nH-C-C-O-H\n  | |\n  H H\n");
    auto ethanolWith = [&](const QString &from, const QString &to) {
        return layoutOf(QString(ethanol).replace(from, to)).grid;
    };
    registerCheck("CHECK largest", largest.grid, largest.name);
    registerCheck("CHECK full grid", full, largest.name);
    registerCheck("CHECK 1 nothing drawn", LayoutGrid(), QStringLiteral("ethanol"));
    registerCheck("CHECK 2 loose bond", ethanolWith("O-H", "O-H-"), QStringLiteral("ethanol"));
    registerCheck("CHECK 3 bond count", ethanolWith("O-H", "O  "), QStringLiteral("ethanol"));
    registerCheck("CHECK 3 atom tile", ethanolWith("O-H", "1-H"), QStringLiteral("ethanol"));
    registerCheck("CHECK 4 pieces", layoutOf(ethanol + QStringLiteral("\nH-H\n")).grid,
                  QStringLiteral("ethanol"));
    registerCheck("CHECK 5 wrong atoms", ethanolWith("O-H", "L  "), QStringLiteral("ethanol"));
    registerCheck("CHECK 6 joined differently",
                  layoutOf(QStringLiteral("  H   H\n  |   |\nH-C-O-C-H\n  |   |\n  H   H\n")).grid,
                  QStringLiteral("ethanol"));
    registerCheck("CHECK 7 correct", layoutOf(ethanol).grid, QStringLiteral("ethanol"));
}

void closeCheckBenchmarkWindow()
{
    checkWindow.reset();
    delete checkFolder;
    checkFolder = nullptr;
}
