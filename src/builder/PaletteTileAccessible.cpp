#include "PaletteTileAccessible.h"

#include "PaletteTile.h"

namespace {

QAccessibleInterface *paletteTileFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("PaletteTile"))
        if (auto *tile = qobject_cast<PaletteTile *>(object))
            return new PaletteTileAccessible(tile);
    return nullptr;
}

} // namespace

void installPaletteTileAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(paletteTileFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PaletteTileAccessible::PaletteTileAccessible(PaletteTile *tile)
    : QAccessibleWidget(tile, QAccessible::Button)
{
}

QAccessible::State PaletteTileAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = static_cast<const PaletteTile *>(widget())->isSelected();
    return state;
}

QStringList PaletteTileAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void PaletteTileAccessible::doAction(const QString &actionName)
{
    // Pressing a tile does what a click does: it selects the tile's item.
    if (actionName == pressAction()) {
        auto *tile = static_cast<PaletteTile *>(widget());
        emit tile->clicked(tile->index());
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
