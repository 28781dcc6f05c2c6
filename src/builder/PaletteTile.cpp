#include "PaletteTile.h"

#include "ItemArt.h"
#include "ItemCodes.h"
#include "ItemTwips.h"
#include "PaletteTileAccessible.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

} // namespace

PaletteTile::PaletteTile(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    // Before anything that makes Qt build the tile's accessible interface.
    installPaletteTileAccessibility();
    const int code = codeOfTile(index);
    Q_ASSERT(code >= 0);
    m_tag = QString::number(code);
    m_picture = itemPicture(code);
    m_hasBorder = isBond(code);
    setFixedSize(Twips::size(ItemTwips, ItemTwips));
    setAccessibleName(QString::fromLatin1(paletteItem(code).accessibleName));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaletteTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    QRect inner = rect();
    if (m_hasBorder) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    // Unscaled from the inner top-left; whatever does not fit is cut off.
    const QRect shown(QPoint(0, 0), inner.size().boundedTo(m_picture.size()));
    painter.drawImage(inner.topLeft(), m_picture, shown);
}

void PaletteTile::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PaletteTile::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked(m_index);
}
