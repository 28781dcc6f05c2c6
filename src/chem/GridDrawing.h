#pragma once

#include <QObject>

#include <array>

/// A drawing on the grid, cell by cell: the item code (ItemCodes.h) each cell holds, as a
/// student placed it, with no picture and no widget. A grid board shows one and changes it;
/// an undo history keeps what each change did to it.
///
/// Cells 0 to 399 are the 20 rows of 20 of the board, cell k in row k / 20 and column
/// k % 20. Cell 400 lies beside the board: it takes part only in what is done to all cells.
class GridDrawing : public QObject
{
    Q_OBJECT

public:
    static constexpr int Columns = 20;
    static constexpr int BoardCells = Columns * Columns;
    static constexpr int CellCount = BoardCells + 1;
    /// What an empty cell holds.
    static constexpr int NoItem = -1;

    explicit GridDrawing(QObject *parent = nullptr);

    /// The item code in cell k; NoItem for an empty cell and for a k outside the drawing.
    int item(int k) const;
    /// Puts `item` in cell k (NoItem empties it); a k outside the drawing changes nothing.
    void setItem(int k, int item);
    /// Empties every cell.
    void clear();

signals:
    /// Cell k holds another item now, or none.
    void cellChanged(int k);

private:
    std::array<int, CellCount> m_items;
};
