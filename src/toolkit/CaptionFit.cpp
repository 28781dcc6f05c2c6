#include "CaptionFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

namespace CaptionFit {

namespace {

constexpr char DesignedFont[] = "designedFont";
constexpr qreal Step = 0.25;
constexpr qreal SmallestShare = 2.0 / 3.0;
// A button's caption keeps this much space from the button's frame on either side.
constexpr int ButtonPadding = 2;

bool fits(const QFont &font, const QString &text, const QSize &room, int flags)
{
    const QFontMetrics metrics(font);
    // Wrapped text is measured as it breaks within the room's width.
    const QRect bounds(0, 0, room.width(), 0x3fff);
    const QSize needed = metrics.boundingRect(bounds, flags, text).size();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QStyleOptionButton buttonOption(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    return option;
}

// The space a label sets aside inside its frame on the sides its text is aligned to.
int labelIndent(const QLabel *label)
{
    if (label->indent() >= 0)
        return label->indent();
    if (label->frameWidth() > 0)
        return label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin();
    return 0;
}

} // namespace

QRect room(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const int margin = label->margin();
        QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int indent = labelIndent(label);
        if (indent > 0) {
            const Qt::Alignment align = label->alignment();
            if (align & Qt::AlignLeft)
                inside.setLeft(inside.left() + indent);
            if (align & Qt::AlignRight)
                inside.setRight(inside.right() - indent);
            if (align & Qt::AlignTop)
                inside.setTop(inside.top() + indent);
            if (align & Qt::AlignBottom)
                inside.setBottom(inside.bottom() - indent);
        }
        return inside;
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const QStyleOptionButton option = buttonOption(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return {};
}

QFont fittingFont(const QFont &designed, const QString &text, const QSize &room, int flags)
{
    const qreal points = designed.pointSizeF();
    if (points <= 0 || fits(designed, text, room, flags))
        return designed;
    QFont font = designed;
    for (qreal size = points - Step; size >= points * SmallestShare; size -= Step) {
        font.setPointSizeF(size);
        if (fits(font, text, room, flags))
            return font;
    }
    return font;
}

void fit(QWidget *control)
{
    // No caption, nothing to fit: a picture label is not measured (its font may be one
    // that nothing else loads).
    const auto *label = qobject_cast<const QLabel *>(control);
    if (label && label->text().isEmpty())
        return;
    QSize inside = room(control).size();
    if (qobject_cast<const QPushButton *>(control))
        inside -= QSize(2 * ButtonPadding, 0);
    // A control with no room yet (not laid out) keeps its font.
    if (inside.isEmpty())
        return;
    QVariant designed = control->property(DesignedFont);
    if (!designed.isValid()) {
        designed = control->font();
        control->setProperty(DesignedFont, designed);
    }
    QFont fitted = designed.value<QFont>();
    if (label) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        fitted = fittingFont(fitted, label->text(), inside, flags);
    } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        fitted = fittingFont(fitted, button->text(), inside, Qt::TextShowMnemonic);
    }
    if (fitted != control->font())
        control->setFont(fitted);
}

void fitTogether(const QList<QWidget *> &controls)
{
    qreal smallest = 0;
    for (QWidget *control : controls) {
        fit(control);
        const qreal points = control->font().pointSizeF();
        smallest = smallest > 0 ? qMin(smallest, points) : points;
    }
    for (QWidget *control : controls) {
        QFont font = control->font();
        if (font.pointSizeF() != smallest) {
            font.setPointSizeF(smallest);
            control->setFont(font);
        }
    }
}

void fitAll(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        fit(label);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        fit(button);
}

} // namespace CaptionFit
