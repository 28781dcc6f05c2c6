#include "DrawCommand.h"

#include "Course.h"
#include "Layout.h"
#include "LayoutDrawing.h"
#include "MoleculeGraph.h"
#include "MolfileReader.h"
#include "NameReading.h"

#include <QFile>

#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Problem = 1;

AnswerCells answerCellsOf(CourseKind kind)
{
    return kind == CourseKind::Beginner ? BeginnerAnswerCells : AdvancedAnswerCells;
}

QString layoutFileText(const Layout &layout, const LayoutGrid &grid)
{
    QString text = QStringLiteral("name: %1\n").arg(layout.name);
    if (!layout.smiles.isEmpty())
        text += QStringLiteral("smiles: %1\n").arg(layout.smiles);
    if (!layout.picture.isEmpty())
        text += QStringLiteral("picture: %1\n").arg(layout.picture);
    return text + QStringLiteral("grid:\n") + gridText(grid);
}

// Two drawings in columns, headed "course" and "drawn".
QString sideBySide(const LayoutGrid &course, const LayoutGrid &drawn)
{
    QStringList left = gridText(course).split(u'\n');
    QStringList right = gridText(drawn).split(u'\n');
    left.prepend(QStringLiteral("course"));
    right.prepend(QStringLiteral("drawn"));
    qsizetype width = 0;
    for (const QString &line : left)
        width = std::max(width, line.size());
    QString text;
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        QString line = left.value(i).leftJustified(width + 4) + right.value(i);
        while (line.endsWith(u' '))
            line.chop(1);
        if (!line.isEmpty())
            text += line + u'\n';
    }
    return text;
}

} // namespace

namespace {

// A structure file drawn for the advanced window's answer box, its title as the name.
int redrawMolfile(const QString &path, QTextStream &out, QTextStream &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": " << file.errorString() << '\n';
        return Problem;
    }
    const QByteArray bytes = file.read(qint64(MaxMolfileBytes) + 1);
    const MolfileReading reading =
        readMolfile(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!reading.ok()) {
        err << path << ": " << QString::fromStdString(reading.error) << '\n';
        return Problem;
    }
    const LayoutDrawing drawing = drawLayout(reading.molecule, AdvancedAnswerCells);
    if (!drawing.ok()) {
        err << path << ": " << drawing.error << '\n';
        return Problem;
    }
    out << "name: " << QString::fromStdString(reading.title) << "\ngrid:\n"
        << gridText(drawing.grid);
    return 0;
}

} // namespace

int redrawLayouts(const QStringList &arguments)
{
    const bool beside = arguments.contains(u"--beside");
    QTextStream out(stdout);
    QTextStream err(stderr);
    int status = 0;
    for (const QString &path : arguments) {
        if (path == u"--beside")
            continue;
        if (path.endsWith(u".mol")) {
            status = std::max(status, redrawMolfile(path, out, err));
            continue;
        }
        QString error;
        const std::optional<Layout> layout = readLayout(path, &error);
        if (!layout) {
            err << error << '\n';
            status = Problem;
            continue;
        }
        const GraphReading reading = readMoleculeGraph(*layout);
        if (!reading.problems.isEmpty()) {
            err << reading.problems.join(u'\n') << '\n';
            status = Problem;
            continue;
        }
        const LayoutDrawing drawing =
            drawLayout(moleculeOf(reading.graph), answerCellsOf(courseKindOf(*layout)));
        if (!drawing.ok()) {
            err << layout->name << " (" << path << "): " << drawing.error << '\n';
            status = Problem;
            continue;
        }
        if (beside)
            out << "# " << layout->name << '\n' << sideBySide(layout->grid, drawing.grid) << '\n';
        else
            out << layoutFileText(*layout, drawing.grid);
    }
    return status;
}

int drawNames(const QStringList &names)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    int status = 0;
    for (const QString &written : names) {
        const QString name = written.simplified();
        const NameReading reading = readName(name.toStdString());
        if (!reading.ok()) {
            err << "\"" << name << "\": " << QString::fromStdString(reading.error) << '\n';
            status = Problem;
            continue;
        }
        if (reading.form == NameReading::Form::RuleBroken)
            err << "\"" << name << "\": " << QString::fromStdString(reading.sentence) << '\n';
        const LayoutDrawing drawing = drawLayout(reading.molecule, AdvancedAnswerCells);
        if (!drawing.ok()) {
            err << "\"" << name << "\": " << drawing.error << '\n';
            status = Problem;
            continue;
        }
        out << "name: " << name << "\ngrid:\n" << gridText(drawing.grid);
    }
    return status;
}
