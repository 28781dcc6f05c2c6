#pragma once

#include "DrawingCheck.h"
#include "MolfileReader.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class GridBoard;
class LayoutGrid;
struct QuizState;

/// The drawing on a board, cell by cell: what a student placed, as item codes.
LayoutGrid drawingOf(const GridBoard &board);

/// The CHECK command of one builder window. It compares the drawing with the answer
/// structure of the entry on show, read from the program folder beside the answer picture,
/// and counts the entries checked correct while the window is open.
class AnswerCheck
{
public:
    struct Result
    {
        QString feedback; ///< one sentence for the student
        int cell = -1;    ///< the board cell it speaks of, or -1
        /// What was found, when the answer could be read to compare with.
        std::optional<CheckFeedback::Verdict> verdict{};
    };

    /// Checks `drawing` as the molecule `name` whose answer picture is `answerPicture`.
    /// Where the drawing is another molecule of the same atoms, the entries of `quiz`'s
    /// loaded list are searched for it, then those of both lists in the program folder.
    Result Check(const LayoutGrid &drawing, const QString &name, const QString &answerPicture,
                 const QuizState &quiz);

    /// How many entries have been checked correct, each counted once.
    int correctCount() const { return int(m_correct.size()); }

private:
    QString otherAnswer(const Molecule &drawing, const QString &name, const QuizState &quiz);
    QString entryOf(const QuizState &list, const Molecule &drawing, const QString &name);
    const MolfileReading &structureOf(const QString &fileName);

    QSet<QString> m_correct;
    /// The beginner and the advanced list, read when a drawing is first searched for.
    std::vector<std::unique_ptr<QuizState>> m_lists;
    /// The structure files of other entries, read once while the window is open.
    QHash<QString, MolfileReading> m_structures;
};
