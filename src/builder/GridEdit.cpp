#include "GridEdit.h"

#include "Placement.h"
#include "QuizValue.h"

#include <QCoreApplication>

GridEdit::GridEdit(GridBoard &board, std::vector<int> reach, Change change,
                   std::function<QString(const GridBoard &)> describe)
    : m_board(board), m_reach(std::move(reach)), m_change(std::move(change)),
      m_describe(std::move(describe))
{
    if (m_reach.empty())
        for (int k = 0; k < m_board.cellCount(); ++k)
            m_reach.push_back(k);
}

void GridEdit::redo()
{
    if (m_done) {
        for (const CellChange &change : m_changes)
            m_board.setCellContent(change.cell, change.after);
        return;
    }
    m_done = true;
    // Pictures are shared, not copied, so keeping even every cell costs little.
    std::vector<GridBoard::Content> before;
    before.reserve(m_reach.size());
    for (int k : m_reach)
        before.push_back(m_board.cellContent(k));
    m_change(m_board);
    for (std::size_t i = 0; i < m_reach.size(); ++i)
        if (GridBoard::Content after = m_board.cellContent(m_reach[i]); !(after == before[i]))
            m_changes.push_back({m_reach[i], std::move(before[i]), std::move(after)});
    m_reach.clear();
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
        board, {k}, [selectedItem, k](GridBoard &b) { PlaceItem(b, selectedItem, k); },
        [k](const GridBoard &b) { return b.cellName(k); });
}

GridEdit *emptying(GridBoard &board, int k)
{
    return new GridEdit(
        board, {k}, [k](GridBoard &b) { b.setCellPicture(k, QImage()); },
        [k](const GridBoard &b) { return b.cellName(k); });
}

GridEdit *clearing(GridBoard &board)
{
    return new GridEdit(
        board, {}, [](GridBoard &b) { b.ClearAll(); },
        [](const GridBoard &) {
            return QCoreApplication::translate("GridEdit", "All cells cleared");
        });
}

} // namespace GridEdits
