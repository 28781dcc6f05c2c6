#pragma once

#include "Layout.h"

#include <QtGlobal>

/// A layout named "m" in "m.txt" with the given grid, whose row 1 is on line 4.
inline Layout layoutOf(const QString &grid)
{
    QString error;
    std::optional<Layout> layout = parseLayout(QStringLiteral("name: m\nsmiles: C\ngrid:\n") + grid,
                                               QStringLiteral("m.txt"), &error);
    if (!layout)
        qFatal("%s", qPrintable(error));
    return *layout;
}
