#include "GridBoard.h"

#include "GridBoardAccessible.h"
#include "Twips.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>
#include <utility>

GridBoard::GridBoard(QWidget *parent) : QWidget(parent)
{
    // Before anything that makes Qt build the board's accessible interface.
    installGridBoardAccessibility();
    setFixedSize(Twips::size(Columns * CellTwips, Columns * CellTwips));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Drawing grid"));
    setAccessibleDescription(tr("20 rows of 20 cells; click a cell to place the selected item"));
}

void GridBoard::LayOutGrid()
{
    for (Cell &cell : m_cells) {
        cell.twips.setSize(QSize(CellTwips, CellTwips));
        cell.background = Qt::white;
    }
    for (int k = 0; k < BoardCells; ++k)
        m_cells[k].twips.moveTopLeft(
            QPoint(LeftTwips + CellTwips * (k % Columns), TopTwips + CellTwips * (k / Columns)));
    update();
}

QRect GridBoard::cellRect(int k) const
{
    const QRect twips = cellTwips(k);
    if (!twips.isValid())
        return QRect();
    return Twips::rect(twips.left(), twips.top(), twips.width(), twips.height())
        .translated(-Twips::point(LeftTwips, TopTwips));
}

QRect GridBoard::cellTwips(int k) const
{
    // Cell 400 is sized but never placed by the program; it has no place on the board.
    return isCellVisible(k) ? m_cells[k].twips : QRect();
}

QColor GridBoard::cellBackground(int k) const
{
    return isCell(k) ? m_cells[k].background : QColor();
}

bool GridBoard::isCellVisible(int k) const
{
    return k >= 0 && k < BoardCells;
}

int GridBoard::cellAt(QPoint point) const
{
    for (int k = 0; k < BoardCells; ++k)
        if (cellRect(k).contains(point))
            return k;
    return -1;
}

void GridBoard::setCellPicture(int k, const QImage &picture, int item)
{
    if (!isCell(k))
        return;
    m_cells[k].picture = picture;
    m_cells[k].item = picture.isNull() ? NoItem : item;
    if (!isCellVisible(k))
        return;
    update(cellRect(k));
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(k);
        QAccessible::updateAccessibility(&event);
    }
}

QImage GridBoard::cellPicture(int k) const
{
    return isCell(k) ? m_cells[k].picture : QImage();
}

int GridBoard::cellItem(int k) const
{
    return isCell(k) ? m_cells[k].item : NoItem;
}

void GridBoard::ClearAll()
{
    for (int k = 0; k < cellCount(); ++k)
        if (!m_cells[k].picture.isNull())
            setCellPicture(k, QImage());
}

void GridBoard::SetCellBorders(BorderStyle style)
{
    bool changed = false;
    for (Cell &cell : m_cells) {
        changed = changed || cell.border != style;
        cell.border = style;
    }
    if (changed)
        update();
}

GridBoard::BorderStyle GridBoard::cellBorder(int k) const
{
    return isCell(k) ? m_cells[k].border : BorderStyle::None;
}

namespace {

// Joins neighbouring cells into runs. `part(i)` gives cell i's rectangle and what it is
// painted with, or nothing when it is not painted; neighbours painted alike join, and
// `paint` gets each run's rectangle and what it is painted with.
template <typename With, typename Part, typename Paint>
void paintRuns(int count, Part part, Paint paint)
{
    std::optional<std::pair<QRect, With>> run;
    for (int i = 0; i <= count; ++i) {
        const std::optional<std::pair<QRect, With>> cell = i < count ? part(i) : std::nullopt;
        if (run && cell && cell->second == run->second) {
            run->first |= cell->first;
            continue;
        }
        if (run)
            paint(run->first, run->second);
        run = cell;
    }
}

} // namespace

void GridBoard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Shows only before the grid is laid out.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));

    // Each cell draws its own frame, so lines between cells are two pixels wide. A run of
    // cells along a row shares one fill for one background and one line for its top and
    // bottom edges, a run down a column one line for its left and right edges: about a
    // hundred rectangles for the whole board, where a fill and an outline for each cell
    // made a full repaint take most of a millisecond. Cells do not overlap, so the pixels
    // are the same as painting cell by cell.
    const QRect dirty = event->rect();
    auto shown = [&](int k) {
        const QRect area = cellRect(k);
        return area.isValid() && area.intersects(dirty) ? area : QRect();
    };
    using Part = std::optional<std::pair<QRect, QColor>>;
    auto background = [&](int k) -> Part {
        const QRect area = shown(k);
        return area.isNull() ? Part() : Part({area, m_cells[k].background});
    };
    auto framed = [&](int k) -> Part {
        const QRect area = shown(k);
        return area.isNull() || m_cells[k].border != BorderStyle::Single ? Part()
                                                                         : Part({area, Qt::black});
    };
    // Only the rows and columns that meet the region, as for one cell's repaint.
    auto meets = [&](int first, int last) {
        return (cellRect(first) | cellRect(last)).intersects(dirty);
    };
    for (int row = 0; row < Columns; ++row) {
        const int first = row * Columns;
        if (!meets(first, first + Columns - 1))
            continue;
        paintRuns<QColor>(
            Columns, [&](int column) { return background(first + column); },
            [&](const QRect &run, const QColor &colour) { painter.fillRect(run, colour); });
        paintRuns<QColor>(
            Columns, [&](int column) { return framed(first + column); },
            [&](const QRect &run, const QColor &colour) {
                painter.fillRect(QRect(run.left(), run.top(), run.width(), 1), colour);
                painter.fillRect(QRect(run.left(), run.bottom(), run.width(), 1), colour);
            });
    }
    for (int column = 0; column < Columns; ++column) {
        if (!meets(column, column + (Columns - 1) * Columns))
            continue;
        paintRuns<QColor>(
            Columns, [&](int row) { return framed(row * Columns + column); },
            [&](const QRect &run, const QColor &colour) {
                painter.fillRect(QRect(run.left(), run.top(), 1, run.height()), colour);
                painter.fillRect(QRect(run.right(), run.top(), 1, run.height()), colour);
            });
    }

    for (int k = 0; k < BoardCells; ++k)
        if (!m_cells[k].picture.isNull())
            if (const QRect area = shown(k); !area.isNull())
                paintPicture(painter, m_cells[k], area);
}

void GridBoard::paintPicture(QPainter &painter, const Cell &cell, const QRect &area) const
{
    const QRect inner = cell.border == BorderStyle::Single ? area.adjusted(1, 1, -1, -1) : area;
    // Unscaled from the inner top-left; whatever does not fit is cut off.
    const QRect shown(QPoint(0, 0), inner.size().boundedTo(cell.picture.size()));
    painter.drawImage(inner.topLeft(), cell.picture, shown);
}

void GridBoard::mousePressEvent(QMouseEvent *event)
{
    m_pressedCell = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    event->accept();
}

void GridBoard::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressedCell;
    m_pressedCell = -1;
    event->accept();
    if (pressed >= 0 && event->button() == Qt::LeftButton &&
        cellAt(event->position().toPoint()) == pressed)
        emit cellClicked(pressed);
}
