#include "AnswerBox.h"

#include <QPainter>

AnswerBox::AnswerBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Answer picture"));
    setPicture(QImage());
}

void AnswerBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    setAccessibleDescription(picture.isNull() ? tr("No answer is shown")
                                              : tr("Shows the answer to compare the drawing with"));
    update();
}

void AnswerBox::setBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

QColor AnswerBox::background() const
{
    // The system's window background is the palette's Base role, the colour behind
    // text fields and lists, not the grey of dialogs.
    return m_background.isValid() ? m_background : palette().color(QPalette::Base);
}

void AnswerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
    if (m_picture.isNull())
        return;
    const QRect shown(QPoint(0, 0), size().boundedTo(m_picture.size()));
    painter.drawImage(QPoint(0, 0), m_picture, shown);
}
