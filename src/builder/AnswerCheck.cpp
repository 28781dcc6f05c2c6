#include "AnswerCheck.h"

#include "DrawingCheck.h"
#include "FolderFile.h"
#include "GridBoard.h"
#include "Layout.h"
#include "ListLoading.h"
#include "LoadSequence.h"
#include "NamedAnswer.h"
#include "Navigation.h"
#include "ProgramFolder.h"
#include "QuizState.h"
#include "StructureFile.h"
#include "StructureMatch.h"
#include "Toolkit.h"

#include <string_view>

namespace {

// The answer structure of entry `name`, or the sentence that tells why there is none.
struct Structure
{
    MolfileReading reading;
    QString problem;
    bool missing = false; ///< no structure file is set or it is not in the folder
};

Structure readStructure(const QString &fileName, const QString &name)
{
    auto refused = [](const QString &why) { return Structure{MolfileReading(), why}; };
    auto missing = [](const QString &why) { return Structure{MolfileReading(), why, true}; };
    if (fileName.isEmpty())
        return missing(QStringLiteral("There is no answer structure for %1 (no answer picture is "
                                      "set for it).")
                           .arg(name));
    FolderFile file(Toolkit::programFolder(), fileName);
    const QByteArray bytes = file.read(MaxMolfileBytes);
    using Problem = FolderFile::Problem;
    switch (file.problem()) {
    case Problem::None:
        break;
    case Problem::Missing:
        return missing(
            QStringLiteral("There is no answer structure for %1 (%2 is not in the program folder).")
                .arg(name, fileName));
    case Problem::Outside:
        return refused(QStringLiteral("The answer structure %1 is not read: answer structures "
                                      "are read only from the program folder.")
                           .arg(fileName));
    case Problem::TooLarge:
        return refused(QStringLiteral("The answer structure %1 is larger than %2 KB, so it is not "
                                      "read.")
                           .arg(fileName)
                           .arg(MaxMolfileBytes / 1024));
    case Problem::NameTooLong:
    case Problem::NotAFile:
    case Problem::Unreadable:
        return refused(QStringLiteral("The answer structure %1 in the program folder %2.")
                           .arg(fileName, problemText(file.problem())));
    }
    MolfileReading reading =
        readMolfile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!reading.ok())
        return refused(QStringLiteral("The answer structure %1 cannot be read: %2.")
                           .arg(fileName, QString::fromStdString(reading.error)));
    return {std::move(reading), QString()};
}

} // namespace

LayoutGrid drawingOf(const GridBoard &board)
{
    LayoutGrid drawing(GridBoard::Columns, GridBoard::Columns);
    for (int k = 0; k < GridBoard::BoardCells; ++k)
        if (const int item = board.cellItem(k); item != GridBoard::NoItem)
            drawing.set(k / GridBoard::Columns, k % GridBoard::Columns, item);
    return drawing;
}

AnswerCheck::Result AnswerCheck::Check(const LayoutGrid &drawing, const QString &name,
                                       const QString &answerPicture, const QuizState &quiz)
{
    Structure answer = readStructure(structureFileOf(answerPicture), name);
    // An entry with no structure file of its own is checked against what its name reads as.
    if (answer.missing) {
        NamedAnswer named = moleculeOfName(name);
        if (!named.ok())
            return {answer.problem + u' ' + named.problem};
        answer = {MolfileReading{std::move(named.molecule), {}, {}, 0}, {}};
    }
    if (!answer.problem.isEmpty())
        return {answer.problem};
    const CheckFeedback feedback =
        checkDrawing(drawing, name, answer.reading.molecule,
                     [&](const Molecule &drawn) { return otherAnswer(drawn, name, quiz); });
    Result result{feedback.text};
    if (feedback.row >= 0)
        result.cell = feedback.row * GridBoard::Columns + feedback.column;
    if (feedback.verdict == CheckFeedback::Verdict::Correct) {
        m_correct.insert(name);
        result.feedback += QStringLiteral(" %1 correct so far.").arg(m_correct.size());
    }
    return result;
}

QString AnswerCheck::otherAnswer(const Molecule &drawing, const QString &name,
                                 const QuizState &quiz)
{
    if (QString other = entryOf(quiz, drawing, name); !other.isEmpty())
        return other;
    if (m_lists.empty()) {
        std::vector<ListProblem> ignored; // the window's load has reported them
        auto beginner = std::make_unique<QuizState>();
        beginner->ItemCount = 0;
        readNameList(*beginner, ProgramFolder::listFiles(), "alkanelist.txt", LoadedList::Beginner,
                     ignored);
        readAnswerFileList(*beginner, ProgramFolder::listFiles(), ignored);
        auto advanced = std::make_unique<QuizState>();
        advanced->ItemCount = 0;
        readNameList(*advanced, ProgramFolder::listFiles(), "organicnames2.txt",
                     LoadedList::Advanced, ignored);
        m_lists.push_back(std::move(beginner));
        m_lists.push_back(std::move(advanced));
    }
    for (const auto &list : m_lists)
        if (QString other = entryOf(*list, drawing, name); !other.isEmpty())
            return other;
    return QString();
}

QString AnswerCheck::entryOf(const QuizState &list, const Molecule &drawing, const QString &name)
{
    for (std::int64_t e = 1; e <= loadedCount(list); ++e) {
        const QString other = QString::fromStdString(entryName(list, e));
        if (other == name || other.isEmpty())
            continue;
        const QString file =
            structureFileOf(QString::fromStdString(answerFileOf(list, e).toText()));
        if (file.isEmpty())
            continue;
        const MolfileReading &structure = structureOf(file);
        if (structure.ok() && sameStructure(drawing, structure.molecule))
            return other;
    }
    return QString();
}

const MolfileReading &AnswerCheck::structureOf(const QString &fileName)
{
    auto found = m_structures.find(fileName);
    if (found == m_structures.end()) {
        Structure read = readStructure(fileName, QString());
        if (!read.problem.isEmpty())
            read.reading.error = read.problem.toStdString();
        found = m_structures.insert(fileName, std::move(read.reading));
    }
    return *found;
}
