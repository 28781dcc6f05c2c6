#include "GridEdit.h"

#include "Placement.h"
#include "QuizValue.h"

#include <QCoreApplication>

GridEdit::GridEdit(GridBoard &board, Change change,
                   std::function<QString(const GridBoard &)> describe)
    : m_board(board), m_change(std::move(change)), m_describe(std::move(describe))
{
}

void GridEdit::redo()
{
    if (m_done) {
        for (const CellChange &change : m_changes)
            m_board.setCellContent(change.cell, change.after);
        return;
    }
    m_done = true;
    // Pictures are shared, not copied, so keeping every cell costs little.
    std::vector<GridBoard::Content> before;
    before.reserve(std::size_t(m_board.cellCount()));
    for (int k = 0; k < m_board.cellCount(); ++k)
        before.push_back(m_board.cellContent(k));
    m_change(m_board);
    for (int k = 0; k < m_board.cellCount(); ++k)
        if (GridBoard::Content after = m_board.cellContent(k); !(after == before[std::size_t(k)]))
            m_changes.push_back({k, std::move(before[std::size_t(k)]), std::move(after)});
    setText(m_describe(m_board));
    setObsolete(m_changes.empty());
}

void GridEdit::undo()
{
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
        m_board.setCellContent(change->cell, change->before);
}

std::vector<int> GridEdit::cells() const
{
    std::vector<int> cells;
    for (const CellChange &change : m_changes)
        cells.push_back(change.cell);
    return cells;
}

namespace GridEdits {

GridEdit *placement(GridBoard &board, const QuizValue &selectedItem, int k)
{
    return new GridEdit(
        board, [selectedItem, k](GridBoard &b) { PlaceItem(b, selectedItem, k); },
        [k](const GridBoard &b) { return b.cellName(k); });
}

GridEdit *emptying(GridBoard &board, int k)
{
    return new GridEdit(
        board, [k](GridBoard &b) { b.setCellPicture(k, QImage()); },
        [k](const GridBoard &b) { return b.cellName(k); });
}

GridEdit *clearing(GridBoard &board)
{
    return new GridEdit(
        board, [](GridBoard &b) { b.ClearAll(); },
        [](const GridBoard &) {
            return QCoreApplication::translate("GridEdit", "All cells cleared");
        });
}

} // namespace GridEdits
