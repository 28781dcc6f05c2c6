#include "GridBoard.h"

#include "Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

GridBoard::GridBoard(QWidget *parent) : QWidget(parent)
{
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

void GridBoard::setCellPicture(int k, const QImage &picture)
{
    if (!isCell(k))
        return;
    m_cells[k].picture = picture;
    if (isCellVisible(k))
        update(cellRect(k));
}

QImage GridBoard::cellPicture(int k) const
{
    return isCell(k) ? m_cells[k].picture : QImage();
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

void GridBoard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Shows only before the grid is laid out.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    for (int k = 0; k < BoardCells; ++k) {
        const QRect area = cellRect(k);
        if (area.isValid() && event->region().intersects(area))
            paintCell(painter, m_cells[k], area);
    }
}

void GridBoard::paintCell(QPainter &painter, const Cell &cell, const QRect &area) const
{
    painter.fillRect(area, cell.background);
    QRect inner = area;
    if (cell.border == BorderStyle::Single) {
        // Each cell draws its own frame, so lines between cells are two pixels wide.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    if (cell.picture.isNull())
        return;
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
