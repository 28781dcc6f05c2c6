#pragma once

#include "GridBoard.h"

#include <QUndoCommand>

#include <functional>
#include <vector>

class QuizValue;

/// One change to a grid board for its window's undo history: it runs the change once,
/// then keeps the cells it changed as they were before and after, so that undo and redo
/// put back exactly those pictures. A change that changed nothing does not enter the
/// history.
class GridEdit : public QUndoCommand
{
public:
    using Change = std::function<void(GridBoard &)>;

    /// `change` may touch the cells `reach` lists, or every cell when it lists none.
    /// `describe` tells what the change did once it has run ("Row 1, column 2: carbon");
    /// it becomes the command's text.
    GridEdit(GridBoard &board, std::vector<int> reach, Change change,
             std::function<QString(const GridBoard &)> describe);

    void undo() override;
    void redo() override;

    /// The cells the change touched, in ascending order.
    std::vector<int> cells() const;

private:
    struct CellChange
    {
        int cell;
        GridBoard::Content before;
        GridBoard::Content after;
    };

    GridBoard &m_board;
    std::vector<int> m_reach;
    Change m_change;
    std::function<QString(const GridBoard &)> m_describe;
    std::vector<CellChange> m_changes;
    bool m_done = false;
};

/// The edits of a builder window, each a GridEdit.
namespace GridEdits {

/// The selected item placed in cell `k`, as a click places it (PlaceItem).
GridEdit *placement(GridBoard &board, const QuizValue &selectedItem, int k);
/// Cell `k` emptied.
GridEdit *emptying(GridBoard &board, int k);
/// Every cell emptied, as CLEAR ALL does.
GridEdit *clearing(GridBoard &board);

} // namespace GridEdits
