#include "LinkLabel.h"

LinkLabel::LinkLabel(QWidget *parent) : CaptionLabel(parent) {}

void LinkLabel::showLink(const QString &address)
{
    setAutoSize(true);
    setCaption(address);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
}
