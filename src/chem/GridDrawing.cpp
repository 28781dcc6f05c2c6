#include "GridDrawing.h"

GridDrawing::GridDrawing(QObject *parent) : QObject(parent)
{
    m_items.fill(NoItem);
}

int GridDrawing::item(int k) const
{
    return k >= 0 && k < CellCount ? m_items[std::size_t(k)] : NoItem;
}

void GridDrawing::setItem(int k, int item)
{
    if (k < 0 || k >= CellCount || m_items[std::size_t(k)] == item)
        return;
    m_items[std::size_t(k)] = item;
    emit cellChanged(k);
}

void GridDrawing::clear()
{
    for (int k = 0; k < CellCount; ++k)
        setItem(k, NoItem);
}
